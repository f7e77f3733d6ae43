// Reads a STEP file into an assembly document and walks its tree down to the placed solids.
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/metin_denetimi.h"
#include "cad/kernel/kovexcore/stepio/urun_eslemesi.h"
#include "cad/kernel/kovexcore/stepio/yerlesim.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_TShape.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/log.h"
#include "base/os/files.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"
#include "cad/kernel/kovexcore/temel.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/step/okuma.h"
#include "intake/step/urun_sekli.h"

namespace morvel::kovexcore {
namespace {

constexpr Logger kLog("kovex");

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

/// A placement in an assembly of the kernel's document: the product placed, where, and the definition that the
/// file's usage names, where that is known.
struct Bilesen {
  TDF_Label urun;
  TopLoc_Location yer;
  std::optional<step::VarlikNo> tanim = {};
};

/// The kernel's placements in an assembly, as it read them.
std::vector<Bilesen> cekirdegin_bilesenleri(const TDF_Label& montaj, const CekirdekKayitlari& kayitlar) {
  TDF_LabelSequence bilesenler;
  XCAFDoc_ShapeTool::GetComponents(montaj, bilesenler);
  std::vector<Bilesen> sonuc;
  for (const TDF_Label& bilesen : bilesenler) {
    TDF_Label urun;
    if (XCAFDoc_ShapeTool::GetReferredShape(bilesen, urun)) {
      sonuc.push_back({urun, XCAFDoc_ShapeTool::GetLocation(bilesen),
                       kayitlar.kullanimin_tanimi(XCAFDoc_ShapeTool::GetShape(bilesen))});
    }
  }
  return sonuc;
}

/// Where the kernel's reading of the file that it was given and the plan of the placements do not agree; the file is
/// then read by the kernel whole.
struct PlanTutmadi {};

/// How far two placements may lie apart and still be one, relative to their distance from the origin, which gives
/// for the turn a part of a billion and for the shift a nanometre where it is a metre.
constexpr double YER_PAYI = 1e-9;

bool ayni_yer(const gp_Trsf& a, const gp_Trsf& b) {
  for (int satir = 1; satir <= 3; ++satir) {
    for (int sutun = 1; sutun <= 4; ++sutun) {
      const double x = a.Value(satir, sutun), y = b.Value(satir, sutun);
      if (!(std::abs(x - y) <= YER_PAYI * std::max({1.0, std::abs(x), std::abs(y)}))) return false;
    }
  }
  return true;
}

/// Every placement in an assembly of which the kernel read the first of each product: the first where the kernel put
/// it, the others where the plan does, each after the first of its product in the order of the file.
std::pair<step::VarlikNo, std::vector<Bilesen>> planin_bilesenleri(const TDF_Label& montaj, const YerlesimPlani& plan) {
  TDF_LabelSequence bilesenler;
  XCAFDoc_ShapeTool::GetComponents(montaj, bilesenler);
  std::optional<step::VarlikNo> ust;
  std::unordered_map<step::VarlikNo, std::pair<step::VarlikNo, std::optional<Bilesen>>> ilkler;  // By the product.
  for (const TDF_Label& bilesen : bilesenler) {
    const std::optional<step::VarlikNo> kullanim = etiketli_kullanim(adi(bilesen));
    const auto bu_ust = kullanim ? plan.ust.find(*kullanim) : plan.ust.end();
    if (bu_ust == plan.ust.end() || (ust && *ust != bu_ust->second)) throw PlanTutmadi{};
    ust = bu_ust->second;
    const auto& yerlesimler = plan.montajlar.at(*ust);
    const auto yerlesim = std::ranges::find(yerlesimler, *kullanim, &Yerlesim::kullanim);
    const TopLoc_Location yer = XCAFDoc_ShapeTool::GetLocation(bilesen);
    if (!ayni_yer(yerlesim->yer, yer.Transformation())) throw PlanTutmadi{};
    TDF_Label urun;
    std::optional<Bilesen> okunan;
    if (XCAFDoc_ShapeTool::GetReferredShape(bilesen, urun)) okunan = Bilesen{urun, yer};
    if (!ilkler.try_emplace(yerlesim->alt, *kullanim, okunan).second) throw PlanTutmadi{};
  }
  if (!ust) throw PlanTutmadi{};
  std::vector<Bilesen> sonuc;
  for (const Yerlesim& yerlesim : plan.montajlar.at(*ust)) {
    const auto ilk = ilkler.find(yerlesim.alt);
    if (ilk == ilkler.end()) throw PlanTutmadi{};
    const auto& [kullanim, okunan] = ilk->second;
    if (!okunan) continue;
    sonuc.push_back(
        {okunan->urun, kullanim == yerlesim.kullanim ? okunan->yer : TopLoc_Location(yerlesim.yer), yerlesim.alt});
  }
  return {*ust, std::move(sonuc)};
}

struct Gezgin {
  const YerlesimPlani* plan = nullptr;
  const CekirdekKayitlari* kayitlar = nullptr;
  std::vector<AdliKati> parcalar;
  std::vector<KatiKaynagi> kaynaklar;  ///< Where the kernel found each part, in the same order.
  int ornek = 0;
  std::unordered_set<step::VarlikNo> acilanlar;  ///< The assemblies of the plan that the walk went into.

