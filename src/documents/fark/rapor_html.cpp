// The printable revision report: both revisions, key figures, badges by kind, the impact and every change.
#include <fmt/core.h>

#include <array>

#include "base/clock.h"
#include "base/log.h"
#include "base/number.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "documents/fark/eslestirme.h"
#include "formats/html/html.h"

namespace morvel::fark {
namespace {

constexpr Logger kLog("fark");

// The labels of one language. Both tables below fill it by position and every field has the same
// type, so a field added or moved here must be added or moved at the same place in both; a swap of
// two labels still compiles. The title, the headings and the button take their labels unescaped,
// so those must be written as valid HTML text.
struct Etiketler {
  std::string_view dil, dugme, baslik, eski, yeni, ozet, etki, farklar, kalem, kg, fark, cizim, sinif, hammadde, satin,
      ust, tur, yol, sinifb, yok, imza, onay, alt;
};

constexpr Etiketler TURKCE{"tr",
                           "Yazdır",
                           "REVİZYON KARŞILAŞTIRMA RAPORU",
                           "Önceki",
                           "Yeni",
                           "Özet",
                           "Etki analizi",
                           "Değişiklikler",
                           "Kalem",
                           "Ağırlık kg (hammadde + satınalma)",
                           "Fark",
                           "Yeniden kontrol edilecek çizimler",
                           "Sınıf bazında ağırlık",
                           "Hammadde grupları",
                           "Satınalma kalemleri (etkin adet)",
                           "Etkilenen seviye-1 gruplar",
                           "Tür",
                           "Yol",
                           "Sınıf",
                           "Fark yok.",
                           "İnceleyen",
                           "Onaylayan",
                           "Brevit Morvel ile hazırlanmıştır"};

constexpr Etiketler INGILIZCE{"en",
                              "Print",
                              "REVISION COMPARISON REPORT",
                              "Previous",
                              "New",
                              "Summary",
                              "Impact",
                              "Changes",
                              "Items",
                              "Weight kg (raw mat. + purchased)",
                              "Changes",
                              "Drawings to re-check",
                              "Weight by class",
                              "Raw material groups",
                              "Purchased items (effective qty)",
                              "Affected level-1 groups",
                              "Type",
                              "Path",
                              "Class",
                              "No differences.",
                              "Reviewed by",
                              "Approved by",
                              "Prepared with Brevit Morvel"};

/// The colour of each kind's badge; the others are slate.
constexpr std::pair<std::string_view, std::string_view> RENK[] = {
    {"ÇIKTI", "#B91C1C"},   {"EKLENDİ", "#15803D"},      {"PARÇA NO", "#B45309"}, {"TAŞINDI", "#6D28D9"},
    {"MİKTAR", "#B45309"},  {"ETKİN MİKTAR", "#B45309"}, {"REV", "#1D4ED8"},      {"MALZEME", "#B45309"},
    {"KAPLAMA", "#B45309"}, {"AĞIRLIK", "#B45309"},      {"EBAT", "#B45309"},     {"ÇİZİM", "#1D4ED8"},
};
constexpr std::string_view ARDUVAZ = "#475569";

// The style sheet in pieces, joined by the report in this order. The print rules stand last
// because they override earlier rules of equal weight: placed before the page and button rules,
// they would lose to them, and the shadow and the button would appear on paper. The array's size
// is fixed, so a piece added or removed needs the 13 changed too.
constexpr std::array<std::string_view, 13> STIL{
    "@page{size:A4;margin:12mm} *{box-sizing:border-box} body{font:11.5px/1.45 Inter,-apple-system,Helvetica,Arial,"
    "sans-serif;color:#0F172A;margin:0;background:#E5E9F0;overflow-wrap:anywhere}",
    ".sayfa{background:#fff;max-width:210mm;margin:16px auto;padding:14mm;box-shadow:0 2px 16px rgba(2,6,23,.12)}",
    "header{display:flex;justify-content:space-between;align-items:flex-start;border-bottom:3px solid #1E40AF;"
    "padding-bottom:10px;margin-bottom:12px} h1{margin:0;font-size:18px;color:#1E40AF;letter-spacing:.04em}",
    "h2{font-size:12.5px;color:#1E40AF;margin:16px 0 6px;border-bottom:1px solid #CBD5E1;text-transform:uppercase;"
    "letter-spacing:.02em} h3{font-size:12px;margin:12px 0 4px} h3 small{color:#64748B;font-weight:400}",
    ".rev{display:grid;grid-template-columns:1fr 40px 1fr;gap:10px;align-items:center;margin:10px 0} .rev "
    ".k{border:1px "
    "solid #D9DEE6;border-radius:8px;padding:8px 10px} .rev .k b{display:block;font-size:13px} .rev .k "
    "span{color:#475569;font-size:11px} .rev .ok{text-align:center;font-size:22px;color:#1E40AF}",
    ".kutular{display:grid;grid-template-columns:repeat(6,1fr);gap:8px;margin:10px 0} .kutu{border:1px solid "
    "#D9DEE6;border-radius:8px;padding:7px 9px} .kutu small{display:block;color:#64748B;font-size:9.5px;"
    "text-transform:uppercase;letter-spacing:.05em} .kutu b{font-size:15px}",
    ".rozet{display:inline-block;color:#fff;border-radius:999px;padding:2px 9px;font-size:10.5px;margin:2px 4px 2px "
    "0;font-weight:600} .nokta{display:inline-block;width:9px;height:9px;border-radius:3px;margin-right:6px}",
    "table{border-collapse:collapse;width:100%;font-size:10.5px;margin-bottom:6px} th,td{border:1px solid "
    "#D9DEE6;padding:3px 6px;text-align:left;vertical-align:top} th{background:#EAF1FB} "
    "td.sayi{text-align:right;white-space:nowrap}",
    "td.eski{color:#B91C1C;background:#FEF2F2} td.yeni{color:#15803D;background:#F0FDF4} "
    "td.yol{color:#64748B;font-size:10px} .bos{color:#64748B}",
    ".imza{display:grid;grid-template-columns:1fr 1fr;gap:40px;margin-top:30px} .imza div{border-top:1px solid "
    "#0F172A;padding-top:5px;font-size:11px;color:#475569}",
    "footer{margin-top:18px;padding-top:6px;border-top:1px solid #CBD5E1;display:flex;justify-content:space-between;"
    "color:#64748B;font-size:10px}",
    ".yazdir{position:fixed;top:12px;right:12px;background:#1E40AF;color:#fff;border:0;border-radius:8px;padding:8px "
    "14px;font-weight:600;cursor:pointer}",
    "@media print{body{background:#fff} .sayfa{box-shadow:none;margin:0;padding:0;max-width:none} "
    ".yazdir{display:none} "
    "h2,h3{page-break-after:avoid} tr{page-break-inside:avoid}}",
};

std::string e(std::string_view metin) { return html::escape(metin); }

// The result goes straight into a style attribute, so it comes only from the constants above and
// never from the text of a row. "REV" gives #1D4ED8; "POS", which has no entry, gives the slate of
// ARDUVAZ.
std::string renk(std::string_view tur) {
  for (const auto& [ad, deger] : RENK) {
    if (ad == tur) return std::string(deger);
  }
  return std::string(ARDUVAZ);
}

std::string isaretli(double deger) { return num::general_signed(deger); }

// Writes rows as they are, one table cell for each cell of a row. Nothing compares the number of
// headings with the length of a row, so the caller must pass headings that fit. Headings and
// values are escaped here and must arrive as plain text. No rows give the "no differences" line in
// place of an empty table.
std::string tablo(std::span<const std::string_view> basliklar, const std::vector<Row>& satirlar, const Etiketler& et) {
  if (satirlar.empty()) return fmt::format(R"(<p class="bos">{}</p>)", et.yok);
  std::string sonuc = R"(<table class=""><thead><tr>)";
  for (const std::string_view baslik : basliklar) sonuc += "<th>" + e(baslik) + "</th>";
  sonuc += "</tr></thead><tbody>";
  for (const Row& satir : satirlar) {
    sonuc += "<tr>";
    for (const Cell& hucre : satir)
      sonuc += fmt::format(R"(<td class="{}">{}</td>)", hucre.is_number() ? "sayi" : "", e(goster(hucre)));
    sonuc += "</tr>";
  }
  return sonuc + "</tbody></table>";
}

// One table for each kind, with the rows of a kind in the order they have in `satirlar`. The kind
// moves into the heading with its count, so it has no column.
std::string degisiklikler(const std::vector<FarkSatiri>& satirlar, const Etiketler& et) {
  if (satirlar.empty()) return fmt::format(R"(<p class="bos">{}</p>)", et.yok);
  // The groups point into `satirlar` instead of copying its rows, which holds as long as the
  // vector is not changed while the tables are written.
  OrderedMap<std::string, std::vector<const FarkSatiri*>> gruplar;
  for (const FarkSatiri& s : satirlar) gruplar[s[kTur].text_or_empty()].push_back(&s);
  std::string sonuc;
  for (const auto& [tur, grup] : gruplar) {
    sonuc += fmt::format(
        R"(<h3><i class="nokta" style="background:{}"></i>{} <small>({})</small></h3><table><thead><tr><th>Pos</th>)"
        R"(<th>ObjektId</th><th>Ad</th><th>{}</th><th>{}</th><th>{}</th><th>{}</th><th>Δ kg</th></tr></thead><tbody>)",
        renk(tur), e(tur), grup.size(), et.eski, et.yeni, et.yol, et.sinifb);
    for (const FarkSatiri* s : grup) {
      const std::string yol = (*s)[kYol].text_or_empty();
      // Cells are picked by their Hucre names since the table shows only eight of the ten: the
      // kind is in the heading and the parent is left out. An absent old or new value shows as
      // "—", an absent position or name stays blank, and an empty path reads "(kök)". The Δ kg is
      // read without a fallback, so each row needs a number there; Baglam::satir defaults it to 0.
      sonuc +=
          fmt::format(R"(<tr><td>{}</td><td><b>{}</b></td><td>{}</td><td class="eski">{}</td><td class="yeni">{}</td>)"
                      R"(<td class="yol">{}</td><td>{}</td><td class="sayi">{}</td></tr>)",
                      e((*s)[kPos].text_or_empty()), e((*s)[kObjektId].text_or_empty()), e((*s)[kAd].text_or_empty()),
                      e(goster((*s)[kEski])), e(goster((*s)[kYeni])), e(yol.empty() ? "(kök)" : yol),
                      e((*s)[kSinif].text_or_empty()), isaretli((*s)[kDeltaKg].to_real()));
    }
    sonuc += "</tbody></table>";
  }
  return sonuc;
}

// A logo that cannot be read must not cost the user the report: the exception is logged and the
// page goes out without an image. The same empty text is returned when there is no logo at all.
std::string logo() {
  try {
    if (const auto uri = antet::urun_logosu()) return fmt::format(R"(<img src="{}" style="height:64px" alt="">)", *uri);
  } catch (const std::exception& hata) {
    kLog.info("Logo okunamadı: {}", hata.what());
  }
  return "";
}

// The result is escaped already, so callers insert it without e(); escaping it again would garble
// a revision such as "A&B". An empty revision shows as "-".
std::string rev(const Kalem& kok) { return kok.rev.empty() ? "-" : e(kok.rev); }

}  // namespace

// Builds the page as fragments in document order and joins them at the end. Some elements open in
// one fragment and close in a later one, so fragments cannot be moved or dropped singly: the
// page's frame opens with the print button and closes with the footer.
std::string revizyon_raporu_html(const Bom& eski, const Bom& yeni, const std::vector<FarkSatiri>& satirlar,
                                 const EtkiAnalizi& etki, const Firma& firma, std::string_view dil) {
  const Kalem& a = detail::kok(eski);
  const Kalem& b = detail::kok(yeni);
  // Any language but exactly "en" gives Turkish. The page's lang attribute is taken from the
  // chosen labels, not from `dil`, so it matches the text even for an unknown code.
  const Etiketler& et = dil == "en" ? INGILIZCE : TURKCE;
  OrderedMap<std::string, int> sayilar;
  for (const FarkSatiri& s : satirlar) ++sayilar[s[kTur].text_or_empty()];

  // Escapes label and value, so both are passed as plain text, never as HTML.
  const auto kutu = [](std::string_view etiket, std::string_view deger) {
    return fmt::format(R"(<div class="kutu"><small>{}</small><b>{}</b></div>)", e(etiket), e(deger));
  };
  // Six boxes, to fill the six columns of the "kutular" grid in STIL; a seventh would wrap to a
  // second line. Item counts of 120 and 118 read "120 → 118".
  const std::string kutular =
      kutu(et.kalem, fmt::format("{} → {}", etki.kalem[0], etki.kalem[1])) +
      kutu(et.kg, num::general(etki.toplam_kg[0]) + " → " + num::general(etki.toplam_kg[1])) +
      kutu("Δ kg", isaretli(etki.toplam_kg[2])) + kutu(et.fark, std::to_string(satirlar.size())) +
      kutu(et.cizim, std::to_string(etki.cizim.size())) + kutu(et.ust, std::to_string(etki.ust_gruplar.size()));
  std::string rozetler;
  for (const auto& [tur, sayi] : sayilar)
    rozetler += fmt::format(R"(<span class="rozet" style="background:{}">{} {}</span>)", renk(tur), e(tur), sayi);

  // The headings follow the cell order of the rows in EtkiAnalizi: four cells for classes and
  // material groups, five for purchased parts and drawings. A cell added to those rows needs a
  // heading here.
  const std::string_view sinif_basliklari[] = {et.sinifb, et.eski, et.yeni, "Δ kg"};
  const std::string_view grup_basliklari[] = {"Grup", et.eski, et.yeni, "Δ kg"};
  const std::string_view satin_basliklari[] = {"ObjektId", "Ad", et.eski, et.yeni, "Δ"};
  const std::string_view cizim_basliklari[] = {"ObjektId", "Ad", et.tur, et.eski, et.yeni};
  const std::string ust_gruplar = text::join(etki.ust_gruplar, ", ");

  std::vector<std::string> satir{
      fmt::format(R"(<!doctype html><html lang="{}"><head><meta charset="utf-8"><title>{} {}</title>)", et.dil,
                  et.baslik, e(b.objekt_id))};
  // The first piece gets the opening style tag, the last closes it and the head with it. The
  // pieces are concatenated rather than passed through fmt::format, which would take the braces of
  // the CSS for placeholders.
  for (std::size_t i = 0; i < STIL.size(); ++i)
    satir.push_back((i == 0 ? "<style>" : "") + std::string(STIL[i]) + (i + 1 == STIL.size() ? "</style></head>" : ""));
  // The "~" delimiter is needed because the call in the onclick attribute ends in a parenthesis
  // followed by a quote, which would end a plain raw string there.
  satir.push_back(fmt::format(
      R"~(<body><button class="yazdir" onclick="window.print()">PDF / {}</button><div class="sayfa">)~", et.dugme));
  // The date is the day the report is made, not a date of either list, so the same comparison
  // gives another page tomorrow.
  satir.push_back(
      fmt::format(R"(<header><div><h1>{}</h1><div style="color:#475569">{} · {}</div></div><div>{}</div></header>)",
                  et.baslik, e(firma.antet_adi()), clock::today().dotted(), logo()));
  // Opens the block of the two revisions with the old one; the next fragment adds the arrow and
  // the new one and closes it.
  satir.push_back(
      fmt::format(R"(<div class="rev"><div class="k"><span>{}</span><b>{} rev {}</b><span>{}<br>{}</span></div>)",
                  et.eski, e(a.objekt_id), rev(a), e(a.ad), e(detail::dosya_adi(eski))));
  satir.push_back(fmt::format(
      R"(<div class="ok">→</div><div class="k"><span>{}</span><b>{} rev {}</b><span>{}<br>{}</span></div></div>)",
      et.yeni, e(b.objekt_id), rev(b), e(b.ad), e(detail::dosya_adi(yeni))));
  // The boxes and badges are finished HTML and go in unescaped. Without changes there are no
  // badges, and their element stays empty.
  satir.push_back(fmt::format(R"(<h2>{}</h2><div class="kutular">{}</div><div>{}</div>)", et.ozet, kutular, rozetler));
  satir.push_back(fmt::format("<h2>{}</h2>", et.etki));
  satir.push_back(fmt::format("<h3>{}</h3>{}", et.sinif, tablo(sinif_basliklari, etki.sinif, et)));
  satir.push_back(fmt::format("<h3>{}</h3>{}", et.hammadde, tablo(grup_basliklari, etki.hammadde, et)));
  satir.push_back(fmt::format("<h3>{}</h3>{}", et.satin, tablo(satin_basliklari, etki.satinalma, et)));
  satir.push_back(fmt::format("<h3>{}</h3>{}", et.cizim, tablo(cizim_basliklari, etki.cizim, et)));
  // The group names were joined as plain text, so they are escaped here, once.
  satir.push_back(fmt::format("<h3>{}</h3><p>{}</p>", et.ust, e(ust_gruplar.empty() ? "—" : ust_gruplar)));
  satir.push_back(fmt::format("<h2>{}</h2>{}", et.farklar, degisiklikler(satirlar, et)));
  satir.push_back(fmt::format(R"(<div class="imza"><div>{}</div><div>{}</div></div>)", et.imza, et.onay));
  // Closes the frame opened with the print button, then the body and the document, so it has to
  // stay the last fragment.
  satir.push_back(fmt::format("<footer><span>{} rev {} → rev {}</span><span>{}</span></footer></div></body></html>",
                              e(a.objekt_id), rev(a), rev(b), et.alt));
  return text::join(satir, "\n");
}

}  // namespace morvel::fark
