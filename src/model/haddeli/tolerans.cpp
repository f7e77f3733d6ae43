// A bar measured from its solid, told as a section of the tables within the tolerances to which sections are rolled.
#include <algorithm>
#include <array>
#include <limits>

#include "model/haddeli/haddeli.h"

namespace morvel::haddeli {
namespace {

/// How far a size may fall below and rise above its nominal value, in mm, for nominal sizes up to `en_cok` mm.
struct Tolerans {
  double en_cok;
  double eksi;
  double arti;
};

constexpr double SINIRSIZ = std::numeric_limits<double>::infinity();

// EN 10034, I and H sections: the height over the flanges, and the flange width.
constexpr std::array I_YUKSEKLIK{Tolerans{180, 2, 3}, Tolerans{400, 2, 4}, Tolerans{700, 3, 5},
                                 Tolerans{SINIRSIZ, 5, 5}};
constexpr std::array I_GENISLIK{Tolerans{110, 1, 4}, Tolerans{210, 2, 4}, Tolerans{325, 4, 4},
                                Tolerans{SINIRSIZ, 5, 6}};
// EN 10279, channels: the height across the web, and the flange width. The last rows hold for larger sizes too.
constexpr std::array U_YUKSEKLIK{Tolerans{65, 1.5, 1.5}, Tolerans{200, 2, 2}, Tolerans{SINIRSIZ, 3, 3}};
constexpr std::array U_GENISLIK{Tolerans{50, 1.5, 1.5}, Tolerans{100, 2, 2}, Tolerans{SINIRSIZ, 2.5, 2.5}};

/// How far a bar's mass may stray from its nominal mass, by both standards.
constexpr double KUTLE_TOLERANSI = 0.04;

template <std::size_t N>
bool tutar(const std::array<Tolerans, N>& tablo, double anma, double olculen) {
  for (const Tolerans& satir : tablo) {
    if (anma <= satir.en_cok) return olculen >= anma - satir.eksi && olculen <= anma + satir.arti;
  }
  return false;
}

bool olculeri_tutar(const Kesit& kesit, double yukseklik, double genislik) {
  if (kesit.bicim == Bicim::i)
    return tutar(I_YUKSEKLIK, kesit.yukseklik, yukseklik) && tutar(I_GENISLIK, kesit.genislik, genislik);
  return tutar(U_YUKSEKLIK, kesit.yukseklik, yukseklik) && tutar(U_GENISLIK, kesit.genislik, genislik);
}

/// A solid drawn of the library's outline holds its steel with sharp corners, a rolled one also the roots between web
/// and flanges: a bar of the section holds between the two, within the mass tolerance.
bool celigi_tutar(const Kesit& kesit, double alan_mm2) {
  const double az = std::min(kesit.cizim_alani_mm2, kesit.alan_mm2());
  const double cok = std::max(kesit.cizim_alani_mm2, kesit.alan_mm2());
  return alan_mm2 >= az * (1 - KUTLE_TOLERANSI) && alan_mm2 <= cok * (1 + KUTLE_TOLERANSI);
}

}  // namespace

const Kesit* olculen(Bicim bicim, double yukseklik, double genislik, double alan_mm2) {
  if (bicim == Bicim::diger) return nullptr;
  for (const Kesit& kesit : kesitler()) {
    if (kesit.bicim == bicim && olculeri_tutar(kesit, yukseklik, genislik) && celigi_tutar(kesit, alan_mm2))
      return &kesit;
  }
  return nullptr;
}

}  // namespace morvel::haddeli
