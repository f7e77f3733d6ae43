// A workbook written by hand: the documents of the package, the styles that its cells use, and each sheet as XML,
// deflated as it is written, one sheet after the other, so that a large workbook never holds more than one sheet's XML
// and its caller need hold only the sheet being written.
#include "formats/xlsx/writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "formats/xlsx/notation.h"
#include "formats/xlsx/sheet_content.h"
#include "formats/xlsx/sheet_parts_writer.h"
#include "formats/zip/zip.h"

namespace morvel::xlsx {
namespace {

/// A quarter of the time of the default level, for a file a sixth larger.
constexpr int kDeflateLevel = 2;
/// The most characters of a list to choose from, its commas included.
constexpr std::size_t kMaxListLength = 255;
/// The XML handed to the deflater at once.
constexpr std::size_t kPieceBytes = 256 << 10;

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace behind the r: prefix, and as the stem of the relationship types,
// to which the functions below append /worksheet, /styles or /officeDocument.
constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// Given in formats_used to a date whose style names no format of its own; the second one does the
// same for a date with a time.
constexpr std::string_view kDefaultDateFormat = "yyyy-mm-dd";
constexpr std::string_view kDefaultDateTimeFormat = "yyyy-mm-dd hh:mm:ss";
/// The format's own numbers below this one; a workbook numbers its formats from here.
constexpr int kFirstOwnNumberFormat = 164;
/// Of the default font, Calibri 11, in pixels: the file counts a column's width with them.
constexpr double kDigitWidthPx = 7;
constexpr double kColumnPaddingPx = 5;

// std::to_chars gives the shortest digits that read back as the same double, with a point whatever
// the locale: 0.1 stays "0.1". The longest such text is 24 characters, so the buffer cannot run
// out and the error code is not looked at.
void append_number(std::string& out, double number) {
  std::array<char, 32> digits;
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

// An int64 takes at most 20 characters, its sign included.
void append_number(std::string& out, std::int64_t number) {
  std::array<char, 24> digits;
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

// Without this overload a plain int would convert equally well to double and to std::int64_t, and
// the call would be ambiguous.
void append_number(std::string& out, int number) { append_number(out, std::int64_t{number}); }

// The file wants alpha first, here always opaque, then six hex digits taken from the highest four
// bits down: 0x1F4E79 becomes "FF1F4E79". Bits above the lowest 24 are dropped.
std::string rgb(Colour colour) {
  std::string text = "FF";
  for (int shift = 20; shift >= 0; shift -= 4) text += "0123456789ABCDEF"[(colour >> shift) & 0xF];
  return text;
}

/// The cell formats of the workbook, numbered as its cells first use them; number 0 is the plain one.
class CellFormats {
 public:
  // The size is read before the insertion, so a new style gets the index at which push_back then
  // puts it. styles_ and numbers_ must grow together: the number is what a cell stores, and
  // styles_xml writes the formats in the order of styles_.
  int number_of(const Style& style) {
    const auto [entry, is_new] = numbers_.try_emplace(style, static_cast<int>(styles_.size()));
    if (is_new) styles_.push_back(style);
    return entry->second;
  }

  // Call it only after the last number_of: a format numbered later would be used by cells but
  // absent from the styles.
  std::string styles_xml() const;

 private:
  /// The distinct values of one part of a style, each numbered by its first use.
  template <class Part>
  struct Numbered {
    std::vector<Part> parts;
    std::map<Part, int> numbers;
    // Works as CellFormats::number_of does: the number of a part is its index in parts, which is
    // also its place in the list written to the file.
    int number_of(const Part& part) {
      const auto [entry, is_new] = numbers.try_emplace(part, static_cast<int>(parts.size()));
      if (is_new) parts.push_back(part);
      return entry->second;
    }
  };

  // Both members start with the plain style, so that it holds number 0 whatever the cells use.
  // write_cell relies on this when it leaves the format out for 0.
  std::vector<Style> styles_{Style{}};
  std::map<Style, int> numbers_{{Style{}, 0}};
};

void append_font(std::string& out, const Font& font) {
  out += "<font>";
  if (font.bold) out += "<b/>";
  if (font.italic) out += "<i/>";
  out += "<sz val=\"";
  append_number(out, font.size);
  out += "\"/>";
  if (font.colour) out += "<color rgb=\"" + rgb(*font.colour) + "\"/>";
  out += "<name val=\"Calibri\"/><family val=\"2\"/></font>";
}

// One colour serves all four sides. Without one the sides are still written, but empty, which
// makes the entry for no border.
void append_border(std::string& out, std::optional<Colour> colour) {
  out += "<border>";
  for (const char* side : {"left", "right", "top", "bottom"}) {
    if (colour) {
      out += fmt::format("<{} style=\"thin\"><color rgb=\"{}\"/></{}>", side, rgb(*colour), side);
    } else {
      out += fmt::format("<{}/>", side);
    }
  }
  out += "<diagonal/></border>";
}

/// The file turns text downwards from 91 to 180 degrees.
int text_rotation(int degrees) { return degrees >= 0 ? degrees : 90 - degrees; }

// The tables are indexed by the values of the enums, so their order must follow the enums' order;
// nullptr stands for the default, which is not written. A value past the end makes at() throw. A
// rotation of 45 is written as 45, one of -45 as 90 + 45 = 135.
void append_alignment(std::string& out, const Alignment& alignment) {
  constexpr std::array<const char*, 4> kHorizontal{nullptr, "left", "center", "right"};
  constexpr std::array<const char*, 3> kVertical{nullptr, "center", "top"};
  out += "<alignment";
  if (const char* horizontal = kHorizontal.at(static_cast<std::size_t>(alignment.horizontal)))
    out += fmt::format(" horizontal=\"{}\"", horizontal);
  if (const char* vertical = kVertical.at(static_cast<std::size_t>(alignment.vertical)))
    out += fmt::format(" vertical=\"{}\"", vertical);
  if (alignment.wrap) out += " wrapText=\"1\"";
  if (alignment.rotation != 0) out += fmt::format(" textRotation=\"{}\"", text_rotation(alignment.rotation));
  out += "/>";
}

std::string CellFormats::styles_xml() const {
  Numbered<Font> fonts;
  // Makes the default font number 0, which the lone entry of cellStyleXfs refers to; the empty
  // border is put first for the same reason.
  fonts.number_of(Font{});
  Numbered<std::optional<Colour>> fills;  // The format keeps the first two fills for itself.
  Numbered<std::optional<Colour>> borders;
  borders.number_of(std::nullopt);
  Numbered<std::string> number_formats;
  // The cell formats are gathered apart, because the fonts, fills and borders stand before them in
  // the document and are only known in full, with their counts, once each style has been gone
  // through.
  std::string xfs;
  for (const Style& style : styles_) {
    const int font = fonts.number_of(style.font.value_or(Font{}));
    // Own fills follow the two reserved ones, so the first colour used is fill 2 and the second is
    // 3. A style without a fill takes 0, the fill with pattern none.
    const int fill = style.fill ? 2 + fills.number_of(style.fill) : 0;
    const int border = borders.number_of(style.border);
    // Equal format texts share a number: the first distinct one is 164, the next 165. The loop
    // that writes numFmts below counts in the same way, and the two must agree.
    const int number_format =
        style.number_format ? kFirstOwnNumberFormat + number_formats.number_of(*style.number_format) : 0;
    xfs += fmt::format(R"(<xf numFmtId="{}" fontId="{}" fillId="{}" borderId="{}" xfId="0")", number_format, font, fill,
                       border);
    // Each apply attribute is written only for a part that the style sets itself; a part left
    // unset points at entry 0 and carries no attribute.
    if (style.number_format) xfs += R"( applyNumberFormat="1")";
    if (style.font) xfs += R"( applyFont="1")";
    if (style.fill) xfs += R"( applyFill="1")";
    if (style.border) xfs += R"( applyBorder="1")";
    if (!style.alignment) {
      xfs += "/>";
      continue;
    }
    xfs += R"( applyAlignment="1">)";
    append_alignment(xfs, *style.alignment);
    xfs += "</xf>";
  }

  std::string xml(kXmlDeclaration);
  xml += fmt::format(R"(<styleSheet xmlns="{}">)", kMainNamespace);
  // The format does not allow an empty numFmts element, so it is left out when no style has a
  // number format.
  if (!number_formats.parts.empty()) {
    xml += fmt::format(R"(<numFmts count="{}">)", number_formats.parts.size());
    for (std::size_t i = 0; i < number_formats.parts.size(); ++i) {
      xml += fmt::format(R"(<numFmt numFmtId="{}" formatCode=")", kFirstOwnNumberFormat + i);
      append_escaped(xml, number_formats.parts[i]);
      xml += "\"/>";
    }
    xml += "</numFmts>";
  }
  xml += fmt::format(R"(<fonts count="{}">)", fonts.parts.size());
  for (const Font& font : fonts.parts) append_font(xml, font);
  // The count includes the two reserved fills that are written here ahead of the workbook's own.
  xml += fmt::format(R"(</fonts><fills count="{}"><fill><patternFill patternType="none"/></fill>)",
                     2 + fills.parts.size());
  xml += R"(<fill><patternFill patternType="gray125"/></fill>)";
  for (const std::optional<Colour>& fill : fills.parts) {
    xml +=
        fmt::format(R"(<fill><patternFill patternType="solid"><fgColor rgb="{}"/><bgColor indexed="64"/>)", rgb(*fill));
    xml += "</patternFill></fill>";
  }
  xml += fmt::format(R"(</fills><borders count="{}">)", borders.parts.size());
  for (const std::optional<Colour>& border : borders.parts) append_border(xml, border);
  xml += R"(</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";
  // A cell names its format by position in this list, so the entries have to stand in the order of
  // styles_, the plain one first.
  xml += fmt::format(R"(<cellXfs count="{}">)", styles_.size()) + xfs + "</cellXfs>";
  xml += R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)";
  xml += R"(<dxfs count="0"/><tableStyles count="0"/></styleSheet>)";
  return xml;
}

/// The cell format of each of a sheet's styles, for each kind of date that may stand in it, as the cells use them.
using SheetFormats = std::vector<std::array<int, 3>>;

/// A date is a mere number unless its style has a format.
SheetFormats formats_used(const SheetContent& content, CellFormats& formats) {
  // The outer index is the id of a style within the sheet, the inner one the kind of date. A pair
  // that formats_in_order does not name stays -1, so write_cell may only look up pairs that were
  // named.
  SheetFormats used(content.styles.size(), {-1, -1, -1});
  for (const auto& [id, kind] : content.formats_in_order()) {
    // A copy, since the content is const and the added date format must not reach other cells with
    // the same style. One bold style on both a number and a date thus becomes two cell formats, of
    // which only the second has the date format.
    Style style = content.styles[id];
    if (kind != DateKind::kNone && !style.number_format)
      style.number_format = kind == DateKind::kDay ? kDefaultDateFormat : kDefaultDateTimeFormat;
    used[id][static_cast<std::size_t>(kind)] = formats.number_of(style);
  }
  return used;
}

/// The letters of each column of a sheet, spelt once.
class ColumnNames {
 public:
  // Columns count from 1 and the vector from 0, hence the shift by one in operator[]. A column
  // beyond last_column makes at() throw.
  explicit ColumnNames(int last_column) {
    for (int column = 1; column <= last_column; ++column) names_.push_back(column_name(column));
  }
  const std::string& operator[](int column) const { return names_.at(static_cast<std::size_t>(column - 1)); }
  int size() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
};

/// One sheet's XML, deflated piece by piece as it is written.
class SheetXml {
 public:
  // Writes all that stands before the cells; write() goes on from there. The content and the
  // formats are held by reference and must outlive the object. The column names reach to the last
  // merged column too, as blank cells may be written beyond the last set one.
  SheetXml(std::string name, const SheetContent& content, const SheetFormats& formats, bool first, SheetLinks links)
      : content_(content),
        formats_(formats),
        columns_(std::max(content.last_column, last_merged_column(content))),
        links_(std::move(links)),
        merge_blanks_(merge_blanks(content)),
        out_(std::move(name), kDeflateLevel) {
    xml_ += kXmlDeclaration;
    xml_ += fmt::format(R"(<worksheet xmlns="{}" xmlns:r="{}">)", kMainNamespace, kRelationships);
    // The sheet has to declare here that it is fitted to pages, or the fitToWidth that
    // write_page_setup writes near the end is not heeded.
    if (content.page.fit_to_width) xml_ += R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)";
    // The maps are ordered by row, so the last key of each is its highest row. An empty map counts
    // as row 1, which keeps the range valid for an empty sheet.
    const int last_row = std::max({content.rows.empty() ? 1 : content.rows.rbegin()->first,
                                   content.row_heights.empty() ? 1 : content.row_heights.rbegin()->first,
                                   merge_blanks_.empty() ? 1 : merge_blanks_.rbegin()->first});
    xml_ += fmt::format(R"(<dimension ref="{}"/>)", to_string(Range{{1, 1}, {last_row, columns_.size()}}));
    write_view(first);
    xml_ += R"(<sheetFormatPr defaultRowHeight="15"/>)";
    write_columns();
  }

  // Runs once, on an object about to be dropped, since finish() uses up the deflater. The schema
  // fixes the order of the elements from here on, and spreadsheet programs may refuse a sheet that
  // breaks it.
  zip::DeflatedEntry write() && {
    xml_ += "<sheetData>";
    write_rows();
    xml_ += "</sheetData>";
    if (content_.filter) xml_ += fmt::format(R"(<autoFilter ref="{}"/>)", to_string(*content_.filter));
    write_merges();
    write_validations();
    xml_ += R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)";
    write_page_setup();
    if (links_.drawing) xml_ += fmt::format(R"(<drawing r:id="{}"/>)", *links_.drawing);
    if (links_.comments) xml_ += fmt::format(R"(<legacyDrawing r:id="{}"/>)", *links_.comments);
    xml_ += "</worksheet>";
    // Hands over what has gathered since the last full piece; a small sheet goes to the deflater
    // here in one go.
    out_.add(xml_);
    return std::move(out_).finish();
  }

