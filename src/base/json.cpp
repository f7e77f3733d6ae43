// Reading loosely typed JSON records: conversions, comparison and lookups with defaults.
#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/number.h"
#include "base/text.h"

namespace morvel::json {
namespace {

/// How much of an offending value an error message shows, in code points.
constexpr std::size_t kShownLength = 60;

// Reads loosely typed JSON values: conversions accept several kinds, lookups scan an object's
// members one by one, and Field carries a member that may be missing from a lookup to a
// conversion. try_real and try_int64 hold the number rules, and the throwing forms report through
// throw_expected when these give no value. The required readers, such as real(), go through at()
// first. The if_ functions differ only in when they give Field a null pointer. Missing members
// resolve to static constants, so references to them stay valid.
[[noreturn]] void throw_expected(std::string_view kind, const Json& value) {
  throw InvalidValue("{} bekleniyordu: {}", kind, text::left(repr(value), kShownLength));
}

template <class Integer>
std::optional<Integer> within_range(std::integral auto value) {
  // std::in_range compares by value even when the signedness differs, so an unsigned 2^63 is
  // refused for int64 instead of turning negative.
  if (!std::in_range<Integer>(value)) return std::nullopt;
  return static_cast<Integer>(value);
}

std::optional<std::int64_t> try_int64(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // This test must come before the next one: the library's is_number_integer() is also true for
  // unsigned values, and reading one above the int64 range as signed would wrap.
  if (value.is_number_unsigned()) return within_range<std::int64_t>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return num::parse_int64(as_text(value));
  // The bound keeps the truncated value within int64. NaN fails the comparison and infinity
  // exceeds the bound, so both give no value, as does a magnitude of exactly 2^63.
  if (value.is_number_float() && std::abs(value.get<double>()) < 0x1p63) return num::trunc_int64(value.get<double>());
  return std::nullopt;
}

template <class Convert>
auto converted(const Json& list, Convert convert) {
  std::vector<decltype(convert(list))> result;
  // Runs before as_list has checked the kind, which works because size() is defined for every kind
  // of value.
  result.reserve(list.size());
  for (const Json& element : as_list(list)) result.push_back(convert(element));
  return result;
}

bool equal_objects(const Json& a, const Json& b) {
  // With equal counts and unique keys, finding each member of `a` in `b` is enough; no search the
  // other way is needed. Each find is linear, so the cost grows with the square of the member
  // count.
  if (a.size() != b.size()) return false;
  return std::ranges::all_of(a.get_ref<const Json::object_t&>(), [&b](const auto& member) {
    const Json* other = find(b, member.first);
    return other != nullptr && equal(member.second, *other);
  });
}

}  // namespace

bool truthy(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // NaN differs from 0 and so counts as true.
  if (value.is_number()) return value.get<double>() != 0;
  // Texts need their own test because the library's empty() is false for every string, even "".
  if (value.is_string()) return !as_text(value).empty();
  return !value.empty();
}

std::optional<double> try_real(const Json& value) {
  // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return num::parse_real(as_text(value));
  return std::nullopt;
}

std::optional<int> try_int(const Json& value) {
  // Converting through 64 bits first puts one range check behind every kind: 3000000000 fits int64
  // but not a 32-bit int, so it gives no value whether it came as a number or as text.
  const auto wide = try_int64(value);
  return wide ? within_range<int>(*wide) : std::nullopt;
}

double to_real(const Json& value) {
  if (const auto result = try_real(value)) return *result;
  throw_expected("Sayı", value);
}

int to_int(const Json& value) {
  if (const auto result = try_int(value)) return *result;
  throw_expected("Tam sayı", value);
}

std::int64_t to_int64(const Json& value) {
  if (const auto result = try_int64(value)) return *result;
  throw_expected("Tam sayı", value);
}

std::string to_text(const Json& value) { return value.is_string() ? as_text(value) : repr(value); }

std::string repr(const Json& value) {
  if (value.is_string()) return text::quoted(as_text(value));
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  // Reals must be caught before the is_number() test below, which is true for them too; only
  // integers are left for write().
  if (value.is_number_float()) return num::shortest(value.get<double>());
  if (value.is_number()) return write(value);
  // Elements go through repr again, so texts inside a list or object are quoted even though
  // to_text leaves a text on its own bare.
  if (value.is_array()) return '[' + text::join(value, ", ", repr) + ']';
  if (!value.is_object()) return "None";
  const auto shown = [](const auto& member) { return text::quoted(member.first) + ": " + repr(member.second); };
  return '{' + text::join(value.get_ref<const Json::object_t&>(), ", ", shown) + '}';
}

std::vector<double> to_reals(const Json& list) { return converted(list, to_real); }
std::vector<int> to_ints(const Json& list) { return converted(list, to_int); }
std::vector<std::string> to_texts(const Json& list) { return converted(list, to_text); }

const std::string& as_text(const Json& value) {
  // The error path calls repr(), which calls back here, but only for strings, so the two cannot
  // recurse without end.
  if (!value.is_string()) throw_expected("Metin", value);
  return value.get_ref<const std::string&>();
}

std::span<const Json> as_list(const Json& value) {
  if (!value.is_array()) throw_expected("Liste", value);
  return value.get_ref<const Json::array_t&>();
}

const Json& as_object(const Json& value) {
  if (!value.is_object()) throw_expected("Nesne", value);
  return value;
}

bool equal(const Json& a, const Json& b) {
  if (a.is_object() && b.is_object()) return equal_objects(a, b);
  // Lists are compared here rather than by ==, so that the loose rules reach nested elements: [1,
  // {"a": true}] equals [1.0, {"a": 1}].
  if (a.is_array() && b.is_array()) return std::ranges::equal(as_list(a), as_list(b), equal);
  // The library's == already matches 1 with 1.0 but never a bool with a number, so only that mix
  // is converted: true equals 1 and differs from 2.
  if ((a.is_boolean() && b.is_number()) || (a.is_number() && b.is_boolean())) return to_real(a) == to_real(b);
  return a == b;
}

const Json& null() {
  static const Json kValue;
  return kValue;
}

const Json& empty_list() {
  static const Json kValue = Json::array();
  return kValue;
}

const Json& empty_object() {
  static const Json kValue = Json::object();
  return kValue;
}

const Json* find(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  for (const auto& [name, value] : record.get_ref<const Json::object_t&>()) {
    if (name == key) return &value;
  }
  return nullptr;
}

// as_const picks the const overload; without it this function would call itself. Casting the const
// away is allowed because the record came in as non-const.
Json* find(Json& record, std::string_view key) { return const_cast<Json*>(find(std::as_const(record), key)); }
bool has(const Json& record, std::string_view key) { return find(record, key) != nullptr; }
// The reference points at the member or at null(), not into the temporary Field, so it stays valid
// after this line.
const Json& get(const Json& record, std::string_view key) { return *if_present(record, key); }
bool flag(const Json& record, std::string_view key) { return truthy(get(record, key)); }

std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> names;
  for (const auto& member : as_object(object).get_ref<const Json::object_t&>()) names.push_back(member.first);
  return names;
}

