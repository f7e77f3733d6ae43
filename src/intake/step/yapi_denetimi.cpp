// Tells the files whose product structure does not list all of their parts.
#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/sekil_baglari.h"
#include "intake/step/step.h"
#include "intake/step/urun_sekli.h"
#include "intake/step/varliklar.h"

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
  if (cok_katili > 0) return fmt::format("{} {}", cok_katili, COK_KATILI_URUN);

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

/// The definitions that some relation uses another in: the assemblies.
std::unordered_set<VarlikNo> montajlar(const VarlikTablosu& tablo) {
  std::unordered_set<VarlikNo> sonuc;
  for (const Varlik& varlik : tablo) {
    if (!montaj_iliskisi(varlik.tip)) continue;
    for (const VarlikNo ebeveyn : niteligin_refleri(varlik, 3)) sonuc.insert(ebeveyn);
  }
  return sonuc;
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
  const std::unordered_set<VarlikNo> ebeveynler = montajlar(tablo);
  const SekilBaglari baglar = sekil_baglari(tablo);
  std::unordered_set<VarlikNo> sekli_olan;  // Given a representation through a shape of theirs.
  for (const auto& [kayit, sekil, temsil] : baglar.temsiller) {
    if (const auto sahip = baglar.sahibi.find(sekil); sahip != baglar.sahibi.end()) sekli_olan.insert(sahip->second);
  }
  std::vector<std::string> sonuc;
  for (const Varlik& varlik : tablo) {
    if (!urun_tanimi(varlik.tip) || sekli_olan.contains(varlik.no)) continue;
    // An assembly may be written without a shape of its own; one whose shape is defined and given by nothing has lost
    // it, and with it the placements of its parts.
    if (ebeveynler.contains(varlik.no) && !baglar.sekilleri.contains(varlik.no)) continue;
    const std::string ad = urun_adi(tablo, varlik);
    sonuc.push_back(ad.empty() ? fmt::format("#{} ürünü hiçbir şekle bağlı değil", varlik.no)
                               : fmt::format("#{} ürünü ({}) hiçbir şekle bağlı değil", varlik.no, ad));
  }
  return sonuc;
}

std::vector<KatisizParca> katisiz_parcalar(const VarlikTablosu& tablo) {
  const std::unordered_set<VarlikNo> ebeveynler = montajlar(tablo);
  std::vector<KatisizParca> sonuc;
  for (const auto& [tanim, sekil] : urun_sekilleri(tablo)) {
    // A product with no shape at all is damage (sekilsiz_parcalar); an assembly holds its parts' solids.
    if (ebeveynler.contains(tanim) || sekil.verilen == 0 || !sekil.katilar.empty()) continue;
    const std::string ad = urun_adi(tablo, *tablo.bul(tanim));
    sonuc.push_back({tanim, ad,
                     ad.empty() ? fmt::format("#{} ürününün şeklinde katı yok", tanim)
                                : fmt::format("#{} ürününün ({}) şeklinde katı yok", tanim, ad)});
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
