// Suppliers, and a request from its workbook to the prices that its quotes teach us.
#include "base/json_records.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "formats/xlsx/reader.h"
#include "formats/xlsx/workbook.h"
#include "formats/zip/zip.h"
#include "support/atolye/atolye.h"

namespace morvel::tedarik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Takes a quote request through creation, editing, workbook import, typed quotes, comparison and
// price list rows, and checks refusals by their Turkish messages. The fixture stores one request
// before a test body runs, and the tests then change the stored record through its id. The member
// talep stays the snapshot from creation, so the present state comes from guncel() or from the
// record that a call returns. Import tests pass the outgoing workbook through doldur and hand the
// resulting path to teklif_ice_al. The price list tests need a quoted price, a selection that
// points to it and, for a foreign currency, a rate.
class Talep : public Atolye {
 protected:
  // Dereferences the lookup unchecked, so it must not be called once a test has deleted the
  // request.
  TeklifTalebi guncel() const { return *talep_bul(talep.id); }

  /// The request's workbook with some cells overwritten, as a supplier returns it.
  fs::path doldur(std::initializer_list<std::pair<const char*, Cell>> hucreler, std::string_view dil = "tr") const {
    // Starts from the real export, so the header, the labels and the keys in column K are those
    // that the import expects. The overrides are set last and therefore win over the exported
    // cells. Every call saves to the same gelen.xlsx, so a test must use one result up before it
    // asks for the next.
    const auto gonderilen = xlsx::read(talep_excel_yaz(talep, dir / "giden" / "rfq.xlsx", {}, a, dil));
    xlsx::Workbook kitap;
    xlsx::Worksheet& yaprak = kitap.add_sheet("Teklif");
    for (const xlsx::FilledCell& hucre : gonderilen[0].cells) yaprak.set(hucre.at, hucre.value);
    for (const auto& [yer, deger] : hucreler) yaprak.set(xlsx::address(yer), xlsx::to_value(deger));
    kitap.save(dir / "gelen.xlsx");
    return dir / "gelen.xlsx";
  }

  const TeklifTalebi talep = talep_olustur(PROJE, ornek_ihtiyac(), {.son_tarih = "20.03.2025", .bugun = GUN});
};

TEST_F(Talep, SuppliersAreUniqueByNameAndKeepTheirPlace) {
  // A name of blanks counts as empty, and " BOR METAL" clashes with a stored name despite its
  // leading space and its capitals.
  EXPECT_RET(tedarikci_kaydet({{"ad", " "}}), "Tedarikçi adı boş olamaz");
  EXPECT_RET(tedarikci_kaydet({{"ad", "C"}, {"eposta", "c@metal"}}), "E-posta geçersiz: c@metal");
  EXPECT_RET(tedarikci_kaydet({{"ad", " BOR METAL"}}), "'BOR METAL' adlı tedarikçi zaten var");
  // Passing the id makes this an update, so the supplier's own name in capitals is no clash. The
  // unknown category "?" and the second "sac" drop out, and the rest keep their order.
  const auto yeni =
      tedarikci_kaydet({{"id", a.id}, {"ad", "ADA ÇELIK"}, {"kategoriler", {"sac", "?", "profil", "sac"}}});
  EXPECT_THAT(yeni.kategoriler, ElementsAre("sac", "profil"));
  EXPECT_THAT(tedarikci_liste(), ElementsAre(yeni, b));
  EXPECT_TRUE(tedarikci_sil(a.id));
  EXPECT_FALSE(tedarikci_sil(a.id));
}

