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

const Regex& parantez() {
  static const Regex PARANTEZ(R"(\s*\([^()]*\))");
  return PARANTEZ;
}

const Regex& sayi() {
  static const Regex SAYI(R"((?<!\w)\d+(?:[.,]\d+)*(?!\w))");
  return SAYI;
}

/// The warning without the part's number and name.
std::string parcasiz(const Uyari& uyari) {
  std::string metin = uyari.aciklama;
  for (const std::string& ad : {uyari.objekt_id, uyari.ad}) {
    if (text::trim_view(ad).size() > 0) metin = text::replace(metin, ad, FARKLI);
  }
  return metin;
}

std::string parantezsiz(const std::string& metin) {
  return parantez().replace(metin, [](const Match&) { return std::string(); });
}

/// What a warning says of any part: without the part's number and name, what it says in brackets (a file, a source)
/// and its figures. Two warnings with the same cause say it of different parts.
std::string neden_anahtari(const Uyari& uyari) {
  return sayi().replace(parantezsiz(parcasiz(uyari)), [](const Match&) { return std::string(FARKLI); });
}

/// What warnings of one cause share, as the first says it: "…" for the part's number and name, and for each figure
/// where they give it differently; what they say in brackets where that differs is left out. A figure that they all
/// give alike, as a profile's size, stands.
std::string ortak_neden(std::span<const Uyari> uyarilar) {
  std::vector<std::string> metinler;
  for (const Uyari& uyari : uyarilar) metinler.push_back(parcasiz(uyari));
  const bool ayni_parantez = std::ranges::all_of(metinler, [&](const std::string& metin) {
    return parantez().find_all(metin).size() == parantez().find_all(metinler.front()).size() &&
           std::ranges::equal(parantez().find_all(metin), parantez().find_all(metinler.front()),
                              [](const Match& a, const Match& b) { return a[0] == b[0]; });
  });
  if (!ayni_parantez) {
    for (std::string& metin : metinler) metin = parantezsiz(metin);
  }
  std::vector<std::vector<Match>> sayilar;
  for (const std::string& metin : metinler) sayilar.push_back(sayi().find_all(metin));
  std::size_t sira = 0;
  return sayi().replace(metinler.front(), [&](const Match& ilk) {
    const std::size_t k = sira++;
    const bool ayni = std::ranges::all_of(
        sayilar, [&](const std::vector<Match>& bunlar) { return k < bunlar.size() && bunlar[k][0] == ilk[0]; });
    return ayni ? std::string(ilk[0]) : std::string(FARKLI);
  });
}

UyariGrubu grup(std::span<const Uyari> uyarilar) {
  UyariGrubu sonuc{.tur = uyarilar.front().tur, .adet = uyarilar.size()};
  const bool hepsi_ayni =
      std::ranges::all_of(uyarilar, [&](const Uyari& uyari) { return uyari.aciklama == uyarilar.front().aciklama; });
  sonuc.neden = hepsi_ayni ? uyarilar.front().aciklama : ortak_neden(uyarilar);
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
    UyariGrubu birlikte = grup(uyeler);
    if (birlikte.parcalar.size() >= uyeler.size() || birlikte.neden == uyeler.front().aciklama) {
      gruplar.push_back(std::move(birlikte));
      continue;
    }
    // What differs is not the part, so it is what the warnings say: each is its own.
    for (const auto& [metin, ayni] : order::group_by(uyeler, &Uyari::aciklama)) gruplar.push_back(grup(ayni));
  }
  order::sort(gruplar, [](const UyariGrubu& grup) { return agirlik_sirasi(grup.tur); });
  return gruplar;
}

std::vector<std::string> tur_sirasi(std::span<const Uyari> uyarilar) {
  return order::sorted(order::distinct(uyarilar, &Uyari::tur), agirlik_sirasi);
}

}  // namespace morvel::program
