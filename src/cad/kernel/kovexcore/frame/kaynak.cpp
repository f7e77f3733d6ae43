// The fillet weld: triangular prisms along a corner, fused into the body.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/number.h"
#include "base/order.h"
#include "cad/kernel/kovexcore/frame/aralik.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "cad/kernel/kovexcore/frame/kose.h"
#include "cad/kernel/kovexcore/frame/levha.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"

namespace morvel::kovexcore {
namespace {

constexpr OlcuAlani OLCU{.ad = "Kaynak ölçüsü a (mm)", .ust = 100};
constexpr OlcuAlani PARCA_BOYU{.ad = "Kesikli dikiş parça boyu (mm)", .ust = 100000};
constexpr OlcuAlani ADIM{.ad = "Kesikli dikiş adımı (mm)", .ust = 100000};
constexpr double VARSAYILAN_OLCU_MM = 5;
constexpr double VARSAYILAN_PARCA_BOYU_MM = 50;
constexpr double VARSAYILAN_ADIM_MM = 100;

constexpr double EN_KISA_DIKIS_MM = 0.5;
/// No piece starts this close to the end of the seam.
constexpr double EN_KISA_PARCA_MM = 0.01;
constexpr std::size_t EN_COK_PARCA = 500;
/// The largest cosine between a face and the seam that still counts as square: about 0.06°.
constexpr double DIKLIK_KOSINUSU = 1e-3;
/// A solid within a seam's box, grown by this, is of the seam alone.
constexpr double DIKIS_KUTU_PAYI_MM = 1e-3;

constexpr std::string_view YER_GEREKIR =
    "Kaynak yeri için bir köşe (iskelet + nokta) ya da dikiş uçları (bas, bitis) ve iki yüz yönü (yon1, yon2) gerekir";

struct DikisDuzeni {
  Dikis tur = Dikis::tam;
  double parca_boyu = 0;
  double adim = 0;
};

/// The root of the seam. All directions have unit length.
struct DikisHatti {
  Vec3 bas;
  Vec3 yon;
  double boy = 0;
  Vec3 yuz1;  ///< From the root along one face,
  Vec3 yuz2;  ///< and along the other.
};

struct DikisParcasi {
  double bas = 0;  ///< From the start of the seam.
  double boy = 0;
};

DikisDuzeni duzen_oku(Deger oz) {
  const std::string tur = oz.dolu("dikis").metin(dikis_adi(Dikis::tam));
  if (tur == dikis_adi(Dikis::tam)) return {};
  if (tur != dikis_adi(Dikis::kesikli)) throw KovexHata("Dikiş türü tam ya da kesikli olmalı");
  const DikisDuzeni duzen{.tur = Dikis::kesikli,
                          .parca_boyu = aralik(oz["parcaBoy"], PARCA_BOYU, VARSAYILAN_PARCA_BOYU_MM),
                          .adim = aralik(oz["adim"], ADIM, VARSAYILAN_ADIM_MM)};
  if (duzen.adim < duzen.parca_boyu) throw KovexHata("Kesikli dikişte adım, parça boyundan küçük olamaz");
  return duzen;
}

DikisHatti kosedeki_hat(Deger oz, const Baglam& o) {
  const IcKoseKaydi kose = ic_kose(o, oz, "Kaynak");
  if (kose.hi - kose.lo < EN_KISA_DIKIS_MM) throw KovexHata("Kaynak: iki profilin ortak genişliği yok");
  return {.bas = kose.c + kose.n * kose.lo, .yon = kose.n, .boy = kose.hi - kose.lo, .yuz1 = kose.d1, .yuz2 = kose.d2};
}

/// The first three numbers of the field `anahtar`, as a unit vector.
Vec3 yuz_yonu(Deger oz, std::string_view anahtar) {
  const std::vector<double> sayilar = korumali(YER_GEREKIR, [&] { return json::to_reals(oz[anahtar].ham()); });
  if (sayilar.size() < 3) throw Error("Bir yüz yönü üç sayıdan oluşmalı");
  const Vec3 yon{denetli_sayi(sayilar[0]), denetli_sayi(sayilar[1]), denetli_sayi(sayilar[2])};
  if (yon.length() == 0) throw KovexHata(fmt::format("Kaynak: yüz yönü ({}) sıfır uzunlukta", anahtar));
  return yon.normalized();
}

DikisHatti verilen_hat(Deger oz) {
  const Vec3 bas = korumali(YER_GEREKIR, [&] { return oz["bas"].vec3(); });
  const Vec3 bitis = korumali(YER_GEREKIR, [&] { return oz["bitis"].vec3(); });
  const Vec3 yuz1 = yuz_yonu(oz, "yon1");
  const Vec3 yuz2 = yuz_yonu(oz, "yon2");
  const double boy = bas.distance(bitis);
  if (boy < EN_KISA_DIKIS_MM) throw KovexHata("Kaynak dikişi çok kısa (başlangıç ve bitiş noktası aynı)");

  const Vec3 yon = (bitis - bas) / boy;
  if (std::abs(yuz1.dot(yon)) > DIKLIK_KOSINUSU || std::abs(yuz2.dot(yon)) > DIKLIK_KOSINUSU) {
    throw KovexHata("Kaynak yüz yönleri dikiş çizgisine dik olmalı");
  }
  if (std::abs(yuz1.dot(yuz2)) > AYNI_DOGRULTU_KOSINUSU) {
    throw KovexHata("Kaynak yüzleri aynı doğrultuda: dikiş iki yüzün arasındaki köşeye konur");
  }
  return {.bas = bas, .yon = yon, .boy = boy, .yuz1 = yuz1, .yuz2 = yuz2};
}

/// The first piece starts with the seam, and the last is cut short at its end.
std::vector<DikisParcasi> kaynak_parcalari(double boy, const DikisDuzeni& duzen) {
  if (duzen.tur == Dikis::tam) return {{0, boy}};
  std::vector<DikisParcasi> parcalar;
  for (double bas = 0; bas < boy - EN_KISA_PARCA_MM; bas += duzen.adim) {
    if (parcalar.size() == EN_COK_PARCA) {
      throw KovexHata("Kesikli dikişte çok fazla parça var (en çok {}); adımı büyütün", EN_COK_PARCA);
    }
    parcalar.push_back({bas, std::min(duzen.parca_boyu, boy - bas)});
  }
  return parcalar;
}

TopoDS_Shape dikis_katisi(const DikisHatti& hat, const DikisParcasi& parca, double olcu) {
  const Vec3 kok = hat.bas + hat.yon * parca.bas;
  return cokgen_kati(Points3{kok, kok + hat.yuz1 * olcu, kok + hat.yuz2 * olcu}, hat.yon * parca.boy);
}

/// A seam that meets its members only along a line, as one laid in the corner of two round tubes does, or not at all,
/// stays a solid of its own, which every road would take for a part: it is left out of the body, and its record alone
/// tells of the weld.
TopoDS_Shape ayri_dikisleri_at(const TopoDS_Shape& govde, const Sekiller& dikisler) {
  std::vector<Bnd_Box> kutular;
  for (const TopoDS_Shape& dikis : dikisler) {
    kutular.push_back(eniyi_kutu(dikis));
    kutular.back().Enlarge(DIKIS_KUTU_PAYI_MM);
  }
  const auto dikisten = [&](const TopoDS_Shape& kati) {
    const Bnd_Box kutu = eniyi_kutu(kati);
    return !kutu.IsVoid() && std::ranges::any_of(kutular, [&](const Bnd_Box& dikis) {
      return !dikis.IsOut(kutu.CornerMin()) && !dikis.IsOut(kutu.CornerMax());
    });
  };
  Sekiller kalanlar;
  for (const TopoDS_Shape& kati : katilar(govde)) {
    if (!dikisten(kati)) kalanlar.push_back(kati);
  }
  if (kalanlar.empty() || kalanlar.size() == katilar(govde).size()) return govde;
  return kap(kalanlar);
}

/// Fuses the seam with all solids but plates and fasteners, which follow the result as the very same shapes.
TopoDS_Shape kaynat(const TopoDS_Shape& govde, const Sekiller& dikisler, const Baglam& o) {
  std::unordered_set<TopoDS_Shape, SekilOzeti, AyniSekil> ayri_govdeler;
  for (const GovdeKaydi& kayit : o.govdeler) {
    if (kayit.sac_levha || kayit.standart) ayri_govdeler.insert(kayit.sekil);
  }
  Sekiller kaynayanlar;
  Sekiller ayrilar;
  for (const TopoDS_Shape& kati : katilar(govde))
    (ayri_govdeler.contains(kati) ? ayrilar : kaynayanlar).push_back(kati);
  if (kaynayanlar.empty()) throw KovexHata("Kaynağın kaynayacağı bir profil ya da gövde yok");

  const TopoDS_Shape sonuc =
      ayri_dikisleri_at(birer_birer_birlestir(kap(kaynayanlar), dikisler, Islem::ekle), dikisler);
  return ayrilar.empty() ? sonuc : bilesik_cok(sonuc, ayrilar);
}

}  // namespace

TopoDS_Shape kaynak(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Kaynak için önce bir gövde (profil iskeleti) kurulmalı");
  const double olcu = aralik(oz["a"], OLCU, VARSAYILAN_OLCU_MM);
  const DikisDuzeni duzen = duzen_oku(oz);
  const DikisHatti hat = oz.bayrak("iskelet") ? kosedeki_hat(oz, o) : verilen_hat(oz);
  const std::vector<DikisParcasi> parcalar = kaynak_parcalari(hat.boy, duzen);

  Sekiller dikisler;
  for (const DikisParcasi& parca : parcalar) dikisler.push_back(dikis_katisi(hat, parca, olcu));
  if (const auto eleme = on_ele(govde, std::span(dikisler).first(1)); eleme && eleme->dokunan.empty()) {
    o.uyar(oz, "Kaynak dikişi gövdeye değmiyor: dikiş yerini kontrol edin");
  }
  const TopoDS_Shape sonuc = kaynat(govde, dikisler, o);

  const Kimlik kimlik = oz["id"].kimlik();
  o.kaynaklar.push_back({.id = kimlik,
                         .a = olcu,
                         .dikis = duzen.tur,
                         .hat_mm = num::round(hat.boy, 1),
                         .boy_mm = num::round(order::sum(parcalar, &DikisParcasi::boy), 1),
                         .parca = static_cast<int>(parcalar.size())});
  o.araclar.set(kimlik, {dikisler, Islem::ekle});
  return sonuc;
}

}  // namespace morvel::kovexcore
