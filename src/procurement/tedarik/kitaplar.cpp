// The workbooks of a request and of an order: a letterhead, a block of labelled values and a table of lines.
#include "base/number.h"
#include "model/sayfa/yazici.h"
#include "procurement/tedarik/belgeler.h"
#include "procurement/tedarik/etiketler.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

using enum Etiket;

// The fixed rows of both workbooks. A request has six labelled values in rows 3 to 8, directly
// above the instruction in row 9; a seventh would be overwritten by it. An order has seven, rows 3
// to 9, and no instruction. Neither block may reach the headings in row 11.
constexpr int ILK_BILGI_SATIRI = 3;
constexpr int YONERGE_SATIRI = 9;
// Line n of the table stands in row BASLIK_SATIRI + n, which is also how its running number is
// worked out.
constexpr int BASLIK_SATIRI = 11;

constexpr xlsx::Font KALIN{.bold = true};
constexpr xlsx::Font FIRMA_YAZISI{.bold = true, .size = 12};
constexpr xlsx::Font BELGE_ADI_YAZISI{.bold = true, .size = 14, .colour = 0x1E40AF};
constexpr xlsx::Font YONERGE_YAZISI{.italic = true, .colour = 0x64748B};
constexpr xlsx::Font ANAHTAR_YAZISI{.size = 8, .colour = 0x94A3B8};
// Marks the cells of a request that are to be filled in.
constexpr xlsx::Colour GIRIS_DOLGUSU = 0xFEF9C3;

// A column's number is its place in the array, so the order of the entries is the layout of the
// sheet.
struct Sutun {
  Etiket baslik;
  double genislik;  ///< In characters.
};

// The first six must keep the order of the `Row` in `talep_satirlarini_yaz`, which is written by
// position. The price, currency, note and key columns are looked up by heading, but price to note
// must stay adjacent for the shared fill.
constexpr Sutun TALEP_SUTUNLARI[] = {{kNu, 5},      {kKod, 18},  {kAd, 38},     {kAciklama, 30},
                                     {kMiktar, 10}, {kBirim, 9}, {kFiyat, 14},  {kPb, 12},
                                     {kTermin, 12}, {kNot, 28},  {kAnahtar, 26}};
// All nine are written by position in `siparis_satirlarini_yaz`, so a change of order here needs
// the same change there.
constexpr Sutun SIPARIS_SUTUNLARI[] = {{kNu, 5},    {kKod, 18},   {kAd, 38},    {kAciklama, 30},    {kMiktar, 10},
                                       {kBirim, 9}, {kFiyat, 14}, {kTutar, 14}, {kTeslimAlinan, 14}};

/// The column with that heading, from 1.
consteval int sutun_no(std::span<const Sutun> sutunlar, Etiket baslik) {
  // A heading that is not in the array would read past its end, which a constant evaluation does
  // not allow, so the mistake stops the build. For example, kFiyat is column 7 in both tables.
  int no = 1;
  while (sutunlar[no - 1].baslik != baslik) ++no;
  return no;
}

// Labels go in column 1 and values in column 2. An empty value still takes its row, so the rows
// below do not shift.
void ust_blogu_yaz(xlsx::Worksheet& yaprak, const Etiketler& etiketler, const Firma& firma, Etiket belge_adi,
                   std::initializer_list<std::pair<Etiket, std::string>> bilgiler) {
  yaprak.set({1, 1}, firma.ad.empty() ? std::string(depo::UYGULAMA_ADI) : firma.ad, {.font = FIRMA_YAZISI});
  yaprak.set({2, 1}, std::string(etiketler[belge_adi]), {.font = BELGE_ADI_YAZISI});
  int satir = ILK_BILGI_SATIRI;
  for (const auto& [etiket, deger] : bilgiler) {
    yaprak.set({satir, 1}, std::string(etiketler[etiket]), {.font = KALIN});
    yaprak.set({satir++, 2}, deger);
  }
}

// Also sets the column widths, which is why it needs the whole column table and not only the
// headings.
void basliklari_yaz(xlsx::Worksheet& yaprak, const Etiketler& etiketler, std::span<const Sutun> sutunlar,
                    xlsx::Vertical dikey) {
  const xlsx::Style stil{.font = sayfa::BASLIK_YAZI,
                         .fill = sayfa::BASLIK_DOLGU,
                         .alignment = xlsx::Alignment{.vertical = dikey, .wrap = true}};
  int no = 0;
  for (const Sutun& sutun : sutunlar) {
    yaprak.set({BASLIK_SATIRI, ++no}, std::string(etiketler[sutun.baslik]), stil);
    yaprak.set_column_width(no, sutun.genislik);
  }
}