 private:
  void write_view(bool first) {
    xml_ += "<sheetViews><sheetView";
    // Only one sheet is marked as selected, the one that activeTab="0" in the workbook's document
    // opens on. Several selected sheets would be opened as a group and edited together.
    if (first) xml_ += R"( tabSelected="1")";
    if (content_.zoom_percent != 100)
      xml_ += fmt::format(R"( zoomScale="{0}" zoomScaleNormal="{0}")", content_.zoom_percent);
    xml_ += R"( workbookViewId="0")";
    const std::optional<Address>& corner = content_.frozen_panes;
    if (!corner) {
      xml_ += "/></sheetViews>";
      return;
    }
    // The corner is the first cell that scrolls, so one less in each direction is frozen. B3 gives
    // xSplit 1, ySplit 2 and the pane bottomRight; A2 freezes one row and gives bottomLeft; B1
    // freezes one column and gives topRight.
    const int columns = corner->column - 1;
    const int rows = corner->row - 1;
    const char* pane = columns > 0 && rows > 0 ? "bottomRight" : rows > 0 ? "bottomLeft" : "topRight";
    xml_ += "><pane";
    if (columns > 0) xml_ += fmt::format(R"( xSplit="{}")", columns);
    if (rows > 0) xml_ += fmt::format(R"( ySplit="{}")", rows);
    xml_ += fmt::format(R"( topLeftCell="{}" activePane="{}" state="frozen"/>)", to_string(*corner), pane);
    xml_ += fmt::format(R"(<selection pane="{}"/></sheetView></sheetViews>)", pane);
  }

