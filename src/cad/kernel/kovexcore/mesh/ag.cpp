// Walking a meshed body face by face and edge by edge.
#include "cad/kernel/kovexcore/mesh/ag.h"

#include <BRep_Tool.hxx>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"

namespace morvel::kovexcore {
namespace {

/// The body number of each face and edge of the matched solids. What two solids share belongs to the first.
class GovdeHaritasi {
 public:
  // `numaralar` runs parallel to `katilar`, so it must hold a number for each solid.
  GovdeHaritasi(const Sekiller& katilar, std::span<const int> numaralar) {
    for (std::size_t sira = 0; sira < katilar.size(); ++sira) {
      // An unnamed solid claims nothing, so a face that it shares with a later named solid still
      // gets that solid's number.
      if (numaralar[sira] == ADSIZ_GOVDE) continue;
      for (const TopAbs_ShapeEnum tur : {TopAbs_FACE, TopAbs_EDGE}) {
        for (const TopoDS_Shape& alt : alt_sekiller(katilar[sira], tur)) numaralar_.try_emplace(alt, numaralar[sira]);
      }
    }
  }

  // Nothing for a face or edge that lies in no named solid.
  std::optional<int> bul(const TopoDS_Shape& alt) const {
    const auto yer = numaralar_.find(alt);
    return yer == numaralar_.end() ? std::nullopt : std::optional(yer->second);
  }

