// A part's contour DXF: where it is, and which of its entities are the outer cut and which are holes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/cutgeom/parca.h"
#include "intake/cizim/cizim.h"

namespace morvel::cutsheet {

/// Finds the contour DXFs of a job's parts.
class KaynakBulucu {
 public:
  KaynakBulucu(const profil::Profil& profil, const std::optional<std::filesystem::path>& cizim_klasoru)
      : profil_(profil), klasor_(cizim_klasoru) {}

  /// The file that the analysis used; without one, the folder's contour file or else its DXF, of any revision.
  std::optional<std::filesystem::path> bul(const analiz::SacParca& sac) const;

 private:
  const profil::Profil& profil_;
  cizim::Klasor klasor_;
};

/// A contour DXF, ready to be copied any number of times.
struct KaynakCizim {
  struct Kesim {
    const dxffile::Entity* varlik;  ///< In `doc`.
    bool delik;
  };

  ContentKey damga;
  std::shared_ptr<const cutgeom::ParcaGeometri> geometri;
  std::shared_ptr<const dxffile::Document> doc;  ///< Null only without `kesimler`.
  std::vector<Kesim> kesimler;                   ///< In file order.
};

/// Shared by all who ask for the same file. Null when it is missing or yields no outline.
std::shared_ptr<const KaynakCizim> kaynak_cizim(const std::filesystem::path& dosya);

/// Tells the paths of a drawing's holes from those of its outline: a path is a hole's when most of about ten of its
/// points lie nearer one of the holes than the outline, however close the hole comes to the edge.
class DelikAyirici {
 public:
  explicit DelikAyirici(const cutgeom::ParcaGeometri& geometri);
  bool delik_mi(const dxffile::Entity& varlik) const;

 private:
  bool delige_yakin(Vec2 p) const;

  const cutgeom::ParcaGeometri& geometri_;
  geom::BoundaryIndex dis_;    ///< Of the outline, which every sample is measured to.
  std::vector<Box2> kutular_;  ///< Of the holes.
};

/// The rule for holes where no outline is known: any circle, and a closed polyline whose box covers less than `oran`
/// of the part's.
bool ic_kontur_mu(const dxffile::Entity& varlik, const std::optional<Box2>& parca_kutusu, double oran = 0.5);

}  // namespace morvel::cutsheet