  /// The file counts a width with the padding of a cell, in 256ths of a digit.
  static double stored_width(double characters) {
    // Width 10 is 70 pixels and 5 of padding; 75 / 7 × 256 is 2742.86, cut to 2742, so 10.7109375
    // is stored. Below one character the padding shrinks in proportion: 0.5 gives 6 pixels and is
    // stored as 219 / 256. At 1 both branches give 12 pixels.
    const double pixels = characters < 1 ? std::trunc(characters * (kDigitWidthPx + kColumnPaddingPx) + 0.5)
                                         : std::trunc(characters * kDigitWidthPx + 0.5) + kColumnPaddingPx;
    return std::trunc(pixels / kDigitWidthPx * 256) / 256;
  }

  void write_columns() {
    // The format allows no empty cols element; the merges and validations below return early for
    // the same reason.
    if (content_.column_widths.empty()) return;
    xml_ += "<cols>";
    for (const auto& [column, width] : content_.column_widths) {
      xml_ += fmt::format(R"(<col min="{0}" max="{0}" width=")", column);
      // A width of 0 is stored as 0 without any padding.
      append_number(xml_, width > 0 ? stored_width(width) : 0.0);
      xml_ += R"(" customWidth="1"/>)";
    }
    xml_ += "</cols>";
  }

