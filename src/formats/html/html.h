// HTML and SVG in which text is escaped unless it is marked as markup, so that no part name can become a tag.
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/cell.h"

namespace morvel::html {

/// With &, <, >, " and ' as character references: safe as content and inside a quoted attribute.
std::string escape(std::string_view text);

/// A piece of a document. Texts and cells convert to it by being escaped; tags come from `format` and `raw` alone.
///
///   html::Markup rows;
///   for (const auto& k : kalemler) rows += html::format("<tr><td>{}</td><td>{:.1f}</td></tr>", k.ad, k.miktar);
///   return html::format("<table class=\"{}\">{}</table>", stil, rows).str();
class Markup {
 public:
  Markup() = default;
  Markup(std::string_view text) : source_(escape(text)) {}
  Markup(const std::string& text) : source_(escape(text)) {}
  Markup(const char* text) : source_(escape(text)) {}
  /// The cell's text form; nothing for none.
  Markup(const Cell& cell) : source_(escape(cell.text_or_empty())) {}

  Markup& operator+=(const Markup& more) {
    source_ += more.source_;
    return *this;
  }
  friend Markup operator+(Markup first, const Markup& second) { return std::move(first += second); }

  bool empty() const { return source_.empty(); }
  const std::string& str() const& { return source_; }
  std::string str() && { return std::move(source_); }

 private:
  friend Markup raw(std::string source);

  std::string source_;
};

/// Takes `source` as it stands. Only for our own constants, such as a style sheet.
Markup raw(std::string source);

namespace detail {

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, char>;

template <class T>
using Argument = std::conditional_t<Number<T>, T, std::string_view>;

template <Number T>
T argument(T number) {
  return number;
}
inline std::string_view argument(const Markup& markup) { return markup.str(); }
template <class T>
requires(!Number<T> && !std::same_as<T, Markup>) std::string argument(const T& text) { return Markup(text).str(); }

}  // namespace detail

/// `pattern` is markup in fmt's syntax. Texts and cells among the arguments are escaped, a Markup is put in as it is,
/// and numbers take format specifications.
template <class... Args>
Markup format(fmt::format_string<detail::Argument<Args>...> pattern, const Args&... args) {
  return [&](const auto&... safe) {
    return raw(fmt::vformat(pattern, fmt::make_format_args(safe...)));
  }(detail::argument(args)...);
}

/// Fills each "{name}" of a long markup template of ours; "{{" and "}}" give braces. An unknown name is an error.
Markup fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, Markup>> values);

/// The first of the pieces that is not empty: `first_filled({musteri, "—"})`.
Markup first_filled(std::initializer_list<Markup> pieces);

/// What `to_markup` makes of each item, with `separator` in between.
template <class Range, class ToMarkup>
Markup each(const Range& items, ToMarkup to_markup, const Markup& separator = {}) {
  Markup joined;
  bool first = true;
  for (const auto& item : items) {
    if (!std::exchange(first, false)) joined += separator;
    joined += to_markup(item);
  }
  return joined;
}

/// Texts, cells or pieces of markup with `separator` in between: `join(adres, raw("<br>"))`.
template <class Range = std::initializer_list<Markup>>
Markup join(const Range& items, const Markup& separator = {}) {
  return each(
      items, [](const Markup& item) { return item; }, separator);
}

}  // namespace morvel::html
