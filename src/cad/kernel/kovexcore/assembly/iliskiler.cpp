// Choosing between joint, mates and the older relations, and carrying out the first two.
#include "cad/kernel/kovexcore/assembly/iliskiler.h"

#include <algorithm>

#include "cad/kernel/kovexcore/assembly/daire_bul.h"
#include "cad/kernel/kovexcore/assembly/mafsal.h"
#include "cad/kernel/kovexcore/assembly/mafsal_degerleri.h"
#include "cad/kernel/kovexcore/assembly/mate.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {
namespace {

// Given when either of the two planes is lost.
constexpr const char* YUZLER_BULUNAMADI = "Bu parçanın ortalandığı yüzler artık bulunamıyor; parça son yerinde kaldı";

/// The warning with which a component stays where it was.
class YerindeKaldi : public Error {
 public:
  using Error::Error;
};

// These kinds need no solver among themselves. Next to a mate, mate_yap turns them into mates.
bool eski_iliski_mi(Deger iliski) { return iliski["t"] == "yuz" || iliski["t"] == "delik"; }

// Needs the value maps that mafsal_hazirla fills, and a parent whose pose is already in `pozlar`,
// so the parent has to be placed first. The caller turns an empty result into the warning.
std::optional<BilesenPozu> hazirlanan_mafsal_pozu(const std::string& anahtar, Deger mafsal, const Baglam& o) {
  return dene([&] {
    const BilesenPozu* const ana = mafsal.belirli("ana").var() ? &o.pozlar.at(mafsal["ana"].kimlik()) : nullptr;
    return mafsal_pozu(mafsal, o.mafsal.at(anahtar), o.mafsal_ilk.at(anahtar), ana);
  });
}

YerlesimListesi mafsal_uygula(Deger oz, std::span<const Deger> iliskiler, IliskiDurumu& durum, Baglam& o) {
  // The caller has removed the couplings, so they do not count here, but a mate beside the joint
  // does.
  if (iliskiler.size() > 1) o.uyar(oz, "Mafsallı bileşende yalnız ilk mafsal uygulanır; öteki ilişkiler yok sayıldı");
  const Deger mafsal = mk_aktif_mafsal(oz);
  const std::string anahtar = mk_anahtar(oz, mafsal);
  const std::optional<BilesenPozu> poz = hazirlanan_mafsal_pozu(anahtar, mafsal, o);
  if (!poz) {
    throw YerindeKaldi("Bu bileşenin mafsalı geçersiz ya da bağlı olduğu bileşen yok; bileşen son yerinde kaldı");
  }
  // Written only once the pose is known, so a joint that fails leaves the state as the caller made
  // it.
  durum = {.serbestlik = 1, .mafsal = anahtar, .deger = o.mafsal.at(anahtar)};
  // Keeps the pose at the stored value too: a component whose `ana` names this one works out the
  // parent's motion from the two.
  o.pozlar.set(oz["id"].kimlik(), *poz);
  return poz->simdiki;
}

/// Moves one point of a plane element to where its face is now.
void yuze_tasi(Json& oge, const char* nokta, const char* normal, const TopoDS_Shape& govde, const char* uyari) {
  const std::optional<BulunanYuz> yuz = yuz_bul(pnt(Deger(oge)[nokta].vec3()), dir(Deger(oge)[normal].vec3()), govde);
  if (!yuz) throw YerindeKaldi(uyari);
  // Only the point follows the face; the stored normal stays.
  oge[nokta] = koordinatlar(vec3(yuz->nokta));
}

Json eksen_ogesi(const std::optional<gp_Ax1>& eksen) {
  if (!eksen) throw YerindeKaldi(DELIK_BULUNAMADI);
  return {{"g", "eksen"}, {"p", koordinatlar(vec3(eksen->Location()))}, {"d", koordinatlar(vec3(eksen->Direction()))}};
}

/// A fixed element where the body has it now.
Json govdede_bul(Json oge, const TopoDS_Shape& govde) {
  const std::string tur = Deger(oge)["g"].metin();
  if (tur == "eksen") return eksen_ogesi(eksen_bul(oge, govde));
  if (tur == "duzlem") yuze_tasi(oge, "p", "n", govde, YUZ_BULUNAMADI);
  if (tur == "duzlem2") {
    yuze_tasi(oge, "p1", "n1", govde, YUZLER_BULUNAMADI);
    yuze_tasi(oge, "p2", "n2", govde, YUZLER_BULUNAMADI);
  }
  return oge;
}

/// A relation as the solver is to see it. Among mates, the older kinds become mates too.
Json mate_yap(const Json& iliski, const TopoDS_Shape& govde) {
  const auto duzlem = [&](const char* nokta, const char* normal) {
    return Json{{"g", "duzlem"}, {"p", json::at(iliski, nokta)}, {"n", json::at(iliski, normal)}};
  };
  // The component's side is taken as stored, and only the body's side {o, hn} is searched for.
  if (Deger(iliski)["t"] == "yuz") {
    return {{"t", "cakisik"}, {"a", duzlem("p", "n")}, {"b", govdede_bul(duzlem("o", "hn"), govde)}};
  }
  if (Deger(iliski)["t"] == "delik") {
    // Ties `c` to the hole's axis, not to its centre as the older path does.
    const Json eksen = eksen_ogesi(delik_bul(iliski, govde));
    return {{"t", "eksenustu"}, {"a", {{"g", "nokta"}, {"p", json::at(iliski, "c")}}}, {"b", eksen}};
  }
  Json mate = iliski;
  mate["b"] = govdede_bul(json::at(iliski, "b"), govde);
  return mate;
}

// Every relation is converted before solving, so one that is unusable gives up the whole set. A
// YerindeKaldi for a lost face or hole passes both handlers and keeps its own text.
MateSonucu mateleri_coz(const TopoDS_Shape& govde, std::span<const Deger> iliskiler, const gp_Trsf& poz) {
  try {
    Json mateler = Json::array();
    for (const Deger iliski : iliskiler) mateler.push_back(mate_yap(iliski.ham(), govde));
    return mate_coz(matris_oku(poz), mateler);
  } catch (const MateGecersiz& hata) {
    throw YerindeKaldi("{}: {}", ILISKI_GECERSIZ, hata.what());
  } catch (const InvalidValue&) {
    throw YerindeKaldi(ILISKI_GECERSIZ);
  }
}

YerlesimListesi mate_uygula(const TopoDS_Shape& govde, std::span<const Deger> iliskiler, const gp_Trsf& poz,
                            IliskiDurumu& durum) {
  const MateSonucu sonuc = mateleri_coz(govde, iliskiler, poz);
  // Recorded before the throw, so a contradiction shows in the state although the component stays
  // put.
  durum = {.serbestlik = sonuc.serbestlik, .celiski = !sonuc.ok};
  if (!sonuc.ok) throw YerindeKaldi("Bu parçanın montaj ilişkileri birbiriyle çelişiyor; parça son yerinde kaldı");
  return sonuc.yerlesim;
}

}  // namespace

