// Hem and jog have no geometry of their own: each derives the record of an outside flange with two bends.
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/sheet/flans.h"
#include "cad/kernel/kovexcore/sheet/kesit.h"

namespace morvel::kovexcore {
namespace {

/// The inside radius of a closed hem, in mm.
constexpr double KIVIRMA_KAPALI_R = 0.05;

/// Added before a least offset is shown with one decimal, so that the figure shown is enough.
constexpr double YUKARI_YUVARLAMA_MM = 0.05;

SacKaydi& sac_kenar_oku(Deger oz, Baglam& o) {
  SacKaydi* const sac = o.sacveri.find(oz["sac"].kimlik());
  if (!sac) throw KovexHata("Bağlı olduğu sac bulunamadı");
  return *sac;
}

/// The record `oz` as an outside flange with plain corners and these sizes.
Json dis_flans(Deger oz, const Json& olculer) {
  Json kayit = oz.ham();
  kayit.update({{"icte", false}, {"kapa_bas", false}, {"kapa_son", false}, {"kose", nullptr}});
  kayit.update(olculer);
  return kayit;
}

struct KivirmaOlcusu {
  double boy = 0;
  double r = 0;
};

KivirmaOlcusu kivirma_olcusu(Deger oz) {
  const auto [boy, bosluk] = korumali("Kıvırma ölçüleri geçersiz",
                                      [&] { return std::pair(oz.dolu("boy").sayi(0), oz.dolu("bosluk").sayi(0)); });
  const std::string tip = oz.dolu("tip").metin("kapali");
  if (tip != "kapali" && tip != "acik") throw KovexHata("Kıvırma tipi kapalı ya da açık olmalı");
  if (tip == "acik" && bosluk <= TOL) throw KovexHata("Açık kıvırmada iç boşluk sıfırdan büyük olmalı");
  if (boy <= TOL) throw KovexHata("Kıvırma boyu sıfırdan büyük olmalı");
  return {boy, tip == "acik" ? bosluk / 2 : KIVIRMA_KAPALI_R};
}

struct KademeOlcusu {
  double ofset = 0;
  double aci = 0;  ///< Degrees.
  double boy = 0;
  double r = 0;
};

KademeOlcusu kademe_olcusu(Deger oz, const KesitVerisi& veri) {
  const KademeOlcusu olcu = korumali("Kademe ölçüleri geçersiz", [&] {
    return KademeOlcusu{.ofset = oz.dolu("ofset").sayi(0),
                        .aci = oz.belirli("aci").sayi(90),
                        .boy = oz.dolu("boy").sayi(0),
                        .r = oz.belirli("radyus").sayi(veri.r)};
  });
  if (olcu.aci < 1 || olcu.aci > 90) throw KovexHata("Kademe açısı 1 ile 90 derece arasında olmalı");
  if (olcu.ofset <= TOL || olcu.boy <= TOL || olcu.r < 0) {
    throw KovexHata("Kademe ofseti ve boyu sıfırdan büyük, radyus eksi olmamalı");
  }
  const double aci = num::radians(olcu.aci);
  const double en_az = (geri_cekme(olcu.r + veri.t, aci) + geri_cekme(olcu.r, aci)) * std::sin(aci);
  if (olcu.ofset < en_az - TOL) {
    throw KovexHata("Kademe ofseti bu açı ve radyus için çok küçük (en az {:.1f} mm)", en_az + YUKARI_YUVARLAMA_MM);
  }
  return olcu;
}

}  // namespace

TopoDS_Shape kivirma(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  SacKaydi& sac = sac_kenar_oku(oz, o);
  const auto [boy, r] = kivirma_olcusu(oz);
  const double t = sac.veri.t;

  // Two right angles with no flat between them. The flange's own length only has to pass its check.
  const Json cizgiler = cizgi_zinciri({{0, -t}, {r + t, -t}, {r + t, 2 * r + t}, {-boy, 2 * r + t}});
  const Json olculer = {{"boy", boy + 2 * (r + t)}, {"aci", 90}, {"radyus", r}, {"boy2", 0}, {"_cizgiler", cizgiler}};
  const TopoDS_Shape yeni = flans(govde, dis_flans(oz, olculer), eskizler, o);

  // The shop folds it along one line.
  std::vector<FlansBukumu>& bukumler = sac.flanslar.back().bukumler;
  if (bukumler.size() == 2) bukumler = {{.y = (bukumler[0].y + bukumler[1].y) / 2, .aci = 180}};
  return yeni;
}

TopoDS_Shape kademe(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const KademeOlcusu olcu = kademe_olcusu(oz, sac_kenar_oku(oz, o).veri);
  const double aci = num::radians(olcu.aci);
  const Json olculer = {{"boy", olcu.ofset / std::sin(aci)},
                        {"aci", olcu.aci},
                        {"radyus", olcu.r},
                        {"boy2", olcu.boy + geri_cekme(olcu.r, aci)},
                        {"aci2", -olcu.aci}};
  return flans(govde, dis_flans(oz, olculer), eskizler, o);
}

}  // namespace morvel::kovexcore