  /// The blank cells that a merged range spreads its top left cell's style over, by row and column, where no cell is
  /// set: a border drawn around the range needs them.
  using MergeBlanks = std::map<int, std::map<int, StyleTable::Id>>;
  // If A1:C2 is merged and only A1 is set, with style 3, row 1 gets blanks in columns 2 and 3, and
  // row 2 in columns 1 to 3, all with style 3. The time and memory grow with the area of the
  // merged ranges.
  static MergeBlanks merge_blanks(const SheetContent& content) {
    MergeBlanks blanks;
    for (const auto& [first, last] : content.merged) {
      const StoredCell* corner = content.find(first);
      // With no corner cell, or one in the plain style, there is nothing to spread. Cells of the
      // range that are set keep their own style.
      if (corner == nullptr || corner->style == 0) continue;
      for (int row = first.row; row <= last.row; ++row)
        for (int column = first.column; column <= last.column; ++column)
          if (content.find({row, column}) == nullptr) blanks[row].try_emplace(column, corner->style);
    }
    return blanks;
  }

  static int last_merged_column(const SheetContent& content) {
    int last = 1;
    for (const Range& range : content.merged) last = std::max(last, range.last.column);
    return last;
  }

  /// Rows with cells, rows with only a height and rows that a merged range fills, in order.
  void write_rows() {
    auto height = content_.row_heights.begin();
    auto blanks = merge_blanks_.begin();
    auto cells = content_.rows.begin();
    // Stands in for a row without cells. It lives outside the loop because in_row refers to it and
    // its address tells the two cases apart below.
    const std::vector<StoredCell> none;
    while (true) {
      // One past the last row means that nothing is left. Each source that is not used up pulls it
      // down to its next row, so each turn takes the lowest row waiting. With cells in rows 1 and
      // 4, and a height for 4 and 7, the rows written are 1, 4 and 7.
      int row = kMaxRow + 1;
      if (cells != content_.rows.end()) row = std::min(row, cells->first);
      if (height != content_.row_heights.end()) row = std::min(row, height->first);
      if (blanks != merge_blanks_.end()) row = std::min(row, blanks->first);
      if (row > kMaxRow) break;
      // Both branches are const vectors, so this binds to the one chosen without a copy. Were
      // their types to differ, a temporary would be made, and the comparison of addresses below
      // would take each row for one with cells.
      const std::vector<StoredCell>& in_row =
          cells != content_.rows.end() && cells->first == row ? cells->second : none;
      const std::map<int, StyleTable::Id>* spread =
          blanks != merge_blanks_.end() && blanks->first == row ? &blanks->second : nullptr;
      std::optional<double> own_height;
      if (height != content_.row_heights.end() && height->first == row) own_height = (height++)->second;
      // Only the sources that had this row move on. The references taken above stay valid, as
      // moving an iterator does not touch the map's elements.
      if (&in_row != &none) ++cells;
      if (spread != nullptr) ++blanks;
      write_row(row, own_height, in_row, spread);
      // Checked between rows, so a piece may exceed the limit by up to one row. clear() usually
      // leaves the string its memory for the next piece.
      if (xml_.size() >= kPieceBytes) {
        out_.add(xml_);
        xml_.clear();
      }
    }
  }

