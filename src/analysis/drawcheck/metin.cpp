// Reads the first page of a drawing and picks out tolerances, roughness and weld notes.
#include "analysis/drawcheck/metin.h"

#include <algorithm>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"

namespace morvel::drawcheck {
namespace {

constexpr std::size_t kSaklananMetinler = 4096;
constexpr std::size_t kEnCokYuzey = 4;
constexpr std::size_t kKaynakNotuUzunlugu = 120;

// The handler covers the whole body, so an Error from either reader becomes a result with only its
// reason set; other exceptions still reach the caller.
PdfMetni oku(const std::filesystem::path& dosya) try {
  std::string metin = pdf::page_text(dosya, {.last_page = 1, .layout = true});
  // Layout text wins whenever it is not blank, and the page count is then 1 however long the
  // document is.
  if (!text::is_blank(metin)) return {std::move(metin), 1};
  const auto belge = pdf::read(dosya, {.max_pages = 1, .content = pdf::Content::kText});
  if (belge.pages.empty()) return {};
  return {belge.pages.front().text(), belge.page_count};
} catch (const Error& hata) {
  return {.hata = hata.what()};
}

std::string tolerans(const Regex& kalip, std::string_view norm, std::string_view metin) {
  const Match eslesme = kalip.search(metin);
  // Only the first match counts, rebuilt from its letters: "ISO 2768 - mK" gives "ISO 2768-mK".
  return eslesme ? std::string(norm) + eslesme[1] : "";
}

}  // namespace

PdfMetni pdf_metin(const std::filesystem::path& dosya) {
  static Cache<ContentKey, PdfMetni> metinler(kSaklananMetinler);
  const auto damga = ContentKey::of(dosya);
  // A file without a key gives an empty result with no reason, and nothing is cached for it.
  if (!damga) return {};
  // A failed read comes back as a value, so it is held like any text.
  return metinler.get_or_compute(*damga, [&] { return oku(dosya); });
}

TeknikNotlar teknik_notlar(std::string_view metin) {
  // The closing word boundary refuses longer words: "ISO 2768 mit" gives no grade.
  static const Regex TOL_GENEL(R"(ISO\s*2768\s*[-–]?\s*([a-zA-Z]{1,2})\b)");
  static const Regex TOL_KAYNAK(R"(ISO\s*13920\s*[-–]?\s*([A-Z]{1,2})\b)");
  static const Regex YUZEY(R"(\b(R[az])\s*=?\s*(\d+(?:[.,]\d+)?))");
  static const Regex KAYNAK_NOT(
      R"((ISO\s*5817\s*[-–]?\s*[A-D]|ISO\s*14341[^\s]*|ISO\s*14175[^\s]*|\ba\s*=\s*min[^\n]{0,40}))",
      Regex::kIgnoreCase);

  // Spacing and "=" drop out of the key, so "Ra3.2" and "Ra = 3.2" count once, while "Ra 3,2"
  // stays separate.
  auto yuzeyler = order::distinct(YUZEY.find_all(metin), [](const Match& m) { return m[1] + " " + m[2]; });
  // Without the minimum, a shorter list would be padded with empty entries.
  yuzeyler.resize(std::min(yuzeyler.size(), kEnCokYuzey));
  const auto kaynaklar = order::distinct(KAYNAK_NOT.find_all(metin), [](const Match& m) { return text::trim(m[0]); });
  return {.genel_tolerans = tolerans(TOL_GENEL, "ISO 2768-", metin),
          .kaynak_tolerans = tolerans(TOL_KAYNAK, "ISO 13920-", metin),
          .yuzey = text::join(yuzeyler, ", "),
          .kaynak_notu = text::left(text::join(kaynaklar, "; "), kKaynakNotuUzunlugu)};
}

}  // namespace morvel::drawcheck
