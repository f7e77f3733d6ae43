// Escaping, and templates of markup.
#include "formats/html/html.h"

#include "base/text.h"

namespace morvel::html {
namespace {

std::string_view reference_of(char character) {
  switch (character) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#x27;";
    default:
      return {};
  }
}

}  // namespace

std::string escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char character : text) {
    // Characters are replaced in a single pass, so the ampersand of an inserted reference is not
    // escaped again: "a<b" becomes "a&lt;b".
    if (const std::string_view reference = reference_of(character); !reference.empty()) {
      escaped += reference;
    } else {
      escaped += character;
    }
  }
  return escaped;
}

Markup raw(std::string source) {
  Markup markup;
  markup.source_ = std::move(source);
  return markup;
}

// Gives a copy, since the pieces live only as long as the caller's list; with no filled piece the
// result is an empty Markup.
Markup first_filled(std::initializer_list<Markup> pieces) {
  for (const Markup& piece : pieces)
    if (!piece.empty()) return piece;
  return {};
}

Markup fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, Markup>> values) {
  text::Pairs sources;
  // The values were escaped when they became Markup, so the filled text goes through raw; escaping
  // here would turn their tags into visible text.
  for (const auto& [name, markup] : values) sources.emplace_back(name, markup.str());
  return raw(text::fill(pattern, sources));
}

}  // namespace morvel::html
