// Which grades may share a sheet, and which stock sheets may serve them.
#pragma once

#include <string>
#include <string_view>

#include "model/kalite/kalite.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

using kalite::kalite_ailesi;
using kalite::KaliteAilesi;

/// The grade under which a part is nested: YAPI_CELIGI for structural steels while they are merged, else its own.
std::string grup_kalitesi(std::string_view kalite, const NestingAyari& ayar = {});

/// Whether the row may serve the group of that thickness and grade. A row without a grade serves structural steels
/// only, and one whose thickness does not read serves none.
bool stok_eslesir(const StokLevhaKaydi& kayit, double kalinlik, std::string_view kalite);

}  // namespace morvel::nesting
