// Warnings grouped by kind and cause.
#include "uyari_gruplari.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::program {
namespace {

/// Kinds that change what is cut, the weight or the money, most telling first.
constexpr std::string_view ONCE_GELENLER[] = {"BOZUK",   "KESIM",    "NESTING", "MALZEME", "DXF",
                                              "AGIRLIK", "KG",       "BIRIM",   "FIYAT",   "HAMMADDE",
                                              "SINIF",   "BAGLANTI", "KAYNAK",  "REVIZYON"};
/// Kinds that only inform, read last. A kind in neither list stands between the two.
constexpr std::string_view SONA_KALANLAR[] = {"CIZIM", "YAPI", "OKUMA", "BILGI"};

std::size_t agirlik_sirasi(std::string_view tur) {
  if (const auto* bulunan = std::ranges::find(ONCE_GELENLER, tur); bulunan != std::end(ONCE_GELENLER))
    return static_cast<std::size_t>(bulunan - std::begin(ONCE_GELENLER));
  const std::size_t ara = std::size(ONCE_GELENLER);
  if (const auto* bulunan = std::ranges::find(SONA_KALANLAR, tur); bulunan != std::end(SONA_KALANLAR))
    return ara + 1 + static_cast<std::size_t>(bulunan - std::begin(SONA_KALANLAR));
  return ara;
}

constexpr std::string_view FARKLI = "…";

/// What a warning says of any part: without the part's number and name, what it says in brackets (a file, a source)
/// and its figures. Two warnings with the same cause say it of different parts.
std::string neden_anahtari(const Uyari& uyari) {
  static const Regex PARANTEZ(R"(\s*\([^()]*\))");
  static const Regex SAYI(R"((?<!\w)\d+(?:[.,]\d+)*(?!\w))");
  std::string metin = uyari.aciklama;
  for (const std::string& ad : {uyari.objekt_id, uyari.ad}) {
    if (text::trim_view(ad).size() > 0) metin = text::replace(metin, ad, FARKLI);
  }
  return SAYI.replace(PARANTEZ.replace(metin, [](const Match&) { return std::string(); }),
                      [](const Match&) { return std::string(FARKLI); });
}

UyariGrubu grup(std::span<const Uyari> uyarilar, std::string anahtar) {
  UyariGrubu sonuc{.tur = uyarilar.front().tur, .adet = uyarilar.size()};
  const bool hepsi_ayni =
      std::ranges::all_of(uyarilar, [&](const Uyari& uyari) { return uyari.aciklama == uyarilar.front().aciklama; });
  sonuc.neden = hepsi_ayni ? uyarilar.front().aciklama : std::move(anahtar);
  // A cause said of every part of a long list names thousands of parts: each is looked up once, not in those before.
  std::unordered_set<std::string_view> gorulen;
  for (const Uyari& uyari : uyarilar) {
    if (!uyari.objekt_id.empty() && gorulen.insert(uyari.objekt_id).second) sonuc.parcalar.push_back(uyari.objekt_id);
  }
  return sonuc;
}

}  // namespace

std::vector<UyariGrubu> uyari_gruplari(std::span<const Uyari> uyarilar) {
  const auto anahtar = [](const Uyari& uyari) { return std::pair(uyari.tur, neden_anahtari(uyari)); };
  std::vector<UyariGrubu> gruplar;
  for (const auto& [tur_ve_neden, uyeler] : order::group_by(uyarilar, anahtar)) {
    UyariGrubu birlikte = grup(uyeler, tur_ve_neden.second);
    if (birlikte.parcalar.size() >= uyeler.size() || birlikte.neden == uyeler.front().aciklama) {
      gruplar.push_back(std::move(birlikte));
      continue;
    }
    // What differs is not the part, so it is what the warnings say: each is its own.
    for (const auto& [metin, ayni] : order::group_by(uyeler, &Uyari::aciklama)) gruplar.push_back(grup(ayni, metin));
  }
  order::sort(gruplar, [](const UyariGrubu& grup) { return agirlik_sirasi(grup.tur); });
  return gruplar;
}

std::vector<std::string> tur_sirasi(std::span<const Uyari> uyarilar) {
  return order::sorted(order::distinct(uyarilar, &Uyari::tur), agirlik_sirasi);
}

}  // namespace morvel::program
