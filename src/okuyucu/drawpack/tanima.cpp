// Tells the main drawing of a package from other PDFs by the words on its first page.
#include <algorithm>

#include "base/text.h"
#include "formats/pdf/pdf.h"
#include "formats/pdf/tools.h"
#include "okuyucu/drawpack/drawpack.h"

namespace morvel::drawpack {
namespace {

constexpr std::string_view ISARETLER[] = {"ITEM ID", "ITEM NAME", "QTY", "ASSEM"};

std::string ilk_sayfa_metni(const std::filesystem::path& dosya) {
  if (const auto cikti = pdf::pdftotext(dosya)) return cikti->text;
  return pdf::read_page(dosya, 0, pdf::Content::kText).text();
}

}  // namespace

bool paket_mi(const std::filesystem::path& dosya) try {
  const std::string metin = ilk_sayfa_metni(dosya);
  return std::ranges::all_of(ISARETLER, [&](std::string_view isaret) { return text::contains(metin, isaret); });
} catch (const std::exception&) {
  return false;  // The reader that gets the file instead says what is wrong with it.
}

}  // namespace morvel::drawpack
