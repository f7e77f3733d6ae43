// The row in which every check of a cutting list reports a finding.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"

namespace morvel::cutverify {

/// In the order in which rows are listed.
enum class Seviye {
  kHata,   ///< The list must not go to cutting.
  kUyari,  ///< To be reviewed.
  kBilgi,  ///< How the stock was used.
};

/// "HATA", "UYARI" or "BİLGİ".
std::string_view seviye_adi(Seviye seviye);

inline constexpr std::array<std::string_view, 7> BASLIKLAR{"Seviye",   "Kalınlık mm", "Kalite",  "Levha",
                                                           "ObjektId", "Kontrol",     "Açıklama"};

struct KontrolSatiri {
  Seviye seviye = Seviye::kHata;
  Cell kalinlik = "";             ///< A real, or a text where no number could be read.
  std::string kalite = {};        ///< The group's grade; on a row about a part's own files, the part's.
  std::optional<int> levha = {};  ///< From 1 within the group, on a row about one sheet.
  std::string objekt_id = {};     ///< The part, or the label of a stock row.
  std::string kontrol = {};       ///< The name of the check: "ADET", "SINIR", "ÇAKIŞMA"...
  std::string aciklama = {};

  /// The sheet number, or the empty text.
  std::string levha_metni() const;
  /// The cells under BASLIKLAR.
  Row hucreler() const;

  bool operator==(const KontrolSatiri&) const = default;
};

using Satirlar = std::vector<KontrolSatiri>;

struct Ozet {
  int hata = 0;
  int uyari = 0;

  bool operator==(const Ozet&) const = default;
};

/// Counts the errors and the warnings.
Ozet ozet(std::span<const KontrolSatiri> satirlar);

/// One finding per problem per part: rows of a part that differ only in their sheet become one, whose text counts the
/// pieces it touches and names their sheets, and a row of the audit that repeats what the drawing found on the same
/// part goes. Rows on a sheet as such stay as they are. Keeps the order of the first of each.
void birlestir(Satirlar& satirlar);

/// How `sirala` compares thicknesses: as texts, "10.0" comes before "2.0".
enum class KalinlikSirasi { kMetin, kSayi };

/// Sorts by level, thickness, grade, sheet and part. Sheets compare as texts, so 10 comes before 2.
void sirala(Satirlar& satirlar, KalinlikSirasi kalinlik_sirasi = KalinlikSirasi::kMetin);

}  // namespace morvel::cutverify
