// The quotation: raw material, purchased parts and labour built up to a price. The price list is in liste.h.
// Money is in the one currency of the parameters, and rates are percent numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "base/json.h"
#include "costing/fiyat/liste.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalem/kalem.h"

namespace morvel::fiyat {

/// Amounts are in cents: shown to two decimals, and quoted per product to them.
inline constexpr int KURUS_BASAMAGI = 2;

enum class AgirlikEsasi {
  net,   ///< The weights of the parts list.
  brut,  ///< For sheet parts with a cut size, the weight of their blanks.
};

/// The basis that the setting `hammadde_agirlik_esasi` names: anything but exactly "brut" is net.
constexpr AgirlikEsasi agirlik_esasi_oku(std::string_view ayar) {
  return ayar == "brut" ? AgirlikEsasi::brut : AgirlikEsasi::net;
}

struct TeklifParametreleri {
  double genel_gider_orani = 0;  ///< Overhead, on the direct cost.
  double kar_marji = 0;          ///< Margin, on the cost with overhead.
  AgirlikEsasi agirlik_esasi = AgirlikEsasi::net;
  std::string para_birimi = "EUR";
  double ambalaj_fiyat_kg = 0;                                ///< Packaging.
  double nakliye_fiyat_kg = 0;                                ///< Freight.
  std::string iscilik_notu = "adam-gün × adam-gün maliyeti";  ///< How the labour was worked out.
};

/// The note on labour that is timed by operation.
inline constexpr char OPERASYON_ISCILIGI[] = "operasyon saatleri × saat ücretleri";

/// All that the product needs of one material.
struct HammaddeGrubu {
  malzeme::Malzeme m;
  double kg = 0;
  double metre = 0;  ///< Of its bar cuts.
  /// Its items that the list gives a quantity and no weight: priced by the kilogram they would count nothing.
  std::size_t agirliksiz = 0;
};

/// The note on a line without a price.
inline constexpr char FIYAT_YOK[] = "fiyat yok";

/// A priced material. All figures but the unit price and the amount are rounded as they are shown, and the amount is
/// the quantity as shown times the unit price, so that the line multiplies out; the table rounds the amounts together
/// with their total.
struct HammaddeTutari {
  std::string tur;
  std::string olcu;
  std::string kalite;
  double miktar = 0;  ///< In `birim`.
  double birim_fiyat = 0;
  double tutar = 0;
  std::string kaynak;  ///< What the price row matched in, or FIYAT_YOK.
  std::string birim;   ///< "kg" or "m".
  double kg = 0;
  std::optional<double> metre;

  /// "Sac 2 mm S235JR"
  std::string ad() const;
};

/// A priced purchased part or manual line, rounded and priced likewise.
struct SatinalmaTutari {
  std::string objekt_id;
  std::string ad;
  double adet = 0;
  double birim_fiyat = 0;
  double tutar = 0;
};

/// The totals are not rounded.
struct TeklifSonucu {
  std::vector<HammaddeTutari> hammadde = {};
  std::vector<SatinalmaTutari> satinalma = {};
  double hammadde_tutar = 0;
  double satinalma_tutar = 0;
  double iscilik_tutar = 0;
  double direkt = 0;
  double genel_gider = 0;
  double toplam_maliyet = 0;
  double kar = 0;
  double teklif = 0;
  std::vector<std::string> fiyatsiz_hammadde = {};   ///< The materials without a price row.
  std::vector<std::string> fiyatsiz_satinalma = {};  ///< The parts without a record, and unpriced manual lines.
  /// The made parts that nothing cuts or buys, "number name": the price leaves them out, so it is incomplete.
  std::vector<std::string> yapilmayanlar = {};
  /// For each part whose number the price list gives to a part of another name, a line that names both.
  std::vector<std::string> baska_parcanin_fiyati = {};
  /// For each part that the price list prices twice, and differently, a line that names both prices.
  std::vector<std::string> iki_fiyatli = {};
  double ambalaj_tutar = 0;
  double nakliye_tutar = 0;
  double toplam_kg = 0;  ///< What packaging and freight are charged on.
  /// The bought parts of no known weight, which toplam_kg leaves out (agirliksiz_satinalmalar).
  std::size_t agirliksiz_satinalma = 0;
  /// The groups priced by the kilogram that hold items of no weight: what they cost is missing from the price, so
  /// each is also among `fiyatsiz_hammadde`.
  std::vector<std::string> agirliksiz_hammadde = {};
  /// The raw-material lines of no weight that toplam_kg leaves out (agirliksiz_hammaddeler).
  std::size_t agirliksiz_hammadde_kalemi = 0;
};

/// The raw material of `bom` summed by material, sorted by its key. `ha` must be the analysis of this very Bom.
std::vector<HammaddeGrubu> hammadde_gruplari(const Bom& bom, const analiz::HammaddeAnalizi& ha,
                                             AgirlikEsasi agirlik_esasi = AgirlikEsasi::net);

/// Prices a profile by the metre where the list allows, all other material by weight. What has no price counts 0 and is
/// named in the result.
TeklifSonucu teklif_hesapla(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Json& fiyatlar,
                            double iscilik_tutar, const TeklifParametreleri& p);
/// The same of the purchase groups that the job built of `bom` (`satinalma_gruplari`).
TeklifSonucu teklif_hesapla(const Bom& bom, std::span<const SatinalmaGrubu> gruplar, const analiz::HammaddeAnalizi& ha,
                            const Json& fiyatlar, double iscilik_tutar, const TeklifParametreleri& p);

/// The quotation as rows of item, quantity, unit, unit price, amount and note, with empty rows between its sections.
/// Other documents find the rows by the start of their item text. A `kok_adet` other than 0 and 1 adds a unit price.
std::vector<Row> teklif_tablosu(const TeklifSonucu& s, const TeklifParametreleri& p, double kok_adet);

}  // namespace morvel::fiyat
