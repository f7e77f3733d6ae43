// The view search. Views are clusters of the black strokes that are as thick as a part's outline.
#include "visuals/partpicture/gorunus.h"

#include <algorithm>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/order.h"
#include "geometry/bendpdf/nesneler.h"

namespace morvel::partpicture {
namespace {

using bendpdf::Kume;
using bendpdf::kumele;
using bendpdf::kutu;
using bendpdf::SayfaNesnesi;

constexpr double KALIN_CIZGI_PT = 0.45;
constexpr double EN_INCE_CIZGI_PT = 0.05;
/// The share of thick strokes from which a drawing is taken to draw its outlines thick.
constexpr double KALIN_CIZGI_PAYI = 0.15;
constexpr double KUME_PAYI_PT = 8;
constexpr double EGIK_KUME_PAYI_PT = 18;
constexpr double EN_KISA_CIZGI_PT = 3;
constexpr std::size_t ONBELLEK_BOYU = 1024;

// Shares of the page's width and height.
constexpr Vec2 ANTET_BASI{0.55, 0.7};
constexpr Vec2 ANTET_SONU{0.88, 0.85};
constexpr double ANA_EN_UZUN_CIZGI = 0.6;
constexpr double ANA_EN_BUYUK_ALAN = 0.5;
constexpr double IZO_EN_UZUN_CIZGI = 0.45;
constexpr double IZO_EN_BUYUK_ALAN = 0.35;
constexpr Vec2 IZO_EN_KUCUK{0.05, 0.04};

constexpr std::size_t ANA_EN_AZ_NESNE = 6;
constexpr std::size_t IZO_EN_AZ_NESNE = 10;
constexpr std::size_t IZO_EN_AZ_EGIK = 4;
constexpr double IZO_EN_AZ_YON_PAYI = 0.12;
/// Around the oblique line work, as a share of its longer side.
constexpr double IZO_KENAR_PAYI = 0.06;
/// A group of oblique lines at least this share of the longest one's length is of the same isometric view: the top and
/// the foot of a box, which its upright edges join.
constexpr double IZO_ES_GRUP_PAYI = 0.25;

/// An open range of directions in degrees.
struct AciAraligi {
  double alt;
  double ust;

