// The page that the shop sends to one supplier: a purchase order or a request for quotation from the purchase list.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "costing/satinalma/satinalma.h"
#include "model/antet/antet.h"

namespace morvel::workorder {

enum class FormTuru {
  siparis,  ///< With prices and a total.
  rfq,      ///< With empty columns for the supplier to fill in.
};

/// The kind that the front end names: anything but exactly "rfq" is an order.
constexpr FormTuru form_turu_oku(std::string_view tur) { return tur == "rfq" ? FormTuru::rfq : FormTuru::siparis; }

/// One HTML document with the lines whose supplier is exactly `tedarikci`; the empty text picks those without one.
/// Without a `teslim_adresi` the goods go to the firm's address.
std::string siparis_formu_html(std::span<const satinalma::SatinalmaSatiri> satirlar, std::string_view tedarikci,
                               const Firma& firma, const KokBilgisi& kok, std::string_view para,
                               FormTuru tur = FormTuru::siparis, std::string_view teslim_adresi = {},
                               std::string_view not_ = {});

}  // namespace morvel::workorder