// The four refused creations take no number and the deleted RFQ-0001 is not given out again, so
// the next request is RFQ-0002.
TEST_F(Talep, NumbersAreNeitherReusedNorWastedOnARefusal) {
  const Json elle = json::parse(R"([{"ad": "Boya", "miktar": "2"}])");
  EXPECT_EQ(guncel(), talep);
  EXPECT_RET(talep_olustur(PROJE, nullptr), "Teklif talebi için en az bir kalem seçin");
  // The second item brings no key, and the one made for it collides with the explicit M:1.
  EXPECT_RET(talep_olustur(PROJE, json::parse(R"([{"anahtar": "M:1"}, {}])")), "Aynı kalem birden fazla seçilmiş");
  EXPECT_RET(talep_olustur(PROJE, elle, {.son_tarih = "yarın"}), "Son teklif tarihi anlaşılamadı: yarın");
  // A quantity given as text takes no decimal comma, unlike the rates and the workbook prices in
  // the tests below.
  EXPECT_RET(talep_olustur(PROJE, json::parse(R"([{"ad": "Boya", "miktar": "2,5"}])")), "Sayı anlaşılamadı: 2,5");
  EXPECT_TRUE(talep_sil(talep.id));

  const TeklifTalebi yeni = talep_olustur({"P2"}, elle, {.para = "TL"});
  EXPECT_EQ(yeni.no, "RFQ-0002");
  EXPECT_EQ(yeni.hedef_para, "TRY");
  // Compares the exact text, which pins the order of the fields and the defaults that a hand-typed
  // item gets: key M:1, category satinalma, unit PC and an empty meta.
  EXPECT_EQ(json::write(Json(yeni)["kalemler"]),
            R"([{"anahtar": "M:1", "kategori": "satinalma", "ad": "Boya", )"
            R"("kod": "", "spec": "", "miktar": 2.0, "birim": "PC", "meta": {}}])");
  EXPECT_EQ(talep_liste("P2").size(), 1);
  // An empty project name is not a wildcard: the request stored for P2 is not listed.
  EXPECT_EQ(talep_liste("").size(), 0);
}

TEST_F(Talep, AnEditIsStoredWholeOrNotAtAll) {
  talep_guncelle(talep.id, {{"kurlar", {{"USD", 1.1}, {"GBP", 0.85}}}});
  // Lower case and a decimal comma are normalised, so "usd" with "1,2" is stored as USD 1.2. The
  // zero rate for £ is not stored, and the earlier GBP 0.85 is gone as well.
  EXPECT_EQ(talep_guncelle(talep.id, {{"kurlar", {{"usd", "1,2"}, {"£", 0}}}}).kurlar, (Kurlar{{"USD", 1.2}}));
  // The note alone would be acceptable, but one unreadable rate refuses the whole edit.
  EXPECT_RET(talep_guncelle(talep.id, {{"notlar", "x"}, {"kurlar", {{"USD", "çok"}}}}), "Sayı anlaşılamadı: çok");
  EXPECT_RET(talep_guncelle(talep.id, {{"secim", {{"S:9", a.id}}}}), "Kalem bu talepte yok: S:9");
  // The item belongs to the request, yet nobody has quoted a price for it, so it cannot be
  // selected.
  EXPECT_RET(talep_guncelle(talep.id, {{"secim", {{RULMAN, a.id}}}}),
             "Seçilen tedarikçinin bu kalem için fiyatı yok: S:4711");
  EXPECT_RET(talep_guncelle("yok", {}), "Teklif talebi bulunamadı");
}

