// The markup and the style sheet of the certificate pages.
#include "procurement/sertifika/web_sayfasi.h"

namespace morvel::sertifika {
namespace {

// Renders a filled WebSayfasi as one complete HTML document with the style sheet embedded, so the
// page refers to no other file. The table body arrives as finished markup: the traceability report
// wraps the cells from html_hucreleri in its own row element and can thus put a class on a row.
constexpr char CSS[] =
    "body{font:13px/1.45 "
    "Inter,-apple-system,Helvetica,Arial,sans-serif;color:#0F172A;margin:28px;overflow-wrap:anywhere}"
    "h1{color:#1E40AF;margin:0 0 4px}"
    "table{border-collapse:collapse;width:100%;margin-top:12px}"
    "th,td{border:1px solid #CBD5E1;padding:4px 7px;text-align:left}"
    "th{background:#1E40AF;color:#fff}"
    "tr.eksik td{background:#FEE2E2;font-weight:600}"
    ".kapsam{font-size:15px;margin:8px 0}"
    "small{color:#64748B}";

}  // namespace

std::string WebSayfasi::metin() const {
  const auto sutun = [](const std::string& ad) { return html::format("<th>{}</th>", ad); };
  // The arguments fill the braces purely by position, so a change to the template needs the same
  // change in their order.
  return html::format(
             R"(<!doctype html><html lang="{}"><head><meta charset="utf-8"><title>{}</title><style>{}</style></head>)"
             "<body><h1>{}</h1><small>{}</small>{}<table><thead><tr>{}</tr></thead><tbody>{}</tbody></table>"
             "</body></html>",
             ceviri::DIL_KODU[dil], pencere_adi, html::raw(CSS), baslik, alt_baslik, ozet, html::each(sutunlar, sutun),
             satirlar)
      .str();
}

// Gives the cells without a surrounding row element, which is left to the caller.
html::Markup html_hucreleri(const Row& satir) {
  return html::each(satir, [](const Cell& hucre) { return html::format("<td>{}</td>", hucre); });
}

std::string proje_satiri(const tedarik::Proje& proje) { return fmt::format("{} {} {}", proje.id, proje.rev, proje.ad); }

}  // namespace morvel::sertifika
