// The kernel's side of the STEP fixtures.
#include "support/stepfile/stepfile.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Line.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Circ.hxx>
#include <map>

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::test {
namespace {

// Builds solids with the Open CASCADE kernel and writes and reads them as STEP files. Most shapes
// begin as a flat outline in the plane z = 0 that is extruded upward, or as cylinders that are cut
// and fused. One function rebuilds a finished solid with faces of no area. A product tree becomes
// a document of named parts and assemblies before it is written, and the reader counts the solids
// that come back.
gp_Pnt nokta(Vec2 p) { return {p.x, p.y, 0}; }

// The two points must differ, since the kernel makes no edge of no length and the conversion would
// throw.
TopoDS_Edge dogru(Vec2 bas, Vec2 son) { return BRepBuilderAPI_MakeEdge(nokta(bas), nokta(son)); }

// Gives back the builder instead of the face, so that a caller can still add holes.
BRepBuilderAPI_MakeFace yuz(const TopTools_ListOfShape& kenarlar) {
  BRepBuilderAPI_MakeWire tel;
  // Adding the edges as a list lets the kernel order them and join ends that coincide. Edges made
  // one by one have separate vertices at a shared corner.
  tel.Add(kenarlar);
  return BRepBuilderAPI_MakeFace(tel.Wire(), /*OnlyPlane=*/true);
}

BRepBuilderAPI_MakeFace yuz(const Points2& cokgen) {
  TopTools_ListOfShape kenarlar;
  // The modulo closes the outline from the last corner to the first, so the first must not be
  // repeated at the end.
  for (std::size_t i = 0; i < cokgen.size(); ++i) kenarlar.Append(dogru(cokgen[i], cokgen[(i + 1) % cokgen.size()]));
  return yuz(kenarlar);
}

TopoDS_Shape uzat(const TopoDS_Face& kesit, double boy) { return BRepPrimAPI_MakePrism(kesit, gp_Vec(0, 0, boy)); }

// Keeps the kernel's messages out of the test output. The messenger is shared by the whole
// process, so this lasts beyond the call.
void sustur() { Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream)); }

TDF_Label urun_ekle(XCAFDoc_ShapeTool& arac, const Urun& urun, std::map<std::string, TDF_Label>& eklenenler) {
  // Products are told apart by name alone. A second one with a known name becomes another instance
  // of the first, and its own shape and children are ignored.
  if (eklenenler.contains(urun.ad)) return eklenenler[urun.ad];
  // A product without a shape gets an empty label, which its components then make an assembly. A
  // compound stays a single part.
  const TDF_Label etiket = urun.sekil.IsNull() ? arac.NewShape() : arac.AddShape(urun.sekil, /*makeAssembly=*/false);
  TDataStd_Name::Set(etiket, TCollection_ExtendedString(urun.ad.c_str(), /*isMultiByte=*/true));
  for (const Urun& cocuk : urun.cocuklar) {
    gp_Trsf konum;
    // The position is relative to the parent, so that of the topmost product is not used.
    konum.SetTranslation(gp_Vec(cocuk.konum.x, cocuk.konum.y, cocuk.konum.z));
    arac.AddComponent(etiket, urun_ekle(arac, cocuk, eklenenler), TopLoc_Location(konum));
  }
  return eklenenler[urun.ad] = etiket;
}

}  // namespace

TopoDS_Shape kutu(Vec3 olcu, Vec3 kose) {
  return BRepPrimAPI_MakeBox(gp_Pnt(kose.x, kose.y, kose.z), olcu.x, olcu.y, olcu.z);
}

TopoDS_Shape delikli_plaka(Vec3 olcu, const Points2& merkezler, double cap) {
  BRepBuilderAPI_MakeFace kesit = yuz(Box2{{0, 0}, olcu.xy()}.corners());
  for (const Vec2 merkez : merkezler) {
    // The axis points down, so the circle runs clockwise, against the outer outline. That makes
    // the wire bound a hole.
    const gp_Circ saat_yonunde(gp_Ax2(nokta(merkez), -gp::DZ()), cap / 2);
    kesit.Add(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(saat_yonunde)));
  }
  return uzat(kesit, olcu.z);
}

TopoDS_Shape prizma(const Points2& kesit, double boy) { return uzat(yuz(kesit), boy); }

