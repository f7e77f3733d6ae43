// A table of the codes, each with its description and the weight of a square metre or a metre.
#include "okuyucu/drawpack/hammadde.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <span>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalite/kalite.h"

namespace morvel::drawpack {
namespace {

/// The numbers of a code in millimetres, in its order.
using Olculer = std::array<double, 3>;

struct Kod {
  Regex desen;
  std::string_view tanim;  ///< A format that takes the numbers.
  std::string_view birim;
  /// From the numbers and the density in kg/dm³, which is also what a square metre weighs per millimetre.
  double (*birim_kg)(Olculer, double yogunluk);
  int miktar_basamagi = 4;
};

/// `#` stands for a number.
Regex kod_deseni(std::string_view kalip) { return Regex(text::replace(kalip, "#", R"((\d+(?:\.\d+)?))")); }

/// What a metre of a section of the type weighs, of its first `adet` numbers; 0 where they make no such section.
double metre_kg(std::string_view tur, Olculer mm, std::size_t adet, double yogunluk) {
  return malzeme::kesit_alani_mm2(tur, std::span(mm).first(adet)).value_or(0) * yogunluk / 1000;
}

const auto& kodlar() {
  static const Kod KODLAR[] = {
      {kod_deseni("PLT_#MM"), "Sac {:g} mm", "M2", [](Olculer mm, double y) { return mm[0] * y; }},
      {kod_deseni("FLAT_#X#"), "Lama {:g}x{:g} mm", "M",
       [](Olculer mm, double y) { return metre_kg("Lama", mm, 2, y); }},
      {kod_deseni("RSA_#X#X#"), "Köşebent {:g}x{:g}x{:g} mm", "M",
       [](Olculer mm, double y) { return metre_kg("Köşebent", mm, 3, y); }},
      {kod_deseni("CHS_#X#"), "Boru {:g}x{:g} mm", "M",
       [](Olculer mm, double y) { return metre_kg("Boru", mm, 2, y); }},
      {kod_deseni("CHS_#$"), "Boru {:g} mm (et kalınlığı çizimde)", "KG", [](Olculer, double) { return 1.0; }, 3},
      {kod_deseni("BAR_#MM"), "Yuvarlak çubuk {:g} mm", "M",
       [](Olculer mm, double y) { return metre_kg("Yuvarlak çubuk", mm, 1, y); }},
  };
  return KODLAR;
}

std::optional<Hammadde> hesapla(const Kod& kod, const Match& eslesme, std::string_view malzeme, double kg,
                                const Json& hammadde_ayari) {
  Olculer mm{};
  for (int i = 0; i < kod.desen.group_count(); ++i) mm.at(i) = num::to_real(eslesme[i + 1]);
  const std::string kalite = malzeme == "-" ? "" : text::trim(malzeme_kalitesi(malzeme));
  const double birim_kg =
      kod.birim_kg(mm, kalite::kalite_bilgisi(kalite, std::nullopt, hammadde_ayari).yogunluk_kg_dm3);
  if (!std::isfinite(birim_kg) || birim_kg <= 0) return std::nullopt;

  const std::string tanim = fmt::format(fmt::runtime(kod.tanim), mm[0], mm[1], mm[2]);
  return Hammadde{.ad = text::join_non_empty({tanim, kalite}, " - "),
                  .miktar = num::round(kg / birim_kg, kod.miktar_basamagi),
                  .birim = std::string(kod.birim),
                  .birim_kg = num::round(birim_kg, 3)};
}

}  // namespace

std::string_view malzeme_kalitesi(std::string_view malzeme) {
  const std::size_t ayirici = malzeme.rfind(':');
  return ayirici == malzeme.npos ? malzeme : malzeme.substr(ayirici + 1);
}

std::optional<Hammadde> hammadde_tanimi(std::string_view aciklama, std::string_view malzeme, std::optional<double> kg,
                                        const Json& hammadde_ayari) {
  const std::string metin = text::replace(text::upper(aciklama), ",", ".");
  for (const Kod& kod : kodlar()) {
    if (const Match eslesme = kod.desen.match(metin))
      return hesapla(kod, eslesme, malzeme, kg.value_or(0), hammadde_ayari);
  }
  return std::nullopt;
}

}  // namespace morvel::drawpack
