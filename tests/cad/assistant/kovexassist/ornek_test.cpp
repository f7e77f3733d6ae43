// The instruction, its worked examples built on the real kernel, and the profile catalogue.
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "support/common/expect.h"

namespace morvel::kovexassist {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Runs one worked example through the same two steps as a model's reply: hazirla first, then
// kur_ve_denetle on the model it returns. Errors are expected to be empty at both steps but do not
// stop the helper. A build without a summary gives a null Json, so the callers' at() throws
// instead of an empty optional being read.
Json ornek_ozeti(int sira) {
  const Hazirlik hazirlik = hazirla(ornekler()[sira].second);
  EXPECT_THAT(hazirlik.hatalar, IsEmpty());
  const Denetim denetim = kur_ve_denetle(hazirlik.model);
  EXPECT_THAT(denetim.hatalar, IsEmpty());
  return denetim.ozet.value_or(Json());
}

TEST(Ornekler, BuildWithTheirKnownVolumesMassesAndBoxes) {
  const Json plaka = ornek_ozeti(0);
  // The holes take 15 111.1 mm³ out of the full 160 × 100 × 10 = 160 000 mm³.
  EXPECT_NEAR(plaka.at("hacim_mm3").get<double>(), 144888.9, 0.1);
  // The mass follows from the volume at 7.85e-6 kg/mm³: 144 888.9 × 7.85e-6 = 1.137 kg. The
  // channel below uses the same density.
  EXPECT_NEAR(plaka.at("kg").get<double>(), 1.137, 1e-3);
  EXPECT_EQ(plaka.at("boyut"), Json({160.0, 100.0, 10.0}));
  EXPECT_EQ(plaka.at("ozellik"), 4);

  // The frame passes the check that its united members kept their profiles' mass.
  EXPECT_EQ(ornek_ozeti(1).at("boyut"), Json({1200.0, 600.0, 700.0}));

  // A 3 mm channel bent at an inner radius of 3: its section is 810.41 mm² over 500 mm.
  const Json kanal = ornek_ozeti(2);
  // The section adds up from its flats and bends. The web keeps 180 − 2 × 6 = 168 and the flanges
  // 50 − 6 = 44 each, so 256 × 3 = 768 mm². Two quarter rings between radii 3 and 6 add 42.41,
  // which makes 810.41.
  EXPECT_NEAR(kanal.at("hacim_mm3").get<double>(), 405205.8, 0.1);
  EXPECT_NEAR(kanal.at("kg").get<double>(), 3.181, 1e-3);
  EXPECT_EQ(kanal.at("boyut"), Json({180.0, 500.0, 50.0}));
}

TEST(SistemMetni, KeepsWholeAndRealNumbersApartAndWritesLettersAsTheyAre) {
  // The text is compared literally, so a change of key order, spacing or number type in an example
  // fails here even when the model it describes stays the same.
  const std::string metin = sistem_metni();
  EXPECT_THAT(metin, HasSubstr("\n   Kütüphane: KUTU "));
  EXPECT_THAT(metin, HasSubstr(" ve şu aileler: HEA, IPE, L, UPN (ör. \"IPE 200\""));
  EXPECT_THAT(metin, HasSubstr("ÇALIŞAN ÖRNEKLER (her biri programda hatasız kuruldu)\nTarif: 160×100×10 mm plaka"));
  // A number held as a double keeps its ".0" (670.0) and one held as an integer has none (0). The
  // frame's path lies half a 60 mm profile inside its outer size: 30 to 1170 gives the 1200 mm
  // box, and a height of 670 puts the top at 700.
  EXPECT_THAT(
      metin,
      HasSubstr("Yanıt:\n{\"aciklama\":\"…\",\"ad\":\"Çerçeve\",\"ozellikler\":[{\"id\":\"e1\",\"tur\":\"eskiz\","
                "\"duzlem\":{\"o\":[0,0,670.0],\"n\":[0,0,1],\"x\":[1,0,0]},\"sekiller\":[{\"t\":\"dikdortgen\","
                "\"a\":[30.0,30.0],\"b\":[1170.0,570.0]},{\"t\":\"cizgi\",\"a\":[600.0,30.0],\"b\":[600.0,"
                "570.0]}]},{\"id\":\"i1\",\"tur\":\"iskelet\",\"eskiz\":\"e1\",\"profil\":\"KUTU 60x60x3\"}"));
  // The legs stand at 32 and 1168, 2 mm inside the frame path's 30 and 1170. That is the same
  // offset the joining error in the Denetim test asks for.
  EXPECT_THAT(metin, HasSubstr("{\"t\":\"cizgi\",\"a\":[32.0,0],\"b\":[32.0,700]},{\"t\":\"cizgi\",\"a\":[1168.0,0]"));
  EXPECT_THAT(metin, HasSubstr("{\"t\":\"daire\",\"c\":[15,15],\"r\":4.5}"));
  // A null depth is written out as null and not left out, and one blank line parts an example from
  // the next description.
  EXPECT_THAT(metin, HasSubstr("{\"id\":\"h1\",\"tur\":\"delik\",\"eskiz\":\"e2\",\"derinlik\":null}]}\n\nTarif: "));
  EXPECT_THAT(metin, testing::EndsWith("\"yon\":1,\"taraf\":1,\"k\":0.44}]}\n"));
  // One heading for each of the three examples. The first is counted too, because the line above
  // it ends in a newline.
  EXPECT_EQ(text::count(metin, "\nTarif: "), 3u);
  // A second call must give the same text, so nothing may build up between calls.
  EXPECT_EQ(metin, sistem_metni());
}

TEST(Profiller, FindAFrameSectionHoweverItsNameIsWritten) {
  // The spellings differ in case, in the separator (space, underscore), in the multiplication sign
  // (× or x) and in the decimal mark (48,3 beside 3.2).
  for (const char* ad : {"IPE 200", "HEA 160", "UPN 100", "L 50×50×5", "kutu_60×60×3", "BORU 48,3x3.2"}) {
    const Json profil = profil_ac(ad);
    EXPECT_FALSE(profil.at("sekiller").empty()) << ad;
  }
  // The section found carries the catalogue's own name, not the spelling it was asked for with.
  EXPECT_EQ(profil_ac("kutu_60×60×3").at("ad"), "KUTU 60x60x3");
  // The lookup key drops the space and turns × into a capital X.
  EXPECT_EQ(profil_anahtar("L 50×50×5"), "L50X50X5");

  // A full section comes back as it is; changing a copy leaves the catalogue alone.
  const Json kendi = {{"ad", "Özel"}, {"kg_m", 1}, {"sekiller", {{{"t", "daire"}, {"c", {0, 0}}, {"r", 5}}}}};
  // This object brings its own shapes, so it is not looked up, and its name need not be in the
  // catalogue.
  EXPECT_EQ(profil_ac(kendi), kendi);
  Json kopya = profil_ac("IPE 200");
  kopya["kg_m"] = 0;
  // An object with a name but no shapes is looked up like the bare name. Its mass must still be
  // there after the copy's was set to 0.
  EXPECT_NE(profil_ac(Json{{"ad", "IPE 200"}}).at("kg_m"), 0);

  // An unknown size is answered with near names of the same family, listed in order of size.
  EXPECT_ERROR(profil_ac("IPE 230"), YzHata,
               "Profil kütüphanede yok: 'IPE 230'. Benzerleri: IPE 200, IPE 220, IPE 240, IPE 270");
  // With no name close enough, the message ends after the name and has no list of suggestions.
  EXPECT_ERROR(profil_ac("ZZZ 1"), YzHata, "Profil kütüphanede yok: 'ZZZ 1'");
  // An object without a name is reported as None, not with an exception from the missing key.
  EXPECT_ERROR(profil_ac(Json::object()), YzHata, "Profil kütüphanede yok: None");
}

TEST(Profiller, LibrarySectionsWeighWhatTheirOutlinesHold) {
  // A frame whose profile mass disagrees with its outline would fail the mass check of a sound build.
  for (const char* ad : {"IPE 200", "HEA 160", "UPN 100", "L 50×50×5"}) {
    // The path is 1000 mm long, so the built weight in kg can be compared directly with the
    // profile's kg per metre.
    const Json model = {{"ad", ad},
                        {"ozellikler",
                         {{{"id", "e1"},
                           {"tur", "eskiz"},
                           {"duzlem", {{"o", {0, 0, 0}}, {"n", {0, 0, 1}}, {"x", {1, 0, 0}}}},
                           {"sekiller", {{{"t", "cizgi"}, {"a", {0, 0}}, {"b", {1000, 0}}}}}},
                          {{"id", "i1"}, {"tur", "iskelet"}, {"eskiz", "e1"}, {"profil", profil_ac(ad)}}}}};
    const Denetim denetim = kur_ve_denetle(model);
    // Must stop the test here, since the next check reads the summary without asking whether there
    // is one.
    ASSERT_THAT(denetim.hatalar, IsEmpty()) << ad;
    // The difference may be up to 7 % of the catalogue mass, either way.
    EXPECT_NEAR(denetim.ozet->at("kg").get<double>(), profil_ac(ad).at("kg_m").get<double>(),
                0.07 * profil_ac(ad).at("kg_m").get<double>())
        << ad;
  }
}

TEST(Denetim, ReportsBuildErrorsByFeatureAndAModelWithoutASolid) {
  const Json bos = {{"ad", "Boş"},
                    {"ozellikler",
                     {{{"id", "e1"},
                       {"tur", "eskiz"},
                       {"duzlem", {{"o", {0, 0, 0}}, {"n", {0, 0, 1}}, {"x", {1, 0, 0}}}},
                       {"sekiller", Json::array()}}}}};
  // A sketch without shapes is no error of its own. Only the finished model is at fault, so the
  // message names no feature.
  EXPECT_THAT(kur_ve_denetle(bos).hatalar,
              ElementsAre("Model katı üretmedi (hiç ekstruzyon/iskelet/sac yok ya da hepsi başarısız)"));

  // Two members on one path unite into one bar: the body keeps half of the frame's 2 × 3.14 kg.
  Json ust_uste = ornekler()[1].second;
  // Keeps just the first sketch and the member that runs along it, so that no other body adds to
  // the weight.
  ust_uste["ozellikler"] = Json::array({ust_uste["ozellikler"][0], ust_uste["ozellikler"][1]});
  ust_uste["ozellikler"][0]["sekiller"] = {{{"t", "cizgi"}, {"a", {0, 0}}, {"b", {1000, 0}}},
                                           {{"t", "cizgi"}, {"a", {0, 0}}, {"b", {1000, 0}}}};
  // A 20 × 20 mm bar of 1000 mm is 400 000 mm³, which at 7.85e-6 kg/mm³ is 3.14 kg. The stated
  // kg_m therefore agrees with the outline, and only the overlap can cause the loss.
  ust_uste["ozellikler"][1]["profil"] = {
      {"ad", "Kare 20"}, {"kg_m", 3.14}, {"sekiller", {{{"t", "dikdortgen"}, {"a", {-10, -10}}, {"b", {10, 10}}}}}};
  ust_uste["ozellikler"][1]["gonye"] = false;
  // Weights are rounded to whole kilograms in the message: 6.28 is shown as 6 and 3.14 as 3.
  EXPECT_THAT(kur_ve_denetle(ust_uste).hatalar,
              ElementsAre("Birleştirme profillerin bir kısmını kaybetti: iskelet profillerinin toplam ağırlığı "
                          "yaklaşık 6 kg iken sonuç 3 kg ve 1 gövde. Birbirine değen profillerin eksenlerini tam üst "
                          "üste getirme: ayak yollarını çerçeve köşe yolundan 2 mm içeri kaydır."));

  Json hatali = ornekler()[0].second;
  // Points the hole at a sketch id that no feature has.
  hatali["ozellikler"][3]["eskiz"] = "yok";
  const Denetim denetim = kur_ve_denetle(hatali);
  // One failing feature is enough to leave the summary out, even though the plate itself could be
  // built.
  EXPECT_FALSE(denetim.ozet);
  // Exactly one error: the missing sketch must not set off further messages. The size is asserted
  // because the next line reads the first entry.
  ASSERT_EQ(denetim.hatalar.size(), 1u);
  EXPECT_THAT(denetim.hatalar[0], StartsWith("h1: "));
}

}  // namespace
}  // namespace morvel::kovexassist
