// Which grades may share a sheet, and which stock sheets may serve them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/kalite/kalite.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

using kalite::kalite_ailesi;
using kalite::KaliteAilesi;

/// The grade under which a part is nested: YAPI_CELIGI for structural steels while they are merged, else its own.
std::string grup_kalitesi(std::string_view kalite, const NestingAyari& ayar = {});

/// Whether the row may serve the group of that thickness and grade, whose parts ask for `istenenler`. A row without a
/// grade serves structural steels only, and one whose thickness does not read serves none. Where structural steels
/// are merged, a row serves the group only where its grade serves every one that the parts ask for
/// (`kalite::kalite_karsilar`): an S235JR sheet never takes an S355JR part.
bool stok_eslesir(const StokLevhaKaydi& kayit, double kalinlik, std::string_view kalite,
                  std::span<const std::string> istenenler);

}  // namespace morvel::nesting
