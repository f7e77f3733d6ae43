// Sewing a triangle mesh, and closing it into a solid where it has an inside.
//
// The kernel's sewing compares free edges with each other, so that a mesh of triangles that do not touch took a
// quarter of an hour at the import limit. A mesh knows its neighbours already: corners within the sewing tolerance are
// one vertex, found through a grid, and two triangles that share two vertices share that edge. Each edge is then made
// once, and the faces that meet along edges become one shell, turned so that each edge is run both ways.
#include "cad/exchange/kovexformats/dikis.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <deque>
#include <gp_Pln.hxx>
#include <unordered_map>

#include "base/hash.h"
#include "base/point_grid.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

constexpr double DIKIS_TOLERANSI_MM = 1e-4;
constexpr double EN_AZ_YUKSEKLIK_MM = 1e-9;

/// False for coincident and collinear corners, of which the kernel would make a face of no area, and for corners
/// that are not finite.
bool alani_var(Vec3 a, Vec3 b, Vec3 c) {
  const double taban = std::max({a.distance(b), b.distance(c), a.distance(c)});
  return (b - a).cross(c - a).length() / taban >= EN_AZ_YUKSEKLIK_MM;
}

/// The corners of the mesh, each within the tolerance of an earlier one taken as that one.
class Koseler {
 public:
  std::size_t bul(Vec3 nokta) {
    if (const std::optional<std::size_t> var = izgara_.first_within(nokta, DIKIS_TOLERANSI_MM)) return *var;
    tepeler_.push_back(BRepBuilderAPI_MakeVertex(pnt(nokta)).Vertex());
    return izgara_.add(nokta);
  }

  Vec3 nokta(std::size_t kose) const { return izgara_[kose]; }
  const TopoDS_Vertex& tepe(std::size_t kose) const { return tepeler_[kose]; }

 private:
  PointGrid<Vec3> izgara_{DIKIS_TOLERANSI_MM};
  std::vector<TopoDS_Vertex> tepeler_;
};

/// A triangle by its corners, and which of its neighbours lie across its three sides.
struct Yama {
  std::array<std::size_t, 3> koseler;
  TopoDS_Face yuz;
  /// The neighbour across side i (from corner i to the next), and whether it runs that side the same way.
  std::array<std::optional<std::pair<std::size_t, bool>>, 3> komsular;
};

/// The edges made so far between two corners, the lower corner first, with the triangles that use them.
class Kenarlar {
 public:
  /// The edge from corner a to corner b for triangle `yama`, and whether the triangle runs it from the lower corner.
  /// A third triangle on a side gets an edge of its own, which stays free.
  std::pair<TopoDS_Edge, bool> al(const Koseler& koseler, std::size_t a, std::size_t b, std::size_t yama,
                                  std::vector<Yama>& yamalar, int kenar_no) {
    const bool ileri = a < b;
    Kenar& kenar = kenarlar_[{std::min(a, b), std::max(a, b)}];
    if (kenar.kenar.IsNull() || kenar.kullanan.size() == 2) {
      kenar = {BRepBuilderAPI_MakeEdge(koseler.tepe(std::min(a, b)), koseler.tepe(std::max(a, b))).Edge(), {}};
    }
    if (!kenar.kullanan.empty()) {
      const auto [oteki, oteki_no, oteki_ileri] = kenar.kullanan.front();
      yamalar[yama].komsular[kenar_no] = {{oteki, oteki_ileri == ileri}};
      yamalar[oteki].komsular[oteki_no] = {{yama, oteki_ileri == ileri}};
    }
    kenar.kullanan.push_back({yama, kenar_no, ileri});
    return {kenar.kenar, ileri};
  }

 private:
  struct Kullanim {
    std::size_t yama;
    int kenar_no;
    bool ileri;
  };
  struct Kenar {
    TopoDS_Edge kenar;
    std::vector<Kullanim> kullanan;
  };
  std::unordered_map<std::array<std::size_t, 2>, Kenar, Hash> kenarlar_;
};

/// The face of the triangle over shared edges, or a null face where the kernel makes none.
TopoDS_Face yuz_yap(const Koseler& koseler, Kenarlar& kenarlar, std::vector<Yama>& yamalar, std::size_t yama) {
  BRep_Builder yapici;
  TopoDS_Wire cevre;
  yapici.MakeWire(cevre);
  const auto& k = yamalar[yama].koseler;
  for (int i = 0; i < 3; ++i) {
    const auto [kenar, ileri] = kenarlar.al(koseler, k[i], k[(i + 1) % 3], yama, yamalar, i);
    yapici.Add(cevre, ileri ? kenar : TopoDS::Edge(kenar.Reversed()));
  }
  cevre.Closed(true);
  // The wire runs round the normal, and the plane is known, so the kernel need neither fit one nor classify.
  const Vec3 a = koseler.nokta(k[0]), b = koseler.nokta(k[1]), c = koseler.nokta(k[2]);
  const BRepBuilderAPI_MakeFace yuz(gp_Pln(pnt(a), dir((b - a).cross(c - a))), cevre, /*Inside=*/false);
  return yuz.IsDone() ? yuz.Face() : TopoDS_Face();
}

