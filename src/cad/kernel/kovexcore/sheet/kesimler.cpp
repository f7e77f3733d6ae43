// Reading the profiles that holes, cuts and patterns stand for.
#include "cad/kernel/kovexcore/sheet/kesimler.h"

#include "cad/kernel/kovexcore/model/desen_kaydi.h"

namespace morvel::kovexcore {
namespace {

// Turns holes, cutting extrusions and patterns into planar profiles, filed under the feature's id.
// Features must be passed to sac_kesim_topla in build order, because a pattern looks up the entry
// of its source. Each entry holds in `yeni` what the feature itself adds and in `hep` that plus
// what it repeats; butun_kesimler joins only the former, so no profile is listed twice.
KesimKaydi tek_profil(const Eksenler& duzlem, EskizSekilleri sekiller) {
  const SacKesimi kesim{duzlem.o, duzlem.x, duzlem.y, std::make_shared<const EskizSekilleri>(std::move(sekiller))};
  return {{kesim}, {kesim}};
}

template <class Kosul>
KesimKaydi eskiz_profili(Deger eskiz, Kosul keser) {
  EskizSekilleri sekiller;
  for (const Deger kayit : eskiz.dolu("sekiller").liste()) {
    if (!yapi_elemani(kayit) && keser(kayit)) sekiller.push_back(sekil_oku(kayit));
  }
  return tek_profil(eksenler(eskiz.dolu("duzlem")), std::move(sekiller));
}

/// Only the bore is cut in the flat; a counterbore or countersink is machined later.
KesimKaydi delik_profili(Deger oz, const Eskizler& eskizler) {
  if (oz.bayrak("eskiz")) {
    return eskiz_profili(eskizler.bul(oz["eskiz"]),
                         [](Deger sekil) { return sekil["t"] == "daire" && sekil.bayrak("r"); });
  }
  Eksenler duzlem = eksenler(oz.dolu("duzlem"));
  const Vec2 konum = oz.dolu("konum").vec2({0, 0});
  // The position moves the plane's origin, so the bore is drawn around (0, 0).
  duzlem.o = duzlem.o + duzlem.x * konum.x + duzlem.y * konum.y;
  return tek_profil(duzlem, {EskizSekli::daire({0, 0}, oz.dolu("cap").sayi(0) / 2)});
}

KesimKaydi desen_profilleri(Deger oz, const KesimKaydi& kaynak) {
  KesimKaydi kayit{.hep = kaynak.hep};
  for (const gp_Trsf& donusum : donusumler(oz)) {
    // Copies the source's whole `hep`, so patterns can be nested. One hole under two transforms
    // gives 2 new and 3 in all; one more transform on that pattern gives 3 new and 6 in all.
    for (const SacKesimi& kesim : kaynak.hep) {
      // Only the frame is transformed; the shapes are planar coordinates within it and stay
      // shared.
      kayit.yeni.push_back({vec3(pnt(kesim.o).Transformed(donusum)), vec3(vec(kesim.x).Transformed(donusum)),
                            vec3(vec(kesim.y).Transformed(donusum)), kesim.sekiller});
    }
  }
  kayit.hep.insert(kayit.hep.end(), kayit.yeni.begin(), kayit.yeni.end());
  return kayit;
}

}  // namespace

void sac_kesim_topla(Deger oz, const Eskizler& eskizler, Kesimler& kesimler) {
  const Kimlik id = oz["id"].kimlik();
  if (oz["tur"] == "delik") {
    kesimler.set(id, delik_profili(oz, eskizler));
  } else if (oz["tur"] == "ekstruzyon" && islem_oku(oz) == Islem::kes) {
    kesimler.set(id, eskiz_profili(eskizler.bul(oz["eskiz"]), [](Deger) { return true; }));
  } else if (oz["tur"] == "desen") {
    // A pattern whose source has no entry gets none either.
    if (const KesimKaydi* kaynak = kesimler.find(oz["kaynak"].kimlik()))
      kesimler.set(id, desen_profilleri(oz, *kaynak));
  }
}

std::vector<SacKesimi> butun_kesimler(const Kesimler& kesimler) {
  std::vector<SacKesimi> hepsi;
  for (const auto& [id, kayit] : kesimler) hepsi.insert(hepsi.end(), kayit.yeni.begin(), kayit.yeni.end());
  return hepsi;
}

}  // namespace morvel::kovexcore