TEST_F(Talep, AReturnedWorkbookBecomesPriceListRows) {
  // Columns G to J hold price, currency, lead time and note; rows 12 to 14 are the bearing, the
  // plate and the tube. "1.250,00" is read as 1250, "tl" as TRY, "$" as USD and a lead time of
  // "7,5" as 8 days. An empty currency cell gives EUR.
  const fs::path gelen = doldur({{"G12", "1.250,00"},
                                 {"H12", "tl"},
                                 {"G13", 785},
                                 {"H13", "$"},
                                 {"I13", "7,5"},
                                 {"G14", 120},
                                 {"H14", ""},
                                 {"J14", " stokta "}},
                                "en");
  const TeklifKayitSonucu sonuc = teklif_ice_al(talep.id, a.id, gelen, GUN);
  EXPECT_EQ(sonuc.talep.teklifler.at(a.id),
            (GelenTeklif{"2025-03-10",
                         "excel",
                         "gelen.xlsx",
                         {{RULMAN, {1250, "TRY"}}, {LEVHA, {785, "USD", 8}}, {BORU, {120, "EUR", {}, "stokta"}}}}));
  // The request was created without suppliers; importing the quote adds this one.
  EXPECT_THAT(sonuc.talep.tedarikciler, ElementsAre(a.id));

  const TeklifTalebi secili =
      talep_guncelle(talep.id, {{"secim", json::to_object(tek_tedarikci_secim(guncel(), a.id))}});
  // A rate is the worth of one foreign unit in the target currency. The plate costs 785 USD × 0.9
  // = 706.5 EUR and weighs 1.5 × 3 × 0.01 m³ × 7850 = 353.25 kg, hence 2.0 per kg. The 6 m tube
  // costs 120 EUR, hence 20 per metre. The bearing is priced in TRY, which has no rate, so it is
  // listed as skipped with its reason.
  EXPECT_EQ(
      json::write(maliyet_guncellemeleri(secili, "€", {{"usd", "0,9"}}, json::null())),
      R"({"satinalma": [], "hammadde": [)"
      R"({"tur": "Sac", "kalite": "S235JR", "kalinlik": 10.0, "kesit": "", "fiyat_kg": 2.0}, )"
      R"({"tur": "Boru", "kalite": "S235JR", "kalinlik": null, "kesit": "60x4", "fiyat_m": 20.0, "fiyat_kg": 4.0}], )"
      R"("atlanan": [["S:4711", "TRY için kur yok"]]})");
  // With TRY as the target, the bearing needs no rate and its price passes through unchanged.
  EXPECT_EQ(json::write(maliyet_guncellemeleri(secili, "TRY", json::null(), json::null()).satinalma),
            R"([{"kod": "4711", "fiyat_adet": 1250.0, "tedarikci": "Ada Çelik", "teslim_gun": null}])");
}

TEST_F(Talep, AWorkbookThatAnOfficeSuiteSavedIsReadTheSame) {
  const auto soffice = os::find_program("soffice");
  if (!soffice) GTEST_SKIP() << "LibreOffice is not installed";
  const fs::path gelen =
      doldur({{"G12", 1250}, {"H12", "TRY"}, {"G13", 785}, {"H13", "USD"}, {"I13", 8}, {"G14", 120}});
  // The converter keeps the file name, so a folder of its own keeps the result apart from its
  // input.
  const fs::path klasor = os::make_dirs(dir / "ofis");
  // A profile of its own, since an instance that another test runs would take the job over and return at once.
  const std::string profil = "-env:UserInstallation=file://" + os::to_text(fs::absolute(dir / "lo"));
  const os::Command komut{*soffice,
                          {profil, "--headless", "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir",
                           os::to_text(klasor), os::to_text(fs::absolute(gelen))}};
  // Stops the test here on failure or after 120 seconds, since the import below needs the
  // converted file.
  ASSERT_TRUE(os::run(komut, {.time_limit_s = 120}).succeeded());

  EXPECT_EQ(teklif_ice_al(talep.id, a.id, klasor / "gelen.xlsx", GUN).talep.teklifler.at(a.id).satirlar,
            (TeklifSatirlari{{RULMAN, {1250, "TRY"}}, {LEVHA, {785, "USD", 8}}, {BORU, {120, "EUR"}}}));
}

