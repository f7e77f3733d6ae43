// The project archive: one record for each analysed parts list, with its key figures, commercial state, customer and
// notes. It is one JSON file in the data directory, read and written whole by every operation.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/json.h"
#include "model/sayfa/sayfa.h"

namespace morvel::projeler {

/// The states of a project, in the order of its life.
inline constexpr std::array<std::string_view, 6> DURUMLAR{"analiz",     "teklif",  "kazanildi",
                                                          "kaybedildi", "siparis", "tamamlandi"};
/// The states that count as won.
inline constexpr std::array<std::string_view, 3> KAZANILAN{"kazanildi", "siparis", "tamamlandi"};

/// The key figures of an analysis, as its report shows them. No value where a sheet or a row is missing.
struct ProjeKpi {
  std::optional<double> net_kg;
  std::optional<double> ham_kg;  ///< Raw material and purchased parts.
  std::optional<double> uretim_kg;
  std::optional<double> adam_gun;
  std::optional<double> teklif;
  std::optional<double> maliyet;
};

/// The figures of report sheets in Turkish or in English. Throws when a quotation row it needs is too short.
ProjeKpi kpi_cikar(std::span<const Sayfa> sayfalar);

/// What the front end says of an analysis that it records.
struct AnalizBilgisi {
  std::string objekt_id;  ///< Of the root.
  std::string rev;
  std::string ad;
  std::string dosya;  ///< As it was opened.
  int kalem = 0;
  int uyari = 0;
  int adet = 1;
  std::string profil;
  std::string para = "EUR";
  Json malzeme = {};    ///< Kept as it is when not null.
  std::string musteri;  ///< For a new record only.
};

/// 12 hexadecimal digits of the SHA-1 of "objekt_id|rev|dosya".
std::string proje_id(std::string_view objekt_id, std::string_view rev, std::string_view dosya);

/// The records in the order of their first recording; empty when the file is missing or broken.
Json yukle();

/// Records an analysis, or refreshes the record of the same root, revision and file, which keeps its place, state,
/// customer, notes and actual figures. A record past its quotation keeps its figures too, as the customer was given
/// them: the new analysis goes to the end of its `gecmis` list instead. Gives the stored record.
Json kaydet(const AnalizBilgisi& bilgi, std::span<const Sayfa> sayfalar);

/// Whether the record's state is past quotation (won, lost, ordered or completed), so that a new analysis of its file
/// does not change its figures.
bool rakamlari_korunur(const Json& kayit);

/// Sets `musteri`, `durum`, `notlar` and `gercek` from `alanlar`; a state outside DURUMLAR becomes "analiz". No value
/// when no record has the id.
std::optional<Json> guncelle(std::string_view pid, const Json& alanlar);

/// Removes the record. The file is written even when there was none.
void sil(std::string_view pid);

// Queries

/// The latest record of the same root from another file that still exists, of another revision where there is one.
std::optional<Json> onceki_revizyon(std::string_view objekt_id, std::string_view rev, std::string_view dosya);
/// Every record, the latest first.
Json ozet_tablosu();
/// By customer, as first met: customer, projects, won, lost, quoted, won amount, kg.
std::vector<Row> musteri_ozeti();

// Actuals

/// The fields of what a job actually took, in their order.
inline constexpr std::array<std::string_view, 13> GERCEK_ALANLAR{
    "adam_gun",   "kesim_saat",     "bukum_saat",      "kaynak_saat",   "boya_saat",      "montaj_saat",
    "fire_orani", "hammadde_tutar", "satinalma_tutar", "iscilik_tutar", "toplam_maliyet", "teslim_tarihi",
    "not"};

/// Replaces the record's actuals with those given; no value when no record has the id.
std::optional<Json> gercek_kaydet(std::string_view pid, const Json& gercek);

/// What the archived actuals teach: kg per man-day and per welding hour, the mean scrap rate and the mean cost
/// deviation in percent, with a row for each project that has both costs.
Json ogrenilen_katsayilar();

/// The dashboard: the funnel, win rate, amounts, twelve months, the last 30 and 90 days, the heaviest recent
/// projects, the customers and the material mix. `simdi` is the local time by default.
Json panel_verisi(std::optional<DateTime> simdi = std::nullopt);

/// A number from a cell: a number, or a text that is one in the plain point-decimal form; no value otherwise.
std::optional<double> sayi(const Cell& deger);

}  // namespace morvel::projeler
