// The surface feature: one function for each kind, from sketches or from what the build has made so far.
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <utility>

#include "cad/kernel/kovexcore/features/basvuru.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/features/yol.h"
#include "cad/kernel/kovexcore/features/yuzey_araclari.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/eksen.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

// The gap that sewing may bridge when the record gives no `tolerans`.
constexpr double DIKIS_TOLERANSI_MM = 0.01;

/// What a kind of surface may draw on. Each kind gives a null shape when the kernel fails without a reason to tell.
struct Girdi {
  // Held by reference, so a `Girdi` must not outlive the call to `yuzey` that made it.
  const TopoDS_Shape& govde;
  Deger oz;
  const Eskizler& eskizler;
  // Still writable through a const `Girdi`: trimming and sewing add to its `yuzey_gizli`.
  Baglam& o;

  /// The sketch of the kinds drawn from one, and its plane, which must be sound before the kind's own values count.
  std::pair<Deger, Duzlem> cizim() const {
    const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Yüzeyin çizimi bulunamadı");
    return {eskiz, Duzlem(eskiz.dolu("duzlem"))};
  }
};

TopoDS_Shape cekilen(const Girdi& girdi) {
  const auto [eskiz, duzlem] = girdi.cizim();
  const double mesafe = girdi.oz.dolu("mesafe").sayi(0);
  // The side comes from `yon`, so a negative distance is refused here, unlike in `otelenen`, where
  // the sign picks the side.
  if (mesafe <= TOL) throw KovexHata("Mesafe sıfırdan büyük olmalı");
  const TopoDS_Wire egri = yol_teli(eskiz);
  return prizma(egri, duzlem.n(), mesafe, girdi.oz["yon"].tam(1));
}

TopoDS_Shape dondurulen(const Girdi& girdi) {
  const auto [eskiz, duzlem] = girdi.cizim();
  const double aci = donme_acisi(girdi.oz);
  const EskizEkseni eskiz_ekseni = eksen_coz(eskiz, girdi.oz["eksen"], DONME_EKSENI, EksiSira::sondan);
  const gp_Ax1 eksen = eskiz_ekseni.uzayda(duzlem);
  // When the axis is one of the sketch's own lines, `cizgi` is its position and `yol_teli` leaves
  // it out. Otherwise the axis would be chained into the curve, or break the chain. The axis must
  // therefore be resolved before the wire is made.
  BRepPrimAPI_MakeRevol kurucu(yol_teli(eskiz, eskiz_ekseni.cizgi), eksen, aci);
  return kurucu.IsDone() ? kurucu.Shape() : TopoDS_Shape();
}

TopoDS_Shape supurulen(const Girdi& girdi) {
  const Deger profil_eskizi = girdi.cizim().first;
  const Deger yol_eskizi = girdi.eskizler.bul(girdi.oz["yol"]);
  if (!yol_eskizi.var() || girdi.oz["yol"].kimlik() == girdi.oz["eskiz"].kimlik()) {
    throw KovexHata("Yüzey süpürmesi için ayrı bir yol çizimi gerekir");
  }
  const TopoDS_Wire yol = yol_teli(yol_eskizi);
  const TopoDS_Wire profil = yol_teli(profil_eskizi);
  // The profile is swept as a wire, not as a face, so the result is a skin without end caps and
  // the profile may be open.
  return dene([&] { return BRepOffsetAPI_MakePipe(yol, profil).Shape(); }).value_or(TopoDS_Shape());
}

TopoDS_Shape kesitlerden_gecen(const Girdi& girdi) {
  const std::vector<Deger> kesitler = girdi.oz.dolu("eskizler").liste();
  if (kesitler.size() < 2) throw KovexHata("Yüzey loftu için en az iki çizim gerekir");
  // Without `isSolid` the ends stay uncapped, so open curves can serve as sections.
  BRepOffsetAPI_ThruSections kurucu(/*isSolid=*/false, /*ruled=*/girdi.oz.bayrak("duz"));
  for (const Deger kesit : kesitler) {
    kurucu.AddWire(yol_teli(girdi.eskizler.gerekli(kesit, "Loft çizimlerinden biri bulunamadı")));
  }
  return yap(kurucu);
}

TopoDS_Shape doldurulan(const Girdi& girdi) {
  const std::vector<TopoDS_Face> profiller = profil_yuzleri(girdi.cizim().first).yuzler;
  // A lone profile is returned as the face itself; several are gathered into one shape, because a
  // kind hands back a single one.
  if (profiller.size() == 1) return profiller.front();
  return kap(Sekiller(profiller.begin(), profiller.end()));
}

