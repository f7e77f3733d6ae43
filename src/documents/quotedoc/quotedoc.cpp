// Lays the quotation out, section by section.
#include "documents/quotedoc/quotedoc.h"

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "documents/quotedoc/bicim.h"
#include "documents/quotedoc/girdiler.h"
#include "documents/quotedoc/metin.h"
#include "documents/quotedoc/stil.h"
#include "formats/html/html.h"
#include "model/kalem/kalem.h"
#include "services/ceviri/ceviri.h"

namespace morvel::quotedoc {
namespace {

using html::Markup;

/// One part of the price, as the bar and the table of the cost breakdown show it.
struct DagilimKalemi {
  Metin ad;
  // Points at a field rather than holding a figure, so the one constant table serves the totals of
  // any quotation.
  double TeklifToplamlari::*tutar;
  // Colours both the part's piece of the bar and the dot in its table row, which is how a reader
  // matches them.
  std::string_view renk;
  bool hep = true;  ///< Shown also when it is 0; packaging and freight only where the quotation charges them.
};

/// Every part of the price, in the order in which the costing adds them up.
constexpr std::array<DagilimKalemi, 7> kDagilim{{
    {METIN.hammadde, &TeklifToplamlari::hammadde, "#1E40AF"},
    {METIN.satinalma, &TeklifToplamlari::satinalma, "#22D3EE"},
    {METIN.iscilik, &TeklifToplamlari::iscilik, "#34D399"},
    {METIN.ambalaj, &TeklifToplamlari::ambalaj, "#A78BFA", false},
    {METIN.nakliye, &TeklifToplamlari::nakliye, "#F472B6", false},
    {METIN.genel_gider, &TeklifToplamlari::genel_gider, "#94A3B8"},
    {METIN.kar, &TeklifToplamlari::kar, "#F59E0B"},
}};

/// Type, size, grade, unit, quantity and kg in the raw-material summary, counted from 0.
constexpr std::array<std::size_t, 6> kHammaddeSutunlari{0, 1, 2, 5, 6, 7};
/// Category, lines, quantity, kg and amount in the category summary.
constexpr std::array<std::size_t, 5> kKategoriSutunlari{0, 1, 2, 3, 4};

// Copies the chosen columns in the order of `sutunlar`, so later code must count columns by their
// place in that list and not in the sheet: with the raw-material list, sheet column 6 becomes
// column 4.
std::vector<Row> sutunlari_sec(std::span<const Row> satirlar, std::span<const std::size_t> sutunlar) {
  std::vector<Row> secilenler;
  for (const Row& satir : satirlar) {
    if (satir.empty()) continue;
    Row& secilen = secilenler.emplace_back();
    for (const std::size_t sutun : sutunlar) secilen.push_back(cell_at(satir, sutun));
  }
  return secilenler;
}

// The shop's own logo comes first, then the product's, held to 64 pixels in height, and with
// neither the place stays empty.
Markup logo(const Firma& firma) {
  if (!firma.logo.empty()) return html::format("<img src=\"{}\" alt=\"\" class=\"logo\">", firma.logo);
  const auto urun_logo = antet::urun_logosu();
  if (!urun_logo) return {};
  return html::format("<img src=\"{}\" alt=\"Brevit Morvel\" class=\"logo\" style=\"max-height:64px\">", *urun_logo);
}

/// What one quotation is made from, with a function for each of its sections.
struct Belge {
  // The inputs are held as views and references, not copies, so they must outlive this object.
  std::span<const Sayfa> sayfalar;
  const Firma& firma;
  const KokBilgisi& kok;
  std::string_view dosya_adi;
  std::string_view para_birimi;
  const TeklifKosullari& kosullar;
  bool ingilizce = false;

