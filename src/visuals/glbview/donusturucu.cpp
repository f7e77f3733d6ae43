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

#include "base/os/files.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"

namespace morvel::glbview {
namespace {

/// The kernel's application keeps every document until it is closed.
class Belge {
 public:
  Belge() { XCAFApp_Application::GetApplication()->NewDocument("BinXCAF", belge); }
  ~Belge() { XCAFApp_Application::GetApplication()->Close(belge); }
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

}  // namespace

DonusumKodu donustur(const fs::path& stp, const fs::path& glb, double tol_mm, double tol_aci) {
  DonusumKodu kod = DonusumKodu::cekirdek_hatasi;
  try {
    kod = oku_ve_yaz(os::to_text(stp), os::to_text(glb), tol_mm, tol_aci);
  } catch (const Standard_Failure&) {
    // Reported by the code.
  }
  if (kod != DonusumKodu::tamam) os::discard(glb);
  return kod;
}

}  // namespace morvel::glbview
