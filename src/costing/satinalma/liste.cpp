// Joins the purchased items, the price list's records and the manual lines into the purchase list.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>
#include <unordered_map>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "costing/satinalma/satinalma.h"

namespace morvel::satinalma {
namespace {

/// "12 (Şase) ×4.0"
std::string kullanim_yeri(const Kalem* kalem) {
  return fmt::format("{} ({}) ×{}", kalem->pos, kalem->ebeveyn ? kalem->ebeveyn->ad : "",
                     num::shortest(num::round(kalem->etkin_miktar, 3)));
}

/// 0 days is a lead time; null and the empty text are none.
std::optional<int> teslim_gunu(const Json& kayit) {
  const Json& gun = json::get(kayit, "teslim_gun");
  if (gun.is_null() || gun == "") return std::nullopt;
  return json::to_int(gun);
}

void fiyatla(SatinalmaSatiri& satir, double adet, double fiyat) {
  satir.toplam_adet = num::round(adet, 3);
  if (fiyat == 0) return;
  satir.birim_fiyat = fiyat;
  satir.tutar = num::round(fiyat * adet, 2);
}

SatinalmaSatiri elle_satir(const SatinalmaEk& ek) {
  SatinalmaSatiri satir{.objekt_id = ek_kimligi(ek),
                        .ad = ek.ad,
                        .kategori = kategori(ek.ad),
                        .birim = ek.birim.empty() ? "PC" : ek.birim,
                        .tedarikci = ek.tedarikci,
                        .teslim_gun = ek.teslim_gun,
                        .yerler = ELLE_YER};
  fiyatla(satir, ek.adet, ek.fiyat_adet);
  return satir;
}

/// The category of each name and norm, found once: a list names many bought parts alike, and each category is a
/// pattern of a dozen words.
class Kategoriler {
 public:
  const std::string& kategorisi(const Kalem& kalem) {
    auto [yer, yeni] = bilinen_.try_emplace(kalem.ad + '\0' + kalem.norm);
    if (yeni) yer->second = kategori(kalem.ad, kalem.norm);
    return yer->second;
  }