// Each price is already in the target currency and selected, so the reason reported can come only
// from the key's prefix and the meta data. A plate without thickness has no weight for a price per
// kg, and a bar without length has no price per metre.
TEST_F(Talep, LinesThatGiveNoPriceListRowSayWhy) {
  const std::tuple<const char*, Json, const char*> durumlar[] = {
      {"L:x",
       {{"kalite", "Yapı çeliği"}},
       "birleşik kalite (Yapı çeliği): fiyat listesine tür/kalite bazında elle girin"},
      {"L:x", {{"en", 1500}, {"boy", 3000}, {"kalinlik", 0}}, "levha ağırlığı yok"},
      {"P:x", Json::object(), "çubuk boyu yok"},
      {"M:1", Json::object(), "elle kalem: maliyet listesinde karşılığı yok"}};
  for (const auto& [anahtar, meta, neden] : durumlar) {
    const TeklifTalebi tek{.kalemler = {{.anahtar = anahtar, .meta = meta}},
                           .teklifler = {{a.id, {.satirlar = {{anahtar, {10, "EUR"}}}}}},
                           .secim = {{anahtar, a.id}}};
    EXPECT_EQ(maliyet_guncellemeleri(tek, "EUR", json::null(), json::null()).atlanan.at(0).neden, neden);
  }
}

TEST_F(Talep, BadRowsOfAWorkbookAreWarnings) {
  // An unreadable price or lead time costs the whole row, as in rows 12 and 14, whereas a negative
  // lead time in row 13 is dropped and its price kept. K15 repeats the tube's key beside a price
  // of "nan". The last cells lie at the limits of an Excel sheet, row 1048576 and column XFD, so
  // the reader meets a huge sheet with few filled cells.
  const fs::path gelen = doldur({{"G12", "12 €"},
                                 {"G13", 700},
                                 {"E13", 3},
                                 {"I13", -3},
                                 {"G14", 5},
                                 {"I14", 1e30},
                                 {"K15", BORU},
                                 {"G15", "nan"},
                                 {"K1048576", "S:başka"},
                                 {"G1048576", 1},
                                 {"XFD1048576", "uzak"}});
  const TeklifKayitSonucu sonuc = teklif_ice_al(talep.id, a.id, gelen);
  // Row warnings come first in row order, then the quantity that differs from the request, then
  // the count of unknown keys.
  EXPECT_THAT(*sonuc.uyarilar, ElementsAre("Satır 12: Sayı anlaşılamadı: 12 €", "Satır 13: negatif termin yok sayıldı",
                                           "Satır 14: Sayı anlaşılamadı: 1e+30", "Satır 15: Sayı anlaşılamadı: nan",
                                           "Sac levha 10 mm S235JR: dosyada miktar 3 yazılmış, talep 1 levha; fiyat "
                                           "talebin miktarı için alındı",
                                           "Talepte olmayan 1 kalem yok sayıldı"));
  EXPECT_EQ(sonuc.talep.teklifler.at(a.id).satirlar, (TeklifSatirlari{{LEVHA, {700, "EUR"}}}));
  EXPECT_EQ(teklif_excel_oku(gelen).tedarikci, a.ad);
}

