// Saves a finished workbook: a plain one by our own writer, any other by libxlsxwriter, which can take nothing back and
// so sees only the final state.
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/error.h"
#include "base/os/files.h"
#include "formats/xlsx/notation.h"
#include "formats/xlsx/plain_writer.h"
#include "formats/xlsx/sheet_content.h"
#include "formats/xlsx/workbook.h"

namespace morvel::xlsx {
namespace {

constexpr const char* kDefaultDateFormat = "yyyy-mm-dd";
constexpr const char* kDefaultDateTimeFormat = "yyyy-mm-dd hh:mm:ss";
/// In the order of `Horizontal` and `Vertical`.
constexpr std::array kHorizontal{LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
constexpr std::array kVertical{LXW_ALIGN_NONE, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_TOP};

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw SystemError("Excel dosyası yazılamadı: {}", lxw_strerror(error));
}

template <class T>
T* created(T* object) {
  if (object == nullptr) check(LXW_ERROR_MEMORY_MALLOC_FAILED);
  return object;
}

lxw_row_t row_of(Address at) { return at.row - 1; }
lxw_col_t column_of(Address at) { return static_cast<lxw_col_t>(at.column - 1); }

/// To the library 0 means "no colour".
lxw_color_t library_colour(Colour colour) { return colour == 0 ? lxw_color_t{LXW_COLOR_BLACK} : colour; }

void apply(const Font& font, lxw_format* format) {
  if (font.bold) format_set_bold(format);
  if (font.italic) format_set_italic(format);
  format_set_font_size(format, font.size);
  if (font.colour) format_set_font_color(format, library_colour(*font.colour));
}

void apply(const Alignment& alignment, lxw_format* format) {
  format_set_align(format, kHorizontal.at(static_cast<std::size_t>(alignment.horizontal)));
  format_set_align(format, kVertical.at(static_cast<std::size_t>(alignment.vertical)));
  if (alignment.wrap) format_set_text_wrap(format);
  if (alignment.rotation != 0) format_set_rotation(format, static_cast<std::int16_t>(alignment.rotation));
}

/// One library format for each distinct style of the workbook.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}

  /// Null for the plain style.
  lxw_format* get(const Style& style) {
    const auto [entry, is_new] = formats_.try_emplace(style);
    if (is_new) entry->second = make(style);
    return entry->second;
  }

 private:
  lxw_format* make(const Style& style) {
    lxw_format* format = created(workbook_add_format(book_));
    if (style.font) apply(*style.font, format);
    if (style.alignment) apply(*style.alignment, format);
    if (style.fill) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_fg_color(format, library_colour(*style.fill));
    }
    if (style.border) {
      format_set_border(format, LXW_BORDER_THIN);
      format_set_border_color(format, library_colour(*style.border));
    }
    if (style.number_format) format_set_num_format(format, style.number_format->c_str());
    return format;
  }

  lxw_workbook* book_;
  std::map<Style, lxw_format*> formats_{{Style{}, nullptr}};
};

/// Writes one value of any kind.
struct CellWriter {
  lxw_worksheet* sheet;
  lxw_row_t row;
  lxw_col_t column;
  lxw_format* format;

  lxw_error operator()(std::monostate) const { return worksheet_write_blank(sheet, row, column, format); }
  lxw_error operator()(bool flag) const { return worksheet_write_boolean(sheet, row, column, flag, format); }
  lxw_error operator()(std::int64_t number) const { return (*this)(static_cast<double>(number)); }

  lxw_error operator()(double number) const {
    if (!std::isfinite(number)) return (*this)(std::monostate{});
    return worksheet_write_number(sheet, row, column, number, format);
  }

  lxw_error operator()(const std::string& text) const {
    return worksheet_write_string(sheet, row, column, escape_text(text).c_str(), format);
  }

  lxw_error operator()(const DateTime& moment) const {
    const auto serial = to_serial(moment);
    return serial ? (*this)(*serial) : (*this)(moment.date.iso());
  }

  template <class Apart>
  lxw_error operator()(const std::unique_ptr<Apart>& value) const {
    return (*this)(*value);
  }

  /// With an empty result an office suite computes the formula; with the library's own 0 it would show that.
  lxw_error operator()(const Formula& formula) const {
    const std::string text = escape_text(formula.text);
    const auto number = formula.result.number();
    if (number && std::isfinite(*number))
      return worksheet_write_formula_num(sheet, row, column, text.c_str(), format, *number);
    const std::string* result = formula.result.if_text();
    return worksheet_write_formula_str(sheet, row, column, text.c_str(), format,
                                       result ? escape_text(*result).c_str() : "");
  }
};

class SheetWriter {
 public:
  SheetWriter(const SheetContent& content, lxw_workbook* book, Formats& formats)
      : content_(content), sheet_(created(workbook_add_worksheet(book, content.name.c_str()))), formats_(formats) {
    for (StyleTable::Id id = 0; id < content.styles.size(); ++id)
      format_by_id_.push_back(formats.get(content.styles[id]));
  }

  /// Pictures and comments are placed by the sizes of the cells, and merging blanks its range, so the order matters.
  /// The filter goes before the cells, since it may end above the last row.
  void write() {
    write_sizes();
    write_view();
    write_merges();
    write_cells();
    for (const auto& [at, comment] : content_.comments) write_comment(at, comment);
    for (const Picture& picture : content_.pictures) write_picture(picture);
    for (const ListValidation& validation : content_.validations) write_validation(validation);
  }