void mafsal_hazirla(Deger model, const std::optional<Json>& hareket, Baglam& o) {
  // A given `hareket` replaces the model's state even when it is empty; the two are not merged.
  MafsalSonucu sonuc = mafsal_degerleri(bilesenler(model), hareket ? *hareket : model["hareket"]);
  o.hatalar.insert(o.hatalar.end(), sonuc.hatalar.begin(), sonuc.hatalar.end());
  o.mafsal = std::move(sonuc.degerler);
  // Only valid joints get an entry, so a pose is not worked out for an invalid one.
  for (const auto& [anahtar, mafsal] : sonuc.bilgi) o.mafsal_ilk.set(anahtar, mafsal.deger0);
}

gp_Trsf iliskileri_uygula(const TopoDS_Shape& govde, Deger oz, const gp_Trsf& poz, Baglam& o) {
  const Kimlik id = oz["id"].kimlik();
  std::vector<Deger> iliskiler = etkin_iliskiler(oz);
  // Couplings place nothing themselves; mafsal_hazirla has already worked them into the joint
  // values.
  std::erase_if(iliskiler, baglama_mi);
  // There are relations but none is left to apply, as with a single suppressed mate.
  if (iliskiler.empty() && !oz.dolu("iliskiler").liste().empty())
    o.iliski_durum.set(id, {.serbestlik = TAM_SERBESTLIK});
  // An empty list passes this test too and goes the older way.
  if (std::ranges::all_of(iliskiler, eski_iliski_mi)) return iliskileri_uygula_eski(govde, oz, iliskiler, poz, o);

  // The entry is made before anything can fail, and the helpers write to it through this
  // reference.
  IliskiDurumu& durum = o.iliski_durum.set(id, {});
  try {
    const YerlesimListesi yeni = std::ranges::any_of(iliskiler, mafsal_mi) ? mafsal_uygula(oz, iliskiler, durum, o)
                                                                           : mate_uygula(govde, iliskiler, poz, durum);
    // The transform is built from the rounded placement, so the pose returned matches the one
    // recorded.
    return donusum_yap(o.yerlesim.set(id, yerlesimi_yuvarla(yeni)));
  } catch (const YerindeKaldi& neden) {
    o.uyar(oz, neden.what());
    o.yerlesim.set(id, yerlesimi_yuvarla(matris_oku(poz)));
    return poz;
  }
}

}  // namespace morvel::kovexcore
