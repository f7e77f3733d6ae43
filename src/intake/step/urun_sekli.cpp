// Follows each product definition to the representations of its shape and the solids in them.
#include "intake/step/urun_sekli.h"

#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

/// The representations given to each definition by a SHAPE_DEFINITION_REPRESENTATION, in file order.
OrderedMap<VarlikNo, std::vector<VarlikNo>> verilen_temsiller(const VarlikTablosu& tablo, const SekilBaglari& baglar) {
  OrderedMap<VarlikNo, std::vector<VarlikNo>> sonuc;
  for (const Varlik& varlik : tablo) {
    if (urun_tanimi(varlik.tip)) sonuc[varlik.no];
  }
  for (const auto& [kayit, sekil, temsil] : baglar.temsiller) {
    // Only a product definition's shape is a product's: an assembly usage's is where it places its part.
    const auto sahip = baglar.sahibi.find(sekil);
    if (sahip != baglar.sahibi.end() && urun_tanimi(tablo.tip(sahip->second))) sonuc[sahip->second].push_back(temsil);
  }
  return sonuc;
}

/// The representations that a plain relation ties together, both ways.
std::unordered_map<VarlikNo, std::vector<VarlikNo>> iliskili_temsiller(const VarlikTablosu& tablo) {
  std::unordered_map<VarlikNo, std::vector<VarlikNo>> komsular;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "SHAPE_REPRESENTATION_RELATIONSHIP" && varlik.tip != "REPRESENTATION_RELATIONSHIP") continue;
    const std::vector<VarlikNo> uclar = refler(varlik.param);
    if (uclar.size() < 2) continue;
    komsular[uclar[0]].push_back(uclar[1]);
    komsular[uclar[1]].push_back(uclar[0]);
  }
  return komsular;
}

/// The representation that a mapped item places: the second reference of its map.
std::optional<VarlikNo> eslenen_temsil(const VarlikTablosu& tablo, VarlikNo oge) {
  for (const VarlikNo harita : refler(tablo.param(oge))) {
    if (tablo.tip(harita) != "REPRESENTATION_MAP") continue;
    const std::vector<VarlikNo> temsil_refleri = refler(tablo.param(harita));
    if (temsil_refleri.size() > 1) return temsil_refleri[1];
  }
  return std::nullopt;
}

}  // namespace

std::vector<VarlikNo> niteligin_refleri(const Varlik& varlik, std::size_t sira) {
  const std::vector<std::string_view> nitelik = nitelikler(varlik.param);
  return sira < nitelik.size() ? refler(nitelik[sira]) : std::vector<VarlikNo>{};
}

bool urun_tanimi(std::string_view tip) {
  return tip == "PRODUCT_DEFINITION" || tip == "PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS";
}

bool kati_ogesi(std::string_view tip) {
  return text::is_one_of(tip, {"MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS", "FACETED_BREP", "SHELL_BASED_SURFACE_MODEL"});
}

OrderedMap<VarlikNo, UrunSekli> urun_sekilleri(const VarlikTablosu& tablo) {
  return urun_sekilleri(tablo, sekil_baglari(tablo));
}

OrderedMap<VarlikNo, UrunSekli> urun_sekilleri(const VarlikTablosu& tablo, const SekilBaglari& baglar) {
  const OrderedMap<VarlikNo, std::vector<VarlikNo>> verilen = verilen_temsiller(tablo, baglar);
  // A representation given to definitions → those. Writers that give each placement of a part a definition of its
  // own give them one representation.
  std::unordered_map<VarlikNo, std::unordered_set<VarlikNo>> sahipler;
  for (const auto& [tanim, temsiller] : verilen) {
    for (const VarlikNo temsil : temsiller) sahipler[temsil].insert(tanim);
  }
  const auto komsular = iliskili_temsiller(tablo);

  OrderedMap<VarlikNo, UrunSekli> sonuc;
  for (const auto& [tanim, temsiller] : verilen) {
    UrunSekli& sekil = sonuc[tanim];
    sekil.verilen = temsiller.size();
    std::unordered_set<VarlikNo> gorulen;
    std::vector<VarlikNo> sira(temsiller.rbegin(), temsiller.rend());
    while (!sira.empty()) {
      const VarlikNo no = sira.back();
      sira.pop_back();
      if (!gorulen.insert(no).second) continue;
      const auto sahip = sahipler.find(no);
      if (sahip != sahipler.end() && !sahip->second.contains(tanim)) continue;
      const Varlik* varlik = tablo.bul(no);
      if (!varlik || !varlik->tip.ends_with("REPRESENTATION")) continue;
      sekil.temsiller.push_back(no);
      std::vector<VarlikNo> sonraki;
      for (const VarlikNo oge : refler(varlik->param)) {
        const std::string_view tip = tablo.tip(oge);
        if (kati_ogesi(tip)) sekil.katilar.push_back(oge);
        if (tip == "MAPPED_ITEM") {
          if (const auto eslenen = eslenen_temsil(tablo, oge)) sonraki.push_back(*eslenen);
        }
      }
      if (const auto komsu = komsular.find(no); komsu != komsular.end())
        sonraki.insert(sonraki.end(), komsu->second.begin(), komsu->second.end());
      sira.insert(sira.end(), sonraki.rbegin(), sonraki.rend());
    }
  }
  return sonuc;
}

std::vector<VarlikNo> sahipsiz_katilar(const VarlikTablosu& tablo, const OrderedMap<VarlikNo, UrunSekli>& sekiller) {
  std::unordered_set<VarlikNo> sahipli;
  for (const auto& [tanim, sekil] : sekiller) sahipli.insert(sekil.katilar.begin(), sekil.katilar.end());
  std::vector<VarlikNo> sonuc;
  for (const Varlik& varlik : tablo) {
    if (kati_ogesi(varlik.tip) && !sahipli.contains(varlik.no)) sonuc.push_back(varlik.no);
  }
  return sonuc;
}

}  // namespace morvel::step