  void write_row(int row, std::optional<double> height, const std::vector<StoredCell>& cells,
                 const std::map<int, StyleTable::Id>* spread) {
    open_row(row, height);
    // A row that is here only for its height has no cells and closes itself.
    if (cells.empty() && spread == nullptr) {
      xml_ += "/>";
      return;
    }
    xml_ += '>';
    // The row's digits are spelt once and then reused by write_cell in the reference of each cell,
    // so they must be set before the first cell is written.
    row_text_.clear();
    append_number(row_text_, row);
    if (spread == nullptr) {
      for (const StoredCell& cell : cells) write_cell(cell);
    } else {
      // Both are in column order; a set cell is never in the spread.
      auto blank = spread->begin();
      // Merges the two by column, because the cells of a row must stand in ascending order. Blanks
      // in 2, 3 and 5 around a set cell in 4 come out as 2, 3, 4, 5; the loop after this one
      // writes those past the last set cell.
      for (const StoredCell& cell : cells) {
        for (; blank != spread->end() && blank->first < cell.column; ++blank)
          write_cell({.column = blank->first, .style = blank->second});
        write_cell(cell);
      }
      for (; blank != spread->end(); ++blank) write_cell({.column = blank->first, .style = blank->second});
    }
    xml_ += "</row>";
  }

  void write_merges() {
    if (content_.merged.empty()) return;
    xml_ += fmt::format(R"(<mergeCells count="{}">)", content_.merged.size());
    for (const Range& range : content_.merged) xml_ += fmt::format(R"(<mergeCell ref="{}"/>)", to_string(range));
    xml_ += "</mergeCells>";
  }

