// The column-mapping wizard, which builds a customer profile for a file that no profile recognises:
// `onizle` shows the file, `taslak_profil` turns the user's choices into a document, and `dogrula` tries it.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "intake/profil/profil.h"
#include "model/kalem/kalem.h"

namespace morvel::sihirbaz {

// Preview

struct ExcelOnizleme {
  std::vector<std::vector<std::string>> satirlar = {};  ///< The first rows as texts, each of its own length.
  std::size_t toplam_satir = 0;                         ///< Of the whole sheet.
  std::size_t baslik_satiri = 0;                        ///< The guessed header row, counted from 0.
  std::size_t sutun_sayisi = 0;
  std::string sayfa = {};  ///< The caller may name the worksheet here.
};

/// Positions are points from the top left corner of the page, rounded to a tenth.
struct OnizlemeKelimesi {
  std::string metin;
  double x0 = 0;
  double x1 = 0;
};

struct OnizlemeSatiri {
  double top = 0;
  std::vector<OnizlemeKelimesi> kelimeler;
  double alt = 0;  ///< Where its lowest word ends, rounded down to a tenth; 0 where the front end does not say.
};

struct PdfOnizleme {
  std::vector<OnizlemeSatiri> satirlar = {};  ///< The first lines of page 1.
  double genislik = 0;
  double yukseklik = 0;
  int sayfa_sayisi = 0;
  std::size_t baslik_satiri = 0;  ///< The guessed header line, counted from 0.
  double altbilgi_ust = 0;        ///< Where the footer is taken to begin.
};

using Onizleme = std::variant<ExcelOnizleme, PdfOnizleme>;

/// The first `satir_sayisi` rows of a workbook's first sheet, or the first page of a PDF.
/// Throws InvalidValue for any other extension.
Onizleme onizle(const std::filesystem::path& yol, std::size_t satir_sayisi = 25);

// Draft

struct Alan {
  std::string_view anahtar;
  bool zorunlu;
  std::string_view etiket;
};

/// The item fields that the user can give a column.
inline constexpr std::array<Alan, 13> ALANLAR{{
    {"seviye", true, "Seviye / Stf / Level"},
    {"objekt_id", true, "Parça no / ObjektId / Part No"},
    {"ad", true, "Açıklama / Benennung / Description"},
    {"miktar", true, "Miktar / Menge / Qty"},
    {"birim", false, "Birim / ME / Unit"},  // A list without one counts pieces.
    {"pos", false, "Pozisyon / Pos / Item"},
    {"rev", false, "Revizyon"},
    {"norm", false, "Malzeme normu / Size"},
    {"net_kg", false, "Net ağırlık (kg / birim)"},
    {"kaplama", false, "Kaplama kodu"},
    {"dokumanlar", false, "Belgeler (UGD/1234567/00;UGM/...)"},
    {"not1", false, "Pozisyon metni 1"},
    {"not2", false, "Pozisyon metni 2"},
}};

/// A way of writing levels, and the profile key that stands for it.
struct SeviyeSecenegi {
  std::string_view secim;
  std::string_view aciklama;
  std::string_view profil_anahtari;
  std::string_view deger;
};

/// The first is the default.
inline constexpr std::array<SeviyeSecenegi, 4> SEVIYE_DESENLERI{{
    {"noktali", "Noktalı: 0, .1, ..2, ...3", "seviye_deseni", R"(^\.*(\d+)$)"},
    {"sayisal", "Sayısal: 0, 1, 2, 3", "seviye_deseni", R"(^(\d+)$)"},
    {"girinti", "Girinti: her seviye bir nokta/tire/boşluk (.1 / ..1 / ...1 gibi)", "seviye_turu", "girinti"},
    {"duz", "Düz liste: seviye yok, parça numarası olan her satır bir kalem", "seviye_turu", "duz"},
}};

/// Field → its column: the header text in a spreadsheet, the header word's `x0` in a PDF. An empty cell maps nothing.
using Eslesme = OrderedMap<std::string, Cell>;

/// The blocks that every new profile takes from the built-in template: units, classification, file names, material
/// patterns, grade notes, fastener kinds and washer tables.
Json sablon();

/// A profile document for the user's choices. Throws InvalidValue when a required field is not mapped.
///
/// `kurallar` is the rest of the front end's form; every key is optional:
///   - aciklama, seviye (a choice of SEVIYE_DESENLERI; without a level column, "girinti" and "duz" read the level
///     from the part number), kok_seviyesi, girinti_adim, kok, tanima, sayi_bicimi;
///   - hammadde_birimler, satinalma_desenler and uretim_dokuman_tipleri, which replace the template's;
///   - for a spreadsheet sayfa; for a PDF baslik_alt, altbilgi_ust, dokuman_kolonlar and kok_baslik.
Json taslak_profil(std::string_view ad, const Onizleme& onizleme, Eslesme eslesme,
                   const Json& kurallar = json::empty_object());

// Trial read

struct OrnekSatir {
  std::string ad;  ///< Indented by four blanks a level.
  int seviye = 0;
  std::string objekt_id;
  double miktar = 0;
  std::string birim;
  std::optional<double> net_kg;
  std::string sinif;  ///< The display name.
};

/// What a file yields under a draft profile. When it cannot be read, only `hata` is filled.
struct Dogrulama {
  bool ok = false;
  std::string hata = {};
  std::size_t kalem = 0;
  OrderedMap<int, int> seviyeler = {};         ///< Level → number of items.
  OrderedMap<std::string, int> siniflar = {};  ///< Display name of a class → number of items.
  struct {
    std::string objekt_id;
    std::string ad;
  } kok = {};
  std::vector<OrnekSatir> agac = {};
  std::size_t uyari_sayisi = 0;
  std::vector<Uyari> sorunlar = {};  ///< The first warnings that point to a wrong mapping.
};

/// The front end's reader.
using Okuyucu = std::function<Bom(const std::filesystem::path& yol, profil::ProfilPtr profil, bool capraz)>;

/// Reads the file under the draft and sums it up, with its first `satir` items. A failed read is reported in the
/// result; a document that is no profile throws.
Dogrulama dogrula(const std::filesystem::path& yol, const Json& profil_veri, const Okuyucu& oku,
                  std::size_t satir = 30);

}  // namespace morvel::sihirbaz
