// The sheet figures of a STEP file's part, from its side file or from its faces, and how the two are held together.
#include "okuyucu/stepparca/hammadde.h"

#include <fmt/core.h>

#include <cmath>

#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/text.h"
#include "okuyucu/stepparca/kopru.h"

namespace morvel::stepparca {

std::string dosya_adi(std::string_view ad) {
  std::string dosya = os::file_stem(os::portable_name(ad));
  return text::trim(dosya, "._").empty() ? "parca" : dosya;
}

SacOlculeri yan_sac(const Json& sac, const YanBilgi& yan) {
  const std::string dxf = json::if_truthy(sac, "dxf").text_or("");
  // Only the file's name is taken: the side file comes with the customer's STEP, and must not point elsewhere.
  return {.kalinlik = json::if_truthy(sac, "kalinlik").real_or(0),
          .en = json::if_truthy(sac, "en").real_or(0),
          .boy = json::if_truthy(sac, "boy").real_or(0),
          .alan_mm2 = json::if_truthy(sac, "alan_mm2").real_or(0),
          .bukum = json::if_truthy(sac, "bukum").integer_or(0),
          .dxf = dxf.empty() ? fs::path() : yan.acinim_klasoru / os::to_path(dxf).filename(),
          // The area is written to a tenth of a mm², which a thousand copies would add up; the volume is the
          // solid's. An older side file gives none, and its part is weighed by its area.
          .hacim_mm3 = json::if_truthy(sac, "hacim_mm3").real(),
          .yaklasik = json::flag(sac, "yaklasik")};
}

/// The flat pattern is written on every reading, in a file named by its own bytes: one left from an earlier reading of
/// the same file would keep the outline of whatever reader made it, or of another K factor.
SacOlculeri yuz_sac(const sheetgeom::SacGeometri& g, const fs::path& step, std::string_view ad) {
  const fs::path dxf =
      sheetgeom::dxf_onbellege_yaz(g, onbellek(step, "acinim"), os::to_path(os::fit_name(dosya_adi(ad), ".dxf")));
  return {.kalinlik = g.kalinlik,
          .en = g.en,
          .boy = g.boy,
          .alan_mm2 = g.alan_mm2,
          .bukum = g.bukum,
          .dxf = dxf,
          .hacim_mm3 = g.hacim_mm3,
          .yaklasik = g.yaklasik};
}

/// How far the faces' area may stray from the kernel's and still be the same blank: the steel that countersinks and
/// chamfers take off is in the one and not in the other.
constexpr double AYNI_ALAN_PAYI = 0.05;
/// How far apart two readings of one sheet's thickness may be.
constexpr double AYNI_KALINLIK_MM = 0.01;
/// How far apart two readings of one blank's sides may be, which are written to one decimal.
constexpr double AYNI_KENAR_MM = 0.15;

bool ayni_sac(const sheetgeom::SacGeometri& g, const SacOlculeri& cekirdek) {
  const auto yakin = [](double a, double b, double pay) { return std::abs(a - b) <= pay; };
  return g.tur == sheetgeom::KatiTuru::sac && !g.yaklasik && g.bukum == cekirdek.bukum &&
         yakin(g.kalinlik, cekirdek.kalinlik, AYNI_KALINLIK_MM) &&
         yakin(std::min(g.en, g.boy), std::min(cekirdek.en, cekirdek.boy), AYNI_KENAR_MM) &&
         yakin(std::max(g.en, g.boy), std::max(cekirdek.en, cekirdek.boy), AYNI_KENAR_MM) &&
         yakin(g.alan_mm2, cekirdek.alan_mm2, AYNI_ALAN_PAYI * cekirdek.alan_mm2);
}

std::string hacimden_alan_notu(std::string_view ad, const sheetgeom::SacGeometri& g) {
  return fmt::format(
      "{}: açınım alanı {:.3f} m², katının hacmi ÷ kalınlık {:.3f} m²; açınım tutmadı, alan ve ağırlık "
      "hacimden alındı, açınım dış hattı yaklaşık",
      ad, g.acinim_alani_mm2.value_or(0) / 1e6, g.alan_mm2 / 1e6);
}

void satin_alinan(Kalem& parca, const Json& standart, double celik_yogunlugu) {
  parca.kategori = "Buy";
  parca.objekt_id = parca.cizim_no = step::ad_temizle(parca.ad);
  parca.rev = parca.cizim_rev = "";
  if (const double hacim = json::if_truthy(standart, "hacim_mm3").real_or(0); hacim > 0) {
    parca.net_kg = hacim * celik_yogunlugu * KG_DM3_BASINA_KG_MM3;
  } else if (const double kg = json::if_truthy(standart, "kg").real_or(0); kg > 0) {
    parca.net_kg = kg;
  }
}

}  // namespace morvel::stepparca
