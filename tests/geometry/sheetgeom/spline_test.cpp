// B-splines evaluated and the nearest of their points found, on a rational quarter circle and the wall it sweeps.
#include "geometry/sheetgeom/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace morvel::sheetgeom {
namespace {

constexpr double R = 10;
constexpr double H = 4;

/// The quarter circle of radius R about Z from +X to +Y, as a rational B-spline of degree 2.
SplineEgrisi ceyrek_daire() {
  return {.derece = 2,
          .kontrol = {{R, 0, 0}, {R, R, 0}, {0, R, 0}},
          .dugumler = {0, 0, 0, 1, 1, 1},
          .agirliklar = {1, std::numbers::sqrt2 / 2, 1}};
}

/// The wall that the quarter circle sweeps from Z = 0 to Z = H, in u round it and in v up.
SplineYuzeyi ceyrek_duvar() {
  const SplineEgrisi daire = ceyrek_daire();
  SplineYuzeyi duvar{.u_derece = 2, .v_derece = 1, .u_sayisi = 3, .v_sayisi = 2};
  for (std::size_t i = 0; i < 3; ++i) {
    for (const double z : {0.0, H}) {
      duvar.kontrol.push_back(daire.kontrol[i] + Vec3{0, 0, z});
      duvar.agirliklar.push_back(daire.agirliklar[i]);
    }
  }
  duvar.u_dugumler = daire.dugumler;
  duvar.v_dugumler = {0, 0, 2, 2};
  return duvar;
}

Vec3 cemberde(double aci_derece, double r, double z) {
  const double aci = aci_derece * std::numbers::pi / 180;
  return {r * std::cos(aci), r * std::sin(aci), z};
}

TEST(Spline, RationalPointsLieOnTheCircleTheyWeigh) {
  const SplineEgrisi daire = ceyrek_daire();
  const SplineYuzeyi duvar = ceyrek_duvar();
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    EXPECT_NEAR(std::hypot(daire.nokta(t).x, daire.nokta(t).y), R, 1e-12) << t;
    const Vec3 p = duvar.nokta(t, 2 * t);
    EXPECT_NEAR(std::hypot(p.x, p.y), R, 1e-12) << t;
    EXPECT_NEAR(p.z, H * t, 1e-12) << t;
  }
  EXPECT_EQ(daire.nokta(0), (Vec3{R, 0, 0}));
  EXPECT_EQ(daire.nokta(1), (Vec3{0, R, 0}));
  // The mid parameter of a rational quarter circle is not its mid angle, but lies on it.
  EXPECT_NEAR(daire.nokta(0.5).x, daire.nokta(0.5).y, 1e-12);
}

TEST(Spline, TheNearestPointIsFoundOnTheCurveAndSurfaceOrAtTheirEdge) {
  const SplineEgrisi daire = ceyrek_daire();
  SplineYuzeyi duvar = ceyrek_duvar();
  SplineYakini yakin(duvar);
  struct Durum {
    Vec3 p;
    double egriden;
    double yuzeyden;
  };
  const double kiris = 2 * R * std::sin(15 * std::numbers::pi / 180);
  const Durum durumlar[] = {
      {cemberde(30, R, 0), 0, 0},
      {cemberde(70, R + 0.3, H / 2), std::hypot(0.3, H / 2), 0.3},
      {cemberde(45, R - 0.02, H), std::hypot(0.02, H), 0.02},
      // Beyond the quarter: the nearest point is its end.
      {cemberde(-30, R, 1), std::hypot(kiris, 1), kiris},
      {cemberde(50, R, H + 2), 2 + H, 2},
  };
  for (const Durum& durum : durumlar) {
    EXPECT_NEAR(uzaklik(daire, durum.p, 1e-9), durum.egriden, 1e-7) << durum.p.x << " " << durum.p.y;
    EXPECT_NEAR(yakin.uzaklik(durum.p, 1e-9), durum.yuzeyden, 1e-7) << durum.p.x << " " << durum.p.y;
  }
  // A search stops once it is near enough: the figure then says no more than that.
  EXPECT_LE(yakin.uzaklik(cemberde(60, R + 0.001, 1), 0.01), 0.01);
}

TEST(Spline, TheNearestPointIsFoundBeforeAKnotOfFullMultiplicity) {
  // A wall that runs 10 along x and then, past a knot of full multiplicity, on for a sliver of 0.0066 at a hundredth
  // of the speed, as a writer ends a flange. The starts nearest a point before the knot all lie on it or beyond it,
  // where the slopes of the sliver overshoot the wall by far.
  SplineYuzeyi duvar{.u_derece = 1, .v_derece = 1, .u_sayisi = 3, .v_sayisi = 2};
  for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{10.0066, 0, 0}}) {
    for (const double z : {0.0, H}) duvar.kontrol.push_back(p + Vec3{0, 0, z});
  }
  duvar.u_dugumler = {0, 0, 1, 2, 2};
  duvar.v_dugumler = {0, 0, 1, 1};
  SplineYakini yakin(duvar);
  EXPECT_NEAR(yakin.uzaklik({9.5, 0, H / 3}, 1e-9), 0, 1e-7);
}

}  // namespace
}  // namespace morvel::sheetgeom
