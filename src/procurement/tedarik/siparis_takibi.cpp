// What follows from orders without changing them: amounts, lateness, summaries and the report's tracking sheet.
#include <algorithm>

#include "base/number.h"
#include "base/order.h"
#include "procurement/tedarik/belgeler.h"
#include "procurement/tedarik/siparis.h"

namespace morvel::tedarik {
namespace {

using ceviri::IkiDilli;

// Derives figures from orders and shapes them for the report and for JSON; no order is changed
// here. A row builder for each of the two tables of one sheet takes its amounts and delay from the
// same functions that serve the summary and the enriched order, so these agree. The day is passed
// in as bugun, so lateness is worked out afresh on each call and not read from the order.
// Headings, row cells and column numbers are tied by position alone and have to change together.
constexpr IkiDilli SAYFA_ADI{"Sipariş Takibi", "Order Tracking"};
// The position of a heading decides which cell of siparis_satiri stands under it; nothing checks
// that the two match.
constexpr IkiDilli SIPARIS_SAYFA_BASLIKLARI[] = {
    {"Sipariş no", "Order no"},
    {"Tedarikçi", "Supplier"},
    {"Durum", "Status"},
    {"Sipariş tarihi", "Order date"},
    {"Söz verilen teslim", "Promised delivery"},
    {"Gecikme (gün)", "Delay (days)"},
    {"Kalem", "Items"},
    {"Para", "Currency"},
    {"Tutar", "Amount"},
    {"Teslim alınan %", "Received %"},
};
// Columns are counted from 1: Amount is the ninth heading and Received % the tenth. A column
// inserted before them shifts both numbers, or the formats land on the wrong cells.
constexpr int TUTAR_SUTUNU = 9;
constexpr int YUZDE_SUTUNU = 10;

constexpr IkiDilli KALEM_TABLOSU{"Sipariş kalemleri", "Order items"};
// Same order as the cells of kalem_satiri, which fills the second table of the sheet.
constexpr IkiDilli SIPARIS_KALEM_BASLIKLARI[] = {
    {"Sipariş no", "Order no"},
    {"Tedarikçi", "Supplier"},
    {"Kalem kodu", "Item code"},
    {"Ad", "Name"},
    {"Açıklama", "Description"},
    {"Miktar", "Quantity"},
    {"Birim", "Unit"},
    {"Birim fiyat", "Unit price"},
    {"Tutar", "Amount"},
    {"Teslim alınan", "Received"},
    {"Kalan", "Remaining"},
    {"Son teslim tarihi", "Last receipt date"},
    {"Fazla teslim", "Over-delivered"},
};

// Replaces a value that is not truthy with an empty cell, so that the sheet shows a blank there.
Cell doluysa(Cell hucre) { return hucre.truthy() ? std::move(hucre) : Cell(); }

/// Each line counts up to its ordered quantity, so that too much of one does not make up for too little of another.
double teslim_yuzdesi(const SiparisKaydi& siparis) {
  const double istenen = order::sum(siparis.kalemler, &SiparisKalemi::miktar);
  // With 10 and 5 ordered and 12 and 2 received, this is 10 + 2 = 12, and 12 * 100 / 15 gives
  // 80.0. Adding up the raw receipts would give 93.3 and hide the 3 that are still missing.
  const double gelen = order::sum(
      siparis.kalemler, [](const SiparisKalemi& kalem) { return std::min(kalem.miktar, kalem.teslim_alinan); });
  // An order with no quantity at all would divide by zero; it counts as 0 percent.
  return istenen == 0 ? 0 : num::round(gelen * 100 / istenen, 1);
}

Row siparis_satiri(const SiparisKaydi& siparis, ceviri::Dil dil, Bugun bugun) {
  return {siparis.no,
          siparis.tedarikci_ad,
          durum_adi(siparis.durum, dil),
          siparis.tarih,
          doluysa(siparis.teslim_tarihi),
          doluysa(gecikme_gun(siparis, bugun)),
          siparis.kalemler.size(),
          siparis.para,
          toplam_tutar(siparis),
          teslim_yuzdesi(siparis)};
}

Row kalem_satiri(const SiparisKaydi& siparis, const SiparisKalemi& kalem) {
  // A line without a code is shown by its key, so the column still identifies it.
  return {siparis.no, siparis.tedarikci_ad, kalem.kod.empty() ? kalem.anahtar : kalem.kod, kalem.ad, kalem.spec,
          kalem.miktar, kalem.birim, kalem.fiyat, num::round(kalem.tutar(), TUTAR_BASAMAGI), kalem.teslim_alinan,
          num::round(std::max(0.0, kalem.miktar - kalem.teslim_alinan), MIKTAR_BASAMAGI), doluysa(kalem.son_teslim()),
          // The received share counts each line up to its order, so what came beyond it is said here.
          doluysa(num::round(std::max(0.0, kalem.teslim_alinan - kalem.miktar), MIKTAR_BASAMAGI))};
}

}  // namespace

std::string SiparisKalemi::son_teslim() const {
  // Dates are ISO texts, so the greatest text is the latest day, in whatever order the receipts
  // were entered. A line without receipts gives an empty text.
  const TeslimGirisi* son = order::first_max(teslimler, &TeslimGirisi::tarih);
  return son ? son->tarih : "";
}

double toplam_tutar(const SiparisKaydi& siparis) {
  // Rounds once, after adding, so rounding differences do not pile up in the sum.
  return num::round(order::sum(siparis.kalemler, &SiparisKalemi::tutar), TUTAR_BASAMAGI);
}

int gecikme_gun(const SiparisKaydi& siparis, Bugun bugun) {
  // Delay exists just for orders in these two states; in any other state the result is 0, however
  // old the promised date is.
  const bool bekleniyor = siparis.durum == SiparisDurumu::kVerildi || siparis.durum == SiparisDurumu::kKismi;
  if (!bekleniyor || siparis.teslim_tarihi.empty()) return 0;
  // Promised for the 10th and asked on the 13th of the same month gives 3. On the day itself, or
  // before it, the result is 0 and never negative.
  return std::max(0, bugun.gun() - Date::from_iso(siparis.teslim_tarihi));
}

bool gecikmis_mi(const SiparisKaydi& siparis, Bugun bugun) { return gecikme_gun(siparis, bugun) > 0; }

SiparisOzeti siparis_ozeti(std::span<const SiparisKaydi> siparisler, Bugun bugun) {
  SiparisOzeti ozet;
  for (const SiparisKaydi& siparis : siparisler) {
    ++ozet.toplam;
    // The state's numeric value is the index, and to_json names the same index from
    // SIPARIS_DURUMLARI, so the enum and that list must keep one order. A late order is counted
    // here and in geciken as well.
    ++ozet.durumlar[static_cast<std::size_t>(siparis.durum)];
    if (gecikmis_mi(siparis, bugun)) ++ozet.geciken;
  }
  return ozet;
}

ZenginSiparis siparis_zenginlestir(const SiparisKaydi& siparis, Bugun bugun) {
  // A line without receipts yields an empty text, which sorts below any date, so it wins only when
  // no line has received anything; the result is then empty, as for an order without lines.
  const SiparisKalemi* son_gelen = order::first_max(siparis.kalemler, &SiparisKalemi::son_teslim);
  return {siparis, toplam_tutar(siparis), gecikme_gun(siparis, bugun), son_gelen ? son_gelen->son_teslim() : ""};
}

void to_json(Json& cikti, const SiparisOzeti& ozet) {
  cikti = {{"toplam", ozet.toplam}, {"geciken", ozet.geciken}};
  for (std::size_t i = 0; i < SIPARIS_DURUMLARI.size(); ++i)
    cikti[std::string(SIPARIS_DURUMLARI[i])] = ozet.durumlar[i];
}

void to_json(Json& cikti, const ZenginSiparis& zengin) {
  // Has to come first, since it replaces the whole value; the derived fields are then laid over
  // the order's own.
  cikti = zengin.siparis;
  cikti["tutar"] = zengin.tutar;
  cikti["geciken"] = zengin.gecikme_gun > 0;
  cikti["gecikme_gun"] = zengin.gecikme_gun;
  cikti["son_teslim"] = zengin.son_teslim;
}

std::optional<Sayfa> siparis_sayfasi(std::span<const SiparisKaydi> siparisler, std::string_view dil_kodu, Bugun bugun) {
  // Without orders there is no sheet at all, rather than one with bare headings.
  if (siparisler.empty()) return std::nullopt;
  const ceviri::Dil dil = ceviri::dil_sec(dil_kodu);
  Sayfa takip{.ad = std::string(SAYFA_ADI[dil]),
              .basliklar = ceviri::metinler(SIPARIS_SAYFA_BASLIKLARI, dil),
              .bicimler = {{TUTAR_SUTUNU, "#,##0.00"}, {YUZDE_SUTUNU, "0.0"}},
              .ek_baslik = std::string(KALEM_TABLOSU[dil]),
              .ek_basliklar = ceviri::metinler(SIPARIS_KALEM_BASLIKLARI, dil)};
  for (const SiparisKaydi& siparis : siparisler) {
    takip.satirlar.push_back(siparis_satiri(siparis, dil, bugun));
    // Item rows follow the sequence of the orders, so the lines of one order stay together in the
    // second table.
    for (const SiparisKalemi& kalem : siparis.kalemler) takip.ek_satirlar.push_back(kalem_satiri(siparis, kalem));
  }
  return takip;
}

}  // namespace morvel::tedarik
