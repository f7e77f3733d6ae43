// Searches a grid of the material for the largest label, then confirms it against the exact contours.
#include "geometry/cutgeom/etiket.h"
#include "geometry/cutgeom/etiket_saklama.h"

#include <algorithm>
#include <cmath>

#include "base/cache.h"
#include "base/error.h"
#include "base/geometry.h"
#include "base/order.h"
#include "base/text.h"
#include "formats/dxffile/geometry.h"
#include "geometry/cutgeom/malzeme.h"

namespace morvel::cutgeom {
namespace {

constexpr std::size_t kSaklananMetinler = 4096;
// The program that shows the drawing may use a wider font.
constexpr double kGenislikPayi = 1.06;
constexpr double kYazitipsizKarakterGenisligi = 0.9;

// The grid has about this many cells along the part's longer side, within these pitches.
constexpr double kUzunKenarHucresi = 400;
constexpr double kAsgariHucreMm = 0.5;
constexpr double kAzamiHucreMm = 5.0;

constexpr int kYarilamaSayisi = 14;
// A label that fails the exact test is tried again this much smaller, this many times in all.
constexpr double kKucultmeOrani = 0.92;
constexpr int kDogrulamaDenemesi = 24;
// The samples along one line that a label must keep clear of; a longer line is sampled more coarsely.
constexpr int kAzamiOrnek = 4096;

/// Finds places for rectangles on a grid of the material. A summed-area table tests each place in constant time.
class BosYerler {
 public:
  explicit BosYerler(const rasterfit::Raster& raster)
      : kose_(raster.kose),
        hucre_(raster.hucre),
        satir_(raster.maske.satir()),
        sutun_(raster.maske.sutun()),
        yasak_(sira(satir_ + 1, 0)) {
    Vec2 toplam;
    double malzeme = 0;
    for (int satir = 0; satir < satir_; ++satir) {
      int soldaki_yasak = 0;
      for (int sutun = 0; sutun < sutun_; ++sutun) {
        if (raster.maske.dolu(satir, sutun)) {
          toplam += Vec2{static_cast<double>(sutun), static_cast<double>(satir)};
          ++malzeme;
        } else {
          ++soldaki_yasak;
        }
        yasak_[sira(satir + 1, sutun + 1)] = yasak_[sira(satir, sutun + 1)] + soldaki_yasak;
      }
    }
    if (malzeme > 0) agirlik_ = toplam / malzeme;
  }

  bool sigar(Vec2 olcu) const {
    bool bulundu = false;
    tara(olcu, [&](Vec2) { return bulundu = true; });
    return bulundu;
  }

  /// The centre, in mm, of the place nearest to the centroid of the material.
  std::optional<Vec2> en_yakin(Vec2 olcu) const {
    std::optional<Vec2> yer;
    double en_kucuk = kInfinity;
    tara(olcu, [&](Vec2 merkez) {
      const double uzaklik = (merkez - agirlik_).dot(merkez - agirlik_);
      if (uzaklik < en_kucuk) {
        en_kucuk = uzaklik;
        yer = kose_ + merkez * hucre_;
      }
      return false;
    });
    return yer;
  }

 private:
  std::size_t sira(int satir, int sutun) const { return static_cast<std::size_t>(satir) * (sutun_ + 1) + sutun; }

  /// Shows `yeter` the centre, in cells, of each place that is all material, row by row, until it returns true.
  template <class Yeter>
  void tara(Vec2 olcu, Yeter yeter) const {
    const Vec2 pencere{std::ceil(olcu.x / hucre_), std::ceil(olcu.y / hucre_)};
    if (!(pencere.x >= 1 && pencere.x < sutun_ && pencere.y >= 1 && pencere.y < satir_)) return;
    const int en = static_cast<int>(pencere.x);
    const int boy = static_cast<int>(pencere.y);
    for (int satir = 0; satir + boy <= satir_; ++satir) {
      const int* alt = &yasak_[sira(satir, 0)];
      const int* ust = &yasak_[sira(satir + boy, 0)];
      for (int sutun = 0; sutun + en <= sutun_; ++sutun) {
        if (ust[sutun + en] - alt[sutun + en] != ust[sutun] - alt[sutun]) continue;
        if (yeter(Vec2{sutun + pencere.x / 2, satir + pencere.y / 2})) return;
      }
    }
  }

