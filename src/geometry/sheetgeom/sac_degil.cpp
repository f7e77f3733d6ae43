// What is a sheet part: one rule for every reader of solids, whether or not it has a modelling kernel.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

/// Thickness over width from which a solid is a bar rather than a plate.
constexpr double CUBUK_KALINLIK_ORANI = 0.5;
/// Below this a volume is no measure of anything.
constexpr double EN_KUCUK_HACIM_MM3 = 1;
constexpr double MM3_BASINA_CM3 = 1e-3;
/// From here a volume is written in whole cm³, below with this many significant figures.
constexpr double KESIRSIZ_CM3 = 10;
constexpr int KUCUK_HANE = 2;
constexpr int EN_COK_HANE = 6;

bool sorulur(const SacGeometri& g) { return g.tur == KatiTuru::sac && g.bukum == 0; }

/// How much more steel than its wall's section times its length one tube may hold: the 2 % that a flat pattern may
/// hold more or less than its solid.
constexpr double BORU_HACIM_PAYI = 0.02;
/// Degrees short of a whole turn at which parallel bends close a section.
constexpr double TAM_TUR_PAYI_DERECE = 1;
/// Sine of the angle between two bend lines below which they are parallel.
constexpr double PARALEL_SINUS = 1e-3;
constexpr double TAM_TUR_DERECE = 360;

bool paralel(const AcinimBukumu& a, const AcinimBukumu& b) {
  const Vec2 u = a.son - a.bas;
  const Vec2 v = b.son - b.bas;
  const double uzunluklar = u.length() * v.length();
  return uzunluklar > 0 && std::abs(u.x * v.y - u.y * v.x) <= PARALEL_SINUS * uzunluklar;
}

}  // namespace

std::string hacim_uyusmazligi(const SacGeometri& g, std::optional<double> hacim_mm3) {
  if (!sorulur(g) || !hacim_mm3 || *hacim_mm3 <= EN_KUCUK_HACIM_MM3) return "";
  // The outline's own area: where the volume gave the area, it says nothing of the outline any more.
  const double alan = g.acinim_alani_mm2.value_or(g.alan_mm2);
  const double levha_mm3 = alan * g.kalinlik;
  // Short of the plate of its outline by more than what its holes take beyond their cut (drilled in from its sides,
  // counterbored, countersunk) and than the plate itself may lack under its thickness tolerance, it is thinner in
  // places than its skins, as a cap, a housing or a milled tray is; a sunk mark, a chamfer and a rounded edge are cut
  // from the plate within that tolerance.
  const double delik = std::max(0.0, g.delik_celigi_mm3);
  const double eksik_mm3 = levha_mm3 - *hacim_mm3 - delik;
  const double pay_mm3 = kalinlik_eksi_toleransi(g.kalinlik) * alan;
  // Where it is as thick as a bar, or its floors show it milled (SacGeometri::cep), that says why better than its
  // volume.
  const bool eksik = eksik_mm3 > pay_mm3 && g.cep.empty() && !cubuk_kalinliginda(g.kalinlik, g.en);
  // With more steel than the plate of its outline holds, past what its curved edges sampled as chords leave, it stands
  // out of its skins, as a boss or a casting does.
  if (!eksik && celigi_tutar(alan, g.kalinlik, *hacim_mm3, 0, /*bukulu=*/false)) return "";
  std::string hacim = cm3_metni(*hacim_mm3);
  std::string levha = cm3_metni(levha_mm3);
  // Volumes that differ by a few percent read alike in whole cm³.
  for (int hane = KUCUK_HANE + 1; hacim == levha && hane <= EN_COK_HANE; ++hane) {
    hacim = num::general(*hacim_mm3 * MM3_BASINA_CM3, hane);
    levha = num::general(levha_mm3 * MM3_BASINA_CM3, hane);
  }
  const auto yuzde = [&](double mm3) { return num::general(levha_mm3 > 0 ? 100 * mm3 / levha_mm3 : 0, 3); };
  if (!eksik) {
    return fmt::format(
        "hacim {} cm³, levha olsaydı {} cm³; {}", hacim, levha,
        fmt::format("levhanın çeliğinden %{} fazla: derilerinin dışına taşıyor", yuzde(*hacim_mm3 - levha_mm3)));
  }
  std::string neden = fmt::format("levhanın çeliğinden %{} eksik (kalınlık toleransı {} mm, %{})", yuzde(eksik_mm3),
                                  num::general(kalinlik_eksi_toleransi(g.kalinlik), 3), yuzde(pay_mm3));
  if (delik > 0) {
    neden = fmt::format("yandan delinen, havşa ve kademe açılan deliklerin {} cm³ çeliği dışında {}", cm3_metni(delik),
                        neden);
  }
  return fmt::format("hacim {} cm³, levha olsaydı {} cm³; {}", hacim, levha, neden);
}

