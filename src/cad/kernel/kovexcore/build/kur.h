// The main road of the CAD component: a model's feature list becomes a body and its side results.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovexcore {

struct KurAyari {
  std::filesystem::path kaynak;       ///< The folder of imported STEP files; library parts lie in its parent.
  std::optional<std::string> konfig;  ///< In place of the model's "aktifKonfig".
  std::optional<Json> hareket;        ///< Joint values in place of the model's "hareket".
};

/// Applies the model's variables, then its "ozellikler" in order. A feature that fails becomes one error record, and
/// the build goes on with the body as it stood. Only a model that is no record, or whose "ozellikler" is no list,
/// throws. The model is never changed.
KurCiktisi kur(const Json& model, const KurAyari& ayar = {});

}  // namespace morvel::kovexcore
