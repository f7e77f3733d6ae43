// The kinds of warning that a reader leaves and later steps act on: the summary names each, and the cutting check
// takes a part so named as accounted for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

/// A file so damaged that parts it lists were lost: none of them is analysed or cut. A run with one has not done its
/// job, though the rest is written.
inline constexpr std::string_view BOZUK_DOSYA = "BOZUK";

/// What a warning of one row of a list begins with, then the row's number ("Satır 5: ...", "Satır 5 (Blatt 2): ..."):
/// a list's refused cells are told apart from a file's lost parts by it.
inline constexpr std::string_view SATIR_ONEKI = "Satır ";

/// The row that a warning of a list's row names ("Satır 5"), or nothing for a warning of a file, a sheet or a model.
inline std::optional<std::string> uyarinin_satiri(std::string_view aciklama) {
  if (!aciklama.starts_with(SATIR_ONEKI)) return std::nullopt;
  const std::size_t son = aciklama.find(": ");
  if (son == std::string_view::npos) return std::nullopt;
  return std::string(aciklama.substr(0, son));
}

/// A made part that has no raw material, being no sheet part, tube or bar: nothing is cut or bought for it, though it
/// weighs its solid.
inline constexpr std::string_view HAMMADDESIZ = "HAMMADDE";

/// A part whose figures the kernel gave, since its faces could not vouch for their own.
inline constexpr std::string_view CEKIRDEKLE = "CEKIRDEK";

}  // namespace morvel
