// JSON values: reading loosely typed records, converting, comparing, parsing and writing.
//
// This header only declares `Json`. A source file that builds, copies or iterates values also includes
// <nlohmann/json.hpp>. Read through the functions here rather than `at`, `get`, `value` or a const `operator[]`: they
// convert as stored documents expect, and fail with InvalidValue.
//
//     json::real(kayit, "boy")                          // required
//     json::if_present(kayit, "aci").real_or(90)        // 90 when absent; null is an error
//     json::if_not_null(kayit, "aci").real_or(90)       // 90 when absent or null
//     json::if_truthy(kayit, "aci").real_or(90)         // 90 when absent, null, 0, "" ...
//     for (const Json& delik : json::if_truthy(kayit, "delikler").list()) ...
//     if (json::get(json::get(model, "ayar"), "tur") == "sac") ...
//
// An object keeps its members in a vector, in insertion order. Looking one up is linear and adding one moves the
// others: do not index thousands of items with it, and keep no reference across an insert. Beware also that
// `Json x{y}` makes a list of y; write `Json x = y`. References and spans returned here point into the argument.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace morvel {

/// Integers and reals are kept apart: 7 is written "7" and 7.0 is written "7.0".
using Json = nlohmann::ordered_json;

}  // namespace morvel

namespace morvel::json {

// Converting a value. A value that cannot be converted throws InvalidValue.

/// False for null, false, 0, "", [] and {}.
bool truthy(const Json& value);
/// From a number, a bool (0 or 1), or a text that `num::parse_real` reads.
double to_real(const Json& value);
/// From a bool, an integer, a real (truncated), or a text that is a whole number.
int to_int(const Json& value);
std::int64_t to_int64(const Json& value);
/// The same conversions with no value in place of the error.
std::optional<double> try_real(const Json& value);
std::optional<int> try_int(const Json& value);
/// A text as it stands, anything else as `repr` shows it. Never fails.
std::string to_text(const Json& value);
/// As a message shows a value: 7, 7.0, None, True, 'a', ['a', 'b'], {'K': 3}.
std::string repr(const Json& value);
/// The elements of a list, each converted.
std::vector<double> to_reals(const Json& list);
std::vector<int> to_ints(const Json& list);
std::vector<std::string> to_texts(const Json& list);

/// The value, which must already be of that kind.
const std::string& as_text(const Json& value);
std::span<const Json> as_list(const Json& value);
const Json& as_object(const Json& value);

/// Equality that ignores the order of keys, with 1, 1.0 and true alike. (`==` minds the order.)
bool equal(const Json& a, const Json& b);

// Looking up

/// Shared constants, for functions that return a reference.
const Json& null();
const Json& empty_list();
const Json& empty_object();

/// The member `key`; nullptr when it is absent or `record` is not an object.
const Json* find(const Json& record, std::string_view key);
Json* find(Json& record, std::string_view key);
bool has(const Json& record, std::string_view key);
/// The member `key`; null when it is absent or `record` is not an object, so calls can be nested.
const Json& get(const Json& record, std::string_view key);
/// Whether the member `key` is there and truthy.
bool flag(const Json& record, std::string_view key);
/// The keys of an object, in order.
std::vector<std::string> keys(const Json& object);

/// A member that must be there. Throws InvalidValue, naming the key, when it is not.
const Json& at(const Json& record, std::string_view key);
/// An element that must be there; a negative index counts from the end.
const Json& item(const Json& list, std::ptrdiff_t index);

/// A member that must be there, through `to_real`, `to_int`, `to_text` and `as_list`.
double real(const Json& record, std::string_view key);
int integer(const Json& record, std::string_view key);
std::string text(const Json& record, std::string_view key);
std::span<const Json> list(const Json& record, std::string_view key);

/// A member that may be missing under one of the three rules below. One that is there but cannot be converted is
/// still an error.
class Field {
 public:
  explicit Field(const Json* value) : value_(value) {}

  explicit operator bool() const { return value_ != nullptr; }
  /// The member, or null when missing.
  const Json& operator*() const;
  const Json* operator->() const { return &**this; }

  double real_or(double fallback) const;
  int integer_or(int fallback) const;
  std::string text_or(std::string_view fallback) const;
  /// By truthiness.
  bool flag_or(bool fallback) const;
  /// A copy of the member or of `fallback`.
  Json value_or(const Json& fallback) const;

