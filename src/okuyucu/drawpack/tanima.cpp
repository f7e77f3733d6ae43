// Tells the main drawing of a package from other PDFs by the words on its first page.
#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"
#include "okuyucu/drawpack/drawpack.h"

namespace morvel::drawpack {
namespace {

constexpr std::string_view ISARETLER[] = {"ITEM ID", "ITEM NAME", "QTY", "ASSEM"};
/// What a main drawing of a package shows: the titles of its parts table, and the type in its title block.
constexpr std::string_view PAKET_BASLIKLARI[] = {"ITEM ID", "ITEM NAME", "WEIGHT", "QTY", "ASSEM"};
/// A table of parts, of whatever drawing.
constexpr std::string_view TABLO_ISARETLERI[] = {"ITEM", "QTY"};

std::vector<std::string_view> eksikleri(std::string_view metin) {
  const auto yazili = [&](std::string_view isaret) { return text::contains(metin, isaret); };
  if (!std::ranges::all_of(TABLO_ISARETLERI, yazili)) return {};
  std::vector<std::string_view> eksikler;
  for (const std::string_view baslik : PAKET_BASLIKLARI) {
    if (!yazili(baslik)) eksikler.push_back(baslik);
  }
  return eksikler;
}

}  // namespace

std::vector<std::string_view> eksik_basliklar(const std::filesystem::path& dosya) try {
  return eksikleri(pdf::page_text(dosya));
} catch (const Error&) {
  return {};
}

bool paket_mi(const std::filesystem::path& dosya) try {
  const std::string metin = pdf::page_text(dosya);
  return std::ranges::all_of(ISARETLER, [&](std::string_view isaret) { return text::contains(metin, isaret); });
} catch (const Error&) {
  return false;  // The reader that gets the file instead says what is wrong with it.
}

}  // namespace morvel::drawpack
