// The edge flange: a small bent section of its own, extruded along the edge.
#include "cad/kernel/kovexcore/sheet/flans.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/sheet/kesit.h"
#include "cad/kernel/kovexcore/sheet/kose_bosaltma.h"
#include "cad/kernel/kovexcore/sheet/kose_kapama.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

// Builds a flange in three stages: sizes are read and checked, a small bent section is worked out
// from them in the frame of FlansYeri, and the body is then cut and joined with that section
// extruded. The flange and its flat regions are entered in the sheet's record only after the solid
// steps have returned. That record is also what later refuses a second flange on the same leg and
// side.
constexpr double DIK_ACI = 90;
constexpr double EN_KUCUK_BUKUM = 1;  ///< Degrees.

/// The shortest length that a message recommends exceeds the bend's own by this much.
constexpr double ONERI_PAYI_MM = 0.5;

/// By how much the cut for an inset flange overshoots the edge and both faces.
constexpr double KESIM_TASMASI_MM = 0.01;

bool bukulebilir(double aci) { return aci >= num::radians(EN_KUCUK_BUKUM) && aci <= num::radians(EN_BUYUK_BUKUM); }

FlansOlcusu olculeri_oku(Deger oz, const KesitVerisi& veri) {
  // A negative position wraps round to one that no section has.
  return {.kenar = static_cast<std::size_t>(oz.dolu("kenar").tam(0)),
          .yan = oz.belirli("yan").tam(1) == 0 ? 0 : 1,
          .boy = oz.dolu("boy").sayi(0),
          .aci = num::radians(oz.dolu("aci").sayi(DIK_ACI)),
          .r = oz.belirli("radyus").sayi(veri.r),
          .bosluklar = {oz.dolu("bas").sayi(0), oz.dolu("son").sayi(0)}};
}

FlansOlcusu denetli_olculer(Deger oz, const SacKaydi& sac) {
  FlansOlcusu olcu = korumali("Flanş ölçüleri geçersiz", [&] { return olculeri_oku(oz, sac.veri); });
  const auto [bas, son] = olcu.bosluklar;
  // Comes before anything else that reads the leg. The angle check likewise precedes geri_cekme,
  // whose tangent of half the angle grows without bound towards 180 degrees.
  if (olcu.kenar >= sac.veri.kollar.size()) throw KovexHata("Flanşın bağlı olduğu kenar artık yok");
  if (!bukulebilir(olcu.aci)) throw KovexHata("Flanş açısı 1 ile 175 derece arasında olmalı");
  if (bas < 0 || son < 0 || olcu.r < 0) throw KovexHata("Boşluklar ve radyus eksi olamaz");

  // Counted on the leg's flat, which already leaves out what the base's own bends use up. A flat
  // of 100 with 10 and 20 free leaves 70.
  olcu.uzunluk = sac.veri.kollar[olcu.kenar].duz - bas - son;
  if (olcu.uzunluk <= TOL) throw KovexHata("Flanşa yer kalmadı: uç boşluklarını küçültün");
  // The outer face bends at the inside radius plus the thickness. With both at 2 mm and 90 degrees
  // the bend takes 4 mm, so a length of 4 is refused and 4.5 recommended.
  olcu.pay = geri_cekme(olcu.r + sac.veri.t, olcu.aci);
  if (olcu.boy <= olcu.pay + TOL) {
    throw KovexHata("Flanş boyu büküm payından büyük olmalı (en az {:.1f} mm)", olcu.pay + ONERI_PAYI_MM);
  }
  // The free ends play no part here: two flanges on one leg and side are refused even if they
  // would not overlap.
  const auto ayni_kenarda = [&](const FlansKaydi& oteki) { return oteki.i == olcu.kenar && oteki.yan == olcu.yan; };
  if (std::ranges::any_of(sac.flanslar, ayni_kenarda)) throw KovexHata("Bu kenarda zaten bir flanş var");

  olcu.cizili_yuzden = oz.dolu("yon").tam(1) != -1;
  olcu.icte = oz["icte"].ham() != Json(false);
  return olcu;
}

/// The outer face. Its first line is just as long as the bend uses up, so the flange begins with its bend.
Points2 dis_yuz(const FlansYeri& flans, Deger oz) {
  // X = 0 is the sheet's edge. Inset, the sharp corner lies on it and the bend starts inside the
  // sheet; otherwise the bend starts at the edge and the corner lies beyond. With a setback of 4
  // and a thickness of 2 the corner is (0, -2) or (4, -2).
  const Vec2 kose{flans.icte ? 0 : flans.pay, -flans.sac.veri.t};
  Points2 noktalar = {kose - Vec2{flans.pay, 0}, kose, kose + Vec2::polar(flans.boy, flans.aci)};
  if (const double boy2 = oz.dolu("boy2").sayi(0); boy2 > TOL) {
    const double aci2 = num::radians(oz.dolu("aci2").sayi(DIK_ACI));
    if (!bukulebilir(std::abs(aci2))) {
      throw KovexHata("İkinci büküm açısı 1 ile 175 derece arasında olmalı (ters yön için eksi)");
    }
    // The second angle is added to the first, so 90 followed by -90 runs outward again, parallel
    // to the base.
    noktalar.push_back(noktalar.back() + Vec2::polar(boy2, flans.aci + aci2));
  }
  return noktalar;
}