 private:
  std::unordered_map<TopoDS_Shape, int, SekilOzeti, AyniSekil> numaralar_;
};

// The face must carry a triangulation, which is dereferenced unchecked; `ag` passes only faces
// that `ekran_icin_agla` returned.
AgYuzu ag_yuzu(const TopoDS_Face& yuz, std::optional<int> govde) {
  TopLoc_Location konum;
  auto [dugumler, ucgenler] = yuz_agi(*BRep_Tool::Triangulation(yuz, konum));
  // The nodes are stored in the face's own frame, and `konum`, filled by the call above, places
  // them in the body.
  const Affine3 yer = afin(matris_oku(konum.Transformation()));
  const bool ters = yuz.Orientation() == TopAbs_REVERSED;
  // Rounded after placing, since a rotation would bring the extra digits back.
  for (Vec3& dugum : dugumler) dugum = yuvarla(yer(dugum), AG_NOKTA_BASAMAGI);
  for (Ucgen& ucgen : ucgenler) ucgen = cevir(ucgen, ters);

  std::optional<AgDuzlemi> duzlem = yuz_olc(yuz).duzlem;
  if (duzlem) {
    // The normal turns with the same flag as the triangles, so that both face outwards on a
    // reversed face.
    duzlem = {yuvarla(duzlem->o, AG_NOKTA_BASAMAGI), yuvarla(ters ? -duzlem->n : duzlem->n, AG_YON_BASAMAGI),
              yuvarla(duzlem->x, AG_YON_BASAMAGI)};
  }
  return {std::move(dugumler), std::move(ucgenler), duzlem, govde};
}

AgKenari ag_kenari(KenarKaydi kayit, std::optional<int> govde) {
  for (Vec3& nokta : kayit.noktalar) nokta = yuvarla(nokta, AG_NOKTA_BASAMAGI);
  return {std::move(kayit.noktalar), yuvarla(kayit.orta, AG_NOKTA_BASAMAGI), govde};
}

/// Points or triangles as one list of their numbers.
template <class Uclu>
Json duz_liste(const std::vector<Uclu>& ucluler) {
  // Starting from an array makes an empty input [] and not null. Points (1,2,3) and (4,5,6) give
  // [1,2,3,4,5,6].
  Json liste = Json::array();
  for (const Uclu& uclu : ucluler) {
    for (std::size_t sira = 0; sira < 3; ++sira) liste.push_back(uclu[sira]);
  }
  return liste;
}

}  // namespace

// Static, not in the unnamed namespace: the JSON library finds `to_json` by argument-dependent
// lookup, which would not look in there.
static void to_json(Json& json, const AgDuzlemi& duzlem) {
  json = {{"o", koordinatlar(duzlem.o)}, {"n", koordinatlar(duzlem.n)}, {"x", koordinatlar(duzlem.x)}};
}

static void to_json(Json& json, const AgYuzu& yuz) {
  json = {{"konum", duz_liste(yuz.konum)}, {"indeks", duz_liste(yuz.indeks)}, {"duzlem", json::or_null(yuz.duzlem)}};
  // Without a named body the key is left out, whereas a missing `duzlem` is written as null.
  if (yuz.g) json["g"] = *yuz.g;
}

static void to_json(Json& json, const AgKenari& kenar) {
  json = {{"n", duz_liste(kenar.n)}, {"m", koordinatlar(kenar.m)}};
  if (kenar.g) json["g"] = *kenar.g;
}

static void to_json(Json& json, const YuzeyYuzu& yuz) {
  json = {{"konum", duz_liste(yuz.konum)}, {"indeks", duz_liste(yuz.indeks)}, {"oz", yuz.oz}};
}

void to_json(Json& json, const EkranAgi& ekran) {
  json = {{"yuzler", ekran.yuzler},
          {"kenarlar", ekran.kenarlar},
          {"govdeler", ekran.govdeler},
          {"ozet", json::or_null(ekran.ozet)}};
}

void to_json(Json& json, const YuzeyAgi& yuzeyler) {
  json = {{"yuzler", yuzeyler.yuzler}, {"kenarlar", Json::array()}, {"kutu", nullptr}};
  for (const Points3& kenar : yuzeyler.kenarlar) json["kenarlar"].push_back(Json::object({{"n", duz_liste(kenar)}}));
  // An empty box has no corners to write, so `kutu` stays null.
  if (!yuzeyler.kutu.empty()) json["kutu"] = {koordinatlar(yuzeyler.kutu.min), koordinatlar(yuzeyler.kutu.max)};
}

EkranAgi ag(const TopoDS_Shape& govde, std::span<const GovdeKaydi> adlilar, std::optional<double> yogunluk) {
  // The default result has no `ozet`, by which `yuzey_agi` recognises a null shape.
  if (govde.IsNull()) return {};
  // Held to the end, because triangulations are stored in the shapes themselves and must not be
  // replaced while they are read.
  const std::lock_guard kilit(ag_kilidi());
  const double sapma = ag_sapmasi(govde);
  const std::vector<TopoDS_Face> agli_yuzler = ekran_icin_agla(govde, sapma);

  const double kg_mm3 = yogunluk_kg_mm3(yogunluk);
  const Sekiller parcalar = katilar(govde);
  KonumHavuzu havuz;
  // The numbers come back in the order of `parcalar`, so the map below must be built from that
  // same list.
  GovdeEslemesi esleme = govde_esle(parcalar, adlilar, havuz, kg_mm3, sapma);
  const GovdeHaritasi harita(parcalar, esleme.numaralar);

  EkranAgi ekran;
  // Keeps the order of `agli_yuzler`, since other operations name a face by its position.
  for (const TopoDS_Face& yuz : agli_yuzler) ekran.yuzler.push_back(ag_yuzu(yuz, harita.bul(yuz)));
  for (const TopoDS_Edge& kenar : tekil_kenarlar(govde)) {
    // Edges without a record are left out, so positions in `kenarlar` need not match those in
    // `tekil_kenarlar`.
    if (auto kayit = kenar_kaydi(kenar, sapma))
      ekran.kenarlar.push_back(ag_kenari(std::move(*kayit), harita.bul(kenar)));
  }
  ekran.govdeler = std::move(esleme.govdeler);
  ekran.ozet = ozet_dogrudan(govde, kg_mm3);
  return ekran;
}

YuzeyAgi yuzey_agi(std::span<const YuzeyKaydi> yuzeyler) {
  YuzeyAgi hepsi;
  for (const auto& [id, sekil] : yuzeyler) {
    EkranAgi ekran = ag(sekil);
    if (!ekran.ozet) throw InvalidValue("Yüzeyin şekli yok: {}", id.to_text());
    // Each face keeps its own points, so its indices need no offset when the surfaces are joined.
    for (AgYuzu& yuz : ekran.yuzler) hepsi.yuzler.push_back({std::move(yuz.konum), std::move(yuz.indeks), id});
    for (AgKenari& kenar : ekran.kenarlar) hepsi.kenarlar.push_back(std::move(kenar.n));
    hepsi.kutu.add(ekran.ozet->kutu);
  }
  return hepsi;
}

}  // namespace morvel::kovexcore
