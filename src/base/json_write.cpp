// The JSON writer. Digests are taken of what it writes, so its layouts and number forms must not drift.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::json {
namespace {

/// The text handed to a sink at once.
constexpr std::size_t kPieceBytes = 256 << 10;

// Walks the tree depth first and appends to out_. With a sink, out_ is drained whenever it is
// large enough after an item, and document() returns the rest for the caller to hand over.
// document() gives out_ away, so each Writer serves one document.
class Writer {
 public:
  explicit Writer(const WriteOptions& options, const Sink* sink = nullptr, const MadeList* made = nullptr)
      : options_(options), sink_(sink), made_(made) {}

  /// All of it where there is no sink, else what the sink has not been handed yet.
  std::string document(const Json& root) && {
    // The root object is known by its address, so an object deeper down with the same key as the
    // made list is written as it stands. When the root is no object, root_ stays null and matches
    // nothing.
    if (root.is_object()) root_ = &root.get_ref<const Json::object_t&>();
    value(root);
    return std::move(out_);
  }

 private:
  using Member = Json::object_t::value_type;

  // Calls itself through members(), sequence() and made_list(), so nesting in the document is
  // nesting on the stack. Kinds without a case of their own come out as null.
  void value(const Json& node) {
    using Kind = Json::value_t;
    switch (node.type()) {
      case Kind::object:
        return members(node.get_ref<const Json::object_t&>());
      case Kind::array:
        return sequence('[', as_list(node), ']', [this](const Json& element) { value(element); });
      case Kind::string:
        return quoted(as_text(node));
      case Kind::number_float:
        return real(node.get<double>());
      case Kind::number_integer:
        return put(std::to_string(node.get<std::int64_t>()));
      case Kind::number_unsigned:
        return put(std::to_string(node.get<std::uint64_t>()));
      case Kind::boolean:
        return put(node.get<bool>() ? "true" : "false");
      default:
        return put("null");
    }
  }

  void put(std::string_view piece) { out_ += piece; }

  // NaN and the infinities are written as the bare words that the parser takes back.
  void real(double number) {
    if (std::isnan(number)) return put("NaN");
    if (std::isinf(number)) return put(number > 0 ? "Infinity" : "-Infinity");
    put(num::shortest(number));
  }

  void members(const Json::object_t& object) {
    const bool root = &object == root_;
    const auto write_member = [this, root](const Member& member) {
      quoted(member.first);
      put(options_.layout == Layout::kCompact ? ":" : ": ");
      // The value stored under this key is passed over and the made list written instead. The key
      // must therefore be present in the root, or the list is never drawn.
      if (root && made_ != nullptr && member.first == made_->key) return made_list();
      value(member.second);
    };
    // Pointers are sorted, so no value is copied and the object keeps its own order. Keys compare
    // byte by byte: "Z" comes before "a".
    if (!options_.sort_keys) return sequence('{', object, '}', write_member);
    std::vector<const Member*> ordered;
    ordered.reserve(object.size());
    for (const Member& member : object) ordered.push_back(&member);
    std::ranges::stable_sort(ordered, {}, &Member::first);
    sequence('{', ordered, '}', [&](const Member* member) { write_member(*member); });
  }

  // The depth rises before the first item and falls before the closing line break, so the bracket
  // lines up with the line that opened it. With kIndent2, [1,2] at the top gives "[", "  1,", "
  // 2" and "]" on four lines; an empty range stays "[]".
  template <class Range, class WriteItem>
  void sequence(char open, const Range& items, char close, WriteItem write_item) {
    out_ += open;
    ++depth_;
    bool first = true;
    for (const auto& item : items) {
      next_item(first);
      write_item(item);
      hand_over();
    }
    --depth_;
    if (!first) new_line();
    out_ += close;
  }

