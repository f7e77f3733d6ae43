// One solid of revolution for each profile face.
#include "cad/kernel/kovexcore/solid/dondurme.h"

#include <BRepPrimAPI_MakeRevol.hxx>

#include "cad/kernel/kovexcore/solid/eksen.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {

// The axis is resolved before the profile, because the line that gives it has to be left out when
// loops are sought. It is placed in space only afterwards, on the plane that comes back with the
// profile.
TopoDS_Shape dondurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Döndürmenin çizimi bulunamadı");
  const double aci = donme_acisi(oz);
  // With `gecersiz` a negative position is refused, not counted from the end.
  const EskizEkseni eskiz_ekseni = eksen_coz(eskiz, oz["eksen"], DONME_EKSENI, EksiSira::gecersiz);
  // For "x" and "y" `cizgi` is empty, so no shape is left out.
  const ProfilYuzleri profil = profil_yuzleri(eskiz, eskiz_ekseni.cizgi);
  const gp_Ax1 eksen = eskiz_ekseni.uzayda(profil.duzlem);

  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) {
    BRepPrimAPI_MakeRevol donme(yuz, eksen, aci);
    if (!donme.IsDone()) throw KovexHata("Döndürme yapılamadı: profil ekseni kesiyor olabilir");
    araclar.push_back(donme.Shape());
  }
  return uygula(govde, araclar, islem_oku(oz), oz, o);
}

}  // namespace morvel::kovexcore
