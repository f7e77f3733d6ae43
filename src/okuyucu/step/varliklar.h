// The entity table of a STEP file (ISO 10303-21 clear text), read without a modelling kernel.
// Parameters stay unparsed views into one buffer; parametre.h reads them on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::step {

/// The number written after "#".
using VarlikNo = std::uint64_t;

/// One simple entity instance. The views live as long as their table.
struct Varlik {
  VarlikNo no = 0;
  std::string_view tip;    ///< "PRODUCT", "CARTESIAN_POINT", ...
  std::string_view param;  ///< The text between the outer parentheses, less line breaks and comments.
};

/// The simple instances of a file, iterated in the order in which their numbers first appear.
/// Of two instances with one number the later one counts. Complex instances and malformed ones are left out.
class VarlikTablosu {
 public:
  /// Takes the whole text of a file. Any text is accepted.
  explicit VarlikTablosu(std::string metin);

  /// The instance with this number, or null.
  const Varlik* bul(VarlikNo no) const;
  /// The type name of an instance; empty when there is none.
  std::string_view tip(VarlikNo no) const;
  /// The parameter text of an instance; empty when there is none.
  std::string_view param(VarlikNo no) const;

  auto begin() const { return varliklar_.begin(); }
  auto end() const { return varliklar_.end(); }
  std::size_t size() const { return varliklar_.size(); }

 private:
  void dizinle();
  void tekrarlari_birlestir();

  std::unique_ptr<std::string> metin_;  // On the heap, so that the views survive a move of the table.
  std::vector<Varlik> varliklar_;
  std::vector<std::uint32_t> dizin_;  // Positions in varliklar_, by ascending number.
};

/// The entity table of a STEP text.
VarlikTablosu varliklar(std::string metin);

/// The entity table of a file, whose invalid UTF-8 reads as U+FFFD. The last table is kept while its file is
/// unchanged, so that all readers of one file share one parse. Throws when the file cannot be read.
std::shared_ptr<const VarlikTablosu> varliklar_oku(const std::filesystem::path& dosya);

}  // namespace morvel::step