  // Like sequence(), but each element is drawn when its turn comes and dropped once written, so
  // the list is never whole in memory. Only an empty optional ends it; a JSON null is an element
  // like others.
  void made_list() {
    out_ += '[';
    ++depth_;
    bool first = true;
    while (const std::optional<Json> element = made_->next()) {
      next_item(first);
      value(*element);
      hand_over();
    }
    --depth_;
    if (!first) new_line();
    out_ += ']';
  }

  void next_item(bool& first) {
    if (!std::exchange(first, false)) put(options_.layout == Layout::kOneLine ? ", " : ",");
    new_line();
  }

  // The text keeps its room once handed over, so that the next piece does not grow it again from nothing.
  void hand_over() {
    // kPieceBytes is a threshold, not a limit: this is asked only between items, so one long text
    // goes out in a single larger piece.
    if (sink_ == nullptr || out_.size() < kPieceBytes) return;
    (*sink_)(out_);
    out_.clear();
  }

  void new_line() {
    if (options_.layout != Layout::kIndent1 && options_.layout != Layout::kIndent2) return;
    const std::size_t spaces = options_.layout == Layout::kIndent2 ? 2 * depth_ : depth_;
    // A line break and the usual indents are one append.
    static constexpr std::string_view kBreak = "\n                                                               ";
    // The extra one counts the line break: depth 3 with kIndent2 takes 7 characters of kBreak.
    // Deeper indents than it holds are built below.
    if (spaces < kBreak.size()) return put(kBreak.substr(0, spaces + 1));
    out_ += '\n';
    out_.append(spaces, ' ');
  }

  void quoted(std::string_view content) {
    out_ += '"';
    for (std::size_t offset = 0; offset < content.size();) {
      // Bytes of a multi-byte UTF-8 sequence are never plain, whether char is signed or not, so a
      // run always stops at the start of a code point.
      const auto end = std::find_if_not(content.begin() + offset, content.end(), [](char c) { return is_plain(c); });
      const std::size_t plain = end - content.begin();
      out_.append(content.substr(offset, plain - offset));
      offset = plain;
      if (offset < content.size()) special(text::next_code_point(content, offset));
    }
    out_ += '"';
  }

  /// Printable ASCII that stands for itself between quotation marks.
  static bool is_plain(char byte) { return byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\'; }

  // Short escapes come first, in every mode. Other control characters are always escaped, while
  // DEL and everything beyond ASCII are escaped only when options_.ascii is set.
  void special(char32_t c) {
    constexpr std::u32string_view kMeanings = U"\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    if (const auto at = kMeanings.find(c); at != kMeanings.npos) {
      // The two tables run in parallel: a line feed is at 4 in kMeanings, and kLetters[4] is 'n'.
      out_ += {'\\', kLetters[at]};
    } else if (c >= ' ' && !options_.ascii) {
      text::append_utf8(out_, c);
    } else if (c <= 0xFFFF) {
      code_unit(c);
    } else {
      code_unit(0xD800 + ((c - 0x10000) >> 10));
      code_unit(0xDC00 + (c & 0x3FF));
    }
  }

  void code_unit(std::uint32_t unit) { put(fmt::format("\\u{:04x}", unit)); }

  WriteOptions options_;
  const Sink* sink_;
  const MadeList* made_;
  const Json::object_t* root_ = nullptr;
  std::string out_;
  std::size_t depth_ = 0;
};

}  // namespace

std::string write(const Json& value, const WriteOptions& options) { return Writer(options).document(value); }
std::string write(const Json& value, Layout layout) { return write(value, WriteOptions{.layout = layout}); }

void write(const Json& value, const WriteOptions& options, const Sink& sink) {
  // The closing bracket is written after the last hand_over(), so this final call always has text
  // to deliver, even when pieces went out before.
  sink(Writer(options, &sink).document(value));
}

void write(const Json& value, const MadeList& list, const WriteOptions& options, const Sink& sink) {
  sink(Writer(options, &sink, &list).document(value));
}

}  // namespace morvel::json
