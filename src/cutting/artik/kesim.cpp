// A job recorded as cut: the steel it took leaves the stock, and the remnants it left join it.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/json_records.h"
#include "base/order.h"
#include "cutting/artik/artik.h"
#include "services/depo/depo.h"

namespace morvel::artik {
namespace {

/// The sheets taken from each row of the stock that nesting was given, by its place in that list.
std::map<std::size_t, int> alinan_levhalar(std::span<const GrupSonucu> gruplar, std::span<const StokLevhaKaydi> stok) {
  std::map<std::size_t, int> alinan;
  for (const GrupSonucu& grup : gruplar) {
    for (const Levha& levha : grup.levhalar) {
      if (levha.kaynak == LevhaKaynagi::kStok && levha.stok_no && *levha.stok_no < stok.size())
        ++alinan[*levha.stok_no];
    }
  }
  return alinan;
}

/// The stock file's row as nesting read it; a row that was changed or moved since is no longer the sheet that the
/// job was planned on.
bool ayni_satir(const Json& satir, const StokLevhaKaydi& kayit) {
  const auto olcu = [&](std::string_view ad) { return to_cell(json::get(satir, ad)).try_real(); };
  return json::text_or_empty(satir, "etiket") == kayit.etiket && olcu("kalinlik") == kayit.kalinlik.try_real() &&
         olcu("en") == kayit.en.try_real() && olcu("boy") == kayit.boy.try_real() &&
         json::text_or_empty(satir, "kalite") == kayit.kalite;
}

/// The bars taken from each row of the bar stock that they were nested on, by its place in that list.
std::map<std::size_t, int> alinan_cubuklar(const KesilenCubuklar& cubuklar) {
  std::map<std::size_t, int> alinan;
  for (const barfit::GrupNest& grup : cubuklar.gruplar) {
    for (const barfit::Cubuk& cubuk : grup.cubuklar) {
      if (cubuk.stok_no && *cubuk.stok_no < cubuklar.stok.size()) ++alinan[*cubuk.stok_no];
    }
  }
  return alinan;
}

/// The bar row as nesting read it, by the same reading.
bool ayni_cubuk(const Json& satir, const barfit::StokCubukKaydi& kayit) {
  std::vector<barfit::StokCubukKaydi> okunan;
  try {
    okunan = barfit::stok_oku(Json::array({satir}));
  } catch (const InvalidValue&) {
    return false;
  }
  const barfit::StokCubukKaydi& simdi = okunan.at(0);
  return simdi.kesit == kayit.kesit && simdi.tur == kayit.tur && simdi.kalite == kayit.kalite &&
         simdi.boy.try_real() == kayit.boy.try_real() && simdi.etiket == kayit.etiket && simdi.artik == kayit.artik;
}

/// A stock row of one kind ("levhası", "çubuğu") by its label, or by its place where it has none.
struct SatirAdi {
  std::string_view tur;
  const std::string& etiket;
  std::size_t no;
};

/// Takes `adet` off a row, which must still be the one that the job was nested on.
void satirdan_dus(Json& liste, int adet, bool ayni, int stokta, const SatirAdi& ad) {
  const std::string etiket = ad.etiket.empty() ? std::to_string(ad.no + 1) : ad.etiket;
  if (!ayni) throw InvalidValue("Stok {} {} iş planlandıktan sonra değişti; işi yeniden analiz edin", ad.tur, etiket);
  const int kalan = stokta - adet;
  if (kalan < 0) throw InvalidValue("Stok {} {}: stokta {} adet yok", ad.tur, etiket, adet);
  liste[ad.no]["adet"] = kalan;
}

/// The end of a bar that is worth keeping, as a stock bar row of the steel that it was cut from.
struct CubukArtigi {
  std::string kesit, tur, kalite, sertifika_id;
  double boy = 0;

