// Traces the kernel's solids back to the records they were made of, and names them by the products that hold these.
#include "cad/kernel/kovexcore/stepio/urun_eslemesi.h"

#include <fmt/core.h>
#include <BRepBuilderAPI_Copy.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepData_StepModel.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepShape_ManifoldSolidBrep.hxx>
#include <StepShape_ShellBasedSurfaceModel.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <algorithm>
#include <unordered_set>

#include "intake/step/step.h"
#include "intake/step/urun_sekli.h"
#include "intake/step/urun_yapisi.h"

namespace morvel::kovexcore {
namespace {

using step::VarlikNo;

const void* anahtar(const TopoDS_Shape& sekil) { return sekil.TShape().get(); }

/// The solid records that each product definition's shape holds, the other way round: each record's definitions,
/// in file order.
std::unordered_map<VarlikNo, std::vector<VarlikNo>> sahipleri(const OrderedMap<VarlikNo, step::UrunSekli>& sekiller) {
  std::unordered_map<VarlikNo, std::vector<VarlikNo>> sonuc;
  for (const auto& [tanim, sekil] : sekiller) {
    for (const VarlikNo kati : sekil.katilar) {
      std::vector<VarlikNo>& tanimlar = sonuc[kati];
      if (std::ranges::find(tanimlar, tanim) == tanimlar.end()) tanimlar.push_back(tanim);
    }
  }
  return sonuc;
}

/// The name that the kernel gives a product: its name, else its id.
std::string urun_adi(const step::Tanim& tanim) { return tanim.urun_ismi.empty() ? tanim.urun_adi : tanim.urun_ismi; }

/// The part's number where the file names its product apart from its id, as the analysis numbers the product. Where
/// the id is all that the product is called, there is none: its name numbers it wherever it is read, as the analysis
/// numbers a name among the others of its file.
std::string urun_no(const step::Tanim& tanim) {
  if (tanim.urun_ismi.empty() && !tanim.urun_adi.empty()) return {};
  return step::urun_numarasi(tanim.urun_adi, tanim.urun_ismi).no;
}

/// The definitions that some assembly of the file places.
std::unordered_set<VarlikNo> yerlesenler(const step::UrunYapisi& yapi) {
  std::unordered_set<VarlikNo> sonuc;
  for (const auto& [tanim, bilgi] : yapi.tanimlar) {
    for (const auto& [cocuk, adet] : bilgi.cocuklar) sonuc.insert(cocuk);
  }
  return sonuc;
}

std::string kayit(const step::VarlikTablosu& tablo, VarlikNo no) { return fmt::format("#{} {}", no, tablo.tip(no)); }

/// Names each part by the structure's product, and gives every product a part. Throws the reason as text where
/// the two readings do not meet.
class Eslestirme {
 public:
  Eslestirme(const step::VarlikTablosu& tablo, const CekirdekKayitlari& kayitlar, std::vector<AdliKati>& parcalar)
      : tablo_(tablo),
        kayitlar_(kayitlar),
        parcalar_(parcalar),
        sekiller_(step::urun_sekilleri(tablo)),
        sahipler_(sahipleri(sekiller_)),
        yapi_(step::urun_yapisi(tablo)) {}

  bool urunsuz() const { return sekiller_.empty(); }

  std::string parcayi_esle(std::size_t i, const KatiKaynagi& kaynak) {
    AdliKati& parca = parcalar_[i];
    const std::vector<VarlikNo> kaynaklar = kayitlar_.kaynaklari(parca.kati);
    if (kaynaklar.empty()) {
      return fmt::format("çekirdeğin okuduğu bir katı dosyanın hiçbir katı kaydından gelmiyor ({})",
                         parca.ad.empty() ? "adsız" : parca.ad);
    }
    // What the kernel read of the product beside its parts, as a surface beside its solids, it did read.
    if (okunan_urunler_.insert(kaynak.urun.TShape().get()).second) {
      for (const VarlikNo no : kayitlar_.yuzlerin_kaynaklari(kaynak.urun)) okunanlar_.insert(no);
    }
    std::optional<VarlikNo> tanim;
    const std::vector<VarlikNo> cekirdegin = kayitlar_.tanimlari(kaynak.urun);
    for (const VarlikNo no : kaynaklar) {
      okunanlar_.insert(no);
      const auto sahip = sahipler_.find(no);
      if (sahip == sahipler_.end()) return kayit(tablo_, no) + ": " + std::string(step::SAHIPSIZ_KATI);
      if (kaynak.kokte) kokte_okunan_.try_emplace(no, i);
      if (tanim) continue;
      const auto ortak = std::ranges::find_if(
          sahip->second, [&](VarlikNo aday) { return std::ranges::find(cekirdegin, aday) != cekirdegin.end(); });
      // The usage that placed it says which of the definitions that share its representation it is.
      const bool yerlesen = kaynak.tanim && std::ranges::find(sahip->second, *kaynak.tanim) != sahip->second.end();
      tanim = yerlesen ? *kaynak.tanim : ortak != sahip->second.end() ? *ortak : sahip->second.front();
    }
    bulunanlar_.insert(*tanim);
    // The kernel's name is that of one product: where it made the shape of others too, or of another product than
    // the one whose shape holds the solid, the structure's product names the part. Its number is the product's
    // always: products of one name may differ in their ids.
    if (cekirdegin.size() != 1 || cekirdegin.front() != *tanim) {
      adlandir(parca, *tanim);
    } else {
      numarala(parca, *tanim);
    }
    return {};
  }

