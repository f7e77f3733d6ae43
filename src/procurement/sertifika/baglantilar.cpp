// Linking stock and remnants to a certificate, counting all its links, and deleting it together with them.
// The other stores are changed as JSON, so that nothing in them is touched but the link.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "cutting/artik/artik.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalite/kalite.h"
#include "model/nestkayit/stok.h"
#include "procurement/sertifika/atamalar.h"
#include "procurement/sertifika/ekler.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/sertifikadepo/uygunluk.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

constexpr char BAG[] = "sertifika_id";
constexpr std::array<std::string_view, 2> STOK_TURLERI = {"levhalar", "cubuklar"};

bool bagli(const Json& kayit, std::string_view sid) { return json::get(kayit, BAG) == sid; }

/// The elements of the list `alan` of `kayit`, to be changed; none when it is missing.
std::span<Json> elemanlar(Json& kayit, std::string_view alan) {
  if (json::if_truthy(kayit, alan).list().empty()) return {};
  return json::find(kayit, alan)->get_ref<Json::array_t&>();
}

// Each of the next four takes the links to `sid` out of a document in memory, and tells how many there were.

int baglari_coz(std::span<Json> kayitlar, std::string_view sid) {
  int adet = 0;
  for (Json& kayit : kayitlar) {
    if (bagli(kayit, sid)) adet += static_cast<int>(kayit.erase(BAG));
  }
  return adet;
}

int stoktan_coz(Json& stok, std::string_view sid) {
  return order::sum(STOK_TURLERI, [&](std::string_view tur) { return baglari_coz(elemanlar(stok, tur), sid); });
}

int teslimlerden_coz(Json& belge, std::string_view sid) {
  int adet = 0;
  for (Json& siparis : elemanlar(belge, "siparisler")) {
    for (Json& kalem : elemanlar(siparis, "kalemler")) adet += baglari_coz(elemanlar(kalem, "teslimler"), sid);
  }
  return adet;
}

/// `tur` is "levha", whose assignments are records, or "kalem", whose are bare ids.
int atamalardan_coz(Json& belge, const std::string& tur, std::string_view sid) {
  int adet = 0;
  for (Json& proje : belge["projeler"]) {
    Json::object_t kalanlar;
    for (const auto& [anahtar, atama] : json::if_truthy(proje, tur).object().items()) {
      if (atama == sid || bagli(atama, sid)) {
        ++adet;
      } else {
        kalanlar.emplace_back(anahtar, atama);
      }
    }
    proje[tur] = std::move(kalanlar);
  }
  return adet;
}

std::vector<Json> bagli_artiklar(std::string_view sid) {
  std::vector<Json> kimlikler;
  for (const Json& kayit : artik::liste()) {
    if (bagli(kayit, sid)) kimlikler.push_back(json::get(kayit, "id"));
  }
  return kimlikler;
}

/// All that names a certificate, and the stores as they would be without it. Counting and unlinking are one walk, so
/// they cannot disagree.
class Referanslar {
 public:
  explicit Referanslar(std::string_view sid)
      : artiklar_(bagli_artiklar(sid)),
        kullanim_{.levha_atama = atamalardan_coz(atamalar_, "levha", sid),
                  .kalem_atama = atamalardan_coz(atamalar_, "kalem", sid),
                  .stok = stoktan_coz(stok_, sid),
                  .artik = static_cast<int>(artiklar_.size()),
                  .teslim = teslimlerden_coz(siparisler_, sid)} {}

  const SertifikaKullanimi& kullanim() const { return kullanim_; }

  /// Writes those of the stores that named it.
  void temizle() const {
    if (kullanim_.levha_atama + kullanim_.kalem_atama > 0) atama_yaz(atamalar_);
    if (kullanim_.stok > 0) depo::stok_kaydet(stok_);
    for (const Json& artik_id : artiklar_) artik::sertifika_bagla(artik_id, "");
    if (kullanim_.teslim > 0) tedarik::siparis_yaz(siparisler_);
  }

