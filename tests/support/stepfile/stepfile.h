// Solids with known measures, built by the modelling kernel and written as STEP for the readers that work without it.
#pragma once

#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <string>
#include <vector>

#include "base/vec.h"

namespace morvel::test {

/// A box with one corner at `kose`.
TopoDS_Shape kutu(Vec3 olcu, Vec3 kose = {});
/// A plate in the XY plane with a corner at the origin, and round holes through it.
TopoDS_Shape delikli_plaka(Vec3 olcu, const Points2& merkezler, double cap);
/// A polygon in the XY plane, extruded along Z.
TopoDS_Shape prizma(const Points2& kesit, double boy);
/// A tube along Z; a rod when `et` is half the diameter.
TopoDS_Shape boru(double cap, double et, double boy);
/// The shape with a round hole of diameter `cap` through it along `yon`, about the line through `merkez`.
TopoDS_Shape delik_ac(const TopoDS_Shape& sekil, Vec3 merkez, Vec3 yon, double cap);
/// A box with its four edges along Y rounded to `radyus`.
TopoDS_Shape yuvarlak_kenarli_kutu(Vec3 olcu, double radyus);

/// One ring of a turned part, about Z. An inner radius of 0 makes a disc.
struct Kademe {
  double dis_r;
  double ic_r;
  double yukseklik;
};
/// Rings stacked from Z = 0 upwards, as one solid.
TopoDS_Shape kademeli_disk(const std::vector<Kademe>& kademeler);

/// A sheet bent about parallel axes. Its section lies in the XY plane and starts along +X.
struct BukuluSac {
  double kalinlik = 2;
  double radyus = 2;           ///< Inner.
  std::vector<double> kollar;  ///< The flat lengths between the bends.
  /// In degrees, positive to the left: one fewer than kollar, or as many where the sheet ends in its last bend, cut
  /// square across it.
  std::vector<double> acilar;
  double en = 100;  ///< Along Z.
};
TopoDS_Shape bukulu_sac(const BukuluSac& sac);

/// The solid with a face of no area along the first tangent line of each bend's cylinder, as some exporters leave
/// them: the cylinder takes a second edge on that line, and between the two edges lies a face on the flange's plane,
/// or on the bend's cylinder where `silindirde` is set, whose loop runs the line once each way, so that the shell
/// still closes. The kernel holds such a shell invalid but writes it.
TopoDS_Shape alansiz_yuzlerle(const TopoDS_Shape& kati, bool silindirde = false);

/// The kernel's volume, negative for a solid turned inside out, integrated as every weight is.
double hacim(const TopoDS_Shape& sekil);

/// A product of an assembly: a part when it has a shape. Products of one name are one product.
struct Urun {
  std::string ad;
  TopoDS_Shape sekil = {};
  std::vector<Urun> cocuklar = {};
  Vec3 konum = {};  ///< In its parent.

  Urun konumda(Vec3 yeni) const { return {ad, sekil, cocuklar, yeni}; }
};

/// Writes a part or an assembly and gives the path back: with plain edge curves, or with each one wrapped in a
/// SURFACE_CURVE or SEAM_CURVE as the kernel writes them by default. The kernel leaves the shape representations
/// nameless.
std::filesystem::path step_yaz(const Urun& urun, const std::filesystem::path& dosya, bool sarili_egriler = false);

/// Reads a file with the kernel, into shapes when `aktar` is set, and counts the solids of these.
int cekirdekle_oku(const std::filesystem::path& dosya, bool aktar = true);

}  // namespace morvel::test