SacKesiti flans_kesiti(const FlansYeri& flans, Deger oz) {
  // Worked out even when "_cizgiler" replaces it, so a wrong second angle is refused either way.
  const Json cizgiler = cizgi_zinciri(dis_yuz(flans, oz));
  const KesitVerisi& taban = flans.sac.veri;
  SacKesiti kesit = sac_hesap(oz.bayrak("_cizgiler") ? oz["_cizgiler"] : cizgiler,
                              {.t = taban.t, .r = flans.r, .k = taban.k, .en = flans.uzunluk});
  // The callers take the second leg as the wing, so a section without a bend must not get past
  // here.
  if (kesit.veri.kollar.size() < 2) throw InvalidValue("Flanş kesitinde büküm yok");
  return kesit;
}

std::optional<KoseBosaltmaKaydi> istenen_bosaltma(const FlansYeri& flans, Deger oz) {
  if (oz.dolu("kose").dolu("tip").metin("yok") == "yok") return std::nullopt;
  if (kapama_istendi(oz)) throw KovexHata("Köşe boşaltma ile köşe kapama aynı flanşta birlikte kullanılamaz");
  return kose_bosalt(flans, oz["kose"]);
}

/// The strip of the base that an inset flange's bend replaces.
Sekiller kisaltma_araci(const FlansYeri& flans) {
  // The overshoot keeps the tool's faces from coinciding with those of the sheet, which boolean
  // operations handle poorly. The inner side at -pay has none, because the bend starts exactly
  // there.
  const EskizSekli serit =
      EskizSekli::dikdortgen({-flans.pay, -flans.sac.veri.t - KESIM_TASMASI_MM}, {KESIM_TASMASI_MM, KESIM_TASMASI_MM});
  return flans.uzat({serit}, 0, flans.uzunluk);
}

// Converts the section's developed length into the base's flat pattern, where x follows the base
// section and y its width. For an inset flange with a setback of 4 on a sheet 100 wide, the
// section's start lands at y = 96 on side 1 and at y = 4 on side 0.
FlansKaydi flans_kaydi(const FlansYeri& flans, const SacKesiti& kesit, const KoseKapama& kapama) {
  const KesitKolu& kanat = kesit.veri.kollar[1];
  const double x0 = flans.kol().xs + flans.bosluklar[BAS];
  FlansKaydi kayit{
      .i = flans.kenar,
      .yan = flans.yan,
      .x0 = x0,
      .x1 = x0 + flans.uzunluk,
      .kisalma = flans.kisalma(),
      .uc = flans.acinimda(kesit.veri.boy()),
      .kulak = {kapama.boylar, flans.acinimda(kanat.xs + kapama.ek), flans.acinimda(kanat.xs + kanat.duz)}};
  for (const SacBukumu& bukum : kesit.acinim.bukumler) kayit.bukumler.push_back({flans.acinimda(*bukum.x), bukum.aci});
  return kayit;
}

// Ties a flat of the flange in space to its place in the flat pattern: u runs along the edge and v
// away from the bend, with `fy` giving the sign of v in the pattern.
BolgeKaydi kanat_bolgesi(const FlansYeri& flans, const KesitKolu& kanat, double x0) {
  return {.o = flans.baslangic + flans.vektor(kanat.duz_basi()),
          .ex = flans.boyunca,
          .ey = flans.vektor(kanat.yon),
          .nz = flans.vektor(kanat.sol()),
          .lu = flans.uzunluk,
          .lv = kanat.duz,
          .f = {x0, flans.acinimda(kanat.xs)},
          .fy = flans.isaret(),
          .t = flans.sac.veri.t};
}

}  // namespace

TopoDS_Shape flans(const TopoDS_Shape& govde, Deger oz, const Eskizler& /*eskizler*/, Baglam& o) {
  SacKaydi* const sac = o.sacveri.find(oz["sac"].kimlik());
  if (!sac || govde.IsNull()) throw KovexHata("Flanşın bağlı olduğu sac bulunamadı");
  const FlansYeri yer(*sac, denetli_olculer(oz, *sac));
  const SacKesiti kesit = flans_kesiti(yer, oz);
  const std::optional<KoseBosaltmaKaydi> kose = istenen_bosaltma(yer, oz);
  const KoseKapama kapama = kose_kapat(yer, kesit.veri.kollar[1], oz);

  TopoDS_Shape yeni = kose ? kose_kes(govde, yer, *kose, o) : govde;
  // The strip has to go before the flange is added, since the new bend fills part of the same
  // space and would be cut away with it.
  if (yer.icte) yeni = uygula(yeni, kisaltma_araci(yer), Islem::kes, oz, o);
  yeni = uygula(yeni, yer.uzat(kesit.profil, 0, yer.uzunluk), Islem::ekle, oz, o);
  for (const TopoDS_Shape& kulak : kapama.kulaklar) yeni = uygula(yeni, {kulak}, Islem::ekle, oz, o);

  // The reference stays valid because nothing below adds to `flanslar` again.
  FlansKaydi& kayit = sac->flanslar.emplace_back(flans_kaydi(yer, kesit, kapama));
  kayit.id = oz["id"].kimlik();
  kayit.kose = kose;
  // The first leg is the lead-in on the base, so it gets no region, nor does a leg whose flat the
  // bends use up.
  for (const KesitKolu& kanat : std::span(kesit.veri.kollar).subspan(1)) {
    if (kanat.duz > TOL) sac->bolgeler.push_back(kanat_bolgesi(yer, kanat, kayit.x0));
  }
  return yeni;
}

}  // namespace morvel::kovexcore
