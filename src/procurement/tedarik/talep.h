// Requests for quotation, the quotes that suppliers answer them with, and the choice among those.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "procurement/tedarik/degerler.h"
#include "procurement/tedarik/ihtiyac.h"

namespace morvel::tedarik {

/// One supplier's offer for one line.
struct TeklifSatiri {
  double fiyat = 0;  ///< Of one unit of the line.
  std::string para = {};
  std::optional<int> termin = {};  ///< The lead time in days.
  std::string not_ = {};

  bool operator==(const TeklifSatiri&) const = default;
};

/// By line key.
using TeklifSatirlari = OrderedMap<std::string, TeklifSatiri>;

struct GelenTeklif {
  std::string tarih = {};
  std::string kaynak = {};  ///< "elle" when typed in, "excel" when imported.
  std::string dosya = {};   ///< The name of the imported workbook.
  TeklifSatirlari satirlar = {};

  bool operator==(const GelenTeklif&) const = default;
};

/// By currency code: what one unit of it is worth in the target currency.
using Kurlar = OrderedMap<std::string, double>;
/// By line key: the id of the chosen supplier, who has quoted that line.
using Secim = OrderedMap<std::string, std::string>;

struct TeklifTalebi {
  std::string id = {};
  std::string no = {};  ///< "RFQ-0001". No number is given twice.
  Proje proje = {};
  std::string tarih = {};
  std::string son_tarih = {};  ///< When the quotes are due.
  std::string notlar = {};
  std::string para = VARSAYILAN_PARA;  ///< That of a quoted price which names no other.
  std::string hedef_para = {};         ///< That in which quotes are compared.
  Kurlar kurlar = {};
  std::vector<std::string> tedarikciler = {};  ///< The ids of those who are asked.
  std::vector<IhtiyacKalemi> kalemler = {};
  OrderedMap<std::string, GelenTeklif> teklifler = {};  ///< By supplier id, in the order of arrival.
  Secim secim = {};

  /// The keys of `kalemler`.
  OrderedSet<std::string> anahtarlar() const;
  /// The supplier's offer for a line, or null.
  const TeklifSatiri* teklif_satiri(std::string_view tedarikci_id, std::string_view anahtar) const;
  /// The same for a supplier who is to be chosen. Throws InvalidValue when there is no price.
  const TeklifSatiri& secilen_satir(std::string_view tedarikci_id, std::string_view anahtar) const;

  bool operator==(const TeklifTalebi&) const = default;
};

void to_json(Json& cikti, const TeklifSatiri& satir);
void to_json(Json& cikti, const GelenTeklif& teklif);
void to_json(Json& cikti, const TeklifTalebi& talep);

// Requests

/// All requests, or those of one project id, oldest first.
std::vector<TeklifTalebi> talep_liste(std::optional<std::string_view> proje = {});
std::optional<TeklifTalebi> talep_bul(std::string_view tid);

struct TalepSecenekleri {
  Cell son_tarih = {};
  std::string notlar = {};
  std::vector<std::string> tedarikciler = {};
  std::string para = VARSAYILAN_PARA;
  Bugun bugun = {};
};

/// Stores a request under the next number. `kalemler` is a list of requirement lines and typed ones: at least one, and
/// no key twice.
TeklifTalebi talep_olustur(const Proje& proje, const Json& kalemler, const TalepSecenekleri& secenekler = {});

/// Applies those of `son_tarih`, `notlar`, `tedarikciler`, `hedef_para`, `kurlar` and `secim` that `alanlar` has. Rates
/// are laid over the stored ones, and one that is not above 0 is removed; the selection is replaced whole.
TeklifTalebi talep_guncelle(std::string_view tid, const Json& alanlar);

/// False when there is none.
bool talep_sil(std::string_view tid);

// Quotes

/// What a supplier wrote into the workbook of a request.
struct TeklifOkuma {
  std::string talep_no = {};
  std::string tedarikci = {};
  TeklifSatirlari satirlar = {};           ///< A currency that was left blank is empty.
  std::vector<std::string> uyarilar = {};  ///< About rows that were skipped or changed.
  /// The quantity that each priced row shows, by key, where the workbook has the column; not stored.
  OrderedMap<std::string, double> miktarlar = {};
};

struct TeklifKayitSonucu {
  TeklifTalebi talep = {};
  std::vector<std::string> bilinmeyen = {};               ///< The given keys that are no lines of the request.
  std::optional<std::vector<std::string>> uyarilar = {};  ///< Only an import has them.
};

void to_json(Json& cikti, const TeklifOkuma& okuma);
void to_json(Json& cikti, const TeklifKayitSonucu& sonuc);

/// Reads a returned workbook by its labels, in either language, wherever the supplier has moved rows and columns.
/// Throws InvalidValue for a file that is damaged, too large or no such workbook.
TeklifOkuma teklif_excel_oku(const std::filesystem::path& yol);

/// Stores a supplier's quote in place of any earlier one. `satirlar` maps line keys to `fiyat`, `para`, `termin` and
/// `not`; a line without a price above 0 is left out, and so is the choice of this supplier for it.
TeklifKayitSonucu teklif_kaydet(std::string_view tid, std::string_view tedarikci_id, const Json& satirlar,
                                std::string_view kaynak = "elle", Bugun bugun = {}, std::string_view dosya = {});

/// Reads a returned workbook and stores it as that supplier's quote. Refuses the workbook of another request.
TeklifKayitSonucu teklif_ice_al(std::string_view tid, std::string_view tedarikci_id, const std::filesystem::path& yol,
                                Bugun bugun = {});

/// Removes the supplier's quote and every choice of that supplier.
TeklifTalebi teklif_sil(std::string_view tid, std::string_view tedarikci_id);

}  // namespace morvel::tedarik
