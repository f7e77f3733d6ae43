// The outline check: the cut paths of a cutting file held to what a laser cuts as drawn. It shares no tolerance and no
// code with the readers that chose those paths, so that what they got wrong shows here.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/dxffile.h"

namespace morvel {
class DiskCache;
}

namespace morvel::hatdenetim {

/// Ends nearer than this are one point to the laser, and paths nearer than this touch.
inline constexpr double KAPANMA_MM = 0.01;

/// One fault of one part's cut, with a point of it in the drawing's coordinates.
struct Hata {
  Vec2 yer;
  std::string aciklama;  ///< "kesim yolu kapanmıyor, açık uç: 2 yerde, ilki (12.30, 4.00)"
  std::string tur;       ///< The fault without its place: "kesim yolu kapanmıyor, açık uç".

  bool operator==(const Hata&) const = default;
};

/// Checks the paths of one part, every one of which is cut: each is closed, and all are simple rings apart from
/// each other; the largest is the outline, on `dis_katman`, and all others lie inside it on any other layer; and
/// nothing stands among them but curves. One finding for each kind of fault, at its first place.
std::vector<Hata> parca_denetle(std::span<const dxffile::Entity* const> yollar, std::string_view dis_katman);

/// A fault of a cutting file, on the piece that its tag names.
struct Bulgu {
  std::string grup;  ///< As the tags name it: "3 S235JR"; empty for entities without a tag.
  std::optional<int> levha;
  std::string objekt_id;
  Hata hata;

  bool operator==(const Bulgu& other) const = default;
};

/// Checks every piece on the cutting layers PARCA and DELIK of a cutting file, found by its tag. What stands on those
/// layers without a tag is checked as one piece of no name.
std::vector<Bulgu> dosya_denetle(const dxffile::Document& doc);

/// dosya_denetle of each file, all their pieces side by side. Files of many pieces together are found in the cache of
/// denetimleri_sakla where they were checked before, by all that the check reads of them.
std::vector<std::vector<Bulgu>> dosyalari_denetle(std::span<const dxffile::Document* const> dosyalar);

/// From now on, what the check finds in files of many pieces is kept in `onbellek`, by the pieces' tags and all that
/// their paths are read from, and taken from there by every later check of the same pieces. Null, as at the start,
/// checks every time.
void denetimleri_sakla(std::shared_ptr<const DiskCache> onbellek);

/// Moves the paths of every piece of each part that a finding names from the cutting layers to KESILMEZ, tags and all,
/// so that a file that fails is not cut as if it held that part: its pieces stay in view where they were placed, and
/// their places stay free, but what cuts PARCA and DELIK passes them by.
void kesimden_al(dxffile::Document& doc, std::span<const Bulgu> bulgular);

}  // namespace morvel::hatdenetim