TopoDS_Shape otelenen(const Girdi& girdi) {
  const double mesafe = girdi.oz.dolu("mesafe").sayi(0);
  if (std::abs(mesafe) <= TOL) throw KovexHata("Öteleme mesafesi sıfır olamaz (ters yön için eksi)");
  return korumali("Yüzey ötelenemedi: mesafe, yüzeyin en dar kıvrımından büyük olabilir",
                  [&] { return yuzey_otele(yuzey_al(girdi.oz["kaynak"], girdi.o), mesafe, Oteleme::yuzey); });
}

TopoDS_Shape kirpilan(const Girdi& girdi) {
  const Deger oz = girdi.oz;
  const TopoDS_Shape hedef = yuzey_al(oz["kaynak"], girdi.o);
  const TopoDS_Shape kesen = yuzey_al(oz["kesen"], girdi.o);
  if (oz["kaynak"].kimlik() == oz["kesen"].kimlik()) throw KovexHata("Kırpılan ve kesen yüzey ayrı olmalı");

  const std::optional<TopoDS_Shape> kalan = fark(hedef, yari_uzay(kesen, oz.dolu("yan")));
  // The area must shrink without vanishing. Of 100 mm², 60 left is a trim; 100 left means the
  // cutter missed, and 0 left means that the whole surface lay on the side taken away.
  if (!kalan || !azaldi(yuzey_alani(hedef), yuzey_alani(*kalan))) {
    throw KovexHata("Kesen yüzey, kırpılacak yüzeyi boydan boya geçmiyor (ya da öbür yanı deneyin)");
  }
  // Hidden only once the trim has succeeded, so a failed one leaves the source as it was. The
  // cutting surface is not hidden.
  girdi.o.yuzey_gizli.insert(oz["kaynak"].kimlik());
  return *kalan;
}

struct Dikim {
  TopoDS_Shape sekil;
  // Edges that belong to one face only. A closed skin has none; a box without its lid has 4.
  int acik_kenar = 0;
};

Dikim dik(const Girdi& girdi) {
  const std::vector<Deger> kaynaklar = girdi.oz.dolu("kaynaklar").liste();
  if (kaynaklar.size() < 2) throw KovexHata("Dikmek için en az iki yüzey seçin");
  BRepBuilderAPI_Sewing dikici(girdi.oz.dolu("tolerans").sayi(DIKIS_TOLERANSI_MM));
  for (const Deger kaynak : kaynaklar) dikici.Add(yuzey_al(kaynak, girdi.o));
  dikici.Perform();
  if (dikici.SewedShape().IsNull()) throw KovexHata("Yüzeyler dikilemedi");
  // A second loop, so that no source is hidden when one of them cannot be fetched or the sewing
  // fails.
  for (const Deger kaynak : kaynaklar) girdi.o.yuzey_gizli.insert(kaynak.kimlik());
  return {dikici.SewedShape(), dikici.NbFreeEdges()};
}

TopoDS_Shape dikilen(const Girdi& girdi) { return dik(girdi).sekil; }

TopoDS_Shape dikilen_kati(const Girdi& girdi) {
  const Dikim dikim = dik(girdi);
  const Sekiller kabuklar = alt_sekiller(dikim.sekil, TopAbs_SHELL);
  // Both tests are needed: two separate closed boxes have no free edge but make two shells, while
  // a box without its lid is one shell with 4 free edges.
  if (kabuklar.size() != 1 || dikim.acik_kenar > 0) {
    throw KovexHata("Yüzeyler kapalı bir hacim oluşturmuyor ({} açık kenar var): katı yapılamaz", dikim.acik_kenar);
  }
  // The sewn shell may face inward, which gives the solid a negative volume; `disa_donuk` turns
  // it, and gives null when there is hardly any volume.
  const TopoDS_Shape kati = disa_donuk(BRepBuilderAPI_MakeSolid(TopoDS::Shell(kabuklar.front())).Solid());
  if (kati.IsNull()) throw KovexHata("Dikilen yüzeylerden katı oluşturulamadı");
  return kati;
}

