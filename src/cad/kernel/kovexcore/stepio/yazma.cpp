// The three STEP writers. Each has the kernel fill a STEP model, corrects the names in it, and saves its text.
#include "cad/kernel/kovexcore/stepio/yazma.h"

#include <Interface_Static.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepShape_AdvancedBrepShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "base/os/files.h"
#include "base/text.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"

namespace morvel::kovexcore {
namespace {

constexpr const char* SEMA_AYARI = "write.step.schema";
constexpr const char* AP214 = "AP214IS";

constexpr const char* AKTARILAMADI = "STEP aktarımı başarısız";
/// The kernel's setting of the uncertainty it declares, and the mode in which it declares the value it is given.
constexpr const char* KESINLIK_KIPI = "write.precision.mode";
constexpr int OTURUMUN_KESINLIGI = 2;
constexpr const char* KESINLIK_DEGERI = "write.precision.val";

std::string urun_adi(std::string_view ad) { return std::string(ad.empty() ? VARSAYILAN_URUN : ad); }

/// The uncertainty that a file written within its life declares. The kernel declares the mean of its own tolerances,
/// which may be far below what the source declared and its edges keep to: a reader of the file written would then
/// hold them to less than they were ever drawn to. Without a value the kernel declares its own.
class BildirilenBelirsizlik {
 public:
  explicit BildirilenBelirsizlik(std::optional<double> mm) {
    if (!mm) return;
    metin_ = fmt::format("{:.17g}", *mm);
    kip_.emplace(KESINLIK_KIPI, OTURUMUN_KESINLIGI);
    deger_.emplace(KESINLIK_DEGERI, metin_.c_str());
  }

 private:
  std::string metin_;
  std::optional<kovexaktarim::GeciciAyar> kip_;
  std::optional<kovexaktarim::GeciciAyar> deger_;
};

template <class Varlik>
std::vector<Handle(Varlik)> varliklar(const Handle(StepData_StepModel) & model) {
  std::vector<Handle(Varlik)> sonuc;
  for (int i = 1; i <= model->NbEntities(); ++i) {
    if (const auto varlik = Handle(Varlik)::DownCast(model->Value(i))) sonuc.push_back(varlik);
  }
  return sonuc;
}

std::string step_metni(const Handle(StepData_StepModel) & model) {
  StepData_StepWriter yazici(model);
  yazici.SendModel(Handle(StepData_Protocol)::DownCast(model->Protocol()));
  std::ostringstream metin;
  yazici.Print(metin);
  return std::move(metin).str();
}

void kaydet(const fs::path& yol, std::string_view metin) {
  os::make_dirs(yol.parent_path());
  yazarken_korumali("STEP dosyası yazılamadı", [&] { os::write_atomic(yol, metin); });
}

/// Named products and the assemblies that hold them.
class UrunAgaci {
 public:
  TDF_Label urun(const TopoDS_Shape& sekil, const std::string& ad) {
    return adlandir(arac_->AddShape(bagimsiz(sekil), /*makeAssembly=*/false), ad);
  }

  TDF_Label montaj(const std::string& ad) { return adlandir(arac_->NewShape(), ad); }

  /// A placed copy of a shape already written under the same name is that product once more, at its own place: a
  /// machine of ten thousand equal parts is one part placed ten thousand times, not ten thousand copies of it.
  std::pair<TDF_Label, TopLoc_Location> yerlesik_urun(const TopoDS_Shape& sekil, const std::string& ad) {
    const TopoDS_Shape yalin = sekil.Located({});
    if (const auto yer = yerlesikler_.find({yalin, ad}); yer != yerlesikler_.end())
      return {yer->second, sekil.Location()};
    if (!eklenenler_.insert(yalin).second) return {urun(sekil, ad), {}};  // Written under another name: a copy.
    const TDF_Label etiket = adlandir(arac_->AddShape(yalin, /*makeAssembly=*/false), ad);
    yerlesikler_.emplace(std::pair{yalin, ad}, etiket);
    return {etiket, sekil.Location()};
  }

  void yerlestir(const TDF_Label& montaj, const TDF_Label& bilesen, const TopLoc_Location& yer = {}) {
    arac_->AddComponent(montaj, bilesen, yer);
  }

