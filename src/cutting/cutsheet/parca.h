// Draws one part at its place: its own cut lines, its bends and its label. Sheets, catalogue and flat patterns all
// draw their parts here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/vec.h"
#include "cutting/cutdoc/cutdoc.h"
#include "geometry/cutgeom/etiket.h"
#include "model/bukumkayit/bukumkayit.h"

namespace morvel::cutsheet {

/// What is known of a part wherever it is drawn.
struct ParcaBilgisi {
  std::optional<std::filesystem::path> kaynak = {};  ///< Its contour DXF.
  std::string ad = {};
  std::optional<double> kalinlik = {};
  const BukumBilgisi* bukum = nullptr;  ///< Null for a part that is not bent.
};

/// The facts of a sheet part, valid while it lives.
ParcaBilgisi parca_bilgisi(const analiz::SacParca& sac, std::optional<std::filesystem::path> kaynak);

/// A size as labels and tables give it: "120 x 340 x 2.5", or "120 x 340" without a thickness.
std::string ebat_metni(Vec2 ebat, std::optional<double> kalinlik);

/// One appearance of a part.
struct ParcaYeri {
  Vec2 konum = {};          ///< The lower left corner of its box.
  Vec2 ebat = {};           ///< That box after any turn; a contour brings its own.
  bool dondu = false;       ///< A quarter turn counter-clockwise.
  std::string etiket = {};  ///< The first line of its label.
  bool olcu_yaz = true;     ///< Whether the second line gives its size before its name.
  std::string layer_kontur = cutdoc::katman::PARCA;
  cutdoc::KesimEtiketi kimlik = {};  ///< Goes on all its entities.
};

struct CizilenBukum {
  Vec2 bas;
  Vec2 son;
  BukumCizgisi cizgi;  ///< As the part's record has it.
};

/// What was drawn, in the drawing's coordinates.
struct ParcaCizimi {
  Points2 dis;
  std::vector<Points2> delikler;
  std::optional<cutgeom::EtiketYeri> etiket;  ///< No value when no label fitted.
  std::vector<bool> bukum_yazi;               ///< For each bend line, whether its note found a place.
  bool dxf = false;                           ///< False when a dashed rectangle stands in for the contour.
  std::vector<CizilenBukum> bukum_yan;
  std::vector<Points2> bukum_notlari;  ///< The outline of each note that found a place.
};

/// A source that is missing or unusable is no error: the part becomes a dashed rectangle.
ParcaCizimi parcayi_yerlestir(dxffile::Document& doc, const ParcaBilgisi& parca, const ParcaYeri& yer);

}  // namespace morvel::cutsheet
