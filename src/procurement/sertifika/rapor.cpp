// The traceability table as a report sheet, a workbook and a page.
#include "base/number.h"
#include "model/sayfa/yazici.h"
#include "procurement/sertifika/belgeler.h"
#include "procurement/sertifika/web_sayfasi.h"

namespace morvel::sertifika {
namespace {

using ceviri::Dil;
using ceviri::IkiDilli;

// Turns a traceability result into a neutral sheet, a saved workbook and an HTML page. Both the
// sheet and the page take their table rows from tablo_satiri, whose cells stand in the order of
// these headings, so a column is added, moved or dropped in both places together. The workbook is
// written from the finished sheet, while the page builds its own summary markup straight from the
// result.
constexpr IkiDilli BASLIKLAR[] = {
    {"Tür", "Type"},
    {"Parça no", "Part no"},
    {"Ad", "Name"},
    {"Adet", "Qty"},
    {"Malzeme", "Material"},
    {"Kalınlık / Kesit", "Thickness / Section"},
    {"Levha no", "Plate no"},
    {"Döküm no", "Heat no"},
    {"Sertifika no", "Certificate no"},
    {"Sertifika türü", "Certificate type"},
    {"Üretici", "Manufacturer"},
    {"Durum", "Status"},
};
// Counted from 1, so 4 is "Adet". It has to follow that heading when columns move, or the number
// format lands on a neighbour.
constexpr int ADET_SUTUNU = 4;

/// In the order of SatirTuru.
constexpr IkiDilli TUR_ETIKET[] = {{"Sac", "Sheet"}, {"Profil", "Profile"}, {"Satınalma", "Purchased"}};
constexpr IkiDilli SERTIFIKALI{"Sertifikalı", "Certified"};
constexpr IkiDilli SERTIFIKASIZ{"SERTİFİKASIZ", "NO CERTIFICATE"};

constexpr IkiDilli IZLENEBILIRLIK{"İzlenebilirlik", "Traceability"};
constexpr IkiDilli RAPOR_BASLIGI{"Malzeme izlenebilirlik raporu", "Material traceability report"};
constexpr IkiDilli KAPSAM{"Sertifika kapsamı", "Certificate coverage"};
constexpr IkiDilli KAPSAM_DISI{"sertifikasız", "without certificate"};
constexpr IkiDilli OZET_BASLIKLARI[] = {{"Alan", "Field"}, {"Değer", "Value"}};

/// A count reads "4", not "4.0".
Cell adet_hucresi(double adet) {
  // 4.0 becomes the text "4" and then the integer 4, while 2.5 is not whole and stays a double. A
  // whole number for which parse_int gives no value also stays a double, so no count is dropped.
  const std::optional<int> tam = num::is_whole(adet) ? num::parse_int(num::fixed(adet, 0)) : std::nullopt;
  return tam ? Cell(*tam) : Cell(adet);
}

Row tablo_satiri(const IzlenebilirlikSatiri& satir, Dil dil) {
  // The enum value is used as the index, so a further SatirTuru needs its label in TUR_ETIKET
  // first; without one this reads past the end of the array.
  return {TUR_ETIKET[static_cast<std::size_t>(satir.tur)][dil],
          satir.parca_no,
          satir.ad,
          adet_hucresi(satir.adet),
          satir.malzeme,
          satir.kalinlik,
          satir.levha_no,
          satir.dokum,
          satir.sertifika_no,
          satir.sertifika_tur,
          satir.uretici,
          (satir.eksik() ? SERTIFIKASIZ : SERTIFIKALI)[dil]};
}

// The four figures come first and then a row for each warning, all under the same label, so the
// number of rows varies with the result.
std::vector<Row> ozet_satirlari(const IzlenebilirlikSonucu& sonuc, Dil dil) {
  std::vector<Row> satirlar;
  const auto ekle = [&](IkiDilli etiket, Cell deger) { satirlar.push_back({etiket[dil], std::move(deger)}); };
  ekle({"Sertifika kapsamı %", "Certificate coverage %"}, sonuc.kapsam);
  ekle({"Toplam satır", "Total lines"}, sonuc.sayac.toplam);
  ekle({"Sertifikalı satır", "Certified lines"}, sonuc.sayac.kapsanan);
  ekle({"Sertifikasız satır", "Lines without certificate"}, sonuc.sayac.eksik());
  for (const std::string& uyari : sonuc.uyarilar) ekle({"Uyarı", "Warning"}, uyari);
  return satirlar;
}

html::Markup ozet_html(const IzlenebilirlikSonucu& sonuc, Dil dil) {
  // A kapsam of 75.0 is shown as %75 and one of 66.5 as %66.5, because the g format drops trailing
  // zeros.
  const html::Markup kapsam =
      html::format(R"(<div class="kapsam"><b>{}: %{:g}</b> ({}/{}; {}: {})</div>)", KAPSAM[dil], sonuc.kapsam,
                   sonuc.sayac.kapsanan, sonuc.sayac.toplam, KAPSAM_DISI[dil], sonuc.sayac.eksik());
  // Without warnings the coverage line stands alone, which keeps an empty list element out of the
  // page.
  if (sonuc.uyarilar.empty()) return kapsam;
  const auto madde = [](const std::string& uyari) { return html::format("<li>{}</li>", uyari); };
  return kapsam + html::format("<ul>{}</ul>", html::each(sonuc.uyarilar, madde));
}

}  // namespace

// Row i is made from line i, with nothing skipped or sorted. The highlighting in sayfa depends on
// this, since it marks rows by the index of their line.
std::vector<Row> tablo_satirlari(const IzlenebilirlikSonucu& sonuc, std::string_view dil) {
  std::vector<Row> satirlar;
  for (const IzlenebilirlikSatiri& satir : sonuc.satirlar)
    satirlar.push_back(tablo_satiri(satir, ceviri::dil_sec(dil)));
  return satirlar;
}

Sayfa sayfa(const IzlenebilirlikSonucu& sonuc, std::string_view dil_kodu) {
  const Dil dil = ceviri::dil_sec(dil_kodu);
  Sayfa tablo{.ad = std::string(IZLENEBILIRLIK[dil]),
              .basliklar = ceviri::metinler(BASLIKLAR, dil),
              .satirlar = tablo_satirlari(sonuc, dil_kodu),
              .bicimler = {{ADET_SUTUNU, "0.###"}},
              .ek_baslik = std::string(KAPSAM[dil]),
              .ek_basliklar = ceviri::metinler(OZET_BASLIKLARI, dil),
              .ek_satirlar = ozet_satirlari(sonuc, dil)};
  // The indices count from 0 over the data rows, headings not included: if only the second of
  // three lines lacks a certificate, vurgu holds just 1.
  for (int sira = 0; sira < std::ssize(sonuc.satirlar); ++sira) {
    if (sonuc.satirlar[sira].eksik()) tablo.vurgu.push_back(sira);
  }
  return tablo;
}

std::filesystem::path excel_yaz(const IzlenebilirlikSonucu& sonuc, const std::filesystem::path& yol,
                                std::string_view dil) {
  const Sayfa tablo = sayfa(sonuc, dil);
  xlsx::Workbook kitap;
  xlsx::Worksheet& yaprak = morvel::sayfa::yaz(kitap, tablo);
  // Read only after the table is written, because the summary goes below it. With a table that
  // ends in row 6, row 7 stays blank, the bold title goes to row 8, and the increment in the loop
  // puts the first summary row in row 9.
  int satir = yaprak.last_row() + 2;
  yaprak.set({satir, 1}, tablo.ek_baslik, {.font = xlsx::Font{.bold = true}});
  for (const Row& ozet : tablo.ek_satirlar) yaprak.set_row(++satir, ozet);
  kitap.save(yol);
  return yol;
}

std::string rapor_html(const IzlenebilirlikSonucu& sonuc, const tedarik::Proje& proje, const Firma& firma,
                       std::string_view dil_kodu) {
  const Dil dil = ceviri::dil_sec(dil_kodu);
  // The class "eksik" is the one that the style sheet in web_sayfasi.cpp colours, so the name must
  // be the same in both.
  const auto satir_html = [&](const IzlenebilirlikSatiri& satir) {
    return html::format(R"(<tr class="{}">{}</tr>)", satir.eksik() ? "eksik" : "",
                        html_hucreleri(tablo_satiri(satir, dil)));
  };
  // WebSayfasi holds its baslik only as a view. That works here because the text comes from a
  // constant and the page is rendered before this function returns.
  const WebSayfasi rapor{.dil = dil,
                         .pencere_adi = fmt::format("{} {}", IZLENEBILIRLIK[dil], proje.id),
                         .baslik = RAPOR_BASLIGI[dil],
                         .alt_baslik = firma.ad + " · " + proje_satiri(proje),
                         .ozet = ozet_html(sonuc, dil),
                         .sutunlar = ceviri::metinler(BASLIKLAR, dil),
                         .satirlar = html::each(sonuc.satirlar, satir_html)};
  return rapor.metin();
}

}  // namespace morvel::sertifika
