// Which structural steel may stand in for another: one at least as strong and as tough as the grade asked for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morvel::kalite {

/// Whether material of grade `stok` may be cut for a part of grade `istenen`: one grade, or a structural steel at least
/// as strong and as tough (S355J2 for S235JR, never S235JR for S355JR). A part that asks for no grade takes any
/// structural steel; a sheet of no stated grade is taken for S235JR, the commonest. Another family serves its own
/// grade alone, and a structural grade whose strength its name does not give (DC01) serves only itself.
bool kalite_karsilar(std::string_view stok, std::string_view istenen);
/// The grade among `kaliteler` that serves all the others, or none where none does (S355JR and S275J2).
std::optional<std::string> en_yuksek_kalite(std::span<const std::string> kaliteler);

}  // namespace morvel::kalite