  /// Blanks stay allowed; a choice holds no comma or quotation mark. An office suite refuses a list longer than
  /// `kMaxListLength`.
  void write_validations() {
    if (content_.validations.empty()) return;
    xml_ += fmt::format(R"(<dataValidations count="{}">)", content_.validations.size());
    for (const ListValidation& validation : content_.validations) {
      std::string choices;
      for (const std::string& choice : validation.choices) {
        if (!choices.empty()) choices += ',';
        choices += escape_text(choice);
      }
      // The limit is on the joined list before append_escaped spells it for XML, so an ampersand
      // counts as one character, not as the five of its entity. The exception ends the whole save,
      // before write_workbook has handed any bytes to its output.
      if (choices.size() > kMaxListLength)
        throw InvalidValue("Seçenek listesi {} karakterden uzun: {}", kMaxListLength, to_string(validation.range));
      xml_ += fmt::format(R"(<dataValidation type="list" allowBlank="1" showInputMessage="1" showErrorMessage="1")"
                          R"( sqref="{}"><formula1>")",
                          to_string(validation.range));
      append_escaped(xml_, choices);
      xml_ += R"("</formula1></dataValidation>)";
    }
    xml_ += "</dataValidations>";
  }

  void write_page_setup() {
    const PageSetup& page = content_.page;
    // Leaves the element out when both settings are at their default. Title rows are not written
    // here: they become a defined name in the workbook's document.
    if (!page.landscape && !page.fit_to_width) return;
    xml_ += "<pageSetup paperSize=\"9\"";
    // One page wide, with a height of 0 for as many pages as the rows need.
    if (page.fit_to_width) xml_ += R"( fitToWidth="1" fitToHeight="0")";
    if (page.landscape) xml_ += R"( orientation="landscape")";
    xml_ += "/>";
  }

  // Leaves the tag open, so that write_row can close it with or without cells.
  void open_row(int row, std::optional<double> height) {
    xml_ += "<row r=\"";
    append_number(xml_, row);
    xml_ += '"';
    if (!height) return;
    xml_ += " ht=\"";
    append_number(xml_, *height);
    // A height of 0 hides the row.
    xml_ += *height > 0 ? R"(" customHeight="1")" : R"(" hidden="1" customHeight="1")";
  }

  /// An empty text is an empty cell, as an office suite keeps it.
  void write_cell(const StoredCell& cell) {
    // The kind of date is part of the lookup, because a date may have a different cell format from
    // a number in the same style.
    const int format = formats_[cell.style][static_cast<std::size_t>(date_kind(cell.value))];
    const auto* text = std::get_if<std::string>(&cell.value);
    const bool blank = std::holds_alternative<std::monostate>(cell.value) || (text != nullptr && text->empty());
    // A blank cell in the plain format would tell a reader nothing, so it is not written at all.
    // With a format it is kept, for its fill or border.
    if (blank && format == 0) return;
    xml_ += "<c r=\"";
    xml_ += columns_[cell.column];
    xml_ += row_text_;
    xml_ += '"';
    if (format != 0) {
      xml_ += " s=\"";
      append_number(xml_, format);
      xml_ += '"';
    }
    // The tag is still open here, and each write_value has to add its type, if it needs one, and
    // close the cell. An empty text goes to the overload for no value, so that it does not become
    // an inline string.
    if (blank) return write_value(std::monostate{});
    std::visit([this](const auto& value) { write_value(value); }, cell.value);
  }

  void write_value(std::monostate) { xml_ += "/>"; }
  void write_value(bool flag) { xml_ += flag ? R"( t="b"><v>1</v></c>)" : R"( t="b"><v>0</v></c>)"; }
  // The file's readers keep numbers as doubles, so an integer beyond 2^53 is rounded here:
  // 9007199254740993 is written as 9007199254740992.
  void write_value(std::int64_t number) { write_value(static_cast<double>(number)); }

  void write_value(double number) {
    // The format has no spelling for infinity or NaN. The cell stays, with its style, but without
    // a value.
    if (!std::isfinite(number)) return write_value(std::monostate{});
    xml_ += "><v>";
    append_number(xml_, number);
    xml_ += "</v></c>";
  }

  void write_value(const std::string& text) {
    const std::string escaped = escape_text(text);
    // An XML reader may drop white space at either end of the text unless told to keep it. Testing
    // the length first matters, as front() and back() are undefined on an empty string.
    const bool keeps_spaces =
        !escaped.empty() && (std::string_view(" \t\n").find(escaped.front()) != std::string_view::npos ||
                             std::string_view(" \t\n").find(escaped.back()) != std::string_view::npos);
    xml_ += keeps_spaces ? R"( t="inlineStr"><is><t xml:space="preserve">)" : R"( t="inlineStr"><is><t>)";
    append_escaped(xml_, escaped);
    xml_ += "</t></is></c>";
  }

  void write_value(const std::unique_ptr<DateTime>& moment) {
    // A date for which to_serial has no number is written as text instead, and then only its day,
    // without the time.
    if (const auto serial = to_serial(*moment)) return write_value(*serial);
    write_value(moment->date.iso());
  }

  /// The file spells a formula without its "="; with no result, an office suite computes it.
  void write_value(const std::unique_ptr<Formula>& formula) {
    // Kept in a variable because the string_view below points into it.
    const std::string text = escape_text(formula->text);
    const auto number = formula->result.number();
    // A result that is NaN or infinite is treated like no number: the cell is typed as a string,
    // and its value stays empty unless the result is a text.
    const bool numeric = number && std::isfinite(*number);
    xml_ += numeric ? "><f>" : R"( t="str"><f>)";
    // Takes off one leading "=" if there is one, so "=SUM(A1:A3)" and "SUM(A1:A3)" are both
    // written as SUM(A1:A3).
    append_escaped(xml_, std::string_view(text).substr(text.starts_with('=') ? 1 : 0));
    xml_ += "</f><v>";
    if (numeric) {
      append_number(xml_, *number);
    } else if (const std::string* result = formula->result.if_text()) {
      append_escaped(xml_, escape_text(*result));
    }
    xml_ += "</v></c>";
  }

  const SheetContent& content_;
  const SheetFormats& formats_;
  const ColumnNames columns_;
  const SheetLinks links_;
  const MergeBlanks merge_blanks_;
  zip::EntryDeflater out_;
  // What is written but not yet deflated; write_rows empties it each time it reaches a full piece.
  std::string xml_;
  std::string row_text_;
};

