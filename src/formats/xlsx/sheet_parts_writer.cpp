// The drawing, pictures and comments of a sheet, each a part of the package of its own, numbered across the workbook.
#include "formats/xlsx/sheet_parts_writer.h"

#include <fmt/core.h>

#include <utility>

#include "formats/xlsx/notation.h"
#include "formats/xlsx/sheet_content.h"

namespace morvel::xlsx {
namespace {

// Turns the pictures and comments of each sheet into package entries and the relationships that
// tie them together. Each call for a sheet queues its entries and hands back the relationship ids
// that the sheet's own XML must name. The counters for images, drawings and comments run on from
// sheet to sheet, so that part names stay distinct across the workbook. The content types are
// worked out from those counters, and so are complete only once the last sheet has been added.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves twice: as the `r:` namespace in a drawing, and as the stem that a relationship's short
// type is appended to.
constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
/// Drawings measure in English metric units, 9525 to a pixel at 96 pixels an inch.
constexpr long kEmuPerPixel = 9525;
/// A comment's box, in columns and rows from its cell, as an office suite opens one.
constexpr int kNoteColumns = 2;
constexpr int kNoteRows = 4;
/// The shapes of one VML drawing are numbered from a block of 1024 of their own.
constexpr int kShapesPerDrawing = 1024;

// One link from a part to another. `id` need only be unique among the links of the same part,
// `type` is the last segment of the type's URI, and `target` is relative to the folder of the part
// that holds the link.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

std::string relationships(const std::vector<Relationship>& links) {
  std::string xml = fmt::format(R"({}<Relationships xmlns="{}">)", kXmlDeclaration, kPackageRelationships);
  // The fields go in unescaped, which holds as long as callers pass only generated ids and paths,
  // as `add` does.
  for (const Relationship& link : links)
    xml += fmt::format(R"(<Relationship Id="{}" Type="{}/{}" Target="{}"/>)", link.id, kRelationships, link.type,
                       link.target);
  return xml + "</Relationships>";
}

/// Each picture anchored at its cell with its own size, so that rows and columns sized later do not stretch it.
std::string drawing_xml(const std::vector<Picture>& pictures) {
  std::string xml(kXmlDeclaration);
  xml += R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")";
  xml +=
      fmt::format(R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="{}">)", kRelationships);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& picture = pictures[i];
    // Pixels to metric units: a picture 100 pixels wide becomes 952500.
    const long cx = picture.width * kEmuPerPixel;
    const long cy = picture.height * kEmuPerPixel;
    // Anchors count columns and rows from 0, addresses from 1: a picture at B3 is written with
    // column 1 and row 2.
    xml += fmt::format(
        "<xdr:oneCellAnchor><xdr:from><xdr:col>{}</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>{}</xdr:row>"
        R"(<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="{}" cy="{}"/>)",
        picture.at.column - 1, picture.at.row - 1, cx, cy);
    // The `rId` must follow the numbering that `add` gives the image links, which go through the
    // same pictures in the same order. The first picture gets shape id 2, the name "Picture 1" and
    // `rId1`.
    xml += fmt::format(
        R"(<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="{0}" name="Picture {1}"/><xdr:cNvPicPr>)"
        R"(<a:picLocks noChangeAspect="1"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId{1}"/>)"
        R"(<a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x="0" y="0"/>)"
        R"(<a:ext cx="{2}" cy="{3}"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>)"
        "<xdr:clientData/></xdr:oneCellAnchor>",
        i + 2, i + 1, cx, cy);
  }
  return xml + "</xdr:wsDr>";
}

std::string comments_xml(const std::map<Address, Comment>& comments) {
  std::vector<std::string> authors;
  std::map<std::string, std::size_t> author_numbers;
  for (const auto& [at, comment] : comments) {
    // An author is listed once, at the first comment that has the name, and numbered by the place
    // in the list. Authors Ada, Bo, Ada give the list Ada, Bo and the ids 0, 1, 0.
    if (author_numbers.try_emplace(comment.author, authors.size()).second) authors.push_back(comment.author);
  }
  std::string xml = fmt::format(R"({}<comments xmlns="{}"><authors>)", kXmlDeclaration, kMainNamespace);
  for (const std::string& author : authors) {
    xml += "<author>";
    append_escaped(xml, escape_text(author));
    xml += "</author>";
  }
  xml += "</authors><commentList>";
  for (const auto& [at, comment] : comments) {
    // The lookup finds each author, since the loop above went through the same comments.
    // `xml:space` keeps blanks at the ends of the text.
    xml += fmt::format(R"(<comment ref="{}" authorId="{}"><text><r><t xml:space="preserve">)", to_string(at),
                       author_numbers.at(comment.author));
    append_escaped(xml, escape_text(comment.text));
    xml += "</t></r></text></comment>";
  }
  return xml + "</commentList></comments>";
}

