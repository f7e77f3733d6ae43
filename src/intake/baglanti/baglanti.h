// Fasteners: their free-text descriptions read into records, and the bolt list of a whole job.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "model/kalem/kalem.h"

namespace morvel::baglanti {

/// The kinds of fastener. They are texts, since a customer profile may name kinds of its own.
inline constexpr char CIVATA[] = "Cıvata";
inline constexpr char SOMUN[] = "Somun";
inline constexpr char PUL[] = "Pul";
inline constexpr char DIGER[] = "Diğer";

/// A text that the description does not give is empty.
struct Baglanti {
  std::string tur = {};
  std::string tip = {};            ///< The sub-type, such as "Altı köşe cıvata".
  std::string standart = {};       ///< "ISO 4017"
  std::string olcu = {};           ///< The size as found: "M12x40", "ø13mm".
  std::string dis = {};            ///< The thread: "M12", "M12x1,5".
  std::optional<double> cap = {};  ///< The nominal diameter in mm.
  std::optional<double> boy = {};  ///< The length in mm.
  std::string sinif = {};          ///< Strength class or hardness: "8.8", "200HV".
  std::string kaplama = {};
  bool taninan = true;  ///< Whether the description had a recognised form.

  bool operator==(const Baglanti&) const = default;
};

/// Reads a German, English or Turkish description. Only a faulty profile rule throws.
Baglanti baglanti_ayristir(std::string_view ad, const profil::Profil& profil);

/// One bought-in part number.
struct CivataSatiri {
  Baglanti baglanti;
  const Kalem* kalem = nullptr;  ///< The first item with this number; it belongs to the Bom.
  double adet = 0;               ///< In the whole job.
  double kg = 0;
  std::vector<std::string> yerler = {};  ///< The distinct names of the assemblies that use it.

  /// The 17 columns of the report, with quantity and weight rounded.
  Row hucreler() const;
};

/// What the job needs of one thread.
struct DisOzeti {
  std::string dis;
  double civata = 0;
  double somun = 0;
  double pul = 0;
  double diger = 0;

  /// The surplus of bolts or of nuts, when the thread has both; otherwise empty.
  std::string not_() const;
  /// The 6 columns of the report.
  Row hucreler() const;
};

struct CivataListesi {
  std::vector<CivataSatiri> satirlar;  ///< Bolts, nuts, washers, others; each by diameter, length and standard.
  std::vector<DisOzeti> ozet;          ///< By diameter.
};

/// Lists the fasteners among the purchased items of a classified Bom. Adds a "BAGLANTI" warning for each bolt, nut or
/// washer whose description has no recognised form.
CivataListesi civata_listesi(Bom& bom, const profil::Profil& profil);
/// The same of the purchase groups that the job built of `bom` (`satinalma_gruplari`).
CivataListesi civata_listesi(Bom& bom, std::span<const SatinalmaGrubu> gruplar, const profil::Profil& profil);

}  // namespace morvel::baglanti