  /// The model is good for as long as this tree lives.
  Handle(StepData_StepModel) aktar() {
    arac_->UpdateAssemblies();
    yazici_.SetNameMode(true);
    // The tree holds no colours, layers or measured properties, and the kernel looks for them among the children of
    // every assembly once for each of its placements.
    yazici_.SetColorMode(false);
    yazici_.SetLayerMode(false);
    yazici_.SetPropsMode(false);
    if (!yazici_.Transfer(belge_, STEPControl_AsIs)) throw KovexHata(AKTARILAMADI);
    return yazici_.ChangeWriter().Model();
  }

 private:
  static TDF_Label adlandir(const TDF_Label& etiket, const std::string& ad) {
    TDataStd_Name::Set(etiket, TCollection_ExtendedString(ad.c_str(), /*isMultiByte=*/true));
    return etiket;
  }

  /// The kernel makes one product of all placements of a geometry, and one name survives. So a shape that is placed,
  /// or has been added before, is copied with its placement worked in.
  TopoDS_Shape bagimsiz(const TopoDS_Shape& sekil) {
    if (sekil.Location().IsIdentity() && eklenenler_.insert(sekil).second) return sekil;
    return donustur(sekil.Located({}), sekil.Location().Transformation());
  }

  Handle(TDocStd_Document) belge_ = new TDocStd_Document("XmlXCAF");
  Handle(XCAFDoc_ShapeTool) arac_ = XCAFDoc_DocumentTool::ShapeTool(belge_->Main());
  STEPCAFControl_Writer yazici_;
  std::unordered_set<TopoDS_Shape, SekilOzeti, AyniSekil> eklenenler_;
  struct YerlesikOzeti {
    std::size_t operator()(const std::pair<TopoDS_Shape, std::string>& anahtar) const {
      return SekilOzeti{}(anahtar.first) ^ std::hash<std::string>{}(anahtar.second);
    }
  };
  struct AyniYerlesik {
    bool operator()(const std::pair<TopoDS_Shape, std::string>& a,
                    const std::pair<TopoDS_Shape, std::string>& b) const {
      return a.first.IsSame(b.first) && a.second == b.second;
    }
  };
  std::unordered_map<std::pair<TopoDS_Shape, std::string>, TDF_Label, YerlesikOzeti, AyniYerlesik> yerlesikler_;
};

/// What a product is known by: its part number as its id, and its name. A part of no number has an empty id, so that
/// no reader takes a word of its name for a number it never had.
struct UrunKimligi {
  std::string no;
  std::string ad;

  static UrunKimligi of(std::string_view no, std::string_view ad) { return {std::string(no), urun_adi(ad)}; }

  /// What the kernel writes the product under, before its id and name are set: its number, else its name.
  const std::string& etiket() const { return no.empty() ? ad : no; }

