// A loop that lies inside an even number of larger loops is material; any other is a hole in the material around it.
#include "cad/kernel/kovexcore/solid/profil.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp_Pln.hxx>

#include "base/geometry.h"
#include "cad/kernel/kovexcore/solid/tel.h"

namespace morvel::kovexcore {
namespace {

struct Halka {
  CevrimKaydi cevrim;
  double alan = 0;
  Box2 sinir;
  int derinlik = 0;  ///< How many larger loops it lies in.

  bool kapsar(const Halka& oteki) const {
    return sinir.contains(oteki.cevrim.ic) && geom::inside(oteki.cevrim.ic, cevrim.pol);
  }
};

std::vector<Halka> ic_ice_diz(std::vector<CevrimKaydi> cevrimler) {
  std::vector<Halka> halkalar;
  for (CevrimKaydi& cevrim : cevrimler) {
    const double alan = geom::area(cevrim.pol);
    const Box2 sinir = Box2::of(cevrim.pol);
    halkalar.push_back({std::move(cevrim), alan, sinir});
  }
  for (Halka& halka : halkalar) {
    for (const Halka& dis : halkalar) halka.derinlik += dis.alan > halka.alan && dis.kapsar(halka);
  }
  return halkalar;
}

TopoDS_Face delikli_yuz(const Halka& dis, std::span<const Halka> halkalar, const Duzlem& duzlem) {
  const gp_Pln yuzey(gp_Ax3(duzlem.o(), duzlem.n(), duzlem.x()));
  BRepBuilderAPI_MakeFace kurucu(yuzey, tel(dis.cevrim, duzlem), /*Inside=*/true);
  for (const Halka& delik : halkalar) {
    if (delik.derinlik == dis.derinlik + 1 && dis.kapsar(delik)) {
      kurucu.Add(tel(delik.cevrim, duzlem, /*saat_tersi=*/false));
    }
  }
  if (!kurucu.IsDone()) throw KovexHata("Çizim yüzeyi oluşturulamadı");
  return kurucu.Face();
}

KovexHata profil_yok(std::size_t acik_uc_sayisi) {
  if (acik_uc_sayisi == 0) return KovexHata("Çizimde kapalı bir profil yok");
  return KovexHata("Çizimde kapalı bir profil yok: {} açık uç var (çizimde kırmızı işaretli)", acik_uc_sayisi);
}

}  // namespace

std::vector<TopoDS_Face> profil_yuzleri(std::span<const EskizSekli> sekiller, const Duzlem& duzlem,
                                        std::optional<std::size_t> haric) {
  EskizSekilleri kalanlar;
  for (std::size_t sira = 0; sira < sekiller.size(); ++sira) {
    if (sira != haric) kalanlar.push_back(sekiller[sira]);
  }
  olcusuz_sekilleri_reddet(kalanlar);
  const std::vector<Halka> halkalar = ic_ice_diz(cevrimler(kalanlar));
  // Counted over the whole sketch, as the editor marks them.
  if (halkalar.empty()) throw profil_yok(acik_uclar(sekiller).size());

  std::vector<TopoDS_Face> sonuc;
  for (const Halka& halka : halkalar) {
    if (halka.derinlik % 2 == 0) sonuc.push_back(delikli_yuz(halka, halkalar, duzlem));
  }
  return sonuc;
}

ProfilYuzleri profil_yuzleri(Deger eskiz, std::optional<std::size_t> haric) {
  const Duzlem duzlem(eskiz.dolu("duzlem"));
  return {profil_yuzleri(sekilleri_oku(eskiz.dolu("sekiller")), duzlem, haric), duzlem};
}

}  // namespace morvel::kovexcore
