// Bend notes and keywords from the text of a drawing PDF.
#include "geometry/bukum/notlar.h"

#include <algorithm>
#include <map>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"

namespace morvel::bukum {
namespace {

// Reads bend notes (radius, angle and direction) and bend keywords from the first pages of a
// drawing PDF. The text is run through three patterns in a fixed order, and a passage that gave a
// note is closed to later overlapping matches. Results are cached by the file's content key, so
// the text is not searched again while its entry is kept.
constexpr std::size_t kSaklananMetinler = 256;
constexpr int kOkunanSayfalar = 2;

constexpr std::string_view PDF_BUKUM_NOTU =
    R"(R\s*(?P<r>\d+(?:[.,]\d+)?)\s+(?P<aci>\d+(?:[.,]\d+)?)\s*°\s*(?P<yon>UPWARDS?|DOWNWARDS?|UP|DOWN|OBEN|UNTEN|YUKARI|AŞAĞI)\b)";
constexpr std::string_view PDF_BUKUM_NOTU_2 =
    R"((?P<yon>NACH\s+OBEN|NACH\s+UNTEN|UPWARDS?|DOWNWARDS?|UP|DOWN|OBEN|UNTEN)\s+(?P<aci>\d+(?:[.,]\d+)?)\s*°?\s*R\s*(?P<r>\d+(?:[.,]\d+)?))";
// Has neither radius nor direction, so its notes carry radius 0 and an empty direction.
constexpr std::string_view PDF_BUKUM_NOTU_3 = R"(Winkel\s*/\s*Angle\s*=\s*(?P<aci>\d+(?:[.,]\d+)?)\s*°)";
// The word boundary before "bend" admits "bending" but not "unbend".
constexpr std::string_view PDF_BUKUM_KELIME =
    R"((abwicklung|flat\s*pattern|biegung|biege|abkant|kantung|\bbend|büküm|bukum|açınım|acinim|winkel\s*/\s*angle|)"
    R"(oben\s*/\s*up|unten\s*/\s*down))";

constexpr std::pair<std::string_view, std::string_view> YON_ESLEM[] = {
    {"NACH OBEN", "UP"},    {"OBEN", "UP"},    {"YUKARI", "UP"},  {"UPWARD", "UP"},     {"UPWARDS", "UP"},
    {"NACH UNTEN", "DOWN"}, {"UNTEN", "DOWN"}, {"AŞAĞI", "DOWN"}, {"DOWNWARD", "DOWN"}, {"DOWNWARDS", "DOWN"}};

// Spaces are collapsed because the patterns let "NACH" and "OBEN" stand apart by any whitespace,
// even a line break. UP and DOWN are not in the table and come back as they are.
std::string yon_oku(std::string_view yazilan) {
  // The patterns take İ for I, so the table has to as well.
  const std::string sozcuk = text::replace(text::collapse_spaces(text::upper(yazilan)), "İ", "I");
  for (const auto& [anahtar, yon] : YON_ESLEM) {
    if (anahtar == sozcuk) return std::string(yon);
  }
  return sozcuk;
}

std::optional<BukumNotu> not_oku(const Regex& kalip, const Match& eslesme) {
  // A decimal comma is accepted, so "1,5" reads as 1.5.
  const auto sayi = [&](std::string_view grup) { return num::parse_finite(text::replace(eslesme[grup], ",", ".")); };
  const auto yaricap = kalip.has_group("r") ? sayi("r") : 0.0;
  const auto aci = sayi("aci");
  // A number that does not parse to a finite value drops the whole note.
  if (!yaricap || !aci) return std::nullopt;
  return BukumNotu{*yaricap, *aci, kalip.has_group("yon") ? yon_oku(eslesme["yon"]) : ""};
}

/// Blank text stands: the drawing has none then.
std::string pdf_metin(const std::filesystem::path& dosya) try {
  return pdf::page_text(dosya, {.last_page = kOkunanSayfalar});
} catch (const Error&) {
  return {};
}

}  // namespace

PdfBukumu notlari_bul(std::string_view metin) {
  // The order decides which pattern wins where two match overlapping text.
  static const Regex kaliplar[] = {Regex(PDF_BUKUM_NOTU_2, Regex::kIgnoreCase),
                                   Regex(PDF_BUKUM_NOTU, Regex::kIgnoreCase),
                                   Regex(PDF_BUKUM_NOTU_3, Regex::kIgnoreCase)};
  static const Regex kelime(PDF_BUKUM_KELIME, Regex::kIgnoreCase);

  PdfBukumu sonuc{.kelime = kelime.contains(metin)};
  std::map<std::size_t, std::size_t> alinanlar;  // From the end of each passage that gave a note to its start.
  for (const Regex& kalip : kaliplar) {
    for (const Match& eslesme : kalip.find_all(metin)) {
      // Finds the first taken passage that ends after this match starts; it overlaps if it also
      // starts before the match ends. With 10 to 20 taken, a match at 15 to 25 is skipped, while
      // one at 20 to 30 only touches it and is kept.
      const auto sonraki = alinanlar.upper_bound(eslesme.start());
      if (sonraki != alinanlar.end() && sonraki->second < eslesme.end()) continue;
      if (auto notu = not_oku(kalip, eslesme)) {
        sonuc.notlar.push_back(std::move(*notu));
        // Recorded only once a note was read, so a failed match leaves its text open to the next
        // pattern.
        alinanlar[eslesme.end()] = eslesme.start();
      }
    }
  }
  return sonuc;
}

PdfBukumu pdf_bukum(const std::optional<std::filesystem::path>& dosya) {
  static Cache<ContentKey, PdfBukumu> sonuclar(kSaklananMetinler);
  const auto damga = dosya ? ContentKey::of(*dosya) : std::nullopt;
  // Without a content key there is nothing to cache under, and the answer is no notes and no
  // keyword.
  if (!damga) return {};
  return sonuclar.get_or_compute(*damga, [&] { return notlari_bul(pdf_metin(*dosya)); });
}

}  // namespace morvel::bukum