  bool ayni(const UrunKimligi& oteki) const { return no == oteki.no && ad == oteki.ad; }
};

void kimligi_yaz(StepBasic_Product& urun, const UrunKimligi& kimlik) {
  urun.SetId(new TCollection_HAsciiString(kimlik.no.c_str()));
  urun.SetName(new TCollection_HAsciiString(kimlik.ad.c_str()));
}

std::string tek_urun_metni(const TopoDS_Shape& sekil, const UrunKimligi& kimlik, std::optional<double> belirsizlik_mm) {
  const kovexaktarim::AktarimKilidi kilit;
  const BildirilenBelirsizlik belirsizlik(belirsizlik_mm);
  const kovexaktarim::GeciciAyar sema(SEMA_AYARI, AP214);
  const kovexaktarim::GeciciAyar montajsiz("write.step.assembly", 0);
  STEPControl_Writer yazici;
  if (yazici.Transfer(sekil, STEPControl_AsIs) != IFSelect_RetDone) throw KovexHata(AKTARILAMADI);
  // The kernel's own setting for the name would get a running number appended.
  for (const auto& urun : varliklar<StepBasic_Product>(yazici.Model())) kimligi_yaz(*urun, kimlik);
  return step_metni(yazici.Model());
}

/// The shells and faces that lie in no solid.
Sekiller serbest_yuzeyler(const TopoDS_Shape& govde) {
  Sekiller sonuc;
  for (TopExp_Explorer kabuk(govde, TopAbs_SHELL, TopAbs_SOLID); kabuk.More(); kabuk.Next()) {
    sonuc.push_back(kabuk.Current());
  }
  for (TopExp_Explorer yuz(govde, TopAbs_FACE, TopAbs_SHELL); yuz.More(); yuz.Next()) sonuc.push_back(yuz.Current());
  return sonuc;
}

/// A body's product: a part placed from the library under its number and the name of its model, any other record
/// under its name alone; a record without a display name, as a product imported unnamed, under its name in its source.
UrunKimligi kaydin_kimligi(const GovdeKaydi& kayit) {
  if (kayit.no.empty()) return UrunKimligi::of("", kayit.ad.empty() ? kayit.ic : kayit.ad);
  return UrunKimligi::of(kayit.no, kayit.ic.empty() ? kayit.ad : kayit.ic);
}

/// The products are written under their numbers, each then given its name: two parts of one name and different
/// numbers stay two products.
std::string adli_urunler_metni(const TopoDS_Shape& govde, const UrunKimligi& model, std::span<const GovdeKaydi> adlilar,
                               std::span<const YuzeyKaydi> yuzeyler, std::optional<double> belirsizlik_mm) {
  std::unordered_map<TopoDS_Shape, UrunKimligi, SekilOzeti, AyniSekil> kimlikler;
  for (const GovdeKaydi& kayit : adlilar) kimlikler.try_emplace(kayit.sekil, kaydin_kimligi(kayit));
  std::unordered_map<std::string, UrunKimligi> etiketler;
  const auto urun = [&](UrunAgaci& agac, const TopoDS_Shape& sekil, const UrunKimligi& kimlik) {
    etiketler.try_emplace(kimlik.etiket(), kimlik);
    agac.urun(sekil, kimlik.etiket());
  };

  const kovexaktarim::AktarimKilidi kilit;
  const BildirilenBelirsizlik belirsizlik(belirsizlik_mm);
  UrunAgaci agac;
  const Sekiller govdenin = katilar(govde);
  const Sekiller serbest = serbest_yuzeyler(govde);
  const bool hepsi_kayitli =
      !govdenin.empty() && serbest.empty() && yuzeyler.empty() &&
      std::ranges::all_of(govdenin, [&](const TopoDS_Shape& kati) { return kimlikler.contains(kati); });
  // A model whose one solid is a part it places or imports under a number and name of their own holds that part as
  // an assembly holds its parts: written alone, the part would stand for the model, and the model's own number and
  // name, which the bridge gives the job's root, would be in no record of the file.
  const bool montaj = hepsi_kayitli && (govdenin.size() > 1 || !kimlikler.at(govdenin.front()).ayni(model));
  if (montaj) {
    // An assembly of placed parts is the model's product, holding each part once and placing it as often as the model
    // does, as the bridge writes it: the analysis reads the assembly's number and name, and a copy costs a placement.
    etiketler.try_emplace(model.etiket(), model);
    const TDF_Label kok = agac.montaj(model.etiket());
    for (const TopoDS_Shape& kati : govdenin) {
      const UrunKimligi& kimlik = kimlikler.at(kati);
      etiketler.try_emplace(kimlik.etiket(), kimlik);
      const auto [urun, yer] = agac.yerlesik_urun(kati, kimlik.etiket());
      agac.yerlestir(kok, urun, yer);
    }
  } else {
    for (const TopoDS_Shape& kati : govdenin) urun(agac, kati, kimlikler.contains(kati) ? kimlikler.at(kati) : model);
  }
  if (!serbest.empty()) urun(agac, kap(serbest), model);
  for (std::size_t i = 0; i < yuzeyler.size(); ++i) {
    urun(agac, yuzeyler[i].sekil, UrunKimligi::of("", fmt::format("{} yüzey {}", model.ad, i + 1)));
  }
  const Handle(StepData_StepModel) yazilan = agac.aktar();
  for (const auto& urun : varliklar<StepBasic_Product>(yazilan)) {
    const std::string etiket = urun->Id() ? urun->Id()->ToCString() : "";
    if (const auto kimlik = etiketler.find(etiket); kimlik != etiketler.end()) kimligi_yaz(*urun, kimlik->second);
  }
  return step_metni(yazilan);
}

/// The identifier of the product that a shape definition belongs to; empty for one that belongs to a placement.
std::string urun_kimligi(const StepShape_ShapeDefinitionRepresentation& tanim) {
  const auto ozellik = tanim.Definition().PropertyDefinition();
  const auto urun = ozellik ? ozellik->Definition().ProductDefinition() : nullptr;
  return urun ? urun->Formation()->OfProduct()->Id()->ToCString() : "";
}

void gosterimleri_adlandir(const Handle(StepData_StepModel) & model) {
  for (const auto& tanim : varliklar<StepShape_ShapeDefinitionRepresentation>(model)) {
    const auto gosterim = Handle(StepShape_AdvancedBrepShapeRepresentation)::DownCast(tanim->UsedRepresentation());
    if (!gosterim || (gosterim->Name() && !gosterim->Name()->IsEmpty())) continue;
    const std::string ad = urun_kimligi(*tanim);
    if (!ad.empty()) gosterim->SetName(new TCollection_HAsciiString((ad + "-MODEL").c_str()));
  }
}

}  // namespace

TopoDS_Shape aktarilacak_sekil(const TopoDS_Shape& govde, std::span<const YuzeyKaydi> yuzeyler) {
  if (govde.IsNull() && yuzeyler.empty()) throw KovexHata("Dışa aktarılacak bir katı ya da yüzey yok");
  if (yuzeyler.empty()) return govde;
  Sekiller parcalar;
  if (!govde.IsNull()) parcalar.push_back(govde);
  for (const YuzeyKaydi& yuzey : yuzeyler) parcalar.push_back(yuzey.sekil);
  return kap(parcalar);
}

void step_yaz(const TopoDS_Shape& govde, const fs::path& yol, std::string_view ad, std::span<const GovdeKaydi> adlilar,
              std::span<const YuzeyKaydi> yuzeyler, std::string_view no, std::optional<double> belirsizlik_mm) {
  const TopoDS_Shape hepsi = aktarilacak_sekil(govde, yuzeyler);
  const UrunKimligi model = UrunKimligi::of(text::trim(no), ad);
  std::optional<std::string> metin;
  if (!adlilar.empty()) {
    metin = dene([&] { return adli_urunler_metni(govde, model, adlilar, yuzeyler, belirsizlik_mm); });
  }
  if (!metin) metin = tek_urun_metni(hepsi, model, belirsizlik_mm);
  kaydet(yol, *metin);
}

void step_montaj_yaz(std::span<const MontajKatisi> katilar, const fs::path& yol, std::string_view kok_ad,
                     const std::map<std::string, int>& grup_adet, std::optional<double> belirsizlik_mm) {
  if (katilar.empty()) throw KovexHata("Analiz edilecek bir katı yok");

  const kovexaktarim::AktarimKilidi kilit;
  const kovexaktarim::GeciciAyar yalin_egriler("write.surfacecurve.mode", 0);
  const BildirilenBelirsizlik belirsizlik(belirsizlik_mm);
  Interface_Static::SetCVal(SEMA_AYARI, AP214);
  UrunAgaci agac;
  const TDF_Label kok = agac.montaj(urun_adi(kok_ad));
  std::map<std::string, TDF_Label> montajlar{{"", kok}};
  for (const auto& [ad, kati, grup] : katilar) {
    if (kati.IsNull()) throw KovexHata(AKTARILAMADI);
    const auto [urun, yer] = agac.yerlesik_urun(kati, ad);
    if (!montajlar.contains(grup)) {
      montajlar[grup] = agac.montaj(grup);
      const int adet = grup_adet.contains(grup) ? std::max(1, grup_adet.at(grup)) : 1;
      for (int i = 0; i < adet; ++i) agac.yerlestir(kok, montajlar[grup]);
    }
    agac.yerlestir(montajlar[grup], urun, yer);
  }

  const Handle(StepData_StepModel) model = agac.aktar();
  gosterimleri_adlandir(model);
  kaydet(yol, step_metni(model));
}

}  // namespace morvel::kovexcore
