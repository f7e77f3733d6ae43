// The kinds of warning that a reader leaves and later steps act on: the summary names each, and the cutting check
// takes a part so named as accounted for.
#pragma once

#include <string_view>

namespace morvel {

/// A file so damaged that parts it lists were lost: none of them is analysed or cut. A run with one has not done its
/// job, though the rest is written.
inline constexpr std::string_view BOZUK_DOSYA = "BOZUK";

/// A made part that has no raw material, being no sheet part, tube or bar: nothing is cut or bought for it, though it
/// weighs its solid.
inline constexpr std::string_view HAMMADDESIZ = "HAMMADDE";

/// A part whose figures the kernel gave, since its faces could not vouch for their own.
inline constexpr std::string_view CEKIRDEKLE = "CEKIRDEK";

}  // namespace morvel
