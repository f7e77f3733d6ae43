// The ridges and the sections of a solid along one axis, from which a welded frame is told member by member: the
// straight edges that run along a member's sides, and the connected pieces of a cut across them. Internal to the
// library.
#pragma once

#include <Bnd_Box.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <map>
#include <optional>
#include <vector>

namespace morvel::kovexbridge::iskelet {

/// A straight edge of a solid, from end to end.
struct Cizgi {
  gp_Pnt a;
  gp_Pnt b;
};

/// The straight edges of a solid, each once.
std::vector<Cizgi> cizgiler(const TopoDS_Shape& kati);

/// One direction for each set of parallel straight edges, the longest edge first: a line is along a direction where
/// its far end leaves it by no more than the tolerance.
std::vector<gp_Dir> yonler(std::vector<Cizgi> cizgiler, double tol);

/// The frame of a member along `yon`: its section's X along the longest edges across it, as the edges of a box
/// section's end run, so that the box of its section is the section's own.
gp_Ax3 cerceve_ekseni(const gp_Dir& yon, const std::vector<gp_Dir>& yonler);

/// The straight edges of a member's sides that lie on one line along its axis, with where they start and end.
struct Sirt {
  double x = 0;
  double y = 0;
  double alt = 0;
  double ust = 0;
  bool alindi = false;
};

/// The ridges along Z of a solid framed so that Z is the direction asked.
std::vector<Sirt> sirtlar(const std::vector<Cizgi>& cizgiler, const gp_Trsf& cerceve, double tol);

/// The sides of round members along Z, whose cylinders hold no straight edge but a seam, added to `sirtlar`: a ridge
/// at each of turns evenly about the axis, from where the face's end edges cross it, so that the ends of a round
/// member settle its end cuts as a box section's corners do.
void silindir_sirtlari(const TopoDS_Shape& govde, std::vector<Sirt>& sirtlar);

/// Whether (x, y) lies within the box in X and Y, within the tolerance.
bool kutuda(const Bnd_Box& kutu, double x, double y, double tol);

/// A connected piece of a section: its box in the frame's X and Y, whether its edges close on themselves, and in mm²
/// the area that they enclose where it is known: positive where the steel lies inside, negative round a hole.
struct KesitParcasi {
  Bnd_Box kutu;
  bool kapali = true;
  std::optional<double> alan;
};

/// The cut at height z through the faces, by the kernel: its connected pieces, its plane reaching across the box and
/// past it by 1 mm and the tolerance. A piece whose edges do not close on themselves is open.
std::vector<KesitParcasi> cekirdek_kesiti(const std::vector<TopoDS_Face>& yuzler, const Bnd_Box& kutu, double z,
                                          double tol);

/// The same cut through sides along Z that are planes or cylinders, worked out from where their edges cross it; none
/// where a crossing is not plain, as where a vertex lies on the cut, a curved edge reaches it or a face is of another
/// kind. Each closed piece carries the area that it encloses.
std::optional<std::vector<KesitParcasi>> yanlarin_kesiti(const std::vector<TopoDS_Face>& yanlar, double z, double tol);

/// The solid's sections across Z, through the sides that a member along Z can have. A member's section at its middle
/// is all sides, its outline closed; an outline that a face of another kind crosses is left open, and is no member's.
/// Each section goes through only the sides that reach its height, within a plane no larger than the solid: the kernel
/// would meet every face of a long part with an unbounded plane, and cones, tori and free forms cut along their length
/// are what it meets slowest.
class Kesici {
 public:
  Kesici(const TopoDS_Shape& govde, double tol);

  /// How far the solid reaches along Z: no member is longer.
  double boy() const { return kutu_.IsVoid() ? 0 : kutu_.CornerMax().Z() - kutu_.CornerMin().Z(); }

  /// The connected pieces of the section at height z, for a member about (x, y) no wider than `en_siniri`. The plain
  /// sides are cut first where free forms reach that height too, as the kernel meets those slowest: a piece of the
  /// plain sides lies within a piece of the whole section, and where one about (x, y) is wider, so is the member's.
  const std::vector<KesitParcasi>& parcalar(double z, double x, double y, double en_siniri);

  /// mm³, the steel that the box holds, where the solid is a prism of its sides there: every face that reaches the box
  /// is a plain side or lies across Z at one of the box's ends, and each piece of the cut at its middle that meets it
  /// is closed and within it. None elsewhere.
  std::optional<double> prizma_hacmi(const Bnd_Box& prizma);

 private:
  struct YanYuz {
    TopoDS_Face yuz;
    Bnd_Box kutu;
    bool serbest = false;
  };
  /// A face that is no side: its box, and its height where it is a plane across Z.
  struct Diger {
    Bnd_Box kutu;
    std::optional<double> z;
  };
  using Kesitler = std::map<double, std::vector<KesitParcasi>>;

  bool ulasir(const YanYuz& yan, double z) const {
    return yan.kutu.CornerMin().Z() <= z + tol_ && yan.kutu.CornerMax().Z() >= z - tol_;
  }
  /// The ridges of many holes or of a plate's edges end alike: a section within the tolerance of one already made is
  /// that one.
  const std::vector<KesitParcasi>& kesit(Kesitler& yapilan, double z, bool serbestler) const;
  std::vector<KesitParcasi> kes(double z, bool serbestler) const;

  double tol_;
  Bnd_Box kutu_;
  std::vector<YanYuz> yanlar_;
  std::vector<Diger> digerleri_;
  mutable Kesitler tum_;
  mutable Kesitler duz_;
};

}  // namespace morvel::kovexbridge::iskelet
