// The two features through which a stored surface changes the body: thickening it, and cutting with it.
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/features/yuzey_araclari.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

// Builds walls from a stored surface and joins them to the body, or subtracts the half-space on
// one side of the surface from it. Both features fetch the surface first, check the resulting
// geometry, and then mark the surface as hidden, so a failed wall or cut throws before that mark
// is set. A wall must contain a solid and pass the validity check before it is turned outward,
// because the offset's own success report is not enough.
TopoDS_Shape duvar(const TopoDS_Shape& yuzey, double kalinlik) {
  // Beyond the radius of curvature the kernel still reports success, with an invalid shell that has a volume.
  const auto otelenen = dene([&] { return yuzey_otele(yuzey, kalinlik, Oteleme::kati); });
  if (!otelenen || !icerir(*otelenen, TopAbs_SOLID) || !gecerli(*otelenen)) {
    throw KovexHata("Yüzey kalınlaştırılamadı: kalınlık, yüzeyin en dar kıvrımından büyük olabilir");
  }
  const TopoDS_Shape kati = disa_donuk(*otelenen);
  if (kati.IsNull()) throw KovexHata("Yüzey kalınlaştırılamadı");
  return kati;
}

}  // namespace

TopoDS_Shape kalinlastir(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  const TopoDS_Shape kaynak = yuzey_al(oz["yuzey"], o);
  const double kalinlik = oz.dolu("kalinlik").sayi(0);
  if (kalinlik <= TOL) throw KovexHata("Kalınlık sıfırdan büyük olmalı");

  const int yon = oz["yon"].tam(1);
  // Direction 0 splits the thickness over both sides: 6 mm becomes one wall of +3 and one of -3,
  // which meet at the surface.
  const Sekiller duvarlar = yon == 0 ? Sekiller{duvar(kaynak, kalinlik / 2), duvar(kaynak, -kalinlik / 2)}
                                     : Sekiller{duvar(kaynak, yon == -1 ? -kalinlik : kalinlik)};
  o.yuzey_gizli.insert(oz["yuzey"].kimlik());
  return uygula(govde, duvarlar, islem_oku(oz), oz, o);
}

TopoDS_Shape yuzeykes(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata(std::string(KESILECEK_GOVDE_YOK));
  const std::optional<TopoDS_Shape> kalan = fark(govde, yari_uzay(yuzey_al(oz["yuzey"], o), oz.dolu("yan")));
  // A half-space that misses the body can be subtracted without an error, so the volume must also
  // have shrunk.
  if (!kalan || !azaldi(hacim(govde), hacim(*kalan))) {
    throw KovexHata(
        "Yüzey gövdeyi boydan boya kesmiyor: yüzeyi gövdenin dışına taşacak kadar büyütün (ya da öbür yanı deneyin)");
  }
  o.yuzey_gizli.insert(oz["yuzey"].kimlik());
  return sadelestir(*kalan);
}

}  // namespace morvel::kovexcore
