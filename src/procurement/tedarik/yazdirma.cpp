// The printable request and order: one A4 frame around two tables.
#include "base/number.h"
#include "base/text.h"
#include "formats/html/html.h"
#include "procurement/tedarik/belgeler.h"
#include "procurement/tedarik/etiketler.h"

namespace morvel::tedarik {
namespace {

using enum Etiket;
using html::Markup;

// The class names here are tied to the markup in CERCEVE, `kutu_html`, `kalem_tablosu` and
// `para_hucresi`, so a rename has to be made in both places. On screen `.sayfa` draws a sheet with
// its own padding and shadow. In print the last rule drops these and hides the button, which
// leaves the 12 mm of `@page` as the only margin around the sheet.
constexpr char CSS[] =
    "@page{size:A4;margin:12mm}"
    "body{font:11.5px/1.45 "
    "Inter,-apple-system,Helvetica,Arial,sans-serif;color:#0F172A;margin:0;background:#E5E9F0;overflow-wrap:anywhere}"
    ".sayfa{background:#fff;max-width:210mm;margin:14px auto;padding:14mm;box-shadow:0 2px 14px rgba(2,6,23,.12)}"
    "header{display:flex;justify-content:space-between;border-bottom:3px solid "
    "#1E40AF;padding-bottom:10px;margin-bottom:14px}"
    "h1{margin:0;font-size:20px;color:#1E40AF;letter-spacing:.04em}"
    ".meta{display:grid;grid-template-columns:1fr 1fr;gap:12px;margin-bottom:14px}"
    ".kutu{border:1px solid #D9DEE6;border-radius:8px;padding:8px 10px}"
    ".kutu "
    "b{display:block;color:#64748B;font-size:10px;text-transform:uppercase;letter-spacing:.06em;margin-bottom:3px}"
    "table{border-collapse:collapse;width:100%;font-size:11px}"
    "th,td{border:1px solid #D9DEE6;padding:4px 6px;text-align:left;vertical-align:top}"
    "th{background:#EAF1FB}"
    "td.sayi{text-align:right;white-space:nowrap}"
    ".k{color:#64748B;font-size:10px}"
    "tfoot td{font-weight:700;background:#F1F5F9}"
    ".imza{display:grid;grid-template-columns:1fr 1fr;gap:40px;margin-top:34px}"
    ".imza div{border-top:1px solid #0F172A;padding-top:5px;font-size:11px;color:#475569}"
    ".yazdir{position:fixed;top:12px;right:12px;background:#1E40AF;color:#fff;border:0;border-radius:8px;padding:8px "
    "14px;font-weight:600;cursor:pointer}"
    "@media print{body{background:#fff}.sayfa{box-shadow:none;margin:0;padding:0}.yazdir{display:none}}";

// Each name in braces is a slot that `belge_html` fills. The style sheet is a slot too, which
// keeps its many braces out of the template. The button's piece is delimited by `R"x(` because
// `window.print()"` contains the two characters that would end a plain raw string. The address and
// the closing text stand in `pre-line` blocks, so a newline in either shows as a line break.
constexpr char CERCEVE[] =
    R"(<!doctype html><html lang="{dil}"><head><meta charset="utf-8"><title>{baslik} {no}</title>)"
    R"(<style>{css}</style></head><body>)"
    R"x(<button class="yazdir" onclick="window.print()">PDF / {yazdir}</button><section class="sayfa">)x"
    R"(<header><div><h1>{baslik}</h1><div style="color:#475569">{no}</div></div>)"
    R"(<div style="text-align:right"><b>{firma}</b><br>)"
    R"(<span style="color:#475569;white-space:pre-line">{adres}</span></div></header>)"
    R"(<div class="meta">{kutular}</div>{tablo})"
    R"(<div style="margin-top:12px;color:#334155;white-space:pre-line">{alt}</div>)"
    R"(<div class="imza"><div>{sol_imza}</div><div>{sag_imza}</div></div></section></body></html>)";

// Text of the on-screen button, picked by the language of the labels; the button is hidden in
// print.
constexpr ceviri::IkiDilli YAZDIR{"Yazdır", "Print"};

// One labelled box of the grid under the header. It holds the label's key and not its text, so the
// language is settled only when the box is drawn.
struct Kutu {
  Etiket etiket;
  std::string deger;
};

// All that differs between the two documents; the frame around it is shared. The table arrives as
// finished markup, while the other texts are plain strings.
struct Belge {
  Etiket baslik;
  std::string no;
  std::vector<Kutu> kutular;
  Markup tablo;
  std::string alt;  ///< Its line breaks are kept.
  std::string sol_imza;
  std::string sag_imza;
};

// Fills the frame for either document. The label set decides the page's `lang`, the headings and
// the button together, so it should be the one that the table was built with.
std::string belge_html(const Belge& belge, const Firma& firma, const Etiketler& etiketler) {
  const auto kutu_html = [&](const Kutu& kutu) {
    // An empty value is drawn as a dash so that the box doesn't look broken: a request without a
    // supplier shows "—" under that label.
    return html::format(R"(<div class="kutu"><b>{}</b>{}</div>)", etiketler[kutu.etiket],
                        kutu.deger.empty() ? "—" : kutu.deger);
  };
  // The newline separates address and contact on the page, through the `pre-line` of their slot.
  const std::string adres = firma.adres + "\n" + firma.iletisim;
  // The keys must match the slot names in CERCEVE. The style sheet goes through `html::raw`
  // because it is to reach the page as it is written.
  return html::fill(CERCEVE, {{"dil", ceviri::DIL_KODU[etiketler.dil()]},
                              {"baslik", etiketler[belge.baslik]},
                              {"no", belge.no},
                              {"css", html::raw(CSS)},
                              {"yazdir", YAZDIR[etiketler.dil()]},
                              {"firma", firma.antet_adi()},
                              {"adres", adres},
                              {"kutular", html::each(belge.kutular, kutu_html)},
                              {"tablo", belge.tablo},
                              {"alt", belge.alt},
                              {"sol_imza", belge.sol_imza},
                              {"sag_imza", belge.sag_imza}})
      .str();
}

/// Five columns that say what is wanted, and then those of `ek_basliklar`, which `ek_hucreler` fills for a line.
template <class Kalem, class EkHucreler>
Markup kalem_tablosu(const Etiketler& etiketler, const std::vector<Kalem>& kalemler,
                     std::initializer_list<Etiket> ek_basliklar, EkHucreler ek_hucreler, const Markup& dip = {}) {
  // Used for the fixed and the extra headings alike, so both take their text from the same label
  // set.
  const auto baslik = [&](Etiket etiket) { return html::format("<th>{}</th>", etiketler[etiket]); };
  // Captured by reference and raised before it is printed, so the lines are numbered 1, 2, 3 in
  // the order they are drawn, whatever their codes.
  int sira = 0;
  const auto satir = [&](const Kalem& kalem) {
    // `ek_hucreler` must give whole `<td>` cells, as many as there are extra headings; nothing
    // here checks the count, and a mismatch would shift the columns. The quantity is written with
    // `{:g}`, so 12.0 shows as 12 and 2.50 as 2.5.
    return html::format(
        R"(<tr><td>{}</td><td>{}</td><td>{}<br><span class="k">{}</span></td><td class="sayi">{:g}</td><td>{}</td>{}</tr>)",
        ++sira, kalem.kod, kalem.ad, kalem.spec, kalem.miktar, kalem.birim, ek_hucreler(kalem));
  };
  // `dip` follows the body as a complete `<tfoot>`; the request passes none, and its table ends
  // with the last line.
  return html::format("<table><thead><tr>{}{}</tr></thead><tbody>{}</tbody>{}</table>",
                      html::each(std::array{kNu, kKod, kAd, kMiktar, kBirim}, baslik), html::each(ek_basliklar, baslik),
                      html::each(kalemler, satir), dip);
}

// Gives the whole cell and not just the number, so that results can be joined into a row. The
// language isn't passed in: amounts look the same in both.
Markup para_hucresi(double tutar) {
  return html::format(R"(<td class="sayi">{}</td>)", num::grouped_en(tutar, TUTAR_BASAMAGI));
}

}  // namespace

// The request is a form: what is wanted is filled in, and the price, currency, lead time and note
// columns are left blank for the supplier. Without a supplier the name is empty, which gives a
// dash in its box and nothing under the right signature line.
std::string talep_html(const TeklifTalebi& talep, const Firma& firma, const std::optional<TedarikciKaydi>& tedarikci,
                       std::string_view dil) {
  const Etiketler etiketler(dil);
  const std::string tedarikci_adi = tedarikci ? tedarikci->ad : "";
  // Four empty cells for the four extra headings passed to `kalem_tablosu` below; change the two
  // together.
  const auto bos_hucreler = [](const IhtiyacKalemi&) { return html::raw("<td></td><td></td><td></td><td></td>"); };
  // The members must be named in the order in which Belge declares them. Notes come before the
  // standing instruction, and when they are empty no blank line is left in their place.
  const Belge belge{.baslik = kBaslik,
                    .no = talep.no,
                    .kutular = {{kTedarikci, tedarikci_adi},
                                {kProje, proje_metni(talep.proje)},
                                {kTarih, talep.tarih},
                                {kSon, talep.son_tarih}},
                    .tablo = kalem_tablosu(etiketler, talep.kalemler, {kFiyat, kPb, kTermin, kNot}, bos_hucreler),
                    .alt = text::join_non_empty({talep.notlar, etiketler[kYonerge]}, "\n"),
                    .sol_imza = firma.ad,
                    .sag_imza = tedarikci_adi};
  return belge_html(belge, firma, etiketler);
}

// Unlike the request, the order shows its prices, adds a total row and puts a role beside each
// name at the signatures.
std::string siparis_html(const SiparisKaydi& siparis, const Firma& firma, std::string_view dil) {
  const Etiketler etiketler(dil);
  // Two cells, for the unit price and the line's amount, matching the two extra headings below.
  const auto fiyatlar = [](const SiparisKalemi& kalem) {
    return para_hucresi(kalem.fiyat) + para_hucresi(kalem.tutar());
  };
  // The label spans six columns, the five fixed ones and the unit price, so the total lands in the
  // seventh, under the amounts. Another column before the amounts needs a larger `colspan`.
  const Markup toplam = html::format(R"(<tfoot><tr><td colspan="6">{} ({})</td>{}</tr></tfoot>)", etiketler[kToplam],
                                     siparis.para, para_hucresi(toplam_tutar(siparis)));
  // The delivery address is the buying firm's own address.
  const Belge belge{.baslik = kSipBaslik,
                    .no = siparis.no,
                    .kutular = {{kTedarikci, siparis.tedarikci_ad},
                                {kProje, proje_metni(siparis.proje)},
                                {kSipTarih, siparis.tarih},
                                {kTeslim, siparis.teslim_tarihi},
                                {kTeslimAdresi, firma.adres},
                                {kPara, siparis.para}},
                    .tablo = kalem_tablosu(etiketler, siparis.kalemler, {kFiyat, kTutar}, fiyatlar, toplam),
                    .alt = text::join_non_empty({siparis.notlar, etiketler[kKosul]}, "\n"),
                    .sol_imza = fmt::format("{} — {}", firma.ad, etiketler[kYetkili]),
                    .sag_imza = fmt::format("{} — {}", siparis.tedarikci_ad, etiketler[kOnay])};
  return belge_html(belge, firma, etiketler);
}

}  // namespace morvel::tedarik
