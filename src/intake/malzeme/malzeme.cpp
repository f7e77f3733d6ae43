// The raw-material description parser: the customer's own patterns, then the built-in grammar.
#include "intake/malzeme/malzeme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "base/number.h"
#include "base/text.h"
#include "intake/profil/profil.h"
#include "model/haddeli/haddeli.h"
#include "model/kalite/kalite.h"

namespace morvel::malzeme {
namespace {

// Reads a raw-material description into a `Malzeme`, and works out a section's steel area. The
// trimmed text goes through the profile's patterns, then the grammar, and the first match ends the
// search; with none, the type is "Diğer" and `taninan` is false. For an area, the section text is
// cut into figures, and a formula is picked by type and number of figures. Only when that gives no
// area are the rolled-section tables asked. Both the figures and the type names pass through
// `norm` first, so a change there affects every formula lookup.
struct GramerKurali {
  std::string_view tur;
  Regex desen;
};

const std::vector<GramerKurali>& gramer() {
  // Adds the ending that the rules in mm share, so `bas` has to bring its own `^` and named group.
  // "Sac 5 mm - S355JR" gives thickness 5 and grade S355JR, while text after "mm" without a dash
  // fails the match.
  const auto mm_ile = [](std::string_view tur, const std::string& bas) {
    // A derived line of no grade ends in its dash: "Sac 3 mm - ".
    return GramerKurali{tur, Regex(bas + R"(\s*mm(?:\s*-\s*(?P<kalite>.*))?$)", Regex::kIgnoreCase)};
  };
  // Built once, on the first call, and tried from top to bottom. "Profil" takes the shortest
  // section before a dash with blanks on both sides, so "Profil IPE 200 - S235JR" splits into "IPE
  // 200" and "S235JR", and a dash without blanks stays in the section.
  static const std::vector<GramerKurali> KURALLAR = {
      mm_ile("Sac", R"(^(?:Sac|Sheet|Blech)\s+(?P<kalinlik>\d+(?:[.,]\d+)?))"),
      mm_ile("Kauçuk", R"(^Kauçuk levha\s+(?P<kalinlik>\d+(?:[.,]\d+)?))"),
      mm_ile("Lama", R"(^Lama\s+(?P<kesit>\d+(?:[.,]\d+)?x\d+(?:[.,]\d+)?))"),
      mm_ile("Köşebent", R"(^Köşebent\s+(?P<kesit>[\d.,x]+))"),
      mm_ile("Yuvarlak çubuk", R"(^Yuvarlak çubuk\s+(?P<kesit>\d+(?:[.,]\d+)?))"),
      mm_ile("Boru", R"(^(?:Boru|Tube|Rohr)\s+(?P<kesit>\d+(?:[.,]\d+)?x\d+(?:[.,]\d+)?))"),
      mm_ile("Kutu profil", R"(^Kutu profil\s+(?P<kesit>[\d.,x]+))"),
      mm_ile("U profil", R"(^U profil\s+(?P<kesit>[\d.,x]+))"),
      mm_ile("I profil", R"(^I profil\s+(?P<kesit>[\d.,x]+))"),
      {"Profil", Regex(R"(^Profil\s+(?P<kesit>.+?)(?:\s+-\s+(?P<kalite>.+))?$)", Regex::kIgnoreCase)},
  };
  return KURALLAR;
}

std::optional<Malzeme> profille_oku(std::string_view metin, const profil::Profil& profil) {
  for (const auto& kural : profil.malzeme_desenleri) {
    const Match eslesme = kural->desen.match(metin);
    if (!eslesme) continue;
    const auto grup = [&](std::string_view ad) { return profil::yakalanan(kural->desen, eslesme, ad); };

    // A profile pattern can capture the section under any of three group names; the first that is
    // not empty counts.
    std::string kesit = grup("kesit");
    if (kesit.empty()) kesit = grup("kesit2");
    if (kesit.empty()) kesit = grup("kesit3");
    const std::string kalite = text::trim(grup("kalite"));
    const Json& notlar = json::if_truthy(profil.veri(), "kalite_notlari").object();
    return Malzeme{.tur = kural->tur,
                   .kalinlik = profil::olcu_sayisi(grup("kalinlik")),
                   .kesit = text::trim(kesit),
                   .kalite = kalite,
                   .norm = text::trim(grup("norm")),
                   .kalite_notu = json::if_not_null(notlar, kalite).text_or("")};
  }
  return std::nullopt;
}

std::optional<Malzeme> gramerle_oku(std::string_view metin) {
  for (const GramerKurali& kural : gramer()) {
    const Match eslesme = kural.desen.match(metin);
    if (!eslesme) continue;
    const auto grup = [&](std::string_view ad) { return profil::yakalanan(kural.desen, eslesme, ad); };
    // No sheet is a metre thick, so here a point is always the decimal sign.
    return Malzeme{.tur = std::string(kural.tur),
                   .kalinlik = profil::sayi(text::replace(grup("kalinlik"), ".", ",")),
                   .kesit = text::trim(grup("kesit")),
                   .kalite = text::trim(grup("kalite"))};
  }
  return std::nullopt;
}

/// A section's figures in its order: "Ø48,3x2,6" is 48.3 and 2.6. None where one is no positive number.
std::optional<std::vector<double>> kesit_olculeri(std::string_view kesit) {
  std::string metin = norm(kesit);
  // Drops a leading sign or word, so "ø48.3x2.6" starts at 48.3. Without a digit, `find_first_of`
  // gives npos, which `min` turns into the length, and the whole text goes.
  metin.erase(0, std::min(metin.find_first_of("0123456789"), metin.size()));
  std::vector<double> olculer;
  for (const std::string& parca : text::split(metin, "x")) {
    const std::optional<double> olcu = num::parse_finite(parca);
    if (!olcu || *olcu <= 0) return std::nullopt;
    olculer.push_back(*olcu);
  }
  return olculer;
}

using std::numbers::pi;

struct KesitKurali {
  std::string_view tur;
  std::size_t olcu_sayisi;
  /// From the figures; not positive where they make no section (a wall as thick as half the tube).
  double (*alan)(std::span<const double> mm);
};

// Type and number of figures together select a row. An angle gives the same area either way: 40x4
// is (80 - 4) * 4 = 304, and 40x40x4 is (40 + 40 - 4) * 4 = 304.
constexpr KesitKurali KESIT_KURALLARI[] = {
    {"Lama", 2, [](std::span<const double> mm) { return mm[0] * mm[1]; }},
    {"Köşebent", 2, [](std::span<const double> mm) { return (2 * mm[0] - mm[1]) * mm[1]; }},
    {"Köşebent", 3, [](std::span<const double> mm) { return (mm[0] + mm[1] - mm[2]) * mm[2]; }},
    {"Yuvarlak çubuk", 1, [](std::span<const double> mm) { return pi * mm[0] * mm[0] / 4; }},
    {"Boru", 2, [](std::span<const double> mm) { return mm[0] >= 2 * mm[1] ? pi * (mm[0] - mm[1]) * mm[1] : 0; }},
    {"Kutu profil", 2, [](std::span<const double> mm) { return mm[0] > 2 * mm[1] ? 4 * (mm[0] - mm[1]) * mm[1] : 0; }},
    {"Kutu profil", 3,
     [](std::span<const double> mm) {
       // The shorter side has to hold two walls. Without this test 100x6x4 would pass as 2 * (106
       // - 8) * 4 = 784, though two walls of 4 do not fit into 6.
       return std::min(mm[0], mm[1]) > 2 * mm[2] ? 2 * (mm[0] + mm[1] - 2 * mm[2]) * mm[2] : 0;
     }},
};

}  // namespace

std::optional<double> kesit_alani_mm2(std::string_view tur, std::string_view kesit) {
  const std::optional<std::vector<double>> olculer = kesit_olculeri(kesit);
  if (olculer) {
    // No area here is not yet the answer: "UPN 100" of type "U profil" yields the single figure
    // 100, finds no formula, and goes on to the tables.
    if (const std::optional<double> alan = kesit_alani_mm2(tur, *olculer)) return alan;
  }
  // A rolled section is named by its designation, whose steel only the tables give.
  if (const haddeli::Kesit* haddeli_kesit = haddeli::bul(kesit)) return haddeli_kesit->alan_mm2();
  return std::nullopt;
}

std::optional<double> kesit_alani_mm2(std::string_view tur, std::span<const double> olculer) {
  // Written as `!(olcu > 0)` so that NaN is refused too, since every comparison with it is false.
  if (std::ranges::any_of(olculer, [](double olcu) { return !(olcu > 0) || !std::isfinite(olcu); }))
    return std::nullopt;
  const std::string aranan = norm(tur);
  for (const KesitKurali& kural : KESIT_KURALLARI) {
    if (kural.olcu_sayisi != olculer.size() || norm(kural.tur) != aranan) continue;
    const double alan = kural.alan(olculer);
    return alan > 0 ? std::optional(alan) : std::nullopt;
  }
  return std::nullopt;
}

Anahtar Malzeme::anahtar() const {
  // The norm and the grade note stay out of the key, so materials that differ only in these are
  // one. Type and section go in as written, without `norm`.
  return {tur, kalinlik.value_or(0.0), kesit, kalite::grup_kalitesi(kalite, /*yapi_birlestir=*/false)};
}

std::string Malzeme::olcu() const { return kalinlik ? num::general(*kalinlik) + " mm" : kesit; }

Malzeme malzeme_ayristir(std::string_view ad, const profil::Profil& profil) {
  const std::string_view metin = text::trim_view(ad);
  if (auto okunan = profille_oku(metin, profil)) return std::move(*okunan);
  if (auto okunan = gramerle_oku(metin)) return std::move(*okunan);
  return {.tur = "Diğer", .taninan = false};
}

std::string norm(std::string_view metin) {
  // Drops only a fraction made of zeros, at the end or before an "x": "40.0x3.05" becomes
  // "40x3.05", and "3.50" stays.
  static const Regex SIFIR_KESIR(R"((\d)\.0+(?=x|$))");
  const std::string katlanmis = text::translate(text::casefold(metin), {{",", "."}, {"×", "x"}, {"*", "x"}});
  const std::string bosluksuz = text::join(text::words(katlanmis), "");
  // The unit has to go before the zeros, because the pattern looks for the end of the text:
  // "3.0mm" becomes "3.0" and then "3".
  return SIFIR_KESIR.replace(text::remove_suffix(bosluksuz, "mm"), R"(\1)");
}

}  // namespace morvel::malzeme
