// The frame of a flange on its edge.
#include "cad/kernel/kovexcore/sheet/flans_yeri.h"

#include "cad/kernel/kovexcore/solid/ekstruzyon.h"

namespace morvel::kovexcore {

FlansYeri::FlansYeri(const SacKaydi& taban, const FlansOlcusu& olcu) : FlansOlcusu(olcu), sac(taban) {
  const Vec2 iceri = sac.veri.iceri(kol());
  const Vec2 cizili_yuzde = kol().bas + kol().yon * (kol().pay_bas + bosluklar[BAS]);
  kalkis = cizili_yuzden ? -iceri : iceri;
  baslangic = yan_yuzde(cizili_yuzden ? cizili_yuzde : cizili_yuzde + iceri * sac.veri.t);
  disari = sac.duzlem.n * isaret();
  yukari = sac.vektor(kalkis);
  boyunca = sac.vektor(kol().yon);
}

Vec3 FlansYeri::yan_yuzde(Vec2 nokta) const { return sac.nokta(nokta, sac.w0 + yan * sac.veri.en); }

Sekiller FlansYeri::uzat(const EskizSekilleri& kesit, double bas, double mesafe) const {
  // A sketch plane is right-handed, so its normal may run against the edge; the prism then starts at the far end.
  const Vec3 normal = disari.cross(yukari);
  const Vec3 orijin = baslangic + boyunca * (normal.dot(boyunca) > 0 ? bas : bas + mesafe);
  return prizmalar(kesit, Duzlem(orijin, normal, disari), mesafe);
}

double FlansYeri::acinimda(double x) const { return yan * sac.veri.en + isaret() * (x - kisalma()); }

}  // namespace morvel::kovexcore
