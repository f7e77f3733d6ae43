// Points, frames and edge loops of a B-rep, read from a STEP entity table.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/vec.h"
#include "intake/step/varliklar.h"

namespace morvel::sheetgeom {

using step::VarlikNo;

/// An axis placement. Its axes are perpendicular unit vectors unless the file gives a zero axis.
struct Cerceve {
  Vec3 konum;
  Vec3 z;
  Vec3 x;

  Vec3 y() const { return z.cross(x); }
};

/// What a reading cannot vouch for, each reason once and for the user.
struct Kusurlar {
  std::vector<std::string> nedenler;
  /// Some of them are damage to the file: a record that is missing, does not parse or holds a stray byte, a number
  /// that overflows. The others are forms that the reader does not follow.
  bool hasar = false;
  std::size_t fazla = 0;  ///< Reasons beyond the handful kept.

  bool empty() const { return nedenler.empty(); }
  /// Adds a reason that is not yet there; past a handful only counts it.
  void ekle(std::string neden, bool hasar_mi);
  void ekle(const Kusurlar& diger);
};

/// The reasons as one line: "a; b; ve 3 kusur daha".
std::string kusur_metni(const Kusurlar& kusurlar);

/// One edge of a loop.
struct HalkaKenari {
  VarlikNo id = 0;       ///< The EDGE_CURVE, the same in both faces that meet at the edge.
  Points3 noktalar;      ///< At least two, in the direction of the loop, both ends included.
  std::string_view tip;  ///< The type name of the curve, as "LINE".
  bool kiris = false;    ///< A curve that could not be followed stands as its chord.
  /// Of a B-spline of more knot spans than `noktalar` samples, a point amid each span, to hold the edge to its faces
  /// by where a moved control point would bend it or them between two samples.
  Points3 ara_noktalar;
};

/// Reads geometry from a table that outlives it. A missing entity reads as empty, or as the origin, and is noted
/// among the flaws, as is a damaged one. It remembers the points, placements and edges it has read, so it serves one
/// thread at a time.
class Okuyucu {
 public:
  explicit Okuyucu(const step::VarlikTablosu& v);
  explicit Okuyucu(step::VarlikTablosu&&) = delete;

  /// How far, in mm, the file's geometry may stray from itself (step::Birimler::tolerans_mm).
  double tolerans_mm() const { return tolerans_mm_; }

  /// The entity with this number; null, and noted, where there is none.
  const step::Varlik* varlik(VarlikNo no) const;
  std::string_view tip(VarlikNo no) const;
  std::string_view param(VarlikNo no) const;

  /// Notes a flaw: what the reading so far cannot vouch for, in a file written in a form that it does not read.
  void kusur(std::string neden) const {
    ++not_sayisi_;
    kusurlar_.ekle(std::move(neden), false);
  }
  /// Notes damage: the file is broken where the reading rests (a record missing, unparsed or holding a stray byte, one
  /// whose parameters do not fit its kind, a number that overflows), so that no reader can trust what stands on it.
  void hasar(std::string neden) const {
    ++not_sayisi_;
    kusurlar_.ekle(std::move(neden), true);
  }
  /// How many flaws and damages were noted since the reader began, each time it was noted. A reading during which it
  /// stays the same noted nothing, and its result may be used again without changing what is noted.
  std::size_t not_sayisi() const { return not_sayisi_; }
  /// Hands over the flaws noted so far and starts afresh. Placements and edges are read anew, so that each solid
  /// that rests on a damaged one notes it.
  Kusurlar kusurlari_al() const {
    eksenler_.clear();
    kenarlar_.clear();
    sinirlar_.clear();
    notlu_sinirlar_.clear();
    return std::exchange(kusurlar_, {});
  }

  /// The references of an entity, in order. They stay where they are as long as the reader.
  std::span<const VarlikNo> refs(VarlikNo no) const;
  /// The first references of an entity in `hedef`, as far as it goes, without a list of their own: how many it has.
  std::size_t ilk_refler(VarlikNo no, std::span<VarlikNo> hedef) const;
  /// The FACE_OUTER_BOUND and FACE_BOUND entities of a face, in order (the free function sinirlar). They stay where
  /// they are until the flaws are handed over.
  std::span<const VarlikNo> sinirlar(VarlikNo yuz) const;
  /// Those references of an entity that lead to the given type.
  std::vector<VarlikNo> refs(VarlikNo no, std::string_view istenen_tip) const;
  /// The first reference of an entity. Throws when it has none.
  VarlikNo ilk_ref(VarlikNo no) const;
  /// The last reference of an entity. Throws when it has none.
  VarlikNo son_ref(VarlikNo no) const;
  /// The first reference of an entity, or its last where `son`; none where it has none.
  std::optional<VarlikNo> uctaki_ref(VarlikNo no, bool son) const;
  /// Whether the last attribute, the sense of an edge or a face, is false.
  bool ters(VarlikNo no) const;
  /// The last attribute as a number, as the radius of a circle or a cylinder.
  double son_sayi(VarlikNo no, double varsayilan) const;