/// The hidden note shapes by which an office suite shows a sheet's comments, in the drawing `number` of its kind.
std::string notes_vml(const std::map<Address, Comment>& comments, int number) {
  std::string xml = R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office")"
                    R"( xmlns:x="urn:schemas-microsoft-com:office:excel">)";
  xml += fmt::format(R"(<o:shapelayout v:ext="edit"><o:idmap v:ext="edit" data="{}"/></o:shapelayout>)", number);
  // Declared once; each note below refers to it by its id.
  xml += R"(<v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202" path="m,l,21600r21600,l21600,xe">)"
         R"(<v:stroke joinstyle="miter"/><v:path gradientshapeok="t" o:connecttype="rect"/></v:shapetype>)";
  int order = 0;
  for (const auto& [at, comment] : comments) {
    ++order;
    const int row = at.row - 1;
    const int column = at.column - 1;
    // For the first comment of drawing 1, at B3, the shape id is 1025 and the anchor reads 2, 15,
    // 2, 2, 4, 15, 6, 16: pairs of a cell number and an offset into it, for left, top, right and
    // bottom. Row 2 and column 1, counted from 0, tie the note to its cell.
    xml += fmt::format(
        R"(<v:shape id="_x0000_s{}" type="#_x0000_t202" style="position:absolute;width:108pt;height:59.25pt;)"
        R"(z-index:{};visibility:hidden" fillcolor="#ffffe1" o:insetmode="auto"><v:fill color2="#ffffe1"/>)"
        R"(<v:shadow on="t" color="black" obscured="t"/><v:path o:connecttype="none"/>)"
        R"(<v:textbox style="mso-direction-alt:auto"><div style="text-align:left"></div></v:textbox>)"
        R"(<x:ClientData ObjectType="Note"><x:MoveWithCells/><x:SizeWithCells/>)"
        "<x:Anchor>{}, 15, {}, 2, {}, 15, {}, 16</x:Anchor><x:AutoFill>False</x:AutoFill>"
        "<x:Row>{}</x:Row><x:Column>{}</x:Column></x:ClientData></v:shape>",
        number * kShapesPerDrawing + order, order, column + 1, row, column + 1 + kNoteColumns, row + kNoteRows, row,
        column);
  }
  return xml + "</xml>";
}

}  // namespace

SheetLinks SheetParts::add(const SheetContent& sheet, std::size_t index) {
  SheetLinks links;
  std::vector<Relationship> sheet_links;
  if (!sheet.pictures.empty()) {
    // Raised before use, so that numbers begin at 1 and the counter always holds the last one
    // given.
    const int drawing = ++drawings_;
    std::vector<Relationship> images;
    for (const Picture& picture : sheet.pictures) {
      const std::string name = fmt::format("image{}.png", ++images_);
      entries_.push_back({"xl/media/" + name, picture.png});
      // The id is formed before the link is added, so the first image is `rId1`.
      images.push_back({fmt::format("rId{}", images.size() + 1), "image", "../media/" + name});
    }
    entries_.push_back({fmt::format("xl/drawings/drawing{}.xml", drawing), drawing_xml(sheet.pictures)});
    entries_.push_back({fmt::format("xl/drawings/_rels/drawing{}.xml.rels", drawing), relationships(images)});
    links.drawing = fmt::format("rId{}", sheet_links.size() + 1);
    sheet_links.push_back({*links.drawing, "drawing", fmt::format("../drawings/drawing{}.xml", drawing)});
  }
  if (!sheet.comments.empty()) {
    // One number names the comments part and its VML drawing, and also picks the block of shape
    // ids in that drawing.
    const int comments = ++comments_;
    entries_.push_back({fmt::format("xl/comments{}.xml", comments), comments_xml(sheet.comments)});
    entries_.push_back({fmt::format("xl/drawings/vmlDrawing{}.vml", comments), notes_vml(sheet.comments, comments)});
    links.comments = fmt::format("rId{}", sheet_links.size() + 1);
    // Only the VML drawing's id is handed back; the comments part is found through the type of its
    // own link. A sheet with pictures and comments has its drawing at `rId1`, the VML at `rId2`
    // and the comments at `rId3`.
    sheet_links.push_back({*links.comments, "vmlDrawing", fmt::format("../drawings/vmlDrawing{}.vml", comments)});
    sheet_links.push_back(
        {fmt::format("rId{}", sheet_links.size() + 1), "comments", fmt::format("../comments{}.xml", comments)});
  }
  // `index` counts from 0 and file names from 1, so sheet 0 gets `sheet1.xml.rels`. A sheet with
  // neither pictures nor comments gets no such file.
  if (!sheet_links.empty())
    entries_.push_back({fmt::format("xl/worksheets/_rels/sheet{}.xml.rels", index + 1), relationships(sheet_links)});
  return links;
}

// Leaves the queue empty but the counters as they are, so that sheets added later go on with the
// numbering.
std::vector<zip::Entry> SheetParts::take_entries() { return std::exchange(entries_, {}); }

std::string SheetParts::content_types() const {
  constexpr std::string_view kKind = "application/vnd.openxmlformats-officedocument.";
  std::string xml;
  // Images and VML drawings are declared once by extension, the other parts one by one under their
  // names.
  if (images_ > 0) xml += R"(<Default Extension="png" ContentType="image/png"/>)";
  if (comments_ > 0) xml += fmt::format(R"(<Default Extension="vml" ContentType="{}vmlDrawing"/>)", kKind);
  // `add` numbers drawings without gaps, so counting up to the last number names each of them.
  for (int i = 1; i <= drawings_; ++i)
    xml += fmt::format(R"(<Override PartName="/xl/drawings/drawing{}.xml" ContentType="{}drawing+xml"/>)", i, kKind);
  for (int i = 1; i <= comments_; ++i)
    xml += fmt::format(R"(<Override PartName="/xl/comments{}.xml" ContentType="{}spreadsheetml.comments+xml"/>)", i,
                       kKind);
  return xml;
}

}  // namespace morvel::xlsx
