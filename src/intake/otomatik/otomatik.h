// Guesses the layout of a spreadsheet that no profile recognises, and drafts a profile from the guess.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "intake/profil/kurallar.h"
#include "intake/tablo/tablo.h"

namespace morvel::otomatik {

using profil::MetinEslemi;

/// How a list writes its levels.
enum class SeviyeYazimi {
  noktali,  ///< ".1", "..2"
  sayisal,  ///< "2" or "2.0"
  girinti,  ///< By indenting the part number.
};

/// The rules for reading a list.
struct Kurallar {
  SeviyeYazimi seviye = SeviyeYazimi::sayisal;
  int girinti_adim = 1;
  int kok_seviyesi = 0;
  std::string sayi_bicimi = "en";
  MetinEslemi kok = {};  ///< objekt_id, rev, ad and cizim_no from the title area, else the file's name.
  bool duz = false;      ///< The list has no levels.
  bool ebeveyn = false;  ///< Its levels follow from a parent column.
};

struct Tahmin {
  std::size_t baslik_satiri = 0;            ///< Counted from 0; of a two-row header, the upper row.
  std::vector<std::string> basliklar = {};  ///< Empty when no header row was found.
  MetinEslemi eslesme = {};                 ///< Item field → header text, the surest first.
  std::optional<Kurallar> kurallar = {};    ///< No value when no header row was found.
  double guven = 0;                         ///< From 0 to 1.
  std::vector<std::string> notlar = {};     ///< For the user.
  std::shared_ptr<const Json> profil = {};  ///< The draft, once `profil_taslagi` has made it.
};

/// Guesses from the first rows of one sheet. `dosya_adi` names the root when the sheet does not.
Tahmin tahmin_et(const tablo::Satirlar& onizleme, std::string_view dosya_adi = {});

/// A profile document with the guess's layout and generic rules; it is also kept in `tahmin.profil`.
/// Throws InvalidValue for a guess that found no header row.
Json profil_taslagi(Tahmin& tahmin, std::string_view ad = "otomatik");

/// A second sheet that lists parts by number and has columns that the chosen sheet lacks.
struct SayfaBagi {
  std::string sayfa;
  std::string anahtar;  ///< The header of its part-number column.
  MetinEslemi kolonlar;
  std::string sayi_bicimi;
};

struct DosyaTahmini {
  Tahmin tahmin;
  std::string sayfa;  ///< The sheet that looks most like a parts list.
  std::optional<SayfaBagi> bag = {};
};

/// How many rows of a sheet are searched for its layout.
inline constexpr std::size_t ONIZLEME_SATIRI = 60;

/// Guesses every sheet of a workbook and keeps the best. Throws InvalidValue for a workbook without sheets.
DosyaTahmini dosya_tahmini(const std::filesystem::path& dosya, std::size_t azami_satir = ONIZLEME_SATIRI);
/// The same, taking the workbook from those that a job has read, or reading it there.
DosyaTahmini dosya_tahmini(tablo::Kitaplar& kitaplar, const std::filesystem::path& dosya,
                           std::size_t azami_satir = ONIZLEME_SATIRI);

/// Two rows read as one header, joined column by column. No value when the lower row cannot be part of a header: it
/// has fewer than two texts, or mostly numbers.
std::optional<tablo::MetinSatiri> iki_satirli_baslik(const tablo::MetinSatiri& ust, const tablo::MetinSatiri& alt);

}  // namespace morvel::otomatik