 private:
  void write_sizes() {
    for (const auto& [column, width] : content_.column_widths)
      check(worksheet_set_column(sheet_, column_of({1, column}), column_of({1, column}), width, nullptr));
  }

  void write_merges() {
    for (const auto& [first, last] : content_.merged) {
      const StoredCell* corner = content_.find(first);
      check(worksheet_merge_range(sheet_, row_of(first), column_of(first), row_of(last), column_of(last), "",
                                  corner ? format_by_id_[corner->style] : nullptr));
    }
  }

  /// Row by row, each row's height before its cells.
  void write_cells() {
    auto height = content_.row_heights.begin();
    const auto heights_to = [&](int last) {
      for (; height != content_.row_heights.end() && height->first <= last; ++height)
        check(worksheet_set_row(sheet_, row_of({height->first, 1}), height->second, nullptr));
    };
    for (const auto& [row, cells] : content_.rows) {
      heights_to(row);
      for (const StoredCell& cell : cells) {
        const Address at{row, cell.column};
        check(std::visit(CellWriter{sheet_, row_of(at), column_of(at), format_of(cell)}, cell.value));
      }
    }
    heights_to(kMaxRow);
  }

  /// A date is a mere number unless its format says otherwise.
  lxw_format* format_of(const StoredCell& cell) {
    const auto* moment = std::get_if<std::unique_ptr<DateTime>>(&cell.value);
    if (moment == nullptr || content_.styles[cell.style].number_format) return format_by_id_[cell.style];
    Style dated = content_.styles[cell.style];
    dated.number_format = **moment == DateTime{(*moment)->date} ? kDefaultDateFormat : kDefaultDateTimeFormat;
    return formats_.get(dated);
  }

  void write_view() {
    if (const auto& corner = content_.frozen_panes) worksheet_freeze_panes(sheet_, row_of(*corner), column_of(*corner));
    if (content_.filter) {
      const auto& [first, last] = *content_.filter;
      check(worksheet_autofilter(sheet_, row_of(first), column_of(first), row_of(last), column_of(last)));
    }
    worksheet_set_zoom(sheet_, static_cast<std::uint16_t>(content_.zoom_percent));
  }

  void write_comment(Address at, const Comment& comment) {
    if (comment.text.empty()) return;
    std::string author = escape_text(comment.author);
    lxw_comment_options options{};
    options.author = author.data();
    check(worksheet_write_comment_opt(sheet_, row_of(at), column_of(at), escape_text(comment.text).c_str(), &options));
  }

  void write_picture(const Picture& picture) {
    lxw_image_options options{};
    options.x_scale = picture.x_scale;
    options.y_scale = picture.y_scale;
    check(worksheet_insert_image_buffer_opt(sheet_, row_of(picture.at), column_of(picture.at),
                                            reinterpret_cast<const unsigned char*>(picture.png.data()),
                                            picture.png.size(), &options));
  }

  void write_validation(const ListValidation& validation) {
    std::vector<std::string> choices;
    for (const std::string& choice : validation.choices) choices.push_back(escape_text(choice));
    std::vector<char*> list;
    for (std::string& choice : choices) list.push_back(choice.data());
    list.push_back(nullptr);

    lxw_data_validation rule{};
    rule.validate = LXW_VALIDATION_TYPE_LIST;
    rule.value_list = list.data();
    const auto& [first, last] = validation.range;
    check(
        worksheet_data_validation_range(sheet_, row_of(first), column_of(first), row_of(last), column_of(last), &rule));
  }

  const SheetContent& content_;
  lxw_worksheet* sheet_;
  Formats& formats_;
  std::vector<lxw_format*> format_by_id_;
};

}  // namespace

void Workbook::save(const fs::path& file) const& { write(file, {}); }

// The library copies every value, name and picture it is given, so a sheet that it holds is no longer needed.
void Workbook::save(const fs::path& file) && {
  write(file, [this](std::size_t sheet) { sheets_[sheet]->content_.reset(); });
}

void Workbook::write(const fs::path& file, const std::function<void(std::size_t)>& taken) const {
  if (sheets_.empty()) throw InvalidValue("Excel dosyasında en az bir sayfa olmalı");
  os::make_dirs(file.parent_path());
  os::StagedFile staged(file);

  // Merged cells, comments, pictures and lists to choose from are the library's to write; it writes the other sheets
  // a row at a time, in order, where ours writes them side by side.
  std::vector<const SheetContent*> contents;
  for (const auto& sheet : sheets_) contents.push_back(sheet->content_.get());
  if (std::ranges::all_of(contents, [](const SheetContent* content) { return is_plain(*content); })) {
    os::OutputFile out(staged.path());
    write_plain(contents, taken, [&out](std::string_view bytes) { out.write(bytes); });
    out.close();
    staged.commit();
    return;
  }

  std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> book(
      created(workbook_new(os::to_text(staged.path()).c_str())), lxw_workbook_free);
  Formats formats(book.get());
  for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
    SheetWriter(*contents[sheet], book.get(), formats).write();
    if (taken) taken(sheet);
  }
  check(workbook_close(book.release()));
  staged.commit();
}

}  // namespace morvel::xlsx
