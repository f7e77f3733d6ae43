// Zip archives: written from entries in a given order, and read within a limit on their unpacked size.
#pragma once

#include <cstddef>
#include <cstdint>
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

/// An entry deflated before the archive is put together, so that entries can be packed side by side and their plain
/// bytes need never be held whole.
struct DeflatedEntry {
  std::string name;
  /// The raw DEFLATE stream.
  std::string deflated;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
};

/// Deflates one entry from the pieces handed to it.
class EntryDeflater {
 public:
  EntryDeflater(std::string name, int level);
  ~EntryDeflater();
  EntryDeflater(EntryDeflater&&) noexcept;

  void add(std::string_view bytes);
  DeflatedEntry finish() &&;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Hands the bytes of an archive of entries already deflated, in their order, to `write` piece by piece. Throws
/// `InvalidValue` where the archive would need the 64-bit extension, which no entry of ours comes near.
void pack(std::span<const DeflatedEntry> entries, const std::function<void(std::string_view)>& write);

/// An archive held in memory. Damage throws `InvalidValue`. Names are matched without regard to ASCII letter case.
class Archive {
 public:
  /// All reads together may unpack `max_unpacked_bytes`, whatever sizes the archive declares. An archive that other
  /// readers could read otherwise is refused: one that holds a name twice, in any letter case, or whose central
  /// directory disagrees with the local header of an entry.
  Archive(std::string bytes, std::size_t max_unpacked_bytes);
  ~Archive();

  /// In the archive's order.
  std::vector<std::string> names() const;
  bool contains(const std::string& name) const;
  std::string read(const std::string& name);
  /// Hands an entry to `consume` piece by piece, so that it never has to be in memory whole.
  void stream(const std::string& name, const std::function<void(std::string_view)>& consume);

  /// What reads may still unpack. A caller that reads an entry again from its start gives back what the first read
  /// took by setting it to what it was before.
  std::size_t unpacked_bytes_left() const;
  void set_unpacked_bytes_left(std::size_t bytes);

 private:
  void refuse_names_twice() const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvel::zip
