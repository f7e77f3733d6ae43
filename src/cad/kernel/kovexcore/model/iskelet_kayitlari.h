// What welded frames tell drawings, the bridge and each other. Lengths are in mm, and end angles in degrees off square:
// 0 for a square cut, 45 at a mitred right angle.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

/// One row of a cut list: the members of one length and one pair of end angles.
struct KesimSatiri {
  double boy = 0;
  double a1 = 0;  ///< The smaller end angle,
  double a2 = 0;  ///< and the larger.
  int adet = 0;

  bool operator==(const KesimSatiri&) const = default;
};

/// The summary of one frame.
struct IskeletKaydi {
  std::string profil;
  int parca = 0;  ///< The number of members.
  double kg_m = 0;
  double toplam_mm = 0;
  double kg = 0;                   ///< Of the cut lengths, so what the mitres remove is counted.
  std::vector<KesimSatiri> liste;  ///< Longest first.
};

/// One member of a frame. Moving or scaling the body afterwards moves it too.
struct IskeletUyesi {
  TopoDS_Shape sekil;  ///< The member before it was fused into the body.
  Kimlik oz;           ///< The frame feature.
  std::string profil;
  Vec3 nokta;  ///< A point on the member at half its length, on the outside of its section.
  double boy = 0;
  double a1 = 0;  ///< At the start of its path line,
  double a2 = 0;  ///< and at the end.
  double kg_m = 0;
};

/// Continuous or intermittent.
enum class Dikis { tam, kesikli };

constexpr std::string_view dikis_adi(Dikis dikis) { return dikis == Dikis::tam ? "tam" : "kesikli"; }

/// One fillet weld.
struct KaynakKaydi {
  Kimlik id;
  double a = 0;  ///< The length of each leg of the seam's triangle.
  Dikis dikis = Dikis::tam;
  double hat_mm = 0;  ///< The length of the seam line,
  double boy_mm = 0;  ///< and how much of it is welded.
  int parca = 1;
};

// The rest never leaves the build: it is what gussets, end caps and welds need to know of their frame.

/// How one member is sawn. All three are rounded to one decimal.
struct KesimParcasi {
  double boy = 0;
  double a1 = 0;
  double a2 = 0;
};

/// The direction of a member and of its profile's axes: (px, py, u3) is right-handed and orthonormal.
struct UyeCercevesi {
  Vec3 u3;
  Vec3 px;
  Vec3 py;

  /// From the member's axis to a point of its profile.
  Vec3 kesitte(Vec2 nokta) const { return px * nokta.x + py * nokta.y; }
};

struct UyeBilgisi : UyeCercevesi {
  int cizgi = 0;                   ///< The position of its path line.
  Vec3 a3;                         ///< The start of that line,
  Vec3 b3;                         ///< and its end.
  std::array<bool, 2> serbest{};   ///< Whether the start and the end meet no other member.
  std::optional<std::size_t> uye;  ///< Its position in `iskelet_uyeler`; absent when the frame failed.
};

struct IskeletBilgisi {
  std::vector<UyeBilgisi> uyeler;
  std::vector<KesimParcasi> parcalar;  ///< One for each of `uyeler`.
  OrderedMap<Vec2, Vec3> dugum;        ///< The ends of the path lines, from sketch coordinates to space.
  EskizSekilleri kesit;                ///< The profile, without construction elements.
  Box2 kesit_kutusu;
};

}  // namespace morvel::kovexcore