  /// No value when missing.
  std::optional<double> real() const;
  std::optional<int> integer() const;
  std::optional<std::string> text() const;

  /// Empty when missing.
  std::span<const Json> list() const;
  const Json& object() const;

 private:
  const Json* value_;
};

/// Missing only when absent. Under all three rules, a `record` that is not an object has no members.
Field if_present(const Json& record, std::string_view key);
/// Missing when absent or null.
Field if_not_null(const Json& record, std::string_view key);
/// Missing when absent or not `truthy`.
Field if_truthy(const Json& record, std::string_view key);

// Building

/// The value, or null.
template <class T, class Result = Json>
Result or_null(const std::optional<T>& value) {
  return value ? Result(*value) : Result();
}

/// The member `key` of `object`, first added as `fallback` when absent.
Json& set_default(Json& object, std::string_view key, const Json& fallback);

// Parsing and writing

/// The bytes are not UTF-8.
class EncodingError : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
};

/// The text is not JSON, starts with a byte-order mark, or is nested deeper than `kMaxDepth`.
class SyntaxError : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
};

/// Bounds the recursion of everything that walks a parsed value.
inline constexpr int kMaxDepth = 500;
/// The longest text that a document may hold, in bytes. A name, a note, a path or a logo written out comes nowhere
/// near; a longer one is a file that would take gigabytes to read, and is refused as a syntax error.
inline constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

/// Reads one document. NaN, Infinity and -Infinity are reals, as is an integer beyond 64 bits. A repeated key keeps
/// its first place and its last value.
Json parse(std::string_view bytes);
/// No value in place of EncodingError and SyntaxError.
std::optional<Json> try_parse(std::string_view bytes);
/// `parse` for a document that a person writes, where a key written twice in one object leaves unclear which was
/// meant: throws SyntaxError naming the first such key by its path, as `repeated_keys` gives it.
Json parse_without_repeats(std::string_view bytes);
/// The keys that an object of the document holds twice, each as its path: "a.b", and "a[].b" within a list. Empty
/// for a document that does not parse.
std::vector<std::string> repeated_keys(std::string_view bytes);
/// Reads the value that starts at `offset`, moves `offset` past it and ignores what follows.
Json parse_prefix(std::string_view bytes, std::size_t& offset);

/// The text of a JSON file that a user may have saved, past the UTF-8 byte-order mark that some editors write before
/// it. `parse` refuses the mark, which no document that we write or send holds. Throws SystemError when the file
/// cannot be read, and SyntaxError, naming the file, when it is longer than 256 MiB.
std::string user_file_text(const std::filesystem::path& path);
/// That text as a document. Throws as `user_file_text` and `parse` do.
Json read_user_file(const std::filesystem::path& path);

enum class Layout {
  kOneLine,  ///< {"a": 1, "b": [2, 3]}
  kCompact,  ///< {"a":1,"b":[2,3]}
  kIndent1,  ///< a line for each member and element, indented by one blank
  kIndent2,  ///< the same with two
};

struct WriteOptions {
  Layout layout = Layout::kOneLine;
  bool ascii = false;  ///< write everything beyond ASCII as \uXXXX
  bool sort_keys = false;
};

/// The document, without a final line end. Reals are written as `num::shortest` does, or as NaN, Infinity and
/// -Infinity; bytes that are not UTF-8 as U+FFFD. Use this, never `Json::dump`.
std::string write(const Json& value, const WriteOptions& options = {});
std::string write(const Json& value, Layout layout);
/// The same text, handed to `sink` piece by piece, so that a large document is never held whole.
using Sink = std::function<void(std::string_view)>;
void write(const Json& value, const WriteOptions& options, const Sink& sink);

/// A list of the document's root that is made element by element as it is written, and so never held whole.
struct MadeList {
  /// The root's member that the list stands in for, whatever value the document gives it.
  std::string_view key;
  /// The next element, or none after the last.
  std::function<std::optional<Json>()> next;
};
/// The text that `write` would give for the document with the list in place of its member, handed to `sink` piece by
/// piece. Each element is written and dropped before the next is made.
void write(const Json& value, const MadeList& list, const WriteOptions& options, const Sink& sink);

}  // namespace morvel::json