void talep_satirlarini_yaz(xlsx::Worksheet& yaprak, const TeklifTalebi& talep) {
  constexpr int FIYAT = sutun_no(TALEP_SUTUNLARI, kFiyat);
  constexpr int PARA = sutun_no(TALEP_SUTUNLARI, kPb);
  constexpr int NOT = sutun_no(TALEP_SUTUNLARI, kNot);
  constexpr int ANAHTAR = sutun_no(TALEP_SUTUNLARI, kAnahtar);
  int satir = BASLIK_SATIRI;
  for (const IhtiyacKalemi& kalem : talep.kalemler) {
    ++satir;
    yaprak.set_row(satir, Row{satir - BASLIK_SATIRI, kalem.kod, kalem.ad, kalem.spec, kalem.miktar, kalem.birim});
    // The price cell has no value yet, only a format with two to four decimals: 12.5 will show as
    // 12.50 and 1.2345 in full.
    yaprak.restyle({satir, FIYAT}, {.number_format = "#,##0.00##"});
    // The request's currency is filled in beforehand and can be changed through the list added
    // below.
    yaprak.set({satir, PARA}, talep.para);
    // Covers columns 7 to 10: price, currency, lead time and note.
    yaprak.restyle_range({{satir, FIYAT}, {satir, NOT}}, {.fill = GIRIS_DOLGUSU});
    // The stored key travels with the row, in small grey type because it is not meant for reading.
    yaprak.set({satir, ANAHTAR}, kalem.anahtar, {.font = ANAHTAR_YAZISI});
  }
  // Without lines `satir` is still the heading row, and the range would run backwards from row 12
  // to row 11. With three lines it covers rows 12 to 14.
  if (!talep.kalemler.empty())
    yaprak.add_list_validation({{BASLIK_SATIRI + 1, PARA}, {satir, PARA}}, {"EUR", "USD", "TRY", "GBP"});
}

void siparis_satirlarini_yaz(xlsx::Worksheet& yaprak, const Etiketler& etiketler, const SiparisKaydi& siparis) {
  constexpr int FIYAT = sutun_no(SIPARIS_SUTUNLARI, kFiyat);
  constexpr int TUTAR = sutun_no(SIPARIS_SUTUNLARI, kTutar);
  int satir = BASLIK_SATIRI;
  for (const SiparisKalemi& kalem : siparis.kalemler) {
    ++satir;
    yaprak.set_row(satir, Row{satir - BASLIK_SATIRI, kalem.kod, kalem.ad, kalem.spec, kalem.miktar, kalem.birim,
                              kalem.fiyat, num::round(kalem.tutar(), TUTAR_BASAMAGI), kalem.teslim_alinan});
    // The format affects only the display: a unit price with more decimals keeps them in the cell.
    yaprak.restyle_range({{satir, FIYAT}, {satir, TUTAR}}, {.number_format = "#,##0.00"});
  }
  // The total stands right below the last line, or right below the headings when there are no
  // lines.
  yaprak.set({satir + 1, FIYAT}, std::string(etiketler[kToplam]), {.font = KALIN});
  // A plain value and not a formula, so editing an amount in the workbook does not change it.
  yaprak.set({satir + 1, TUTAR}, toplam_tutar(siparis), {.font = KALIN});
}

}  // namespace

// Without a supplier the workbook is a general one: the supplier's label stays and its value is
// blank.
std::filesystem::path talep_excel_yaz(const TeklifTalebi& talep, const std::filesystem::path& yol, const Firma& firma,
                                      const std::optional<TedarikciKaydi>& tedarikci, std::string_view dil) {
  const Etiketler etiketler(dil);
  xlsx::Workbook kitap;
  xlsx::Worksheet& yaprak = kitap.add_sheet(std::string(etiketler[kSayfa]));
  ust_blogu_yaz(yaprak, etiketler, firma, kBaslik,
                {{kTalepNo, talep.no},
                 {kProje, proje_metni(talep.proje)},
                 {kTarih, talep.tarih},
                 {kSon, talep.son_tarih},
                 {kTedarikci, tedarikci ? tedarikci->ad : ""},
                 {kPara, talep.para}});
  yaprak.set({YONERGE_SATIRI, 1}, std::string(etiketler[kYonerge]), {.font = YONERGE_YAZISI});
  basliklari_yaz(yaprak, etiketler, TALEP_SUTUNLARI, xlsx::Vertical::kCentre);
  talep_satirlarini_yaz(yaprak, talep);
  // The first cell that scrolls is in row 12, column 1, so rows 1 to 11 stay in view and no column
  // is frozen.
  yaprak.set_frozen_panes(xlsx::Address{BASLIK_SATIRI + 1, 1});
  kitap.save(yol);
  return yol;
}

// The state is named in the language that `etiketler` reports, not in `dil` directly, so that it
// matches the labels around it.
std::filesystem::path siparis_excel_yaz(const SiparisKaydi& siparis, const std::filesystem::path& yol,
                                        const Firma& firma, std::string_view dil) {
  const Etiketler etiketler(dil);
  xlsx::Workbook kitap;
  xlsx::Worksheet& yaprak = kitap.add_sheet(std::string(etiketler[kSipSayfa]));
  ust_blogu_yaz(yaprak, etiketler, firma, kSipBaslik,
                {{kSipNo, siparis.no},
                 {kProje, proje_metni(siparis.proje)},
                 {kSipTarih, siparis.tarih},
                 {kTeslim, siparis.teslim_tarihi},
                 {kTedarikci, siparis.tedarikci_ad},
                 {kDurum, std::string(durum_adi(siparis.durum, etiketler.dil()))},
                 {kPara, siparis.para}});
  basliklari_yaz(yaprak, etiketler, SIPARIS_SUTUNLARI, xlsx::Vertical::kBottom);
  siparis_satirlarini_yaz(yaprak, etiketler, siparis);
  kitap.save(yol);
  return yol;
}

}  // namespace morvel::tedarik