const Json& at(const Json& record, std::string_view key) {
  // A record that is not an object ends in the same missing-field error, since find() gives
  // nullptr for it.
  if (const Json* value = find(record, key)) return *value;
  throw InvalidValue("Eksik alan: {}", text::quoted(key));
}

const Json& item(const Json& list, std::ptrdiff_t index) {
  const auto elements = as_list(list);
  // In a list of three, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and is refused, as is
  // 3. The message shows the index as the caller gave it.
  const std::ptrdiff_t place = index < 0 ? index + std::ssize(elements) : index;
  if (place < 0 || place >= std::ssize(elements)) {
    throw InvalidValue("{} öğeli listede {} dizini yok", elements.size(), index);
  }
  return elements[static_cast<std::size_t>(place)];
}

double real(const Json& record, std::string_view key) { return to_real(at(record, key)); }
int integer(const Json& record, std::string_view key) { return to_int(at(record, key)); }
std::string text(const Json& record, std::string_view key) { return to_text(at(record, key)); }
std::span<const Json> list(const Json& record, std::string_view key) { return as_list(at(record, key)); }

const Json& Field::operator*() const { return value_ ? *value_ : null(); }
double Field::real_or(double fallback) const { return value_ ? to_real(*value_) : fallback; }
int Field::integer_or(int fallback) const { return value_ ? to_int(*value_) : fallback; }
std::string Field::text_or(std::string_view fallback) const {
  return value_ ? to_text(*value_) : std::string(fallback);
}
bool Field::flag_or(bool fallback) const { return value_ ? truthy(*value_) : fallback; }
Json Field::value_or(const Json& fallback) const { return value_ ? *value_ : fallback; }
std::optional<double> Field::real() const { return value_ ? std::optional(to_real(*value_)) : std::nullopt; }
std::optional<int> Field::integer() const { return value_ ? std::optional(to_int(*value_)) : std::nullopt; }
std::optional<std::string> Field::text() const { return value_ ? std::optional(to_text(*value_)) : std::nullopt; }
// The fallback is a static list, so the span does not dangle when the member is missing.
std::span<const Json> Field::list() const { return as_list(value_ ? *value_ : empty_list()); }
const Json& Field::object() const { return as_object(value_ ? *value_ : empty_object()); }

Field if_present(const Json& record, std::string_view key) { return Field(find(record, key)); }

Field if_not_null(const Json& record, std::string_view key) {
  // get() already turns an absent member into null, so one test covers both cases.
  const Json& value = get(record, key);
  return Field(value.is_null() ? nullptr : &value);
}

Field if_truthy(const Json& record, std::string_view key) {
  const Json& value = get(record, key);
  return Field(truthy(value) ? &value : nullptr);
}

Json& set_default(Json& object, std::string_view key, const Json& fallback) {
  // A member that is present but null counts as present and is not replaced.
  if (Json* present = find(object, key)) return *present;
  // Null is let through because operator[] turns it into an object; other kinds are refused here
  // so that the caller gets InvalidValue and not the library's own exception.
  if (!object.is_object() && !object.is_null()) throw_expected("Nesne", object);
  Json copy = fallback;  // `fallback` may be a member, which the insert would move.
  return object[std::string(key)] = std::move(copy);
}

}  // namespace morvel::json
