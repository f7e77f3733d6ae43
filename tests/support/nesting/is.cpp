// Builds the items and records of a cutting job.
#include "support/nesting/is.h"

#include <algorithm>
#include <numbers>

namespace morvel::test {

// Fills an analysis with sheet parts and tube cuts through chained calls. Each call stores its
// items in the private list and puts a record pointing to them into the public analysis, so the
// records are usable only while the job lives. The outline helper stands apart and supplies shapes
// by index.
const Kalem* KesimIsi::parca(const std::string& id, const std::string& rev, double adet) {
  return &bom_.ekle({.objekt_id = id, .rev = rev, .ad = "Parça " + id, .etkin_miktar = adet});
}

KesimIsi& KesimIsi::sac(const SacSatiri& satir) {
  analiz::SacParca sac{.parca = parca(satir.id, "", satir.adet),
                       .hammadde = &bom_.ekle({}),
                       .malzeme = {.tur = "Sac", .kalinlik = satir.kalinlik, .kalite = satir.kalite},
                       .dxf_yolu = satir.dxf};
  // A width of 0 leaves the size unset, whatever the height.
  if (satir.en != 0) sac.ebat = dxf::Ebat{satir.en, satir.boy, "açıklamadan"};
  ha.sac_parcalar.push_back(sac);
  return *this;
}

KesimIsi& KesimIsi::kesim(const KesimSatiri& satir) {
  ha.kesimler.push_back({.parca = parca(satir.id, satir.rev, satir.adet),
                         .hammadde = &bom_.ekle({.net_kg = 3.3}),
                         .malzeme = {.tur = "Boru", .kesit = "40x40x3", .kalite = satir.kalite, .norm = "EN 10219"},
                         .boy_mm = satir.boy});
  return *this;
}

Points2 ornek_kontur(int sira, double en, double boy) {
  if (sira % 3 == 0) return {{0, 0}, {en, 0}, {en, boy / 3}, {en / 3, boy / 3}, {en / 3, boy}, {0, boy}};
  if (sira % 3 == 1) return {{0, 0}, {en, 0}, {en / 4, boy}};
  constexpr int kKoseler = 96;
  // The disc touches the left and lower sides: a box of 100 by 60 gives radius 30 about (30, 30).
  const double yaricap = std::min(en, boy) / 2;
  Points2 daire;
  for (int kose = 0; kose < kKoseler; ++kose) {
    daire.push_back(Vec2{yaricap, yaricap} + Vec2::polar(yaricap, 2 * std::numbers::pi * kose / kKoseler));
  }
  return daire;
}

}  // namespace morvel::test
