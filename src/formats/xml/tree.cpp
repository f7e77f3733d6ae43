// The element tree, built from the parser's events.
#include <algorithm>

#include "base/error.h"
#include "formats/xml/xml.h"

namespace morvel::xml {
namespace {

// Counts a new element without its text, which `text` adds as it arrives, and without its
// children, each of which is counted at its own start tag.
std::size_t bytes_of(const Element& element) {
  std::size_t bytes = sizeof(Element) + element.namespace_uri.size() + element.name.size();
  for (const Attribute& attribute : element.attributes)
    bytes += sizeof(Attribute) + attribute.namespace_uri.size() + attribute.name.size() + attribute.value.size();
  return bytes;
}

class TreeBuilder : public Handler {
 public:
  explicit TreeBuilder(std::size_t max_bytes) : max_bytes_(max_bytes) {}

  void start(const Tag& tag) override {
    open_.push_back(tag.to_element());
    count(bytes_of(open_.back()));
  }

  void text(std::string_view piece) override {
    // An element that holds `a`, a child and then `c` keeps only `a`, and `c` does not count
    // towards the bound either.
    if (!open_.back().children.empty()) return;
    count(piece.size());
    open_.back().text += piece;
  }

  void end(std::string_view) override {
    // The root stays in place for `take_root`. Any other element moves into its parent, which is
    // the entry just below it on the stack.
    if (open_.size() == 1) return;
    open_[open_.size() - 2].children.push_back(std::move(open_.back()));
    open_.pop_back();
  }

  // Needs a parse that `finish` has accepted, since only that ensures a root element in `open_`.
  Element take_root() { return std::move(open_.front()); }

 private:
  void count(std::size_t bytes) {
    tree_bytes_ += bytes;
    if (tree_bytes_ > max_bytes_) throw InvalidValue("document too large");
  }

  /// The root, and below it the elements whose end tags are still to come.
  std::vector<Element> open_;
  std::size_t max_bytes_;
  std::size_t tree_bytes_ = 0;
};

// The pointers lead into the tree itself, so they hold only while it lives and its child vectors
// are not changed.
void collect(const Element& element, std::vector<const Element*>& elements) {
  elements.push_back(&element);
  for (const Element& child : element.children) collect(child, elements);
}

}  // namespace

std::optional<std::string> Element::attribute(std::string_view attribute_name) const {
  for (const Attribute& candidate : attributes)
    if (candidate.namespace_uri.empty() && candidate.name == attribute_name) return candidate.value;
  return std::nullopt;
}

const Element* Element::child(std::string_view child_name) const {
  const auto found = std::ranges::find(children, child_name, &Element::name);
  return found == children.end() ? nullptr : &*found;
}

std::vector<const Element*> Element::walk() const {
  std::vector<const Element*> elements;
  collect(*this, elements);
  return elements;
}

Element parse(std::string_view bytes, std::size_t max_tree_bytes) {
  // A caller can lower the bound but not raise it above `kMaxTreeBytes`.
  TreeBuilder builder(std::min(max_tree_bytes, kMaxTreeBytes));
  Parser parser(builder);
  parser.feed(bytes);
  parser.finish();
  return builder.take_root();
}

}  // namespace morvel::xml