  bool icerir(double aci) const { return alt < aci && aci < ust; }
};
constexpr AciAraligi YUKSELEN{15, 50};
constexpr AciAraligi ALCALAN{130, 165};
constexpr AciAraligi EGIK{15, 75};

Kume siyah_cizgiler(const pdf::Page& sayfa) {
  Kume siyahlar;
  for (const auto* liste : {&sayfa.lines, &sayfa.curves}) {
    for (const SayfaNesnesi& nesne : *liste) {
      if (bendpdf::siyah(nesne)) siyahlar.push_back(&nesne);
    }
  }
  return siyahlar;
}

/// The width from which a black stroke is an outline. A drawing made of thin lines throughout keeps them all.
double kalin_esik(const Kume& siyahlar) {
  std::size_t kalinlar = 0;
  double en_ince = kInfinity;
  for (const SayfaNesnesi* nesne : siyahlar) {
    kalinlar += nesne->linewidth >= KALIN_CIZGI_PT;
    if (nesne->linewidth > 0) en_ince = std::min(en_ince, nesne->linewidth);
  }
  if (kalinlar >= KALIN_CIZGI_PAYI * siyahlar.size()) return KALIN_CIZGI_PT;
  return en_ince == kInfinity ? EN_INCE_CIZGI_PT : std::max(en_ince, EN_INCE_CIZGI_PT);
}

/// Whether a point lies to the right of and below the given shares of the page.
bool sag_altta(Vec2 nokta, Vec2 pay, const pdf::Page& sayfa) {
  return nokta.x > pay.x * sayfa.width && nokta.y > pay.y * sayfa.height;
}

/// The clusters of outline strokes that have at least `en_az` objects, without the frame and the title block.
std::vector<Kume> gorunusler(const pdf::Page& sayfa, double en_uzun_cizgi, std::size_t en_az) {
  Kume gorunur = siyah_cizgiler(sayfa);
  std::erase_if(gorunur, [&, esik = kalin_esik(gorunur)](const SayfaNesnesi* nesne) {
    const Box2 yer = kutu(*nesne);
    const bool kisa = yer.width() < en_uzun_cizgi * sayfa.width && yer.height() < en_uzun_cizgi * sayfa.height;
    return nesne->linewidth < esik || !kisa || sag_altta(yer.min, ANTET_BASI, sayfa);
  });
  std::vector<Kume> kumeler = kumele(gorunur, KUME_PAYI_PT);
  std::erase_if(kumeler,
                [&](const Kume& kume) { return kume.size() < en_az || sag_altta(kutu(kume).max, ANTET_SONU, sayfa); });
  return kumeler;
}

double cizgi_uzunlugu(const Kume& kume) {
  return order::sum(kume, [](const SayfaNesnesi* nesne) { return kutu(*nesne).size().length(); });
}

/// The shares of the straight line work that rise and that fall to the right.
std::pair<double, double> yon_oranlari(const Kume& kume) {
  double toplam = 0;
  double yukselen = 0;
  double alcalan = 0;
  for (const SayfaNesnesi* nesne : kume) {
    if (nesne->object_type == pdf::ObjectType::kCurve) continue;
    const Points2 noktalar = nesne->pts.empty() ? Points2{kutu(*nesne).min, kutu(*nesne).max} : nesne->pts;
    for (std::size_t i = 1; i < noktalar.size(); ++i) {
      const Vec2 yol = noktalar[i] - noktalar[i - 1];
      const double boy = yol.length();
      if (boy < EN_KISA_CIZGI_PT) continue;
      const double aci = num::mod(num::degrees(-yol.angle()), 180);
      toplam += boy;
      if (YUKSELEN.icerir(aci)) yukselen += boy;
      if (ALCALAN.icerir(aci)) alcalan += boy;
    }
  }
  return toplam > 0 ? std::pair(yukselen / toplam, alcalan / toplam) : std::pair(0.0, 0.0);
}

/// How much a cluster looks like the isometric view; no value when it cannot be that.
std::optional<double> izometrik_puan(const Kume& kume, const pdf::Page& sayfa) {
  const Box2 yer = kutu(kume);
  if (yer.width() < IZO_EN_KUCUK.x * sayfa.width || yer.height() < IZO_EN_KUCUK.y * sayfa.height) return std::nullopt;
  if (yer.area() > IZO_EN_BUYUK_ALAN * sayfa.width * sayfa.height) return std::nullopt;
  const auto [yukselen, alcalan] = yon_oranlari(kume);
  const double pay = std::min(yukselen, alcalan);
  if (pay < IZO_EN_AZ_YON_PAYI) return std::nullopt;
  return pay * std::sqrt(yer.area());
}

/// The box of what lies around the long groups of oblique lines, which drops a flat view that stands too close: such a
/// view has no oblique line work of any length.
Box2 egiklere_daralt(const Kume& kume) {
  Kume egikler = kume;
  std::erase_if(egikler, [](const SayfaNesnesi* nesne) {
    const Vec2 kosegen = kutu(*nesne).size();
    return nesne->object_type == pdf::ObjectType::kCurve || kosegen.length() < EN_KISA_CIZGI_PT ||
           !EGIK.icerir(num::degrees(kosegen.angle()));
  });
  if (egikler.size() < IZO_EN_AZ_EGIK) return kutu(kume);

  const std::vector<Kume> gruplar = kumele(egikler, EGIK_KUME_PAYI_PT);
  const double en_uzun = cizgi_uzunlugu(*order::first_max(gruplar, cizgi_uzunlugu));
  Box2 cekirdek;
  for (const Kume& grup : gruplar) {
    if (cizgi_uzunlugu(grup) >= IZO_ES_GRUP_PAYI * en_uzun) cekirdek.add(kutu(grup));
  }
  const Box2 bolge = cekirdek.grown(IZO_KENAR_PAYI * std::max(cekirdek.width(), cekirdek.height()));
  Kume icindekiler = kume;
  std::erase_if(icindekiler, [&](const SayfaNesnesi* nesne) { return !bolge.contains(kutu(*nesne)); });
  return kutu(icindekiler);
}

std::optional<pdf::Page> sayfayi_oku(const std::filesystem::path& dosya, int sayfa_no) {
  try {
    if (sayfa_no < 0) sayfa_no += pdf::read(dosya, {.max_pages = 1, .content = pdf::Content::kText}).page_count;
    if (sayfa_no >= 0) return pdf::read_page(dosya, sayfa_no, pdf::Content::kStrokes);
  } catch (const Error&) {
    // A drawing that cannot be read has no view.
  }
  return std::nullopt;
}

/// Runs a search on a page of a file. Each search has a cache of its own.
template <auto Ara>
std::optional<Box2> dosyada_ara(const std::filesystem::path& dosya, int sayfa_no) {
  static Cache<std::pair<ContentKey, int>, std::optional<Box2>> bulunanlar(ONBELLEK_BOYU);
  const std::optional<ContentKey> damga = ContentKey::of(dosya);
  if (!damga) return std::nullopt;
  return bulunanlar.get_or_compute({*damga, sayfa_no}, [&] {
    const std::optional<pdf::Page> sayfa = sayfayi_oku(dosya, sayfa_no);
    return sayfa ? Ara(*sayfa) : std::nullopt;
  });
}

}  // namespace

std::optional<Box2> ana_gorunus_kutu(const pdf::Page& sayfa) {
  const std::vector<Kume> kumeler = gorunusler(sayfa, ANA_EN_UZUN_CIZGI, ANA_EN_AZ_NESNE);
  if (kumeler.empty()) return std::nullopt;
  const Box2 yer = kutu(*order::first_max(kumeler, cizgi_uzunlugu));
  return yer.area() < ANA_EN_BUYUK_ALAN * sayfa.width * sayfa.height ? std::optional(yer) : std::nullopt;
}

std::optional<Box2> izometrik_kutu(const pdf::Page& sayfa) {
  const std::vector<Kume> kumeler = gorunusler(sayfa, IZO_EN_UZUN_CIZGI, IZO_EN_AZ_NESNE);
  const auto puan = [&](const Kume& kume) { return izometrik_puan(kume, sayfa); };
  const Kume* en_iyi = order::first_max(kumeler, puan);
  return en_iyi && puan(*en_iyi) ? std::optional(egiklere_daralt(*en_iyi)) : std::nullopt;
}

std::optional<Box2> pdf_ana_gorunus_kutu(const std::filesystem::path& pdf, int sayfa_no) {
  return dosyada_ara<ana_gorunus_kutu>(pdf, sayfa_no);
}

std::optional<Box2> pdf_izometrik_kutu(const std::filesystem::path& pdf, int sayfa_no) {
  return dosyada_ara<izometrik_kutu>(pdf, sayfa_no);
}

}  // namespace morvel::partpicture
