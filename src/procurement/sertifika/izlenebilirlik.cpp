// The chain from part to plate or purchase line, and from there to a certificate.
#include "procurement/sertifika/izlenebilirlik.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "procurement/sertifika/atamalar.h"
#include "procurement/sertifika/sertifika.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

using tedarik::IhtiyacKalemi;
/// By line key.
using KalemSertifikalari = OrderedMap<std::string, std::string>;

/// The columns of the "Sac Parçaları" sheet, from 0.
enum SacSutunu { kParcaNo = 0, kAd = 2, kKalinlik, kKalite, kAdet };

// In the order of their enumerations.
constexpr std::string_view TUR_ANAHTARLARI[] = {"sac", "profil", "satinalma"};
constexpr std::string_view DURUM_ANAHTARLARI[] = {"atandi", "teslim", "yok"};

/// The last delivery that brought a certificate decides, within an order and across orders.
KalemSertifikalari teslim_sertifikasi(std::span<const tedarik::SiparisKaydi> siparisler) {
  KalemSertifikalari sertifikalar;
  for (const tedarik::SiparisKaydi& siparis : siparisler) {
    for (const tedarik::SiparisKalemi& kalem : siparis.kalemler) {
      for (const tedarik::TeslimGirisi& teslim : kalem.teslimler) {
        if (!teslim.sertifika_id.empty()) sertifikalar.set(kalem.anahtar, teslim.sertifika_id);
      }
    }
  }
  return sertifikalar;
}

KalemSertifikalari atanan_sertifikalar(std::string_view proje) {
  return json::read_members(proje_atamalari(proje, "kalem"),
                            [](const Json& sid) { return json::truthy(sid) ? json::to_text(sid) : ""; });
}

/// Collects the rows of one call.
class Zincir {
 public:
  Zincir() {
    for (const SertifikaKaydi& kayit : liste()) sertifikalar_.set(kayit.id, kayit);
  }

  void levha_ekle(const LevhaDurumu& durum) {
    const LevhaKaydi& levha = durum.levha;
    for (const std::string& no : order::sorted(levha.parcalar.keys())) {
      const LevhaParcasi& parca = levha.parcalar.at(no);
      yerlesen_[no] += parca.adet;
      satir_ekle({.parca_no = no,
                  .ad = parca.ad,
                  .adet = static_cast<double>(parca.adet),
                  .malzeme = levha.kalite_etiketi,
                  .kalinlik = levha.kalinlik,
                  .levha_no = levha.no},
                 durum.sertifika_id);
    }
  }

  /// What the plates added so far leave of a sheet part.
  void kalani_ekle(const Row& parca) {
    if (!cell_at(parca, kParcaNo).truthy() || !cell_at(parca, kAdet).truthy()) return;
    const std::string no = parca[kParcaNo].to_text();
    const double kalan = parca[kAdet].to_real() - yerlesen_.value_or(no, 0);
    if (kalan <= tedarik::ESIK) return;
    satirlar_.push_back({.parca_no = no,
                         .ad = parca[kAd].text_or_empty(),
                         .adet = kalan,
                         .malzeme = parca[kKalite].text_or_empty(),
                         .kalinlik = parca[kKalinlik]});
  }

  /// The pieces of each part on the bars of one stock row or purchase line add up in one row: to a certificate they
  /// are one steel.
  void cubuk_ekle(const CubukKaydi& cubuk, const std::string& sid) {
    for (const std::string& no : order::sorted(cubuk.parcalar.keys())) {
      const LevhaParcasi& parca = cubuk.parcalar.at(no);
      const auto [yer, yeni] = cubuk_satirlari_.try_emplace({no, cubuk.kaynak, sid}, satirlar_.size());
      if (!yeni) {
        satirlar_[yer->second].adet += parca.adet;
        continue;
      }
      satir_ekle({.tur = SatirTuru::kProfil,
                  .parca_no = no,
                  .ad = parca.ad,
                  .adet = static_cast<double>(parca.adet),
                  .malzeme = cubuk.kalite,
                  .kalinlik = cubuk.kesit},
                 sid);
    }
  }

