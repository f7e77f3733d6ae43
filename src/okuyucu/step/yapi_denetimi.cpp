// Tells the files whose product structure does not list all of their parts.
#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "okuyucu/step/okuma.h"
#include "okuyucu/step/parametre.h"
#include "okuyucu/step/step.h"
#include "okuyucu/step/varliklar.h"

namespace morvel::step {

std::string yapi_eksik(const std::filesystem::path& dosya) {
  const auto tablo = varliklar_oku(dosya);
  const auto basvuru_sayisi = [&](const Varlik& varlik, std::string_view tip) {
    return std::ranges::count_if(refler(varlik.param), [&](VarlikNo no) { return tablo->tip(no) == tip; });
  };

  // Typically a welded group that was exported as one part.
  const auto cok_katili = std::ranges::count_if(*tablo, [&](const Varlik& varlik) {
    return varlik.tip.ends_with("SHAPE_REPRESENTATION") && basvuru_sayisi(varlik, "MANIFOLD_SOLID_BREP") > 1;
  });
  if (cok_katili > 0) return fmt::format("{} üründe birden çok katı var", cok_katili);

  const auto cozulemeyen = std::ranges::count_if(*tablo, [&](const Varlik& varlik) {
    return varlik.tip == "NEXT_ASSEMBLY_USAGE_OCCURRENCE" && basvuru_sayisi(varlik, "PRODUCT_DEFINITION") < 2;
  });
  if (cozulemeyen > 0) return fmt::format("{} montaj ilişkisi çözülemedi", cozulemeyen);
  return "";
}

namespace {

/// The relations by which a product definition is used in another, its parent being their fourth attribute.
bool montaj_iliskisi(std::string_view tip) {
  return text::is_one_of(
      tip, {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", "ASSEMBLY_COMPONENT_USAGE", "QUANTIFIED_ASSEMBLY_COMPONENT_USAGE",
            "PROMISSORY_USAGE_OCCURRENCE", "SPECIFIED_HIGHER_USAGE_OCCURRENCE"});
}

bool urun_tanimi(std::string_view tip) {
  return tip == "PRODUCT_DEFINITION" || tip == "PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS";
}

/// The references of one attribute; none where the record has fewer.
std::vector<VarlikNo> niteligin_refleri(const Varlik& varlik, std::size_t sira) {
  const std::vector<std::string_view> nitelik = nitelikler(varlik.param);
  return sira < nitelik.size() ? refler(nitelik[sira]) : std::vector<VarlikNo>{};
}

/// The product's name through its formation, as far as the records lead; empty where they do not.
std::string urun_adi(const VarlikTablosu& tablo, const Varlik& tanim) {
  for (const VarlikNo surum : niteligin_refleri(tanim, 2)) {
    const Varlik* formasyon = tablo.bul(surum);
    if (!formasyon) continue;
    for (const VarlikNo urun : refler(formasyon->param)) {
      if (tablo.tip(urun) != "PRODUCT") continue;
      const std::vector<std::string> adlar = dizeler(tablo.param(urun));
      if (adlar.size() > 1) return adlar[1];
      if (!adlar.empty()) return adlar[0];
    }
  }
  return "";
}

}  // namespace

std::vector<std::string> sekilsiz_parcalar(const VarlikTablosu& tablo) {
  std::unordered_set<VarlikNo> ebeveynler;
  std::unordered_map<VarlikNo, VarlikNo> sekil_tanimlari;  // Product definition shape → what it is the shape of.
  std::unordered_set<VarlikNo> sekilli;                    // Product definition shapes that a representation gives.
  for (const Varlik& varlik : tablo) {
    if (montaj_iliskisi(varlik.tip)) {
      for (const VarlikNo ebeveyn : niteligin_refleri(varlik, 3)) ebeveynler.insert(ebeveyn);
    } else if (varlik.tip == "PRODUCT_DEFINITION_SHAPE") {
      for (const VarlikNo tanim : niteligin_refleri(varlik, 2)) sekil_tanimlari.emplace(varlik.no, tanim);
    } else if (varlik.tip == "SHAPE_DEFINITION_REPRESENTATION") {
      for (const VarlikNo sekil : niteligin_refleri(varlik, 0)) sekilli.insert(sekil);
    }
  }
  std::unordered_set<VarlikNo> sekli_olan;
  std::unordered_set<VarlikNo> sekli_tanimli;
  for (const auto& [sekil, tanim] : sekil_tanimlari) {
    sekli_tanimli.insert(tanim);
    if (sekilli.contains(sekil)) sekli_olan.insert(tanim);
  }
  std::vector<std::string> sonuc;
  for (const Varlik& varlik : tablo) {
    if (!urun_tanimi(varlik.tip) || sekli_olan.contains(varlik.no)) continue;
    // An assembly may be written without a shape of its own; one whose shape is defined and given by nothing has lost
    // it, and with it the placements of its parts.
    if (ebeveynler.contains(varlik.no) && !sekli_tanimli.contains(varlik.no)) continue;
    const std::string ad = urun_adi(tablo, varlik);
    sonuc.push_back(ad.empty() ? fmt::format("#{} ürünü hiçbir şekle bağlı değil", varlik.no)
                               : fmt::format("#{} ürünü ({}) hiçbir şekle bağlı değil", varlik.no, ad));
  }
  return sonuc;
}

namespace {

/// What a part's solid may be written as; a placement or curves alone make none.
bool kati_ogesi(std::string_view tip) {
  return text::is_one_of(tip, {"MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS", "FACETED_BREP", "SHELL_BASED_SURFACE_MODEL"});
}

/// The representations that one holds, or points to through a plain relation or a mapped item: the layout in which a
/// representation of placements only points to the one that holds the solid. The relations that place an assembly's
/// parts are complex instances, and are not followed, so that no part takes another's solid for its own.
class TemsilAgi {
 public:
  explicit TemsilAgi(const VarlikTablosu& tablo) : tablo_(tablo) {
    for (const Varlik& varlik : tablo) {
      if (varlik.tip == "SHAPE_REPRESENTATION_RELATIONSHIP" || varlik.tip == "REPRESENTATION_RELATIONSHIP") {
        const std::vector<VarlikNo> uclar = refler(varlik.param);
        if (uclar.size() < 2) continue;
        komsular_[uclar[0]].push_back(uclar[1]);
        komsular_[uclar[1]].push_back(uclar[0]);
      }
    }
  }

