// A part's contour, its solid and its list figures: where the outlines differ, the list's figures decide.
#include "analysis/analiz/taniklar.h"

#include <cmath>
#include <vector>

#include "analysis/analiz/ayarlar.h"
#include "base/number.h"
#include "base/text.h"
#include "geometry/cutgeom/parca.h"

namespace morvel::analiz {
namespace {

// A missing area prints as 0 mm².
std::string tanik_metni(const Tanik& tanik) {
  return fmt::format("{:g} × {:g} mm, {:.0f} mm²", tanik.ebat.en_mm, tanik.ebat.boy_mm, tanik.alan_mm2.value_or(0));
}

}  // namespace

// The listed area is tried first, and the weight only when the area is absent or does not match,
// so either figure is enough. At 15.7 kg/m², 70641 mm² weighs about 1.10906 kg, which a listed
// 1.1091 kg matches. Without kg_m2 the computed weight is 0 and the weight cannot match.
bool ListeRakamlari::tutar(double alan_mm2) const {
  if (alan_tutar(alan_m2, alan_mm2)) return true;
  const double hesap_kg = alan_mm2 / kKareMetreMm2 * kg_m2;
  // The margin is the rounding of the listed figure plus a share of the computed weight, not of
  // the listed one.
  return kg > 0 && hesap_kg > 0 && std::abs(kg - hesap_kg) <= num::rounding_margin(kg) + agirlik_esigi * hesap_kg;
}

std::string ListeRakamlari::metin() const {
  std::vector<std::string> rakamlar;
  if (alan_m2 > 0) rakamlar.push_back(fmt::format("{:g} m²", alan_m2));
  if (kg > 0) rakamlar.push_back(fmt::format("{:g} kg", kg));
  return text::join(rakamlar, ", ");
}

bool alan_tutar(double liste_m2, double alan_mm2) {
  const double alan_m2 = alan_mm2 / kKareMetreMm2;
  // A listed area of 0 means none was given, so it matches nothing, not even a measured area of 0.
  return liste_m2 > 0 && std::abs(liste_m2 - alan_m2) <= num::rounding_margin(liste_m2) + kAlanToleransi * alan_m2;
}

std::optional<double> kontur_alani(const std::filesystem::path& dxf) {
  // An empty path means there is no drawing, and is answered without trying to read a file.
  if (dxf.empty()) return std::nullopt;
  const auto geometri = cutgeom::parca_geometri(dxf);
  // A hull stands for an outline that does not close, whose area is not the part's.
  if (!geometri || geometri->zarf) return std::nullopt;
  return geometri->net_alan();
}

// The order of the tests decides. The presence checks come before tutar, since both areas are
// dereferenced, and the solid is tried before the contour, so it wins when the list matches both.
// With 0.07 m² listed, a solid of 90000 mm² and a contour of 70000 mm² give kontur.
Hukum tart(const ListeRakamlari& liste, const Tanik& kontur, const Tanik& kati) {
  if (!liste.var() || !kontur.alan_mm2 || !kati.alan_mm2 || liste.tutar(*kati.alan_mm2)) return Hukum::kati;
  return liste.tutar(*kontur.alan_mm2) ? Hukum::kontur : Hukum::hicbiri;
}

std::string hukum_metni(Hukum hukum, std::string_view tur, const Tanik& kontur, const Tanik& kati,
                        const ListeRakamlari& liste) {
  // There is no default case; the empty string after the switch is reached only by a value outside
  // the three enumerators.
  switch (hukum) {
    case Hukum::kati:
      return fmt::format(
          "{}.dxf {} ({:g} × {:g} mm) parçanın STEP katısıyla ({:g} × {:g} mm) uyuşmuyor; başka bir "
          "parçanın çizimi sayıldı, parça STEP dış hattından kesildi",
          tur, kontur.ebat.dosya, kontur.ebat.en_mm, kontur.ebat.boy_mm, kati.ebat.en_mm, kati.ebat.boy_mm);
    case Hukum::kontur:
      return fmt::format(
          "STEP katısının açınımı ({}) {}.dxf {} ({}) ve listeyle ({}) uyuşmuyor; çoğunluk kontura "
          "uydu, parça DXF'ten kesildi",
          tanik_metni(kati), tur, kontur.ebat.dosya, tanik_metni(kontur), liste.metin());
    case Hukum::hicbiri:
      // Shares its first half with celiski_metni, so a change of wording there also changes this
      // warning.
      return celiski_metni(tur, kontur, kati, liste) + "; parça STEP dış hattından çizildi, kesime gönderilmemeli";
  }
  return "";
}

std::string celiski_metni(std::string_view tur, const Tanik& kontur, const Tanik& kati, const ListeRakamlari& liste) {
  return fmt::format("{}.dxf {} ({}), STEP katısının açınımı ({}) ve liste ({}) birbirini tutmuyor", tur,
                     kontur.ebat.dosya, tanik_metni(kontur), tanik_metni(kati), liste.metin());
}

}  // namespace morvel::analiz
