// What heads a printed document: the firm that issues it and the product that it is about.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel {

/// The shop, as its settings describe it.
struct Firma {
  std::string ad = {};
  std::string logo = {};   ///< A file path, an address or a data URI.
  std::string adres = {};  ///< May have several lines.
  std::string iletisim = {};

  /// The name on a letterhead. Until the shop has entered its own, the letterhead says so: a document never goes out
  /// in another company's name.
  std::string_view antet_adi() const { return ad.empty() ? ADSIZ : std::string_view(ad); }

  static constexpr std::string_view ADSIZ = "Firma adı ayarlanmadı";
};

/// The root item of a parts list.
struct KokBilgisi {
  std::string objekt_id = {};
  std::string rev = {};
  std::string ad = {};
  double adet = 1;  ///< The products to be made.
};

}  // namespace morvel

namespace morvel::antet {

/// The settings block `firma`. What it lacks is empty.
Firma firma_oku(const Json& blok);

KokBilgisi kok_bilgisi(const Kalem& kok);

/// The product's own logo as a "data:" URI; no value when the front end has installed none.
/// Throws SystemError when it is there and cannot be read.
std::optional<std::string> urun_logosu();

}  // namespace morvel::antet