  /// An assignment decides even when its certificate has gone: the user has said that the delivered one does not apply.
  /// A line whose parts have rows of their own adds none.
  KalemDurumu kalem_ekle(const IhtiyacKalemi& kalem, const std::string& atanan, const std::string& teslimle_gelen,
                         bool satiri_var) {
    const std::string sid = atanan.empty() ? teslimle_gelen : atanan;
    if (satiri_var) {
      const bool cubuk = kalem.anahtar.starts_with(tedarik::CUBUK_ON_EKI);
      satir_ekle(
          {.tur = cubuk ? SatirTuru::kProfil : SatirTuru::kSatinalma,
           .parca_no = kalem.kod.empty() ? kalem.anahtar : kalem.kod,
           .ad = kalem.ad,
           .adet = kalem.miktar,
           .malzeme = json::if_truthy(kalem.meta, "kalite").text_or(json::text_or_empty(kalem.meta, "kategori_ad")),
           .kalinlik = json::text_or_empty(kalem.meta, "kesit")},
          sid);
    }
    if (sid.empty() || !sertifikalar_.find(sid)) return {.kalem = kalem};
    return {kalem, sid, atanan.empty() ? KalemDurumu::Durum::kTeslim : KalemDurumu::Durum::kAtandi};
  }

  std::vector<IzlenebilirlikSatiri> satirlar() && { return std::move(satirlar_); }

  /// A certificate that a plate or line names but the register lacks leaves its rows uncovered, and says so.
  std::vector<std::string> eksik_sertifikalar() const {
    std::vector<std::string> uyarilar;
    for (const auto& [sid, adet] : kayitsiz_.items())
      uyarilar.push_back(fmt::format("Sertifika {} kayıtta yok; ona bağlı {} satır sertifikasız sayıldı", sid, adet));
    return uyarilar;
  }

 private:
  /// An id that the register does not hold is no certificate.
  void satir_ekle(IzlenebilirlikSatiri satir, const std::string& sid) {
    if (!sid.empty() && !sertifikalar_.find(sid)) ++kayitsiz_[sid];
    if (const SertifikaKaydi* kayit = sid.empty() ? nullptr : sertifikalar_.find(sid)) {
      satir.dokum = kayit->dokum;
      satir.sertifika_no = kayit->no;
      satir.sertifika_tur = tur_adi(kayit->tur).value_or("");
      satir.uretici = kayit->uretici;
      satir.sertifika_id = sid;
    }
    satirlar_.push_back(std::move(satir));
  }

  OrderedMap<std::string, SertifikaKaydi> sertifikalar_;
  OrderedMap<std::string, double> yerlesen_;  ///< Pieces by part number.
  /// The row of a part's pieces on bars, by part number, bar source and certificate.
  std::map<std::tuple<std::string, std::string, std::string>, std::size_t> cubuk_satirlari_;
  OrderedMap<std::string, int> kayitsiz_;  ///< Rows by the certificate that the register lacks.
  std::vector<IzlenebilirlikSatiri> satirlar_;
};

/// A store that cannot be read reads as empty, which would pass for a project without certificates.
std::vector<std::string> bozuk_depolar() {
  std::vector<std::string> uyarilar;
  for (const std::filesystem::path& yol : {sertifikadepo::dosya(), atama_dosyasi()}) {
    if (os::is_file(yol) && !depo::okunabilen_json(yol))
      uyarilar.push_back(
          fmt::format("{} okunamadı (bozuk); içindeki sertifikalar sayılmadı", os::to_text(yol.filename())));
  }
  return uyarilar;
}

}  // namespace

KalemSertifikasi kalem_sertifikasi(std::string_view proje, std::span<const tedarik::SiparisKaydi> siparisler) {
  return [atanan = atanan_sertifikalar(proje),
          teslimle_gelen = teslim_sertifikasi(siparisler)](const std::string& anahtar) {
    const std::string sid = atanan.value_or(anahtar, "");
    return sid.empty() ? teslimle_gelen.value_or(anahtar, "") : sid;
  };
}

