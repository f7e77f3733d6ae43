// Audits written cutting files from their own tagged entities. Nothing that the drawing code holds in memory is
// trusted, so a fault of the writer shows here even when the nesting was right.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "cutting/cutverify/satir.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel {
class DiskCache;
}

namespace morvel::cutaudit {

struct DenetimSatiri {
  cutverify::Seviye seviye = cutverify::Seviye::kHata;
  std::string grup = {};  ///< As the tags name it: "3 S235JR".
  std::optional<int> levha = {};
  std::string objekt_id = {};  ///< Of a pair, the piece that comes first in the file.
  std::string kontrol = {};    ///< "KONTUR", "LEVHA", "SINIR", "YAZI", "ÇAKIŞMA", "BOŞLUK", "ADET" or "DOSYA".
  std::string aciklama = {};

  bool operator==(const DenetimSatiri&) const = default;
};

/// Numbers of pieces by group text and part number.
using Adetler = OrderedMap<std::pair<std::string, std::string>, int>;

/// Audits one file: outlines, then margins and texts, then pairs, then, when `beklenen` is given, counts. Entities
/// without a tag are passed over. Throws when the file cannot be read, and InvalidValue for a malformed tag or a sheet
/// without an outline. Where bulgulari_sakla gives a cache, the findings are kept there by the file's bytes and every
/// other argument; a failure is never kept.
std::vector<DenetimSatiri> dxf_denetle(const std::filesystem::path& dosya, double kenar = 10, double bosluk = 8,
                                       const std::optional<Adetler>& beklenen = std::nullopt);

/// From now on, what dxf_denetle finds is kept in `onbellek`, for the next job that writes the same files; none keeps
/// nothing.
void bulgulari_sakla(std::shared_ptr<const DiskCache> onbellek);

/// Audits the file of each group that has sheets, then the combined file if there is one, against the pieces that
/// `sonuclar` places. A finding of the combined file that a group's file gave as well is given once. A missing group
/// file is a row; otherwise it throws as `dxf_denetle` does.
std::vector<DenetimSatiri> klasor_denetle(std::span<const GrupSonucu> sonuclar, const std::filesystem::path& klasor,
                                          std::string_view kok_ad, double kenar, double bosluk);

}  // namespace morvel::cutaudit
