// Checking a plane record and squaring its axes.
#include "cad/kernel/kovexcore/sketch/duzlem.h"

#include <cmath>

namespace morvel::kovexcore {
namespace {

/// The largest cosine between a normal and an X direction that still counts as square.
constexpr double DIKLIK_TOLERANSI = 1e-6;

}  // namespace

Duzlem::Duzlem(Vec3 o, Vec3 n, Vec3 x)
    : o_(pnt(o)), n_(dir(kovexbase::duzlem_yonu(n, "n"))), x_(dir(kovexbase::duzlem_yonu(x, "x"))) {
  if (std::abs(n_.Dot(x_)) > DIKLIK_TOLERANSI) throw KovexHata(std::string(kovexbase::DIK_OLMAYAN_X));
  y_ = n_.Crossed(x_);
  x_ = y_.Crossed(n_);
}

Duzlem::Duzlem(Deger kayit)
    : Duzlem{kayit["o"].vec3({0, 0, 0}), kayit["n"].vec3({0, 0, 1}), kayit["x"].vec3({1, 0, 0})} {}

gp_Pnt Duzlem::p(Vec2 uv) const { return pnt(vec3(o_) + uv.x * vec3(x_) + uv.y * vec3(y_)); }

}  // namespace morvel::kovexcore
