// The part library: the model files "<part number>.kovex" in the folder that holds the import folder.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

struct KutuphaneParcasi {
  TopoDS_Shape govde;  ///< Shared with every other use of the part.
  std::string ad;
  /// What its build recorded of the body: named bodies, fasteners, holes, sheets, frames and welds. Shared as well.
  std::shared_ptr<const YanSonuclar> kayitlar;
  std::optional<double> yogunluk;  ///< The part's own density in kg/dm³, where its model gives one.
  std::string no;                  ///< The part's own number, as its model and its title block give it; else empty.
};

/// The built part with that number. It is built again only when its file, or that of a part within it, has changed.
/// Errors that leave it a body are not reported, but for a placement within it, at any depth, that closes a cycle or
/// nests beyond the limit. Throws KovexHata for a part that is missing, unreadable or empty, and for such a cycle,
/// naming its chain ("A → B → A").
KutuphaneParcasi kutuphane_parcasi(const std::string& no, const Baglam& o);

}  // namespace morvel::kovexcore
