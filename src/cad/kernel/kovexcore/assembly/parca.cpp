// Placing a copy of a library part.
#include "cad/kernel/kovexcore/assembly/parca.h"

#include "base/text.h"
#include "cad/kernel/kovexcore/assembly/iliskiler.h"
#include "cad/kernel/kovexcore/assembly/kutuphane.h"
#include "cad/kernel/kovexcore/assembly/poz.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"

namespace morvel::kovexcore {

TopoDS_Shape parca(const TopoDS_Shape& govde, Deger oz, const Eskizler& /*eskizler*/, Baglam& o) {
  const Kimlik id = oz["id"].kimlik();
  const std::string no = text::trim(oz.dolu("no").metin(""));
  const KutuphaneParcasi kaynak = kutuphane_parcasi(no, o);

  gp_Trsf poz = donusum_yap(yerlesim_oku(oz));
  if (oz.bayrak("sabit")) {
    o.iliski_durum.set(id, {.serbestlik = 0, .sabit = true});
  } else if (!govde.IsNull() && oz.bayrak("iliskiler")) {
    poz = iliskileri_uygula(govde, oz, poz, o);
  }
  // A joint has already recorded an initial pose of its own.
  const Matris yerlesim = matris_oku(poz);
  o.pozlar.try_emplace(id, BilesenPozu{.ilk = yerlesim}).first->second.simdiki = yerlesim;

  const TopoDS_Shape kopya = donustur(kaynak.govde, poz);
  for (const TopoDS_Shape& kati : katilar(kopya))
    o.govdeler.push_back({.ad = no, .ic = kaynak.ad, .sekil = kati, .oz = id});
  o.araclar.set(id, {{kopya}, Islem::bilesen});
  return bilesik(govde, kopya);
}

}  // namespace morvel::kovexcore