 private:
  Json atamalar_ = atamalar();
  Json stok_ = depo::stok_yukle();
  Json siparisler_ = tedarik::siparis_dosyasi();
  std::vector<Json> artiklar_;
  SertifikaKullanimi kullanim_;
};

using Bicim = sertifikadepo::BagliMalzeme::Bicim;

/// A stock row as material: a plate has a grade and thickness, a bar a grade and section.
sertifikadepo::BagliMalzeme stok_malzemesi(std::string_view tur, const Json& kayit) {
  const std::string kalite = json::text_or_empty(kayit, "kalite");
  if (tur == "cubuklar") {
    return {.ne = "stok çubuğu",
            .kalite = kalite,
            .bicim = Bicim::kCubuk,
            .kesit = to_cell(json::get(kayit, "kesit")).text_or_empty()};
  }
  return {.ne = "stok levhası",
          .kalite = kalite,
          .kalinlik = to_cell(json::get(kayit, "kalinlik")).try_real(),
          .bicim = Bicim::kSac};
}

/// The nominal mass of a sheet record (a stock row or a remnant), `adet` sheets of it; 0 where a size is missing.
double levha_kg(const Json& kayit, int adet) {
  const auto olcu = [&](std::string_view ad) { return to_cell(json::get(kayit, ad)).try_real().value_or(0); };
  return sertifikadepo::levha_kg(olcu("en"), olcu("boy"), olcu("kalinlik"), json::text_or_empty(kayit, "kalite")) *
         adet;
}

/// The steel that the certificate covers in the stock file's sheets and in the unused remnants.
double kapsanan_kg(std::string_view sid, const Json& stok, const Json& artiklar) {
  double kg = 0;
  for (const Json& satir : json::if_truthy(stok, "levhalar").list()) {
    if (!bagli(satir, sid)) continue;
    int adet = 1;
    try {
      adet = nestkayit::stok_oku(Json::array({satir})).at(0).levha_sayisi();
    } catch (const InvalidValue&) {
      // The stock check names a count that is no whole number; the row still holds a sheet.
    }
    kg += levha_kg(satir, adet);
  }
  for (const Json& artik : json::as_list(artiklar)) {
    if (bagli(artik, sid) && !json::flag(artik, "kullanildi")) kg += levha_kg(artik, 1);
  }
  return kg;
}

void kutleye_sigar(std::string_view sid, const Json& stok, const Json& artiklar) {
  sertifikadepo::kutleye_sigar(sid, kapsanan_kg(sid, stok, artiklar), "stok levhasını");
}

/// The nominal steel that the certificate covers in the stock bars, remnant bars among them. A row of a section whose
/// area its figures do not give, or of a length or count that is no number, is not weighed.
double kapsanan_cubuk_kg(std::string_view sid, const Json& stok) {
  double kg = 0;
  for (const Json& satir : json::if_truthy(stok, "cubuklar").list()) {
    if (!bagli(satir, sid)) continue;
    std::vector<barfit::StokCubukKaydi> okunan;
    try {
      okunan = barfit::stok_oku(Json::array({satir}));
    } catch (const InvalidValue&) {
      continue;  // The stock check names it.
    }
    const barfit::StokCubukKaydi& cubuk = okunan.at(0);
    const std::optional<double> alan = malzeme::kesit_alani_mm2(cubuk.tur, cubuk.kesit);
    const std::optional<double> boy = cubuk.boy.try_real();
    if (!alan || !boy || *boy <= 0) continue;
    // mm² × mm is mm³, a millionth of a dm³.
    kg += *alan * *boy / 1e6 * kalite::kalite_bilgisi(cubuk.kalite, std::nullopt, json::null()).yogunluk_kg_dm3 *
          cubuk.adet;
  }
  return kg;
}

}  // namespace

