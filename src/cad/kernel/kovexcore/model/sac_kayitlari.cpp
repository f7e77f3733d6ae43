// Drawing flat patterns, and writing them as the front end sees them.
#include "cad/kernel/kovexcore/model/sac_kayitlari.h"

#include <nlohmann/json.hpp>

namespace morvel::kovexcore {
namespace {

// Collects a flat pattern's shapes, rounded as they are added, and turns the pattern into one flat
// JSON object. Optional values either leave their key out or, for a converted body's radius and K
// factor, keep it.
constexpr int SEKIL_BASAMAGI = 4;

template <class Icerik>
void varsa_yaz(Json& json, const char* anahtar, const std::optional<Icerik>& deger) {
  if (deger) json[anahtar] = *deger;
}

/// The bend lines of a converted body may run askew, so they cannot be found by position and carry their own figures.
Json sekilleri_yaz(const SacAcinimi& acinim) {
  Json sekiller = Json::array();
  auto bukum = acinim.bukumler.begin();
  for (const EskizSekli& sekil : acinim.sekiller) {
    Json& kayit = sekiller.emplace_back(sekil);
    // Only a converted body's construction lines take a bend, and only they advance `bukum`: after
    // four outline edges, the first bend line still gets `bukumler[0]`. Lines beyond the last bend
    // stay without figures.
    if (!acinim.saccevir || !sekil.yapi || bukum == acinim.bukumler.end()) continue;
    kayit["aci"] = bukum->aci;
    varsa_yaz(kayit, "r", bukum->r);
    ++bukum;
  }
  return sekiller;
}

}  // namespace

void SacAcinimi::ciz(EskizSekli sekil) { sekiller.push_back(sekli_yuvarla(std::move(sekil), SEKIL_BASAMAGI)); }

// Adds no entry to `bukumler`; the caller does that, in the same order for a converted body, since
// `sekilleri_yaz` pairs them by position.
void SacAcinimi::bukum_cizgisi_ciz(Vec2 a, Vec2 b) { ciz({.t = SekilTuru::cizgi, .yapi = true, .a = a, .b = b}); }

void to_json(Json& json, const SacBukumu& bukum) {
  // Assigning a whole object replaces whatever `json` held, so this must come before the other
  // keys.
  if (bukum.r) {
    json = {{"aci", bukum.aci}, {"r", *bukum.r}};
    varsa_yaz(json, "uzunluk", bukum.uzunluk);
  }
  varsa_yaz(json, "x", bukum.x);
  varsa_yaz(json, "y", bukum.y);
  json["aci"] = bukum.aci;
  if (bukum.yon) json["yon"] = bukum.yon == BukumTarafi::ic ? "ic" : "dis";
  varsa_yaz(json, "pay", bukum.pay);
  varsa_yaz(json, "flans", bukum.flans);
}

void to_json(Json& json, const SacAcinimi& acinim) {
  const std::optional<CevrilenSac>& cevrilen = acinim.saccevir;
  json = {{"boy", acinim.boy}, {"en", acinim.en}, {"kalinlik", acinim.kalinlik}};
  if (cevrilen) json.update({{"radyus", json::or_null(cevrilen->radyus)}, {"k", json::or_null(cevrilen->k)}});
  json["bukumler"] = acinim.bukumler;
  json["sekiller"] = sekilleri_yaz(acinim);
  // Here "flans" is a count, whereas inside a bend it is the flange's id.
  if (const std::optional<AcinimOzeti>& ozet = acinim.ozet) {
    json.update({{"kesim", ozet->kesim},
                 {"flans", ozet->flans},
                 {"kenarlar", ozet->kenarlar},
                 {"dis", koordinatlar(ozet->dis)}});
  }
  if (cevrilen) {
    // "saccevir" is absent, not false, for other patterns.
    json.update({{"alan_mm2", cevrilen->alan_mm2},
                 {"bukumSayi", acinim.bukumler.size()},
                 {"saccevir", true},
                 {"notlar", cevrilen->notlar},
                 {"govdeAd", cevrilen->govde_ad}});
  }
}

}  // namespace morvel::kovexcore
