// The history of a part library: numbered versions of each model, revision letters and states, and which assemblies
// use a part. Everything is read from the files on each call.
//
// A library is a folder of `<part number>.kovex` files. Version n of a part is `.surumler/<part>/v<n>.kovex` with its
// record `v<n>.json`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace morvel::kovexvault {

/// Versions kept of each part.
inline constexpr std::size_t SURUM_SINIRI = 30;

/// The states of a model: draft, approved, old.
inline constexpr std::array<std::string_view, 3> DURUMLAR = {"taslak", "onayli", "eski"};

struct SurumKaydi {
  std::string tarih;  ///< Local time, "2025-03-10T09:30:00".
  std::string not_;
  std::int64_t boyut = 0;       ///< Of the model text, in bytes.
  std::string ozet;             ///< The SHA-1 of the model text.
  Json rev = "";                ///< As the model has it,
  Json durum = "";              ///< and likewise.
  Json diger = Json::object();  ///< Whatever else the record file holds.
  std::int64_t n = 0;           ///< From 1; never used twice.
};

void to_json(Json& json, const SurumKaydi& kayit);

/// The folder of a part's versions. Characters that a file name cannot hold are left out of the number.
std::filesystem::path dizin(const std::filesystem::path& kutuphane, std::string_view no);

/// The versions whose record can be read, newest first.
std::vector<SurumKaydi> liste(const std::filesystem::path& kutuphane, std::string_view no);

/// Keeps `metin`, the text of a model file about to be overwritten, as the next version, and drops the oldest beyond
/// the limit. No value, and nothing written, when it equals the latest version.
std::optional<SurumKaydi> sakla(const std::filesystem::path& kutuphane, std::string_view no, std::string_view metin,
                                std::string_view not_ = {});

/// The model text of a version; no value when it is missing or unreadable. Throws InvalidValue if it is not UTF-8.
std::optional<std::string> oku(const std::filesystem::path& kutuphane, std::string_view no, std::int64_t n);

/// Replaces a version's note by the first 300 characters of `not_`; false when the record cannot be read or written.
bool not_yaz(const std::filesystem::path& kutuphane, std::string_view no, std::int64_t n, std::string_view not_);

/// The next revision: A, B, …, Z, AA, AB, … A model without letters counts as A.
std::string rev_artir(std::string_view rev);

/// Whether saving `yeni` over `mevcut_metin` changes an approved part while leaving it approved. A new revision letter
/// alone is no change.
bool onayli_degisiyor(std::string_view mevcut_metin, const Json& yeni);

struct KullananMontaj {
  std::string no;
  std::string ad;

  bool operator==(const KullananMontaj&) const = default;
};

/// For each part number, the library's models that place it directly, sorted by their number.
std::map<std::string, std::vector<KullananMontaj>> kullanim_dizini(const std::filesystem::path& kutuphane);

/// One part's list of `kullanim_dizini`.
std::vector<KullananMontaj> nerede_kullaniliyor(const std::filesystem::path& kutuphane, std::string_view no);

}  // namespace morvel::kovexvault