  auto operator<=>(const CubukArtigi&) const = default;
};

/// The ends that the bars leave, equal ones counted together.
std::map<CubukArtigi, int> cubuk_artiklari(const KesilenCubuklar& cubuklar, const Json& stok_cubuklar) {
  std::map<CubukArtigi, int> artiklar;
  for (const barfit::GrupNest& grup : cubuklar.gruplar) {
    std::optional<std::string> alinan_sertifikasi;
    for (const barfit::Cubuk& cubuk : grup.cubuklar) {
      // A saw's end is measured down to the whole millimetre, never up.
      const double boy = std::floor(cubuk.kalan_mm(grup.kerf));
      if (cubuk.kesimler.empty() || boy < barfit::ARTIK_ASGARI_MM) continue;
      CubukArtigi artik{
          .kesit = grup.malzeme.kesit, .tur = grup.malzeme.tur, .kalite = grup.malzeme.kalite, .boy = boy};
      if (cubuk.stok_no && *cubuk.stok_no < cubuklar.stok.size()) {
        // The steel is that of its row: a row of no grade says nothing of the grade of its ends either.
        const barfit::StokCubukKaydi& satir = cubuklar.stok[*cubuk.stok_no];
        artik.kesit = satir.kesit;
        if (!satir.tur.empty()) artik.tur = satir.tur;
        artik.kalite = satir.kalite;
        artik.sertifika_id = json::text_or_empty(stok_cubuklar.at(*cubuk.stok_no), "sertifika_id");
      } else if (cubuk.standart() && cubuklar.alinan_sertifikasi) {
        // A bought bar's end is of the steel that its purchase line brought, and keeps that line's certificate.
        if (!alinan_sertifikasi) alinan_sertifikasi = cubuklar.alinan_sertifikasi(grup);
        artik.sertifika_id = *alinan_sertifikasi;
      }
      ++artiklar[artik];
    }
  }
  return artiklar;
}

Json cubuk_satiri(const CubukArtigi& artik, int adet, std::string_view is) {
  Json satir = {{"kesit", artik.kesit},
                {"tur", artik.tur},
                {"kalite", artik.kalite},
                {"boy", std::llround(artik.boy)},
                {"adet", adet},
                {"etiket", fmt::format("Artık {}", is)},
                {"artik", true},
                {"kaynak", is},
                {"tarih", clock::today().iso()}};
  if (!artik.sertifika_id.empty()) satir["sertifika_id"] = artik.sertifika_id;
  return satir;
}

/// Takes the job's sheets and bars out of the stock file and adds the ends of its bars, all in one write.
void stoktan_dus(const std::map<std::size_t, int>& levhalar, std::span<const StokLevhaKaydi> stok,
                 const KesilenCubuklar& cubuklar, std::string_view is, KesimKaydi& kayit) {
  depo::degistir(depo::stok_dosyasi(), [&] {
    Json dosya = depo::stok_yukle();
    Json& levha_satirlari = dosya["levhalar"];
    for (const auto& [no, adet] : levhalar) {
      if (stok[no].artik_id) continue;
      const bool ayni =
          levha_satirlari.is_array() && no < levha_satirlari.size() && ayni_satir(levha_satirlari[no], stok[no]);
      satirdan_dus(levha_satirlari, adet, ayni, stok[no].levha_sayisi(), {"levhası", stok[no].etiket, no});
      kayit.dusulen_levha += adet;
    }
    Json& cubuk_satirlari = dosya["cubuklar"];
    for (const auto& [no, adet] : alinan_cubuklar(cubuklar)) {
      const barfit::StokCubukKaydi& satir = cubuklar.stok[no];
      const bool ayni =
          cubuk_satirlari.is_array() && no < cubuk_satirlari.size() && ayni_cubuk(cubuk_satirlari[no], satir);
      satirdan_dus(cubuk_satirlari, adet, ayni, satir.adet, {"çubuğu", satir.etiket, no});
      kayit.dusulen_cubuk += adet;
    }
    if (!cubuk_satirlari.is_array()) cubuk_satirlari = Json::array();
    for (const auto& [artik, adet] : cubuk_artiklari(cubuklar, cubuk_satirlari)) {
      cubuk_satirlari.push_back(cubuk_satiri(artik, adet, is));
      kayit.eklenen_cubuk += adet;
    }
    if (kayit.dusulen_levha > 0 || kayit.dusulen_cubuk > 0 || kayit.eklenen_cubuk > 0) depo::stok_kaydet(dosya);
  });
}

}  // namespace

KesimKaydi kesimi_kaydet(std::span<const GrupSonucu> gruplar, std::span<const StokLevhaKaydi> stok, std::string_view is,
                         const KesilenCubuklar& cubuklar) {
  KesimKaydi kayit;
  const std::map<std::size_t, int> alinan = alinan_levhalar(gruplar, stok);
  std::vector<std::string> kesilen_artiklar;
  for (const auto& [no, adet] : alinan) {
    if (stok[no].artik_id) kesilen_artiklar.push_back(*stok[no].artik_id);
  }
  Json artiklar = Json::array();
  for (const GrupSonucu& grup : gruplar) {
    if (grup.artik) artiklar.push_back(*grup.artik);
  }
  // The remnant store changes first, by steps that take all or none, and is put back where the stock refuses the
  // job or cannot be written: the two stores change together or not at all.
  const Json onceki = is_icin_ayir(kesilen_artiklar, is);
  Json eklenenler = Json::array();
  try {
    eklenenler = toplu_ekle(artiklar, is);
    stoktan_dus(alinan, stok, cubuklar, is, kayit);
  } catch (...) {
    geri_ver(onceki, eklenenler);
    throw;
  }
  kayit.kullanilan_artik = static_cast<int>(kesilen_artiklar.size());
  kayit.eklenen_artik = static_cast<int>(eklenenler.size());
  return kayit;
}

}  // namespace morvel::artik
