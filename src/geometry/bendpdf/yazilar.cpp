// Scale notes and title-block captions, in German, English and Turkish.
#include "geometry/bendpdf/yazilar.h"

#include <optional>

#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::bendpdf {
namespace {

// The order matters, as kenar_eslestir tries only the first six scales. Without a heading note
// those are 1:5, 1:10, 1:2, 1:4, 1:2.5 and 1:1.
constexpr double YAYGIN_PAYDALAR[] = {5, 10, 2, 4, 2.5, 1, 20, 8, 3, 15, 25, 50};
constexpr double BUYUTMELER[] = {2, 5};
constexpr double AYNI_SATIR_PT = 4;

/// The first scale note on the heading's line, from the heading on.
std::optional<double> baslik_olcegi(const pdf::Word& baslik, std::span<const pdf::Word> kelimeler) {
  // The word boundary keeps "11:5" from being read as 1:5. The M is optional, and the denominator
  // may have a decimal comma or point.
  static const Regex OLCEK_DESENI(R"(\bM?\s*1\s*:\s*(\d+(?:[.,]\d+)?))");
  std::vector<std::string_view> satir;
  for (const pdf::Word& kelime : kelimeler) {
    if (std::abs(kelime.top - baslik.top) < AYNI_SATIR_PT && kelime.x0 >= baslik.x0) satir.push_back(kelime.text);
  }
  // Joining with spaces finds a note split into several words, such as "M", "1:" and "5", since
  // the pattern allows space between its parts.
  const Match eslesme = OLCEK_DESENI.search(text::join(satir, " "));
  if (!eslesme) return std::nullopt;
  const double payda = num::to_real(text::replace(eslesme[1], ",", "."));
  // A denominator of zero counts as no note, which avoids an infinite scale. "1:2,5" gives 1 / 2.5
  // = 0.4.
  return payda > 0 ? std::optional(1 / payda) : std::nullopt;
}

}  // namespace

std::vector<double> olcekler(std::span<const pdf::Word> kelimeler) {
  static const Regex ACINIM_KELIME(R"((abwicklung|flat\s*pattern|açınım|acinim))", Regex::kIgnoreCase);
  std::vector<double> sonuc;
  for (const pdf::Word& kelime : kelimeler) {
    if (!ACINIM_KELIME.contains(kelime.text)) continue;
    if (const auto olcek = baslik_olcegi(kelime, kelimeler)) sonuc.push_back(*olcek);
  }
  for (const double payda : YAYGIN_PAYDALAR) {
    // A heading's scale is also computed as 1 / payda, so a noted 1:5 equals the common one
    // exactly and keeps its earlier place.
    if (!order::contains(sonuc, 1 / payda)) sonuc.push_back(1 / payda);
  }
  sonuc.insert(sonuc.end(), std::begin(BUYUTMELER), std::end(BUYUTMELER));
  return sonuc;
}

Points2 antet_sozcukleri(std::span<const pdf::Word> kelimeler) {
  static const Regex ANTET_KELIME(R"((Zeichnungsnummer|Drawing\s*number|Maßstab|Artikelnummer|Werkstoff|Benennung|)"
                                  R"(Gezeichnet|Blatt|REVISIONSVERLAUF|Format))",
                                  Regex::kIgnoreCase);
  Points2 koseler;
  for (const pdf::Word& kelime : kelimeler) {
    if (ANTET_KELIME.contains(kelime.text)) koseler.push_back({kelime.x0, kelime.top});
  }
  return koseler;
}

}  // namespace morvel::bendpdf
