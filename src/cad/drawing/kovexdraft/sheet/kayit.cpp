// A sheet's record as JSON.
#include "cad/drawing/kovexdraft/sheet/kayit.h"

#include <nlohmann/json.hpp>

#include "cad/kernel/kovexbase/vektor.h"

namespace morvel::kovexdraft {
namespace {

using kovexbase::koordinatlar;

// Builds the JSON for a sheet by nesting small conversions: each record type has its own `oge`
// overload, and `liste` applies the matching one to every element of a vector. The two `to_json`
// functions are the entry points; the JSON library finds them by argument type, so the sheet's
// version reaches the dimension's version without naming it. Nothing is rounded or checked here.
constexpr std::string_view HIZA_ADLARI[] = {"sol", "orta", "sag"};
// Both tables are indexed by the enum's value, so their order must follow `Hiza` and `OlcuTuru`:
// `cap` has the value 3 and picks the fourth name.
constexpr std::string_view OLCU_ADLARI[] = {"yatay", "dikey", "hizali", "cap"};

template <class Kayit>
Json liste(const std::vector<Kayit>& kayitlar);

Json oge(Vec2 nokta) { return koordinatlar(nokta); }

Json oge(const CizgiKaydi& cizgi) { return {{"k", cizgi_sinifi(cizgi.k).ad}, {"nok", liste(cizgi.nok)}}; }

Json oge(const DaireKaydi& daire) { return {{"k", cizgi_sinifi(daire.k).ad}, {"c", oge(daire.c)}, {"r", daire.r}}; }

Json oge(const YaziKaydi& yazi) {
  return {{"p", oge(yazi.p)},
          {"m", yazi.m},
          {"h", yazi.h},
          {"hiza", HIZA_ADLARI[static_cast<std::size_t>(yazi.hiza)]},
          {"aci", yazi.aci}};
}

Json oge(const GorunusYeri& yer) {
  return {{"x0", yer.x0}, {"y0", yer.y0}, {"u0", yer.u0}, {"v0", yer.v0}, {"s", yer.s}, {"w", yer.w}, {"h", yer.h}};
}

Json oge(const YakalamaNoktasi& nokta) { return Json::array({gorunus_adi(nokta.g), nokta.p.x, nokta.p.y}); }

Json oge(const SecilirDaire& daire) {
  return Json::array({gorunus_adi(daire.g), daire.c.x, daire.c.y, daire.r, daire.tam});
}

Json oge(const SecilirKenar& kenar) {
  return Json::array({gorunus_adi(kenar.g), kenar.a.x, kenar.a.y, kenar.b.x, kenar.b.y});
}

Json oge(const ElleKaydi& elle) { return Json::array({elle.sira, elle.p.x, elle.p.y}); }

// Must stay below all the `oge` overloads. They sit in an unnamed namespace, which
// argument-dependent lookup does not search, so only those declared above this definition are
// found.
template <class Kayit>
Json liste(const std::vector<Kayit>& kayitlar) {
  // An empty vector thus gives [] and not null.
  Json json = Json::array();
  for (const Kayit& kayit : kayitlar) json.push_back(oge(kayit));
  return json;
}

}  // namespace

void to_json(Json& json, const OlcuKaydi& olcu) {
  json = {{"g", gorunus_adi(olcu.g)}, {"t", OLCU_ADLARI[static_cast<std::size_t>(olcu.t)]}};
  // A diameter is stored by centre and radius, the other types by their two points; the unused
  // fields are left out.
  if (olcu.t == OlcuTuru::cap) {
    json["c"] = oge(olcu.c);
    json["r"] = olcu.r;
  } else {
    json["a"] = oge(olcu.a);
    json["b"] = oge(olcu.b);
  }
  json["p"] = oge(olcu.p);
  if (!olcu.on.empty()) json["on"] = olcu.on;
  if (!olcu.metin.empty()) json["metin"] = olcu.metin;
}

void to_json(Json& json, const PaftaSozlugu& sayfa) {
  json = Json::object();
  json["kagit"] = oge(sayfa.kagit);
  json["cizgi"] = liste(sayfa.cizgi);
  json["daire"] = liste(sayfa.daire);
  json["yazi"] = liste(sayfa.yazi);
  json["boyut"] = kagit_boyu(sayfa.boyut).ad;
  json["olcek"] = sayfa.olcek;
  json["uyari"] = sayfa.uyari;
  // `liste()` is true exactly when `olculer` is empty, so the other branch can dereference it.
  if (sayfa.liste()) {
    json["liste"] = true;
  } else {
    json["olculer"] = koordinatlar(*sayfa.olculer);
  }
  // Set before the loop so that a sheet without views still has the key, with {}.
  json["gorunusler"] = Json::object();
  for (const auto& [ad, yer] : sayfa.gorunusler) json["gorunusler"][std::string(gorunus_adi(ad))] = oge(yer);
  json["yakala"] = liste(sayfa.yakala);
  json["daireler"] = liste(sayfa.daireler);
  json["kenarlar"] = liste(sayfa.kenarlar);
  json["elle"] = liste(sayfa.elle);
  json["otomatik_olculer"] = sayfa.otomatik_olculer;
  json["balonlar"] = sayfa.balonlar;
}

}  // namespace morvel::kovexdraft
