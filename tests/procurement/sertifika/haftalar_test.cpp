// Weeks of a shop, over the libraries: a job's needs to quotes and orders, deliveries with their certificates, and
// three jobs cut from one certified sheet and its remnants, each traced to the steel it came from.
#include "cutting/artik/artik.h"
#include "cutting/nesting/nesting.h"
#include "procurement/sertifika/sertifika.h"
#include "services/depo/depo.h"
#include "support/atolye/atolye.h"
#include "support/nesting/is.h"

namespace morvel::sertifika {
namespace {

using namespace tedarik;
using testing::ElementsAre;
using testing::HasSubstr;

class Haftalar : public Atolye {};

TEST_F(Haftalar, RecordsHoldTheSteelFromTheNeedsToTheTracedParts) {
  // Quotes from both suppliers, the cheapest chosen line by line, and the orders made once.
  const std::string tid = talep_olustur(PROJE, ornek_ihtiyac(), {.bugun = GUN}).id;
  teklif_kaydet(tid, a.id, {{RULMAN, {{"fiyat", 2}}}, {BORU, {{"fiyat", 120}, {"termin", 10}}}});
  teklif_kaydet(tid, b.id, {{RULMAN, {{"fiyat", 1.5}}}, {LEVHA, {{"fiyat", 785}}}, {BORU, {{"fiyat", 130}}}});
  talep_guncelle(tid, {{"secim", {{RULMAN, b.id}, {LEVHA, b.id}, {BORU, a.id}}}});
  const std::vector<SiparisKaydi> siparisler = siparis_tekliften(tid, GUN);
  std::vector<double> tutarlar;
  for (const SiparisKaydi& siparis : siparisler)
    tutarlar.push_back(toplam_tutar(siparis_durum(siparis.id, "verildi", GUN)));
  EXPECT_THAT(tutarlar, ElementsAre(800, 480));  // 10 × 1.5 + 785 from Bor Metal, 4 × 120 from Ada Çelik.
  EXPECT_RET(siparis_tekliften(tid, GUN), HasSubstr("zaten siparişte: PO-0001, PO-0002"));

  // Deliveries bring their certificates; one of another form is refused and stores nothing.
  const std::string levha_sert =
      kaydet(
          {{"no", "C-1"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "10"}, {"dokum", "H1"}, {"miktar", 360}})
          .id;
  const std::string boru_sert =
      kaydet({{"no", "C-2"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "60x4"}, {"dokum", "H2"}}).id;
  EXPECT_RET(siparis_teslim(siparisler[1].id, BORU, 4, {}, GUN, levha_sert), HasSubstr("biçim farklı"));
  siparis_teslim(siparisler[1].id, BORU, 2, {}, GUN, boru_sert);
  siparis_teslim(siparisler[0].id, RULMAN, 10, {}, GUN);
  siparis_teslim(siparisler[0].id, LEVHA, 1, {}, GUN, levha_sert);
  const HazirlikSonucu hazirlik = proje_hazirlik(ornek_ihtiyac(), siparis_liste("P1"), GUN);
  EXPECT_EQ(hazirlik.hazir_yuzde, 83.3);  // The bearings and the plate are in, two bars of four.
  EXPECT_EQ(json::write(hazirlik.uyarilar), "[]");

  // The delivered sheet goes into stock with its certificate, and three jobs are cut from it and its remnants.
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "kalite": "S235JR",
                                                  "en": 1500, "boy": 3000, "adet": 1}]})"));
  stok_bagla("levhalar", 0, levha_sert);
  for (int is = 1; is <= 3; ++is) {
    SCOPED_TRACE(is);
    test::KesimIsi parcalar;
    parcalar.sac({.id = fmt::format("MS-{}", 110 + is), .en = 1400, .boy = 700, .kalinlik = 10});
    const std::vector<StokLevhaKaydi> stok = artik::levha_stogu();
    const auto gruplar =
        nesting::nesting_hesapla(parcalar.ha, stok, std::vector<LevhaEbadi>{{1500, 3000}}, {.sure_butcesi_sn = 0});
    ASSERT_EQ(gruplar.at(0).stok_adet(), 1);  // Never a bought sheet: the steel in stock serves each job.
    const std::vector<LevhaKaydi> levhalar = levha_kayitlari(gruplar, stok);
    const std::string proje = fmt::format("IS-{}", is);
    artik::kesimi_kaydet(gruplar, stok, proje);

    const IzlenebilirlikSonucu iz = izlenebilirlik(proje, levhalar, {}, {}, artik::liste());
    EXPECT_EQ(iz.kapsam, 100);
    EXPECT_EQ(iz.satirlar.at(0).dokum, "H1");
    EXPECT_EQ(artik::stok_kayitlari().size(), 1U);  // One piece of steel left, one remnant.
  }
  EXPECT_EQ(depo::stok_yukle()["levhalar"][0]["adet"], 0);
  EXPECT_EQ(kullanim(levha_sert).artik, 3);
}

}  // namespace
}  // namespace morvel::sertifika
