// STEP to GLB through an assembly document of the kernel.
#include "visuals/glbview/donusturucu.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <Message_ProgressRange.hxx>
#include <RWGltf_CafWriter.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <optional>

#include "base/error.h"
#include "base/os/files.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kovexworker/kovexworker.h"
#include "intake/step/okuma.h"

namespace morvel::glbview {
namespace {

/// The kernel's application keeps every document until it is closed. Closing leaves its contents, where a layer and
/// each shape on it hold each other by handles and so would outlive the document: it is emptied as well.
class Belge {
 public:
  Belge() { XCAFApp_Application::GetApplication()->NewDocument("BinXCAF", belge); }
  ~Belge() {
    XCAFApp_Application::GetApplication()->Close(belge);
    try {
      belge->Main().Root().ForgetAllAttributes(/*clearChildren=*/true);
    } catch (...) {
      // Nothing more can be done for a document that cannot be emptied.
    }
  }
  Belge(const Belge&) = delete;
  Belge& operator=(const Belge&) = delete;

  Handle(TDocStd_Document) belge;
};

/// The writer takes the triangles that it finds and makes none itself.
void agla(const Handle(TDocStd_Document) & belge, double tol_mm, double tol_aci) {
  TDF_LabelSequence kokler;
  XCAFDoc_DocumentTool::ShapeTool(belge->Main())->GetFreeShapes(kokler);
  for (const TDF_Label& kok : kokler) {
    const BRepMesh_IncrementalMesh ag(XCAFDoc_ShapeTool::GetShape(kok), tol_mm, /*isRelative=*/false, tol_aci);
  }
}

DonusumKodu oku_ve_yaz(const std::string& stp, const std::string& glb, double tol_mm, double tol_aci) {
  const kovexaktarim::AktarimKilidi kilit;
  Belge acik;
  STEPCAFControl_Reader okuyucu;
  if (okuyucu.ReadFile(stp.c_str()) != IFSelect_RetDone) return DonusumKodu::okunamadi;
  if (!okuyucu.Transfer(acik.belge)) return DonusumKodu::aktarilamadi;
  agla(acik.belge, tol_mm, tol_aci);

  RWGltf_CafWriter yazici(glb.c_str(), /*theIsBinary=*/true);
  // By default a node is named after its instance, which no parts list knows.
  yazici.SetNodeNameFormat(RWMesh_NameFormat_Product);
  yazici.SetMergeFaces(true);
  return yazici.Perform(acik.belge, {}, Message_ProgressRange()) ? DonusumKodu::tamam : DonusumKodu::yazilamadi;
}

/// A large assembly is meshed in a minute; this is for a file on which the kernel never ends.
constexpr double DONUSUM_ZAMAN_S = 300;

DonusumKodu burada_donustur(const fs::path& stp, const fs::path& glb, double tol_mm, double tol_aci) {
  // The kernel reads many spellings that the standard allows as a file without geometry, or names its products
  // otherwise: it reads a copy spelled plainly, under the same name. A file that cannot be read is left to it.
  std::optional<os::TempDir> gecici;
  fs::path okunan = stp;
  try {
    const std::string duz = step::duz_yazim(os::read_file(stp));
    gecici.emplace(".step-");
    okunan = *gecici / stp.filename();
    os::write_file(okunan, duz);
  } catch (const Error&) {
    okunan = stp;
  }
  DonusumKodu kod = DonusumKodu::cekirdek_hatasi;
  try {
    kod = oku_ve_yaz(os::to_text(okunan), os::to_text(glb), tol_mm, tol_aci);
  } catch (const Standard_Failure&) {
    // Reported by the code.
  }
  if (kod != DonusumKodu::tamam) os::discard(glb);
  return kod;
}

kovexbase::IsSonucu donusum_isi(const TopoDS_Shape&, const Json& oz) {
  const DonusumKodu kod = burada_donustur(os::to_path(json::text(oz, "stp")), os::to_path(json::text(oz, "glb")),
                                          json::real(oz, "tol_mm"), json::real(oz, "tol_aci"));
  return Json{{"kod", static_cast<int>(kod)}};
}

/// A worker that dies on the file leaves the kernel's error code, and perhaps half a GLB file.
DonusumKodu iscide_donustur(const fs::path& stp, const fs::path& glb, double tol_mm, double tol_aci) {
  const Json oz = {{"stp", os::to_text(fs::absolute(stp))},
                   {"glb", os::to_text(fs::absolute(glb))},
                   {"tol_mm", tol_mm},
                   {"tol_aci", tol_aci}};
  // The messages are not shown: the caller tells the user what the code means.
  const kovexworker::IsSecenekleri secenekler{.zaman = DONUSUM_ZAMAN_S, .sonuc_json = true, .sonucu_tut = false};
  try {
    const Json sonuc = std::get<Json>(kovexworker::calistir({"glb", donusum_isi}, kovexbase::kap({}), oz, secenekler));
    return static_cast<DonusumKodu>(json::to_int(json::at(sonuc, "kod")));
  } catch (const kovexbase::KovexHata&) {
    os::discard(glb);
    return DonusumKodu::cekirdek_hatasi;
  }
}

}  // namespace

DonusumKodu donustur(const fs::path& stp, const fs::path& glb, double tol_mm, double tol_aci) {
  return kovexworker::kapali() ? burada_donustur(stp, glb, tol_mm, tol_aci)
                               : iscide_donustur(stp, glb, tol_mm, tol_aci);
}

kovexbase::IsTablosu isci_isleri() { return {{"glb", donusum_isi}}; }

}  // namespace morvel::glbview
