// Texts folded to ASCII, and the names of the cutting files.
#include <array>
#include <utility>

#include "base/order.h"
#include "base/os/plain_name.h"
#include "base/regex.h"
#include "base/text.h"
#include "cutting/cutdoc/cutdoc.h"

namespace morvel::cutdoc {
namespace {

using Karsilik = std::pair<char32_t, std::string_view>;

// No character stands in both tables, so the order of the two lookups changes nothing. The last
// two entries give a space, which ascii merges with its neighbours: "20 °C" becomes "20 C".
constexpr auto TR = std::to_array<Karsilik>({
    {U'ı', "i"},
    {U'İ', "I"},
    {U'ş', "s"},
    {U'Ş', "S"},
    {U'ğ', "g"},
    {U'Ğ', "G"},
    {U'ü', "u"},
    {U'Ü', "U"},
    {U'ö', "o"},
    {U'Ö', "O"},
    {U'ç', "c"},
    {U'Ç', "C"},
    {U'°', " "},
    {U'·', " "},
});

// One character may become up to three, so a folded text can be longer than its source.
constexpr auto SEMBOL = std::to_array<Karsilik>({
    {U'×', "x"},
    {U'—', "-"},
    {U'–', "-"},
    {U'…', "..."},
    {U'≠', "!="},
    {U'→', "->"},
    {U'≤', "<="},
    {U'≥', ">="},
    {U'Ø', "D"},
    {U'ø', "D"},
    {U'²', "2"},
    {U'³', "3"},
    {U'µ', "u"},
    {U'±', "+/-"},
    {U'’', "'"},
    {U'“', "\""},
    {U'”', "\""},
});

std::string_view karsiligi(char32_t karakter) {
  const auto aranan = [&](const Karsilik& karsilik) { return karsilik.first == karakter; };
  if (const Karsilik* harf = order::first_where(TR, aranan)) return harf->second;
  if (const Karsilik* sembol = order::first_where(SEMBOL, aranan)) return sembol->second;
  return "?";
}

}  // namespace

std::string ascii(std::string_view metin) {
  std::string duz;
  for (const char32_t karakter : text::code_points(metin)) {
    if (karakter < 0x80) {
      duz += static_cast<char>(karakter);
    } else {
      duz += karsiligi(karakter);
    }
  }
  return text::collapse_spaces(duz);
}

std::string dxf_metni(std::string_view metin) {
  static const text::Pairs kKodlar{{"%%", "%%%%%%"}, {"^", "^ "}};
  return text::translate(metin, kKodlar);
}

std::string etiket_satiri(std::string_view metin) {
  constexpr std::size_t kUzunluk = 70;
  // Folding comes before the cut, so 70 counts characters as drawn and no multi-byte character is
  // split. Trimming comes last because the cut can leave a space at the end.
  return text::trim(text::left(ascii(metin), kUzunluk));
}

std::string dosya_koku(std::string_view kok_ad) { return os::file_stem(kok_ad); }

std::string dosya_metni(std::string_view metin) {
  // The closing "-" in the class is literal. A space is outside the class, as is the "?" of an
  // unknown character, so "3 / 4" becomes "3_4".
  static const Regex kYasak("[^A-Za-z0-9+._-]+");
  return kYasak.replace(ascii(metin), "_");
}

std::string dosya_kalitesi(std::string_view kalite) {
  const std::string ad = dosya_metni(kalite);
  return ad.empty() ? "kalite" : ad;
}

std::string kesim_dosyasi(std::string_view kok_ad, double kalinlik, std::string_view kalite) {
  // {:g} drops trailing zeros, so 3.0 gives "3mm" and 2.5 gives "2.5mm".
  return os::fit_name(dosya_koku(kok_ad), fmt::format("_Kesim_{:g}mm_{}.dxf", kalinlik, dosya_kalitesi(kalite)));
}

}  // namespace morvel::cutdoc
