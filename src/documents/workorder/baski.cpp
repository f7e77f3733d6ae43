// The work orders on paper: a page for each, with its parts and boxes to sign.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/clock.h"
#include "base/number.h"
#include "base/order.h"
#include "documents/workorder/workorder.h"
#include "formats/html/html.h"

namespace morvel::workorder {
namespace {

// A long word wraps within its cell, so that no name can push a column off the paper. A table that runs over several
// sheets repeats its head, which names the order, on each of them; its total stands once, at its end.
constexpr char kStil[] =
    R"css(@page{size:A4;margin:12mm} body{font:11.5px/1.4 Inter,-apple-system,Helvetica,Arial,sans-serif;color:#0F172A;margin:0;background:#E5E9F0;overflow-wrap:anywhere}
.sayfa{background:#fff;max-width:210mm;margin:14px auto;padding:14mm;box-shadow:0 2px 14px rgba(2,6,23,.12);page-break-after:always}
header{display:flex;justify-content:space-between;border-bottom:3px solid #1E40AF;padding-bottom:8px;margin-bottom:12px} h1{margin:0;font-size:20px;color:#1E40AF} .alt{color:#475569} .sag{text-align:right;font-size:11px;color:#334155}
table{border-collapse:collapse;width:100%;font-size:11px} th,td{border:1px solid #D9DEE6;padding:4px 6px;text-align:left;vertical-align:top} th{background:#EAF1FB} td.sayi{text-align:right} tfoot{display:table-row-group} tfoot td{font-weight:700;background:#F1F5F9}
thead tr.emir th{background:#fff;border:0;padding:0 0 4px;font-weight:600;color:#1E40AF} tr{page-break-inside:avoid}
.imza{display:grid;grid-template-columns:1fr 1fr 1fr;gap:24px;margin-top:36px} .imza div{border-top:1px solid #0F172A;padding-top:5px;font-size:11px;color:#475569}
.yazdir{position:fixed;top:12px;right:12px;background:#1E40AF;color:#fff;border:0;border-radius:8px;padding:8px 14px;font-weight:600;cursor:pointer}
@media screen{tr.emir{display:none}} @media print{body{background:#fff} .sayfa{box-shadow:none;margin:0;padding:0} .yazdir{display:none}})css";

// The document and each page are written in two halves around their pages and rows, which are appended between them:
// a long job's pages are put together in place and not copied again into a whole.
constexpr char kBelgeBasi[] =
    "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>İş emirleri {kok}</title>\n"
    "<style>{stil}</style></head>\n"
    "<body><button class=\"yazdir\" onclick=\"window.print()\">PDF / Yazdır</button>";
constexpr char kBelgeSonu[] = "</body></html>";

constexpr char kSayfaBasi[] =
    "<section class=\"sayfa\"><header><div><h1>İŞ EMRİ {no}</h1><div class=\"alt\">{operasyon} · {grup}</div></div>\n"
    "<div class=\"sag\">{kunye}</div></header>\n"
    "<table><thead><tr class=\"emir\"><th colspan=\"7\">İŞ EMRİ {no} · {operasyon} · {grup}</th></tr>\n"
    "<tr><th>Parça no</th><th>Ad</th><th>Adet</th><th>Malzeme / Bilgi</th><th>Süre (saat)</th>"
    "<th>Belge</th><th>Not</th></tr></thead><tbody>";
constexpr char kSayfaSonu[] =
    "</tbody>\n"
    "<tfoot><tr><td colspan=\"4\">Toplam planlanan süre</td><td class=\"sayi\">{toplam}</td><td colspan=\"2\"></td>"
    "</tr></tfoot></table>\n"
    "<div class=\"imza\"><div>Operatör / tarih</div><div>Kalite kontrol / tarih</div>"
    "<div>Gerçekleşen süre (saat): ______</div></div></section>";

/// The rows of one order. They point into the list that they were taken from.
using EmirSatirlari = std::vector<const WorkorderSatiri*>;

/// The orders in the order of first appearance, their rows in the order given; the rows of one order need not be
/// adjacent. They are pointed to rather than copied, so that a long list is not copied twice.
std::vector<EmirSatirlari> emirlere_ayir(std::span<const WorkorderSatiri> satirlar) {
  std::vector<EmirSatirlari> emirler;
  std::unordered_map<std::string_view, std::size_t> siralar;
  std::size_t son = 0;  // The order of the row before.
  for (const WorkorderSatiri& satir : satirlar) {
    // An order's rows usually follow one another, and then its number need not be looked up.
    if (emirler.empty() || emirler[son].front()->is_emri != satir.is_emri) {
      son = siralar.try_emplace(satir.is_emri, emirler.size()).first->second;
      if (son == emirler.size()) emirler.emplace_back();
    }
    emirler[son].push_back(&satir);
  }
  return emirler;
}

/// The box at the top right of every page.
html::Markup kunye(const Firma& firma, const KokBilgisi& kok, std::string_view baslangic) {
  html::Markup kutu = html::format("<b>{}</b><br>{} rev {} · {}<br>Tarih: {}", firma.antet_adi(), kok.objekt_id,
                                   kok.rev, kok.ad, clock::today().dotted());
  if (!baslangic.empty()) kutu += html::format(" · Plan başlangıcı: {}", baslangic);
  return kutu;
}

html::Markup tablo_satiri(const WorkorderSatiri& s) {
  return html::format(
      "<tr><td>{}</td><td>{}</td><td class='sayi'>{}</td><td>{}</td><td "
      "class='sayi'>{}</td><td>{}</td><td>{}</td></tr>",
      s.objekt_id, s.ad, s.adet, s.malzeme, s.saat ? num::fixed(*s.saat, 2) : "", s.belge, s.not_);
}

/// Appends the page of one order to `belge`.
void emir_sayfasi(std::string& belge, const EmirSatirlari& emir, const html::Markup& kunye) {
  const WorkorderSatiri& ilk = *emir.front();
  belge +=
      html::fill(kSayfaBasi, {{"no", ilk.is_emri}, {"operasyon", ilk.operasyon}, {"grup", ilk.grup}, {"kunye", kunye}})
          .str();
  for (const WorkorderSatiri* satir : emir) belge += tablo_satiri(*satir).str();
  const double saat = order::sum(emir, [](const WorkorderSatiri* s) { return s->saat.value_or(0); });
  belge += html::fill(kSayfaSonu, {{"toplam", num::fixed(saat, 2)}}).str();
}

}  // namespace

std::string workorder_html(std::span<const WorkorderSatiri> satirlar, const Firma& firma, const KokBilgisi& kok,
                           std::string_view baslangic) {
  const html::Markup kutu = kunye(firma, kok, baslangic);
  std::string belge = html::fill(kBelgeBasi, {{"kok", kok.objekt_id}, {"stil", html::raw(kStil)}}).str();
  for (const EmirSatirlari& emir : emirlere_ayir(satirlar)) emir_sayfasi(belge, emir, kutu);
  belge += kBelgeSonu;
  return belge;
}

}  // namespace morvel::workorder
