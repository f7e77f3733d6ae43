// Requests and orders on paper: workbooks and A4 pages for suppliers, and the report's order-tracking sheet.
// A document is English when `dil` is exactly "en", else Turkish.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/antet/antet.h"
#include "model/sayfa/sayfa.h"
#include "procurement/tedarik/siparis.h"
#include "procurement/tedarik/talep.h"
#include "procurement/tedarik/tedarikci.h"

namespace morvel::tedarik {

/// Writes the workbook that a supplier fills in and `teklif_excel_oku` reads back. Creates the folder; gives `yol`.
std::filesystem::path talep_excel_yaz(const TeklifTalebi& talep, const std::filesystem::path& yol,
                                      const Firma& firma = {}, const std::optional<TedarikciKaydi>& tedarikci = {},
                                      std::string_view dil = "tr");

/// The request as a page with blank columns for the supplier's answers.
std::string talep_html(const TeklifTalebi& talep, const Firma& firma = {},
                       const std::optional<TedarikciKaydi>& tedarikci = {}, std::string_view dil = "tr");

/// Creates the folder; gives `yol`.
std::filesystem::path siparis_excel_yaz(const SiparisKaydi& siparis, const std::filesystem::path& yol,
                                        const Firma& firma = {}, std::string_view dil = "tr");

std::string siparis_html(const SiparisKaydi& siparis, const Firma& firma = {}, std::string_view dil = "tr");

/// "Sipariş Takibi": a row for each order, and below them one for each order line. No value without orders.
std::optional<Sayfa> siparis_sayfasi(std::span<const SiparisKaydi> siparisler, std::string_view dil = "tr",
                                     Bugun bugun = {});

}  // namespace morvel::tedarik
