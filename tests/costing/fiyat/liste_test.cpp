// Finding prices in the price list, and writing them into it.
#include "costing/fiyat/liste.h"

#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "support/common/expect.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::fiyat {
namespace {

// Looks prices up in a JSON price list, writes typed prices into it and proposes rows for what it
// lacks. The lookups return a price with a label of the keys that matched, so the tests see which
// row decided as well as what it said. The writing tests compare the stored rows as text, which
// also fixes key order, spelling and the form of numbers. A price typed through fiyat_uygula has
// to be the one that hammadde_fiyat finds next, and the last test ties the two together.
const malzeme::Malzeme kSac{.tur = "Sac", .kalinlik = 2, .kalite = "S235JR"};
const malzeme::Malzeme kKalitesizSac{.tur = "Sac", .kalinlik = 2};
const malzeme::Malzeme kBoru{.tur = "Boru", .kesit = "60x3", .kalite = "S235JR"};

Json liste(const std::string& satirlar) { return json::parse(R"({"hammadde": [)" + satirlar + "]}"); }

/// The raw-material rows after typing, as they would be stored.
std::string uygula(const std::string& kayitli, const std::string& yazilan) {
  // The outer brackets are cut off so that the result can be passed to liste again as stored rows,
  // as the profile test does.
  const std::string metin = json::write(fiyat_uygula(liste(kayitli), json::parse("[" + yazilan + "]"))["hammadde"]);
  return metin.substr(1, metin.size() - 2);
}

// A row that matches more keys beats a more general one, whatever their order. A null price in the
// most specific row still decides: the answer is 0 with that row's label, not the 0.9 of the row
// below it. Type names are compared with their case, so "sac" is not "Sac". A thickness may be the
// text "2", but "2,0" does not match. A row with a thickness and no grade is passed over for a
// sheet without a grade, while a row whose grade is the empty text matches it.
TEST(HammaddeFiyat, TheMostSpecificRowDecides) {
  const std::string tur = R"({"tur": "Sac", "fiyat_kg": 0.7})";
  const std::string kalite = R"({"tur": "Sac", "kalite": "S235JR", "kalinlik": "", "fiyat_kg": "0.9"})";
  const struct {
    std::string satirlar;
    malzeme::Malzeme m;
    BulunanFiyat beklenen;
  } kOrnekler[] = {
      {"", kSac, {}},
      {tur, kSac, {0.7, "tür"}},
      {tur + "," + kalite, kSac, {0.9, "tür+kalite"}},
      {kalite + R"(, {"tur": "Sac", "kalite": "S235JR", "kalinlik": "2", "fiyat_kg": 1.1})",
       kSac,
       {1.1, "tür+kalite+kalınlık"}},
      {kalite + R"(, {"tur": "Sac", "kalite": "S235JR", "kalinlik": 2, "fiyat_kg": null})",
       kSac,
       {0, "tür+kalite+kalınlık"}},
      {R"({"tur": "sac", "fiyat_kg": 1}, {"tur": "Sac", "kesit": "2", "fiyat_kg": 1})", kSac, {}},
      {R"({"tur": "Sac", "kalinlik": 0}, {"tur": "Sac", "kalite": "S235JR", "kalinlik": "2,0"})", kSac, {}},
      {R"({"tur": "Sac", "kalinlik": 2, "fiyat_kg": 1},)" + tur, kKalitesizSac, {0.7, "tür"}},
      {tur + R"(, {"tur": "Sac", "kalite": "", "fiyat_kg": 1})", kKalitesizSac, {1, "tür+kalite"}},
      {R"({"tur": "Boru", "kesit": "60x3", "fiyat_m": 4}, {"tur": "Boru", "fiyat_kg": 1.2})", kBoru, {1.2, "tür"}},
      {R"({"tur": "Boru", "kesit": "60x3", "kalite": "S355J2", "fiyat_kg": 2})", kBoru, {}},
  };
  for (const auto& [satirlar, m, beklenen] : kOrnekler)
    EXPECT_EQ(hammadde_fiyat(liste(satirlar), m), beklenen) << satirlar;
  // A stored price with a decimal comma is refused, although fiyat_uygula accepts one that is
  // typed.
  EXPECT_THROW(hammadde_fiyat(liste(R"({"tur": "Sac", "fiyat_kg": "1,5"})"), kSac), InvalidValue);
}

TEST(HammaddeFiyat, ASectionMatchesHoweverItIsSpelled) {
  const Json fiyatlar = liste(R"({"tur": "Boru", "kesit": "60 × 3,0 mm", "fiyat_kg": 9, "fiyat_m": 4.2},
                                 {"tur": "Boru", "kesit": "60x3", "kalite": "S235JR", "fiyat_kg": 1.3})");
  EXPECT_EQ(hammadde_fiyat(fiyatlar, kBoru), (BulunanFiyat{1.3, "tür+kesit+kalite"}));
  // The row with the grade has no price by the metre, so this lookup goes on to the more general
  // section row, while the lookup by the kg stops at 1.3.
  EXPECT_EQ(hammadde_fiyat_m(fiyatlar, kBoru), (BulunanFiyat{4.2, "tür+kesit"}));
}

// A row without a grade covers steels and parts that state no grade. Stainless, aluminium, copper
// and a grade that is not recognized stay unpriced instead of taking the steel price, also when
// the row names a section. They need a row of their own grade, as 7075 has at 8.
TEST(HammaddeFiyat, ARowWithoutAGradePricesOnlySteel) {
  const std::string sac = R"({"tur": "Sac", "fiyat_kg": 0.9})";
  const std::string boru = R"({"tur": "Boru", "kesit": "60x3", "fiyat_kg": 1.3})";
  const std::string aluminyum = R"({"tur": "Sac", "kalite": "7075", "fiyat_kg": 8})";
  const auto sac_ = [](const char* kalite) { return malzeme::Malzeme{.tur = "Sac", .kalinlik = 2, .kalite = kalite}; };
  const struct {
    std::string satirlar;
    malzeme::Malzeme m;
    BulunanFiyat beklenen;
  } kOrnekler[] = {
      {sac, kSac, {0.9, "tür"}},
      {sac, kKalitesizSac, {0.9, "tür"}},
      {sac, sac_("42CrMo4"), {0.9, "tür"}},
      {sac, sac_("Hardox 450"), {0.9, "tür"}},
      {sac, sac_("AISI 304"), {}},
      {sac, sac_("1.4301"), {}},
      {sac, sac_("7075"), {}},
      {sac, sac_("C11000"), {}},
      {sac, sac_("Bilinmeyen"), {}},
      {sac + "," + aluminyum, sac_("7075"), {8, "tür+kalite"}},
      {sac + "," + aluminyum, sac_("AISI 304"), {}},
      {boru, kBoru, {1.3, "tür+kesit"}},
      {boru, {.tur = "Boru", .kesit = "60x3", .kalite = "AISI 304"}, {}},
  };
  for (const auto& [satirlar, m, beklenen] : kOrnekler)
    EXPECT_EQ(hammadde_fiyat(liste(satirlar), m), beklenen) << satirlar << " " << m.kalite;
}

TEST(FiyatOnerisi, AddsWhatTheListDoesNotCoverOnce) {
  test::UrunAgaci urun;
  for (const char* ad : {"Sac 2 mm - S235JR", "Sac 2 mm - S235JR", "Sac 3 mm - S235JR", "Sac 5 mm - S355J2"}) {
    urun.sac(urun.kok(), {}, ad, 1);
  }
  for (const char* ad : {"Lama 40x10 mm - S235JR", "Lama 50x5 mm - S235JR"}) urun.cubuk(urun.kok(), {}, ad, 100);
  for (const char* id : {"A", "B", "B"}) urun.satinalma(urun.kok(), {.objekt_id = id, .ad = "Somun"});
  const auto ha = analiz::analiz_et(urun.bom, test::profil_yap(), std::nullopt);

  // The bare sheet row does not cover the 2 mm S235JR, so that gets one new row for its two uses.
  // The 3 mm sheet has its exact row, and the row of type and grade is enough for the 5 mm S355J2.
  // Both flat bars share one row because it holds no section. Part B is added once, and the key
  // "not" is not carried into the proposal.
  const Json oneri = fiyat_listesi_onerisi(urun.bom, ha, json::parse(R"({"not": 1, "satinalma": [{"objekt_id": "A"}],
      "hammadde": [{"tur": "Sac"}, {"tur": "Sac", "kalite": "S355J2"}, {"tur": "Sac", "kalite": "S235JR", "kalinlik": 3}]})"));

  EXPECT_EQ(oneri, json::parse(R"({
      "hammadde": [{"tur": "Sac"}, {"tur": "Sac", "kalite": "S355J2"}, {"tur": "Sac", "kalite": "S235JR", "kalinlik": 3},
                   {"tur": "Sac", "kalite": "S235JR", "kalinlik": 2.0, "fiyat_kg": 0.0},
                   {"tur": "Lama", "kalite": "S235JR", "kalinlik": null, "fiyat_kg": 0.0}],
      "satinalma": [{"objekt_id": "A"},
                    {"objekt_id": "B", "ad": "Somun", "fiyat_adet": 0.0, "tedarikci": "", "teslim_gun": null}]})"));
}

TEST(FiyatUygula, WritesOnlyWhatChangedAndKeepsUnknownKeys) {
  const std::string kayitli = R"({"tur": "Sac", "kalite": "A", "kalinlik": 2, "fiyat_kg": 20, "not": "x"})";
  const auto yazilan = [](const std::string& fiyat) {
    return R"({"tur": "Sac", "kalite": "A", "kalinlik": "2", )" + fiyat + "}";
  };
  // A blank or null price, the stored value written as "20,0" and a metre price for a sheet all
  // leave the row as it was. A typed zero is different: it is a price and is written.
  for (const char* ayni : {R"("fiyat_kg": " ")", R"("fiyat_kg": null)", R"("fiyat_kg": "20,0")", R"("fiyat_m": 5)"}) {
    EXPECT_EQ(uygula(kayitli, yazilan(ayni)), kayitli) << ayni;
  }
  EXPECT_EQ(uygula(kayitli, yazilan(R"("fiyat_kg": 0)")),
            R"({"tur": "Sac", "kalite": "A", "kalinlik": 2, "fiyat_kg": 0.0, "not": "x"})");
  // A thousands separator makes the number ambiguous and infinity is no price, so both are refused
  // rather than stored.
  for (const char* bozuk : {R"("fiyat_kg": "1.200,5")", R"("fiyat_kg": "inf")"}) {
    EXPECT_THROW(uygula(kayitli, yazilan(bozuk)), InvalidValue) << bozuk;
  }
  EXPECT_EQ(json::write(fiyat_uygula(json::parse(R"({"kur": 35})"), json::empty_list())),
            R"({"kur": 35, "hammadde": []})");
}

TEST(FiyatUygula, AGeneralRowStaysAndTheMaterialGetsItsOwn) {
  const std::string genel = R"({"tur": "Sac", "kalite": "A", "fiyat_kg": 1})";
  // The general row has no thickness, so the typed price becomes a second row. Its thickness stays
  // the text "2", while "12,5" is stored as the number 12.5.
  EXPECT_EQ(uygula(genel, R"({"tur": "Sac", "kalite": "A", "kalinlik": "2", "fiyat_kg": "12,5"})"),
            genel + R"(, {"tur": "Sac", "kalite": "A", "kalinlik": "2", "fiyat_kg": 12.5})");
}

TEST(FiyatUygula, AProfileGetsOneSectionRowForBothPrices) {
  const std::string ilk = uygula("", R"({"tur": "Boru", "kesit": "60 × 3 mm", "fiyat_m": 4})");
  EXPECT_EQ(
      ilk, R"({"tur": "Boru", "kalite": "", "kalinlik": null, "kesit": "60 × 3 mm", "fiyat_kg": 0.0, "fiyat_m": 4.0})");
  // "60x3" finds the row spelled "60 × 3 mm", which keeps its spelling and its metre price and
  // takes the new price by the kg.
  EXPECT_EQ(
      uygula(ilk, R"({"tur": "Boru", "kesit": "60x3", "fiyat_kg": 2})"),
      R"({"tur": "Boru", "kalite": "", "kalinlik": null, "kesit": "60 × 3 mm", "fiyat_kg": 2.0, "fiyat_m": 4.0})");
}

TEST(FiyatUygula, TheLookupGivesWhatWasLastTyped) {
  for (const malzeme::Malzeme& m : {malzeme::Malzeme{.tur = "Diğer"}, kKalitesizSac}) {
    Json fiyatlar = liste(R"({"tur": "Diğer", "fiyat_kg": 1}, {"tur": "Sac", "kalinlik": 2, "fiyat_kg": 1})");
    for (const double fiyat : {5, 6, 7}) {
      const Json satir{{"tur", m.tur}, {"kalinlik", json::or_null(m.kalinlik)}, {"fiyat_kg", fiyat}};
      fiyatlar = fiyat_uygula(fiyatlar, Json::array({satir}));
      EXPECT_EQ(hammadde_fiyat(fiyatlar, m).fiyat, fiyat) << m.tur;
    }
    // Two rows were there at first, so at most one was added in three rounds: the second and third
    // prices went into the row that the first one made.
    EXPECT_LE(fiyatlar["hammadde"].size(), 3u);
    EXPECT_EQ(fiyatlar["hammadde"][0]["fiyat_kg"], 1) << "the price of the whole type";
  }
}

}  // namespace
}  // namespace morvel::fiyat
