// Reading and checking the three kinds of pattern record.
#include "cad/kernel/kovexcore/model/desen_kaydi.h"

#include <cmath>
#include <cstdint>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

// Turns a pattern record into the transformations that place its copies. donusumler picks a reader
// by the record's `tip`, and the linear and circular readers check counts and spacing or angle
// before they build anything. Their loops leave out the source's own place.
constexpr const char* YON_GECERSIZ = "Yön vektörü geçersiz";
constexpr double EN_KISA_YON = 1e-9;

constexpr int EN_COK_DOGRUSAL = 2000;
constexpr int EN_COK_DAIRESEL = 720;
constexpr double TAM_TUR_DERECE = 360;
constexpr double TAM_TUR_TOLERANSI_DERECE = 1e-9;

// The fallback serves only an absent direction; one that is present but invalid still throws.
gp_Dir yon_yoksa(Deger vektor, const gp_Dir& yoksa) { return vektor.var() ? yon(vektor) : yoksa; }

/// An empty list stands for the origin too.
gp_Pnt nokta_yoksa_orijin(Deger nokta) { return nokta.liste().empty() ? gp_Pnt() : pnt(nokta.vec3()); }

std::vector<gp_Trsf> dogrusal(Deger oz) {
  const int adet1 = oz.dolu("adet").tam(0);
  const int adet2 = oz.dolu("adet2").tam(1);
  const double aralik1 = oz.dolu("aralik").sayi(0);
  const double aralik2 = oz.dolu("aralik2").sayi(0);
  // Multiplied in 64 bits, since two large counts would overflow an int before the limit is
  // tested.
  const std::int64_t toplam = std::int64_t{adet1} * adet2;
  if (adet1 < 1 || adet2 < 1 || toplam < 2 || toplam > EN_COK_DOGRUSAL) {
    throw KovexHata("Adet en az 2 olmalı (toplam en çok {})", EN_COK_DOGRUSAL);
  }
  // A spacing matters only along a direction with more than one item, so a single row may leave
  // the other at 0.
  if ((adet1 > 1 && std::abs(aralik1) < TOL) || (adet2 > 1 && std::abs(aralik2) < TOL)) {
    throw KovexHata("Aralık sıfır olamaz");
  }
  const gp_Vec adim1 = gp_Vec(yon_yoksa(oz.dolu("yon"), gp::DX())) * aralik1;
  // `yon2` is read only when it is used, so an invalid one does no harm in a single row.
  const gp_Vec adim2 = adet2 > 1 ? gp_Vec(yon_yoksa(oz.dolu("yon2"), gp::DY())) * aralik2 : gp_Vec();

  std::vector<gp_Trsf> sonuc;
  for (int i = 0; i < adet1; ++i) {
    // The first row starts at 1 to skip the source: 3 by 2 gives the five places (0,1), (1,0),
    // (1,1), (2,0) and (2,1).
    for (int j = i == 0 ? 1 : 0; j < adet2; ++j) sonuc.push_back(oteleme(adim1 * i + adim2 * j));
  }
  return sonuc;
}

std::vector<gp_Trsf> dairesel(Deger oz) {
  const int adet = oz.dolu("adet").tam(0);
  const double aci = oz.dolu("aci").sayi(TAM_TUR_DERECE);
  if (adet < 2 || adet > EN_COK_DAIRESEL) throw KovexHata("Adet en az 2 olmalı");
  if (aci == 0 || std::abs(aci) > TAM_TUR_DERECE) throw KovexHata("Açı 0 ile 360 derece arasında olmalı");
  const Deger kayit = oz.dolu("eksen");
  const gp_Ax1 eksen{nokta_yoksa_orijin(kayit["p"]), yon_yoksa(kayit.dolu("d"), gp::DZ())};

  // On a full turn the last copy stops one step short of the source; on an arc it lies at the arc's end.
  const bool tam_tur = TAM_TUR_DERECE - std::abs(aci) < TAM_TUR_TOLERANSI_DERECE;
  // Four items on 360 degrees step by 90 and put copies at 90, 180 and 270; on 90 degrees they
  // step by 30 and end at 90. A negative angle turns the other way. With at least two items the
  // divisor is never 0.
  const double adim = aci / (tam_tur ? adet : adet - 1);
  std::vector<gp_Trsf> sonuc;
  for (int sira = 1; sira < adet; ++sira) sonuc.emplace_back().SetRotation(eksen, num::radians(adim * sira));
  return sonuc;
}

gp_Trsf ayna(Deger duzlem) {
  gp_Trsf donusum;
  // Given a gp_Ax2, SetMirror reflects in the plane through its origin and square to its main
  // direction; a gp_Ax1 would mean a reflection about a line.
  donusum.SetMirror(gp_Ax2{nokta_yoksa_orijin(duzlem["o"]), yon_yoksa(duzlem.dolu("n"), gp::DX())});
  return donusum;
}

}  // namespace

gp_Dir yon(Deger vektor) {
  const Vec3 okunan = korumali(YON_GECERSIZ, [&] { return vektor.vec3(); });
  // Tested before `dir`, because a gp_Dir cannot be made from a vector of no length.
  if (std::hypot(okunan.x, okunan.y, okunan.z) < EN_KISA_YON) throw KovexHata(YON_GECERSIZ);
  return dir(okunan);
}

std::vector<gp_Trsf> donusumler(Deger oz) {
  const std::string tip = oz.dolu("tip").metin("dogrusal");
  if (tip == "dogrusal") return dogrusal(oz);
  if (tip == "dairesel") return dairesel(oz);
  if (tip == "ayna") return {ayna(oz.dolu("duzlem"))};
  throw KovexHata("Bilinmeyen desen türü: {}", tip);
}

}  // namespace morvel::kovexcore