TopoDS_Shape boru(double cap, double et, double boy) {
  const TopoDS_Shape dolu = BRepPrimAPI_MakeCylinder(cap / 2, boy);
  // A wall as thick as the radius leaves no bore. For a diameter of 20, a wall of 10 gives a bar
  // and a wall of 3 a bore of radius 7.
  if (et >= cap / 2) return dolu;
  const TopoDS_Shape bos = BRepAlgoAPI_Cut(dolu, BRepPrimAPI_MakeCylinder(cap / 2 - et, boy).Shape());
  // The cut yields a compound, from which the solid itself is taken.
  return TopExp_Explorer(bos, TopAbs_SOLID).Current();
}

TopoDS_Shape delik_ac(const TopoDS_Shape& sekil, Vec3 merkez, Vec3 yon, double cap) {
  constexpr double UZUNLUK = 1e4;
  // The tool reaches 5000 to each side of the given point, so that point may lie anywhere along
  // the hole and no depth is needed.
  const Vec3 bas = merkez - yon.normalized() * (UZUNLUK / 2);
  const gp_Ax2 eksen(gp_Pnt(bas.x, bas.y, bas.z), gp_Dir(yon.x, yon.y, yon.z));
  const TopoDS_Shape delikli = BRepAlgoAPI_Cut(sekil, BRepPrimAPI_MakeCylinder(eksen, cap / 2, UZUNLUK).Shape());
  // Only the first solid is kept, so a hole that splits the part would lose the rest.
  return TopExp_Explorer(delikli, TopAbs_SOLID).Current();
}

TopoDS_Shape yuvarlak_kenarli_kutu(Vec3 olcu, double radyus) {
  const TopoDS_Shape kutu_ = kutu(olcu);
  BRepFilletAPI_MakeFillet yuvarlat(kutu_);
  for (TopExp_Explorer kenarlar(kutu_, TopAbs_EDGE); kenarlar.More(); kenarlar.Next()) {
    const TopoDS_Edge& kenar = TopoDS::Edge(kenarlar.Current());
    const gp_Pnt bas = BRep_Tool::Pnt(TopExp::FirstVertex(kenar));
    const gp_Pnt son = BRep_Tool::Pnt(TopExp::LastVertex(kenar));
    // Picks the four edges parallel to Y, whose ends share X and Z. The explorer meets each edge
    // once per adjoining face, and the second time only sets the same radius again.
    if (bas.X() == son.X() && bas.Z() == son.Z()) yuvarlat.Add(radyus, kenar);
  }
  return yuvarlat.Shape();
}

TopoDS_Shape kademeli_disk(const std::vector<Kademe>& kademeler) {
  TopoDS_Shape kati;
  double z = 0;
  for (const Kademe& kademe : kademeler) {
    const gp_Ax2 eksen(gp_Pnt(0, 0, z), gp::DZ());
    TopoDS_Shape dilim = BRepPrimAPI_MakeCylinder(eksen, kademe.dis_r, kademe.yukseklik);
    if (kademe.ic_r > 0) dilim = BRepAlgoAPI_Cut(dilim, BRepPrimAPI_MakeCylinder(eksen, kademe.ic_r, kademe.yukseklik));
    // The first slice is taken as it is, since there is nothing yet to fuse it with.
    kati = kati.IsNull() ? dilim : BRepAlgoAPI_Fuse(kati, dilim).Shape();
    // Slices stack without gaps: after one of height 10 the next begins at z = 10.
    z += kademe.yukseklik;
  }
  // Needs at least one step, and neighbouring rings must touch, as only the first solid is
  // returned.
  return TopExp_Explorer(kati, TopAbs_SOLID).Current();
}

TopoDS_Shape bukulu_sac(const BukuluSac& sac) {
  // Both skins advance together, seen in the direction of travel.
  Vec2 sag{0, 0};
  Vec2 sol{0, sac.kalinlik};
  Vec2 yon{1, 0};
  TopTools_ListOfShape kenarlar;
  kenarlar.Append(dogru(sol, sag));
  for (std::size_t i = 0; i < sac.kollar.size(); ++i) {
    for (Vec2* uc : {&sag, &sol}) {
      // The exchange moves the skin's end forward and hands back the old end as the start of the
      // edge. Arm lengths are the flat parts only; the bends add to them.
      const Vec2 bas = std::exchange(*uc, *uc + yon * sac.kollar[i]);
      kenarlar.Append(dogru(bas, *uc));
    }
    // The last arm has no bend after it, so n bends go with n + 1 arms.
    if (i == sac.acilar.size()) break;
    const double aci = num::radians(sac.acilar[i]);
    // The centre lies one radius beyond the skin on the inside of the bend. With thickness 2 and
    // radius 3, the inner arc has radius 3 and the outer one 5.
    const Vec2 merkez = aci > 0 ? sol + yon.perpendicular() * sac.radyus : sag - yon.perpendicular() * sac.radyus;
    for (Vec2* uc : {&sag, &sol}) {
      const Vec2 kol = *uc - merkez;
      // The middle point settles which way the arc runs. The three points must differ, so neither
      // the angle nor the radius may be 0.
      const GC_MakeArcOfCircle yay(nokta(*uc), nokta(merkez + kol.rotated(aci / 2)), nokta(merkez + kol.rotated(aci)));
      kenarlar.Append(BRepBuilderAPI_MakeEdge(yay.Value()));
      *uc = merkez + kol.rotated(aci);
    }
    // Turned only after both skins, which share the same bend.
    yon = yon.rotated(aci);
  }
  kenarlar.Append(dogru(sag, sol));
  return uzat(yuz(kenarlar), sac.en);
}

