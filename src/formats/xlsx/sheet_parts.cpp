// A large worksheet read in parts side by side.
//
// Its rows are cut where a <row> tag begins, and each part is parsed on its own under copies of the start tags of the
// root and of <sheetData>, so in the same namespaces and at the same depth. What lies around the rows is parsed once,
// without them. Where all of that is well formed the whole is, with the same events in the same order. Anything in
// doubt, every error included, sends the document to be read again in one piece, which then says what the error is.
#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <iterator>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "formats/xlsx/sheet_reader.h"

namespace morvel::xlsx {
namespace {

/// A sheet smaller than one part is read as before.
constexpr std::size_t kPartBytes = std::size_t{1} << 20;
/// The start of a sheet, up to its <sheetData>, is a few hundred bytes in practice.
constexpr std::size_t kMaxFrameBytes = std::size_t{4} << 20;
/// A row of a full sheet's width, every cell a text as long as a cell holds, comes near this; what lies between two
/// row starts beyond it (a sheet of little but white space) is read in one piece, which holds none of it.
constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxThreads = 6;
/// How much of a part is parsed between looks at whether its work is still wanted.
constexpr std::size_t kFeedBytes = std::size_t{128} << 10;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool ends_name(char c) { return is_space(c) || c == '>' || c == '/'; }

/// The end of the tag that opens at `start`: the first '>' outside quotes.
std::optional<std::size_t> tag_end(std::string_view bytes, std::size_t start) {
  char quote = 0;
  for (std::size_t at = start + 1; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at + 1;
    }
  }
  return std::nullopt;
}

/// The name of the tag that `tag` begins with, after its '<'.
std::string_view tag_name(std::string_view tag) {
  std::size_t end = 1;
  while (end < tag.size() && !ends_name(tag[end])) ++end;
  return tag.substr(1, end - 1);
}

std::string_view prefix_of(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == name.npos ? std::string_view() : name.substr(0, colon + 1);
}

/// Where the root element's start tag begins, if nothing comes before it but a byte-order mark, a declaration of
/// UTF-8 or none, and white space: then a part read without them is read alike.
std::optional<std::size_t> root_start(std::string_view bytes) {
  std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (bytes.substr(at).starts_with("<?xml") && bytes.size() > at + 5 && is_space(bytes[at + 5])) {
    const std::size_t end = bytes.find("?>", at);
    if (end == bytes.npos) return std::nullopt;
    const std::string_view declaration = bytes.substr(at, end - at);
    if (const std::size_t key = declaration.find("encoding"); key != declaration.npos) {
      const std::size_t quote = declaration.find_first_of("\"'", key);
      if (quote == declaration.npos) return std::nullopt;
      const std::size_t close = declaration.find(declaration[quote], quote + 1);
      if (close == declaration.npos ||
          text::lower(std::string(declaration.substr(quote + 1, close - quote - 1))) != "utf-8")
        return std::nullopt;
    }
    at = end + 2;
  }
  while (at < bytes.size() && is_space(bytes[at])) ++at;
  if (at + 1 >= bytes.size() || bytes[at] != '<' || bytes[at + 1] == '?' || bytes[at + 1] == '!' ||
      bytes[at + 1] == '/')
    return std::nullopt;
  return at;
}

/// The first place at or after `from` where `name` is spelled followed by the end of a name.
std::size_t find_name(std::string_view bytes, std::string_view name, std::size_t from) {
  for (std::size_t at = bytes.find(name, from); at != bytes.npos; at = bytes.find(name, at + 1))
    if (at + name.size() < bytes.size() && ends_name(bytes[at + name.size()])) return at;
  return bytes.npos;
}

/// The last place after the first byte, and at or after `from`, where `name` is spelled followed by the end of a
/// name. Only the bytes from `from` on are looked at.
std::size_t rfind_name(std::string_view bytes, std::string_view name, std::size_t from) {
  from = std::min(from, bytes.size());
  const std::string_view tail = bytes.substr(from);
  for (std::size_t at = tail.rfind(name); at != tail.npos; at = at == 0 ? tail.npos : tail.rfind(name, at - 1)) {
    const std::size_t place = from + at;
    if (place > 0 && place + name.size() < bytes.size() && ends_name(bytes[place + name.size()])) return place;
  }
  return bytes.npos;
}

/// The document without the content of <sheetData>: checks that the prefix it is first given ends with that tag, a
/// child of the root.
class FrameReader : public xml::Handler {
 public:
  FrameReader(Budget& budget, const SharedTables& tables, Formulas formulas, Sheet& sheet)
      : inner_(worksheet_reader(budget, tables, formulas, sheet, Stretch::kFrame)) {}

  void start(const xml::Tag& tag) override {
    ++depth_;
    rows_open_ = depth_ == 2 && tag.name() == "sheetData";
    inner_->start(tag);
  }
  void end(std::string_view name) override {
    --depth_;
    rows_open_ = false;
    inner_->end(name);
  }
  void text(std::string_view piece) override { inner_->text(piece); }

