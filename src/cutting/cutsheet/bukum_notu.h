// What a drawn part says of its bends.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/vec.h"
#include "model/bukumkayit/bukumkayit.h"

namespace morvel::cutsheet {

/// The line of a label that sums up the bends: "B: 2x R2 90deg UP, R2 90deg (olasi)".
std::string bukum_ozeti(const BukumBilgisi& bukum);

/// The note of bend number `no`: "B2 90deg UP R1.5". A line without an angle takes the values on which all of the
/// drawing's notes agree, and is otherwise just "B2".
std::string bukum_metni(int no, const BukumCizgisi& cizgi, const BukumBilgisi& bukum);

/// A note beside its bend line.
struct BukumEtiketi {
  std::string metin;
  Vec2 konum;  ///< The middle of its lower edge.
  double yukseklik = 0;
  double aci = 0;  ///< Above -90 and up to 90 degrees, so that it reads from below or from the right.
};

/// The material that a note has to stay on, in the frame of the bend line.
struct NotZemini {
  std::span<const Vec2> dis;
  std::span<const Points2> delikler;
};

/// The note as large as it fits along the line from `a` to `b`, on `zemin` where one is given; failing that, its
/// first word. `kisa` is the part's shorter side. No value when neither fits.
std::optional<BukumEtiketi> bukum_etiketi(std::string_view metin, Vec2 a, Vec2 b, double kisa,
                                          const std::optional<NotZemini>& zemin = {});

}  // namespace morvel::cutsheet
