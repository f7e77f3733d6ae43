// A workbook file as a set of XML documents that name each other through relationships. Internal to this library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml.h"
#include "formats/zip/zip.h"

namespace morvel::xlsx {

struct Relationship {
  std::string id;
  /// The last word of its type, such as "worksheet".
  std::string kind;
  /// The name of the target in the archive.
  std::string entry;
};

class Package {
 public:
  Package(std::string bytes, std::size_t max_bytes);

  void stream(const std::string& entry, xml::Handler& handler);
  /// What `entry` refers to inside the package; the empty name stands for the package itself.
  std::vector<Relationship> relationships(const std::string& entry);

  /// Accounts for memory that the file's content is about to take, and throws beyond the limit. The unpacked size
  /// alone does not bound it: one long shared text can be repeated in a million cells.
  void charge(std::size_t bytes);

 private:
  zip::Archive archive_;
  std::size_t bytes_left_;
};

/// Lets a callable receive the start tags of a document.
template <class OnTag>
void for_each_tag(Package& package, const std::string& entry, OnTag on_tag) {
  struct Adapter : xml::Handler {
    explicit Adapter(OnTag& callable) : receive(callable) {}
    void start(const xml::Tag& tag) override { receive(tag); }
    OnTag& receive;
  } adapter(on_tag);
  package.stream(entry, adapter);
}

}  // namespace morvel::xlsx
