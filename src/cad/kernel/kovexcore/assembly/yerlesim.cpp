// The walk over the components.
#include "cad/kernel/kovexcore/assembly/yerlesim.h"

#include "cad/kernel/kovexcore/assembly/mafsal.h"
#include "cad/kernel/kovexcore/assembly/mafsal_degerleri.h"
#include "cad/kovexparams/kovexparams.h"

namespace morvel::kovexcore {
namespace {

/// Nothing for a joint that was refused or is malformed.
std::optional<BilesenPozu> mafsalla_yerlestir(Deger bilesen, Deger mafsal, const MafsalSonucu& mafsallar,
                                              const KimlikTablosu<BilesenPozu>& pozlar) {
  const std::string anahtar = mk_anahtar(bilesen, mafsal);
  // The parent is found only if it was placed earlier in the walk. Otherwise the pointer is null,
  // as it is for a joint that names no parent.
  const BilesenPozu* const ana = mafsal.belirli("ana").var() ? pozlar.find(mafsal["ana"].kimlik()) : nullptr;
  return dene(
      [&] { return mafsal_pozu(mafsal, mafsallar.degerler.at(anahtar), mafsallar.bilgi.at(anahtar).deger0, ana); });
}

// The initial and current poses are equal, so the motion between them is the identity.
BilesenPozu duran(const YerlesimListesi& yerlesim) { return {yerlesim, yerlesim}; }

}  // namespace

YerlesimSonucu yerlesim_coz(const Json& model, const YerlesimAyari& ayar) {
  const Json& girdi = json::truthy(model) ? json::as_object(model) : json::empty_object();
  const std::optional<Json> uygulanan = kovexparams::uygula(girdi, ayar.konfig).model;
  const Deger montaj = uygulanan ? *uygulanan : girdi;
  const std::vector<Deger> parcalar = bilesenler(montaj);
  // A motion state in `ayar` replaces the model's own as a whole; the two are not merged.
  const MafsalSonucu mafsallar = mafsal_degerleri(parcalar, ayar.hareket ? *ayar.hareket : montaj["hareket"]);

  YerlesimSonucu sonuc{.mafsal = mafsallar.degerler, .hatalar = mafsallar.hatalar};
  KimlikTablosu<BilesenPozu> pozlar;
  for (const Deger bilesen : parcalar) {
    const Kimlik id = bilesen["id"].kimlik();
    const Deger mafsal = bilesen.bayrak("sabit") ? Deger() : mk_aktif_mafsal(bilesen);
    if (!mafsal.var()) {
      // The component's own "m" is read only when `taban` has no entry for it, so a bad "m" does
      // no harm where a build has supplied the pose.
      pozlar.set(id, duran(ayar.taban.contains(id) ? ayar.taban.at(id) : yerlesim_oku(bilesen)));
    } else if (const std::optional<BilesenPozu> poz = mafsalla_yerlestir(bilesen, mafsal, mafsallar, pozlar)) {
      // The table keeps the unrounded pose for components further down the chain; only the
      // reported placement is rounded, so rounding does not build up from joint to joint.
      pozlar.set(id, *poz);
      sonuc.yerlesim.set(id, yerlesimi_yuvarla(poz->simdiki));
    } else {
      // The component stays at its own "m" and in the table, so that the walk goes on and later
      // components can still find it as their parent.
      pozlar.set(id, duran(yerlesim_oku(bilesen)));
      sonuc.hatalar.push_back({id, bilesen_adi(bilesen) + ": mafsal tanımı geçersiz"});
    }
  }
  return sonuc;
}

}  // namespace morvel::kovexcore