/// The triangles that meet along edges, each group as one shell turned the way of its first triangle. A lone
/// triangle stays a face.
TopoDS_Shape kabuklara_topla(const std::vector<Yama>& yamalar) {
  BRep_Builder yapici;
  std::vector<std::optional<bool>> ters(yamalar.size());
  Sekiller parcalar;
  for (std::size_t ilk = 0; ilk < yamalar.size(); ++ilk) {
    if (ters[ilk] || yamalar[ilk].yuz.IsNull()) continue;
    TopoDS_Shell kabuk;
    yapici.MakeShell(kabuk);
    Sekiller yuzler;
    ters[ilk] = false;
    for (std::deque<std::size_t> sira{ilk}; !sira.empty(); sira.pop_front()) {
      const std::size_t yama = sira.front();
      const TopoDS_Shape& yuz = yamalar[yama].yuz;
      yuzler.push_back(*ters[yama] ? yuz.Reversed() : yuz);
      for (const auto& komsu : yamalar[yama].komsular) {
        if (!komsu || ters[komsu->first] || yamalar[komsu->first].yuz.IsNull()) continue;
        // Neighbours that run their common side the same way face opposite ways.
        ters[komsu->first] = *ters[yama] != komsu->second;
        sira.push_back(komsu->first);
      }
    }
    if (yuzler.size() == 1) {
      parcalar.push_back(yuzler.front());
      continue;
    }
    for (const TopoDS_Shape& yuz : yuzler) yapici.Add(kabuk, yuz);
    kabuk.Closed(BRep_Tool::IsClosed(kabuk));
    parcalar.push_back(kabuk);
  }
  if (parcalar.size() == 1) return parcalar.front();
  return parcalar.empty() ? TopoDS_Shape() : kap(parcalar);
}

/// The solid inside a mesh that is one closed shell, whichever way its triangles wind; else a null shape.
TopoDS_Shape katilastir(const TopoDS_Shape& dikili) {
  const Sekiller kabuklar = alt_sekiller(dikili, TopAbs_SHELL);
  if (kabuklar.size() != 1 || !BRep_Tool::IsClosed(kabuklar.front())) return {};
  const TopoDS_Shape kati = BRepBuilderAPI_MakeSolid(TopoDS::Shell(kabuklar.front())).Solid();
  const double isaretli = isaretli_hacim(kati);
  if (isaretli < 0) return kati.Reversed();
  return isaretli > 0 ? kati : TopoDS_Shape();
}

}  // namespace

TopoDS_Shape ucgenlerden_sekil(std::span<const Vec3> dugumler, std::span<const Ucgen> ucgenler, std::string_view ad) {
  Koseler koseler;
  std::vector<Yama> yamalar;
  for (const Ucgen& ucgen : ucgenler) {
    if (std::ranges::max(ucgen) >= dugumler.size()) throw InvalidValue("Üçgenin köşesi ağda yok: {}", ad);
    const Vec3 a = dugumler[ucgen[0]], b = dugumler[ucgen[1]], c = dugumler[ucgen[2]];
    if (!alani_var(a, b, c)) continue;
    const std::array k{koseler.bul(a), koseler.bul(b), koseler.bul(c)};
    if (!alani_var(koseler.nokta(k[0]), koseler.nokta(k[1]), koseler.nokta(k[2]))) continue;
    yamalar.push_back({k, {}, {}});
  }

  Kenarlar kenarlar;
  for (std::size_t yama = 0; yama < yamalar.size(); ++yama) {
    yamalar[yama].yuz = yuz_yap(koseler, kenarlar, yamalar, yama);
  }
  const TopoDS_Shape dikili = kabuklara_topla(yamalar);
  if (!icerir(dikili, TopAbs_FACE)) throw KovexHata("Üçgen ağından yüzey kurulamadı: {}", ad);

  const TopoDS_Shape kati = dene([&] { return katilastir(dikili); }).value_or(TopoDS_Shape());
  return kati.IsNull() ? dikili : kati;
}

}  // namespace morvel::kovexformats