  void gez(const TDF_Label& etiket, const TopLoc_Location& yer, int derinlik,
           std::optional<step::VarlikNo> tanim = std::nullopt) {
    if (!XCAFDoc_ShapeTool::IsAssembly(etiket) || derinlik >= AZAMI_MONTAJ_DERINLIGI) {
      // Below that depth the kernel's own shape of the assembly is taken, which holds only the placements it read.
      if (plan && XCAFDoc_ShapeTool::IsAssembly(etiket)) throw PlanTutmadi{};
      return yaprak(etiket, yer, {.kokte = derinlik == 0, .tanim = tanim});
    }
    for (const auto& [urun, bilesen_yeri, bilesen_tanimi] : bilesenler(etiket))
      gez(urun, yer * bilesen_yeri, derinlik + 1, bilesen_tanimi);
  }

  std::vector<Bilesen> bilesenler(const TDF_Label& montaj) {
    if (!plan) return cekirdegin_bilesenleri(montaj, *kayitlar);
    auto [ust, bilesenler] = planin_bilesenleri(montaj, *plan);
    acilanlar.insert(ust);
    return std::move(bilesenler);
  }

  /// Whether the walk went into every assembly of the plan: one that the kernel took for a part would bring only the
  /// placements that it read.
  bool hepsi_acildi() const { return !plan || acilanlar.size() == plan->montajlar.size(); }

  /// `kaynak` without its product shape, which is the label's.
  void yaprak(const TDF_Label& etiket, const TopLoc_Location& yer, KatiKaynagi kaynak) {
    kaynak.urun = XCAFDoc_ShapeTool::GetShape(etiket);
    if (kaynak.urun.IsNull()) return;
    TopoDS_Shape sekil = kaynak.urun;
    // Files do place parts mirrored or scaled, which the kernel would otherwise refuse.
    sekil.Move(yer, /*theRaiseExc=*/false);
    const std::string ad = adi(etiket);
    ++ornek;
    const Sekiller bulunan = katilar(sekil);
    for (const TopoDS_Shape& kati : bulunan) parcalar.push_back({ad, kati, ornek});
    if (bulunan.empty() && icerir(sekil, TopAbs_FACE)) parcalar.push_back({ad, sekil, 0});
    kaynaklar.resize(parcalar.size(), kaynak);
  }
};

/// The kernel's document of one reading, emptied when it goes: the kernel links a layer and each shape on it both
/// ways by handles, which would otherwise keep each other, and all they hold, alive after the document.
class OkumaBelgesi {
 public:
  OkumaBelgesi() = default;
  OkumaBelgesi(const OkumaBelgesi&) = delete;
  OkumaBelgesi& operator=(const OkumaBelgesi&) = delete;
  ~OkumaBelgesi() {
    try {
      belge_->Main().Root().ForgetAllAttributes(/*clearChildren=*/true);
    } catch (...) {
      // Nothing more can be done for a document that cannot be emptied.
    }
  }

  Handle(TDocStd_Document) & belge() { return belge_; }

