// The motion sweep: one joint is driven through its range, with an interference check at every step.
// The assembly is built once; a step only solves placements and moves copies of the jointed bodies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexcore/assembly/girisim.h"

namespace morvel::kovexcore {

inline constexpr double HAREKET_TARAMA_SURE = 60;

struct TaramaAyari {
  std::filesystem::path kaynak;       ///< As for `kur`.
  int adim = 24;                      ///< Into how many equal steps the range is divided; at least one.
  Json aralik;                        ///< [lower, upper] in place of the joint's limits, as the user typed them.
  double sure = HAREKET_TARAMA_SURE;  ///< The time budget in seconds, without the build.
  std::optional<Json> hareket;        ///< The values of the other joints, in place of the model's "hareket".
  double esik = GIRISIM_ESIK;
};

struct TaramaAdimi {
  double deger = 0;
  std::vector<GirisimKaydi> girisimler;  ///< Only those in which a jointed component takes part.
  std::optional<std::string> hata;       ///< Why the mechanism cannot take this value.
};

struct TaramaSonucu {
  std::optional<std::string> hata;  ///< Why nothing was swept; the other members then mean nothing.
  std::string surucu;
  std::string birim;  ///< "°" or " mm".
  std::vector<TaramaAdimi> adimlar;
  std::vector<double> carpisan;  ///< The values of the steps with an interference.
  bool tamami = true;
  std::size_t toplam = 0;  ///< The number of steps planned.

  bool ok() const { return !hata; }
  /// What to tell the user about a result that is not complete.
  std::optional<std::string> uyari() const;
};

void to_json(Json& json, const TaramaSonucu& sonuc);

/// Sweeps the joint with the key `surucu`; coupled joints follow it. A hinge without limits makes a full turn.
/// Throws KovexHata when an interference check does.
TaramaSonucu hareket_tara(const Json& model, const std::string& surucu, const TaramaAyari& ayar = {});

}  // namespace morvel::kovexcore
