// Weeks of a shop, over the libraries: a job's needs to quotes and orders, deliveries with their certificates, and
// three jobs cut from one certified sheet and its remnants, each traced to the steel it came from.
#include "cutting/artik/artik.h"
#include "cutting/barfit/barfit.h"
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

  // The delivered sheet goes into stock with its certificate, beside a certified tube, and three jobs are cut from
  // them and from what each leaves: a plate and a 1000 mm tube each.
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "kalite": "S235JR",
                                                  "en": 1500, "boy": 3000, "adet": 1}],
                                    "cubuklar": [{"etiket": "Raf 7", "kesit": "40x40x3", "kalite": "S235JR",
                                                  "boy": 6000, "adet": 1}]})"));
  stok_bagla("levhalar", 0, levha_sert);
  stok_bagla(
      "cubuklar", 0,
      kaydet({{"no", "C-4"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "40x40x3"}, {"dokum", "H4"}}).id);
  const auto izle = [](const std::string& proje, const KesimIzi& iz) {
    return izlenebilirlik(proje, iz.levhalar, {}, {}, artik::liste(), {}, iz.cubuklar);
  };
  for (int is = 1; is <= 3; ++is) {
    SCOPED_TRACE(is);
    test::KesimIsi parcalar;
    parcalar.sac({.id = fmt::format("MS-{}", 110 + is), .en = 1400, .boy = 700, .kalinlik = 10});
    parcalar.kesim({.id = "MS-114", .boy = 1000});
    const std::vector<StokLevhaKaydi> stok = artik::levha_stogu();
    const auto gruplar =
        nesting::nesting_hesapla(parcalar.ha, stok, std::vector<LevhaEbadi>{{1500, 3000}}, {.sure_butcesi_sn = 0});
    const std::vector<barfit::StokCubukKaydi> stok_cubuk = barfit::stok_oku(depo::stok_yukle()["cubuklar"]);
    const std::vector<barfit::GrupNest> cubuklar = barfit::barfit_hesapla(parcalar.ha, stok_cubuk);
    // Never a bought sheet or bar: the steel in stock serves each job.
    ASSERT_EQ(gruplar.at(0).stok_adet(), 1);
    ASSERT_EQ(cubuklar.at(0).stok_adet(), 1);
    const KesimIzi iz{.levhalar = levha_kayitlari(gruplar, stok), .cubuklar = cubuk_kayitlari(cubuklar, stok_cubuk)};
    const std::string proje = fmt::format("IS-{}", is);
    artik::kesimi_kaydet(gruplar, stok, proje, {.gruplar = cubuklar, .stok = stok_cubuk});
    kesim_izi_kaydet(proje, iz);

    const IzlenebilirlikSonucu izi = izle(proje, iz);
    EXPECT_EQ(izi.kapsam, 100);
    EXPECT_THAT(izi.satirlar, ElementsAre(testing::Field(&IzlenebilirlikSatiri::dokum, "H1"),
                                          testing::Field(&IzlenebilirlikSatiri::dokum, "H4")));
    EXPECT_EQ(artik::stok_kayitlari().size(), 1U);  // One piece of steel left, one remnant.
  }
  EXPECT_EQ(depo::stok_yukle()["levhalar"][0]["adet"], 0);
  EXPECT_EQ(depo::stok_yukle()["cubuklar"].back()["boy"], 2961);  // 6000 less three times 1000 and 13 of waste.
  EXPECT_EQ(kullanim(levha_sert).artik, 3);

  // Each job keeps the trail of what it was cut from, though the remnants it was cut from are used up since.
  for (const char* proje : {"IS-1", "IS-2", "IS-3"}) {
    SCOPED_TRACE(proje);
    const std::vector<KesimIzi> izler = kesim_izleri(proje);
    ASSERT_EQ(izler.size(), 1U);
    EXPECT_EQ(izle(proje, izler[0]).kapsam, 100);
  }
}

}  // namespace
}  // namespace morvel::sertifika
