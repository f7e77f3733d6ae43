// The work orders on paper: a page for each, with its parts and boxes to sign.
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/clock.h"
#include "base/number.h"
#include "base/order.h"
#include "documents/workorder/workorder.h"
#include "formats/html/html.h"
#include "services/ceviri/ceviri.h"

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
// a long job's pages are put together in place and not copied again into a whole. Their words are filled in the
// document's language.
constexpr char kBelgeBasi[] =
    "<!doctype html><html lang=\"{dil}\"><head><meta charset=\"utf-8\"><title>{is_emirleri} {kok}</title>\n"
    "<style>{stil}</style></head>\n"
    "<body><button class=\"yazdir\" onclick=\"window.print()\">{yazdir}</button>";
constexpr char kBelgeSonu[] = "</body></html>";

constexpr char kSayfaBasi[] =
    "<section class=\"sayfa\"><header><div><h1>{is_emri} {no}</h1><div class=\"alt\">{operasyon} · {grup}</div></div>\n"
    "<div class=\"sag\">{kunye}</div></header>\n"
    "<table><thead><tr class=\"emir\"><th colspan=\"7\">{is_emri} {no} · {operasyon} · {grup}</th></tr>\n"
    "{sutunlar}</thead><tbody>";
constexpr char kSayfaSonu[] =
    "</tbody>\n"
    "<tfoot><tr><td colspan=\"4\">{toplam_sure}</td><td class=\"sayi\">{toplam}</td><td colspan=\"2\"></td>"
    "</tr></tfoot></table>\n"
    "<div class=\"imza\"><div>{operator}</div><div>{kalite}</div><div>{gerceklesen}</div></div></section>";

constexpr std::array<std::string_view, 7> kSutunlar{"Parça no",    "Ad",    "Adet", "Malzeme / Bilgi",
                                                    "Süre (saat)", "Belge", "Not"};

/// The words that every page repeats, in the document's language, and the language itself.
struct Sozcukler {
  std::string_view dil;
  html::Markup is_emri;
  html::Markup sutunlar;
  html::Markup toplam_sure;
  html::Markup imzalar[3];

  explicit Sozcukler(std::string_view dil_)
      : dil(dil_),
        is_emri(ceviri::cevir("İŞ EMRİ", dil)),
        toplam_sure(ceviri::cevir("Toplam planlanan süre", dil)),
        imzalar{html::Markup(ceviri::cevir("Operatör / tarih", dil)),
                html::Markup(ceviri::cevir("Kalite kontrol / tarih", dil)),
                html::Markup(ceviri::cevir("Gerçekleşen süre (saat): ______", dil))} {
    sutunlar = html::raw("<tr>");
    for (const std::string_view sutun : kSutunlar) sutunlar += html::format("<th>{}</th>", ceviri::cevir(sutun, dil));
    sutunlar += html::raw("</tr>");
  }

  /// A text that the engine wrote into a row, in the document's language; the list's own stay as they are.
  std::string metin(std::string_view yazilan, std::string_view baglam = {}) const {
    return baglam.empty() ? ceviri::cevir(yazilan, dil) : ceviri::cevir(yazilan, dil, baglam);
  }
};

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
html::Markup kunye(const Firma& firma, const KokBilgisi& kok, std::string_view baslangic, const Sozcukler& s) {
  html::Markup kutu = html::format("<b>{}</b><br>{} rev {} · {}<br>{}: {}", s.metin(firma.antet_adi()), kok.objekt_id,
                                   kok.rev, kok.ad, s.metin("Tarih"), clock::today().dotted());
  if (!baslangic.empty()) kutu += html::format(" · {}: {}", s.metin("Plan başlangıcı"), baslangic);
  return kutu;
}

/// The part's number, the drawing files and the count are the list's; its name, material and note may be ours.
html::Markup tablo_satiri(const WorkorderSatiri& r, const Sozcukler& s) {
  return html::format(
      "<tr><td>{}</td><td>{}</td><td class='sayi'>{}</td><td>{}</td><td "
      "class='sayi'>{}</td><td>{}</td><td>{}</td></tr>",
      r.objekt_id, s.metin(r.ad), r.adet, s.metin(r.malzeme), r.saat ? num::fixed(*r.saat, 2) : "",
      belge_metni(r.belge, r.belge_okunamadi, s.dil), s.metin(r.not_));
}

/// Appends the page of one order to `belge`.
void emir_sayfasi(std::string& belge, const EmirSatirlari& emir, const html::Markup& kunye, const Sozcukler& s) {
  const WorkorderSatiri& ilk = *emir.front();
  belge += html::fill(kSayfaBasi, {{"is_emri", s.is_emri},
                                   {"no", ilk.is_emri},
                                   {"operasyon", s.metin(ilk.operasyon, "operasyon")},
                                   {"grup", s.metin(ilk.grup)},
                                   {"kunye", kunye},
                                   {"sutunlar", s.sutunlar}})
               .str();
  for (const WorkorderSatiri* satir : emir) belge += tablo_satiri(*satir, s).str();
  const double saat = order::sum(emir, [](const WorkorderSatiri* r) { return r->saat.value_or(0); });
  belge += html::fill(kSayfaSonu, {{"toplam_sure", s.toplam_sure},
                                   {"toplam", num::fixed(saat, 2)},
                                   {"operator", s.imzalar[0]},
                                   {"kalite", s.imzalar[1]},
                                   {"gerceklesen", s.imzalar[2]}})
               .str();
}

}  // namespace

std::string workorder_html(std::span<const WorkorderSatiri> satirlar, const Firma& firma, const KokBilgisi& kok,
                           std::string_view baslangic, std::string_view dil) {
  const Sozcukler s(dil == "en" ? "en" : "tr");
  const html::Markup kutu = kunye(firma, kok, baslangic, s);
  std::string belge = html::fill(kBelgeBasi, {{"dil", s.dil},
                                              {"is_emirleri", s.metin("İş emirleri")},
                                              {"kok", kok.objekt_id},
                                              {"stil", html::raw(kStil)},
                                              {"yazdir", s.metin("PDF / Yazdır")}})
                          .str();
  for (const EmirSatirlari& emir : emirlere_ayir(satirlar)) emir_sayfasi(belge, emir, kutu, s);
  belge += kBelgeSonu;
  return belge;
}

}  // namespace morvel::workorder
