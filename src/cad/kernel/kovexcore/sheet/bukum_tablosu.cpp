// The bend table by material group and thickness.
#include "cad/kernel/kovexcore/sheet/bukum_tablosu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "cad/kernel/kovexbase/hata.h"

namespace morvel::kovexcore {
namespace {

// Looks up the K factor and the smallest inside radius in a constant table. bukum_onerisi checks
// the thickness, grup_sec picks the material group, and the thickness picks the row within it. The
// texts in the result are views of the constant table, so they outlive the call.
struct Satir {
  double kalinlik_mm;  ///< The row holds from this thickness upwards.
  double k;
  double radyus_kati;  ///< The smallest inside radius as a multiple of the thickness.
};

struct Grup {
  std::string_view anahtar;
  std::string_view ad;
  std::array<Satir, 4> satirlar;
};

constexpr Grup BUKUM_TABLOSU[] = {
    {"yapi", "Yapı çeliği (S235 / S355)", {{{0, 0.40, 1.0}, {1.5, 0.42, 1.0}, {3, 0.44, 1.5}, {6, 0.46, 2.0}}}},
    {"paslanmaz", "Paslanmaz (304 / 316)", {{{0, 0.42, 1.0}, {1.5, 0.44, 1.0}, {3, 0.45, 1.5}, {6, 0.47, 2.0}}}},
    {"aluminyum", "Alüminyum (5754 / 5083)", {{{0, 0.38, 1.0}, {1.5, 0.40, 1.5}, {3, 0.42, 2.0}, {6, 0.44, 3.0}}}},
    {"galvaniz", "Galvaniz / DKP", {{{0, 0.36, 0.8}, {1.5, 0.38, 1.0}, {3, 0.42, 1.5}, {6, 0.44, 2.0}}}},
};

const Grup& grup_sec(std::string_view anahtar) {
  const auto grup = std::ranges::find(BUKUM_TABLOSU, anahtar, &Grup::anahtar);
  // The recursion ends because the default key is itself in the table; without that row it would
  // never stop.
  return grup != std::end(BUKUM_TABLOSU) ? *grup : grup_sec(BUKUM_VARSAYILAN_GRUP);
}

}  // namespace

void to_json(Json& json, const BukumOnerisi& oneri) {
  json = {{"k", oneri.k},   {"r_min", oneri.r_min},           {"grup", oneri.grup},
          {"ad", oneri.ad}, {"varsayilan", oneri.varsayilan}, {"not", BUKUM_NOT}};
}

BukumOnerisi bukum_onerisi(std::optional<std::string_view> malzeme_grubu, const Cell& kalinlik) {
  const std::optional<double> t = kalinlik.try_real();
  if (!t) throw kovexbase::KovexHata("Kalınlık sayı olmalı");
  // NaN passes the comparison with 0, so finiteness is tested as well.
  if (!std::isfinite(*t) || *t <= 0) throw kovexbase::KovexHata("Kalınlık sıfırdan büyük olmalı");

  const Grup& grup = grup_sec(malzeme_grubu.value_or(""));
  // The row sought is the one before the first that starts above the thickness, so rows must
  // ascend. The first starts at 0 and the thickness is positive, so there is one before. For
  // "yapi" at 3 mm this gives k 0.44 and r_min 4.5.
  const Satir& satir = *std::prev(std::ranges::upper_bound(grup.satirlar, *t, {}, &Satir::kalinlik_mm));
  return {.k = satir.k,
          .r_min = num::round(satir.radyus_kati * *t, 3),
          .grup = grup.anahtar,
          .ad = grup.ad,
          .varsayilan = malzeme_grubu != grup.anahtar};
}

}  // namespace morvel::kovexcore
