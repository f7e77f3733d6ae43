// The analysis in pieces must reject exactly what the kernel's whole analysis rejects.
#include "cad/kernel/kovexbase/parcali_denetim.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexbase/kovexbase.h"
#include "support/common/expect.h"

namespace morvel::kovexbase {
namespace {

/// Faces of two wires or more are split, so that small bodies show what a plate of thousands of holes would.
constexpr std::size_t HER_DELIKLI_YUZ = 2;

struct Delik {
  double x, y, r;
};

// The circle's axis is +Z, so the wire runs counter-clockwise seen from above, the same way as the
// outlines below. A hole needs the opposite sense, which levha gives by reversing the wire.
TopoDS_Wire daire(const Delik& delik) {
  const gp_Circ cember(gp_Ax2({delik.x, delik.y, 0}, gp::DZ()), delik.r);
  return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(cember).Edge()).Wire();
}

// Close adds the edge from the last corner back to the first, so the corners are listed once,
// without repeating the first.
TopoDS_Wire cokgen(const std::vector<gp_Pnt>& koseler) {
  BRepBuilderAPI_MakePolygon cokgen;
  for (const gp_Pnt& kose : koseler) cokgen.Add(kose);
  cokgen.Close();
  return cokgen.Wire();
}

TopoDS_Wire kare(double kenar) { return cokgen({{0, 0, 0}, {kenar, 0, 0}, {kenar, kenar, 0}, {0, kenar, 0}}); }

/// A plate 3 thick drawn from its outline and holes as given, sound or not. Holes run clockwise unless `ters_delik`
/// names one that runs the other way.
TopoDS_Shape levha(const TopoDS_Wire& dis, const std::vector<Delik>& delikler,
                   std::optional<std::size_t> ters_delik = std::nullopt) {
  // The plane is stated rather than found from the wire, and Add puts wires into the face without
  // checking them against one another. That is how overlapping, nested or outlying holes get into
  // the solid.
  BRepBuilderAPI_MakeFace yuz(gp_Pln(gp::XOY()), dis);
  for (std::size_t sira = 0; sira < delikler.size(); ++sira) {
    const TopoDS_Wire tel = daire(delikler[sira]);
    // An empty optional equals no index, so without ters_delik this reverses the wires of all
    // holes.
    yuz.Add(sira == ters_delik ? tel : TopoDS::Wire(tel.Reversed()));
  }
  return BRepPrimAPI_MakePrism(yuz.Face(), gp_Vec(0, 0, 3)).Shape();
}

/// `satir` × `satir` holes of radius 2, 10 apart, starting at (10, 10), with the extra holes after them.
std::vector<Delik> izgara(int satir, std::vector<Delik> ekler = {}) {
  // The hole of row i and column j lands at index (i - 1) * satir + (j - 1), and ters_delik relies
  // on this order: with 8 rows, index 40 is i = 6, j = 1, the hole at (60, 10).
  std::vector<Delik> delikler;
  for (int i = 1; i <= satir; ++i) {
    for (int j = 1; j <= satir; ++j) delikler.push_back({10.0 * i, 10.0 * j, 2});
  }
  delikler.insert(delikler.end(), ekler.begin(), ekler.end());
  return delikler;
}

// Makes a sound perforated plate by a Boolean cut instead of by drawing wires. The cylinders run
// from z = -1 to z = 4, past both faces of the 3 thick box, so no tool face coincides with a face
// of the box.
TopoDS_Shape delikli_kutu(double kenar, int satir) {
  TopTools_ListOfShape govde, araclar;
  govde.Append(BRepPrimAPI_MakeBox(kenar, kenar, 3).Shape());
  for (const Delik& delik : izgara(satir)) {
    araclar.Append(BRepPrimAPI_MakeCylinder(gp_Ax2({delik.x, delik.y, -1}, gp::DZ()), delik.r, 5).Shape());
  }
  BRepAlgoAPI_Cut kesme;
  kesme.SetArguments(govde);
  kesme.SetTools(araclar);
  kesme.Build();
  return kesme.Shape();
}

// The reference verdict: the kernel's own analysis of the shape taken as a whole.
bool cekirdege_gore(const TopoDS_Shape& sekil) { return BRepCheck_Analyzer(sekil).IsValid(); }

struct Durum {
  std::string ad;
  TopoDS_Shape sekil;
  std::optional<bool> gecerli;  // when it is plain without the kernel
};

TEST(ParcaliDenetim, RejectsExactlyWhatTheWholeAnalysisRejects) {
  const TopoDS_Wire dis = kare(100);
  const TopoDS_Wire el = cokgen({{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {40, 40, 0}, {40, 100, 0}, {0, 100, 0}});

  // The shell taken from the solid shares its underlying data with it, so removing a face through
  // this handle opens the solid itself. The builder refuses to change a shape that is not free,
  // hence Free(true) first.
  TopoDS_Shape acik = delikli_kutu(100, 3);
  for (TopoDS_Shape kabuk : cocuklar(katilar(acik).front())) {
    kabuk.Free(true);
    TopoDS_Builder().Remove(kabuk, cocuklar(kabuk).front());
  }
  // The same face is taken out and put back reversed. The shell still closes geometrically, but
  // one face now disagrees with its neighbours about which side is outside.
  TopoDS_Shape ters_yuzlu = BRepPrimAPI_MakeBox(100, 100, 3).Shape();
  for (TopoDS_Shape kabuk : cocuklar(ters_yuzlu)) {
    const TopoDS_Shape yuz = cocuklar(kabuk).front();
    kabuk.Free(true);
    TopoDS_Builder().Remove(kabuk, yuz);
    TopoDS_Builder().Add(kabuk, yuz.Reversed());
  }

  // The numbers decide the cases. Holes of radius 8 with centres 8 apart overlap; a hole at x = 98
  // with radius 5 reaches 103, past the outline at 100; (70, 70) lies in the notch beyond 40.
  // Radius 5 holes 10 apart, or a hole at x = 95, just touch, so no verdict is stated for them.
  const std::vector<Durum> durumlar = {
      {"holes well apart", levha(dis, izgara(3)), true},
      {"many holes, cut by the kernel", delikli_kutu(120, 11), true},
      {"a box with no hole", BRepPrimAPI_MakeBox(10, 10, 10).Shape(), true},
      {"two holes overlap", levha(dis, {{30, 30, 8}, {38, 30, 8}}), false},
      {"overlapping holes among many", levha(dis, izgara(8, {{51, 50, 2}})), false},
      {"a hole crosses the outline", levha(dis, {{30, 30, 5}, {98, 50, 5}}), false},
      {"a hole lies outside the outline", levha(dis, {{30, 30, 5}, {150, 50, 5}}), false},
      {"a hole in the notch of an L", levha(el, {{20, 20, 5}, {70, 70, 5}}), false},
      {"a hole inside another", levha(dis, {{50, 50, 10}, {50, 50, 3}}), false},
      {"a hole inside another among many", levha(dis, izgara(8, {{40, 40, 1}})), false},
      {"a hole runs the outline's way", levha(dis, izgara(8), 40), false},
      {"two holes in one place", levha(dis, {{30, 30, 5}, {30, 30, 5}}), false},
      {"two holes touch", levha(dis, {{30, 30, 5}, {40, 30, 5}}), std::nullopt},
      {"a hole touches the outline", levha(dis, {{30, 30, 5}, {95, 50, 5}}), std::nullopt},
      {"a perforated solid without one face", acik, false},
      {"a face turned over", ters_yuzlu, false},
  };
  for (const Durum& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    const bool cekirdek = cekirdege_gore(durum.sekil);
    // Where a verdict is stated, the kernel is checked too, so that the comparisons below do not
    // agree on a wrong answer. Touching cases follow whatever the kernel says.
    if (durum.gecerli) {
      EXPECT_EQ(cekirdek, *durum.gecerli);
    }
    // The low limit sends even two-wire faces through the split analysis, while gecerli is called
    // with no limit given. Both have to match the kernel.
    EXPECT_EQ(parcalarla_gecerli(durum.sekil, HER_DELIKLI_YUZ), cekirdek);
    EXPECT_EQ(gecerli(durum.sekil), cekirdek);
  }
}

TEST(ParcaliDenetim, LeavesAnythingButSolidsToTheWholeAnalysis) {
  const TopoDS_Shape kati = levha(kare(100), izgara(3));
  // The plate's top and bottom faces have ten wires, the outline and nine holes, so the limit is
  // inclusive: 10 finds such a face and 11 does not.
  EXPECT_TRUE(cok_telli_yuzu_var(kati, 10));
  EXPECT_FALSE(cok_telli_yuzu_var(kati, 11));
  // A shell and a lone face are valid to the kernel, yet the analysis in pieces answers false for
  // them. Its false therefore means "not confirmed" for such shapes, and gecerli must still come
  // out true.
  for (const TopoDS_Shape& parca : {cocuklar(katilar(kati).front()).front(), alt_sekiller(kati, TopAbs_FACE)[0]}) {
    EXPECT_TRUE(cekirdege_gore(parca));
    EXPECT_FALSE(parcalarla_gecerli(parca, HER_DELIKLI_YUZ));
    EXPECT_TRUE(gecerli(parca));
  }
  // A compound of solids is accepted in pieces. The second plate shares the first one's geometry
  // and stands 200 away, clear of its width of 100.
  EXPECT_TRUE(parcalarla_gecerli(kap(Sekiller{kati, kati.Moved(oteleme({200, 0, 0}))}), HER_DELIKLI_YUZ));
}

}  // namespace
}  // namespace morvel::kovexbase