  /// Whether the last event was the start of <sheetData> under the root.
  bool rows_open() const { return rows_open_ && depth_ == 2; }

 private:
  std::unique_ptr<xml::Handler> inner_;
  int depth_ = 0;
  bool rows_open_ = false;
};

/// Hands on to a reader only what lies under the two copied start tags. Anything else that high, such as a second
/// <sheetData> or a row beside one, sends the sheet to be read in one piece.
class PartReader : public xml::Handler {
 public:
  explicit PartReader(std::unique_ptr<xml::Handler> inner) : inner_(std::move(inner)) {}

  void start(const xml::Tag& tag) override {
    if (++depth_ > 2) return inner_->start(tag);
    if (++copied_tags_ > 2) throw NeedsWhatCameBefore();
  }
  void end(std::string_view name) override {
    if (depth_-- > 2) inner_->end(name);
  }
  void text(std::string_view piece) override { inner_->text(piece); }

 private:
  std::unique_ptr<xml::Handler> inner_;
  int depth_ = 0;
  int copied_tags_ = 0;
};

struct Part {
  Sheet sheet;
};

class SheetInParts {
 public:
  SheetInParts(Package& package, const SharedTables& tables, Formulas formulas, Sheet& sheet)
      : package_(package),
        tables_(tables),
        formulas_(formulas),
        sheet_(sheet),
        threads_(os::worker_count(kMaxThreads)) {}
  ~SheetInParts() { stop(); }

  void add(std::string_view piece) {
    if (stage_ == Stage::kWhole) return whole_->feed(piece);
    pending_ += piece;
    piece_sizes_.push_back(piece.size());
    if (stage_ == Stage::kStart && pending_.size() >= kPartBytes) open_rows();
    if (stage_ == Stage::kRows && pending_.size() >= kPartBytes) cut();
  }

  void finish() {
    if (stage_ == Stage::kStart) read_whole();
    if (stage_ == Stage::kWhole) return whole_->finish();
    const std::size_t rows_end = find_name(pending_, "</" + rows_name_, 0);
    if (rows_end == pending_.npos) throw NeedsWhatCameBefore();
    launch(pending_.substr(0, rows_end));
    while (!parts_.empty()) collect();
    join();
    package_.charge(pool_size_ - pool_);
    frame_->feed(std::string_view(pending_).substr(rows_end));
    frame_->finish();
  }

  /// Whether an error that has come is the document's own, as reading it in one piece would give it.
  bool in_parts() const { return stage_ != Stage::kWhole; }
  Road road() const { return stage_ == Stage::kWhole ? Road::kOnePiece : Road::kParts; }

  /// Waits for the parts still being read, which need not finish.
  void stop() {
    stopping_ = true;
    for (auto& part : parts_) part.wait();
    parts_.clear();
  }

 private:
  enum class Stage { kStart, kRows, kWhole };

  /// Reads what has come in one piece, in the pieces it came in, and what comes after it as it comes.
  void read_whole() {
    stage_ = Stage::kWhole;
    whole_reader_ = worksheet_reader(package_.budget(), tables_, formulas_, sheet_, Stretch::kWhole);
    whole_.emplace(*whole_reader_);
    std::size_t at = 0;
    for (const std::size_t size : piece_sizes_) {
      whole_->feed(std::string_view(pending_).substr(at, size));
      at += size;
    }
    pending_ = {};
    piece_sizes_ = {};
  }

  /// Finds the root and <sheetData> and parses what comes before the rows. A sheet that is not plainly laid out is
  /// read in one piece.
  void open_rows() {
    const auto root = root_start(pending_);
    const auto root_end = root ? tag_end(pending_, *root) : std::nullopt;
    if (!root_end) return read_whole_unless_short();
    const std::string_view root_tag = std::string_view(pending_).substr(*root, *root_end - *root);
    const std::string prefix(prefix_of(tag_name(root_tag)));
    const std::size_t rows = find_name(pending_, "<" + prefix + "sheetData", *root_end);
    const auto rows_tag_end = rows == pending_.npos ? std::nullopt : tag_end(pending_, rows);
    if (!rows_tag_end) return read_whole_unless_short();
    const std::string_view rows_tag = std::string_view(pending_).substr(rows, *rows_tag_end - rows);
    if (rows_tag.ends_with("/>")) return read_whole();

    frame_reader_ = std::make_unique<FrameReader>(package_.budget(), tables_, formulas_, sheet_);
    frame_.emplace(*frame_reader_);
    frame_->feed(std::string_view(pending_).substr(0, *rows_tag_end));
    if (!frame_reader_->rows_open()) throw NeedsWhatCameBefore();
    rows_name_ = std::string(tag_name(rows_tag));
    row_tag_ = "<" + prefix + "row";
    opening_ = std::string(root_tag) + std::string(rows_tag);
    closing_ = "</" + rows_name_ + "></" + std::string(tag_name(root_tag)) + ">";
    pending_.erase(0, *rows_tag_end);
    piece_sizes_ = {};
    pool_size_ = pool_ = package_.budget().left();
    stage_ = Stage::kRows;
  }

