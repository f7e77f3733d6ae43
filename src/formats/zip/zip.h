// Zip archives: written from entries in a given order, and read within a limit on their unpacked size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::zip {

struct Entry {
  std::string name;
  std::string bytes;
};

/// The bytes of an archive with `entries` in their order, each deflated.
std::string pack(std::span<const Entry> entries);

/// Packs `entries` and replaces `file` with them in one step.
void write(const std::filesystem::path& file, std::span<const Entry> entries);

/// An archive held in memory. Damage throws `InvalidValue`. Names are matched without regard to ASCII letter case.
class Archive {
 public:
  /// All reads together may unpack `max_unpacked_bytes`, whatever sizes the archive declares.
  Archive(std::string bytes, std::size_t max_unpacked_bytes);
  ~Archive();

  /// In the archive's order.
  std::vector<std::string> names() const;
  bool contains(const std::string& name) const;
  std::string read(const std::string& name);
  /// Hands an entry to `consume` piece by piece, so that it never has to be in memory whole.
  void stream(const std::string& name, const std::function<void(std::string_view)>& consume);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvel::zip
