// Which STEP files show a parts list, and which item a node of their model stands for.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "intake/step/step.h"
#include "visuals/glbview/glbview.h"

namespace morvel::glbview {

/// By its extension, in either case.
bool step_dosyasi_mi(const std::filesystem::path& dosya);

/// Whether a STEP file holds faces and not only a product structure; false when it cannot be read.
bool sheetgeommetrili(const std::filesystem::path& stp);

/// The STEP file with the geometry of the whole: the loaded file itself, or that of the root item beside it, of any
/// revision.
std::optional<std::filesystem::path> step_kaynagi(const YukluDosya& dosya, const Bom& bom,
                                                  const profil::Profil& profil);

struct ParcaStepi {
  const Kalem* kalem = nullptr;
  std::filesystem::path yol;
};

/// The manufactured parts and assemblies that have a STEP file of their own revision, each part number once.
std::vector<ParcaStepi> parca_steplari(const YukluDosya& dosya, const Bom& bom, const profil::Profil& profil);

/// Part number and revision of a node name. Unlike step::parca_no it keeps configuration suffixes and blanks.
step::ParcaNo ad_coz(std::string_view dugum);

/// The sheet parts of an analysis; none without one.
std::span<const analiz::SacParca> sac_parcalari(const analiz::HammaddeAnalizi* ha);

/// The row of a node; either pointer may be null. A node without an item is described by its name.
DugumBilgisi dugum_bilgisi(const std::string& dugum, const Kalem* kalem, const analiz::SacParca* sac);

/// A row for each node, matched by part number alone and in any case. Of equal numbers the first counts.
std::vector<DugumBilgisi> parca_eslemesi(std::span<const std::string> dugumler, const Bom& bom,
                                         const analiz::HammaddeAnalizi* ha);

}  // namespace morvel::glbview