// Indexes count from 0 and file names from 1: index 0 is sheet1.xml. The relationships of the
// workbook spell the same names themselves and must change along with this.
std::string sheet_entry(std::size_t index) { return fmt::format("xl/worksheets/sheet{}.xml", index + 1); }

// The default for xml is only the general type, so each document with a meaning of its own needs
// an Override. `parts` is inserted as it stands and must hold finished elements.
std::string content_types(std::size_t sheets, std::string_view parts) {
  std::string xml(kXmlDeclaration);
  xml += R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)";
  xml += R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)";
  xml += R"(<Default Extension="xml" ContentType="application/xml"/>)";
  constexpr std::string_view kKind = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  xml += fmt::format(R"(<Override PartName="/xl/workbook.xml" ContentType="{}sheet.main+xml"/>)", kKind);
  xml += fmt::format(R"(<Override PartName="/xl/styles.xml" ContentType="{}styles+xml"/>)", kKind);
  for (std::size_t i = 0; i < sheets; ++i)
    xml += fmt::format(R"(<Override PartName="/{}" ContentType="{}worksheet+xml"/>)", sheet_entry(i), kKind);
  return xml + std::string(parts) + "</Types>";
}

std::string package_relationships() {
  return fmt::format(R"({}<Relationships xmlns="{}"><Relationship Id="rId1" Type="{}/officeDocument" )"
                     R"(Target="xl/workbook.xml"/></Relationships>)",
                     kXmlDeclaration, kPackageRelationships, kRelationships);
}

// Sheet i gets the id rId(i + 1), which workbook() repeats in its list of sheets. The styles take
// the next free number: with three sheets, rId4.
std::string workbook_relationships(std::size_t sheets) {
  std::string xml = fmt::format(R"({}<Relationships xmlns="{}">)", kXmlDeclaration, kPackageRelationships);
  for (std::size_t i = 0; i < sheets; ++i)
    xml += fmt::format(R"(<Relationship Id="rId{}" Type="{}/worksheet" Target="worksheets/sheet{}.xml"/>)", i + 1,
                       kRelationships, i + 1);
  xml += fmt::format(R"(<Relationship Id="rId{}" Type="{}/styles" Target="styles.xml"/>)", sheets + 1, kRelationships);
  return xml + "</Relationships>";
}

