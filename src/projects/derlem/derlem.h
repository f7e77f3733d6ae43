// The corpus: every analysed parts list kept with a baseline summary of its analysis, and re-checked in batch so that
// a change of the engine's results shows up file by file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "analysis/analiz/analiz.h"
#include "base/json.h"
#include "intake/profil/profil.h"
#include "model/kalem/kalem.h"
#include "model/sayfa/sayfa.h"

namespace morvel::derlem {

// The store: `derlem.json` in the data directory, {"kayitlar": {path: record}}.

/// How a list was analysed, so that it is checked again the same way.
struct Kosullar {
  /// The profile that the user chose, as a document; null where the profile was recognised from the file.
  Json profil_belgesi = nullptr;
  double adet = 1;  ///< The products made.
};

/// The corpus; with no records when the file is missing or broken.
Json yukle();
/// The member of the record that `ekle` gives, and does not store, where the list was analysed in another way than its
/// baseline was (another quantity or profile), so that the new summary became the baseline: what changed.
inline constexpr char TABAN_YENILENDI[] = "taban_yenilendi";
/// Adds the file, or gives its record a new latest summary and the way it was analysed. A stored baseline is
/// replaced while empty, and where the list was analysed in another way than before. Gives the record. Throws
/// SystemError for a file that is not there.
Json ekle(const std::filesystem::path& yol, const Json& ozet = json::null(), const std::string& profil = "",
          const Kosullar& kosullar = {});
void sil(const std::filesystem::path& yol);
/// Makes the latest summary the baseline, of one file or of all; gives how many changed.
int taban_guncelle(const std::optional<std::filesystem::path>& yol = std::nullopt);
/// The key of a file: its absolute path, resolved.
std::string anahtar(const std::filesystem::path& yol);

/// The comparable figures of an analysis, from its list and its report in either language.
Json ozet_cikar(std::span<const Sayfa> sayfalar, const Bom& bom);

/// Numbers within this share of each other are equal.
inline constexpr double SAYISAL_TOLERANS = 0.005;
/// "member: old → new" for each member that differs; none when either side is empty.
std::vector<std::string> farklar(const Json& taban, const Json& son);

/// What the batch check needs of the front end's analysis object.
class Analizci {
 public:
  struct Sonuc {
    bool ok = false;
    bool taninmadi = false;
    std::string hata;
  };

  virtual ~Analizci() = default;
  /// Analyses the file as it was analysed before.
  virtual Sonuc analiz(const std::filesystem::path& yol, const Kosullar& kosullar) = 0;

  virtual const std::vector<Sayfa>& sayfalar() const = 0;
  /// The sheets as the workbook has them.
  virtual const std::vector<Sayfa>& izlemeli_sayfalar() const = 0;
  virtual const Bom& bom() const = 0;
  virtual const analiz::HammaddeAnalizi& ha() const = 0;
  virtual const profil::Profil& profil() const = 0;
  virtual const std::filesystem::path& dosya() const = 0;
  virtual const Json& ayarlar() const = 0;
};

/// A new analysis object for each file, which records nothing of its own.
using AnalizciFabrikasi = std::function<std::unique_ptr<Analizci>()>;

/// Level ("HATA" or "VERİ"), kind and text.
struct Bulgu {
  std::string seviye, tur, metin;
  bool operator==(const Bulgu&) const = default;
};

/// The summary of one re-run, none when the analysis failed, and its findings. Outputs go into `gecici`.
std::pair<std::optional<Json>, std::vector<Bulgu>> bir_dosya(const std::filesystem::path& yol, bool tam,
                                                             const std::filesystem::path& gecici,
                                                             const AnalizciFabrikasi& fabrika,
                                                             const Kosullar& kosullar = {});

/// The way a record's list was analysed; that of a record of an older program is a recognised profile and one product.
Kosullar kosullari(const Json& kayit);

/// Key, level ("HATA", "VERİ", "DEĞİŞTİ", "OK", "EKSİK"), kind, text and seconds.
struct DerlemSatiri {
  std::string anahtar, seviye, tur, metin;
  double sure_s = 0;
};

/// Called with the position from 1, the count and the file's path before each file.
using Ilerleme = std::function<void(int, int, const std::string&)>;

/// Re-runs every file of the corpus, stores each outcome in its record as soon as it is known, and gives the rows.
std::vector<DerlemSatiri> toplu_kontrol(const AnalizciFabrikasi& fabrika, bool tam = false,
                                        const Ilerleme& ilerleme = {});

/// What the command line asks for.
struct Komut {
  bool tam = false;
  std::vector<std::string> ekle;
  bool taban = false;
};

/// Adds the files, then updates the baselines or runs the batch check, printing as it goes. 1 when a row is "HATA".
int calistir(const Komut& komut, const AnalizciFabrikasi& fabrika, std::ostream& cikti);

}  // namespace morvel::derlem