namespace {

/// How `kenar` runs in the shell where it bounds `yuz`.
TopAbs_Orientation yonu(const TopoDS_Face& yuz, const TopoDS_Edge& kenar) {
  for (TopExp_Explorer gezgin(yuz, TopAbs_EDGE); gezgin.More(); gezgin.Next()) {
    // IsSame ignores orientation, so the edge is found whichever way it runs here.
    if (gezgin.Current().IsSame(kenar)) return gezgin.Current().Orientation();
  }
  throw InvalidValue("the edge does not bound the face");
}

/// `yuz` with `eski` replaced by `yeni` wherever it bounds it.
TopoDS_Face kenari_degistir(const TopoDS_Face& yuz, const TopoDS_Edge& eski, const TopoDS_Edge& yeni) {
  BRep_Builder yapici;
  // Works on the forward face and restores the orientation at the end; otherwise a reversed face
  // would have it applied twice.
  const TopoDS_Face duz = TopoDS::Face(yuz.Oriented(TopAbs_FORWARD));
  // Keeps the surface and drops the wires, which are rebuilt below.
  TopoDS_Face sonuc = TopoDS::Face(duz.EmptyCopied());
  for (TopoDS_Iterator tel(duz, /*cumOri=*/false); tel.More(); tel.Next()) {
    TopoDS_Wire yeni_tel;
    yapici.MakeWire(yeni_tel);
    for (TopoDS_Iterator kenar(tel.Value(), /*cumOri=*/false); kenar.More(); kenar.Next()) {
      // The new edge takes over the old one's direction, so the wire still runs on without a
      // break.
      yapici.Add(yeni_tel, kenar.Value().IsSame(eski) ? yeni.Oriented(kenar.Value().Orientation()) : kenar.Value());
    }
    yapici.Add(sonuc, yeni_tel.Oriented(tel.Value().Orientation()));
  }
  return TopoDS::Face(sonuc.Oriented(yuz.Orientation()));
}

}  // namespace

