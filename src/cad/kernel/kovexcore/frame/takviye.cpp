// The corner gusset.
#include <algorithm>

#include "cad/kernel/kovexcore/frame/aralik.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "cad/kernel/kovexcore/frame/kose.h"
#include "cad/kernel/kovexcore/frame/levha.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"

namespace morvel::kovexcore {
namespace {

constexpr OlcuAlani KALINLIK{.ad = "Takviye kalınlığı (mm)", .ust = 200};
constexpr OlcuAlani KENAR_A{.ad = "Takviye kenarı a (mm)", .ust = 5000};
constexpr OlcuAlani KENAR_B{.ad = "Takviye kenarı b (mm)", .ust = 5000};
constexpr double VARSAYILAN_KALINLIK_MM = 6;
constexpr double VARSAYILAN_KENAR_MM = 80;
// Share of the shorter leg: legs of 80 and 60 give a cut of 15.
constexpr double VARSAYILAN_KIRMA_ORANI = 0.25;

/// By how much a leg may exceed its member.
constexpr double KENAR_PAYI_MM = 0.5;

// Leg `a` runs along the corner's `d1` and `b` along `d2`, so swapping the members swaps the legs.
struct TakviyeOlculeri {
  double kalinlik = 0;
  double a = 0;
  double b = 0;
  double konum = 0;  ///< The share of the spare width that lies below the plate.
  double kirma = 0;  ///< 0 for a whole triangle.
};

double konum_oku(Deger konum) {
  if (!konum.var() || konum == "orta") return 0.5;
  if (konum == "ust" || konum == "kenar") return 1;  // Older models say "kenar".
  if (konum == "alt") return 0;
  throw KovexHata("Takviye konumu ortada, üst ya da alt kenara yaslı olmalı");
}

double kirma_oku(Deger kirma, double kisa_kenar) {
  const double boy =
      aralik(kirma, {.ad = "Köşe kırma boyu (mm)", .ust = kisa_kenar}, kisa_kenar * VARSAYILAN_KIRMA_ORANI);
  // A cut as long as the shorter leg would put two points of the outline in one place, so the
  // limit itself is refused too.
  if (boy >= kisa_kenar) throw KovexHata("Köşe kırma boyu kenar boylarından küçük olmalı");
  return boy;
}

TakviyeOlculeri olculeri_oku(Deger oz) {
  TakviyeOlculeri olcu;
  olcu.kalinlik = aralik(oz["kalinlik"], KALINLIK, VARSAYILAN_KALINLIK_MM);
  olcu.a = aralik(oz["a"], KENAR_A, VARSAYILAN_KENAR_MM);
  // `b` falls back to `a`, so `a` has to be read first; the cut needs both legs and comes last.
  // For a whole triangle a given `kirma` is not read and stays 0.
  olcu.b = aralik(oz["b"], KENAR_B, olcu.a);
  const std::string bicim = oz.dolu("tur2").metin(oz.dolu("sekil").metin("ucgen"));
  if (bicim != "ucgen" && bicim != "kirik") throw KovexHata("Takviye biçimi üçgen ya da köşesi kırık olmalı");
  olcu.konum = konum_oku(oz.dolu("konum"));
  if (bicim == "kirik") olcu.kirma = kirma_oku(oz["kirma"], std::min(olcu.a, olcu.b));
  return olcu;
}

void sigiyor_mu(const TakviyeOlculeri& olcu, const IcKoseKaydi& kose) {
  const auto kenari_denetle = [](char ad, double kenar, double uye_boyu) {
    if (kenar > uye_boyu + KENAR_PAYI_MM)
      throw KovexHata("Takviye kenarı {} ({:g} mm) profil boyundan uzun", ad, kenar);
  };
  kenari_denetle('a', olcu.a, kose.boy1);
  kenari_denetle('b', olcu.b, kose.boy2);
  if (kose.hi - kose.lo < olcu.kalinlik - TOL) {
    throw KovexHata("Takviye kalınlığı ({:g} mm) iki profilin ortak genişliğinden ({:.1f} mm) büyük", olcu.kalinlik,
                    kose.hi - kose.lo);
  }
}

Points3 dis_hat(const TakviyeOlculeri& olcu, const IcKoseKaydi& kose) {
  // The plate's lower face, from which it is swept upward along `n`. With `lo` -20, `hi` 20 and a
  // 6 mm plate 34 is spare: a `konum` of 0.5 starts it at -3, 0 at -20 and 1 at 14, ending flush
  // with `hi`.
  const Vec3 tepe = kose.c + kose.n * (kose.lo + (kose.hi - kose.lo - olcu.kalinlik) * olcu.konum);
  // With `kirma` 0 the first point is the corner itself and three points suffice; a fourth would
  // repeat it. Legs of 80 cut by 20 give (20, 0), (80, 0), (0, 80), (0, 20) along `d1` and `d2`.
  Points3 noktalar = {tepe + kose.d1 * olcu.kirma, tepe + kose.d1 * olcu.a, tepe + kose.d2 * olcu.b};
  if (olcu.kirma > 0) noktalar.push_back(tepe + kose.d2 * olcu.kirma);
  return noktalar;
}

}  // namespace

TopoDS_Shape takviye(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Takviye için önce profil iskeleti kurulmalı");
  const TakviyeOlculeri olcu = olculeri_oku(oz);
  const IcKoseKaydi kose = ic_kose(o, oz, "Takviye");
  // Checked before the plate is built and recorded, so a gusset that does not fit leaves no record
  // behind.
  sigiyor_mu(olcu, kose);

  const TopoDS_Shape levha = cokgen_kati(dis_hat(olcu, kose), kose.n * olcu.kalinlik);
  levha_govdesi(o, oz, fmt::format("Takviye sacı {:g}×{:g}×{:g}", olcu.kalinlik, olcu.a, olcu.b), levha, olcu.kalinlik);
  return bilesik(govde, levha);
}

}  // namespace morvel::kovexcore
