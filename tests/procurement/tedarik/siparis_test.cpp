// Orders from draft to delivery, a project's readiness, and the order documents.
#include <set>
#include <thread>

#include "formats/xlsx/reader.h"
#include "support/atolye/atolye.h"

namespace morvel::tedarik {
namespace {

using enum SiparisDurumu;
using testing::ElementsAre;
using testing::HasSubstr;

// The fixture gives each test one draft, PO-0001, before its body runs, so the next order a test
// creates is PO-0002.
class Siparis : public Atolye {
 protected:
  SiparisKaydi olustur(const char* kalemler, const char* teslim = "") const {
    return siparis_olustur(PROJE, a.id, json::parse(kalemler), {.teslim_tarihi = teslim, .bugun = GUN});
  }
  // Only the id is used, so a stale copy such as taslak can be passed at any point and the stored
  // order is what changes.
  SiparisKaydi ver(const SiparisKaydi& siparis) const { return siparis_durum(siparis.id, "verildi", GUN); }

  // The price text reads as 1250.5, which makes the total 10 × 1250.5 = 12505. This member must
  // stay above id, because members are initialised in declaration order and id is copied from it.
  const SiparisKaydi taslak = olustur(R"([{"anahtar": "S:4711", "ad": "Rulman", "miktar": 10, "fiyat": "1.250,5"}])");
  const std::string id = taslak.id;
};

TEST_F(Siparis, StateAndReadinessFollowDeliveriesAndTheirUndoing) {
  const auto ihtiyac = std::vector{ornek_ihtiyac()[0]};
  // Readiness is computed from a fresh read of the store and against the bearing alone, so 4
  // received of 10 needed is 40 percent.
  const auto durum = [&](const SiparisKaydi& siparis) {
    return std::pair(siparis.durum, proje_hazirlik(ihtiyac, siparis_liste("P1")).hazir_yuzde);
  };
  EXPECT_EQ(durum(ver(taslak)), std::pair(kVerildi, 0.0));
  EXPECT_EQ(durum(siparis_teslim(id, RULMAN, 4)), std::pair(kKismi, 40.0));
  // 4 + 7 = 11 exceeds the 10 ordered. The small excess is accepted and readiness stops at 100.
  EXPECT_EQ(durum(siparis_teslim(id, RULMAN, "7")), std::pair(kTeslim, 100.0));
  // Placing the order again does not reset it, since the state follows the deliveries already
  // entered.
  EXPECT_EQ(ver(taslak).durum, kTeslim);
  // Each undo removes the latest entry: first the 7, leaving 4, then the 4.
  EXPECT_EQ(durum(siparis_teslim_geri(id, RULMAN)), std::pair(kKismi, 40.0));
  EXPECT_EQ(durum(siparis_teslim_geri(id, RULMAN)), std::pair(kVerildi, 0.0));
  // Back in draft, the order equals the record first created, so placing and undone deliveries
  // leave no trace in it.
  EXPECT_EQ(siparis_durum(id, "taslak"), taslak);
}

TEST_F(Siparis, OrdersMadeAtOnceAllArriveWithNumbersOfTheirOwn) {
  std::vector<std::jthread> kullanicilar;
  for (int i = 0; i < 4; ++i) {
    kullanicilar.emplace_back([&] {
      for (int j = 0; j < 5; ++j) olustur(R"([{"miktar": 1}])");
    });
  }
  // Destroying a jthread joins it, so all the orders are written before the list is read.
  kullanicilar.clear();
  std::set<std::string> numaralar;
  for (const SiparisKaydi& siparis : siparis_liste()) numaralar.insert(siparis.no);
  // Four threads with five orders each, plus the fixture's draft, make 21. Two orders sharing a
  // number would shrink the set. The zero padding makes the last string the highest number.
  EXPECT_EQ(numaralar.size(), 21U);
  EXPECT_EQ(*numaralar.rbegin(), "PO-0021");
}

TEST_F(Siparis, ADamagedStoreHandsOutNoNumberTwice) {
  olustur(R"([{"miktar": 1}])");
  olustur(R"([{"miktar": 1}])");
  const fs::path yol = data_dir / "siparisler.json";
  const std::string metin = os::read_file(yol);
  // Losing its last 40 bytes leaves the file unreadable as JSON. The next order must still follow
  // PO-0003, and the damaged file is kept under a new name.
  os::write_file(yol, metin.substr(0, metin.size() - 40));
  EXPECT_EQ(olustur(R"([{"miktar": 1}])").no, "PO-0004");
  EXPECT_TRUE(os::is_file(data_dir / "siparisler.json.bozuk"));
  EXPECT_EQ(olustur(R"([{"miktar": 1}])").no, "PO-0005");
}

TEST_F(Siparis, RefusalsOfANewOrderOrADraft) {
  EXPECT_RET(olustur("[]"), "Siparişte en az bir kalem olmalı");
  // A line without a key gets one from its position, here M:1. That is why an explicit M:1 on a
  // second line clashes with the first below.
  EXPECT_RET(olustur(R"([{"miktar": "0"}])"), "Miktar sıfırdan büyük olmalı: M:1");
  EXPECT_RET(olustur(R"([{"miktar": 1, "fiyat": -1}])"), "Birim fiyat negatif olamaz");
  EXPECT_RET(olustur(R"([{"miktar": 1}, {"anahtar": "M:1", "miktar": 1}])"), "Aynı kalem siparişte birden fazla");
  EXPECT_RET(olustur(R"([{"miktar": 1}])", "2024-13-40"), "Teslim tarihi anlaşılamadı: 2024-13-40");
  EXPECT_RET(siparis_guncelle(id, {{"notlar", "x"}, {"kalemler", {{RULMAN, {{"miktar", ""}}}}}}),
             "Miktar sıfırdan büyük olmalı");
  EXPECT_RET(siparis_teslim(id, RULMAN, 1), "Teslim girmek için sipariş 'verildi' durumunda olmalı");
  EXPECT_RET(siparis_durum(id, "Verildi"), "Durum geçersiz: Verildi");
  EXPECT_RET(siparis_durum(id, "teslim"), "Kısmi/tam teslim durumu teslim girilerek belirlenir");
  // A quantity given as text is read like a typed cell: 2.5 × 1250.5 = 3126.25.
  EXPECT_EQ(toplam_tutar(siparis_guncelle(id, {{"kalemler", {{RULMAN, {{"miktar", "2,5"}}}}}})), 3126.25);

  // A cancelled order can be deleted, but must return to draft before it can be placed. Deleting
  // it a second time returns false and is not an error.
  siparis_durum(id, "iptal");
  EXPECT_RET(ver(taslak), "İptal edilen sipariş önce taslağa alınmalı");
  EXPECT_TRUE(siparis_sil(id));
  EXPECT_FALSE(siparis_sil(id));
  EXPECT_RET(ver(taslak), "Sipariş bulunamadı");
  // The refused orders above used up no number, and the deleted PO-0001 is not handed out again.
  EXPECT_EQ(olustur(R"([{"miktar": 1}])").no, "PO-0002");
}

TEST_F(Siparis, RefusalsOfAPlacedOrder) {
  ver(taslak);
  // This has to run before the first delivery, while there is nothing to undo.
  EXPECT_RET(siparis_teslim_geri(id, RULMAN), "Geri alınacak teslim yok");
  // This delivery is what makes the cancelling and the return to draft below fail.
  siparis_teslim(id, RULMAN, 1);
  EXPECT_RET(siparis_teslim(id, "S:9", 1), "Kalem siparişte yok");
  EXPECT_RET(siparis_teslim(id, RULMAN, -1), "Teslim miktarı sıfırdan büyük olmalı");
  EXPECT_RET(siparis_teslim(id, RULMAN, 2.5), "Teslim miktarı PC birimiyle tam sayı olmalı: 2.5");
  // Some excess is allowed, as 11 of 10 is elsewhere, but not an amount this far beyond the order.
  EXPECT_RET(siparis_teslim(id, RULMAN, 1e9), "Teslim miktarı 1e+09 siparişin (10 PC) çok üstünde");
  EXPECT_RET(siparis_teslim(id, RULMAN, 1, "2099-12-31"), "Teslim tarihi (2099-12-31) bugünden sonra olamaz");
  EXPECT_RET(siparis_teslim(id, RULMAN, 1, {}, GUN, "yok"), "Sertifika bulunamadı");
  EXPECT_RET(siparis_teslim_sertifika(id, RULMAN, -1, ""), "Teslim girişi bulunamadı");
  EXPECT_RET(siparis_durum(id, "iptal"), "Teslim alınmış kalemi olan sipariş iptal edilemez");
  EXPECT_RET(siparis_durum(id, "taslak"), "Teslim alınmış kalemi olan sipariş taslağa alınamaz");
  EXPECT_RET(siparis_guncelle(id, {{"kalemler", nullptr}}), HasSubstr("yalnız taslak siparişte"));
  EXPECT_RET(siparis_sil(id), "Yalnız taslak ya da iptal edilmiş sipariş silinebilir");

  // One dated before its order is taken, as an order may be written after the goods came, and readiness names it.
  siparis_teslim(id, RULMAN, 1, "2001-01-01", GUN);
  EXPECT_EQ(json::write(proje_hazirlik(ornek_ihtiyac(), siparis_liste("P1"), GUN).uyarilar.back()),
            R"({"tur": "siparisten_once_teslim", "n": 1, "siparisler": ["PO-0001"]})");
}

TEST_F(Siparis, AStoreEditedByHandIsHeldToItsOwnEntries) {
  ver(taslak);
  Json belge = siparis_dosyasi();
  // A reference into belge, so later edits through kalem are part of what the next siparis_yaz
  // stores.
  Json& kalem = belge["siparisler"][0]["kalemler"][0];
  kalem["teslim_alinan"] = 10.0;  // With no delivery behind it.
  belge["siparisler"][0]["durum"] = "teslim";
  siparis_yaz(belge);
  // The received amount and the state are worked out from the delivery entries, so the edited 10
  // and "teslim" have no effect.
  EXPECT_EQ(siparis_bul(id)->kalemler[0].teslim_alinan, 0);
  EXPECT_EQ(siparis_bul(id)->durum, kVerildi);
  EXPECT_EQ(proje_hazirlik(std::vector{ornek_ihtiyac()[0]}, siparis_liste("P1")).hazir_yuzde, 0);

  const char* mesaj =
      "siparisler.json: PO-0001 siparişinin S:4711 kalemi miktarı -8 olamaz (dosya elle değiştirilmiş); düzeltin";
  kalem["miktar"] = -8.0;
  siparis_yaz(belge);
  // One bad line fails the whole listing, and a delivery too, with a message that names the order
  // and the line.
  EXPECT_RET(siparis_liste(), mesaj);
  EXPECT_RET(siparis_teslim(id, RULMAN, 1), mesaj);
  // The quantity is put right first, so that the zero delivery is the only fault left to report.
  kalem["miktar"] = 10.0;
  kalem["teslimler"] = {{{"tarih", "2025-03-01"}, {"miktar", 0.0}}};
  siparis_yaz(belge);
  EXPECT_RET(siparis_bul(id), HasSubstr("teslim miktarı 0 olamaz"));
}

TEST_F(Siparis, UnknownKeysSurviveARewrite) {
  ver(taslak);
  // Without a delivery the last of the four paths below would have no entry to point at.
  siparis_teslim(id, RULMAN, 1);
  Json belge = siparis_dosyasi();
  for (const char* yer : {"", "/siparisler/0", "/siparisler/0/kalemler/0", "/siparisler/0/kalemler/0/teslimler/0"})
    belge[Json::json_pointer(yer)]["irsaliye"] = 17;
  siparis_yaz(belge);
  // The blank date leaves the stored one as it was, so the document must come back equal, with the
  // extra key at all four levels.
  siparis_guncelle(id, {{"tarih", ""}});
  EXPECT_EQ(siparis_dosyasi(), belge);
}

TEST_F(Siparis, ASelectionGivesADraftForEachSupplierAndCurrency) {
  const std::string tid = talep_olustur(PROJE, ornek_ihtiyac()).id;
  const auto teklif_ver = [&](int termin) {
    teklif_kaydet(tid, b.id,
                  {{RULMAN, {{"fiyat", 2}, {"termin", termin}}},
                   {LEVHA, {{"fiyat", 785}, {"para", "USD"}}},
                   {BORU, {{"fiyat", 120}, {"termin", 10}}}});
  };
  // Three million days is over 8,200 years, which takes the due date past what a four-digit year
  // can hold.
  teklif_ver(3'000'000);
  EXPECT_RET(siparis_tekliften(tid), "Önce kalemler için tedarikçi seçin");
  talep_guncelle(tid, {{"secim", {{RULMAN, b.id}, {LEVHA, b.id}, {BORU, b.id}}}});
  EXPECT_RET(siparis_tekliften(tid, GUN), testing::_);  // Due after the year 9999.

  // Saving again replaces the earlier offer, and the selection still stands.
  teklif_ver(25);
  std::vector<std::string> ozet;
  for (const SiparisKaydi& s : siparis_tekliften(tid, GUN))
    ozet.push_back(fmt::format("{} {:g} {} [{}] {}", s.no, toplam_tutar(s), s.para, s.teslim_tarihi, s.notlar));
  // The EUR draft joins bearings and pipes: 10 × 2 + 4 × 120 = 500. It is due after the longer
  // lead time, 25 days from 2025-03-10. The USD line has no lead time, so its date stays blank.
  EXPECT_THAT(ozet, ElementsAre("PO-0002 500 EUR [2025-04-04] Teklif talebi RFQ-0001",
                                "PO-0003 785 USD [] Teklif talebi RFQ-0001"));
}

TEST_F(Siparis, ARequestIsOrderedOnceAndALineOrderedBeyondItsNeedIsNamed) {
  const std::string tid = talep_olustur(PROJE, ornek_ihtiyac()).id;
  teklif_kaydet(tid, b.id, {{RULMAN, {{"fiyat", 2}}}, {LEVHA, {{"fiyat", 785}, {"para", "USD"}}}});
  talep_guncelle(tid, {{"secim", {{RULMAN, b.id}, {LEVHA, b.id}}}});
  const auto ilk = siparis_tekliften(tid, GUN);
  ASSERT_EQ(ilk.size(), 2U);
  EXPECT_RET(siparis_tekliften(tid, GUN), "Teklif talebinin seçili kalemleri zaten siparişte: PO-0002, PO-0003");

  // A cancelled order gives its lines back to the request; the others stay ordered.
  siparis_durum(ilk[1].id, "iptal");
  // Only the plate is free again, so the new draft holds that line alone and takes a new number.
  const auto yeniden = siparis_tekliften(tid, GUN);
  ASSERT_EQ(yeniden.size(), 1U);
  EXPECT_EQ(yeniden[0].no, "PO-0004");
  EXPECT_THAT(yeniden[0].kalemler, ElementsAre(testing::Field(&SiparisKalemi::anahtar, LEVHA)));

  // The draft made by hand (10 bearings) beside the request's order (10 more) buys twice the need.
  ver(ilk[0]);
  const HazirlikSonucu sonuc = proje_hazirlik(ornek_ihtiyac(), siparis_liste("P1"), GUN);
  EXPECT_EQ(json::write(sonuc.uyarilar.back()), R"({"tur": "fazla_siparis", "n": 1, "anahtarlar": ["S:4711"]})");
  // Placed and draft quantities are kept apart, 10 in each, and together they exceed the need of
  // 10.
  EXPECT_EQ(sonuc.kalemler[0].siparis_edilen + sonuc.kalemler[0].taslakta, 20);
}

TEST_F(Siparis, ReadinessWarnsOfWhatIsMissingLateOrUnneeded) {
  // The due date is before GUN, which makes this order late. Boya matches no requirement and is
  // the one counted as "eslesmeyen".
  ver(olustur(R"([{"anahtar": "L:10|S235JR|1500x3000", "miktar": 1}, {"ad": "Boya", "miktar": 1}])", "2025-03-01"));
  // Due 14 days after the start date passed to proje_hazirlik below.
  const auto boru = ver(olustur(R"([{"anahtar": "P:Boru|60x4|S235JR|6000", "miktar": 4}])", "2025-04-15"));
  // Cancelled, so neither its past due date nor its unmatched line adds to the warnings.
  siparis_durum(olustur(R"([{"anahtar": "S:4711", "miktar": 5}, {"miktar": 1}])", "2025-01-01").id, "iptal");

  const HazirlikSonucu sonuc = proje_hazirlik(ornek_ihtiyac(), siparis_liste(), GUN, "2025-04-01");
  EXPECT_EQ(
      json::write(sonuc.uyarilar),
      R"([{"tur": "siparis_yok", "n": 1}, {"tur": "gec_teslim", "teslim": "2025-04-15", "baslangic": "2025-04-01", )"
      R"("gun": 14}, {"tur": "geciken", "n": 1}, {"tur": "eslesmeyen", "n": 1}])");
  EXPECT_EQ(sonuc.kalemler[0].taslakta, 10);
  EXPECT_THAT(sonuc.kalemler[0].siparisler, ElementsAre("PO-0001"));
  EXPECT_TRUE(sonuc.kalemler[1].geciken);
  EXPECT_EQ(json::write(siparis_ozeti(siparis_liste(), GUN)),
            R"({"toplam": 4, "geciken": 1, "taslak": 1, "verildi": 2, "kismi": 0, "teslim": 0, "iptal": 1})");

  siparis_teslim(boru.id, BORU, 4);
  // Once fully delivered, the pipe order no longer sets the latest due date, and the plate order's
  // earlier one remains.
  EXPECT_EQ(proje_hazirlik(ornek_ihtiyac(), siparis_liste(), GUN).en_gec_teslim, "2025-03-01");
}

TEST_F(Siparis, TheTrackingSheetCapsAnOverDeliveredLineAndSaysWhatCameBeyondIt) {
  const std::string sid = ver(olustur(R"([{"miktar": 10, "fiyat": 2}, {"miktar": 5, "birim": "m"}])", "2025-03-09")).id;
  siparis_teslim(sid, "M:1", 4, "2025-02-03");
  siparis_teslim(sid, "M:2", 3, "10.02.2025");
  // Entered last but dated earliest of the three. The last delivery date goes by the calendar, so
  // M:2 shows 2025-02-10.
  const SiparisKaydi siparis = siparis_teslim(sid, "M:2", 4, "2025-01-20");

  // Progress caps each line at its ordered quantity: (4 + 5) / 15 = 60 percent, although 7 m came
  // for the 5 m line. The 2 m beyond it appear in the last column of that line's row.
  const Sayfa takip = *siparis_sayfasi(std::vector{siparis}, "en", GUN);
  EXPECT_THAT(takip.satirlar,
              ElementsAre(Row{"PO-0002", a.ad, "Partially received", "2025-03-10", "2025-03-09", 1, 2, "EUR", 20, 60}));
  EXPECT_EQ(takip.ek_satirlar.at(0), (Row{"PO-0002", a.ad, "M:1", "", "", 10, "PC", 2, 20, 4, 6, "2025-02-03", {}}));
  EXPECT_EQ(takip.ek_satirlar.at(1), (Row{"PO-0002", a.ad, "M:2", "", "", 5, "m", 0, 0, 7, 0, "2025-02-10", 2}));
  EXPECT_EQ(siparis_zenginlestir(siparis, GUN).son_teslim, "2025-02-10");
  // An order is not yet late on its due date itself.
  EXPECT_FALSE(gecikmis_mi(siparis, Date{2025, 3, 9}));
  // With no orders there is no sheet at all, not an empty one.
  EXPECT_FALSE(siparis_sayfasi({}));
}

TEST_F(Siparis, BothDocumentsEndInTheTotal) {
  const Firma firma{.ad = "Usta & Oğlu"};
  const auto tablo = xlsx::read(siparis_excel_yaz(taslak, dir / "po.xlsx", firma))[0].table();
  // Stops the test here if rows are missing, since the checks below index up to row 12.
  ASSERT_EQ(tablo.size(), 13);
  EXPECT_EQ(tablo[7], (Row{"Durum", "Taslak"}));
  EXPECT_THAT(std::span(tablo[12]).subspan(6), ElementsAre(Cell("Toplam"), Cell(12505)));
  // The language argument changes the labels and the number format, and the firm's name is escaped
  // for HTML.
  EXPECT_THAT(siparis_html(taslak, firma, "en"),
              testing::AllOf(HasSubstr(R"(<td colspan="6">Total (EUR)</td><td class="sayi">12,505.00</td>)"),
                             HasSubstr("<div>Usta &amp; Oğlu — authorized</div>")));
}

}  // namespace
}  // namespace morvel::tedarik
