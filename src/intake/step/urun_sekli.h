// Which solids make each product of a STEP file, found through the file's structure rather than by any name.
#pragma once

#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "intake/step/sekil_baglari.h"
#include "intake/step/varliklar.h"

namespace morvel::step {

/// What the shape of one product definition is made of.
struct UrunSekli {
  std::size_t verilen = 0;          ///< How many representations the file gives it, whether they exist or not.
  std::vector<VarlikNo> temsiller;  ///< The representations that hold its geometry, in the order they are reached.
  std::vector<VarlikNo> katilar;    ///< The solids and surface models in these, in the same order.
};

/// Every product definition's shape, by definition, in file order. The way from a definition runs through its
/// PRODUCT_DEFINITION_SHAPE and a SHAPE_DEFINITION_REPRESENTATION to a representation, and from there through plain
/// representation relations and mapped items to the representations that hold the solids, as writers lay a part's
/// shape out as a representation of placements beside one of its body. A representation that is given to another
/// definition is that one's, and the relations that place an assembly's parts are complex instances, which are not
/// followed: so a part never takes another's solid, and an assembly never its parts'.
OrderedMap<VarlikNo, UrunSekli> urun_sekilleri(const VarlikTablosu& tablo);
/// The same along ties already read.
OrderedMap<VarlikNo, UrunSekli> urun_sekilleri(const VarlikTablosu& tablo, const SekilBaglari& baglar);

/// What every road says of a solid that no definition's shape holds, after its record: it would go uncut and
/// unweighed, so the file is damaged.
inline constexpr std::string_view SAHIPSIZ_KATI = "katı hiçbir ürünün şeklinde değil";

/// The solids and surface models of the file that no definition's shape holds, in file order.
std::vector<VarlikNo> sahipsiz_katilar(const VarlikTablosu& tablo, const OrderedMap<VarlikNo, UrunSekli>& sekiller);

/// The references of one attribute of a record; none where the record has fewer.
std::vector<VarlikNo> niteligin_refleri(const Varlik& varlik, std::size_t sira);

/// Whether a record of this type defines a product.
bool urun_tanimi(std::string_view tip);

/// Whether a record is one of what a part's body may be written as: a B-rep solid or a surface model. A placement or
/// curves alone make none.
bool kati_ogesi(std::string_view tip);

}  // namespace morvel::step
