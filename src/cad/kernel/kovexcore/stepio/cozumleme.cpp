// Reads a STEP file into an assembly document and walks its tree down to the placed solids.
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/metin_denetimi.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <algorithm>

#include "base/os/files.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"
#include "cad/kernel/kovexcore/temel.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "okuyucu/step/okuma.h"

namespace morvel::kovexcore {
namespace {

/// An assembly met at this depth counts as one part.
constexpr int AZAMI_MONTAJ_DERINLIGI = 32;

void dosyayi_yukle(auto& okuyucu, const fs::path& yol) {
  if (okuyucu.ReadFile(os::to_text(yol).c_str()) != IFSelect_RetDone) {
    throw KovexHata("STEP dosyası okunamadı: {}", os::to_text(yol.filename()));
  }
}

KovexHata geometri_yok(const fs::path& yol) {
  return {"STEP dosyasında geometri yok: {}", os::to_text(yol.filename())};
}

std::string adi(const TDF_Label& etiket) {
  Handle(TDataStd_Name) ad;
  if (!etiket.FindAttribute(TDataStd_Name::GetID(), ad)) return {};
  return TCollection_AsciiString(ad->Get()).ToCString();
}

struct Gezgin {
  std::vector<AdliKati> parcalar;
  int ornek = 0;

  void gez(const TDF_Label& etiket, const TopLoc_Location& yer, int derinlik) {
    if (!XCAFDoc_ShapeTool::IsAssembly(etiket) || derinlik >= AZAMI_MONTAJ_DERINLIGI) return yaprak(etiket, yer);
    TDF_LabelSequence bilesenler;
    XCAFDoc_ShapeTool::GetComponents(etiket, bilesenler);
    for (const TDF_Label& bilesen : bilesenler) {
      TDF_Label urun;
      if (!XCAFDoc_ShapeTool::GetReferredShape(bilesen, urun)) continue;
      gez(urun, yer * XCAFDoc_ShapeTool::GetLocation(bilesen), derinlik + 1);
    }
  }

  void yaprak(const TDF_Label& etiket, const TopLoc_Location& yer) {
    TopoDS_Shape sekil = XCAFDoc_ShapeTool::GetShape(etiket);
    if (sekil.IsNull()) return;
    // Files do place parts mirrored or scaled, which the kernel would otherwise refuse.
    sekil.Move(yer, /*theRaiseExc=*/false);
    const std::string ad = adi(etiket);
    ++ornek;
    const Sekiller bulunan = katilar(sekil);
    for (const TopoDS_Shape& kati : bulunan) parcalar.push_back({ad, kati, ornek});
    if (bulunan.empty() && icerir(sekil, TopAbs_FACE)) parcalar.push_back({ad, sekil});
  }
};

StepIcerigi step_adli_oku(const fs::path& yol) {
  Handle(TDocStd_Document) belge = new TDocStd_Document("XmlOcaf");
  STEPCAFControl_Reader okuyucu;
  okuyucu.SetNameMode(true);
  dosyayi_yukle(okuyucu, yol);
  okuyucu.Transfer(belge);

  TDF_LabelSequence kokler;
  XCAFDoc_DocumentTool::ShapeTool(belge->Main())->GetFreeShapes(kokler);
  Gezgin gezgin;
  for (const TDF_Label& kok : kokler) gezgin.gez(kok, {}, 0);
  if (gezgin.parcalar.empty()) throw geometri_yok(yol);

  Sekiller sekiller;
  for (const AdliKati& parca : gezgin.parcalar) sekiller.push_back(parca.kati);
  return {sekiller.size() == 1 ? sekiller.front() : kap(sekiller), std::move(gezgin.parcalar)};
}

StepIcerigi step_duz_oku(const fs::path& yol) {
  STEPControl_Reader okuyucu;
  dosyayi_yukle(okuyucu, yol);
  okuyucu.TransferRoots();
  const TopoDS_Shape sekil = okuyucu.OneShape();
  if (!icerir(sekil, TopAbs_FACE)) throw geometri_yok(yol);
  return {sekil, {{"", sekil}}};
}

/// Where the faces show damage that the text does not, as an edge that stands off its surface or a vertex moved to
/// another point, the kernel's reading is taken only where it holds together within the file's own tolerance: the
/// kernel widens the tolerance of whatever does not meet, and so gives a damaged part another volume without a word.
void yuzleri_denetle(const fs::path& yol, const StepIcerigi& icerik) {
  const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(yol);
  const auto hasarli = std::ranges::find_if(okunan.kefilsiz, [](const auto& kati) { return kati.second.hasar; });
  if (hasarli == okunan.kefilsiz.end()) return;
  const double tolerans = step::birimler(*step::varliklar_oku(yol)).tolerans_mm();
  const double sapma = std::max(BRep_Tool::MaxTolerance(icerik.sekil, TopAbs_VERTEX),
                                BRep_Tool::MaxTolerance(icerik.sekil, TopAbs_EDGE));
  if (sapma <= tolerans && BRepCheck_Analyzer(icerik.sekil).IsValid()) return;
  const std::string& ad = hasarli->first;
  throw KovexHata("STEP dosyası bozuk: {}{}: {}", ad.empty() ? "" : ad + ": ", hasarli->second.neden,
                  os::to_text(yol.filename()));
}

StepIcerigi cekirdekle_oku(const fs::path& yol) {
  const kovexaktarim::AktarimKilidi kilit;
  try {
    return step_adli_oku(yol);
  } catch (const KovexHata&) {
    throw;
  } catch (...) {
    return step_duz_oku(yol);
  }
}

}  // namespace

StepIcerigi step_cozumle(const fs::path& yol) {
  if (!os::is_file(yol)) return cekirdekle_oku(yol);
  const std::string metin = os::read_file(yol);
  metni_denetle(metin, os::to_text(yol.filename()));
  // The kernel holds a record's number in 32 bits: a file numbered beyond reads as one without geometry, so it reads a
  // copy numbered from 1, under the same name.
  std::optional<os::TempDir> gecici;
  fs::path okunan = yol;
  if (const std::optional<std::string> kucuk = step::kucuk_numarali(metin)) {
    gecici.emplace(".step-");
    okunan = *gecici / yol.filename();
    os::write_file(okunan, *kucuk);
  }
  StepIcerigi icerik = cekirdekle_oku(okunan);
  yuzleri_denetle(yol, icerik);
  return icerik;
}

}  // namespace morvel::kovexcore
