// The files of an analysed job.
#pragma once

#include <filesystem>
#include <vector>

#include "cutting/cutverify/satir.h"
#include "host/api/api.h"

namespace morvel::program {

/// The folder, within the output folder, of what goes to the laser and the saw.
inline constexpr char KESIM_KLASORU[] = "kesim";

struct Ciktilar {
  std::filesystem::path klasor;
  std::vector<std::filesystem::path> dosyalar;  ///< Relative to `klasor`, sorted.
  /// What lay in the cutting folder before and was not replaced, such as a thickness that the job no longer has.
  std::vector<std::filesystem::path> eski_kesim_dosyalari;
  cutverify::Satirlar kesim_kontrolu;  ///< Of the cutting files as they were written.
  std::vector<std::string> kesim_notlari;
};

/// Writes the report, the cutting files, the quotation, the work orders, the weld log and the production package.
/// They appear in `klasor` only once all are complete, so a failure leaves an earlier run's files as they were.
Ciktilar ciktilari_yaz(const api::Api& is, const std::filesystem::path& klasor);

}  // namespace morvel::program