IzlenebilirlikSonucu izlenebilirlik(std::string_view proje, std::span<const LevhaKaydi> levhalar,
                                    std::span<const Row> sac_satirlari, std::span<const IhtiyacKalemi> kalemler,
                                    const Json& artikler, std::span<const tedarik::SiparisKaydi> siparisler,
                                    std::span<const CubukKaydi> cubuklar) {
  Zincir zincir;
  LevhaDurumlari durumlar = levha_durumlari(proje, levhalar, artikler);
  IzlenebilirlikSonucu sonuc{.uyarilar = std::move(durumlar.uyarilar), .levhalar = std::move(durumlar.levhalar)};
  for (const LevhaDurumu& durum : sonuc.levhalar) zincir.levha_ekle(durum);
  for (const Row& parca : sac_satirlari) zincir.kalani_ekle(parca);

  const KalemSertifikalari atanan = atanan_sertifikalar(proje);
  const KalemSertifikalari teslimle_gelen = teslim_sertifikasi(siparisler);
  const KalemSertifikasi kalemin = kalem_sertifikasi(proje, siparisler);
  std::set<std::string> cubuklu_kalemler;
  for (const CubukKaydi& cubuk : cubuklar) {
    zincir.cubuk_ekle(cubuk, cubuk.kalem.empty() ? cubuk.stok_sertifika_id : kalemin(cubuk.kalem));
    if (!cubuk.kalem.empty()) cubuklu_kalemler.insert(cubuk.kalem);
  }
  for (const IhtiyacKalemi& kalem : kalemler) {
    if (!text::starts_with_any(kalem.anahtar, {tedarik::PARCA_ON_EKI, tedarik::CUBUK_ON_EKI})) continue;
    sonuc.kalemler.push_back(zincir.kalem_ekle(kalem, atanan.value_or(kalem.anahtar, ""),
                                               teslimle_gelen.value_or(kalem.anahtar, ""),
                                               !cubuklu_kalemler.contains(kalem.anahtar)));
  }

  std::ranges::move(zincir.eksik_sertifikalar(), std::back_inserter(sonuc.uyarilar));
  std::ranges::move(bozuk_depolar(), std::back_inserter(sonuc.uyarilar));
  sonuc.satirlar = std::move(zincir).satirlar();
  for (const IzlenebilirlikSatiri& satir : sonuc.satirlar) {
    ++sonuc.sayac.toplam;
    if (!satir.eksik()) ++sonuc.sayac.kapsanan;
  }
  if (sonuc.sayac.toplam > 0) sonuc.kapsam = num::round(100.0 * sonuc.sayac.kapsanan / sonuc.sayac.toplam, 1);
  return sonuc;
}

void to_json(Json& cikti, const IzlenebilirlikSatiri& satir) {
  cikti = {{"tur", TUR_ANAHTARLARI[static_cast<std::size_t>(satir.tur)]},
           {"parca_no", satir.parca_no},
           {"ad", satir.ad},
           {"adet", satir.adet},
           {"malzeme", satir.malzeme},
           {"kalinlik", satir.kalinlik},
           {"levha_no", satir.levha_no ? Json(*satir.levha_no) : Json("")},
           {"dokum", satir.dokum},
           {"sertifika_no", satir.sertifika_no},
           {"sertifika_tur", satir.sertifika_tur},
           {"uretici", satir.uretici},
           {"sertifika_id", satir.sertifika_id},
           {"eksik", satir.eksik()}};
}

void to_json(Json& cikti, const KalemDurumu& durum) {
  cikti = {{"anahtar", durum.kalem.anahtar},
           {"ad", durum.kalem.ad},
           {"kod", durum.kalem.kod},
           {"miktar", durum.kalem.miktar},
           {"birim", durum.kalem.birim},
           {"kategori", durum.kalem.kategori},
           {"sertifika_id", durum.sertifika_id},
           {"durum", DURUM_ANAHTARLARI[static_cast<std::size_t>(durum.durum)]}};
}

void to_json(Json& cikti, const IzlenebilirlikSonucu& sonuc) {
  const KapsamSayaci& sayac = sonuc.sayac;
  cikti = {{"satirlar", sonuc.satirlar},
           {"kapsam", sonuc.kapsam},
           {"sayac", {{"toplam", sayac.toplam}, {"kapsanan", sayac.kapsanan}, {"eksik", sayac.eksik()}}},
           {"uyarilar", sonuc.uyarilar},
           {"levhalar", sonuc.levhalar},
           {"kalemler", sonuc.kalemler}};
}

}  // namespace morvel::sertifika