  // This and the following initialisers run in the order of declaration and read members above
  // them: the totals need `sayfalar`, and `son_gun` and `teklif_no` need `bugun`. Moving one above
  // what it reads would use a member that is not yet set.
  TeklifToplamlari toplamlar = teklif_satirlari(sayfa::bul(sayfalar, {"Teklif", "Quotation"}));
  // A quantity of 0 counts as 1, because the unit price divides by it.
  double adet = kok.adet != 0 ? kok.adet : 1;
  // The clock is read once, so that the date, the last day of validity and the quotation number
  // agree even when the page is made around midnight.
  Date bugun = clock::today();
  // With 30 days, a quotation of 07.03.2025 holds until 06.04.2025.
  Date son_gun = bugun.plus_days(kosullar.gecerlilik_gun);
  // Part "P-100" on 7 March 2025 gives "P-100-20250307".
  std::string teklif_no = kok.objekt_id + bugun.format("-%Y%m%d");

  Markup butun() const;

  Markup firma_basligi() const;
  Markup teklif_basligi() const;
  Markup urun_bilgisi() const;
  /// A row under the weights that names the items of no known weight that they leave out, as the job's summary does.
  Markup agirliga_girmeyenler(const EtiketliDegerler& ozet) const;
  Markup fiyat_kutusu() const;
  Markup fiyatsiz_uyarisi() const;
  Markup maliyet_dagilimi() const;
  Markup hammadde_ihtiyaci() const;
  Markup satinalma_kalemleri() const;
  Markup uretim_plani() const;
  Markup kosul_tablosu() const;
  Markup imzalar() const;
  Markup altbilgi() const;