  Vec2 kose_;
  double hucre_;
  int satir_;
  int sutun_;
  std::vector<int> yasak_;  ///< The cells that are no material, below and left of each grid point.
  Vec2 agirlik_;            ///< In cells.
};

/// A way to write the block.
struct Yon {
  double aci = 0;
  Vec2 birim_olcu;  ///< Its extent along x and y for each mm of text height.
  double h = 0;
};

std::optional<Yon> en_buyuk_yon(const BosYerler& yerler, Vec2 blok, double h_asgari, double h_azami) {
  std::optional<Yon> en_iyi;
  for (Yon yon : {Yon{0, blok, h_asgari}, Yon{90, {blok.y, blok.x}, h_asgari}}) {
    if (!yerler.sigar(yon.birim_olcu * yon.h)) continue;
    double ust_sinir = h_azami;
    for (int adim = 0; adim < kYarilamaSayisi; ++adim) {
      const double orta = (yon.h + ust_sinir) / 2;
      (yerler.sigar(yon.birim_olcu * orta) ? yon.h : ust_sinir) = orta;
    }
    if (!en_iyi || yon.h > en_iyi->h) en_iyi = yon;
  }
  return en_iyi;
}

/// The grid can miss a thin web or a small hole, so the label shrinks until the contours themselves let it pass.
std::optional<EtiketYeri> dogrula(const BosYerler& yerler, Yon yon, double h_asgari, std::span<const Vec2> dis,
                                  std::span<const Points2> delikler, Engeller engeller) {
  for (int deneme = 0; deneme < kDogrulamaDenemesi && yon.h >= h_asgari; ++deneme, yon.h *= kKucultmeOrani) {
    const Vec2 olcu = yon.birim_olcu * yon.h;
    const auto merkez = yerler.en_yakin(olcu);
    if (!merkez) break;
    const Box2 kutu{*merkez - olcu / 2, *merkez + olcu / 2};
    if (dikdortgen_malzemede(kutu, dis, delikler) && !engele_yakin(kutu, engeller)) {
      return EtiketYeri{merkez->x, merkez->y, yon.h, yon.aci};
    }
  }
  return std::nullopt;
}

/// Takes off the grid every cell that lies within the clearance of a line, sampled at half the pitch.
void engelleri_sil(rasterfit::Raster& raster, Engeller engeller) {
  const int komsu = std::max(1, static_cast<int>(std::ceil(ENGEL_PAYI_MM / raster.hucre)));
  const auto sil = [&](Vec2 nokta) {
    const Vec2 hucre = (nokta - raster.kose) / raster.hucre;
    const bool izgarada = hucre.x >= -komsu && hucre.x <= raster.maske.sutun() + komsu && hucre.y >= -komsu &&
                          hucre.y <= raster.maske.satir() + komsu;
    if (!izgarada) return;
    const int satir = static_cast<int>(std::floor(hucre.y));
    const int sutun = static_cast<int>(std::floor(hucre.x));
    for (int s = satir - komsu; s <= satir + komsu; ++s)
      raster.maske.boya(s, {sutun - komsu, sutun + komsu + 1}, false);
  };
  for (const Points2& cizgi : engeller) {
    const std::size_t n = cizgi.size();
    if (n == 1) sil(cizgi.front());
    const std::size_t kenarlar = n > 2 ? n : n - std::min<std::size_t>(n, 1);
    for (std::size_t i = 0; i < kenarlar; ++i) {
      const Vec2 a = cizgi[i], b = cizgi[(i + 1) % n];
      const double ornek = std::ceil(2 * a.distance(b) / raster.hucre);
      const int adim = ornek >= 1 ? static_cast<int>(std::min(ornek, static_cast<double>(kAzamiOrnek))) : 1;
      for (int k = 0; k <= adim; ++k) sil(a + (b - a) * (static_cast<double>(k) / adim));
    }
  }
}

std::optional<BosYerler> bos_yerler(std::span<const Vec2> dis, std::span<const Points2> delikler, Engeller engeller,
                                    double pay_mm) {
  const Vec2 olcu = Box2::of(dis).size();
  const double hucre = std::clamp(std::max(olcu.x, olcu.y) / kUzunKenarHucresi, kAsgariHucreMm, kAzamiHucreMm);
  try {
    rasterfit::Raster raster = malzeme_maskesi(dis, delikler, hucre, pay_mm);
    engelleri_sil(raster, engeller);
    return BosYerler(raster);
  } catch (const rasterfit::IzgaraHatasi&) {
    return std::nullopt;
  }
}

}  // namespace

double metin_genisligi(std::string_view metin) {
  static Cache<std::string, double> genislikler(kSaklananMetinler);
  return genislikler.get_or_compute(metin, [&] {
    try {
      return dxffile::measure_text(metin, 1.0).width * kGenislikPayi;
    } catch (const Error&) {  // No font to measure by; a fault of the engine's own is no missing font.
      return static_cast<double>(text::length(metin)) * kYazitipsizKarakterGenisligi;
    }
  });
}

Vec2 blok_olcu(std::span<const std::string> satirlar, std::span<const double> oranlar, double h) {
  if (satirlar.empty() || oranlar.empty()) throw InvalidValue("Etiketin ölçülecek satırı yok");
  double en = 0;
  for (std::size_t i = 0; i < std::min(satirlar.size(), oranlar.size()); ++i) {
    en = std::max(en, metin_genisligi(satirlar[i]) * h * oranlar[i]);
  }
  return {en, order::sum(oranlar, [&](double oran) { return h * oran * SATIR_ARALIK; })};
}

Box2 etiket_kutusu(const EtiketYeri& etiket) {
  Vec2 yarim = etiket.blok() / 2;
  if (etiket.aci == 90) std::swap(yarim.x, yarim.y);
  return {Vec2{etiket.cx, etiket.cy} - yarim, Vec2{etiket.cx, etiket.cy} + yarim};
}

bool engele_yakin(const Box2& kutu, Engeller engeller) {
  const Box2 payli = kutu.grown(ENGEL_PAYI_MM);
  return std::ranges::any_of(
      engeller, [&](const Points2& cizgi) { return geom::polyline_meets_box(cizgi, cizgi.size() > 2, payli); });
}

std::optional<EtiketYeri> etiketi_ara(const EtiketGirdisi& girdi) {
  const std::span<const Vec2> dis = girdi.dis;
  const std::span<const Points2> delikler = girdi.delikler;
  std::span<const std::string> satirlar = girdi.satirlar;
  std::span<const double> oranlar = girdi.oranlar;
  if (dis.size() < 3) return std::nullopt;
  const auto yerler = bos_yerler(dis, delikler, girdi.engeller, girdi.pay_mm);
  if (!yerler) return std::nullopt;

  // The widths of the lines are measured again by blok_olcu, as girdi.genislikler were.
  for (; !satirlar.empty(); satirlar = satirlar.first(satirlar.size() - 1)) {
    oranlar = oranlar.first(std::min(oranlar.size(), satirlar.size()));
    const auto yon = en_buyuk_yon(*yerler, blok_olcu(satirlar, oranlar, 1.0), girdi.h_asgari, girdi.h_azami);
    auto etiket = yon ? dogrula(*yerler, *yon, girdi.h_asgari, dis, delikler, girdi.engeller) : std::nullopt;
    if (!etiket) continue;
    etiket->satirlar.assign(satirlar.begin(), satirlar.end());
    etiket->oranlar.assign(oranlar.begin(), oranlar.end());
    return etiket;
  }
  return std::nullopt;
}

}  // namespace morvel::cutgeom