  void read_whole_unless_short() {
    if (pending_.size() > kMaxFrameBytes) read_whole();
  }

  /// Sends the rows that have come, up to the last row that has begun, to be read.
  void cut() {
    const std::size_t last_row = rfind_name(pending_, row_tag_, searched_);
    if (last_row == pending_.npos) {
      if (pending_.size() > kMaxRowBytes) throw NeedsWhatCameBefore();
      // A row tag whose end has not come yet may still begin in the last bytes.
      searched_ = pending_.size() - std::min(pending_.size(), row_tag_.size());
      return;
    }
    launch(pending_.substr(0, last_row));
    pending_.erase(0, last_row);
    searched_ = 0;
  }

  void launch(std::string rows) {
    if (parts_.size() >= threads_) collect();
    const Stretch stretch = launched_++ == 0 ? Stretch::kFirstRows : Stretch::kLaterRows;
    // Where no worker of the pool is free, the part is read when it is waited for.
    parts_.push_back(os::in_parallel([this, rows = std::move(rows), stretch] { return read_part(rows, stretch); }));
  }

  /// The parts draw together on what the package has left, so that they take no more memory than the whole would.
  Part read_part(std::string_view rows, Stretch stretch) {
    Part part;
    Budget part_budget(pool_);
    PartReader reader(worksheet_reader(part_budget, tables_, formulas_, part.sheet, stretch));
    xml::Parser parser(reader);
    parser.feed(opening_);
    for (std::size_t at = 0; at < rows.size(); at += kFeedBytes) {
      if (stopping_) throw NeedsWhatCameBefore();
      parser.feed(rows.substr(at, kFeedBytes));
    }
    parser.feed(closing_);
    parser.finish();
    return part;
  }

  /// Waits for the oldest part. Its cells join the others only once all are read, so that they are moved but once.
  void collect() {
    os::Pending<Part> oldest = std::move(parts_.front());
    parts_.pop_front();
    read_.push_back(oldest.get());
  }

  /// What was read before the rows, then the parts in order; what comes after them is read after this.
  void join() {
    const auto take = [this](auto member) {
      auto& into = sheet_.*member;
      std::size_t size = into.size();
      for (const Part& part : read_) size += (part.sheet.*member).size();
      into.reserve(size);
      for (Part& part : read_) {
        auto taken = std::exchange(part.sheet.*member, {});
        std::ranges::move(taken, std::back_inserter(into));
      }
    };
    take(&Sheet::cells);
    take(&Sheet::uncomputed);
    take(&Sheet::hidden_rows);
    take(&Sheet::merged);
    take(&Sheet::hidden_columns);
    read_ = {};
  }

  Package& package_;
  const SharedTables& tables_;
  Formulas formulas_;
  Sheet& sheet_;
  const std::size_t threads_;

  Stage stage_ = Stage::kStart;
  /// What has come and is not yet read, and, before the rows are found, the sizes of the pieces it came in.
  std::string pending_;
  std::vector<std::size_t> piece_sizes_;
  /// Where in `pending_` a row may begin that the last cut has not seen: each byte is looked at once.
  std::size_t searched_ = 0;

  std::unique_ptr<xml::Handler> whole_reader_;
  std::optional<xml::Parser> whole_;

  std::unique_ptr<FrameReader> frame_reader_;
  std::optional<xml::Parser> frame_;
  std::string rows_name_;
  std::string row_tag_;
  std::string opening_;
  std::string closing_;

  std::vector<Part> read_;
  std::size_t launched_ = 0;
  std::size_t pool_size_ = 0;
  std::atomic<std::size_t> pool_ = 0;
  std::atomic<bool> stopping_ = false;
  /// Declared last, so that they are waited for before anything that they read goes.
  std::deque<os::Pending<Part>> parts_;
};

}  // namespace

Road read_cells_in_parts(Package& package, const std::string& entry, const SharedTables& tables, Formulas formulas,
                         Sheet& sheet) {
  const Package::Mark mark = package.mark();
  SheetInParts reader(package, tables, formulas, sheet);
  try {
    package.stream(entry, [&](std::string_view piece) { reader.add(piece); });
    reader.finish();
    return reader.road();
  } catch (const NeedsWhatCameBefore&) {
  } catch (const InvalidValue&) {
    if (!reader.in_parts()) throw;
  }
  reader.stop();
  package.rewind(mark);
  sheet = Sheet{.name = std::move(sheet.name), .hidden = sheet.hidden};
  return Road::kAgain;
}

}  // namespace morvel::xlsx
