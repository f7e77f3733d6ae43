// A picture cut out of a drawing: only the window around one view is rasterised.
#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "formats/image/image.h"
#include "formats/pdf/tools.h"
#include "visuals/partpicture/gorunus.h"
#include "visuals/partpicture/onbellek.h"
#include "visuals/partpicture/partpicture.h"

namespace morvel::partpicture {
namespace {

using image::Image;

constexpr double INC_BASINA_PT = 72;
constexpr double PAY_PT = 10;
constexpr int CERCEVE_PX = 8;
constexpr int CAMGOBEGI_FARKI = 40;
constexpr int KIRMIZI_FARKI = 60;

// Turns a box in points into a pixel window with a margin on each side. At 160 dpi a left edge at
// 50 pt gives (50 - 10) * 160 / 72 = 88 pixels; one at 4 pt would give a negative start and is
// held at 0.
pdf::RenderRequest pencere(const Box2& gorunus, int dpi) {
  const auto piksel = [olcek = dpi / INC_BASINA_PT](double pt) { return num::trunc_int(std::max(0.0, pt * olcek)); };
  return {.dpi = dpi,
          .x = piksel(gorunus.min.x - PAY_PT),
          .y = piksel(gorunus.min.y - PAY_PT),
          .width = piksel(gorunus.width() + 2 * PAY_PT),
          .height = piksel(gorunus.height() + 2 * PAY_PT)};
}

/// Dimensions and remarks are drawn in cyan or red, the part in black and grey.
void renkli_isaretleri_sil(Image& resim) {
  for (int y = 0; y < resim.height(); ++y) {
    for (int x = 0; x < resim.width(); ++x) {
      const auto [r, g, b] = resim.pixel(x, y);
      // Black, grey and white have equal channels, so their differences are 0 and they pass both
      // tests.
      const bool camgobegi = g - r > CAMGOBEGI_FARKI && b - r > CAMGOBEGI_FARKI;
      if (camgobegi || r - g > KIRMIZI_FARKI) resim.set_pixel(x, y, image::kWhite);
    }
  }
}

// Must come after the coloured marks are gone, or they would count as ink and widen the crop. A
// picture without ink is kept whole. The frame is added after fitting, so the result can reach 656
// by 476 pixels.
Image cercevele(const Image& ham) {
  const Image resim = ham.cropped(ham.ink_bounds().value_or(ham.bounds())).fitted(GORSEL_EN, GORSEL_BOY);
  Image zemin(resim.width() + 2 * CERCEVE_PX, resim.height() + 2 * CERCEVE_PX);
  zemin.paste(resim, CERCEVE_PX, CERCEVE_PX);
  return zemin;
}

void yok_isaretle(const fs::path& yok) {
  try {
    // The cache folder may not be there yet, as no picture need have been kept before the first
    // failed search.
    os::make_dirs(yok.parent_path());
    os::write_file(yok, "");
  } catch (const SystemError&) {
    // Without the marker the drawing is merely searched again.
  }
}

}  // namespace

Gorsel pdf_izometrik_png(const fs::path& pdf, const KirpmaAyari& ayar) {
  if (!pdf::pdftoppm_installed()) return std::nullopt;
  const fs::path hedef = ayar.hedef ? *ayar.hedef : onbellek(pdf, ayar.ana_gorunus ? "pdfana" : "pdfiso");
  if (ayar.hedef ? os::exists(hedef) : onbellekte(hedef)) return hedef;
  // The marker shares the picture's name. In the cache that name holds the kind and the source's
  // digest, so each view has its own marker and a changed drawing is searched anew.
  const fs::path yok = fs::path(hedef).replace_extension(".yok");
  if (os::exists(yok)) return std::nullopt;

  const std::optional<Box2> gorunus = ayar.ana_gorunus ? pdf_ana_gorunus_kutu(pdf) : pdf_izometrik_kutu(pdf);
  if (!gorunus) {
    yok_isaretle(yok);
    return std::nullopt;
  }
  const std::optional<std::string> sayfa = pdf::pdftoppm(pdf, pencere(*gorunus, ayar.dpi));
  // No marker here: a view was found, so the next call tries to rasterise it again.
  if (!sayfa) return std::nullopt;
  Image ham = Image::decode(*sayfa);
  renkli_isaretleri_sil(ham);
  return kaydet(cercevele(ham), hedef, /*onbellege=*/!ayar.hedef);
}

}  // namespace morvel::partpicture