  /// A product whose solids the kernel gave another: a root of the file gets a copy of them; a placed one, whose
  /// placements the kernel merged with the other's where no usage told them apart, cannot be told apart.
  std::string urunleri_tamamla() {
    const std::unordered_set<VarlikNo> yerlesen = yerlesenler(yapi_);
    int ornek = 0;
    for (const AdliKati& parca : parcalar_) ornek = std::max(ornek, parca.ornek);
    for (const auto& [tanim, sekil] : sekiller_) {
      if (sekil.katilar.empty() || bulunanlar_.contains(tanim)) continue;
      const bool kopyalanir = !yerlesen.contains(tanim) && std::ranges::all_of(sekil.katilar, [&](VarlikNo kati) {
        return kokte_okunan_.contains(kati);
      });
      if (!kopyalanir) {
        return fmt::format("#{} ürününün katısı {} çekirdeğin okumasında başka bir ürünün", tanim,
                           kayit(tablo_, sekil.katilar.front()));
      }
      ++ornek;
      for (const VarlikNo kati : sekil.katilar) {
        AdliKati kopya = parcalar_[kokte_okunan_.at(kati)];
        // A solid of its own, sharing the geometry: whoever tells parts apart by their solids sees two products.
        kopya.kati = BRepBuilderAPI_Copy(kopya.kati, /*copyGeom=*/false).Shape();
        kopya.ornek = kopya.ornek == 0 ? 0 : ornek;
        adlandir(kopya, tanim);
        parcalar_.push_back(std::move(kopya));
      }
    }
    for (const auto& [kati, tanimlar] : sahipler_) {
      if (!okunanlar_.contains(kati)) return kayit(tablo_, kati) + ": çekirdek bu katıyı okumadı";
    }
    return {};
  }

 private:
  void adlandir(AdliKati& parca, VarlikNo tanim) const {
    const step::Tanim* bulunan = yapi_.tanimlar.find(tanim);
    parca.ad = bulunan ? urun_adi(*bulunan) : "";
    numarala(parca, tanim);
  }

  void numarala(AdliKati& parca, VarlikNo tanim) const {
    const step::Tanim* bulunan = yapi_.tanimlar.find(tanim);
    parca.no = bulunan ? urun_no(*bulunan) : "";
  }

