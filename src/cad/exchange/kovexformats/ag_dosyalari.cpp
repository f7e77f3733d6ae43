// Wavefront OBJ, and 3MF: a zip package around one XML model.
#include "cad/exchange/kovexformats/ag_dosyalari.h"

#include <fmt/format.h>

#include <iterator>

#include "base/os/line_ends.h"
#include "base/text.h"
#include "formats/zip/zip.h"

namespace morvel::kovexformats {
namespace {

// Turns named meshes into the bytes of an OBJ text or a 3MF package. Both writers walk the groups
// in order, fit each name to their format and print coordinates with six decimals. OBJ numbers its
// vertices through all groups, while in 3MF each group is an object with its own vertex numbers.
// uc_mf_dosyasi packs the model that model_belgesi writes with two fixed parts that let a reader
// find it.
constexpr std::string_view UYGULAMA = "Brevit Morvel Kovex";

constexpr std::string_view XML_BASI = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr std::string_view ICERIK_TURLERI =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="model" ContentType="application/vnd.ms-package.3dmanufacturing-3dmodel+xml"/></Types>)";
constexpr std::string_view ILISKILER =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Target="/3D/3dmodel.model" Id="rel0" )"
    R"(Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/></Relationships>)";
constexpr std::string_view MODEL_BASI =
    R"(<model unit="millimeter" xml:lang="en-US" xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02">)";

/// The name as one word of an OBJ statement.
std::string temiz_ad(std::string_view ad) {
  // Works on code points, so a letter of several bytes is judged once. "Kiris 2/A" becomes
  // "Kiris_2_A"; "A 1" and "A/1" both become "A_1", so names may coincide.
  std::u32string harfler = text::code_points(ad);
  for (char32_t& harf : harfler) {
    if (!text::is_alnum(harf) && harf != '-' && harf != '.') harf = '_';
  }
  return harfler.empty() ? "Govde" : text::to_utf8(harfler);
}

// XML 1.0 does not allow these characters even as references, so tirnakli drops them instead of
// escaping them.
bool xml_de_yasak(char32_t harf) {
  return (harf < ' ' && harf != '\t' && harf != '\n' && harf != '\r') || harf == 0xFFFE || harf == 0xFFFF;
}

/// The name as an attribute's value, with its quotes.
std::string tirnakli(std::string_view ad) {
  std::u32string harfler = text::code_points(ad);
  std::erase_if(harfler, xml_de_yasak);
  // Line breaks and tabs go in as references, because an XML parser turns literal ones in an
  // attribute into spaces.
  const std::string deger =
      text::translate(text::to_utf8(harfler),
                      {{"&", "&amp;"}, {">", "&gt;"}, {"<", "&lt;"}, {"\n", "&#10;"}, {"\r", "&#13;"}, {"\t", "&#9;"}});
  // A name with only double quotes, such as 5" boru, is wrapped in single ones; with both kinds
  // present, the double ones are escaped.
  if (text::contains(deger, "\"") && !text::contains(deger, "'")) return "'" + deger + "'";
  return '"' + text::replace(deger, "\"", "&quot;") + '"';
}

std::string model_belgesi(std::span<const Grup> gruplar) {
  std::string xml =
      fmt::format(R"({}{}<metadata name="Application">{}</metadata><resources>)", XML_BASI, MODEL_BASI, UYGULAMA);
  const auto sona = std::back_inserter(xml);
  for (std::size_t no = 1; const auto& [ad, ag] : gruplar) {
    // `name=` has no quotes here, since tirnakli brings its own.
    fmt::format_to(sona, R"(<object id="{}" name={} type="model"><mesh><vertices>)", no++, tirnakli(ad));
    for (const auto& [x, y, z] : ag.dugumler)
      fmt::format_to(sona, R"(<vertex x="{:.6f}" y="{:.6f}" z="{:.6f}"/>)", x, y, z);
    xml += "</vertices><triangles>";
    // 3MF counts vertices from 0 within each mesh, so the indices go out unchanged.
    for (const auto& [a, b, c] : ag.ucgenler) fmt::format_to(sona, R"(<triangle v1="{}" v2="{}" v3="{}"/>)", a, b, c);
    xml += "</triangles></mesh></object>";
  }
  xml += "</resources><build>";
  // An object is part of the build only when an item names it, so this loop must repeat the ids
  // given above, from 1 on.
  for (std::size_t no = 1; no <= gruplar.size(); ++no) fmt::format_to(sona, R"(<item objectid="{}"/>)", no);
  xml += "</build></model>";
  return xml;
}

}  // namespace

std::string obj_dosyasi(std::span<const Grup> gruplar) {
  std::string metin = fmt::format("# {} - OBJ (birim: mm)\n", UYGULAMA);
  const auto sona = std::back_inserter(metin);
  std::size_t ilk = 1;  // Vertices are numbered through the whole file.
  for (const auto& [ad, ag] : gruplar) {
    fmt::format_to(sona, "o {}\n", temiz_ad(ad));
    for (const auto& [x, y, z] : ag.dugumler) fmt::format_to(sona, "v {:.6f} {:.6f} {:.6f}\n", x, y, z);
    // OBJ counts from 1. After a first group of 8 vertices `ilk` is 9, so index 0 of the second
    // group is written as 9; `ilk` may move on only after the group's faces.
    for (const auto& [a, b, c] : ag.ucgenler) fmt::format_to(sona, "f {} {} {}\n", ilk + a, ilk + b, ilk + c);
    ilk += ag.dugumler.size();
  }
  return os::native_line_ends(std::move(metin));
}

std::string uc_mf_dosyasi(std::span<const Grup> gruplar) {
  // The first two names are set by the package format; the third must match the Target in
  // ILISKILER.
  const zip::Entry parcalar[] = {{"[Content_Types].xml", fmt::format("{}{}", XML_BASI, ICERIK_TURLERI)},
                                 {"_rels/.rels", fmt::format("{}{}", XML_BASI, ILISKILER)},
                                 {"3D/3dmodel.model", model_belgesi(gruplar)}};
  return zip::pack(parcalar);
}

}  // namespace morvel::kovexformats