TEST_F(Talep, AWrongOrHostileWorkbookChangesNothing) {
  const auto ice_al = [&](const fs::path& yol) { return teklif_ice_al(talep.id, a.id, yol); };
  EXPECT_RET(ice_al(doldur({{"B3", "RFQ-0009"}, {"G12", 1}})),
             "Dosya başka bir talebe ait: RFQ-0009 (seçili talep RFQ-0001)");
  // The price column's heading identifies the template, so a changed heading refuses the file
  // before any price counts.
  EXPECT_RET(ice_al(doldur({{"G11", "Birim fiyat EUR"}})), HasSubstr("teklif talebi şablonu değil"));
  // The workbook went to Ada Çelik: stored under Bor Metal it would replace Bor Metal's own prices.
  EXPECT_RET(teklif_ice_al(talep.id, b.id, doldur({{"G12", 1}})),
             "Dosya başka bir tedarikçiye ait: Ada Çelik (seçili tedarikçi Bor Metal)");
  // A blank supplier name in B7 contradicts nobody, so the file is accepted under the chosen
  // supplier.
  EXPECT_TRUE(teklif_ice_al(talep.id, b.id, doldur({{"G12", 1}, {"B7", ""}})).talep.teklifler.find(b.id));
  teklif_sil(talep.id, b.id);
  EXPECT_RET(ice_al(doldur({})), "Teklifte fiyatı girilmiş kalem yok");

  const std::string saglam = os::read_file(doldur({{"G12", 1}}));
  // Half a file lacks the zip directory, which stands at the end. Any refusal message will do
  // here.
  EXPECT_RET(ice_al(write("kesik.xlsx", saglam.substr(0, saglam.size() / 2))), testing::_);

  zip::Archive arsiv(saglam, SIZE_MAX);
  std::vector<zip::Entry> parcalar;
  // Appends 40 MiB of spaces to the sheet. Whitespace may follow the root element, so the XML
  // stays well-formed and size is the reason for the refusal.
  for (const std::string& ad : arsiv.names())
    parcalar.push_back({ad, arsiv.read(ad) + std::string(ad.ends_with("sheet1.xml") ? 40 << 20 : 0, ' ')});
  EXPECT_RET(ice_al(write("bomba.xlsx", zip::pack(parcalar))), HasSubstr("büyük"));
}

TEST_F(Talep, ARequestIsNotDueBeforeItIsMadeNorSentToNoSupplierNorPricedBeyondAnyMarket) {
  EXPECT_RET(talep_olustur(PROJE, ornek_ihtiyac(), {.son_tarih = "2020-01-01", .bugun = GUN}),
             "Son teklif tarihi (2020-01-01) talep tarihinden (2025-03-10) önce olamaz");
  EXPECT_RET(talep_olustur(PROJE, ornek_ihtiyac(), {.tedarikciler = {"deadbeef"}, .bugun = GUN}),
             "Tedarikçi bulunamadı: deadbeef");
  // An edited deadline is measured against the request's own date, not the day of the edit.
  EXPECT_RET(talep_guncelle(talep.id, {{"son_tarih", "2025-03-01"}}),
             "Son teklif tarihi (2025-03-01) talep tarihinden (2025-03-10) önce olamaz");
  // 1e300 is a finite number, so parsing alone would let it through; a separate limit on the price
  // refuses it.
  EXPECT_RET(teklif_kaydet(talep.id, a.id, {{RULMAN, {{"fiyat", 1e300}}}}), "Birim fiyat piyasa dışı: 1e+300 (S:4711)");
}

TEST_F(Talep, ATypedQuoteIsCheckedAndItsSelectionFollowsIt) {
  const auto kaydet = [&](const std::string& kim, const char* satirlar) {
    return teklif_kaydet(talep.id, kim, json::parse(satirlar)).talep;
  };
  EXPECT_RET(kaydet("yok", "null"), "Tedarikçi bulunamadı");
  // A negative lead time refuses a typed quote, while in a workbook it is only a warning.
  EXPECT_RET(kaydet(a.id, R"({"S:4711": {"fiyat": 1, "termin": -1}})"), "Termin negatif olamaz: S:4711");
  EXPECT_RET(kaydet(a.id, R"({"S:4711": {"fiyat": 1, "termin": "1e12"}})"), "Sayı anlaşılamadı: 1e12");

  kaydet(a.id, R"({"S:4711": {"fiyat": 1}, "L:10|S235JR|1500x3000": {"fiyat": 2}})");
  kaydet(b.id, R"({"P:Boru|60x4|S235JR|6000": {"fiyat": 3}})");
  talep_guncelle(talep.id, {{"secim", {{RULMAN, a.id}, {LEVHA, a.id}, {BORU, b.id}}}});
  // Saving replaces the supplier's whole quote. The plate has no price in the new one, so its
  // selection goes too, while the other supplier's tube stays selected.
  EXPECT_THAT(kaydet(a.id, R"({"S:4711": {"fiyat": 1}})").secim.keys(), ElementsAre(RULMAN, BORU));
  EXPECT_THAT(teklif_sil(talep.id, a.id).secim.keys(), ElementsAre(BORU));
  // Deleting a quote does not take its supplier off the request.
  EXPECT_THAT(guncel().tedarikciler, ElementsAre(a.id, b.id));
}

