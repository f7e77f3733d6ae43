// Quotes side by side in one currency, proposals of whom to buy from, and the prices that a choice teaches us.
//
// `ayar_kurlar` is the user's own table of rates: an object from currency to a number or its text. Rates have no base
// currency: the target gets the rate 1 and every other keeps its number. Nothing here writes a store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "procurement/tedarik/talep.h"

namespace morvel::tedarik {

struct CevrilmisTeklif {
  TeklifSatiri satir = {};
  /// The unit price in the target currency to 4 decimals, and the line's amount to 2; no values without a rate.
  std::optional<double> cevrilmis = {};
  std::optional<double> tutar = {};
};

struct KarsilastirmaSatiri {
  IhtiyacKalemi kalem = {};
  OrderedMap<std::string, CevrilmisTeklif> teklifler = {};  ///< By supplier id.
  std::vector<std::string> en_dusuk = {};                   ///< All who share the lowest price.
  std::vector<std::string> en_kisa = {};                    ///< All who share the shortest lead time.
  std::optional<std::string> secili = {};
  std::optional<double> secili_tutar = {};
};

struct TedarikciToplami {
  std::string id = {};
  std::string ad = {};
  double toplam = 0;
  int kapsam = 0;                         ///< The lines priced in a currency that has a rate.
  std::optional<double> toplam_tam = {};  ///< `toplam`, when those are all the lines.
  int kur_yok = 0;                        ///< The lines priced in a currency that has none.
  int kalem = 0;                          ///< The lines of the request.
};

struct TeklifKarsilastirmasi {
  std::string hedef_para = {};
  Kurlar kurlar = {};
  std::vector<std::string> eksik_kur = {};  ///< The quoted currencies without a rate, sorted.
  std::vector<TedarikciToplami> tedarikciler = {};
  std::vector<KarsilastirmaSatiri> kalemler = {};
  /// The cost of each line from its cheapest supplier, and the lines left out of it for want of a price.
  double karisim_toplam = 0;
  int karisim_eksik = 0;
  /// The same for the stored selection.
  double secili_toplam = 0;
  int secili_eksik = 0;
};

void to_json(Json& cikti, const CevrilmisTeklif& teklif);
void to_json(Json& cikti, const KarsilastirmaSatiri& satir);
void to_json(Json& cikti, const TedarikciToplami& toplam);
void to_json(Json& cikti, const TeklifKarsilastirmasi& karsilastirma);

/// The request's own rates laid over the user's.
Kurlar kur_haritasi(const TeklifTalebi& talep, const Json& ayar_kurlar = json::null());

/// Compares in `hedef_para`, by default in the request's own target currency.
TeklifKarsilastirmasi karsilastir(const TeklifTalebi& talep, const Json& ayar_kurlar = json::null(),
                                  std::string_view hedef_para = {});

// Proposals. One takes effect when it is stored with `talep_guncelle`.

/// The cheapest supplier of each line; among equals the fastest, and then the first to have quoted.
Secim en_ucuz_secim(const TeklifTalebi& talep, const Json& ayar_kurlar = json::null());
/// One supplier for every line that it quoted.
Secim tek_tedarikci_secim(const TeklifTalebi& talep, std::string_view tedarikci_id);

// Rows for the price list. Their prices have 4 decimals.

struct SatinalmaGuncellemesi {
  std::string kod = {};
  double fiyat_adet = 0;
  std::string tedarikci = {};  ///< The name; empty when the supplier has been deleted.
  std::optional<int> teslim_gun = {};
};

/// A plate has a thickness and a price by weight; a bar a section, a price by length and, when its weight is known,
/// both.
struct HammaddeGuncellemesi {
  std::string tur = {};
  std::string kalite = {};
  std::optional<double> kalinlik = {};
  std::string kesit = {};
  std::optional<double> fiyat_m = {};
  std::optional<double> fiyat_kg = {};
};

struct AtlananKalem {
  std::string anahtar = {};
  std::string neden = {};
};

/// Every selected line is in exactly one of the lists.
struct FiyatGuncellemesi {
  std::vector<SatinalmaGuncellemesi> satinalma = {};
  std::vector<HammaddeGuncellemesi> hammadde = {};
  std::vector<AtlananKalem> atlanan = {};
};

void to_json(Json& cikti, const SatinalmaGuncellemesi& satir);
void to_json(Json& cikti, const HammaddeGuncellemesi& satir);
void to_json(Json& cikti, const AtlananKalem& kalem);
void to_json(Json& cikti, const FiyatGuncellemesi& guncelleme);

/// The selected quotes as price-list rows in `hedef_para`, with plates weighed by their grade and the shop's
/// raw-material settings `hammadde_ayari`.
FiyatGuncellemesi maliyet_guncellemeleri(const TeklifTalebi& talep, std::string_view hedef_para,
                                         const Json& ayar_kurlar, const Json& hammadde_ayari);

}  // namespace morvel::tedarik
