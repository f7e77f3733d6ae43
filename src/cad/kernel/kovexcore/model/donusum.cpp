// Records moved or scaled by record kind. Lengths scale by the factor, areas by its square and masses by its cube;
// names, sizes of standard parts and angles stay as they are.
#include "cad/kernel/kovexcore/model/donusum.h"

#include <cmath>

#include "base/number.h"
#include "base/text.h"

namespace morvel::kovexcore {
namespace {

/// Sawing lengths are given to one decimal.
constexpr int KESIM_BASAMAGI = 1;
/// Scales closer to 1 than this are none. A turn written with six or seven decimals scales by 1 only to as many places,
/// and a millionth changes no size that a name gives.
constexpr double OLCEK_TOLERANSI = 1e-6;

// For points in a plane's or profile's own coordinates. Moves and turns are carried by the frame
// in space, so only the factor applies here.
Vec2 olcekle(Vec2 nokta, double olcek) { return nokta * olcek; }

// An absent length stays absent.
void boy_olcekle(std::optional<double>& boy, const Donusum& d) {
  if (boy) boy = d.boy(*boy);
}

void delikleri_donustur(Baglam& o, const Donusum& d) {
  for (auto& [id, yerler] : o.delikler) {
    for (DelikYeri& yer : yerler) {
      // The values follow the order of DelikYeri's fields. `konum` is a place within `dz`, so it
      // needs only the factor once `dz` itself has moved.
      yer = {d.duzlem(yer.dz), olcekle(yer.konum, d.olcek()), d.boy(yer.cap), yer.tip, d.boy(yer.ust_derinlik)};
    }
  }
  for (auto& [id, bilgiler] : o.delikbilgi) {
    for (DelikBilgisi& bilgi : bilgiler) {
      // Rounded after the transformation, since a turn brings back decimals that these records do
      // not keep.
      bilgi.c = yuvarla(d.nokta(bilgi.c), DELIK_KONUM_BASAMAGI);
      bilgi.n = yuvarla(d.yon(bilgi.n), DELIK_YON_BASAMAGI);
      bilgi.x = yuvarla(d.yon(bilgi.x), DELIK_YON_BASAMAGI);
      bilgi.cap = d.boy(bilgi.cap);
      bilgi.ust_derinlik = d.boy(bilgi.ust_derinlik);
      bilgi.ust_cap = d.boy(bilgi.ust_cap);
      boy_olcekle(bilgi.derinlik, d);
      boy_olcekle(bilgi.kalinlik, d);
    }
  }
  for (DisliDelikKaydi& dis : o.dislidelikler) {
    dis.c = yuvarla(d.nokta(dis.c), DELIK_KONUM_BASAMAGI);
    dis.n = yuvarla(d.yon(dis.n), DELIK_YON_BASAMAGI);
    dis.x = yuvarla(d.yon(dis.x), DELIK_YON_BASAMAGI);
    dis.cap = d.boy(dis.cap);
    boy_olcekle(dis.derinlik, d);
  }
}

void acinimi_olcekle(SacAcinimi& acinim, const Donusum& d) {
  // The list holds addresses so that the loop writes into the record; a list of values would scale
  // copies.
  for (double* const boy : {&acinim.boy, &acinim.en, &acinim.kalinlik}) *boy = d.boy(*boy);
  for (SacBukumu& bukum : acinim.bukumler) {
    for (std::optional<double>* const boy : {&bukum.x, &bukum.y, &bukum.pay, &bukum.r, &bukum.uzunluk}) {
      boy_olcekle(*boy, d);
    }
  }
  for (EskizSekli& sekil : acinim.sekiller) sekil = d.sekil(std::move(sekil));
  if (acinim.ozet) {
    for (double& kenar : acinim.ozet->kenarlar) kenar = d.boy(kenar);
    acinim.ozet->dis = olcekle(acinim.ozet->dis, d.olcek());
  }
  if (acinim.saccevir) {
    boy_olcekle(acinim.saccevir->radyus, d);
    // An area takes the square: a factor of 2 turns 100 mm² into 400.
    acinim.saccevir->alan_mm2 *= d.olcek() * d.olcek();
  }
}

void kesiti_olcekle(KesitVerisi& veri, const Donusum& d) {
  for (KesitKolu& kol : veri.kollar) {
    kol.bas = olcekle(kol.bas, d.olcek());
    kol.son = olcekle(kol.son, d.olcek());
    for (double* const boy : {&kol.pay_bas, &kol.pay_son, &kol.duz, &kol.xs}) *boy = d.boy(*boy);
  }
  for (double* const boy : {&veri.t, &veri.r, &veri.en}) *boy = d.boy(*boy);
}

void flansi_olcekle(FlansKaydi& flans, const Donusum& d) {
  for (double* const boy : {&flans.x0, &flans.x1, &flans.kisalma, &flans.uc}) *boy = d.boy(*boy);
  for (FlansBukumu& bukum : flans.bukumler) bukum.y = d.boy(bukum.y);
  if (flans.kose) {
    for (double* const boy : {&flans.kose->boyut, &flans.kose->w, &flans.kose->vc}) *boy = d.boy(*boy);
    for (std::optional<double>& boy : flans.kose->uclar) boy_olcekle(boy, d);
  }
  for (double* const boy : {&flans.kulak.boylar[0], &flans.kulak.boylar[1], &flans.kulak.ic, &flans.kulak.dis}) {
    *boy = d.boy(*boy);
  }
}

// The origin moves as a point, while the axes go through `yon` and keep their length. Each axis is
// transformed by itself, so after a mirroring the frame changes hand together with the geometry.
void bolgeyi_donustur(BolgeKaydi& bolge, const Donusum& d) {
  bolge.o = d.nokta(bolge.o);
  bolge.ex = d.yon(bolge.ex);
  bolge.ey = d.yon(bolge.ey);
  bolge.nz = d.yon(bolge.nz);
  for (double* const boy : {&bolge.lu, &bolge.lv, &bolge.t}) *boy = d.boy(*boy);
  bolge.f = olcekle(bolge.f, d.olcek());
}

void saclari_donustur(Baglam& o, const Donusum& d) {
  // A plain move or turn leaves lengths and flat patterns as they are, so that work is skipped.
  // The comparison is exact: a factor that is off by a rounding error counts as a scaling unless
  // olcek_payini_at has removed it.
  const bool olcekli = d.olcek() != 1;
  for (auto& [id, sac] : o.sacveri) {
    for (BolgeKaydi& bolge : sac.bolgeler) bolgeyi_donustur(bolge, d);
    sac.duzlem = d.eksenler(sac.duzlem);
    sac.w0 = d.boy(sac.w0);
    if (!olcekli) continue;
    kesiti_olcekle(sac.veri, d);
    acinimi_olcekle(sac.acinim, d);
    for (FlansKaydi& flans : sac.flanslar) flansi_olcekle(flans, d);
  }
  if (olcekli) {
    // These unfoldings are held apart from the ones inside `sacveri`, so they need a scaling of
    // their own.
    for (auto& [id, acinim] : o.sac) acinimi_olcekle(acinim, d);
  }
  for (auto& [id, kayit] : o.kesimler) {
    for (std::vector<SacKesimi>* const liste : {&kayit.hep, &kayit.yeni}) {
      // The axes go through `vektor`, not `yon`, so they take on the factor and the 2D shapes can
      // stay unscaled. With a factor of 2, an axis of length 1 becomes 2, and a shape's point at 5
      // lies 10 from the origin. Scaling the shapes too would apply the factor twice.
      for (SacKesimi& kesim : *liste) kesim = {d.nokta(kesim.o), d.vektor(kesim.x), d.vektor(kesim.y), kesim.sekiller};
    }
  }
}

void iskeletleri_donustur(Baglam& o, const Donusum& d, const SekilGoruntusu& goruntu) {
  const double alan = d.olcek() * d.olcek();
  for (auto& [id, iskelet] : o.iskelet) {
    // Mass per length follows the area of the section, and total mass the volume: a factor of 2
    // makes `kg_m` 4 times and `kg` 8 times as large.
    iskelet.kg_m *= alan;
    iskelet.toplam_mm = d.boy(iskelet.toplam_mm);
    iskelet.kg *= alan * d.olcek();
    for (KesimSatiri& satir : iskelet.liste) satir.boy = num::round(d.boy(satir.boy), KESIM_BASAMAGI);
  }
  for (IskeletUyesi& uye : o.iskelet_uyeler) {
    uye.sekil = goruntu(uye.sekil);
    uye.nokta = d.nokta(uye.nokta);
    uye.boy = d.boy(uye.boy);
    uye.kg_m *= alan;
  }
  for (KaynakKaydi& kaynak : o.kaynaklar) {
    for (double* const boy : {&kaynak.a, &kaynak.hat_mm, &kaynak.boy_mm}) *boy = d.boy(*boy);
  }
  for (auto& [id, bilgi] : o.iskelet_bilgi) {
    for (UyeBilgisi& uye : bilgi.uyeler) {
      uye.u3 = d.yon(uye.u3);
      uye.px = d.yon(uye.px);
      uye.py = d.yon(uye.py);
      uye.a3 = d.nokta(uye.a3);
      uye.b3 = d.nokta(uye.b3);
    }
    for (KesimParcasi& parca : bilgi.parcalar) parca.boy = num::round(d.boy(parca.boy), KESIM_BASAMAGI);
    // Only the point in space moves; the key that it is found by stays.
    for (auto& [nokta, uzayda] : bilgi.dugum) uzayda = d.nokta(uzayda);
    for (EskizSekli& sekil : bilgi.kesit) sekil = d.sekil(std::move(sekil));
    // An empty box has no corners to scale. For others the factor is never negative, so min and
    // max keep their order even in a mirroring.
    if (!bilgi.kesit_kutusu.empty()) {
      bilgi.kesit_kutusu = {olcekle(bilgi.kesit_kutusu.min, d.olcek()), olcekle(bilgi.kesit_kutusu.max, d.olcek())};
    }
  }
}

// Replaces the shapes of bodies, tools and surfaces. Those of frame members are replaced in
// iskeletleri_donustur, beside their other figures.
void sekilleri_donustur(Baglam& o, const SekilGoruntusu& goruntu) {
  for (GovdeKaydi& kayit : o.govdeler) kayit.sekil = goruntu(kayit.sekil);
  for (auto& [id, araclar] : o.araclar) {
    for (TopoDS_Shape& arac : araclar.katilar) arac = goruntu(arac);
  }
  for (auto& [id, yuzey] : o.yuzeyler) yuzey = goruntu(yuzey);
}

/// The distinct texts in order of first occurrence, after `tur`; empty when there are none.
std::string turun_adlari(std::string_view tur, const std::vector<std::string>& adlar) {
  std::vector<std::string> farkli;
  // Blank names are passed over: "M8", "", "M6", "M8" under "dişli delik" give "dişli delik M8,
  // M6".
  for (const std::string& ad : adlar) {
    if (!ad.empty() && std::ranges::find(farkli, ad) == farkli.end()) farkli.push_back(ad);
  }
  return farkli.empty() ? "" : fmt::format("{} {}", tur, text::join(farkli, ", "));
}

/// What a scaling would leave under a name that no longer fits: fasteners and threads of a standard size, and frame
/// sections from a catalogue, with everything cut and welded from them. Empty when the body holds none.
std::string olceklenemeyenler(const YanSonuclar& o) {
  std::vector<std::string> standartlar, disler, profiller;
  for (const GovdeKaydi& kayit : o.govdeler) {
    // A standard part without a name of its own is listed by `ic`.
    if (kayit.standart) standartlar.push_back(text::trim(kayit.ad.empty() ? kayit.ic : kayit.ad));
  }
  for (const DisliDelikKaydi& dis : o.dislidelikler) disler.push_back(dis.boyut);
  for (const auto& [id, iskelet] : o.iskelet) profiller.push_back(iskelet.profil);
  std::vector<std::string> turler;
  for (std::string tur : {turun_adlari("standart parça", standartlar), turun_adlari("dişli delik", disler),
                          turun_adlari("profil", profiller)}) {
    // Kinds without names are left out, so that the joined text has no stray commas and is empty
    // when nothing stands in the way.
    if (!tur.empty()) turler.push_back(std::move(tur));
  }
  return text::join(turler, ", ");
}

}  // namespace

// Keeps the sign, because a mirroring has a negative factor in gp_Trsf: -0.9999999 becomes -1, not
// 1.
void olcek_payini_at(gp_Trsf& donusum) {
  if (std::abs(std::abs(donusum.ScaleFactor()) - 1) < OLCEK_TOLERANSI)
    donusum.SetScaleFactor(std::copysign(1.0, donusum.ScaleFactor()));
}

// Only reads the records, so it has to be asked before kayitlari_donustur, which scales without
// asking. `olcek` is expected as a magnitude: -1 would count as a scaling here.
void olceklenebilir_mi(const YanSonuclar& kayitlar, double olcek) {
  if (std::abs(olcek - 1) < OLCEK_TOLERANSI) return;
  if (const std::string tutulan = olceklenemeyenler(kayitlar); !tutulan.empty()) {
    throw KovexHata("Ölçek {} uygulanamaz: gövdede {} var; ölçeklenince ölçüleri adlarıyla uyuşmaz",
                    num::general(olcek), tutulan);
  }
}

// The factor is kept without its sign so that a mirroring does not make lengths negative.
Donusum::Donusum(const gp_Trsf& trsf) : trsf_(trsf), olcek_(std::abs(trsf.ScaleFactor())) {}

Vec3 Donusum::nokta(const Vec3& nokta) const { return vec3(pnt(nokta).Transformed(trsf_)); }

// The transformed vector is longer by the factor, and dividing by it restores the length, so a
// unit direction stays one. The factor must not be 0.
Vec3 Donusum::yon(const Vec3& yon) const { return vektor(yon) / olcek_; }

// A gp_Vec takes the turn, mirroring and scale but not the translation, unlike the point in
// `nokta`.
Vec3 Donusum::vektor(const Vec3& vektor) const { return vec3(vec(vektor).Transformed(trsf_)); }

Duzlem Donusum::duzlem(const Duzlem& duzlem) const {
  return {nokta(vec3(duzlem.o())), yon(vec3(duzlem.n())), yon(vec3(duzlem.x()))};
}

Eksenler Donusum::eksenler(const Eksenler& eksenler) const {
  return {nokta(eksenler.o), yon(eksenler.x), yon(eksenler.y), yon(eksenler.n)};
}

// Applies the factor alone, for a shape in its plane's own coordinates. The radii are scaled apart
// from the points, which noktalari_tasi visits.
EskizSekli Donusum::sekil(EskizSekli sekil) const {
  if (olcek_ == 1) return sekil;
  for (double* const yaricap : {&sekil.r, &sekil.rx, &sekil.ry}) *yaricap = boy(*yaricap);
  return noktalari_tasi(std::move(sekil), [&](Vec2 nokta) { return olcekle(nokta, olcek_); });
}

SekilGoruntusu kopya_goruntusu(const BRepBuilderAPI_Transform& kopya, const gp_Trsf& donusum) {
  // `kopya` is held by reference and must outlive the returned function; `donusum` is copied into
  // it.
  return [&kopya, donusum](const TopoDS_Shape& sekil) {
    if (sekil.IsNull()) return sekil;
    // A shape that belongs to the transformed body gets its counterpart in the copy, so the record
    // refers to a part of the new body. ModifiedShape fails for a shape that the copy does not
    // know, and that one is transformed by itself below.
    if (auto kendi = dene([&] { return kopya.ModifiedShape(sekil); })) return *std::move(kendi);
    return donustur(sekil, donusum);
  };
}

// `donusum` and `goruntu` must stand for the same transformation, or the figures part from the
// shapes. The records are changed in place, so a second call would move them again. The four steps
// work on separate records and do not depend on each other's order.
void kayitlari_donustur(Baglam& o, const Donusum& donusum, const SekilGoruntusu& goruntu) {
  sekilleri_donustur(o, goruntu);
  delikleri_donustur(o, donusum);
  saclari_donustur(o, donusum);
  iskeletleri_donustur(o, donusum, goruntu);
}

}  // namespace morvel::kovexcore
