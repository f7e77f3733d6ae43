// Traceability for the customer: as a sheet, a workbook, a page, and a data book of the certificates themselves.
// A document is English when `dil` is exactly "en", else Turkish.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/antet/antet.h"
#include "model/sayfa/sayfa.h"
#include "procurement/sertifika/izlenebilirlik.h"
#include "procurement/tedarik/degerler.h"

namespace morvel::sertifika {

/// Twelve cells for each row of the result.
std::vector<Row> tablo_satirlari(const IzlenebilirlikSonucu& sonuc, std::string_view dil = "tr");

/// "İzlenebilirlik": that table with its uncertified rows highlighted, and below it the coverage and the warnings.
Sayfa sayfa(const IzlenebilirlikSonucu& sonuc, std::string_view dil = "tr");

/// Writes that sheet as a workbook of its own. Creates the folder; gives `yol`.
std::filesystem::path excel_yaz(const IzlenebilirlikSonucu& sonuc, const std::filesystem::path& yol,
                                std::string_view dil = "tr");

/// The same as a page.
std::string rapor_html(const IzlenebilirlikSonucu& sonuc, const tedarik::Proje& proje, const Firma& firma = {},
                       std::string_view dil = "tr");

struct DatabookSonucu {
  std::filesystem::path klasor = {};
  std::filesystem::path dizin_html = {};
  std::filesystem::path dizin_xlsx = {};
  std::optional<std::filesystem::path> birlesik_pdf = {};
  std::string pdf_not = {};  ///< Why the PDF files could not be merged.
  int sertifika = 0;
  int kopyalanan = 0;
  std::vector<std::string> dosyasiz = {};  ///< The numbers of the certificates that have no document.
};

void to_json(Json& cikti, const DatabookSonucu& sonuc);

/// Puts into `klasor` a numbered copy of each certificate that the rows use, an index as a workbook and as a page, and
/// the PDF copies merged into one with bookmarks. Files of earlier runs stay unless they are written anew.
DatabookSonucu databook_yaz(const std::filesystem::path& klasor, const tedarik::Proje& proje,
                            const IzlenebilirlikSonucu& sonuc, std::string_view dil = "tr");

}  // namespace morvel::sertifika
