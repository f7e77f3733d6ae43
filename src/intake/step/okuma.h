// What every road into a STEP file asks of it before its geometry: the unit its lengths are written in, the
// uncertainty it declares for them, and whether it is damaged. The analysis, the CAD bridge, the import and the check
// before the kernel all take their answers from here.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "intake/step/varliklar.h"

namespace morvel::step {

/// The units of a file's geometry, from the contexts of its representations.
struct Birimler {
  /// How many millimetres one length unit of the file is; no value where a context's length unit cannot be read or
  /// two contexts disagree. A file that declares none is in millimetres.
  std::optional<double> uzunluk_mm = 1;
  /// The largest uncertainty of lengths that the file declares for its own geometry, in mm; none where it declares
  /// none or it cannot be read.
  std::optional<double> belirsizlik_mm;

  /// How far, in mm, the file's geometry may stray from itself, an edge from its surface or a vertex from its edge:
  /// the uncertainty that it declares, and never less than what real files keep to without declaring it.
  double tolerans_mm() const;
};

Birimler birimler(const VarlikTablosu& tablo);

/// The kinds of damage. Each is a record that no reader can trust, whatever it goes on to make of the file.
enum class HasarTuru {
  okunamayan,        ///< A record that does not parse, or holds a byte that has no place in the format.
  ikinci_kez,        ///< A number given twice.
  olmayan_kayit,     ///< A reference to a record that the file does not hold.
  tasan_sayi,        ///< A number beyond a double, such as 1.E999.
  sayi_degil,        ///< A word where a value stands, such as NaN or inf, which no writer of the format puts there.
  bitisik_sayi,      ///< A number run into letters, such as 1x.5.
  bicimsiz,          ///< Parameters that do not fit the record's kind (bicime_uyar), or a point of the wrong dimension.
  uzak_nokta,        ///< A point with more than three coordinates, or beyond any drawing's reach.
  sekilsiz_urun,     ///< A product left without its shape (sekilsiz_parcalar).
  kapanmayan_kabuk,  ///< A solid's closed shell whose faces do not close on one another (kapanmayan_kabuklar).
  katisiz_yerlesim,  ///< A placement that scales, stretches or shears what it places (katisiz_yerlesimler).
};

struct DosyaHasari {
  HasarTuru tur;
  std::optional<VarlikNo> no;  ///< The damaged record, where its number could be read.
  std::string metin;           ///< For the user, as "#12 kaydında bir sayı taşıyor (1.E999)".
};

/// The damage of a file, in file order, with the count of all where there was more than was kept.
struct Hasarlar {
  std::vector<DosyaHasari> ilkler;
  std::size_t toplam = 0;

  bool empty() const { return toplam == 0; }
};

/// Every kind of damage of HasarTuru, found with the one tokenizer of the entity table, so that a comment, a large
/// entity number, a line ending or the spacing of the records changes nothing. Keeps the first `azami` of them.
Hasarlar hasarlar(const VarlikTablosu& tablo, std::size_t azami = 100);

/// hasarlar of a table, worked out on another thread while the caller does work of its own, as reading the faces that
/// the damage is for. al() ends it on the caller's thread, which works out itself every part that the other has not
/// finished, so that it never waits on a thread that the system put off its core. The table is held for as long as the
/// other thread may read it.
class HasarTaramasi {
 public:
  explicit HasarTaramasi(std::shared_ptr<const VarlikTablosu> tablo, std::size_t azami = 100);
  HasarTaramasi(const HasarTaramasi&) = delete;
  HasarTaramasi& operator=(const HasarTaramasi&) = delete;
  /// Tells the other thread to take no further part.
  ~HasarTaramasi();

  /// What hasarlar gives. Once only.
  Hasarlar al();

 private:
  struct Durum;
  std::shared_ptr<Durum> durum_;
};

/// Where the closed shells of the file's solids do not close: an edge not used twice, once in each direction; a loop
/// that does not go on from the vertex at which its last edge ended; a loop that turns back on its own edge, as at a
/// sphere's pole, at a vertex where other faces meet. A shell that holds a record of another kind than its own, or a
/// missing one, is not judged.
std::vector<DosyaHasari> kapanmayan_kabuklar(const VarlikTablosu& tablo);

/// The placements of shapes that are not a rotation and a translation: a cartesian transformation operator, as the
/// target of a shape representation's mapped item or the transformation of a relation between representations, that
/// scales, stretches along one axis, has axes that are not perpendicular, or whose attributes do not fit its kind. Each
/// would give its solid another volume than the one it has.
std::vector<DosyaHasari> katisiz_yerlesimler(const VarlikTablosu& tablo);

/// The DIRECTION records whose ratios are all zero, which the standard does not let a file write, among those that a
/// surface or a curve is built along: the axes of their placements, and a line's vector. The faces of a solid are read
/// without them, but the kernel builds each surface and curve from them, and makes of one that points nowhere a
/// surface or a curve of its own choosing. A placement of a part, along which the kernel picks a direction of its own,
/// only moves the part.
std::vector<DosyaHasari> yonsuz_yonler(const VarlikTablosu& tablo);

/// The text of a file spelled plainly, as the kernel reads every spelling that the standard allows: the statements of
/// its header and each record on a line of their own, without comments and line breaks, white space between tokens a
/// blank, and the data section opened by "DATA;". Its records are renumbered from 1 in file order where a number does
/// not fit in 32 bits, as the kernel holds them. Every reading of the table is that of the file.
std::string duz_yazim(std::string_view metin);

}  // namespace morvel::step
