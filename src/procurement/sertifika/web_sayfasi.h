// The plain page that the traceability report and the data book's index share. Internal to this library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/html/html.h"
#include "procurement/tedarik/degerler.h"
#include "services/ceviri/dil.h"

namespace morvel::sertifika {

struct WebSayfasi {
  ceviri::Dil dil = ceviri::Dil::kTr;
  std::string pencere_adi = {};
  std::string_view baslik = {};
  std::string alt_baslik = {};
  html::Markup ozet = {};  ///< Between the headings and the table.
  std::vector<std::string> sutunlar = {};
  html::Markup satirlar = {};

  std::string metin() const;
};

/// A `td` for each cell.
html::Markup html_hucreleri(const Row& satir);

/// The id, the revision and the name, with blanks between them.
std::string proje_satiri(const tedarik::Proje& proje);

}  // namespace morvel::sertifika
