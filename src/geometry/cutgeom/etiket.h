// Measures a part's label and fits it into the part's material.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace morvel {
class DiskCache;
}

namespace morvel::cutgeom {

/// The pitch of a label's line, as a multiple of its text height.
inline constexpr double SATIR_ARALIK = 1.35;
/// A rough character width as a fraction of the text height, for texts that are not known yet.
inline constexpr double KARAKTER_GENISLIK = 0.78;

/// The width of one line at a text height of 1, with some room to spare. Never fails.
double metin_genisligi(std::string_view metin);

/// The width (x) and height (y) of a block in its reading direction, line k being `h` × `oranlar[k]` high.
/// Throws InvalidValue when either list is empty.
Vec2 blok_olcu(std::span<const std::string> satirlar, std::span<const double> oranlar, double h);

/// A label in the frame of the outline it was fitted into.
struct EtiketYeri {
  double cx = 0;  ///< The centre of the block.
  double cy = 0;
  double h = 0;                            ///< The height of a line whose ratio is 1, in mm.
  double aci = 0;                          ///< 0 or 90 degrees.
  std::vector<std::string> satirlar = {};  ///< The lines that fit.
  std::vector<double> oranlar = {};

  Vec2 blok() const { return blok_olcu(satirlar, oranlar, h); }

  bool operator==(const EtiketYeri&) const = default;
};

/// How far a label keeps from the lines it must not cover, in mm.
inline constexpr double ENGEL_PAYI_MM = 2;

/// What a label must not cover besides the holes: lines drawn on the part, such as bend lines and their notes. A
/// polyline of more than two points is closed.
using Engeller = std::span<const Points2>;

/// The box of a label in the frame of its part.
Box2 etiket_kutusu(const EtiketYeri& etiket);

/// Whether the box comes nearer than ENGEL_PAYI_MM to any of `engeller`.
bool engele_yakin(const Box2& kutu, Engeller engeller);

/// The label as large as it fits, level or upright, nearest to the middle of the material, about `pay_mm` clear of
/// every edge and ENGEL_PAYI_MM clear of every line of `engeller`. Lines are dropped from the end until it fits. No
/// value when not even the first one does, or when the outline is not finite or larger than any sheet.
///
/// Where etiketleri_sakla gives a cache, what is found is kept there by everything that the search reads: the
/// outline, the holes, the lines with their widths as measured, their ratios, the lines kept clear of and the three
/// sizes, each to its last bit.
std::optional<EtiketYeri> etiket_yeri(std::span<const Vec2> dis, std::span<const Points2> delikler,
                                      std::span<const std::string> satirlar, std::span<const double> oranlar,
                                      Engeller engeller = {}, double h_azami = 45.0, double h_asgari = 2.5,
                                      double pay_mm = 1.5);

/// From now on, what etiket_yeri finds is kept in `onbellek`, for the next job that draws the same parts; none keeps
/// nothing.
void etiketleri_sakla(std::shared_ptr<const DiskCache> onbellek);

}  // namespace morvel::cutgeom
