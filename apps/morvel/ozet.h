// What the user reads when a job is done.
#pragma once

#include <string>

#include "ciktilar.h"
#include "komutlar.h"

namespace morvel::program {

/// Items, weight, sheets and their fill, price, the data directory, warnings by kind, what was wrong with the stored
/// files, and the files written.
std::string ozet_metni(const api::Api& is, const Ciktilar& ciktilar, const Ortam& ortam);

/// What must be seen before anything is cut: a damaged file that lost parts, settings or prices read as their defaults,
/// a nesting that ran out of time, cutting files of an earlier run, and the errors of the cutting check. Empty when
/// there is none of these.
std::string dikkat_metni(const api::Api& is, const Ciktilar& ciktilar);

/// Whether a file was so damaged that parts it lists were lost.
bool parca_kaybi_var(const Bom& bom);

/// Whether the settings or the prices were damaged and read as their defaults.
bool ayarlar_eksik(const api::Api& is);

}  // namespace morvel::program
