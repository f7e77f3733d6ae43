// A workbook file as a set of XML documents that name each other through relationships. Internal to this library.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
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

/// Memory that the file's content may still take. The unpacked size alone does not bound it: one long shared text can
/// be repeated in a million cells.
class Budget {
 public:
  explicit Budget(std::size_t bytes) : bytes_left_(bytes) {}
  /// A budget that draws what it takes from `pool`, which budgets on other threads share, and gives back what it has
  /// not taken when it goes.
  explicit Budget(std::atomic<std::size_t>& pool) : bytes_left_(0), pool_(&pool) {}
  ~Budget();
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;

  /// Accounts for memory that the content is about to take, and throws beyond the limit.
  void charge(std::size_t bytes) {
    if (bytes > bytes_left_) draw(bytes - bytes_left_);
    bytes_left_ -= bytes;
  }
  std::size_t left() const { return bytes_left_; }
  void reset(std::size_t bytes) { bytes_left_ = bytes; }

 private:
  void draw(std::size_t bytes);

  std::size_t bytes_left_;
  std::atomic<std::size_t>* pool_ = nullptr;
};

class Package {
 public:
  Package(std::string bytes, std::size_t max_bytes);

  void stream(const std::string& entry, xml::Handler& handler);
  /// The unpacked bytes of `entry`, piece by piece.
  void stream(const std::string& entry, const std::function<void(std::string_view)>& consume);
  /// What `entry` refers to inside the package; the empty name stands for the package itself.
  std::vector<Relationship> relationships(const std::string& entry);

  /// Accounts for memory that the file's content is about to take, and throws beyond the limit.
  void charge(std::size_t bytes) { budget_.charge(bytes); }
  Budget& budget() { return budget_; }

  /// What both limits have left, so that a document read in vain can be read again from its start as if for the
  /// first time.
  struct Mark {
    std::size_t unpacked_bytes_left;
    std::size_t content_bytes_left;
  };
  Mark mark() const { return {archive_.unpacked_bytes_left(), budget_.left()}; }
  void rewind(const Mark& mark);

 private:
  zip::Archive archive_;
  Budget budget_;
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
