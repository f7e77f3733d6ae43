// A picture for an item of a parts list, made from its drawing or its model and kept in the data directory.
// The functions that give a path give no value when there is nothing to show, and throw when a picture cannot be saved.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "intake/cizim/cizim.h"
#include "model/kalem/kalem.h"

namespace morvel::partpicture {

/// The size in pixels that every picture is fitted to.
inline constexpr int GORSEL_EN = 640;
inline constexpr int GORSEL_BOY = 460;

/// The path of a picture file, if there is one.
using Gorsel = std::optional<std::filesystem::path>;

/// Drawing files, by name without folder, that the drawing check found to name another part: no picture is cut from
/// them.
using YabanciCizimler = std::span<const std::string>;

/// The first of these that exists: the isometric view of the item's drawing, a rendering of its STEP model, the main
/// view of its drawing and, at depth 0 only, a collage of its children. A file of another revision serves too; one of
/// `yabanci` does not.
Gorsel partpicturei(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil, int derinlik = 0,
                    YabanciCizimler yabanci = {});

/// The pictures of up to four manufactured children among the first twelve, in a grid with their part numbers.
Gorsel kolaj(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil, int derinlik = 0,
             YabanciCizimler yabanci = {});

struct KirpmaAyari {
  Gorsel hedef = std::nullopt;  ///< By default a file of the cache. One that exists is given back as it is.
  int dpi = 160;
  bool ana_gorunus = false;  ///< The main view in place of the isometric one.
};

/// A view of a drawing's first page, without coloured marks and in a white frame. Needs the program pdftoppm.
Gorsel pdf_izometrik_png(const std::filesystem::path& pdf, const KirpmaAyari& ayar = {});

/// A shaded isometric rendering of a STEP model, without its holes. `hedef` is as in KirpmaAyari.
Gorsel step_izometrik_png(const std::filesystem::path& stp, const Gorsel& hedef = std::nullopt);

/// A picture as a JPEG of at most `en` pixels across, in a "data:" URI for HTML pages. Throws when it is unreadable.
std::string kucuk_data_uri(const std::filesystem::path& png, int en = 180);

}  // namespace morvel::partpicture