  // The wording follows `ingilizce` and not the language of the report, which may be the other
  // one.
  std::string_view yazi(const Metin& metin) const { return ingilizce ? metin.en : metin.tr; }
  std::string_view firma_adi() const { return firma.ad.empty() ? yazi(METIN.firma_yok) : std::string_view(firma.ad); }
  SayiBicimi bicim() const { return ingilizce ? SayiBicimi::en : SayiBicimi::tr; }
  std::string tutar(double miktar) const { return para(miktar, para_birimi, bicim()); }
  std::string sayisi(const Cell& hucre, int ondalik) const { return sayi(hucre, ondalik, bicim()); }
  /// The rows with the engine's own words of their first cell in the quotation's language.
  std::vector<Row> kendi_sozcukleriyle(std::vector<Row> satirlar) const;
  Markup ara_baslik(const Metin& metin) const { return html::format("<h2>{}</h2>", yazi(metin)); }
  Markup cift(const Metin& etiket, const Markup& deger) const {
    return html::format("<b>{}</b><span>{}</span>", yazi(etiket), deger);
  }
  Markup satir(const Metin& etiket, const Markup& deger) const { return satir(yazi(etiket), deger); }
  Markup satir(std::string_view etiket, const Markup& deger) const {
    return html::format("<tr><th>{}</th><td>{}</td></tr>", etiket, deger);
  }
  /// The label of a figure of one product (`tumu` false) or of all of them, said where they are several.
  std::string kac_urun(const Metin& etiket, bool tumu) const {
    // With a quantity of 1 both kinds of figure are the same, so the label stands alone. With 5,
    // `tumu` gives "Raw material + purchased (kg), for 5".
    if (adet == 1) return std::string(yazi(etiket));
    const std::string urunler = tumu ? fmt::format(fmt::runtime(yazi(METIN.tum_urunler)), num::general(adet))
                                     : std::string(yazi(METIN.tek_urun));
    return fmt::format("{}, {}", yazi(etiket), urunler);
  }
};

/// The kinds of raw material and the purchase categories take their English from the one table, where "Profil" is a
/// section.
constexpr std::string_view HAMMADDE_SOZCUKLERI = "hammadde";

// Works on its own copy of the rows and changes just the first cell, where the kind or category
// stands. Turkish needs no change, as these words are Turkish already.
std::vector<Row> Belge::kendi_sozcukleriyle(std::vector<Row> satirlar) const {
  if (!ingilizce) return satirlar;
  for (Row& satir : satirlar) {
    // A number or a blank in the first cell has no wording to translate.
    if (satir.empty() || !satir.front().is_text()) continue;
    const std::string ilk = satir.front().to_text();
    satir.front() = Cell(ceviri::cevir(ilk, "en", HAMMADDE_SOZCUKLERI));
  }
  return satirlar;
}

Markup Belge::butun() const {
  // The order of this list is the order on the page. A section with nothing to say gives empty
  // markup, so no condition is needed here.
  const Markup bolumler = html::join(
      {firma_basligi(), teklif_basligi(), urun_bilgisi(), fiyat_kutusu(), fiyatsiz_uyarisi(), maliyet_dagilimi(),
       hammadde_ihtiyaci(), satinalma_kalemleri(), uretim_plani(), kosul_tablosu(), imzalar(), altbilgi()},
      "\n");
  // The style sheet goes in raw, because it is CSS and not text to be shown. It is embedded so
  // that the page needs no second file.
  return html::format(
      "<!doctype html><html lang=\"{}\"><head><meta charset=\"utf-8\"><title>{} {}</title><style>{}</style></head>\n"
      "<body><button class=\"yazdir\" onclick=\"window.print()\">PDF / {}</button><div class=\"sayfa\">\n"
      "{}\n</div></body></html>",
      ingilizce ? "en" : "tr", yazi(METIN.teklif), teklif_no, html::raw(kStil), yazi(METIN.yazdir), bolumler);
}

Markup Belge::firma_basligi() const {
  const Markup baslik =
      html::format("<header><div class=\"firma\"><h1>{}</h1><div>{}\n{}</div></div><div>{}</div></header>", firma_adi(),
                   firma.adres, firma.iletisim, logo(firma));
  // Without a name the heading already shows a placeholder; this adds how to set it.
  if (!firma.ad.empty()) return baslik;
  return baslik + html::format("<p class=\"uyari\">⚠ {}</p>", yazi(METIN.firma_ekle));
}

Markup Belge::teklif_basligi() const {
  // A missing customer is shown as a dash, while a missing preparer leaves the value blank.
  const Markup taraflar = cift(METIN.musteri, html::first_filled({kosullar.musteri, "—"})) +
                          cift(METIN.kaynak, dosya_adi) + cift(METIN.hazirlayan, kosullar.hazirlayan);
  const Markup kimlik = cift(METIN.teklif_no, teklif_no) + cift(METIN.tarih, bugun.dotted()) +
                        cift(METIN.gecerli_kadar, son_gun.dotted());
  return html::format(
      "<div class=\"antet\"><div class=\"meta\">{}</div><div class=\"teklif-kutu\"><div class=\"buyuk\">{}</div>"
      "<div class=\"meta\" style=\"grid-template-columns:1fr auto;text-align:right\">{}</div></div></div>",
      taraflar, yazi(METIN.teklif), kimlik);
}

Markup Belge::urun_bilgisi() const {
  // Labels are asked for in both languages, since the report's language is independent of the
  // document's.
  const EtiketliDegerler ozet = kv(sayfa::bul(sayfalar, {"Özet", "Summary"}));
  const EtiketliDegerler maliyet = kv(sayfa::bul(sayfalar, {"Maliyet", "Cost"}));
  const Markup urun = satir(METIN.parca_no, kok.objekt_id) + satir(METIN.rev, html::first_filled({kok.rev, "—"})) +
                      satir(METIN.aciklama, kok.ad) + satir(METIN.adet, num::general(adet));
  // The net weight is that of one product and the other three figures are for the whole order,
  // which the second argument puts into the labels. A figure the sheets lack comes back as empty
  // text and is printed as it is, so its cell stays blank instead of claiming 0.
  const Markup agirliklar =
      satir(kac_urun(METIN.net_kg, false), sayisi(deger(ozet, {"Kök net ağırlık", "Root net weight"}), 1)) +
      satir(kac_urun(METIN.ham_kg, true),
            sayisi(deger(ozet, {"Hammadde + satınalma", "Raw material + purchased"}), 1)) +
      satir(kac_urun(METIN.uretim_kg, true), sayisi(deger(maliyet, {"Üretim ağırlığı", "Production weight"}), 1)) +
      satir(kac_urun(METIN.adam_gun, true), sayisi(deger(maliyet, {"Gereken adam-gün", "Required man-days"}), 1)) +
      agirliga_girmeyenler(ozet);
  return html::format("{}<div class=\"iki\"><table class=\"kv\">{}</table><table class=\"kv\">{}</table></div>",
                      ara_baslik(METIN.urun), urun, agirliklar);
}

Markup Belge::agirliga_girmeyenler(const EtiketliDegerler& ozet) const {
  const auto kac = [&](std::string_view etiket, std::string_view ingilizce_etiket) -> std::size_t {
    const Cell hucre = deger(ozet, {etiket, ingilizce_etiket});
    // A negative count is raised to 0 before the cast, as -1 would turn into a huge unsigned
    // number. A blank or missing one is 0 as well.
    return hucre.truthy() ? static_cast<std::size_t>(std::max(hucre.to_int(), 0)) : 0;
  };
  // The clause is worded in Turkish first and translated below if need be. When it is empty, no
  // row is added.
  const std::string disinda =
      agirligi_bilinmeyenler(kac("Ağırlığı bilinmeyen satınalma", "Bought items of unknown weight"),
                             kac("Ağırlığı bilinmeyen hammadde", "Raw-material lines of unknown weight"));
  if (disinda.empty()) return {};
  // The summary's clause stands here alone, as a sentence of its own.
  return html::format("<tr><td colspan=\"2\" class=\"uyari\">⚠ {}</td></tr>",
                      ingilizce ? text::capitalize(ceviri::cevir(disinda, "en")) : disinda);
}

// The sheet's price covers the whole order, so the unit price is derived by dividing: 1000 for 4
// gives 250.00 × 4. The unit price is rounded for print, so 100 for 3 shows 33.33 × 3 beside a
// total of 100.00. The large figure is the sheet's own and is not multiplied back.
Markup Belge::fiyat_kutusu() const {
  return html::format(
      "<div class=\"fiyat\"><div><div class=\"etiket\">{}</div><small>{}: <b>{}</b> × {:g} · {}</small></div>"
      "<div class=\"tutar\">{}</div></div>",
      yazi(METIN.fiyat_baslik), yazi(METIN.birim_fiyat), tutar(toplamlar.teklif / adet), adet, yazi(METIN.kdv),
      tutar(toplamlar.teklif));
}

// The two warnings are independent and may both appear. The first is about parts the price leaves
// out, the second about items listed without a price.
Markup Belge::fiyatsiz_uyarisi() const {
  Markup uyarilar;
  // A part that nothing cuts or buys is not in the price at all, which is therefore incomplete.
  if (toplamlar.yapilmayan > 0) {
    uyarilar += html::format("<p class=\"uyari\">⚠ {}: {} ({})</p>", yazi(METIN.yapilmayan), toplamlar.yapilmayan,
                             toplamlar.yapilmayanlar);
  }
  if (toplamlar.fiyatsiz > 0)
    uyarilar += html::format("<p class=\"uyari\">⚠ {}: {}</p>", yazi(METIN.fiyatsiz), toplamlar.fiyatsiz);
  return uyarilar;
}

// Works in two passes. The first gathers the parts to show and their amounts, because the shares
// can be rounded only once all of them are known. The second writes the bar and the table from the
// same rounded shares, so the two agree.
Markup Belge::maliyet_dagilimi() const {
  // The rows are the parts of the price, so their shares are of the price, rounded together to add up to 100.
  // A sheet without a price has its shares of what the rows add up to.
  std::vector<const DagilimKalemi*> kalemler;
  // Runs parallel to `kalemler`, and so do the shares made from it. Both must be filled together,
  // since the second pass matches them by index.
  std::vector<double> miktarlar;
  for (const DagilimKalemi& kalem : kDagilim) {
    const double miktar = toplamlar.*kalem.tutar;
    // Freight of 0 is dropped here, while labour of 0 keeps its row.
    if (!kalem.hep && miktar == 0) continue;
    kalemler.push_back(&kalem);
    miktarlar.push_back(miktar);
  }
  const double toplam = toplamlar.teklif != 0 ? toplamlar.teklif : order::sum(miktarlar, std::identity{});
  std::vector<double> tam_paylar;
  // Amounts of 600, 250 and 150 in a price of 1000 give 60, 25 and 15. When the total is 0,
  // dividing by 1 instead avoids a division by zero.
  for (const double miktar : miktarlar) tam_paylar.push_back(miktar / (toplam != 0 ? toplam : 1) * 100);
  // Three equal parts are 33.333 each; rounded one by one they would print as 33.3 and add up to
  // 99.9.
  const std::vector<double> paylar = num::round_to_sum(tam_paylar, 1);

  Markup cubuk;
  Markup satirlar;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    // `alan` is the pointer to the total's field, not a value, so the amount is read through it
    // again.
    const auto& [ad, alan, renk, hep] = *kalemler[i];
    const double miktar = toplamlar.*alan;
    const double pay = paylar[i];
    // A piece of the bar cannot have a negative width, so a loss in the margin shows only in the
    // table, as do amounts of 0.
    if (miktar > 0)
      cubuk += html::format("<span style=\"width:{:.1f}%;background:{}\" title=\"{}\"></span>", pay, renk, yazi(ad));
    satirlar += html::format(
        "<tr><td><i class=\"nokta\" style=\"background:{}\"></i>{}</td><td class=\"sayi\">{}</td>"
        "<td class=\"sayi\">{}</td></tr>",
        renk, yazi(ad), tutar(miktar), yuzde(pay, bicim()));
  }
  // Taken from the sheet, not added up here. It has no share, because its parts are already listed
  // above with theirs.
  satirlar += html::format("<tr class=\"toplam\"><td>{}</td><td class=\"sayi\">{}</td><td></td></tr>",
                           yazi(METIN.toplam_maliyet), tutar(toplamlar.toplam_maliyet));
  // The whole is written as a fixed text, with the sign on the side where `yuzde` puts it.
  satirlar += html::format("<tr class=\"toplam vurgu\"><td>{}</td><td class=\"sayi\">{}</td><td>{}</td></tr>",
                           yazi(METIN.fiyat_baslik), tutar(toplamlar.teklif), ingilizce ? "100%" : "%100");
  return html::format(
      "{}<div class=\"cubuk\">{}</div><table><thead><tr><th>{}</th><th style=\"text-align:right\">{}</th>"
      "<th style=\"text-align:right\">{}</th></tr></thead><tbody>{}</tbody></table>",
      ara_baslik(METIN.dagilim), cubuk, yazi(METIN.kalem), yazi(METIN.tutar), yazi(METIN.pay), satirlar);
}

// The heading and the column titles are printed even without the sheet, over an empty table. The
// decimals go by place after the selection: {4, 3} gives the quantity three and {5, 1} gives the
// kg one.
Markup Belge::hammadde_ihtiyaci() const {
  const Sayfa* hammadde = sayfa::bul(sayfalar, {"Hammadde Özet", "Raw Material Summary"});
  const auto satirlar = hammadde ? sutunlari_sec(hammadde->satirlar, kHammaddeSutunlari) : std::vector<Row>();
  return ara_baslik(METIN.ham_ihtiyac) + tablo({yazi(METIN.tur), yazi(METIN.olcu), yazi(METIN.kalite),
                                                yazi(METIN.birim), yazi(METIN.miktar), yazi(METIN.kg)},
                                               kendi_sozcukleriyle(satirlar), {{4, 3}, {5, 1}}, {}, bicim());
}

Markup Belge::satinalma_kalemleri() const {
  const Sayfa* satinalma = sayfa::bul(sayfalar, {"Satınalma", "Purchasing"});
  // Unlike the raw material, this section is left out whole, heading included, when there are no
  // category rows.
  if (!satinalma || satinalma->ek_satirlar.empty()) return {};
  // `tablo` takes its titles as views, so the text needs a variable that lives until the call is
  // over.
  const std::string tutar_basligi = fmt::format("{} ({})", yazi(METIN.tutar), para_birimi);
  return ara_baslik(METIN.satin_kat) +
         tablo({yazi(METIN.kategori), yazi(METIN.kalem_sayisi), yazi(METIN.adet), yazi(METIN.kg), tutar_basligi},
               kendi_sozcukleriyle(sutunlari_sec(satinalma->ek_satirlar, kKategoriSutunlari)), {{2, 0}, {3, 1}, {4, 2}},
               {}, bicim());
}

// The values go in as `deger` gives them, so dates in year-first form are already turned to day
// first. A figure the plan lacks leaves its row with an empty value.
Markup Belge::uretim_plani() const {
  const EtiketliDegerler plan = kv(sayfa::bul(sayfalar, {"Gantt"}));
  const Markup satirlar = satir(METIN.kisi, deger(plan, {"Kişi", "Workers"})) +
                          satir(METIN.baslangic, deger(plan, {"Başlangıç", "Start"})) +
                          satir(METIN.sure, deger(plan, {"Toplam iş günü", "Total working days"})) +
                          satir(METIN.bitis, deger(plan, {"Bitiş", "Finish"}));
  return html::format("{}<table class=\"kv\" style=\"width:60%\">{}</table>", ara_baslik(METIN.uretim), satirlar);
}

Markup Belge::kosul_tablosu() const {
  // Drops the whole row for an empty term, so that no label stands without a text.
  const auto varsa = [&](const Metin& etiket, const Markup& kosul) {
    return kosul.empty() ? Markup() : satir(etiket, kosul);
  };
  // Validity always has a value, so its row is printed without that test, for example "30 days —
  // Valid until: 06.04.2025".
  const Markup gecerlilik = html::format("{} {} — {}: {}", kosullar.gecerlilik_gun, yazi(METIN.gun),
                                         yazi(METIN.gecerli_kadar), son_gun.dotted());
  const Markup satirlar = varsa(METIN.teslim, kosullar.teslim) + varsa(METIN.odeme, kosullar.odeme) +
                          satir(METIN.gecerlilik, gecerlilik) + varsa(METIN.notlar, kosullar.notlar);
  return html::format("{}<table class=\"kv\">{}</table>", ara_baslik(METIN.kosullar), satirlar);
}

// Falls back on `firma.ad` itself and not on `firma_adi`, so that the notice about a missing name
// does not end up under the signature.
Markup Belge::imzalar() const {
  return html::format("<div class=\"imza\"><div>{}<br><br>{}</div><div>{}<br><br>{}</div></div>", yazi(METIN.imza),
                      html::first_filled({kosullar.hazirlayan, firma.ad}), yazi(METIN.kabul), kosullar.musteri);
}

// Here the placeholder for a missing name is wanted, as in the heading.
Markup Belge::altbilgi() const {
  return html::format("<footer><span>{} · {}</span><span>{}</span></footer>", firma_adi(), teklif_no,
                      yazi(METIN.altbilgi));
}

}  // namespace

std::string teklif_html(std::span<const Sayfa> sayfalar, const Firma& firma, const KokBilgisi& kok,
                        std::string_view dosya_adi, std::string_view para, const TeklifKosullari& teklif,
                        std::string_view dil) {
  // The values fill the first seven members of `Belge` in order, so a member added among them
  // shifts the rest. The remaining ones are worked out from these. The object lives until the end
  // of this expression, while the arguments it refers to are still there.
  return Belge{sayfalar, firma, kok, dosya_adi, para, teklif, dil == "en"}.butun().str();
}

fs::path teklif_yaz(std::span<const Sayfa> sayfalar, const Firma& firma, const KokBilgisi& kok,
                    std::string_view dosya_adi, std::string_view para, const fs::path& hedef,
                    const TeklifKosullari& teklif, std::string_view dil) {
  // The page is built in full before the write begins, so an exception from a bad total leaves
  // `hedef` as it was.
  os::write_atomic(hedef, teklif_html(sayfalar, firma, kok, dosya_adi, para, teklif, dil));
  return hedef;
}

}  // namespace morvel::quotedoc