  const step::VarlikTablosu& tablo_;
  const CekirdekKayitlari& kayitlar_;
  std::vector<AdliKati>& parcalar_;
  const OrderedMap<VarlikNo, step::UrunSekli> sekiller_;
  const std::unordered_map<VarlikNo, std::vector<VarlikNo>> sahipler_;
  const step::UrunYapisi yapi_;
  std::unordered_set<VarlikNo> okunanlar_;                  ///< The solid records that the kernel read.
  std::unordered_set<const void*> okunan_urunler_;          ///< The product shapes whose records are among these.
  std::unordered_set<VarlikNo> bulunanlar_;                 ///< The definitions that a part was found for.
  std::unordered_map<VarlikNo, std::size_t> kokte_okunan_;  ///< A solid record → the first root part made of it.
};

}  // namespace

CekirdekKayitlari::CekirdekKayitlari(const STEPControl_Reader& okuyucu) {
  const Handle(XSControl_WorkSession) oturum = okuyucu.WS();
  if (oturum.IsNull() || oturum->TransferReader().IsNull()) return;
  const Handle(Transfer_TransientProcess) aktarim = oturum->TransferReader()->TransientProcess();
  const Handle(StepData_StepModel) model = Handle(StepData_StepModel)::DownCast(oturum->Model());
  if (aktarim.IsNull() || model.IsNull()) return;
  for (int i = 1; i <= aktarim->NbMapped(); ++i) {
    const Handle(Standard_Transient)& varlik = aktarim->Mapped(i);
    const bool kati = varlik->IsKind(STANDARD_TYPE(StepShape_ManifoldSolidBrep));
    const bool yuzey = varlik->IsKind(STANDARD_TYPE(StepShape_ShellBasedSurfaceModel));
    const bool tanim = varlik->IsKind(STANDARD_TYPE(StepBasic_ProductDefinition));
    const auto kullanim = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(varlik);
    if (!kati && !yuzey && !tanim && kullanim.IsNull()) continue;
    const TopoDS_Shape sekil = TransferBRep::ShapeResult(aktarim, varlik);
    if (sekil.IsNull()) continue;
    if (!kullanim.IsNull()) {
      const Handle(StepBasic_ProductDefinition) yerlesen = kullanim->RelatedProductDefinition();
      if (!yerlesen.IsNull()) {
        kullanimlar_[anahtar(sekil)].emplace_back(sekil.Location(), static_cast<VarlikNo>(model->IdentLabel(yerlesen)));
      }
      continue;
    }
    const auto no = static_cast<VarlikNo>(model->IdentLabel(varlik));
    if (tanim) {
      tanimlar_[anahtar(sekil)].push_back(no);
      continue;
    }
    for (TopExp_Explorer k(sekil, TopAbs_SOLID); k.More(); k.Next()) katilar_.try_emplace(anahtar(k.Current()), no);
    for (TopExp_Explorer y(sekil, TopAbs_FACE); y.More(); y.Next()) yuzler_.try_emplace(anahtar(y.Current()), no);
  }
}

std::vector<VarlikNo> CekirdekKayitlari::kaynaklari(const TopoDS_Shape& sekil) const {
  if (sekil.ShapeType() == TopAbs_SOLID) {
    if (const auto kati = katilar_.find(anahtar(sekil)); kati != katilar_.end()) return {kati->second};
  }
  std::vector<VarlikNo> sonuc;
  for (TopExp_Explorer y(sekil, TopAbs_FACE); y.More(); y.Next()) {
    const auto yuz = yuzler_.find(anahtar(y.Current()));
    if (yuz == yuzler_.end()) return {};
    if (std::ranges::find(sonuc, yuz->second) == sonuc.end()) sonuc.push_back(yuz->second);
  }
  return sonuc;
}

std::vector<VarlikNo> CekirdekKayitlari::yuzlerin_kaynaklari(const TopoDS_Shape& sekil) const {
  std::vector<VarlikNo> sonuc;
  for (TopExp_Explorer y(sekil, TopAbs_FACE); y.More(); y.Next()) {
    const auto yuz = yuzler_.find(anahtar(y.Current()));
    if (yuz != yuzler_.end() && std::ranges::find(sonuc, yuz->second) == sonuc.end()) sonuc.push_back(yuz->second);
  }
  return sonuc;
}

std::vector<VarlikNo> CekirdekKayitlari::tanimlari(const TopoDS_Shape& urun) const {
  const auto bulunan = tanimlar_.find(anahtar(urun));
  return bulunan == tanimlar_.end() ? std::vector<VarlikNo>{} : bulunan->second;
}

std::optional<VarlikNo> CekirdekKayitlari::kullanimin_tanimi(const TopoDS_Shape& yerlesen) const {
  const auto bulunan = kullanimlar_.find(anahtar(yerlesen));
  if (bulunan == kullanimlar_.end()) return std::nullopt;
  std::optional<VarlikNo> sonuc;
  for (const auto& [yer, tanim] : bulunan->second) {
    if (!yer.IsEqual(yerlesen.Location())) continue;
    // Two usages that place one shape at one place, of two definitions, tell nothing.
    if (sonuc && *sonuc != tanim) return std::nullopt;
    sonuc = tanim;
  }
  return sonuc;
}

std::string yapiya_gore_adlandir(const step::VarlikTablosu& tablo, const CekirdekKayitlari& kayitlar,
                                 std::vector<AdliKati>& parcalar, const std::vector<KatiKaynagi>& kaynaklar) {
  Eslestirme eslestirme(tablo, kayitlar, parcalar);
  if (eslestirme.urunsuz()) return {};
  for (std::size_t i = 0; i < kaynaklar.size(); ++i) {
    if (std::string neden = eslestirme.parcayi_esle(i, kaynaklar[i]); !neden.empty()) return neden;
  }
  return eslestirme.urunleri_tamamla();
}

}  // namespace morvel::kovexcore
