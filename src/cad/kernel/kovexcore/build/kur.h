// The main road of the CAD component: a model's feature list becomes a body and its side results.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

struct KurAyari {
  std::filesystem::path kaynak;       ///< The folder of imported STEP files; library parts lie in its parent.
  std::optional<std::string> konfig;  ///< In place of the model's "aktifKonfig".
  std::optional<Json> hareket;        ///< Joint values in place of the model's "hareket".
  /// The K factor of the job that the model is built for, by which every sheet, of the model and of the parts that it
  /// places, is unfolded in place of the sheet's own. Absent where no job builds it, as for the designer's own view.
  std::optional<IsK> is_k;
};

/// Applies the model's variables, then its "ozellikler" in order. A feature that fails becomes one error record, and
/// the build goes on with the body as it stood. Only a model that is no record, or whose "ozellikler" is no list,
/// throws. The model is never changed.
KurCiktisi kur(const Json& model, const KurAyari& ayar = {});

}  // namespace morvel::kovexcore
