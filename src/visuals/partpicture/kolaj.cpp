// Pictures made of pictures: the collage of an assembly, and the thumbnail for HTML pages.
#include <fmt/core.h>

#include <ranges>

#include "base/digest.h"
#include "base/encoding.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/image/image.h"
#include "visuals/partpicture/onbellek.h"
#include "visuals/partpicture/partpicture.h"

namespace morvel::partpicture {
namespace {

using image::Image;

// Counts all children in their order, the skipped raw and bought ones too, so a thirteenth is
// never asked even when fewer than four pictures were found.
constexpr std::size_t BAKILAN_COCUK = 12;
constexpr std::size_t AZAMI_RESIM = 4;

// Within a cell, in pixels.
constexpr int YAN_BOSLUK = 10;
// Takes in RESIM_USTU above the picture and the label's strip below it: 4 + 16 leaves 2 pixels
// between the two.
constexpr int DIKEY_BOSLUK = 22;
constexpr int RESIM_USTU = 4;
constexpr int ETIKET_SOLU = 6;
constexpr int ETIKET_YUKSEKLIGI = 16;
constexpr image::Rgb ETIKET_RENGI{60, 70, 90};

constexpr double KUCUK_BOY_ORANI = 0.72;
constexpr int KUCUK_JPEG_KALITESI = 82;

struct Resim {
  std::string objekt_id;
  fs::path dosya;
};

/// A child's picture that is made again with other pixels gives the collage a new name.
fs::path kolaj_yolu(const std::vector<Resim>& resimler) {
  // The part numbers are drawn into the cells, so they belong to the key as much as the pictures
  // do, and so does their order.
  const std::string anahtar = "kolaj|" + text::join(resimler, "|", [](const Resim& resim) {
                                return fmt::format("{}:{}", resim.objekt_id, content_digest(resim.dosya));
                              });
  return onbellek_dizini() / fmt::format("k_{}.png", digest::cache_name(anahtar));
}

Image izgaraya_diz(const std::vector<Resim>& resimler) {
  const int adet = static_cast<int>(resimler.size());
  const int sutun = adet == 1 ? 1 : 2;
  // Rows are rounded up: three pictures give 2 columns and 2 rows of 320 by 230 pixels, with the
  // last cell left empty. An empty list would divide by zero here, so the caller returns before
  // that.
  const int hucre_en = GORSEL_EN / sutun;
  const int hucre_boy = GORSEL_BOY / ((adet + sutun - 1) / sutun);
  Image zemin(GORSEL_EN, GORSEL_BOY);
  for (int i = 0; i < adet; ++i) {
    const Image resim = Image::load(resimler[i].dosya).fitted(hucre_en - YAN_BOSLUK, hucre_boy - DIKEY_BOSLUK);
    const int sol = i % sutun * hucre_en;
    const int ust = i / sutun * hucre_boy;
    zemin.paste(resim, sol + (hucre_en - resim.width()) / 2, ust + RESIM_USTU);
    zemin.draw_text(sol + ETIKET_SOLU, ust + hucre_boy - ETIKET_YUKSEKLIGI, resimler[i].objekt_id, ETIKET_RENGI);
  }
  return zemin;
}

}  // namespace

Gorsel kolaj(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil, int derinlik,
             YabanciCizimler yabanci) {
  std::vector<Resim> resimler;
  for (const Kalem* cocuk : kalem.cocuklar | std::views::take(BAKILAN_COCUK)) {
    if (resimler.size() == AZAMI_RESIM) break;
    if (text::is_one_of(cocuk->sinif, {HAMMADDE, ALT_HAMMADDE, SATINALMA})) continue;
    // At depth 1 or more partpicturei makes no collage, which ends the recursion: a child without
    // a picture of its own is left out, and its children are not searched.
    if (Gorsel gorsel = partpicturei(*cocuk, klasor, profil, derinlik + 1, yabanci))
      resimler.push_back({cocuk->objekt_id, *gorsel});
  }
  if (resimler.empty()) return std::nullopt;
  const fs::path hedef = kolaj_yolu(resimler);
  if (onbellekte(hedef)) return hedef;
  return kaydet(izgaraya_diz(resimler), hedef, /*onbellege=*/true);
}

std::string kucuk_data_uri(const fs::path& png, int en) {
  // The default width of 180 gives a box of 180 by 129 pixels, close to the shape of GORSEL_EN by
  // GORSEL_BOY.
  const Image kucuk = Image::load(png).fitted(en, num::trunc_int(en * KUCUK_BOY_ORANI));
  return "data:image/jpeg;base64," + text::base64_encode(kucuk.jpeg(KUCUK_JPEG_KALITESI));
}

}  // namespace morvel::partpicture
