// The production package: an analysed parts list handed to the production-management product as one JSON file, with
// its parts and their hours, proposed work-order groups with routes, and the raw material with stock codes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analiz/analiz.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "costing/operasyon/operasyon.h"
#include "model/kalem/kalem.h"

namespace morvel::selvopack {

inline constexpr std::string_view FORMAT = "brevit-selvo-proje";
inline constexpr int SURUM = 1;

/// Drawing kind to file, by part number.
using CizimHaritasi = OrderedMap<std::string, OrderedMap<std::string, std::string>>;

struct PaketBilgisi {
  std::string musteri;
  std::string morvel_surum;
  std::string kaynak_dosya;  ///< The list's own path when empty.
};

/// The package of an analysed list. The inputs are not changed; the clock is read once.
Json paket_olustur(const Bom& bom, const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op,
                   const CizimHaritasi& cizim = {}, const PaketBilgisi& bilgi = {});

/// The drawing files of each made part and assembly in `klasor`, of the item's own revision; empty without a folder.
CizimHaritasi cizim_haritasi(const Bom& bom, const std::optional<std::filesystem::path>& klasor);

/// The front end's reader: a file to a classified item tree.
using Okuyucu = std::function<Bom(const std::filesystem::path&)>;

/// The package of a parts list file, without the report: read, analysed and timed with `ayarlar`, with the drawings
/// of the file's folder.
Json dosyadan_paket(const std::filesystem::path& dosya, const Okuyucu& oku, const Json& ayarlar = json::null(),
                    const PaketBilgisi& bilgi = {});

/// The folder that the production product takes new projects from: BREVIT_SELVO_GELEN, or the platform's place. It
/// exists on return.
std::filesystem::path gelen_dizini();

/// Writes the package as "<code>_<revision>_<YYYYmmdd-HHMMSS>.selvo" into `dizin` (by default gelen_dizini()). The
/// file appears under its name only when complete. Gives its path.
std::filesystem::path paket_yaz(const Json& paket, const std::filesystem::path& dizin = {});
/// The same for the package that `paket_olustur` makes, written entry by entry as it is made, so that the entries of
/// a long list are never held all at once.
std::filesystem::path paket_yaz(const Bom& bom, const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op,
                                const CizimHaritasi& cizim, const PaketBilgisi& bilgi,
                                const std::filesystem::path& dizin = {});

/// The text in upper case with each character that is neither a letter nor a number as "-", and no "-" at its ends.
std::string kod(std::string_view metin);
/// "SAC-S235JR-2,5"
std::string sac_kodu(double kalinlik, std::string_view kalite);
/// "PRF-40X40X3-S235JR"
std::string profil_kodu(std::string_view kesit, std::string_view kalite);

/// The raw material that the job needs: sheet in kg per thickness and grade, then bars in m per type, section and
/// grade, each with its stock code.
Json hammadde_listesi(const analiz::HammaddeAnalizi& ha);

}  // namespace morvel::selvopack
