// The JSON reader. Our own, because stored documents may hold NaN and Infinity, which the library's reader refuses,
// and because that one takes quadratic time on a large object.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/encoding.h"
#include "base/json.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"

namespace morvel::json {
namespace {

/// The members of an object being read. They are gathered apart because the library's object copies all its values
/// each time it grows.
class Members {
 public:
  /// False when the object held `key` already, whose value is then replaced.
  bool set(std::string key, Json value) {
    const std::size_t place = place_of(key);
    if (place < members_.size()) {
      members_[place].second = std::move(value);
      return false;
    }
    members_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  Json into_object() && {
    Json object = Json::object();
    auto& storage = object.get_ref<Json::object_t&>();
    storage.reserve(members_.size());
    for (auto& [key, value] : members_) storage.emplace_back(std::move(key), std::move(value));
    return object;
  }

 private:
  /// So many members are searched one by one; only those after them are indexed.
  static constexpr std::size_t kSearched = 24;

  /// The number of members when `key` is new.
  std::size_t place_of(const std::string& key) {
    for (std::size_t i = 0; i < std::min(members_.size(), kSearched); ++i) {
      if (members_[i].first == key) return i;
    }
    return members_.size() < kSearched ? members_.size() : index_.try_emplace(key, members_.size()).first->second;
  }

  std::vector<std::pair<std::string, Json>> members_;
  std::unordered_map<std::string, std::size_t> index_;
};

class Parser {
 public:
  Parser(std::string_view source, std::size_t offset) : source_(source), offset_(std::min(offset, source.size())) {}

  /// Has the paths of repeated keys gathered into `repeated` from now on.
  void gather_repeats(std::vector<std::string>& repeated) { repeated_ = &repeated; }

  std::size_t offset() const { return offset_; }

  Json value(int depth = 0) {
    skip_space();
    if (take('{')) return object(depth + 1);
    if (take('[')) return list(depth + 1);
    if (take('"')) return string();
    if (take("null")) return nullptr;
    if (take("true")) return true;
    if (take("false")) return false;
    if (take("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (take("Infinity")) return std::numeric_limits<double>::infinity();
    if (take("-Infinity")) return -std::numeric_limits<double>::infinity();
    return number();
  }

  void expect_end() {
    skip_space();
    if (offset_ < source_.size()) fail("belgenin ardında fazladan veri var");
  }

 private:
  [[noreturn]] void fail(std::string_view reason) const {
    const std::size_t line = text::count(source_.substr(0, offset_), "\n") + 1;
    throw SyntaxError("Geçersiz JSON (satır {}): {}", line, reason);
  }

  /// NUL at the end, which nothing accepts.
  char peek() const { return offset_ < source_.size() ? source_[offset_] : '\0'; }

  bool take(char c) {
    if (peek() != c) return false;
    ++offset_;
    return true;
  }

  bool take(std::string_view word) {
    if (peek() != word[0] || !source_.substr(offset_).starts_with(word)) return false;
    offset_ += word.size();
    return true;
  }

  void skip_space() {
    while (peek() == ' ' || peek() == '\n' || peek() == '\r' || peek() == '\t') ++offset_;
  }

  bool take_mark(char c) {
    skip_space();
    return take(c);
  }

  void expect_mark(char c) {
    if (!take_mark(c)) fail(fmt::format("'{}' bekleniyordu", c));
  }

  void check_depth(int depth) const {
    if (depth > kMaxDepth) fail("iç içe yapı çok derin");
  }

  Json object(int depth) {
    check_depth(depth);
    if (take_mark('}')) return Json::object();
    Members members;
    do {
      expect_mark('"');
      std::string key = string();
      expect_mark(':');
      const std::size_t outer = path_.size();
      if (repeated_) path_ += (outer == 0 ? "" : ".") + key;
      const std::string path = repeated_ ? path_ : std::string();
      Json member = value(depth);
      if (repeated_) path_.resize(outer);
      if (!members.set(std::move(key), std::move(member)) && repeated_) repeated_->push_back(path);
    } while (take_mark(','));
    expect_mark('}');
    return std::move(members).into_object();
  }

  Json list(int depth) {
    check_depth(depth);
    Json elements = Json::array();
    if (take_mark(']')) return elements;
    const std::size_t outer = path_.size();
    if (repeated_) path_ += "[]";
    do {
      elements.push_back(value(depth));
    } while (take_mark(','));
    if (repeated_) path_.resize(outer);
    expect_mark(']');
    return elements;
  }

  void digits() {
    const std::size_t start = offset_;
    while (peek() >= '0' && peek() <= '9') ++offset_;
    if (offset_ == start) fail("değer bekleniyordu");
  }

  Json number() {
    const std::size_t start = offset_;
    take('-');
    if (!take('0')) digits();
    if (take('.')) digits();
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      digits();
    }
    const std::string_view token = source_.substr(start, offset_ - start);
    if (const auto integer = exactly<std::int64_t>(token)) return *integer;
    if (const auto integer = exactly<std::uint64_t>(token)) return *integer;
    if (const auto real = exactly<double>(token)) return *real;
    return num::to_real(token);  // Beyond the range of a double: infinity or zero.
  }

  template <class Number>
  static std::optional<Number> exactly(std::string_view token, auto... base) {
    Number number = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number, base...);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return number;
  }

