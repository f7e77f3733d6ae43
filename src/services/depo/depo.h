// What outlives a run: the per-user data directory and the JSON stores in it.
// Nothing is cached: each call goes to the disk. Threads and programs may change one store at once, each under its
// lock.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/log.h"
#include "base/os/file_lock.h"

namespace morvel::depo {

/// The data directory's name on macOS and Windows.
inline constexpr std::string_view UYGULAMA_ADI = "Brevit Morvel";

/// The data directory: PELMORA_VERI, or the platform's place. It exists on return, with its `profiller` and `log`
/// folders where it may be written: a user who may only read it still reads it. On first use the folder of an older
/// version of the application is copied there.
std::filesystem::path veri_dizini();
/// Where the data directory is, as `veri_dizini` finds it, without making it.
std::filesystem::path veri_dizini_yolu();
/// Removes from the data directory's cache the staging files that writers left when they were killed. A run does it
/// as it starts; entries that live writers are making stay.
void onbellegi_supur();
/// Holds the data directory's cache to the settings' `onbellek_mb`, taking out what was used longest ago first
/// (`cache_file::bound`), and logs what it took out.
void onbellegi_sinirla(const Json& ayarlar);

/// Sends the log to a rotating file in the data directory and gives its path. Only the first call has an effect.
std::filesystem::path gunluk_kur(LogLevel seviye = LogLevel::kInfo);

// Stores

/// The logger under which the stores warn of a file that they could not read or had to set aside.
inline constexpr std::string_view GUNLUK_ADI = "pelmora.depo";

/// The stored object laid over a copy of `varsayilan`. A missing file gives the defaults; so does, with a logged
/// warning, one that is unreadable or not JSON. Throws InvalidValue when it is not UTF-8 or not an object.
Json oku_json(const std::filesystem::path& yol, const Json& varsayilan);

/// The stored document as it is. No value, and no report, when the file is missing, unreadable or broken in any way.
std::optional<Json> okunabilen_json(const std::filesystem::path& yol);

/// Replaces the store in one step, creating its folder, under the store's lock.
///
/// A broken store reads as empty, so saving over it would destroy what the user might still rescue. It is first
/// renamed to `<name>.bozuk` (then `.bozuk.2` and so on), with a logged warning that names both, and the save fails
/// if it cannot be. Broken is a file that
/// `okunabilen_json` cannot read, an object where `veri` is a list or the reverse, or one that `saglam` refuses.
void yaz_json(const std::filesystem::path& yol, const Json& veri, const std::function<bool(const Json&)>& saglam = {});

/// The copies of a broken store that `yaz_json` set aside, the oldest first.
std::vector<std::filesystem::path> bozuk_kopyalar(const std::filesystem::path& yol);

/// The environment variable that sets how long a store's lock is waited for, in seconds (30 by default).
inline constexpr std::string_view KILIT_BEKLEME_DEGISKENI = "PELMORA_KILIT_SN";
/// A day: a longer wait is no limit.
inline constexpr double AZAMI_KILIT_BEKLEME_SN = 86'400;
/// What KILIT_BEKLEME_DEGISKENI sets; InvalidValue, naming it, for a value that is no such number.
double kilit_bekleme_sn();

/// The lock of the store at `yol` across threads and programs, held while the result lives. Another holder is
/// waited for kilit_bekleme_sn() at most, and then the lock fails with an os::LockTimeout that names it. Every write of
/// the store takes it, and a change that reads the store and writes it back holds it from the read to the write, so
/// that changes made at once all arrive, one after the other. A thread may take it again while it holds it. Its file
/// lies beside the store.
os::FileLock kilit(const std::filesystem::path& yol);
/// The file of that lock.
std::filesystem::path kilit_dosyasi(const std::filesystem::path& yol);

/// Runs `degisiklik`, which reads the store at `yol`, changes it and writes it back, under the store's lock, and gives
/// what it returns. It should be quick: the others wait.
template <class Degisiklik>
decltype(auto) degistir(const std::filesystem::path& yol, Degisiklik&& degisiklik) {
  const os::FileLock tutulan = kilit(yol);
  return std::forward<Degisiklik>(degisiklik)();
}

/// The store's lock for a step that only reads it, held while this lives where it can be taken: a user who may only
/// read a data directory shared with others still reads it.
class OkumaKilidi {
 public:
  explicit OkumaKilidi(const std::filesystem::path& yol);