  /// Whether a solid is reached from the representation.
  bool katili(VarlikNo temsil) const {
    std::unordered_set<VarlikNo> gorulen;
    std::vector<VarlikNo> sira{temsil};
    while (!sira.empty()) {
      const VarlikNo no = sira.back();
      sira.pop_back();
      if (!gorulen.insert(no).second) continue;
      const Varlik* varlik = tablo_.bul(no);
      if (!varlik || !varlik->tip.ends_with("REPRESENTATION")) continue;
      for (const VarlikNo oge : refler(varlik->param)) {
        const std::string_view tip = tablo_.tip(oge);
        if (kati_ogesi(tip)) return true;
        if (tip == "MAPPED_ITEM") {  // Its map, whose representation is the second reference.
          for (const VarlikNo harita : refler(tablo_.param(oge))) {
            const std::vector<VarlikNo> temsil_refleri = refler(tablo_.param(harita));
            if (tablo_.tip(harita) == "REPRESENTATION_MAP" && temsil_refleri.size() > 1)
              sira.push_back(temsil_refleri[1]);
          }
        }
      }
      if (const auto* komsu = komsular_.find(no)) std::ranges::copy(*komsu, std::back_inserter(sira));
    }
    return false;
  }

 private:
  const VarlikTablosu& tablo_;
  OrderedMap<VarlikNo, std::vector<VarlikNo>> komsular_;
};

}  // namespace

std::vector<KatisizParca> katisiz_parcalar(const VarlikTablosu& tablo) {
  std::unordered_set<VarlikNo> ebeveynler;
  std::unordered_map<VarlikNo, VarlikNo> sekil_tanimlari;  // Product definition shape → what it is the shape of.
  std::unordered_map<VarlikNo, std::vector<VarlikNo>> temsiller;  // Product definition → its representations.
  for (const Varlik& varlik : tablo) {
    if (montaj_iliskisi(varlik.tip)) {
      for (const VarlikNo ebeveyn : niteligin_refleri(varlik, 3)) ebeveynler.insert(ebeveyn);
    } else if (varlik.tip == "PRODUCT_DEFINITION_SHAPE") {
      for (const VarlikNo tanim : niteligin_refleri(varlik, 2)) sekil_tanimlari.emplace(varlik.no, tanim);
    }
  }
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "SHAPE_DEFINITION_REPRESENTATION") continue;
    const std::vector<VarlikNo> sekil = niteligin_refleri(varlik, 0);
    const std::vector<VarlikNo> temsil = niteligin_refleri(varlik, 1);
    if (sekil.empty() || temsil.empty()) continue;
    if (const auto tanim = sekil_tanimlari.find(sekil.front()); tanim != sekil_tanimlari.end())
      temsiller[tanim->second].push_back(temsil.front());
  }
  const TemsilAgi ag(tablo);
  std::vector<KatisizParca> sonuc;
  for (const Varlik& varlik : tablo) {
    // A product with no shape at all is damage (sekilsiz_parcalar); an assembly holds its parts' solids.
    const auto temsil = temsiller.find(varlik.no);
    if (!urun_tanimi(varlik.tip) || ebeveynler.contains(varlik.no) || temsil == temsiller.end()) continue;
    if (std::ranges::any_of(temsil->second, [&](VarlikNo no) { return ag.katili(no); })) continue;
    const std::string ad = urun_adi(tablo, varlik);
    sonuc.push_back({ad, ad.empty() ? fmt::format("#{} ürününün şeklinde katı yok", varlik.no)
                                    : fmt::format("#{} ürününün ({}) şeklinde katı yok", varlik.no, ad)});
  }
  return sonuc;
}

namespace {

bool kati_temsili(const VarlikTablosu& tablo, const Varlik& varlik) {
  if (!varlik.tip.ends_with("SHAPE_REPRESENTATION")) return false;
  return std::ranges::any_of(refler(varlik.param), [&](VarlikNo no) {
    return text::is_one_of(tablo.tip(no), {"MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS"});
  });
}

}  // namespace

bool katilar_adsiz(const std::filesystem::path& dosya) {
  const auto tablo = varliklar_oku(dosya);
  int katili = 0;
  for (const Varlik& varlik : *tablo) {
    if (!kati_temsili(*tablo, varlik)) continue;
    if (!text::trim_view(varlik.param).starts_with("''")) return false;
    ++katili;
  }
  return katili > 1;
}

bool uzunluklar_mm(const std::filesystem::path& dosya) { return birimler(*varliklar_oku(dosya)).uzunluk_mm == 1.0; }

}  // namespace morvel::step
