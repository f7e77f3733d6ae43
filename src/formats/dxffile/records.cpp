// Splits the text of a DXF file into groups and records, and reads their values.
#include "formats/dxffile/records.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::dxffile {
namespace {

constexpr int kComment = 999;
constexpr int kApplicationBrace = 102;
constexpr int kXDataStart = 1001;
// A number above this is no group code, so `next_group` treats its line as lost or stray.
constexpr int kHighestCode = 1071;

// Numbers are padded with blanks alone, and this is the hottest loop of the reader.
std::string_view unpadded(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

// The number must fill all of `digits`: "12a" and "" give none. `from_chars` skips no leading
// blanks, so padded values go through `unpadded` first.
template <class Number, class... Base>
std::optional<Number> whole_number(std::string_view digits, Base... base) {
  Number number{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base...);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// "\U+00E7" becomes the two UTF-8 bytes C3 A7. An escape that is cut short or has a digit that
// isn't hexadecimal stays as written, copied byte by byte.
std::string resolve_escapes(std::string value) {
  constexpr std::string_view kEscape = "\\U+";
  constexpr std::size_t kDigits = 4;
  if (!text::contains(value, kEscape)) return value;
  std::string resolved;
  for (std::string_view rest = value; !rest.empty();) {
    const bool fits = rest.starts_with(kEscape) && rest.size() >= kEscape.size() + kDigits;
    if (const auto code = fits ? whole_number<unsigned>(rest.substr(kEscape.size(), kDigits), 16) : std::nullopt) {
      text::append_utf8(resolved, *code);
      rest.remove_prefix(kEscape.size() + kDigits);
    } else {
      resolved += rest.front();
      rest.remove_prefix(1);
    }
  }
  return resolved;
}

}  // namespace

double Group::real() const {
  auto number = whole_number<double>(unpadded(value));
  if (!number) number = num::parse_real(value);
  // `from_chars` also reads "inf" and "nan", hence the check for finite numbers.
  if (!number || !std::isfinite(*number)) throw InvalidValue("DXF bozuk: {} grubunda geçersiz sayı", code);
  return *number;
}

// Some programs write whole numbers with decimals.
int Group::integer() const { return num::trunc_int(real()); }

// The pointer goes into `groups`, so one from a reader's current record must not be kept across
// `advance`.
const Group* Record::find(int code) const {
  const auto found = std::ranges::find(groups, code, &Group::code);
  return found == groups.end() ? nullptr : &*found;
}

double Record::real(int code, double fallback) const {
  const Group* group = find(code);
  return group ? group->real() : fallback;
}

// Only an absent group gives none; one with a malformed value throws.
std::optional<int> Record::integer(int code) const {
  const Group* group = find(code);
  return group ? std::optional(group->integer()) : std::nullopt;
}

// Each x starts a point and a y completes the latest one. For code 10, the groups 10=1, 20=2, 10=3
// give (1, 2) and (3, 0); a y before the first x is dropped.
Points2 Record::points(int code) const {
  Points2 points;
  for (const Group& group : groups) {
    if (group.code == code) points.push_back({group.real(), 0});
    if (group.code == code + 10 && !points.empty()) points.back().y = group.real();
  }
  return points;
}

std::vector<double> Record::reals(int code) const {
  std::vector<double> numbers;
  for (const Group& group : groups) {
    if (group.code == code) numbers.push_back(group.real());
  }
  return numbers;
}

std::string Record::text(int code) const {
  const Group* group = find(code);
  return group ? decode(*group).value : std::string();
}

Tag Record::decode(const Group& group) const {
  if (text::is_ascii(group.value)) return {group.code, resolve_escapes(std::string(group.value))};
  // The charset comes first: resolved escapes are already UTF-8 and must not be decoded again.
  return {group.code, resolve_escapes(text::decode(group.value, charset, text::OnError::kReplace))};
}

// Stops with the first group of code 0 in `next_type_`, where `advance` picks it up. The records
// view `bytes`, which must outlive them.
RecordReader::RecordReader(std::string_view bytes, Damage damage) : rest_(bytes), damage_(damage) {
  if (rest_.starts_with(text::kUtf8Bom)) rest_.remove_prefix(text::kUtf8Bom.size());
  do {
    next_type_ = next_group();
  } while (next_type_ && next_type_->code != 0);
}

// A record ends only where the next one's type is read, so that group waits in `next_type_` for
// the next call. `record_` is reused, and its charset carries over.
bool RecordReader::advance() {
  if (!next_type_) return false;
  record_.type = unpadded(next_type_->value);
  record_.groups.clear();
  record_.xdata.clear();
  // Left empty after "EOF", this makes the following call return false.
  next_type_.reset();
  if (record_.type == "EOF") return true;  // Whatever follows is not part of the drawing.

  bool in_braces = false;
  while ((next_type_ = next_group()) && next_type_->code != 0) {
    const Group& group = *next_type_;
    // Once extended data has begun, it takes all groups up to the next record, whatever their
    // codes.
    if (group.code == kXDataStart || !record_.xdata.empty()) {
      record_.xdata.push_back(group);
    } else if (group.code == kApplicationBrace) {
      in_braces = group.value.starts_with('{');
    } else if (!in_braces) {
      record_.groups.push_back(group);
    }
  }
  // A record that the end of the file cuts short would be read with wrong coordinates.
  return next_type_.has_value() || record_.type == "ENDSEC";
}

std::string_view RecordReader::next_line() {
  ++line_number_;
  std::string_view line = rest_.substr(0, rest_.find('\n'));
  // The last line may lack its newline; the minimum keeps the cut within the remaining bytes.
  rest_.remove_prefix(std::min(rest_.size(), line.size() + 1));
  while (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<Group> RecordReader::next_group() {
  while (!rest_.empty()) {
    const auto code = whole_number<int>(unpadded(next_line()));
    // Only the one line is used up here, so codes and values can fall into step again: "junk",
    // "10", "5.0" still yields group 10.
    if (!code || *code < 0 || *code > kHighestCode) {
      if (damage_ == Damage::refuse) throw InvalidValue("DXF bozuk: {}. satırda grup kodu yok", line_number_);
      continue;  // A lost or a stray line: try the next one as a code.
    }
    // A code on the very last line has no value and is dropped.
    if (rest_.empty()) break;
    const std::string_view value = next_line();
    if (*code != kComment) return Group{*code, value};
  }
  return std::nullopt;
}

}  // namespace morvel::dxffile
