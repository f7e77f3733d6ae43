// The guess for a whole workbook: which sheet is the parts list, and which other sheet fills its gaps.
#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/otomatik/otomatik.h"
#include "intake/otomatik/sozluk.h"

namespace morvel::otomatik {
namespace {

/// Ranks a sheet with a level or parent column above a flat list of about the same confidence.
constexpr double YAPI_PUANI = 0.25;
/// Between sheets of equal score the longer wins, up to this many rows.
constexpr std::ptrdiff_t DOYMA_SATIRI = 500;

/// What names taken from a second sheet add to the confidence besides their share of the required fields, and the
/// least that such a workbook is worth.
constexpr double BAG_GUVENI = 0.1;
constexpr double BAGLI_EN_AZ_GUVEN = 0.65;

constexpr std::string_view BAGLANAN_ALANLAR[] = {"ad", "net_kg", "norm", "kaplama", "cizim_no", "not1", "kategori"};
constexpr std::string_view AD_BASLIKLARI[] = {"name", "benennung", "parça adı", "nom"};

struct Aday {
  std::string sayfa;
  Tahmin tahmin;
  double puan = 0;
  std::ptrdiff_t dolu_satir = 0;
};

Aday degerlendir(const std::string& sayfa, const tablo::Satirlar& satirlar, std::string_view dosya_adi,
                 std::size_t azami_satir) {
  const auto onizleme = std::span(satirlar).first(std::min(satirlar.size(), azami_satir));
  Aday aday{sayfa, tahmin_et({onizleme.begin(), onizleme.end()}, dosya_adi)};
  const Tahmin& tahmin = aday.tahmin;
  const bool yapili = tahmin.eslesme.contains("seviye") || tahmin.eslesme.contains("ebeveyn");
  aday.puan = tahmin.guven + (yapili ? YAPI_PUANI : 0.0);
  if (!tahmin.basliklar.empty()) {
    const auto dolu = [](const Row& satir) { return !std::ranges::all_of(satir, &Cell::is_empty); };
    aday.dolu_satir =
        std::min(std::ranges::count_if(std::span(satirlar).subspan(tahmin.baslik_satiri + 1), dolu), DOYMA_SATIRI);
  }
  return aday;
}

/// A flat list of parts with names or weights, rather than a second tree.
bool parca_listesi_mi(const MetinEslemi& eslesme) {
  return eslesme.contains("objekt_id") && (eslesme.contains("ad") || eslesme.contains("net_kg")) &&
         !eslesme.contains("seviye");
}

bool ad_basligi_mi(const std::string& baslik) {
  return std::ranges::any_of(AD_BASLIKLARI, [&](std::string_view ad) { return normal(ad) == normal(baslik); });
}

MetinEslemi eksik_kolonlar(const Tahmin& secilen, const Tahmin& liste) {
  MetinEslemi kolonlar;
  for (const auto& [alan, baslik] : liste.eslesme) {
    if (order::contains(BAGLANAN_ALANLAR, alan) && !secilen.eslesme.contains(alan)) kolonlar.set(alan, baslik);
  }
  // Where a list has both a name and a description, the description is only a note.
  const std::string* ad_basligi = order::first_where(liste.basliklar, ad_basligi_mi);
  if (ad_basligi && kolonlar.contains("ad") && !ad_basligi_mi(kolonlar.at("ad"))) {
    kolonlar.set("not1", std::exchange(kolonlar.at("ad"), *ad_basligi));
  }
  return kolonlar;
}

std::optional<SayfaBagi> bag_bul(const Tahmin& secilen, std::span<const Aday> digerleri) {
  if (secilen.eslesme.contains("ad") && secilen.eslesme.contains("net_kg")) return std::nullopt;
  for (const Aday& aday : digerleri) {
    if (!parca_listesi_mi(aday.tahmin.eslesme)) continue;
    MetinEslemi kolonlar = eksik_kolonlar(secilen, aday.tahmin);
    if (kolonlar.empty()) continue;
    return SayfaBagi{aday.sayfa, aday.tahmin.eslesme.at("objekt_id"), std::move(kolonlar),
                     aday.tahmin.kurallar->sayi_bicimi};
  }
  return std::nullopt;
}

void bagi_isle(Tahmin& tahmin, const SayfaBagi& bag) {
  tahmin.notlar.push_back(fmt::format("Parça adları/ağırlıkları '{}' sayfasından parça no ile eşlendi", bag.sayfa));
  if (!bag.kolonlar.contains("ad")) return;
  std::erase_if(tahmin.notlar, [](const std::string& not_) { return not_.starts_with(ESLENEMEYEN_NOTU); });
  const double artmis = tahmin.guven + ZORUNLU_GUVENI / ZORUNLU.size() + BAG_GUVENI;
  tahmin.guven = num::round(std::clamp(artmis, BAGLI_EN_AZ_GUVEN, 1.0), 2);
}

}  // namespace

DosyaTahmini dosya_tahmini(const fs::path& dosya, std::size_t azami_satir) {
  tablo::Kitaplar kitaplar;
  return dosya_tahmini(kitaplar, dosya, azami_satir);
}

DosyaTahmini dosya_tahmini(tablo::Kitaplar& kitaplar, const fs::path& dosya, std::size_t azami_satir) {
  std::vector<Aday> adaylar;
  for (const auto& [sayfa, satirlar] : kitaplar.oku(dosya).sayfalar) {
    adaylar.push_back(degerlendir(sayfa, satirlar, os::to_text(dosya.stem()), azami_satir));
  }
  if (adaylar.empty()) throw InvalidValue("Çalışma kitabında sayfa yok");
  order::sort_descending(adaylar, [](const Aday& aday) { return std::pair(aday.puan, aday.dolu_satir); });

  DosyaTahmini sonuc{std::move(adaylar.front().tahmin), adaylar.front().sayfa};
  sonuc.bag = bag_bul(sonuc.tahmin, std::span(adaylar).subspan(1));
  if (sonuc.bag) bagi_isle(sonuc.tahmin, *sonuc.bag);
  return sonuc;
}

}  // namespace morvel::otomatik