 private:
  Handle(TDocStd_Document) belge_ = new TDocStd_Document("XmlOcaf");
};

/// A reading of the file by the kernel, and why its solids do not meet the products of the file's structure: empty
/// where they do. It is said only once the faces have been checked, whose damage tells more.
struct CekirdekOkumasi {
  StepIcerigi icerik;
  std::string uyusmazlik;
};

/// The file read through the kernel's document, with the placements of the plan where there is one: the kernel has
/// then read the file of the plan in place of `yol`. The kernel gives the placements; which product each solid is
/// comes from the file's structure, to which each of the kernel's solids is traced back through its record.
CekirdekOkumasi step_adli_oku(const fs::path& yol, const YerlesimPlani* plan = nullptr) {
  OkumaBelgesi okuma;
  Handle(TDocStd_Document)& belge = okuma.belge();
  STEPCAFControl_Reader okuyucu;
  okuyucu.SetNameMode(true);
  dosyayi_yukle(okuyucu, yol);
  okuyucu.Transfer(belge);

  TDF_LabelSequence kokler;
  XCAFDoc_DocumentTool::ShapeTool(belge->Main())->GetFreeShapes(kokler);
  const CekirdekKayitlari kayitlar(okuyucu.ChangeReader());
  Gezgin gezgin{.plan = plan, .kayitlar = &kayitlar};
  for (const TDF_Label& kok : kokler) gezgin.gez(kok, {}, 0);
  if (!gezgin.hepsi_acildi()) throw PlanTutmadi{};
  if (gezgin.parcalar.empty()) throw geometri_yok(yol);
  std::string uyusmazlik = yapiya_gore_adlandir(*step::varliklar_oku(yol), kayitlar, gezgin.parcalar, gezgin.kaynaklar);

  Sekiller sekiller;
  for (const AdliKati& parca : gezgin.parcalar) sekiller.push_back(parca.kati);
  return {{sekiller.size() == 1 ? sekiller.front() : kap(sekiller), std::move(gezgin.parcalar)}, std::move(uyusmazlik)};
}

/// The plan of the file's placements; no value where it has none or its text cannot be read for one.
std::optional<YerlesimPlani> plan_yap(std::string_view metin) {
  try {
    return yerlesim_plani(metin);
  } catch (...) {
    return std::nullopt;
  }
}

/// The file by the plan of its placements: the kernel reads only the first placement of each product in each
/// assembly and leaves the others to the plan. No value where the plan does not hold, or the reading failed in any way,
/// which the reading of the whole file then reports. The caller holds the kernel's lock.
std::optional<CekirdekOkumasi> plana_gore_oku(const fs::path& yol, const YerlesimPlani& plan) {
  try {
    const os::TempDir gecici(".step-");
    const fs::path okunan = gecici / yol.filename();
    os::write_file(okunan, plan.metin);
    return step_adli_oku(okunan, &plan);
  } catch (...) {
    return std::nullopt;
  }
}

/// The file as one unnamed shape: `eksik` says so.
StepIcerigi step_duz_oku(const fs::path& yol, std::string eksik) {
  STEPControl_Reader okuyucu;
  dosyayi_yukle(okuyucu, yol);
  okuyucu.TransferRoots();
  const TopoDS_Shape sekil = okuyucu.OneShape();
  if (!icerir(sekil, TopAbs_FACE)) throw geometri_yok(yol);
  return {sekil, {{"", sekil}}, std::move(eksik)};
}

/// Whether the kernel made a solid of each solid record of the file. A solid one of whose faces it cannot build from
/// its loop and surface, as a loop moved to another face, it leaves out, and what it read of the rest holds together.
bool her_kati_okundu(const step::VarlikTablosu& tablo, const TopoDS_Shape& sekil) {
  const auto kayitlar = std::ranges::count_if(tablo, [](const step::Varlik& varlik) {
    return varlik.tip == "MANIFOLD_SOLID_BREP" || varlik.tip == "BREP_WITH_VOIDS";
  });
  // The placements of one part share its solid.
  std::unordered_set<const TopoDS_TShape*> katilar;
  for (TopExp_Explorer kati(sekil, TopAbs_SOLID); kati.More(); kati.Next())
    katilar.insert(kati.Current().TShape().get());
  return std::cmp_greater_equal(katilar.size(), kayitlar);
}

/// Where the faces show damage that the text does not, as an edge that stands off its surface or a vertex moved to
/// another point, the kernel's reading is taken only where it holds together within the file's own tolerance and holds
/// every solid of the file: the kernel widens the tolerance of whatever does not meet, and so gives a damaged part
/// another volume without a word, and leaves out a solid that it cannot build at all.
void yuzleri_denetle(const fs::path& yol, const StepIcerigi& icerik) {
  // Damage does not depend on the K factor by which the faces would be unfolded.
  const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(yol, std::nullopt);
  const auto hasarli = std::ranges::find_if(okunan.kefilsiz, [](const auto& kati) { return kati.second.hasar; });
  if (hasarli == okunan.kefilsiz.end()) return;
  const auto tablo = step::varliklar_oku(yol);
  const double tolerans = step::birimler(*tablo).tolerans_mm();
  const double sapma = std::max(BRep_Tool::MaxTolerance(icerik.sekil, TopAbs_VERTEX),
                                BRep_Tool::MaxTolerance(icerik.sekil, TopAbs_EDGE));
  if (sapma <= tolerans && BRepCheck_Analyzer(icerik.sekil).IsValid() && her_kati_okundu(*tablo, icerik.sekil)) return;
  const std::string& ad = hasarli->first;
  throw KovexHata("STEP dosyası bozuk: {}{}: {}", ad.empty() ? "" : ad + ": ", hasarli->second.neden,
                  os::to_text(yol.filename()));
}

/// `metin` is the text of the file where it was read, for the plan of its placements.
CekirdekOkumasi cekirdekle_oku(const fs::path& yol, const std::optional<YerlesimPlani>& plan = std::nullopt) {
  const kovexaktarim::AktarimKilidi kilit;
  if (plan) {
    if (std::optional<CekirdekOkumasi> okuma = plana_gore_oku(yol, *plan)) return std::move(*okuma);
  }
  try {
    return step_adli_oku(yol);
  } catch (const Standard_Failure& hata) {
    // Where the kernel fails on the file's structure, its plain reading may still give the shape, without the names
    // of the parts. Only the kernel's failure is taken so: a fault of the engine's own, as an exhausted memory, fails
    // the import by name. The kernel's own words, in its own language, are for the log alone.
    std::string eksik =
        "STEP dosyasının parçaları ayrılamadı, dosya tek şekil olarak, parça adları olmadan okundu (geometri "
        "çekirdeği dosyanın yapısını okuyamadı)";
    kLog.warning("{}: {} ({}: {})", os::to_text(yol.filename()), eksik, hata.DynamicType()->Name(),
                 hata.GetMessageString());
    return {step_duz_oku(yol, std::move(eksik))};
  }
}

/// The reading, once it is known to meet the file's structure.
StepIcerigi yapiya_uyan(CekirdekOkumasi okuma, const fs::path& yol) {
  if (!okuma.uyusmazlik.empty()) {
    throw KovexHata("STEP dosyasının yapısı çekirdeğin okumasıyla uyuşmuyor: {}: {}", okuma.uyusmazlik,
                    os::to_text(yol.filename()));
  }
  return std::move(okuma.icerik);
}

/// A solid that no product's shape holds would go unweighed: every road refuses the file for it, as damage.
void sahipsiz_katilari_denetle(const fs::path& yol) {
  const auto tablo = step::varliklar_oku(yol);
  const auto sekiller = step::urun_sekilleri(*tablo);
  if (sekiller.empty()) return;
  const std::vector<step::VarlikNo> sahipsiz = step::sahipsiz_katilar(*tablo, sekiller);
  if (sahipsiz.empty()) return;
  throw KovexHata("STEP dosyası bozuk: #{} {}: {}: {}", sahipsiz.front(), tablo->tip(sahipsiz.front()),
                  step::SAHIPSIZ_KATI, os::to_text(yol.filename()));
}

}  // namespace

std::optional<StepIcerigi> yerlesimlerden_cozumle(const fs::path& yol, std::string_view metin) {
  const std::optional<YerlesimPlani> plan = plan_yap(metin);
  if (!plan) return std::nullopt;
  const kovexaktarim::AktarimKilidi kilit;
  std::optional<CekirdekOkumasi> okuma = plana_gore_oku(yol, *plan);
  if (!okuma) return std::nullopt;
  return yapiya_uyan(std::move(*okuma), yol);
}

StepIcerigi step_cozumle(const fs::path& yol, bool yerlesimlerden) {
  if (!os::is_file(yol)) return yapiya_uyan(cekirdekle_oku(yol), yol);
  const std::string metin = os::read_file(yol);
  metni_denetle(metin, os::to_text(yol.filename()));
  sahipsiz_katilari_denetle(yol);
  // The kernel reads many spellings that the standard allows, and a file numbered beyond 32 bits, as a file without
  // geometry: it reads a copy spelled plainly, under the same name, whose table is the file's.
  const os::TempDir gecici(".step-");
  const fs::path okunan = gecici / yol.filename();
  const std::string duz = step::duz_yazim(metin);
  os::write_file(okunan, duz);
  CekirdekOkumasi okuma = cekirdekle_oku(okunan, yerlesimlerden ? plan_yap(duz) : std::nullopt);
  yuzleri_denetle(yol, okuma.icerik);
  return yapiya_uyan(std::move(okuma), yol);
}

}  // namespace morvel::kovexcore