std::string sacin_celigi_degil(double kalinlik, double hacim_mm3, double yuzey_mm2) {
  const double sac_mm3 = kalinlik * yuzey_mm2 / 2;
  if (kalinlik <= 0 || !(hacim_mm3 > EN_KUCUK_HACIM_MM3) || hacim_mm3 <= (1 + LEVHA_HACIM_PAYI) * sac_mm3) return "";
  return fmt::format(
      "hacim {} cm³, yüzeyinin yarısı kadar {} mm sac {} cm³: duvarları sacından "
      "kalın, bloktan işlenmiş",
      cm3_metni(hacim_mm3), num::general(kalinlik), cm3_metni(sac_mm3));
}

std::string cm3_metni(double mm3) {
  const double cm3 = mm3 * MM3_BASINA_CM3;
  return std::abs(cm3) >= KESIRSIZ_CM3 ? num::fixed(cm3, 0) : num::general(cm3, KUCUK_HANE);
}

bool cubuk_kalinliginda(double kalinlik, double en) { return kalinlik >= CUBUK_KALINLIK_ORANI * en; }

std::string sac_degil(const SacGeometri& g, std::optional<double> hacim_mm3) {
  if (!sorulur(g)) return "";
  if (cubuk_kalinliginda(g.kalinlik, g.en)) {
    return fmt::format("kalınlık {} mm, genişlik {} mm: çubuk ya da blok, levha değil", num::general(g.kalinlik),
                       num::general(g.en));
  }
  if (!g.cep.empty()) return g.cep;
  return hacim_uyusmazligi(g, hacim_mm3);
}

std::string kapali_kesit(const SacGeometri& g) {
  if (g.tur == KatiTuru::boru) {
    if (g.cidar_ekseni > 1) return fmt::format("tek boru değil: uzun cidarları {} ayrı eksende", g.cidar_ekseni);
    // Holes and turned ends take steel from a tube, which stays one tube; only more steel than its wall holds over
    // its length is more than one.
    if (!g.hacim_mm3 || g.kesit.empty()) return "";
    const double boru_mm3 = g.kg(1);
    if (*g.hacim_mm3 <= (1 + BORU_HACIM_PAYI) * boru_mm3) return "";
    return fmt::format("tek boru değil: hacim {} cm³, {} mm boru {} mm boyunda {} cm³", cm3_metni(*g.hacim_mm3),
                       g.kesit, num::general(g.uzunluk), cm3_metni(boru_mm3));
  }
  // A press brake leaves a round inside every bend; a section whose every bend has a sharp heel was rolled or drawn.
  if (g.bukum > 0 && g.keskin_bukum == g.bukum) {
    return fmt::format("{} bükümün hepsi keskin köşeli: haddelenmiş profil olabilir", g.bukum);
  }
  if (g.bukum_cizgileri.size() < 2) return "";
  // Parallel bends turn the section one way where they rise and the other where they fall: a hat's four bends turn it
  // back to where it began, a box's four the whole way round. A bend whose direction is unknown is taken to turn it on.
  double toplam = 0;
  for (std::size_t i = 0; i < g.bukum_cizgileri.size(); ++i) {
    const AcinimBukumu& bukum = g.bukum_cizgileri[i];
    if (!paralel(bukum, g.bukum_cizgileri.front())) return "";
    const bool inen = i < g.bukum_ek.size() && g.bukum_ek[i].yon == BukumYonu::asagi;
    toplam += inen ? -std::abs(bukum.aci) : std::abs(bukum.aci);
  }
  if (std::abs(toplam) < TAM_TUR_DERECE - TAM_TUR_PAYI_DERECE) return "";
  return fmt::format("{} büküm tam tur döner: kapalı kesit, kutu profil olabilir", g.bukum_cizgileri.size());
}

std::string sac_degil(double kalinlik, double en, double boy, double alan_mm2, int bukum,
                      std::optional<double> hacim_mm3, double delik_celigi_mm3) {
  return sac_degil(SacGeometri{.kalinlik = kalinlik,
                               .en = en,
                               .boy = boy,
                               .alan_mm2 = alan_mm2,
                               .bukum = bukum,
                               .delik_celigi_mm3 = delik_celigi_mm3},
                   hacim_mm3);
}

std::vector<std::string> yuzler_yetmez(const std::optional<SacGeometri>& g, const Kefilsiz* kefilsiz) {
  std::vector<std::string> nedenler;
  if (kefilsiz) nedenler.push_back(kefilsiz->neden);
  if (!g) {
    nedenler.emplace_back("yüzlerinden levha ya da boru olarak tanınmadı");
  } else if (nedenler.empty() && g->tur == KatiTuru::sac) {
    if (std::string neden = sac_degil(*g, g->hacim_mm3); !neden.empty())
      nedenler.push_back("sac parçası değil: " + neden);
  }
  // What only the kernel can buy as bars: a frame of tubes, a box section.
  if (nedenler.empty() && g) {
    if (std::string neden = kapali_kesit(*g); !neden.empty()) nedenler.push_back(std::move(neden));
  }
  return nedenler;
}

}  // namespace morvel::sheetgeom
