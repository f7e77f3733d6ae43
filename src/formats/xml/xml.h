// XML documents as a small tree or as a stream of events. No external entity or document is ever loaded.
//
// The encoding comes from the byte-order mark or the declaration and is UTF-8 otherwise; all texts given are UTF-8.
// A document that is ill-formed or absurdly nested throws `InvalidValue` with the parser's description.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::xml {

struct Attribute {
  /// Empty for an attribute without a prefix.
  std::string namespace_uri;
  std::string name;
  std::string value;
};

struct Element {
  std::string namespace_uri;
  /// The local name, without prefix.
  std::string name;
  std::vector<Attribute> attributes;
  /// The text before the first child.
  std::string text;
  std::vector<Element> children;

  /// The value of the attribute that has this name and no namespace.
  std::optional<std::string> attribute(std::string_view attribute_name) const;
  /// The first child with this local name, or null.
  const Element* child(std::string_view child_name) const;
  /// This element and all below it, in document order.
  std::vector<const Element*> walk() const;
};

/// What a tree may take at most, whatever the document: an element of four bytes in the document takes some forty
/// times that in the tree, and namespaces and default attributes are copied into every element.
inline constexpr std::size_t kMaxTreeBytes = std::size_t{512} << 20;

/// The root element of a whole document. A tree that would take more than `max_tree_bytes` throws `InvalidValue`; a
/// caller that knows what the document came from, such as a small packed file, gives a bound of that order.
Element parse(std::string_view bytes, std::size_t max_tree_bytes = kMaxTreeBytes);

/// A start tag, valid only while the handler is called.
class Tag {
 public:
  /// `attributes` are names and values in turn, ended by a null pointer.
  Tag(std::string_view expanded_name, const char* const* attributes)
      : expanded_name_(expanded_name), attributes_(attributes) {}

  /// The local name, without prefix.
  std::string_view name() const;
  /// The value of the first attribute with this local name, in whatever namespace.
  std::optional<std::string_view> attribute(std::string_view local_name) const;
  /// The same for several names in one pass over the tag: `values[i]` is what `attribute(local_names[i])` gives.
  void attributes(std::span<const std::string_view> local_names,
                  std::span<std::optional<std::string_view>> values) const;
  /// An element with this tag and no content.
  Element to_element() const;

 private:
  std::string_view expanded_name_;
  const char* const* attributes_;
};

/// Receives the events of a `Parser`. An exception thrown here ends the parse and reaches its caller.
class Handler {
 public:
  virtual ~Handler() = default;
  virtual void start(const Tag& tag) = 0;
  virtual void end(std::string_view /*local_name*/) {}
  /// One text may arrive in several pieces.
  virtual void text(std::string_view /*piece*/) {}
};

/// For documents too large for a tree.
class Parser {
 public:
  explicit Parser(Handler& handler);
  ~Parser();

  void feed(std::string_view bytes);
  /// Checks that the document is complete.
  void finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvel::xml