/// A reference to `range` on the sheet `name`, with the dollars that make it absolute.
std::string absolute_reference(std::string_view name, const Range& range) {
  // The quotes allow spaces and signs in a name, and an apostrophe within is doubled: A1:C9 on the
  // sheet Year's becomes 'Year''s'!$A$1:$C$9.
  std::string quoted = "'";
  for (const char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  const auto corner = [](Address at) { return fmt::format("${}${}", column_name(at.column), at.row); };
  return fmt::format("{}'!{}:{}", quoted, corner(range.first), corner(range.last));
}

/// What the workbook's own document says of a sheet, kept once the sheet is let go.
struct SheetFacts {
  std::string name;
  std::optional<Range> filter;
  std::optional<std::pair<int, int>> title_rows;
};

// Copies the three, so that nothing points into the content after the caller has let it go.
SheetFacts facts_of(const SheetContent& sheet) { return {sheet.name, sheet.filter, sheet.page.title_rows}; }

/// A reference to whole rows `first` to `last` of the sheet `name`.
std::string rows_reference(std::string_view name, std::pair<int, int> rows) {
  const std::string range = absolute_reference(name, {{rows.first, 1}, {rows.second, 1}});
  return fmt::format("{}!${}:${}", range.substr(0, range.find('!')), rows.first, rows.second);
}

/// Formulas are computed when the file is opened: the results that it holds are only for readers that cannot.
std::string workbook(std::span<const SheetFacts> sheets) {
  std::string xml = fmt::format(R"({}<workbook xmlns="{}" xmlns:r="{}"><workbookPr/>)", kXmlDeclaration, kMainNamespace,
                                kRelationships);
  xml += R"(<bookViews><workbookView activeTab="0"/></bookViews><sheets>)";
  // Gathered during the loop over the sheets but written after it, since definedNames follows the
  // closed list of sheets.
  std::string names;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    xml += R"(<sheet name=")";
    append_escaped(xml, sheets[i].name);
    xml += fmt::format(R"(" sheetId="{0}" r:id="rId{0}"/>)", i + 1);
    if (sheets[i].filter) {
      // localSheetId counts the sheets from 0, while sheetId above counts from 1. The hidden name
      // repeats the filter's range, as spreadsheet programs keep it for a filtered sheet.
      names += fmt::format(R"(<definedName name="_xlnm._FilterDatabase" localSheetId="{}" hidden="1">)", i);
      append_escaped(names, absolute_reference(sheets[i].name, *sheets[i].filter));
      names += "</definedName>";
    }
    if (sheets[i].title_rows) {
      names += fmt::format(R"(<definedName name="_xlnm.Print_Titles" localSheetId="{}">)", i);
      append_escaped(names, rows_reference(sheets[i].name, *sheets[i].title_rows));
      names += "</definedName>";
    }
  }
  xml += "</sheets>";
  if (!names.empty()) xml += "<definedNames>" + names + "</definedNames>";
  return xml + R"(<calcPr calcId="124519" fullCalcOnLoad="1"/></workbook>)";
}

zip::DeflatedEntry deflated(std::string name, std::string_view bytes) {
  zip::EntryDeflater entry(std::move(name), kDeflateLevel);
  entry.add(bytes);
  return std::move(entry).finish();
}

}  // namespace

// `ready`, the reading of the sheet and `taken` follow one another for each sheet, so a caller may
// fill a sheet in the first and free it in the last. `write` gets its first bytes only from
// zip::pack at the end, so an exception thrown while the sheets are written leaves the output
// untouched.
void write_workbook(std::span<const SheetContent* const> sheets, const std::function<void(std::size_t)>& ready,
                    const std::function<void(std::size_t)>& taken, const std::function<void(std::string_view)>& write) {
  CellFormats formats;
  SheetParts parts;
  std::vector<SheetFacts> facts;
  std::vector<zip::DeflatedEntry> written;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // Has to come before anything reads the sheet, since its content may be filled only now.
    if (ready) ready(i);
    const SheetContent& sheet = *sheets[i];
    // Must come before the sheet's XML, which looks its format numbers up here. `formats` is
    // shared by all sheets, so equal styles on different sheets get one number.
    const SheetFormats used = formats_used(sheet, formats);
    // Comes before the XML as well, because the sheet refers to its drawing and comments by the
    // ids in these links.
    SheetLinks links = parts.add(sheet, i);
    written.push_back(SheetXml(sheet_entry(i), sheet, used, i == 0, std::move(links)).write());
    // The last look at the sheet: after `taken` its content may be gone, and the workbook's
    // document is built from these facts alone.
    facts.push_back(facts_of(sheet));
    if (taken) taken(i);
  }

  std::vector<zip::DeflatedEntry> entries;
  // The documents about the whole package are made after the loop, when the parts and styles of
  // all sheets are known, yet they are packed ahead of the sheets.
  entries.push_back(deflated("[Content_Types].xml", content_types(sheets.size(), parts.content_types())));
  entries.push_back(deflated("_rels/.rels", package_relationships()));
  entries.push_back(deflated("xl/workbook.xml", workbook(facts)));
  entries.push_back(deflated("xl/_rels/workbook.xml.rels", workbook_relationships(sheets.size())));
  entries.push_back(deflated("xl/styles.xml", formats.styles_xml()));
  // Moves the deflated sheets rather than copying them; by now they are the bulk of the file.
  std::ranges::move(written, std::back_inserter(entries));
  for (const zip::Entry& part : parts.take_entries()) entries.push_back(deflated(part.name, part.bytes));
  zip::pack(entries, write);
}

}  // namespace morvel::xlsx
