// The ISO and DIN fasteners that Kovex knows: their kinds, sizes, dimensions and lengths, all in mm.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad/kernel/kovexcore/holes/metrik.h"

namespace morvel::kovexcore {

enum class StandartTip {
  civata,
  imbus,
  havsa,
  bombe,
  flansli,
  setuskur,
  saplama,
  somun,
  fiberli,
  flanslisomun,
  incesomun,
  pul,
  genispul,
  yayli,
};

enum class StandartKategori { civata, imbus, setuskur, somun, pul };

/// One size of a kind, with its dimensions in the order of the kind's `alan`.
struct OlcuSatiri {
  std::string_view boyut;
  std::array<double, 4> olcu = {};
};

/// One kind of fastener. The names in `alan` are those of the standards:
///   s   across the flats of the head, nut or socket     k, m   height of the head, of the nut
///   dk  diameter of the head                            dc, c  diameter and thickness of the flange
///   d1, d2  inner and outer diameter of a washer        h, t   its thickness
struct StandartTuru {
  StandartTip tip;
  std::string_view anahtar;  ///< The kind as records name it.
  std::string_view standart;
  std::string_view tr;
  std::string_view en;
  StandartKategori kat;
  std::span<const std::string_view> alan;
  std::span<const OlcuSatiri> tablo;  ///< In ascending size.
  std::span<const int> boylar = {};   ///< Empty for nuts and washers.
  int ust = 0;                        ///< The longest of `boylar` that is made.
  bool ince = false;                  ///< Whether a fine thread can be chosen.
  std::string_view ic_ad = {};        ///< Where set, opens the long name in place of `tr`.

  bool boylu() const { return !boylar.empty(); }

  /// The row of that size, or null.
  const OlcuSatiri* satir(std::string_view boyut) const;
};

struct KategoriAdi {
  StandartKategori kat;
  std::string_view id;
  std::string_view tr;
  std::string_view en;
};

/// The number that a standard takes with a fine thread.
struct InceStandart {
  std::string_view kaba;
  std::string_view ince;
};

// Each table is in the order in which the user sees it.
extern const std::span<const StandartTuru> STD_TUR;
extern const std::span<const KategoriAdi> STD_KATEGORILER;
extern const std::span<const int> CIVATA_BOYLARI;
extern const std::span<const InceStandart> STD_INCE_NO;

/// The kind with that key, or null.
const StandartTuru* std_tur_bul(std::string_view anahtar);

/// The standards that a record may choose for the kind: a hexagon bolt is threaded fully or in part. Else empty.
std::span<const std::string_view> std_ek_standartlar(const StandartTuru& tur);

/// The lengths made in that size, ascending: from the nominal diameter to the kind's longest.
std::vector<int> std_boy_araligi(const StandartTuru& tur, const MetrikBoyut& boyut);

/// The fine pitches of a size, the default first; empty if it has none.
std::vector<double> std_ince_hatveler(const MetrikBoyut& boyut);

/// The long name of a standard part, as the model names it, with its kind named in English ("Socket head cap screw
/// ISO 4762 M10x30"); nothing for a name that opens with no kind of the catalogue.
std::optional<std::string> std_ingilizce_ad(std::string_view uzun_ad);

}  // namespace morvel::kovexcore
