// Remnants: the piece that a nesting leaves over, and the store that keeps such pieces for later jobs.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/vec.h"
#include "cutting/barfit/barfit.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::artik {

/// The grid pitch of the remnant search.
inline constexpr double ARTIK_IZGARA_MM = 10.0;

/// The largest rectangle of whole cells that stays one cell clear of every piece and has both sides at least
/// `asgari_mm` long. Throws InvalidValue for a sheet or a piece too large for a grid.
std::optional<Box2> en_buyuk_bos_dikdortgen(const Levha& levha, double asgari_mm = 300.0,
                                            double hucre_mm = ARTIK_IZGARA_MM);

/// That rectangle of the group's last sheet, weighed at `yogunluk` kg/dm³.
std::optional<GrupArtigi> grup_artigi(const GrupSonucu& grup, double yogunluk, double asgari_mm);

// The store, artiklar.json. A record is one sheet: `id`, `etiket`, `kalinlik`, `kalite`, `en`, `boy`, `adet`,
// `kullanildi`, `tarih`, `kaynak` and `sertifika_id`. Every function is safe on any thread, and throws InvalidValue
// when the file holds something other than a list of records. Nesting itself never changes the store.

/// The records as they are stored, oldest first.
Json liste();

/// Stores a remnant and gives back its record. Throws InvalidValue unless `kalinlik`, `en` and `boy` are above 0.
Json ekle(const Json& artik);

/// Stores all of a list or, when one is invalid, none; a GrupArtigi converts to such an item. One that is already in
/// stock from the same `kaynak` is passed over. One whose `kaynak_artik_id` names a stored remnant (the sheet that it
/// was found on) takes its place: that one is marked used, by `kaynak`. Gives the records added.
Json toplu_ekle(const Json& artiklar, std::string_view kaynak = "");

/// These four act on every record with that id, and tell whether there was one.
bool sil(const Json& artik_id);
bool kullanildi_isaretle(const Json& artik_id, bool deger = true);
/// Marks the remnants that the job `is` was cut from used by it, all or none: where one is gone from the store or is
/// used already (by a job recorded as cut on it since), throws InvalidValue and writes nothing. Gives the records as
/// they were, for `geri_ver`.
Json is_icin_ayir(std::span<const std::string> artik_idler, std::string_view is);
/// Puts the records that `is_icin_ayir` gave back as they were, and takes out those that `toplu_ekle` gave.
void geri_ver(const Json& onceki, const Json& eklenenler);
/// An empty `sertifika_id` unlinks.
bool sertifika_bagla(const Json& artik_id, std::string_view sertifika_id);

/// What recording a job as cut changed.
struct KesimKaydi {
  int kullanilan_artik = 0;  ///< Remnants that its sheets were cut from, now marked used.
  int dusulen_levha = 0;     ///< Sheets taken out of the rows of the stock file.
  int eklenen_artik = 0;     ///< The remnants that it left, now stored.
  int dusulen_cubuk = 0;     ///< Bars taken out of the rows of the stock file, remnant bars among them.
  int eklenen_cubuk = 0;     ///< The ends of its bars long enough to keep, now stock bars.
};

/// The bars of a job, and the stock rows that they were nested on (as `barfit::stok_oku` read the stock file).
struct KesilenCubuklar {
  std::span<const barfit::GrupNest> gruplar = {};
  std::span<const barfit::StokCubukKaydi> stok = {};
  /// The certificate of a group's bought bars, as their purchase line has it; empty for none. May throw, which
  /// changes nothing.
  std::function<std::string(const barfit::GrupNest&)> alinan_sertifikasi = {};
};

/// Records the job `is` as cut from its nesting `gruplar`, for which nesting was given `stok` (as `levha_stogu` made
/// it), and from its bars: each remnant that a sheet was cut from is marked used (`kullanildi`, with `kullanan` the
/// job), each sheet or bar taken from a row of the stock file comes off that row's `adet`, each group's remnant is
/// stored as the job's (`kaynak`), with the certificate of its sheet, and each end of a bar of at least
/// `barfit::ARTIK_ASGARI_MM` joins the stock bars as a remnant row (`artik`), with the certificate of its stock bar or
/// of its purchase line.
/// So the next job is nested on the steel that is left, and a remnant cut again leaves one remnant. Call it once for
/// each cut. Throws InvalidValue, changing nothing, where the stock file no longer holds the rows that the job was
/// nested on, or a remnant that it was nested on is gone or used by another job: no two jobs are cut from one piece
/// of steel.
KesimKaydi kesimi_kaydet(std::span<const GrupSonucu> gruplar, std::span<const StokLevhaKaydi> stok, std::string_view is,
                         const KesilenCubuklar& cubuklar = {});

/// The unused remnants as stock rows.
std::vector<StokLevhaKaydi> stok_kayitlari();

/// The stock for a nesting run: the stock file's sheets, then the unused remnants unless `artik_once` is off in the
/// `nesting_ayarlari` of the application settings `ayar`.
std::vector<StokLevhaKaydi> levha_stogu(const Json& ayar = json::null());
/// The same with the stock file's content as given.
std::vector<StokLevhaKaydi> levha_stogu(const Json& ayar, const Json& stok);

}  // namespace morvel::artik
