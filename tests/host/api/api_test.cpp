// The analysis object, on the example job with the example's stored data.
#include "host/api/api.h"

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "documents/quotedoc/quotedoc.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/tedarik/ihtiyac.h"
#include "projects/projeler/projeler.h"
#include "services/depo/depo.h"
#include "services/ilerleme/ilerleme.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"

namespace morvel::api {
namespace {

using namespace testing;

class ApiTesti : public test::FreshData {
 protected:
  ApiTesti() { os::copy(ornek.parent_path() / "veri", data_dir.path()); }

  Api analiz(std::string dil = "tr", double adet = 1) const {
    Api api;
    api.secilen_dil = dil;
    api.adet = adet;
    const AnalizSonucu sonuc = api.analiz(ornek);
    EXPECT_TRUE(sonuc.ok) << sonuc.hata;
    EXPECT_EQ(api.kaydet(), "");  // As a front end does once it has the documents.
    return api;
  }

  const fs::path ornek = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
};

TEST_F(ApiTesti, TheDocumentsReadTheSameFiguresFromAReportInEitherLanguage) {
  const Api turkce = analiz("tr");
  const Api ingilizce = analiz("en");
  EXPECT_EQ(ingilizce.sayfalar.front().ad, "Summary");

  const fiyat::TeklifSonucu& teklif = turkce.sonuclar.teklif;
  EXPECT_NEAR(teklif.iscilik_tutar, 162.6 / 75 * 160, 0.5);  // 162.6 kg are made, at 75 kg and 160 EUR a day.
  EXPECT_THAT(teklif.fiyatsiz_hammadde, IsEmpty());
  for (const Api* api : {&turkce, &ingilizce}) {
    const std::string belge = quotedoc::teklif_html(api->sayfalar, {}, {}, "", "EUR");
    for (const double tutar : {teklif.hammadde_tutar, teklif.satinalma_tutar, teklif.iscilik_tutar, teklif.teklif}) {
      EXPECT_GT(tutar, 0);
      EXPECT_THAT(belge, HasSubstr(num::grouped_tr(tutar, 2)));
    }
  }

  for (const Api* api : {&turkce, &ingilizce}) {
    const projeler::ProjeKpi kpi = projeler::kpi_cikar(api->sayfalar);
    for (const std::optional<double> deger : {kpi.net_kg, kpi.ham_kg, kpi.uretim_kg, kpi.adam_gun, kpi.maliyet})
      EXPECT_GT(deger.value_or(0), 0) << api->dil;
    EXPECT_NEAR(kpi.teklif.value_or(0), teklif.teklif, 0.01) << api->dil;
  }
  // Both analyses refreshed the one record of the file.
  const Json arsiv = projeler::yukle();
  ASSERT_EQ(arsiv.size(), 1u);
  EXPECT_NEAR(arsiv[0]["teklif"].get<double>(), teklif.teklif, 0.01);
  const Json malzeme = projeler::panel_verisi()["malzeme"];
  EXPECT_TRUE(std::ranges::any_of(malzeme, [](const Json& m) { return m["kod"] == "SAC-S235JR-10"; })) << malzeme;

  const auto ihtiyac = tedarik::ihtiyac_kalemleri(turkce.sayfalar);
  EXPECT_THAT(order::distinct(ihtiyac, [](const auto& kalem) { return kalem.anahtar.substr(0, 2); }),
              UnorderedElementsAre("S:", "L:", "P:"));
  EXPECT_TRUE(ihtiyac == tedarik::ihtiyac_kalemleri(ingilizce.sayfalar));
}

TEST_F(ApiTesti, ThreeProductsCostThreeTimesOne) {
  EXPECT_NEAR(analiz("tr", 3).sonuclar.teklif.teklif, 3 * analiz().sonuclar.teklif.teklif, 0.5);
}

TEST_F(ApiTesti, TheProjectsStoredMarksReachTheReport) {
  depo::iz_kaydet("MS-100", "satinal_ek", "", {{"ad", "Boya"}, {"adet", 2}, {"fiyat_adet", 30}, {"teslim_gun", 0}});
  depo::iz_kaydet("MS-100", "fabtrack", "MS-110", {{"kesim", 100}});
  const Api api = analiz();
  ASSERT_THAT(api.bom.satinalma_ek, SizeIs(1));
  EXPECT_EQ(api.bom.satinalma_ek[0].teslim_gun, 0);
  EXPECT_GT(api.sonuclar.teklif.satinalma_tutar, 60);
  EXPECT_EQ(api.sonuclar.weld_log.front().durum.kesim, 100);
  EXPECT_EQ(api.sonuclar.levhalar.gruplar.back().stok_adet(), 1);
  EXPECT_EQ(order::sum(api.sonuclar.cubuklar, &barfit::GrupNest::stok_adet), 1);
}

// The example is cut from its stock sheet and angle bar, and buys its box-section bars, one of which leaves an end.
TEST_F(ApiTesti, ACutIsRecordedWholeOrNotAtAllAndABoughtBarsEndKeepsItsCertificate) {
  const Api api = analiz();
  const Json stok = depo::stok_yukle();
  const std::vector<sertifika::CubukKaydi> cubuklar = sertifika::cubuk_kayitlari(api.sonuclar.cubuklar, api.stok_cubuk);
  const auto alinan = std::ranges::find_if(cubuklar, [](const auto& cubuk) { return !cubuk.kalem.empty(); });
  ASSERT_NE(alinan, cubuklar.end());

  // A trail that cannot be written leaves the stock as it was.
  os::make_dirs(sertifika::kesim_izi_dosyasi());
  EXPECT_ANY_THROW(api.kesildi());
  EXPECT_EQ(depo::stok_yukle(), stok);
  fs::remove(sertifika::kesim_izi_dosyasi());

  // A cut that the stock refuses keeps no trail.
  Json degisen = stok;
  degisen["levhalar"][0]["etiket"] = "Raf 3";
  depo::stok_kaydet(degisen);
  EXPECT_ERROR(api.kesildi(), InvalidValue, HasSubstr("Raf 2 iş planlandıktan sonra"));
  EXPECT_THAT(sertifika::kesim_izleri("MS-100"), IsEmpty());

  depo::stok_kaydet(stok);
  const std::string sid =
      sertifika::kaydet(
          {{"no", "C-9"}, {"tur", "3.1"}, {"kalite", alinan->kalite}, {"kalinlik", alinan->kesit}, {"dokum", "H9"}})
          .id;
  sertifika::kalem_ata("MS-100", alinan->kalem, sid);
  EXPECT_GT(api.kesildi().eklenen_cubuk, 0);
  EXPECT_THAT(sertifika::kesim_izleri("MS-100"), SizeIs(1));
  std::vector<std::string> uclar;
  const Json kalan = depo::stok_yukle();
  for (const Json& satir : kalan["cubuklar"]) {
    if (json::flag(satir, "artik"))
      uclar.push_back(fmt::format("{} {}", json::text(satir, "kesit"), json::text_or_empty(satir, "sertifika_id")));
  }
  EXPECT_THAT(uclar, Contains(fmt::format("{} {}", alinan->kesit, sid)));
}

TEST_F(ApiTesti, AnUnknownWorkbookIsGuessedOnlyWhenItIsClear) {
  Api api;
  const fs::path acik =
      test::liste_yaz(dir / "acik.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                          {1, "G1", "Frame", 1, "pcs"},
                                          {2, "P1", "PL 8x200x300", 4, "pcs", "S235JR"}});
  ASSERT_TRUE(api.analiz(acik).ok);
  EXPECT_THAT(test::uyari_metinleri(api.bom), Contains(HasSubstr("tahmin edildi")));
  EXPECT_THAT(api.ha.sac_parcalar, SizeIs(1));

