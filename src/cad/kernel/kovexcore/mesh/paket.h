// The bytes in which a display mesh travels to the front end, laid out so that every section can be read in place:
//
//     "KVAG" | header size, u32 | JSON header, padded with blanks | sections, each starting on a multiple of 8
//
// The header lists each section's name, element type, byte offset and element count. All numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/error.h"
#include "base/ordered_map.h"

namespace morvel::kovexcore {

/// How many faces, triangles, vertices, edges and edge segments a mesh has.
struct AgSayilari {
  std::size_t yuz = 0;
  std::size_t ucgen = 0;
  std::size_t kose = 0;
  std::size_t kenar = 0;
  std::size_t parca = 0;
};

/// The sections of a package being written. Lengths are in mm. A start table ends with the total, and a body number is
/// a position in the mesh's list of bodies, or -1.
struct AgBolumleri {
  std::span<float> konum;              ///< x, y, z per vertex.
  std::span<std::uint32_t> indeks;     ///< Three vertex numbers per triangle, counter-clockwise from outside.
  std::span<std::uint32_t> yuz_bas;    ///< Where each face starts in `indeks`,
  std::span<std::uint32_t> yuz_kose;   ///< and its first vertex.
  std::span<std::int32_t> yuz_g;       ///< Each face's body.
  std::span<double> yuz_duzlem;        ///< Centroid, normal and X direction per face; nine NaN for a curved one.
  std::span<double> kenar;             ///< Start and end point per segment.
  std::span<std::uint32_t> kenar_bas;  ///< Each edge's first segment.
  std::span<std::int32_t> kenar_g;     ///< Each edge's body.
  std::span<double> kenar_orta;        ///< The point by which models refer to each edge.
};

/// Makes `baytlar` a package of its final size, with the header and the totals of the start tables written and all else
/// zero, and gives views of its sections to fill.
AgBolumleri ag_tampon(const AgSayilari& sayilar, std::vector<std::byte>& baytlar);

using AgDizisi = std::variant<std::span<const float>, std::span<const double>, std::span<const std::uint32_t>,
                              std::span<const std::int32_t>>;

/// A package's sections under their names in the header, such as "kenar" or "yuzBas". They point into its bytes.
struct CozulmusAg {
  OrderedMap<std::string, AgDizisi> bolumler;

  /// Throws InvalidValue if there is no such section, or if its elements are of another type.
  template <class Oge>
  std::span<const Oge> dizi(std::string_view ad) const {
    if (const auto* ogeler = std::get_if<std::span<const Oge>>(&bolumler.at(ad))) return *ogeler;
    throw InvalidValue("Ağ paketinin {} bölümü başka türde", ad);
  }
};

/// Throws KovexHata for bytes that are no package at all, and InvalidValue for a damaged one. What the sections hold
/// is not checked.
CozulmusAg ag_coz(std::span<const std::byte> veri);

}  // namespace morvel::kovexcore
