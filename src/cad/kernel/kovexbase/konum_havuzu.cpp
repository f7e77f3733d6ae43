// Numbering placements and moving points by their matrices.
#include "cad/kernel/kovexbase/konum_havuzu.h"

#include <climits>
#include <cmath>
#include <gp_Trsf.hxx>

namespace morvel::kovexbase {
namespace {

/// How far a scale factor may lie from 1 in a placement that counts as rigid.
constexpr double OLCEK_TOLERANSI = 1e-9;

}  // namespace

Matris matris_oku(const gp_Trsf& donusum) {
  Matris matris;
  auto hucre = matris.begin();
  for (int satir = 1; satir <= 3; ++satir) {
    // The kernel counts rows and columns from 1: Value(1, 4), the x translation, lands in cell 3
    // and Value(2, 1) in cell 4.
    for (int sutun = 1; sutun <= 4; ++sutun) *hucre++ = donusum.Value(satir, sutun);
  }
  return matris;
}

bool rijit(const gp_Trsf& donusum) {
  return std::abs(donusum.ScaleFactor() - 1) < OLCEK_TOLERANSI && !donusum.IsNegative();
}

TopoDS_Shape konumsuz(const TopoDS_Shape& sekil) { return sekil.Located(TopLoc_Location()); }

std::size_t KonumHavuzu::KonumOzeti::operator()(const TopLoc_Location& konum) const {
  return static_cast<std::size_t>(konum.HashCode(INT_MAX));
}

std::size_t KonumHavuzu::kimlik(const TopLoc_Location& konum) {
  // The identity never enters the table; its matrix and flag are in the vectors from the start, so
  // the first other placement gets id 1.
  if (konum.IsIdentity()) return 0;
  // The next free id is the present length of `matrisler_`. Both vectors must grow by one for each
  // new entry, or later ids would point at the wrong matrix or flag.
  const auto [yer, yeni] = tablo_.try_emplace(konum, matrisler_.size());
  if (yeni) {
    const gp_Trsf& donusum = konum.Transformation();
    matrisler_.push_back(matris_oku(donusum));
    // Qualified because the member `rijit`, which takes an id, hides the free function.
    rijit_.push_back(kovexbase::rijit(donusum));
  }
  return yer->second;
}

Vec3 KonumHavuzu::nokta(std::size_t kimlik, const Vec3& nokta) const {
  if (kimlik == 0) return nokta;
  const Matris& m = matris(kimlik);
  const auto satir = [&](std::size_t bas) {
    // `bas` is the first cell of a row, so `bas + 3` is that row's translation.
    return m[bas] * nokta.x + m[bas + 1] * nokta.y + m[bas + 2] * nokta.z + m[bas + 3];
  };
  return {satir(0), satir(4), satir(8)};
}

}  // namespace morvel::kovexbase
