// The printable quotation: one self-contained HTML page for A4. It is made from the report's sheets, so that it always
// shows the report's figures.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "model/antet/antet.h"
#include "model/sayfa/sayfa.h"

namespace morvel::quotedoc {

/// The terms of a quotation. One that is empty is not printed.
struct TeklifKosullari {
  std::string musteri = {};
  int gecerlilik_gun = 30;  ///< In calendar days from today.
  std::string teslim = {};
  std::string odeme = {};
  std::string notlar = {};
  std::string hazirlayan = {};
};

/// The settings block `teklif`. A validity that is missing, the number 0 or unreadable is the default one.
TeklifKosullari kosullari_oku(const Json& blok);

/// `sayfalar` may be a report in either language; the document is English when `dil` is exactly "en". A sheet that is
/// missing leaves its figures empty or 0. Throws InvalidValue for a total of the quotation sheet that is no number.
std::string teklif_html(std::span<const Sayfa> sayfalar, const Firma& firma, const KokBilgisi& kok,
                        std::string_view dosya_adi, std::string_view para, const TeklifKosullari& teklif = {},
                        std::string_view dil = "tr");

/// Writes that document to `hedef`, whose folder must exist, and gives `hedef` back.
std::filesystem::path teklif_yaz(std::span<const Sayfa> sayfalar, const Firma& firma, const KokBilgisi& kok,
                                 std::string_view dosya_adi, std::string_view para, const std::filesystem::path& hedef,
                                 const TeklifKosullari& teklif = {}, std::string_view dil = "tr");

/// For each row of the report's tree sheet "level|position|number|parent's number". The front end names its own tree
/// rows by the same rule. Throws InvalidValue for a row without these cells or with a level that is no whole number.
std::vector<std::string> agac_kimlikleri(std::span<const Row> satirlar);

}  // namespace morvel::quotedoc
