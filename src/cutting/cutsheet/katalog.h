// The parts catalogue: every sheet part once, with its count and dimensions, whether or not it could be nested.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cutting/cutsheet/kaynak.h"
#include "cutting/cutsheet/parca.h"
#include "model/nestkayit/ayar.h"

namespace morvel::cutsheet {

struct KatalogGirdisi {
  std::string objekt_id;
  double adet = 0;
  Vec2 ebat;  ///< In either order.
  ParcaBilgisi parca = {};
  /// The K factor that the job unfolds by, which its side view bends at where a bend line gives no allowance of its
  /// own; none for sheetgeom::otomatik_k.
  std::optional<double> bukum_k = {};
};

/// Draws the parts in rows upwards from `y0`, largest first and the longer side level, and gives the height of the
/// block. A row is closed at `satir_genislik`; `bosluk` is widened where the dimensions need it.
double katalog_ciz(dxffile::Document& doc, std::span<const KatalogGirdisi> parcalar, double y0, std::string_view baslik,
                   double satir_genislik = 6000, double bosluk = 200);

/// Writes one file for each thickness and grade group, thinnest first, then one with all groups, and gives their paths.
std::vector<std::filesystem::path> katalog_dxf_uret(std::span<const analiz::SacParca> sac_parcalar,
                                                    const KaynakBulucu& kaynaklar,
                                                    const std::filesystem::path& hedef_klasor, std::string_view kok_ad,
                                                    const NestingAyari& ayar = {}, std::optional<double> bukum_k = {});

}  // namespace morvel::cutsheet