TopoDS_Shape yuzden_alinan(const Girdi& girdi) {
  if (girdi.govde.IsNull()) throw KovexHata("Yüzünden yüzey alınacak bir gövde yok");
  // Stands in when the record names no face: the plane through the origin that faces up along Z.
  const Json xy_duzlemi = {{"o", {0, 0, 0}}, {"n", {0, 0, 1}}};
  const Deger basvuru = girdi.oz.dolu("yuz");
  const BulunanYuz bulunan = yerindeki_yuz(girdi.govde, basvuru.var() ? basvuru : Deger(xy_duzlemi),
                                           "Yüzeyin alındığı yüz artık bulunamıyor; yeniden seçin");
  const double mesafe = girdi.oz.dolu("mesafe").sayi(0);
  // Copied, so that the stored surface does not share its geometry with the body's face.
  if (std::abs(mesafe) <= TOL) return BRepBuilderAPI_Copy(bulunan.yuz).Shape();
  return donustur(bulunan.yuz, oteleme(vec(basvuru["n"].vec3().normalized() * mesafe)));
}

TopoDS_Shape cerceveye_gerilen(const Girdi& girdi) {
  const std::vector<Deger> egriler = girdi.oz.dolu("eskizler").liste();
  if (egriler.empty()) throw KovexHata("Sınır yüzeyi için kenar eğrilerinin çizimlerini seçin");
  BRepOffsetAPI_MakeFilling kurucu;
  for (const Deger egri : egriler) {
    const TopoDS_Wire tel = yol_teli(girdi.eskizler.gerekli(egri, "Sınır çizimlerinden biri bulunamadı"));
    // `GeomAbs_C0` asks only that the patch pass through the edges, with no tangency to anything
    // beside them.
    for (const TopoDS_Edge& kenar : tekil_kenarlar(tel)) kurucu.Add(kenar, GeomAbs_C0);
  }
  // A frame with a gap is reported as done too, with an invalid face.
  const TopoDS_Shape yama = yap(kurucu);
  if (!gecerli(yama)) {
    throw KovexHata("Sınır yüzeyi kurulamadı: eğriler uç uca değerek kapalı bir çerçeve oluşturmalı");
  }
  return yama;
}

struct YuzeyTuru {
  std::string_view tip;
  // Returns the surface or a null shape; `yuzey` turns the latter into the general message, while
  // a kind that knows the reason throws its own.
  TopoDS_Shape (*kur)(const Girdi&);
  std::string_view ipucu = {};  ///< Added to the message when no surface comes of it.
};

constexpr std::string_view CIZIM_IPUCU = ": çizimdeki eğri tek parça olmalı; döndürmede ekseni kesmemeli";

// `tip` is matched exactly against the record's text. A new kind needs only a function that takes
// a `Girdi` and a row here; without a hint the message ends after its general part.
constexpr YuzeyTuru YUZEY_TURLERI[] = {
    {"ekstruzyon", cekilen, CIZIM_IPUCU},
    {"dondurme", dondurulen, CIZIM_IPUCU},
    {"supurme", supurulen, CIZIM_IPUCU},
    {"loft", kesitlerden_gecen, CIZIM_IPUCU},
    {"dolgu", doldurulan, CIZIM_IPUCU},
    {"otele", otelenen},
    {"kirp", kirpilan},
    {"dik", dikilen},
    {"yuzden", yuzden_alinan},
    {"sinir", cerceveye_gerilen},
};

}  // namespace

TopoDS_Shape yuzey(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Girdi girdi{govde, oz, eskizler, o};
  const std::string tip = oz.dolu("tip").metin("ekstruzyon");
  // Must come before the table, whose "dik" row yields only a surface. With `kati` set, the sewn
  // solid is combined with the body by `uygula`, and nothing is entered in `yuzeyler`.
  if (tip == "dik" && oz.bayrak("kati")) return uygula(govde, {dikilen_kati(girdi)}, islem_oku(oz), oz, o);

  const auto tur = std::ranges::find(YUZEY_TURLERI, tip, &YuzeyTuru::tip);
  if (tur == std::end(YUZEY_TURLERI)) {
    girdi.cizim();  // A missing sketch or a bad plane is reported first.
    throw KovexHata("Bilinmeyen yüzey türü: {}", tip);
  }
  const TopoDS_Shape sonuc = tur->kur(girdi);
  // Looks for a face, so a result made only of edges is refused as well.
  if (!icerir(sonuc, TopAbs_FACE)) throw KovexHata("Yüzey oluşturulamadı{}", tur->ipucu);
  // Filed under the feature's own `id`, while the body goes back unchanged.
  o.yuzeyler.set(oz["id"].kimlik(), sonuc);
  return govde;
}

}  // namespace morvel::kovexcore
