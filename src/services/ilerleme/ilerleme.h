// The one progress state of the parts-list side: long operations report into it, and the front end polls it.
// Every function is safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace morvel::ilerleme {

/// A snapshot of the state.
struct IlerlemeDurumu {
  std::string adim;                     ///< the current step
  std::optional<std::int64_t> i;        ///< its items done so far
  std::optional<std::int64_t> n;        ///< its items in all
  bool mesgul = false;                  ///< an operation is under way
  double sure_s = 0;                    ///< since the operation began, to one decimal
  std::optional<std::int64_t> kalan_s;  ///< of the operation when it was given an estimate, else of the current step
};

/// Begins an operation that is expected to take `tahmin_s`. Unless `mesgul`, its clock starts at the first report.
void sifirla(bool mesgul = true, std::optional<double> tahmin_s = std::nullopt);

/// Reports `i` of the `n` items of the step `adim` done. A new name starts the step's clock. Cheap enough for each
/// item.
void bildir(std::string_view adim, std::optional<std::int64_t> i = std::nullopt,
            std::optional<std::int64_t> n = std::nullopt);

/// Ends the operation. The last step stays on show.
void bitir();

IlerlemeDurumu durum();

/// The snapshot as the front end receives it.
void to_json(Json& cikti, const IlerlemeDurumu& durum);

}  // namespace morvel::ilerleme
