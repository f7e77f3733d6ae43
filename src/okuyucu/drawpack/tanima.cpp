// Tells the main drawing of a package from other PDFs by the words on its first page.
#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"
#include "okuyucu/drawpack/drawpack.h"

namespace morvel::drawpack {
namespace {

constexpr std::string_view ISARETLER[] = {"ITEM ID", "ITEM NAME", "QTY", "ASSEM"};

}  // namespace

bool paket_mi(const std::filesystem::path& dosya) try {
  const std::string metin = pdf::page_text(dosya);
  return std::ranges::all_of(ISARETLER, [&](std::string_view isaret) { return text::contains(metin, isaret); });
} catch (const Error&) {
  return false;  // The reader that gets the file instead says what is wrong with it.
}

}  // namespace morvel::drawpack
