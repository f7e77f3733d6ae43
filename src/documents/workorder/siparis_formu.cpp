// Lays one supplier's lines of the purchase list out as an order or as a request for quotation.
#include "documents/workorder/siparis_formu.h"

#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/number.h"
#include "base/order.h"
#include "formats/html/html.h"

namespace morvel::workorder {
namespace {

using satinalma::SatinalmaSatiri;

// Builds one self-contained HTML page with its style sheet inside it. The public function picks
// the supplier's lines, has one of two builders make a TurParcalari for the kind of form, and
// fills a single template that both kinds share. The five leading columns are common to both
// kinds; the last three, the information box and the table's foot come from TurParcalari. The
// total and the rows are made from the same picked lines, so the two agree. No state is kept
// between calls.
constexpr char kStil[] =
    R"css(@page{size:A4;margin:12mm} body{font:11.5px/1.45 Inter,-apple-system,Helvetica,Arial,sans-serif;color:#0F172A;margin:0;background:#E5E9F0;overflow-wrap:anywhere}
.sayfa{background:#fff;max-width:210mm;margin:14px auto;padding:14mm;box-shadow:0 2px 14px rgba(2,6,23,.12)}
header{display:flex;justify-content:space-between;border-bottom:3px solid #1E40AF;padding-bottom:10px;margin-bottom:14px} h1{margin:0;font-size:20px;color:#1E40AF;letter-spacing:.04em}
.meta{display:grid;grid-template-columns:1fr 1fr;gap:12px;margin-bottom:14px} .kutu{border:1px solid #D9DEE6;border-radius:8px;padding:8px 10px} .kutu b{display:block;color:#64748B;font-size:10px;text-transform:uppercase;letter-spacing:.06em;margin-bottom:3px}
table{border-collapse:collapse;width:100%;font-size:11px} th,td{border:1px solid #D9DEE6;padding:4px 6px;text-align:left;vertical-align:top} th{background:#EAF1FB} td.sayi{text-align:right;white-space:nowrap} .k{color:#64748B;font-size:10px}
tfoot td{font-weight:700;background:#F1F5F9} .kosul{margin-top:14px;font-size:11px;color:#334155} .imza{display:grid;grid-template-columns:1fr 1fr;gap:40px;margin-top:34px} .imza div{border-top:1px solid #0F172A;padding-top:5px;font-size:11px;color:#475569}
.yazdir{position:fixed;top:12px;right:12px;background:#1E40AF;color:#fff;border:0;border-radius:8px;padding:8px 14px;font-weight:600;cursor:pointer}
@media print{body{background:#fff} .sayfa{box-shadow:none;margin:0;padding:0} .yazdir{display:none}}
)css";

// The table has eight columns: five written here and three from {sutunlar}. The rows and the total
// must add up to eight as well. The line break between {adres} and {iletisim} shows on the page
// only because their span is set to pre-line. {toplam} stands outside the tbody, since it brings
// its own tfoot or nothing.
constexpr char kForm[] =
    "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>{baslik} {no}</title>\n"
    "<style>{stil}</style></head>\n"
    "<body><button class=\"yazdir\" onclick=\"window.print()\">PDF / Yazdır</button><section class=\"sayfa\">\n"
    "<header><div><h1>{baslik}</h1><div style=\"color:#475569\">{no} · {tarih}</div></div>\n"
    "<div style=\"text-align:right\"><b>{antet_adi}</b><br>"
    "<span style=\"color:#475569;white-space:pre-line\">{adres}\n{iletisim}</span></div></header>\n"
    "<div class=\"meta\"><div class=\"kutu\"><b>Tedarikçi</b>{tedarikci}</div>"
    "<div class=\"kutu\"><b>Proje / referans</b>{proje}</div>\n"
    "<div class=\"kutu\"><b>Teslim adresi</b>{teslim_adresi}</div>"
    "<div class=\"kutu\"><b>{bilgi_basligi} bilgisi</b>{bilgi}</div></div>\n"
    "<table><thead><tr><th>#</th><th>Parça no</th><th>Açıklama / Norm</th><th>Adet</th><th>Birim</th>{sutunlar}</tr>"
    "</thead>\n"
    "<tbody>{satirlar}</tbody>{toplam}</table>\n"
    "<div class=\"kosul\">{not}</div>\n"
    "<div class=\"imza\"><div>{yetkili} — yetkili</div><div>{onaylayan} — onay</div></div></section></body></html>";

/// All in which the two kinds of form differ.
struct TurParcalari {
  std::string_view baslik;
  // Begins the form's number, so that an order and a request for the same root on the same day are
  // told apart.
  std::string_view no_oneki;
  // The template adds "bilgisi" after it, so "Sipariş" is shown as "Sipariş bilgisi".
  std::string_view bilgi_basligi;
  html::Markup bilgi;
  // Exactly three heading cells, in the order of the cells that `son_hucreler` makes.
  html::Markup son_sutunlar;
  // Makes the last three cells of one row. A plain function pointer is enough, as neither kind
  // needs captured state; a lambda given here must capture nothing.
  html::Markup (*son_hucreler)(const SatinalmaSatiri&);
  // A whole tfoot, or empty for a form without a total.
  html::Markup toplam;
};

// A missing amount gives an empty cell, while an amount of zero is still written as a number.
std::string tutar_metni(std::optional<double> tutar) { return tutar ? num::grouped_en(*tutar, 2) : ""; }

// Each value that the line lacks leaves its cell empty, but the cell itself is still written, so
// the columns stay in line.
html::Markup fiyat_hucreleri(const SatinalmaSatiri& s) {
  return html::format("<td class='sayi'>{}</td><td class='sayi'>{}</td><td>{}</td>", tutar_metni(s.birim_fiyat),
                      tutar_metni(s.tutar), s.teslim_gun ? fmt::format("{} gün", *s.teslim_gun) : "");
}

// Expects the lines of one supplier only, since it sums all that it is given. The foot's label
// spans six columns, the five common ones and the unit price, which puts the total under "Tutar";
// an empty cell then closes the eighth.
TurParcalari siparis_parcalari(std::span<const SatinalmaSatiri> satirlar, std::string_view para) {
  // A line without an amount adds nothing to the total; with no lines at all the total is zero.
  const double toplam = order::sum(satirlar, [](const SatinalmaSatiri& s) { return s.tutar.value_or(0); });
  return {.baslik = "SATINALMA SİPARİŞİ",
          .no_oneki = "PO",
          .bilgi_basligi = "Sipariş",
          .bilgi = html::format("Para birimi: {} · Fiyatlar KDV hariç", para),
          .son_sutunlar = html::raw("<th>Birim fiyat</th><th>Tutar</th><th>Teslim</th>"),
          .son_hucreler = fiyat_hucreleri,
          .toplam = html::format(
              "<tfoot><tr><td colspan=\"6\">Toplam ({})</td><td class=\"sayi\">{}</td><td></td></tr></tfoot>", para,
              tutar_metni(toplam))};
}

// Takes neither lines nor currency, because the supplier is to fill in the prices. The three empty
// cells keep each row as wide as the heading.
TurParcalari talep_parcalari() {
  return {.baslik = "FİYAT TALEBİ (RFQ)",
          .no_oneki = "RFQ",
          .bilgi_basligi = "İstenen",
          .bilgi = "Lütfen birim fiyat, teslim süresi ve geçerliliği bildiriniz.",
          .son_sutunlar = html::raw("<th>Birim fiyat</th><th>Teslim süresi</th><th>Not</th>"),
          .son_hucreler = [](const SatinalmaSatiri&) { return html::raw("<td></td><td></td><td></td>"); },
          .toplam = {}};
}

// The coating follows the norm after a dot, and the dot is left out when there is no coating. The
// quantity is written without trailing zeros, so 4.0 is shown as 4 and 2.5 as 2.5.
html::Markup tablo_satirlari(std::span<const SatinalmaSatiri> satirlar, const TurParcalari& tur) {
  // Counts within this form, from 1, and not by the line's place in the whole purchase list.
  int sira = 0;
  return html::each(satirlar, [&](const SatinalmaSatiri& s) {
    return html::format(
        "<tr><td>{}</td><td>{}</td><td>{}<br><span class='k'>{}{}</span></td><td "
        "class='sayi'>{:g}</td><td>{}</td>{}</tr>",
        ++sira, s.objekt_id, s.ad, s.norm, s.kaplama.empty() ? "" : " · " + s.kaplama, s.toplam_adet, s.birim,
        tur.son_hucreler(s));
  });
}

}  // namespace

std::string siparis_formu_html(std::span<const SatinalmaSatiri> satirlar, std::string_view tedarikci,
                               const Firma& firma, const KokBilgisi& kok, std::string_view para, FormTuru tur,
                               std::string_view teslim_adresi, std::string_view not_) {
  // Copies of the matching lines, in the order of the list. They are picked before the form's
  // parts are made, because the order's total is summed from them.
  std::vector<SatinalmaSatiri> secilenler;
  std::ranges::copy_if(satirlar, std::back_inserter(secilenler),
                       [&](const SatinalmaSatiri& s) { return s.tedarikci == tedarikci; });
  const TurParcalari form = tur == FormTuru::rfq ? talep_parcalari() : siparis_parcalari(secilenler, para);
  // Read once, so that the form's number and the date printed beside it cannot fall on different
  // days around midnight.
  const Date bugun = clock::today();

  // The names here must match the placeholders of the template. The style goes in as raw markup
  // through a placeholder of its own, which keeps the braces of its CSS out of the template's
  // text. An empty supplier gets a text in its box and another on the signature line, and the
  // delivery address falls back to the firm's address and then to a dash.
  return html::fill(kForm, {{"stil", html::raw(kStil)},
                            {"baslik", form.baslik},
                            {"no", html::format("{}-{}-{}", form.no_oneki, kok.objekt_id, bugun.format("%Y%m%d"))},
                            {"tarih", bugun.dotted()},
                            {"antet_adi", firma.antet_adi()},
                            {"adres", firma.adres},
                            {"iletisim", firma.iletisim},
                            {"tedarikci", html::first_filled({tedarikci, "(tedarikçi atanmamış kalemler)"})},
                            {"proje", html::format("{} rev {} · {}", kok.objekt_id, kok.rev, kok.ad)},
                            {"teslim_adresi", html::first_filled({teslim_adresi, firma.adres, "—"})},
                            {"bilgi_basligi", form.bilgi_basligi},
                            {"bilgi", form.bilgi},
                            {"sutunlar", form.son_sutunlar},
                            {"satirlar", tablo_satirlari(secilenler, form)},
                            {"toplam", form.toplam},
                            {"not", not_},
                            {"yetkili", firma.ad},
                            {"onaylayan", html::first_filled({tedarikci, "Tedarikçi"})}})
      .str();
}

}  // namespace morvel::workorder
