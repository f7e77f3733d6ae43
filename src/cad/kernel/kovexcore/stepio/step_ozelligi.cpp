// The imported-STEP feature.
#include <algorithm>

#include "base/os/plain_name.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/stepio/stepio.h"
#include "intake/step/okuma.h"
#include "intake/step/varliklar.h"

namespace morvel::kovexcore {

TopoDS_Shape step(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  // A bare name only: a model must not reach files outside the import folder.
  const std::string ad = oz.dolu("kaynak").metin("");
  if (!os::is_plain_name(ad)) throw KovexHata("İçe aktarılan STEP'in kaynağı belirtilmemiş");
  if (o.kaynak.empty()) throw KovexHata("İçe aktarılan STEP'lerin klasörü bilinmiyor");

  const fs::path yol = o.kaynak / os::to_path(ad);
  const auto icerik = step_oku(yol);
  o.belirsizlik_ekle(step::birimler(*step::varliklar_oku(yol)).belirsizlik_mm);
  const TopoDS_Shape sonuc = govde.IsNull() ? icerik->sekil : birlestir(govde, icerik->sekil, Islem::ekle);
  if (!icerik->eksik.empty()) o.uyar(oz, icerik->eksik + ": " + ad);

  // Instance numbers go on from those of earlier imports, so that they are unique in the build.
  int taban = 0;
  for (const GovdeKaydi& kayit : o.govdeler) taban = std::max(taban, kayit.ornek);
  for (const AdliKati& parca : icerik->parcalar) {
    o.govdeler.push_back({.ad = oz.dolu("ad").metin(""),
                          .ic = parca.ad,
                          .sekil = parca.kati,
                          .oz = oz["id"].kimlik(),
                          .ornek = parca.ornek == 0 ? 0 : taban + parca.ornek,
                          .no = parca.no});
  }
  return sonuc;
}

}  // namespace morvel::kovexcore
