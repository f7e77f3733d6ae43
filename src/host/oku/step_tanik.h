// The witness decision: which parts of a STEP file its own faces settle, and which go to the kernel through the CAD
// bridge, as its witness, or are lost to a damaged file. Internal to the library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "host/oku/step_yan_bilgi.h"
#include "model/kalem/kalem.h"

namespace morvel::oku {

using Geometriler = OrderedMap<std::string, std::optional<sheetgeom::SacGeometri>>;

/// The solids of a file by their lower-cased name, of equal names the first, and what their faces cannot vouch for.
struct Okunan {
  Geometriler katilar;
  OrderedMap<std::string, sheetgeom::Kefilsiz> kefilsiz;  ///< Why, by the same names.
  std::vector<std::string> hasarlar;                      ///< The damaged records of the file.
};

/// The faces of a file's solids, read without the kernel. Throws when the file cannot be read.
Okunan geometriler(const fs::path& step);

/// What describes the parts of one STEP file: its side file, and the faces of its solids.
struct Tanimlar {
  std::optional<YanBilgi> yan;
  Okunan yuzler;
  fs::path step;  ///< Whose faces `yuzler` holds, for the flat patterns drawn from them.
  /// The parts whose shape holds no solid, by the lower-cased name, with why.
  OrderedMap<std::string, std::string> katisiz = {};
  /// Why the bridge could not prepare this file, where that is known already.
  std::optional<std::string> kopru_hatasi = {};
  /// The shop's raw-material settings over the profile's, by which the analysis weighs what is read here.
  Json hammadde_ayari = {};
  /// The profile the file is read with, whose templates find a part's cut file beside it.
  const profil::Profil* profil = nullptr;

  const Json* bilgi(const Kalem& parca, bool tek_parca) { return yan ? yan->girdi(parca, tek_parca) : nullptr; }
  const std::optional<sheetgeom::SacGeometri>* geometri(const Kalem& parca, bool tek_parca) {
    return eslesen(yuzler.katilar, parca, tek_parca);
  }
  /// Why the faces of the part cannot vouch for their figures; none where they can.
  const sheetgeom::Kefilsiz* kefilsiz(const Kalem& parca, bool tek_parca) {
    return eslesen(yuzler.kefilsiz, parca, tek_parca);
  }
};

/// The reasons for which the faces of a part cannot settle it alone; empty where they can. A part is settled by its
/// faces when they vouch for their figures and show a tube or a sheet part; what is no sheet is bought as the bar
/// that only the kernel can recognise.
std::vector<std::string> tanik_nedenleri(Tanimlar& dosya, const Kalem& parca, bool tek_parca);

}  // namespace morvel::oku