 private:
  std::optional<os::FileLock> kilit_;
};

/// Lays the object `ust` over the object `taban`. Objects merge at every depth; any other value replaces the old one.
Json& birlestir(Json& taban, const Json& ust);

// Settings

/// Every setting with its default.
const Json& VARSAYILAN_AYARLAR();

/// A copy of one block of the defaults, such as "nesting_ayarlari", with the members of `ust` in place of its own: one
/// level deep, so a table within the block is replaced whole. An `ust` that is null or empty changes nothing.
Json ayar_blogu(std::string_view blok, const Json& ust = json::null());

/// The user's settings over the defaults.
Json ayarlar_yukle();
/// The settings and price files that are there but broken, or are no regular file (a pipe, a device, a folder), and so
/// read as their defaults: prices and times made from those are not the shop's.
std::vector<std::filesystem::path> varsayilan_okunan_ayarlar();
/// The language of the saved settings, "en" or "tr", read before anything else runs: it makes no data directory and
/// sets no broken file aside. Turkish where none is saved, or the file cannot be read.
std::string kayitli_dil();
/// Saves complete or partial settings over the defaults, and gives back what was written.
Json ayarlar_kaydet(const Json& ayarlar);
/// Puts `yol` first among the recent files, drops those that no longer exist, and gives the saved list.
std::vector<std::string> son_dosya_ekle(const std::string& yol, std::size_t azami = 10);

// Price list and stock. Their rows belong to those who use them, and are saved unchecked.

/// Empty `hammadde` and `satinalma` lists.
const Json& VARSAYILAN_FIYATLAR();
std::filesystem::path fiyat_dosyasi();
Json fiyatlar_yukle();
Json fiyatlar_kaydet(const Json& fiyatlar);

/// Empty `levhalar` and `cubuklar` lists.
const Json& VARSAYILAN_STOK();
/// The stock's file, for those who change one of its rows.
std::filesystem::path stok_dosyasi();
Json stok_yukle();
Json stok_kaydet(const Json& stok);

// Ranges: every value that the shop writes into the settings, the price list, the stock or a parts list, with the
// range that a shop would set for it. A store keeps what it is handed; these are held against the values when a job
// is about to use them.

enum class DegerTuru {
  kSayi,     ///< a finite number in the range
  kTamSayi,  ///< a whole number in the range
  kFiyat,    ///< a number as the price list and the stock store it: a number, a text of one, or none (null, "", false)
  kMetin,    ///< a text
  kSecim,    ///< one of the texts of `secenekler`
  kEvetHayir,  ///< true or false
  kBlok,       ///< an object of named values, each with its own row (or one row for all under "*")
  kListe,      ///< a list, each element under the row of "[]"
};

/// One row of the table. `yol` names the value: "kar_marji", "nesting_ayarlari.kenar_payi_mm",
/// "operasyon_ayarlari.saat_ucreti.*", "hammadde[].fiyat_kg" (in every row of the list), "liste.adet".
struct Sinir {
  std::string_view yol;
  DegerTuru tur;
  double en_az = 0;
  double en_cok = 0;
  bool en_az_haric = false;          ///< The least is out of the range, as 0 is for a rate that divides.
  bool fiyati_etkiler = false;       ///< A price or a time of the quotation depends on it.
  std::string_view secenekler = {};  ///< Of a choice, separated by "|".
  std::string_view birim = {};       ///< Said with the range: "mm", "%", "para/kg".
};

/// The one table of ranges, for the settings, the price list, the stock and the parts lists.
std::span<const Sinir> SINIRLAR();
/// The row of `yol`; throws InvalidValue for a name the table lacks.
const Sinir& sinir(std::string_view yol);
/// Why `deger` is not a value of the row (naming what it should be), or no value when it is one.
std::optional<std::string> sinir_disi(const Sinir& sinir, const Json& deger);

/// What was found in a stored file, for the lines that call for attention.
struct Bulgu {
  enum class Seviye {
    kHata,   ///< A value that could not be used: the job is not the shop's
    kUyari,  ///< A key that nothing reads, most likely misspelt
    kNot,    ///< A default taken or a price of 0, which the quotation rests on
  };
  Seviye seviye;
  std::string metin;  ///< Names the file and the key.
};

/// The settings file held against the table. A value out of its range, of the wrong type or not finite, and a key
/// written twice, are errors, and such a value is replaced in `ayarlar` (the settings as `ayarlar_yukle` read them) by
/// its default. Unknown keys are named, and so are, once, the missing ones that the quotation depends on. A missing
/// or broken file gives nothing here: `varsayilan_okunan_ayarlar` names the broken one.
std::vector<Bulgu> ayarlari_denetle(Json& ayarlar);
/// The price list held against the table: a price out of its range (a negative one among them) is an error, and is
/// taken out of its row in `fiyatlar`, which the lookups then read as a row without that price. A price of 0 is named,
/// and so is a row without one.
std::vector<Bulgu> fiyatlari_denetle(Json& fiyatlar);
/// The stock file held against the table: a row without its size, or with a size or count out of its range, is an
/// error, and is taken out of `stok` (the stock as `stok_yukle` read it).
std::vector<Bulgu> stogu_denetle(Json& stok);

// The user's customer profiles

/// Their folder, which exists on return.
std::filesystem::path kullanici_profil_dizini();
/// Changes the profile's `ad` to one that is safe as a file name, saves it under that name and gives the path. A
/// profile with the same safe name is replaced. Throws InvalidValue when `ad` is blank or not a text.
std::filesystem::path profil_kaydet(Json& profil);
/// Removes the profile saved as `ad`; false when there is none.
bool profil_sil(std::string_view ad);

// The working marks that the front end keeps for each project

/// The project's record, always with `kontrol`, `siparis`, `siparis_tarih`, `fabtrack`, `satinal`, `satinal_ek` and
/// `guncelleme`.
Json iz_al(std::string_view anahtar);

/// Applies one change to the line `kimlik`, stamps and saves the record, and gives it as `iz_al` does. By `tur`:
/// - "kontrol", "satinal": sets or clears the mark, as `deger` is truthy or not;
/// - "siparis": sets the order mark to the text of `deger` and dates it, or clears it;
/// - "fabtrack": lays the fields of `deger` over the line's weld-log fields;
/// - "satinal_ek": adds or updates the manual purchase line `deger`, or without one removes the line `kimlik`;
/// - "temizle": clears all "kontrol" marks. Any other kind only stamps the record.
Json iz_kaydet(std::string_view anahtar, std::string_view tur, const std::string& kimlik, const Json& deger);

}  // namespace morvel::depo
