// A table of the codes, each with its description and the weight of a square metre or a metre.
#include "okuyucu/drawpack/hammadde.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::drawpack {
namespace {

using std::numbers::pi;

constexpr double YOGUNLUK = 7.85;  // Steel, in kg/dm³: also what a square metre weighs per millimetre.

/// The numbers of a code in millimetres, in its order.
using Olculer = std::array<double, 3>;

struct Kod {
  Regex desen;
  std::string_view tanim;  ///< A format that takes the numbers.
  std::string_view birim;
  double (*birim_kg)(Olculer);
  int miktar_basamagi = 4;
};

/// `#` stands for a number.
Regex kod_deseni(std::string_view kalip) { return Regex(text::replace(kalip, "#", R"((\d+(?:\.\d+)?))")); }

double metre_kg(double kesit_mm2) { return kesit_mm2 * YOGUNLUK / 1000; }

const auto& kodlar() {
  static const Kod KODLAR[] = {
      {kod_deseni("PLT_#MM"), "Sac {:g} mm", "M2", [](Olculer mm) { return mm[0] * YOGUNLUK; }},
      {kod_deseni("FLAT_#X#"), "Lama {:g}x{:g} mm", "M", [](Olculer mm) { return metre_kg(mm[0] * mm[1]); }},
      {kod_deseni("RSA_#X#X#"), "Köşebent {:g}x{:g}x{:g} mm", "M",
       [](Olculer mm) { return metre_kg((mm[0] + mm[1] - mm[2]) * mm[2]); }},
      {kod_deseni("CHS_#X#"), "Boru {:g}x{:g} mm", "M",
       [](Olculer mm) { return metre_kg(pi * (mm[0] - mm[1]) * mm[1]); }},
      {kod_deseni("CHS_#$"), "Boru {:g} mm (et kalınlığı çizimde)", "KG", [](Olculer) { return 1.0; }, 3},
      {kod_deseni("BAR_#MM"), "Yuvarlak çubuk {:g} mm", "M",
       [](Olculer mm) { return metre_kg(pi * mm[0] * mm[0] / 4); }},
  };
  return KODLAR;
}

std::optional<Hammadde> hesapla(const Kod& kod, const Match& eslesme, std::string_view malzeme, double kg) {
  Olculer mm{};
  for (int i = 0; i < kod.desen.group_count(); ++i) mm.at(i) = num::to_real(eslesme[i + 1]);
  const double birim_kg = kod.birim_kg(mm);
  if (!std::isfinite(birim_kg) || birim_kg <= 0) return std::nullopt;

  const std::string tanim = fmt::format(fmt::runtime(kod.tanim), mm[0], mm[1], mm[2]);
  const std::string kalite = malzeme == "-" ? "" : text::trim(malzeme_kalitesi(malzeme));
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

std::optional<Hammadde> hammadde_tanimi(std::string_view aciklama, std::string_view malzeme, std::optional<double> kg) {
  const std::string metin = text::replace(text::upper(aciklama), ",", ".");
  for (const Kod& kod : kodlar()) {
    if (const Match eslesme = kod.desen.match(metin)) return hesapla(kod, eslesme, malzeme, kg.value_or(0));
  }
  return std::nullopt;
}

}  // namespace morvel::drawpack
