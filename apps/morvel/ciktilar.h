// The files of an analysed job.
#pragma once

#include <filesystem>
#include <vector>

#include "cutting/cutverify/satir.h"
#include "host/api/api.h"
#include "is_klasoru.h"

namespace morvel::program {

/// The folder, within the output folder, of what goes to the laser and the saw.
inline constexpr char KESIM_KLASORU[] = "kesim";

struct Ciktilar {
  std::filesystem::path klasor;
  std::vector<std::filesystem::path> dosyalar;  ///< Relative to `klasor`, sorted.
  /// What the last job in the folder wrote and this one did not write again, which was removed.
  OncekiIs onceki_is;
  /// What lies in the cutting folder that no run listed and this one did not write: put there by hand, or by an
  /// older program.
  std::vector<std::filesystem::path> eski_kesim_dosyalari;
  cutverify::Satirlar kesim_kontrolu;  ///< Of the cutting files as they were written.
  std::vector<std::string> kesim_notlari;
};

/// Writes the report, the cutting files, the quotation, the work orders, the weld log and the production package.
/// They appear in `klasor` only once all are complete, so a failure leaves an earlier run's files as they were; then
/// they replace the earlier job's, so that the folder holds this job alone.
Ciktilar ciktilari_yaz(const api::Api& is, const std::filesystem::path& klasor);

}  // namespace morvel::program