TEST_F(Talep, TheCheapestWinsAndAmongEqualsTheFastest) {
  TeklifTalebi t = talep;
  // The two bearing prices differ only in the fifth decimal and count as equal. The id "silinen"
  // belongs to no stored supplier, as if it had been deleted after quoting.
  t.teklifler[a.id].satirlar = {{RULMAN, {10.00004, "EUR", 10}}, {LEVHA, {699, "EUR", 60}}, {BORU, {100, "USD"}}};
  t.teklifler["silinen"].satirlar = {{RULMAN, {10.00001, "EUR", 5}}, {LEVHA, {700, "EUR", 1}}, {BORU, {1, "GBP", 2}}};
  t.kurlar = {{"USD", 0.9}, {"EUR", 35}};
  t.secim = {{LEVHA, "silinen"}, {BORU, "silinen"}};

  // The request's own USD rate of 0.9 wins over the 2 passed here, and its EUR rate of 35 is
  // ignored because EUR is the target.
  const TeklifKarsilastirmasi k = karsilastir(t, {{"usd", 2}});
  EXPECT_THAT(k.kalemler[0].en_dusuk, ElementsAre(a.id, "silinen"));
  // Lead times are compared even where the price cannot be converted, as with the tube quoted in
  // GBP.
  EXPECT_THAT(k.kalemler[2].en_kisa, ElementsAre("silinen"));
  EXPECT_THAT(k.eksik_kur, ElementsAre("GBP"));
  // Price times quantity: 10 × 10 for the bearings, 699 × 1 for the plate and 100 × 0.9 × 4 for
  // the tubes.
  EXPECT_EQ(k.tedarikciler[0].toplam_tam, 100 + 699 + 360);
  EXPECT_EQ(json::write(k.tedarikciler[1]), R"x({"id": "silinen", "ad": "(silinmiş tedarikçi)", "toplam": 800.0, )x"
                                            R"("kapsam": 2, "toplam_tam": null, "kur_yok": 1, "kalem": 3})");
  // The mix of cheapest offers covers every line. The selection adds up only the plate at 700: the
  // bearing is unselected and the tube's GBP has no rate, which makes two missing.
  EXPECT_EQ(std::tuple(k.karisim_toplam, k.karisim_eksik, k.secili_toplam, k.secili_eksik),
            std::tuple(1159, 0, 700, 2));
  // Equal bearing prices are decided by 5 days against 10. For the plate, 699 beats 700 despite 60
  // days against 1.
  EXPECT_EQ(en_ucuz_secim(t), (Secim{{RULMAN, "silinen"}, {LEVHA, a.id}, {BORU, a.id}}));
}

TEST_F(Talep, NamesAreNeverFormulasOrMarkup) {
  const auto kitap = xlsx::read(talep_excel_yaz(talep, dir / "rfq.xlsx"), {.formulas = xlsx::Formulas::kAsText});
  // The leading equals sign must come back as part of the text.
  EXPECT_EQ(kitap[0].value(xlsx::address("C12")), xlsx::Value("=Rulman <6204>"));
  EXPECT_EQ(kitap[0].value(xlsx::address("A1")), xlsx::Value("Brevit Morvel"));
  EXPECT_EQ(kitap[0].value(xlsx::address("B4")), xlsx::Value("P1 rev B Şase"));
  // The name's angle brackets are escaped, and a dash stands in for the supplier when none is
  // given.
  EXPECT_THAT(talep_html(talep),
              testing::AllOf(HasSubstr("<td>=Rulman &lt;6204&gt;<br>"), HasSubstr("<b>Tedarikçi</b>—")));
}

}  // namespace
}  // namespace morvel::tedarik
