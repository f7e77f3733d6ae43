// Labour by operation: the hours and cost of cutting, bending, welding, painting and assembly.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "base/json.h"
#include "costing/maliyet/maliyet.h"
#include "costing/operasyon/kesim.h"
#include "model/kalem/kalem.h"

namespace morvel::operasyon {

/// The hours of a man-day.
inline constexpr double IS_GUNU_SAATI = 8;

/// One figure for each operation.
struct Operasyonlar {
  double kesim = 0;
  double bukum = 0;
  double kaynak = 0;
  double boya = 0;
  double montaj = 0;

  bool operator==(const Operasyonlar&) const = default;
};

/// The work on one sheet part and revision. Hours and area are for all its pieces; figures are rounded as shown.
struct ParcaSatiri {
  std::string objekt_id = {};
  std::string ad = {};
  double kalinlik = 0;
  double adet = 0;
  std::optional<double> kontur_m = {};  ///< Of one piece; no value when the cut was estimated.
  std::optional<int> delik = {};
  double kesim_dk = 0;  ///< Minutes for one piece.
  double kesim_saat = 0;
  double bukum_saat = 0;
  double boya_m2 = 0;
  double boya_saat = 0;
  std::string not_ = {};

  /// The fields as cells, in this order.
  Row satir() const;
};

enum class GrupIslemi {
  kaynak,           ///< A group with made parts is welded.
  satinalma_grubu,  ///< A group of bought parts only is assembled.
  montaj,           ///< The final assembly of the root.
};

/// "Kaynak", "Montaj (satınalma grubu)" or "Montaj".
std::string_view islem_adi(GrupIslemi islem);

/// The work on one group at one place of the tree, for all its units; figures are rounded as shown.
struct GrupSatiri {
  std::string objekt_id = {};
  std::string ad = {};
  double adet = 0;
  double kg = 0;  ///< Welded or, for the root, assembled; 0 for a group of bought parts.
  GrupIslemi islem = GrupIslemi::kaynak;
  double saat = 0;
  std::optional<double> dikis_m = {};  ///< The seam length, when welding is timed by it.
  const Kalem* kalem = nullptr;        ///< The group's place in the tree.

  /// The fields as cells, in this order.
  Row satir() const;
};

/// The sheets of one thickness and grade group that are loaded into the laser; `kalite` is the group's as nesting
/// keys it.
struct LevhaGrubu {
  double kalinlik = 0;
  std::string kalite = {};
  int levha = 0;
};

/// The loading of one group's sheets, which is cutting time on no part's row.
struct LevhaHazirligi {
  LevhaGrubu grup = {};
  double saat = 0;  ///< Not rounded.
};

/// Hours and amounts are rounded to two decimals.
struct OperasyonSonucu {
  std::vector<ParcaSatiri> parcalar = {};
  std::vector<GrupSatiri> gruplar = {};  ///< The root comes last.
  Operasyonlar saatler = {};
  Operasyonlar tutarlar = {};
  double toplam_saat = 0;
  double toplam_tutar = 0;
  int dxfsiz_kesim = 0;  ///< The parts whose cut was estimated from their area.
  /// For each sheet line of the analysis, in its order, the cutting, bending and painting hours of its pieces: its
  /// part's hours shared out by pieces, not rounded. So the work orders plan what is charged, line by line.
  std::vector<Operasyonlar> sac_saatleri = {};
  std::vector<double> grup_saatleri = {};               ///< The hours of each group row, not rounded.
  std::vector<LevhaHazirligi> levha_hazirliklari = {};  ///< In the order of the groups given.
  /// A rate of 0 in the settings leaves its operation without hours; each such setting is named here once.
  std::vector<std::string> uyarilar = {};
};

/// `ayar` is the settings block `operasyon_ayarlari`, and `levhalar` the sheets to load into the laser, by group.
/// A cutting speed, painting, welding or assembly rate of 0 gives that work no hours and a warning.
OperasyonSonucu operasyon_hesapla(const Bom& bom, const analiz::HammaddeAnalizi& ha, const profil::Profil& profil,
                                  const std::optional<std::filesystem::path>& cizim_klasoru, const Json& ayar,
                                  std::span<const LevhaGrubu> levhalar = {});

/// The labour by operation of each child of the root, in its order, and of the whole: the hours charged for its sheet
/// parts and groups, with a share of the job's own (loading the sheets, the final assembly) by the weight that is
/// assembled, as man-days of IS_GUNU_SAATI hours at the rates of `ayar`. The whole costs `toplam_tutar`.
maliyet::IsEmegi is_emegi(const Bom& bom, const analiz::HammaddeAnalizi& ha, const OperasyonSonucu& s,
                          const Json& ayar);

/// Rows of label, hours, hourly rate and amount: the operations, their total, an empty row and the key figures.
std::vector<Row> operasyon_ozeti(const OperasyonSonucu& s, const Json& ayar, std::string_view para);

/// Whether a made part lies below the item, directly or within its assemblies.
bool uretim_torunu_var(const Kalem& k);

}  // namespace morvel::operasyon