  const AnalizSonucu belirsiz = api.analiz(test::liste_yaz(dir / "mektup.xlsx", {{"Merhaba"}, {"dünya"}}));
  EXPECT_TRUE(!belirsiz.ok && belirsiz.taninmadi);
  EXPECT_THAT(api.sayfalar, IsEmpty());
  // The analysis of the clear one was never recorded, and the failed one leaves nothing to record.
  EXPECT_NE(api.kaydet(), "");
  EXPECT_FALSE(os::exists(data_dir / "projeler.json"));

  const AnalizSonucu yok = api.analiz(dir / "yok.xlsx");
  EXPECT_TRUE(!yok.ok && !yok.taninmadi);
  EXPECT_THAT(yok.hata, HasSubstr("yok.xlsx"));
  EXPECT_FALSE(ilerleme::durum().mesgul);
}

TEST_F(ApiTesti, EachBentPartOfAStepFileIsOneSheetPartWithItsThickness) {
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path& dosya : test::sample_files("bent", ".step")) {
    Api api;
    ASSERT_TRUE(api.analiz(dosya).ok) << dosya;
    const Sayfa* saclar = sayfa::bul(api.sayfalar, {"Sac Parçaları"});
    ASSERT_THAT(saclar->satirlar, SizeIs(1)) << dosya;
    EXPECT_THAT(saclar->satirlar[0][3].to_real(), AnyOf(1.6, 10.0)) << dosya;
  }
}

TEST_F(ApiTesti, AnAssemblyInCentimetresGetsItsMaterialThroughTheBridge) {
  SKIP_WITHOUT_SAMPLES();
  Api api;
  ASSERT_TRUE(api.analiz(test::sample("assemblies/Injection V2.0 CAD.step")).ok);
  // Blocks, bars and relays of the machine are bought or machined, not cut from plate.
  EXPECT_THAT(api.ha.sac_parcalar, SizeIs(Gt(15u)));
  for (const analiz::SacParca& sac : api.ha.sac_parcalar) {
    EXPECT_LT(2 * sac.malzeme.kalinlik.value_or(0), sac.ebat.value().en_mm) << sac.parca->ad;
  }
  EXPECT_THAT(api.ha.kesimler, Not(IsEmpty()));
  EXPECT_THAT(sayfa::bul(api.sayfalar, {"BOM Ağacı"})->satirlar, SizeIs(api.bom.kalemler().size()));
}

}  // namespace
}  // namespace morvel::api
