// The entity table of a STEP file (ISO 10303-21 clear text), read without a modelling kernel.
// Parameters stay unparsed views into one buffer; parametre.h reads them on demand.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::step {

/// The number written after "#".
using VarlikNo = std::uint64_t;

/// One entity instance. The views live as long as their table.
///
/// A complex instance, such as "#5=(BOUNDED_CURVE() B_SPLINE_CURVE(...) ...)", has for both its type and its
/// parameters the list of its partial instances as written, "BOUNDED_CURVE() B_SPLINE_CURVE(...) ..."; kisim() in
/// parametre.h reads one of them. So a complex instance never passes for a simple one of the same name.
struct Varlik {
  VarlikNo no = 0;
  std::string_view tip;    ///< "PRODUCT", "CARTESIAN_POINT", ...
  std::string_view param;  ///< The text between the outer parentheses, less line breaks and comments.

  bool karma() const { return tip.find('(') != std::string_view::npos; }
};

/// Why a record whose number was given again is damaged, as Hasar::neden says it.
inline constexpr std::string_view IKINCI_KEZ_VERILMIS = "numarası ikinci kez verilmiş";
/// Why a record that holds a byte with no place in the format is damaged.
inline constexpr std::string_view YERSIZ_BAYT = "STEP dosyasında yeri olmayan bir bayt";

/// A record of a file that no reader can trust: it does not parse, it holds a byte that has no place in a STEP file,
/// or its number was given twice.
struct Hasar {
  std::size_t konum = 0;       ///< Where the record begins, in bytes of the text.
  std::optional<VarlikNo> no;  ///< The record's number, where it could be read.
  std::string_view neden;      ///< For the user, as "okunamayan kayıt".
};

/// The instances of a file, iterated in the order in which their numbers first appear. Of two instances with one
/// number the later one counts. A record that does not parse is left out, and it and every other damaged record are
/// listed apart.
class VarlikTablosu {
 public:
  /// Takes the whole text of a file. Any text is accepted.
  explicit VarlikTablosu(std::string metin);

  /// The instance with this number, or null. Inline, as the readers ask it of every reference they follow.
  const Varlik* bul(VarlikNo no) const {
    if (dogrudan_.empty()) return ara(no);
    const std::uint32_t yer = no < dogrudan_.size() ? dogrudan_[no] : YOK;
    return yer == YOK ? nullptr : &varliklar_[yer];
  }
  /// The type name of an instance; empty when there is none.
  std::string_view tip(VarlikNo no) const;
  /// The parameter text of an instance; empty when there is none.
  std::string_view param(VarlikNo no) const;

  /// The damaged records, in file order.
  std::span<const Hasar> hasarlar() const { return hasarlar_; }
  /// The damage to the record with this number, or null. A record that holds a stray byte stays in the table.
  const Hasar* hasar(VarlikNo no) const;

  VarlikTablosu(VarlikTablosu&&) noexcept;
  VarlikTablosu& operator=(VarlikTablosu&&) noexcept;
  ~VarlikTablosu();

  /// Whether the parameters of one of the table's instances fit its kind (bicime_uyar in parametre.h). The faces reader
  /// asks it of every record it reaches and the damage reading of every record, so it is worked out once for each
  /// record, by whichever thread asks first, and kept.
  bool bicime_uyuyor(const Varlik& varlik) const;
  /// The coordinates of one of the table's instances written as a plain point (sade_nokta in parametre.h), as
  /// sayi_degeri reads them and those it lacks 0; none where it is not written so or a number does not read. Kept as
  /// bicime_uyuyor is, so that a thread beside the faces reader can read them first.
  std::optional<std::array<double, 3>> sade_nokta_degerleri(const Varlik& varlik) const;
  /// What the plain form of one of the table's points (sade_nokta in parametre.h) tells the damage scan, in the code
  /// that SadeBilgileri reads. Kept as bicime_uyuyor is, and written too by sade_nokta_degerleri as it reads the
  /// coordinates, so that the form of a point is read once whether the scan or a reader of the faces comes first.
  std::uint8_t sade_kodu(const Varlik& varlik) const;
  /// The references of one of the table's instances (refler in parametre.h), where okunacaklari_bul has found them
  /// already; none where it has not yet.
  std::optional<std::span<const VarlikNo>> bulunan_refler(const Varlik& varlik) const;
  /// Works out what the readers of a solid's faces ask of the records, in file order, until `dur` is set: the
  /// references, the form and, of a point written plainly, the coordinates of each. A thread beside a reader that
  /// begins here finds it most of them ready. Once for a table: a second call returns at once.
  void okunacaklari_bul(const std::atomic<bool>& dur) const;

  /// Where the data section's records begin, in bytes of the text: what stands before is the header.
  std::size_t veri_basi() const { return veri_basi_; }
  /// Whether the text ends as a file does, with the statement "END-ISO-10303-21" outside comments and strings.
  bool sonu_var() const { return sonu_var_; }

  auto begin() const { return varliklar_.begin(); }
  auto end() const { return varliklar_.end(); }
  std::size_t size() const { return varliklar_.size(); }

 private:
  static constexpr std::uint32_t YOK = std::numeric_limits<std::uint32_t>::max();  // No record at a number.

  const Varlik* ara(VarlikNo no) const;
  void dizinle();
  void tekrarlari_birlestir();
  void hasarlari_dizinle();
  void dogrudan_dizinle();

  std::unique_ptr<std::string> metin_;  // On the heap, so that the views survive a move of the table.
  std::size_t veri_basi_ = 0;
  bool sonu_var_ = false;
  std::vector<Varlik> varliklar_;
  std::vector<std::uint32_t> dizin_;     // Positions in varliklar_, by ascending number.
  std::vector<std::uint32_t> dogrudan_;  // Positions by number, where the numbers are dense enough; else empty.
  std::vector<Hasar> hasarlar_;
  std::vector<std::uint32_t> hasar_dizini_;  // Positions in hasarlar_ of those with a number, by ascending number.
  struct Hatirlanan;
  std::unique_ptr<Hatirlanan> hatirlanan_;  // What bicime_uyuyor, sade_nokta_degerleri and sade_kodu worked out.
};

/// The entity table of a STEP text.
VarlikTablosu varliklar(std::string metin);

/// The entity table of a file, whose invalid UTF-8 reads as U+FFFD. The last table is kept under the digest of its
/// file's bytes, so that all readers of one file share one parse. Throws when the file cannot be read.
std::shared_ptr<const VarlikTablosu> varliklar_oku(const std::filesystem::path& dosya);

}  // namespace morvel::step
