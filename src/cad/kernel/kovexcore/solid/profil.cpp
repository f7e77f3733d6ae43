// A loop that lies inside an even number of larger loops is material; any other is a hole in the material around it.
// Where loops cross, a loop counts as lying in a larger loop of material when at least half of it does, and never in a
// hole it crosses; the loops of each depth are then united and cut from or added to what the loops above them leave.
// Two overlapping holes so cut their union, and a circle drawn across an edge cuts a notch.
#include "cad/kernel/kovexcore/solid/profil.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <algorithm>
#include <gp_Pln.hxx>
#include <map>
#include <numeric>

#include "base/geometry.h"
#include "base/geos.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/tel.h"

namespace morvel::kovexcore {
namespace {

/// Shares of a loop's area below which it is taken to lie wholly outside or wholly inside another loop: the sampled
/// outlines of loops that only touch overlap by rounding alone.
constexpr double ORTAK_PAY_TOLERANSI = 1e-6;

struct Halka {
  CevrimKaydi cevrim;
  double alan = 0;
  Box2 sinir;
  int derinlik = 0;  ///< How many larger loops it lies in.

  bool kapsar(const Halka& oteki) const {
    return sinir.contains(oteki.cevrim.ic) && geom::inside(oteki.cevrim.ic, cevrim.pol);
  }
};

/// The share of the smaller loop's area that lies in the larger one when their outlines cross; nothing when they do
/// not, or when either outline crosses itself and so has no area to share. Outlines are made once, when first needed.
class Kesisimler {
 public:
  explicit Kesisimler(std::span<const Halka> halkalar) : halkalar_(halkalar), cokgenler_(halkalar.size()) {}

  std::optional<double> pay(std::size_t dis, std::size_t ic) {
    const Halka& a = halkalar_[dis];
    const Halka& b = halkalar_[ic];
    if (!a.sinir.intersects(b.sinir) || b.alan <= 0) return std::nullopt;
    const geos::Geometry& ga = cokgen(dis);
    const geos::Geometry& gb = cokgen(ic);
    if (!ga.valid() || !gb.valid()) return std::nullopt;
    const double pay = ga.intersection(gb).area() / b.alan;
    if (pay < ORTAK_PAY_TOLERANSI || pay > 1 - ORTAK_PAY_TOLERANSI) return std::nullopt;
    return pay;
  }

 private:
  const geos::Geometry& cokgen(std::size_t sira) {
    if (!cokgenler_[sira]) cokgenler_[sira] = geos::Geometry::polygon(halkalar_[sira].cevrim.pol);
    return *cokgenler_[sira];
  }

  std::span<const Halka> halkalar_;
  std::vector<std::optional<geos::Geometry>> cokgenler_;
};

struct IcIceHalkalar {
  std::vector<Halka> halkalar;
  std::optional<std::pair<std::size_t, std::size_t>> kesisen;  ///< Two loops that cross, the first found.
};

IcIceHalkalar ic_ice_diz(std::vector<CevrimKaydi> cevrimler) {
  IcIceHalkalar sonuc;
  std::vector<Halka>& halkalar = sonuc.halkalar;
  for (CevrimKaydi& cevrim : cevrimler) {
    const double alan = geom::area(cevrim.pol);
    const Box2 sinir = Box2::of(cevrim.pol);
    halkalar.push_back({std::move(cevrim), alan, sinir});
  }
  // Larger loops first, so that the depth of every loop a loop may lie in is known.
  std::vector<std::size_t> sira(halkalar.size());
  std::iota(sira.begin(), sira.end(), 0);
  std::ranges::stable_sort(sira, std::greater(), [&](std::size_t i) { return halkalar[i].alan; });
  Kesisimler kesisimler(halkalar);
  for (std::size_t a = 0; a < sira.size(); ++a) {
    Halka& halka = halkalar[sira[a]];
    for (std::size_t b = 0; b < sira.size(); ++b) {
      const Halka& dis = halkalar[sira[b]];
      if (a == b || dis.alan < halka.alan) continue;
      const std::optional<double> pay = kesisimler.pay(sira[b], sira[a]);
      if (pay && !sonuc.kesisen) sonuc.kesisen = std::minmax(sira[a], sira[b]);
      if (dis.alan == halka.alan) continue;
      // A loop across the edge of material is cut from it when at least half of it lies within; one across a hole
      // joins that hole.
      halka.derinlik += pay ? dis.derinlik % 2 == 0 && *pay >= 0.5 - ORTAK_PAY_TOLERANSI : dis.kapsar(halka);
    }
  }
  return sonuc;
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

TopoDS_Face duz_yuz(const Halka& halka, const Duzlem& duzlem) {
  const gp_Pln yuzey(gp_Ax3(duzlem.o(), duzlem.n(), duzlem.x()));
  BRepBuilderAPI_MakeFace kurucu(yuzey, tel(halka.cevrim, duzlem), /*Inside=*/true);
  if (!kurucu.IsDone()) throw KovexHata("Çizim yüzeyi oluşturulamadı");
  return kurucu.Face();
}

/// The faces of loops that cross: the loops of depth 0 united, those of depth 1 cut from them, those of depth 2 added
/// again, and so on.
std::vector<TopoDS_Face> kesisen_yuzler(const IcIceHalkalar& dizi, std::span<const EskizSekli> sekiller,
                                        const Duzlem& duzlem) {
  std::map<int, Sekiller> katlar;
  for (const Halka& halka : dizi.halkalar) katlar[halka.derinlik].push_back(duz_yuz(halka, duzlem));
  std::optional<TopoDS_Shape> bolge;
  for (auto& [derinlik, katman] : katlar) {
    if (!bolge) {
      if (derinlik != 0) break;
      bolge = katman.size() == 1 ? std::optional(katman.front())
                                 : toplu_birlestir(katman.front(), std::span(katman).subspan(1), Islem::ekle);
    } else {
      bolge = toplu_birlestir(*bolge, katman, derinlik % 2 ? Islem::kes : Islem::ekle);
    }
    if (!bolge) break;
  }
  std::vector<TopoDS_Face> sonuc = bolge ? yuzler(*bolge) : std::vector<TopoDS_Face>();
  if (sonuc.empty()) {
    const auto sirasi = [&](std::size_t halka) {
      return std::ranges::find(sekiller, dizi.halkalar[halka].cevrim.parcalar.front()) - sekiller.begin() + 1;
    };
    throw KovexHata("Çizim yüzeyi oluşturulamadı: çizimin {}. ve {}. şeklinin çevrimleri kesişiyor",
                    sirasi(dizi.kesisen->first), sirasi(dizi.kesisen->second));
  }
  return sonuc;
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
  const IcIceHalkalar dizi = ic_ice_diz(cevrimler(kalanlar));
  const std::vector<Halka>& halkalar = dizi.halkalar;
  // Counted over the whole sketch, as the editor marks them.
  if (halkalar.empty()) throw profil_yok(acik_uclar(sekiller).size());
  if (dizi.kesisen) return kesisen_yuzler(dizi, sekiller, duzlem);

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
