// A job recorded as cut: the steel it took leaves the stock, and the remnants it left join it.
#include <map>
#include <nlohmann/json.hpp>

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

int stoktan_dus(const std::map<std::size_t, int>& alinan, std::span<const StokLevhaKaydi> stok) {
  int dusulen = 0;
  depo::degistir(depo::stok_dosyasi(), [&] {
    Json dosya = depo::stok_yukle();
    Json& levhalar = dosya["levhalar"];
    for (const auto& [no, adet] : alinan) {
      if (stok[no].artik_id) continue;
      if (!levhalar.is_array() || no >= levhalar.size() || !ayni_satir(levhalar[no], stok[no])) {
        throw InvalidValue("Stok levhası {} iş planlandıktan sonra değişti; işi yeniden analiz edin",
                           stok[no].etiket.empty() ? std::to_string(no + 1) : stok[no].etiket);
      }
      const int kalan = stok[no].levha_sayisi() - adet;
      if (kalan < 0) throw InvalidValue("Stok levhası {}: stokta {} levha yok", stok[no].etiket, adet);
      levhalar[no]["adet"] = kalan;
      dusulen += adet;
    }
    if (dusulen > 0) depo::stok_kaydet(dosya);
  });
  return dusulen;
}

}  // namespace

KesimKaydi kesimi_kaydet(std::span<const GrupSonucu> gruplar, std::span<const StokLevhaKaydi> stok,
                         std::string_view is) {
  KesimKaydi kayit;
  const std::map<std::size_t, int> alinan = alinan_levhalar(gruplar, stok);
  kayit.dusulen_levha = stoktan_dus(alinan, stok);

  for (const auto& [no, adet] : alinan) {
    if (!stok[no].artik_id) continue;
    if (is_icin_kullanildi(*stok[no].artik_id, is)) ++kayit.kullanilan_artik;
  }
  Json artiklar = Json::array();
  for (const GrupSonucu& grup : gruplar) {
    if (grup.artik) artiklar.push_back(*grup.artik);
  }
  kayit.eklenen_artik = static_cast<int>(toplu_ekle(artiklar, is).size());
  return kayit;
}

}  // namespace morvel::artik
