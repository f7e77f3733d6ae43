// The interference check: which bodies share volume. Its booleans run in the worker process.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexcore {

inline constexpr double GIRISIM_ESIK = 0.001;
inline constexpr int GIRISIM_CIFT_SINIRI = 2000;
inline constexpr double GIRISIM_SURE = 40;

struct GirisimAyari {
  double esik = GIRISIM_ESIK;             ///< Only a larger common volume counts, in mm³.
  int cift_siniri = GIRISIM_CIFT_SINIRI;  ///< The most pairs to examine.
  double sure = GIRISIM_SURE;             ///< Seconds, looked at between pairs.
  /// By position, the bodies that are not to be checked against each other. Their pairs still count as examined.
  std::vector<bool> duranlar;
};

struct GirisimKaydi {
  std::size_t a = 0;  ///< The positions of the two bodies, the smaller first.
  std::size_t b = 0;
  std::string ad_a;
  std::string ad_b;
  double hacim_mm3 = 0;
  std::optional<Box3> kutu;  ///< Of the common volume.
};

struct GirisimSonucu {
  std::vector<GirisimKaydi> girisimler;
  bool tamami = true;  ///< False when a limit was reached or a boolean failed, so that there may be more.
  int cift = 0;        ///< The pairs whose boxes meet,
  int denetlenen = 0;  ///< and how many of them were examined.
};

void to_json(Json& json, const GirisimKaydi& girisim);
void to_json(Json& json, const GirisimSonucu& sonuc);

/// Examines every pair of bodies whose boxes meet. Throws KovexHata when the worker is lost or far over its time.
GirisimSonucu girisim_denetle(std::span<const GovdeKaydi> govdeler, const GirisimAyari& ayar = {});

/// The worker's side of `girisim_denetle`: the job "girisim".
IsSonucu girisim_isi(const TopoDS_Shape& govde, const Json& oz);

}  // namespace morvel::kovexcore