  /// A CARTESIAN_POINT; missing coordinates are 0.
  Vec3 nokta(VarlikNo no) const;
  /// A DIRECTION as it is written, not normalised.
  Vec3 yon(VarlikNo no) const { return nokta(no); }
  /// An AXIS2_PLACEMENT_3D. An omitted axis is +Z, an omitted reference direction some perpendicular.
  Cerceve eksen(VarlikNo no) const;
  /// The point of a VERTEX_POINT.
  Vec3 tepe(VarlikNo no) const;

  /// The edge of an EDGE_CURVE as `oku` reads it, read once: every edge bounds two faces.
  template <typename Okuma>
  const std::optional<HalkaKenari>& kenar(VarlikNo no, Okuma oku) const {
    if (const auto bilinen = kenarlar_.find(no); bilinen != kenarlar_.end()) return bilinen->second;
    return kenarlar_.emplace(no, oku()).first->second;
  }

 private:
  /// The reference, or throws for an entity that has none.
  VarlikNo dolu(VarlikNo no, std::optional<VarlikNo> ref) const;
  /// The references of one of the table's records: those that the thread beside the reader found, else read here once.
  std::span<const VarlikNo> kayit_refleri(const step::Varlik& varlik) const;
  /// ters, read from the record's text.
  bool yonu_oku(VarlikNo no) const;
  /// varlik, with the record already found in the table (or none).
  const step::Varlik* bakis(VarlikNo no, const step::Varlik* bulunan) const;
  /// varlik for a record not yet known to note nothing: what it notes, and whether it ever will again.
  const step::Varlik* ilk_bakis(VarlikNo no, const step::Varlik* bulunan) const;
  /// Notes a record whose parameters do not fit its kind (step::bicime_uyar).
  void bicimi_denetle(const step::Varlik& varlik) const;

  const step::VarlikTablosu& v_;
  mutable std::vector<std::optional<Vec3>> noktalar_;  // By place in the table: the points read, once read.
  mutable std::vector<std::uint8_t> saglamlar_;        // By place in the table: the records that note nothing.
  // By place in the table: the senses read without a note.
  static constexpr std::uint8_t YON_OKUNMADI = 0;
  static constexpr std::uint8_t YON_DUZ = 1;
  static constexpr std::uint8_t YON_TERS = 2;
  mutable std::vector<std::uint8_t> yonler_;
  // By place in the table: the references read here, where the thread beside the reader had not found them yet. A
  // record not yet read has none, not even an empty list.
  mutable std::vector<std::span<const VarlikNo>> okunan_refler_;
  mutable std::vector<std::unique_ptr<VarlikNo[]>> ref_parcalari_;  // Where okunan_refler_ points.
  mutable std::span<VarlikNo> ref_yeri_;                            // What is left of the last piece.
  mutable Kusurlar kusurlar_;
  mutable std::size_t not_sayisi_ = 0;
  double tolerans_mm_;
  mutable std::unordered_map<VarlikNo, Cerceve> eksenler_;
  mutable std::unordered_map<VarlikNo, std::optional<HalkaKenari>> kenarlar_;
  mutable std::unordered_map<VarlikNo, std::vector<VarlikNo>> sinirlar_;  // Those read without a note.
  mutable std::deque<std::vector<VarlikNo>> notlu_sinirlar_;              // And those read with one, each time.
};

/// A type name for the user; a complex instance as the names of its parts, "(BOUNDED_CURVE B_SPLINE_CURVE ...)".
std::string tip_adi(std::string_view tip);

using Halka = std::vector<HalkaKenari>;

/// The edges of an EDGE_LOOP, head to tail; a VERTEX_LOOP has none. An edge wrapped in a SURFACE_CURVE or SEAM_CURVE
/// is its 3D curve. Circles and ellipses are sampled about every 10°, B-splines, rational or not, in 16 steps, and any
/// other curve is its chord, which is noted. Throws for an oriented edge without an edge and for a circle without a
/// placement.
Halka halka(const Okuyucu& ok, VarlikNo loop_id);

/// A loop as a polygon: every joint once, the first point not repeated.
Points3 cokgen(const Halka& halka);

/// Calls `f` with each point of cokgen in turn, without a list of them.
template <typename F>
void cokgenin_noktalari(const Halka& halka, F f) {
  for (const HalkaKenari& kenar : halka) {
    for (std::size_t i = 0; i + 1 < kenar.noktalar.size(); ++i) f(kenar.noktalar[i]);
  }
}

/// The FACE_OUTER_BOUND and FACE_BOUND entities of a face, in order, until the reader hands over its flaws.
std::span<const VarlikNo> sinirlar(const Okuyucu& ok, VarlikNo yuz);

/// The ADVANCED_FACE entities of the outer shell of a MANIFOLD_SOLID_BREP or a BREP_WITH_VOIDS. Throws when it has no
/// shell.
std::vector<VarlikNo> kati_yuzleri(const Okuyucu& ok, VarlikNo kati);

}  // namespace morvel::sheetgeom