Json stok_bagla(std::string_view tur, const Cell& indeks, std::string_view sid) {
  if (!order::contains(STOK_TURLERI, tur)) throw InvalidValue("Stok türü levhalar ya da cubuklar olmalı");
  const os::FileLock kilit = depo::kilit(depo::stok_dosyasi());
  Json stok = depo::stok_yukle();
  const std::span<Json> kayitlar = elemanlar(stok, tur);
  const int sira = indeks.to_int();
  if (sira < 0 || sira >= std::ssize(kayitlar) || !kayitlar[sira].is_object())
    throw InvalidValue("Stok kaydı bulunamadı");
  sertifikadepo::baglanti_denetle(sid);
  sertifikadepo::malzemeye_uyar(sid, stok_malzemesi(tur, kayitlar[sira]));

  Json& kayit = kayitlar[sira];
  if (sid.empty()) {
    kayit.erase(BAG);
  } else {
    kayit[BAG] = sid;
    if (tur == "levhalar") {
      kutleye_sigar(sid, stok, artik::liste());
    } else {
      sertifikadepo::kutleye_sigar(sid, kapsanan_cubuk_kg(sid, stok), "stok çubuğunu");
    }
  }
  depo::stok_kaydet(stok);
  return kayit;
}

bool artik_bagla(const Json& artik_id, std::string_view sid) {
  sertifikadepo::baglanti_denetle(sid);
  Json artiklar = artik::liste();
  for (Json& kayit : artiklar) {
    if (!json::equal(json::get(kayit, "id"), artik_id)) continue;
    sertifikadepo::malzemeye_uyar(sid, {.ne = "artık",
                                        .kalite = json::text_or_empty(kayit, "kalite"),
                                        .kalinlik = to_cell(json::get(kayit, "kalinlik")).try_real(),
                                        .bicim = Bicim::kSac});
    kayit[BAG] = sid;
  }
  if (!sid.empty()) kutleye_sigar(sid, depo::stok_yukle(), artiklar);
  return artik::sertifika_bagla(artik_id, sid);
}

void to_json(Json& cikti, const SertifikaKullanimi& kullanim) {
  cikti = {{"levha_atama", kullanim.levha_atama},
           {"kalem_atama", kullanim.kalem_atama},
           {"stok", kullanim.stok},
           {"artik", kullanim.artik},
           {"teslim", kullanim.teslim},
           {"toplam", kullanim.toplam()}};
}

SertifikaKullanimi kullanim(std::string_view sid) { return Referanslar(sid).kullanim(); }

bool sil(std::string_view sid, bool zorla) {
  // Every store that may name it stays as read until its links are taken out. Remnants take their own lock.
  const os::FileLock kayit_kilidi = depo::kilit(sertifikadepo::dosya());
  const os::FileLock atama_kilidi_ = atama_kilidi();
  const os::FileLock stok_kilidi = depo::kilit(depo::stok_dosyasi());
  const os::FileLock siparis_kilidi = tedarik::siparis_kilidi();
  std::vector<SertifikaKaydi> kayitlar = liste();
  const auto bulunan = std::ranges::find(kayitlar, sid, &SertifikaKaydi::id);
  if (bulunan == kayitlar.end()) return false;
  const SertifikaKaydi silinen = *bulunan;

  const Referanslar referanslar(sid);
  if (const int adet = referanslar.kullanim().toplam(); adet > 0 && !zorla) {
    throw InvalidValue(
        "Sertifika {} yerde kullanılıyor (stok, artık, teslim, proje ataması); önce bağlantıları kaldırın", adet);
  }
  referanslar.temizle();
  std::erase_if(kayitlar, [&](const SertifikaKaydi& kayit) { return kayit.id == silinen.id; });
  sertifikadepo::yaz(kayitlar);
  dosya_sil(silinen);
  return true;
}

}  // namespace morvel::sertifika