TopoDS_Shape alansiz_yuzlerle(const TopoDS_Shape& kati, bool silindirde) {
  constexpr double TOLERANS = 1e-7;
  BRep_Builder yapici;
  TopTools_IndexedDataMapOfShapeListOfShape kenarin_yuzleri;
  // Lists for each edge the faces that meet at it; the loop below counts from 1 as the map does.
  TopExp::MapShapesAndAncestors(kati, TopAbs_EDGE, TopAbs_FACE, kenarin_yuzleri);
  BRepTools_ReShape degisim;
  TopTools_MapOfShape silindirler;
  std::vector<TopoDS_Face> alansizlar;
  for (int i = 1; i <= kenarin_yuzleri.Extent(); ++i) {
    const TopoDS_Edge kenar = TopoDS::Edge(kenarin_yuzleri.FindKey(i));
    TopoDS_Face duzlem, silindir;
    for (const TopoDS_Shape& yuz : kenarin_yuzleri(i)) {
      const GeomAbs_SurfaceType tur = BRepAdaptor_Surface(TopoDS::Face(yuz)).GetType();
      if (tur == GeomAbs_Plane) duzlem = TopoDS::Face(yuz);
      if (tur == GeomAbs_Cylinder) silindir = TopoDS::Face(yuz);
    }
    double bas = 0, son = 0;
    const Handle(Geom_Curve) egri = BRep_Tool::Curve(kenar, bas, son);
    // Only a straight edge between a plane and a cylinder qualifies, so the round rim of a hole is
    // passed over.
    if (duzlem.IsNull() || silindir.IsNull() || egri.IsNull() || !egri->IsKind(STANDARD_TYPE(Geom_Line))) continue;
    // One edge per cylinder: each replacement is made from the original face, so a second would
    // not contain the first.
    if (!silindirler.Add(silindir)) continue;

    // The cylinder's edge on the same line, between the same vertices, with the same curves on both faces.
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(kenar, v1, v2);
    const TopoDS_Edge ikinci = BRepBuilderAPI_MakeEdge(egri, v1, v2, bas, son);
    for (const TopoDS_Face& yuz : {duzlem, silindir}) {
      double a = 0, b = 0;
      // The face of no area may lie on either surface, so the new edge needs its curve on both.
      yapici.UpdateEdge(ikinci, BRep_Tool::CurveOnSurface(kenar, yuz, a, b), yuz, TOLERANS);
    }
    yapici.Range(ikinci, bas, son);
    // Only noted here and carried out after the loop, so the faces looked at below are still the
    // original ones.
    degisim.Replace(silindir, kenari_degistir(silindir, kenar, ikinci));

    // Each edge runs the other way in the face of no area than in the face it bounds beside it.
    const TopoDS_Face& tasiyan = silindirde ? silindir : duzlem;
    TopLoc_Location yer;
    const Handle(Geom_Surface) yuzey = BRep_Tool::Surface(tasiyan, yer);
    TopoDS_Face alansiz;
    yapici.MakeFace(alansiz, yuzey, yer, TOLERANS);
    TopoDS_Wire tel;
    yapici.MakeWire(tel);
    yapici.Add(tel, kenar.Oriented(TopAbs::Reverse(yonu(duzlem, kenar))));
    // The cylinder is searched for the old edge because it still holds it; the new edge has taken
    // over the same direction.
    yapici.Add(tel, ikinci.Oriented(TopAbs::Reverse(yonu(silindir, kenar))));
    yapici.Add(alansiz, tel);
    alansizlar.push_back(alansiz);
  }
  const TopoDS_Shape degisen = degisim.Apply(kati);
  TopoDS_Shell kabuk;
  yapici.MakeShell(kabuk);
  // All faces go into one shell, so the input should be a single solid without inner cavities.
  for (TopExp_Explorer yuz(degisen, TopAbs_FACE); yuz.More(); yuz.Next()) yapici.Add(kabuk, yuz.Current());
  for (const TopoDS_Face& yuz : alansizlar) yapici.Add(kabuk, yuz);
  TopoDS_Solid sonuc;
  yapici.MakeSolid(sonuc);
  yapici.Add(sonuc, kabuk);
  return sonuc;
}

double hacim(const TopoDS_Shape& sekil) { return kovexbase::hacim_ozellikleri(sekil).Mass(); }

std::filesystem::path step_yaz(const Urun& urun, const std::filesystem::path& dosya, bool sarili_egriler) {
  sustur();
  const Handle(TDocStd_Document) belge = new TDocStd_Document("BinXCAF");
  const Handle(XCAFDoc_ShapeTool) arac = XCAFDoc_DocumentTool::ShapeTool(belge->Main());
  std::map<std::string, TDF_Label> eklenenler;
  urun_ekle(*arac, urun, eklenenler);
  // Brings the assemblies' shapes up to date with the components added above, before the writer
  // reads them.
  arac->UpdateAssemblies();

  STEPCAFControl_Writer yazici;
  // Making the writer resets this.
  Interface_Static::SetIVal("write.surfacecurve.mode", sarili_egriler ? 1 : 0);
  if (!yazici.Perform(belge, os::to_text(dosya).c_str())) throw SystemError("{} was not written", os::to_text(dosya));
  return dosya;
}

int cekirdekle_oku(const std::filesystem::path& dosya, bool aktar) {
  sustur();
  STEPControl_Reader okuyucu;
  if (okuyucu.ReadFile(os::to_text(dosya).c_str()) != IFSelect_RetDone) {
    throw InvalidValue("{} was not read", os::to_text(dosya));
  }
  // Without the transfer the file is only parsed, there is no shape, and the count is 0.
  if (aktar) okuyucu.TransferRoots();
  int sayi = 0;
  // Counts occurrences, so a part placed twice counts as two.
  for (TopExp_Explorer kati(okuyucu.OneShape(), TopAbs_SOLID); kati.More(); kati.Next()) ++sayi;
  return sayi;
}

}  // namespace morvel::test