 private:
  std::unordered_map<std::string, std::string> bilinen_;
};

SatinalmaSatiri grup_satiri(const SatinalmaGrubu& grup, const FiyatDizini& fiyatlar, Kategoriler& kategoriler) {
  const Kalem& ilk = *grup.kalemler.front();
  const Json& kayit = fiyatlar.fiyat_kaydi(ilk);
  const double kg = order::sum(grup.kalemler, [](const Kalem* kalem) { return kalem->toplam_kg().value_or(0); });
  SatinalmaSatiri satir{.objekt_id = ilk.objekt_id,
                        .rev = ilk.rev,
                        .ad = ilk.ad,
                        .kategori = kategoriler.kategorisi(ilk),
                        .norm = ilk.norm,
                        .kaplama = ilk.kaplama,
                        .birim = ilk.birim,
                        .birim_kg = num::round(ilk.net_kg, 3),
                        .toplam_kg = num::round(kg, 2),
                        .tedarikci = json::if_truthy(kayit, "tedarikci").text_or(""),
                        .teslim_gun = teslim_gunu(kayit),
                        .yerler = text::join(grup.kalemler, "; ", kullanim_yeri)};
  fiyatla(satir, grup.adet, json::if_truthy(kayit, "fiyat_adet").real_or(0));
  return satir;
}

/// A category that the table lacks comes after all others.
auto liste_sirasi(const SatinalmaSatiri& satir) {
  const auto tablo = KATEGORILER();
  const auto sira = std::ranges::find(tablo, satir.kategori, &Kategori::ad) - tablo.begin();
  return std::tuple(sira, -satir.tutar.value_or(0), std::string_view(satir.objekt_id));
}

/// Stably by `liste_sirasi`, each row's key found once and each row moved once: a key looks its category up, and a
/// row is a dozen texts. The keys point into the rows, which stay in place while they are compared.
void sirala(std::vector<SatinalmaSatiri>& satirlar) {
  std::vector<std::pair<decltype(liste_sirasi(satirlar.front())), std::size_t>> anahtarlar;
  anahtarlar.reserve(satirlar.size());
  for (std::size_t i = 0; i < satirlar.size(); ++i) anahtarlar.emplace_back(liste_sirasi(satirlar[i]), i);
  std::ranges::stable_sort(
      anahtarlar, {}, [](const auto& anahtar) -> const auto& { return anahtar.first; });
  std::vector<SatinalmaSatiri> sirali;
  sirali.reserve(satirlar.size());
  for (const auto& [anahtar, yer] : anahtarlar) sirali.push_back(std::move(satirlar[yer]));
  satirlar = std::move(sirali);
}

}  // namespace

FiyatDizini::FiyatDizini(const Json& fiyatlar) {
  for (const Json& kayit : json::if_present(fiyatlar, "satinalma").list()) {
    const Json& objekt_id = json::get(json::as_object(kayit), "objekt_id");
    if (objekt_id.is_string()) kayitlar_[json::as_text(objekt_id)].push_back(&kayit);
  }
}

namespace {

/// Whether the record is of the item's part: a record without a name is of every part of its number.
bool ayni_parca(const Json& kayit, const Kalem& kalem) {
  const std::string ad = json::if_truthy(kayit, "ad").text_or("");
  return text::is_blank(ad) || text::casefold(text::collapse_spaces(ad)) == parca_anahtari(kalem).second;
}

}  // namespace

const Json& FiyatDizini::fiyat_kaydi(const Kalem& kalem) const {
  const auto kayitlar = kayitlar_.find(kalem.objekt_id);
  if (kayitlar == kayitlar_.end()) return json::empty_object();
  for (const Json* kayit : kayitlar->second) {
    if (ayni_parca(*kayit, kalem)) return *kayit;
  }
  return json::empty_object();
}

const Json* FiyatDizini::baska_parcanin(const Kalem& kalem) const {
  const auto kayitlar = kayitlar_.find(kalem.objekt_id);
  if (kayitlar == kayitlar_.end() || !fiyat_kaydi(kalem).empty()) return nullptr;
  return kayitlar->second.front();
}

const Json* FiyatDizini::baska_fiyatli(const Kalem& kalem) const {
  const auto kayitlar = kayitlar_.find(kalem.objekt_id);
  if (kayitlar == kayitlar_.end()) return nullptr;
  const Json& ilk = fiyat_kaydi(kalem);
  const Json fiyat = json::get(ilk, "fiyat_adet");
  for (const Json* kayit : kayitlar->second) {
    if (kayit != &ilk && ayni_parca(*kayit, kalem) && json::get(*kayit, "fiyat_adet") != fiyat) return kayit;
  }
  return nullptr;
}

std::string ek_kimligi(const SatinalmaEk& e) { return text::is_blank(e.kod) ? e.id : text::trim(e.kod); }

Row SatinalmaSatiri::satir() const {
  return {objekt_id, rev,       ad,          kategori, norm,      kaplama,    toplam_adet, birim,
          birim_kg,  toplam_kg, birim_fiyat, tutar,    tedarikci, teslim_gun, yerler};
}

std::vector<SatinalmaSatiri> satinalma_listesi(const Bom& bom, const Json& fiyatlar) {
  return satinalma_listesi(bom, satinalma_gruplari(bom), fiyatlar);
}

std::vector<SatinalmaSatiri> satinalma_listesi(const Bom& bom, std::span<const SatinalmaGrubu> gruplar,
                                               const Json& fiyatlar) {
  const FiyatDizini dizin(fiyatlar);
  std::vector<SatinalmaSatiri> satirlar;
  satirlar.reserve(bom.satinalma_ek.size() + gruplar.size());
  for (const SatinalmaEk& ek : bom.satinalma_ek) satirlar.push_back(elle_satir(ek));
  Kategoriler kategoriler;
  for (const SatinalmaGrubu& grup : gruplar) satirlar.push_back(grup_satiri(grup, dizin, kategoriler));
  sirala(satirlar);
  return satirlar;
}

}  // namespace morvel::satinalma
