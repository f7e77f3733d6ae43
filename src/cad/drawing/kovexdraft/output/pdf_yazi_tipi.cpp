// With the subset, a character's code in the page text is its glyph number in the full font.
#include "cad/drawing/kovexdraft/output/pdf_yazi_tipi.h"

#include <fmt/format.h>

#include "base/deflate.h"
#include "base/encoding.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"

namespace morvel::kovexdraft {
namespace {

/// Its differences turn WinAnsi into Windows-1254.
constexpr std::string_view HELVETICA =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
    "/Differences [208 /Gbreve 221 /Idotaccent /Scedilla 240 /gbreve 253 /dotlessi /scedilla] >> >>";

// Each character is one byte in this encoding, so the width is the number of bytes times an
// estimated letter width.
PdfMetni helvetica_metni(std::string_view metin) {
  const std::string baytlar =
      text::encode(text::replace(metin, "—", "-"), text::Charset::kWindows1254, text::OnError::kReplace);
  std::string dizgi = "(";
  for (const char bayt : baytlar) {
    // These three would end, nest or escape the string. The width is taken from `baytlar`, so the
    // added backslashes do not count: `a(b` becomes `(a\(b)` and is still three letters wide.
    if (bayt == '\\' || bayt == '(' || bayt == ')') dizgi += '\\';
    dizgi += bayt;
  }
  return {dizgi + ")", static_cast<double>(baytlar.size()) * TAHMINI_HARF_ENI};
}

PdfMetni glif_metni(std::string_view metin, const font::Subset& alt_kume) {
  std::string glifler;
  double em = 0;
  for (const char32_t harf : text::code_points(metin)) {
    // Relies on the subset holding "?", as `yazi_tipi` sees to; without it `at` would throw for an
    // unknown character.
    const std::uint32_t glif = alt_kume.glyphs.at(alt_kume.glyphs.contains(harf) ? harf : U'?');
    // Identity-H reads codes of two bytes, so each glyph takes four hex digits: 36 becomes `0024`.
    glifler += fmt::format("{:04X}", glif);
    em += alt_kume.advances.at(glif);
  }
  // Advances are in ems; the factor turns their sum into the width at a capital height of 1, which
  // `yazi_satiri` multiplies by the text's height.
  return {"<" + glifler + ">", em * EM_ORANI};
}

// One entry for each glyph, in thousandths of an em: an advance of 0.684 for glyph 36 gives `36
// [684]`.
std::string genislikler(const font::Subset& alt_kume) {
  return text::join(alt_kume.advances, " ", [](const auto& glif) {
    return fmt::format("{} [{}]", glif.first, num::round_int(glif.second * 1000));
  });
}

/// Lets a reader search and copy the text.
std::string unicode_haritasi(const font::Subset& alt_kume) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ciftler;
  for (const auto& [harf, glif] : alt_kume.glyphs) {
    // Higher code points would need a surrogate pair here. Their glyphs are still shown, but get
    // no entry in this map.
    if (harf <= 0xFFFF) ciftler.emplace_back(glif, harf);
  }
  order::sort(ciftler);
  return fmt::format(
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Adobe-Identity-UCS def /CMapType 2 def "
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n{} beginbfchar\n{}\nendbfchar\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end",
      ciftler.size(), text::join(ciftler, "\n", [](const auto& cift) {
        return fmt::format("<{:04X}> <{:04X}>", cift.first, cift.second);
      }));
}

// The order of the list is fixed, because the objects refer to each other by offsets from `ilk`.
// With `ilk` 7 they are the font 7, its descendant 8, the descriptor 9, the font program 10 and
// the Unicode map 11.
std::vector<std::string> alt_kume_nesneleri(const font::Subset& alt_kume, std::size_t ilk) {
  const font::Metrics& olculer = alt_kume.metrics;
  const std::string program = deflate::compress(alt_kume.program, deflate::Framing::kZlib);
  const std::string harita = unicode_haritasi(alt_kume);
  return {
      fmt::format("<< /Type /Font /Subtype /Type0 /BaseFont /KOVEXA+DejaVuSans /Encoding /Identity-H "
                  "/DescendantFonts [{} 0 R] /ToUnicode {} 0 R >>",
                  ilk + 1, ilk + 4),
      fmt::format("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /KOVEXA+DejaVuSans /CIDSystemInfo << /Registry "
                  "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor {} 0 R /DW 600 /W [{}] "
                  "/CIDToGIDMap /Identity >>",
                  ilk + 2, genislikler(alt_kume)),
      fmt::format("<< /Type /FontDescriptor /FontName /KOVEXA+DejaVuSans /Flags 4 /FontBBox [{}] /ItalicAngle 0 "
                  "/Ascent {} /Descent {} /CapHeight {} /StemV 80 /FontFile2 {} 0 R >>",
                  fmt::join(olculer.box, " "), olculer.ascent, olculer.descent, olculer.cap_height, ilk + 3),
      fmt::format("<< /Length {} /Length1 {} /Filter /FlateDecode >>\nstream\n{}\nendstream", program.size(),
                  alt_kume.program.size(), program),
      fmt::format("<< /Length {} >>\nstream\n{}\nendstream", harita.size(), harita),
  };
}

}  // namespace

// Texts and font objects must be made with the same `alt_kume`: glyph numbers mean nothing to
// Helvetica, nor its bytes to the subset.
PdfMetni pdf_metni(std::string_view metin, const std::optional<font::Subset>& alt_kume) {
  return alt_kume ? glif_metni(metin, *alt_kume) : helvetica_metni(metin);
}

// Yields five objects or one. That shifts no other number, since `pdf_baytlari` appends them last.
std::vector<std::string> yazi_tipi_nesneleri(const std::optional<font::Subset>& alt_kume, std::size_t ilk) {
  if (alt_kume) return alt_kume_nesneleri(*alt_kume, ilk);
  return {std::string(HELVETICA)};
}

}  // namespace morvel::kovexdraft