  /// After the opening quote.
  std::string string() {
    std::string result;
    while (true) {
      const std::size_t start = offset_;
      while (static_cast<unsigned char>(peek()) >= ' ' && peek() != '"' && peek() != '\\') ++offset_;
      if (result.size() + (offset_ - start) > kMaxTextBytes)
        fail(fmt::format("metin {} MiB sınırından uzun", kMaxTextBytes >> 20));
      result += source_.substr(start, offset_ - start);
      if (take('"')) return result;
      if (!take('\\')) fail("metin kapanmadı");
      text::append_utf8(result, escape());
    }
  }

  /// After the backslash. Half a surrogate pair comes back as it is, and is then stored as U+FFFD.
  char32_t escape() {
    constexpr std::string_view kLetters = "\"\\/bfnrt";
    constexpr std::u32string_view kMeanings = U"\"\\/\b\f\n\r\t";
    if (const auto at = kLetters.find(peek()); at != kLetters.npos) {
      ++offset_;
      return kMeanings[at];
    }
    if (!take('u')) fail("bilinmeyen kaçış dizisi");
    const char32_t lead = code_unit();
    const std::size_t after_lead = offset_;
    if (text::is_high_surrogate(lead) && take("\\u")) {
      const char32_t trail = code_unit();
      if (text::is_low_surrogate(trail)) return text::from_surrogates(lead, trail);
    }
    offset_ = after_lead;
    return lead;
  }

  char32_t code_unit() {
    const std::string_view hex = source_.substr(offset_, 4);
    const auto unit = exactly<std::uint16_t>(hex, 16);
    if (hex.size() < 4 || !unit) fail("geçersiz \\u dizisi");
    offset_ += hex.size();
    return *unit;
  }

  std::string_view source_;
  std::size_t offset_;
  std::vector<std::string>* repeated_ = nullptr;
  std::string path_;  ///< Of the value being read, while repeats are gathered.
};

void require_utf8(std::string_view bytes) {
  if (!text::is_valid_utf8(bytes)) throw EncodingError("JSON metni UTF-8 değil");
}

}  // namespace

Json parse(std::string_view bytes) {
  require_utf8(bytes);
  if (bytes.starts_with(text::kUtf8Bom)) throw SyntaxError("Geçersiz JSON: bayt sırası imi (BOM) ile başlıyor");
  Parser parser(bytes, 0);
  Json document = parser.value();
  parser.expect_end();
  return document;
}

std::optional<Json> try_parse(std::string_view bytes) {
  try {
    return std::optional<Json>(std::in_place, parse(bytes));
  } catch (const InvalidValue&) {
    return std::nullopt;
  }
}

Json parse_without_repeats(std::string_view bytes) {
  require_utf8(bytes);
  if (bytes.starts_with(text::kUtf8Bom)) throw SyntaxError("Geçersiz JSON: bayt sırası imi (BOM) ile başlıyor");
  std::vector<std::string> repeated;
  Parser parser(bytes, 0);
  parser.gather_repeats(repeated);
  Json document = parser.value();
  parser.expect_end();
  if (!repeated.empty()) {
    throw SyntaxError("Geçersiz JSON: {} iki kez yazılmış; hangisinin geçerli olduğu belli değil", repeated.front());
  }
  return document;
}

std::vector<std::string> repeated_keys(std::string_view bytes) {
  std::vector<std::string> repeated;
  try {
    Parser parser(bytes, 0);
    parser.gather_repeats(repeated);
    parser.value();
  } catch (const InvalidValue&) {
    return {};
  }
  return repeated;
}

Json parse_prefix(std::string_view bytes, std::size_t& offset) {
  Parser parser(bytes, offset);
  Json value = parser.value();
  require_utf8(bytes.substr(offset, parser.offset() - offset));
  offset = parser.offset();
  return value;
}

/// The largest JSON file of a user's that is read, in bytes. A settings, price or tracking file, a profile, a model or
/// a side file comes nowhere near; a larger one is refused by its size before any of it is read.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::string user_file_text(const std::filesystem::path& path) {
  // The size is known before the bytes are read, and bounds a file that grows while it is read as well.
  const auto too_long = [&] {
    return SyntaxError("{}: dosya {} MiB sınırından büyük, okunmadı", os::to_text(path), kMaxFileBytes >> 20);
  };
  std::error_code no_size;
  if (const std::uintmax_t size = std::filesystem::file_size(path, no_size); !no_size && size > kMaxFileBytes)
    throw too_long();
  std::string text = os::read_file(path, kMaxFileBytes + 1);
  if (text.size() > kMaxFileBytes) throw too_long();
  if (text.starts_with(text::kUtf8Bom)) text.erase(0, text::kUtf8Bom.size());
  return text;
}

Json read_user_file(const std::filesystem::path& path) { return parse(user_file_text(path)); }

}  // namespace morvel::json
