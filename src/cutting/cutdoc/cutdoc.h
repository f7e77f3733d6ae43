// What all cutting drawings share: their layers, the tags by which the audit reads them back, plain ASCII texts and
// the names of their files.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/vec.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::cutdoc {

namespace katman {
inline constexpr char LEVHA[] = "LEVHA";      ///< sheet and bar outlines
inline constexpr char PARCA[] = "PARCA";      ///< outer contours
inline constexpr char DELIK[] = "DELIK";      ///< holes
inline constexpr char YAZI[] = "YAZI";        ///< labels
inline constexpr char BASLIK[] = "BASLIK";    ///< headings
inline constexpr char OLCU[] = "OLCU";        ///< dimensions
inline constexpr char BUKUM[] = "BUKUM";      ///< bend lines and their notes
inline constexpr char KONTROL[] = "KONTROL";  ///< the check summary
inline constexpr char YAN[] = "YAN";          ///< side views of bent parts
/// The paths of a part that the outline check refused: shown where the part was placed, never cut.
inline constexpr char KESILMEZ[] = "KESILMEZ";
}  // namespace katman

/// Begins the line of a part's label that sums up its bends; that line is drawn on BUKUM, like the notes of the bends.
inline constexpr std::string_view BUKUM_OZETI_BASI = "B: ";

/// The application under which entities carry their tag.
inline constexpr char UYGULAMA[] = "QVTK";

/// An empty drawing with those layers and that application.
dxffile::Document yeni_doc();

/// Makes the drawing open on all that is drawn; call it last before saving. Never fails.
void sigdir(dxffile::Document& doc);
/// The same on `kutu`, the box of all that the drawing draws.
void sigdir(dxffile::Document& doc, const Box2& kutu);

// Tags

/// Names the sheet, or the placed piece, that an entity belongs to. The default one marks nothing.
class KesimEtiketi {
 public:
  KesimEtiketi() = default;
  /// `grup` is a `grup_metni`. Sheets count from 1 within their group, pieces from 0 on their sheet.
  static KesimEtiketi levha(std::string_view grup, int levha_no, double en, double boy);
  static KesimEtiketi parca(std::string_view grup, int levha_no, int sira, std::string_view objekt_id);

  /// One line of ASCII JSON, such as {"t": "P", "g": "3 S235JR", "l": 1, "i": 0, "o": "12345"}.
  const std::string& metin() const { return metin_; }

 private:
  explicit KesimEtiketi(const Json& alanlar);

  std::string metin_;
};

/// A group as tags name it: "3 S235JR".
std::string grup_metni(double kalinlik, std::string_view kalite);

/// Puts the tag on the entity in place of an earlier one; the default tag changes nothing.
dxffile::Entity& damgala(dxffile::Entity& varlik, const KesimEtiketi& kimlik);

/// The entity's tag as it was written; null when it has none or that is not JSON.
Json etiket_oku(const dxffile::Entity& varlik);
/// The text that `etiket_oku` reads the tag from, or null without one: what the tag says follows from it alone.
const std::string* etiket_metni(const dxffile::Entity& varlik);

// Texts

/// The point of a text that stands on its position.
enum class Hiza { kSol, kSag, kOrta, kOrtaSol, kAltOrta };

struct YaziBicimi {
  Hiza hiza = Hiza::kSol;  ///< kSol and kSag are the ends of the baseline.
  std::string layer = katman::YAZI;
  double donme = 0;  ///< In degrees.
};

/// A plain text as the content of a DXF text, which draws it as it is: each "%" of a "%%" is written "%%%", so that no
/// "%%c" of a name draws a diameter sign, and a "^" is written "^ ", so that no "^2" draws a control character.
std::string dxf_metni(std::string_view metin);

/// Draws one line of text, folded by `ascii`, written by `dxf_metni` and tagged with `kimlik`.
dxffile::Entity& yazi(dxffile::Document& doc, std::string_view metin, double yukseklik, Vec2 konum,
                      const YaziBicimi& bicim = {}, const KesimEtiketi& kimlik = {});

/// One trimmed line of ASCII, which every cutting machine can show: "Çelik Ø20 – 3×4" is "Celik D20 - 3x4".
/// A character without a counterpart becomes "?".
std::string ascii(std::string_view metin);

/// A line of a part's label as it is drawn, and as the audit looks for it: folded by `ascii` and cut to 70 characters.
std::string etiket_satiri(std::string_view metin);

// File names

/// The start of a job's file names (`os::file_stem`): each run of characters that could lead out of the folder, that
/// Windows forbids or that a FAT stick cannot hold becomes "_", and so do the dots that would hide the file.
std::string dosya_koku(std::string_view kok_ad);

/// The text folded by `ascii`, with "_" for each run of anything but letters, digits and "+._-".
std::string dosya_metni(std::string_view metin);

/// A grade as file names show it: "Yapi_celigi", "S355J2+N", or "kalite" when it is empty.
std::string dosya_kalitesi(std::string_view kalite);

/// The cutting file of one group: "4711_Kesim_3mm_S235JR.dxf". Among other groups, ask `kesim_dosyalari`.
std::string kesim_dosyasi(std::string_view kok_ad, double kalinlik, std::string_view kalite);

}  // namespace morvel::cutdoc
