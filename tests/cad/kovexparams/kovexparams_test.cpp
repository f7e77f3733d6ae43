// Variable tables, field paths, and configurations applied to a model.
#include "cad/kovexparams/kovexparams.h"

#include "cad/kovexparams/yol.h"
#include "support/common/expect.h"

namespace morvel::kovexparams {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// `ezme` maps variable names to values or expressions that replace those of the definitions.
Cozum coz(std::string_view tanimlar, const Json& ezme = {}) {
  return degiskenleri_coz(json::as_list(json::parse(tanimlar)), ezme);
}

// In the base values `boy` is 200*2+10 = 410, so `mesafe` becomes 205. Under "Kısa" it is 300,
// giving 150, and h2 is suppressed. The stray 7 among the features must pass through untouched.
Json ornek_model() {
  return json::parse(R"({"ad": "Mil", "no": 1001, "konfigAdEkle": true, "aktifKonfig": "Kısa",
      "degiskenler": [{"ad": "genislik", "deger": 200}, {"ad": "boy", "ifade": "genislik*2+10"}],
      "konfigler": [{"ad": "Kısa", "degiskenler": {"boy": 300}, "bastir": ["h2"]}, {"ad": " Uzun _ Boy "}],
      "ozellikler": [{"id": "x1", "mesafe": 20, "ifadeler": {"mesafe": "boy/2"}}, {"id": "h2"}, 7]})");
}

TEST(Degisken, Names) {
  EXPECT_EQ(ad_denetle("\u00a0İç_çap "), "İç_çap");
  // A raised two is folded to a plain 2 before the name is checked. That makes "x²" valid, but
  // "²x" starts with a digit and fails.
  EXPECT_EQ(ad_denetle("x²"), "x2");
  EXPECT_EQ(ad_denetle("PI"), "PI");
  for (const char* ad : {"_x", "²x", "a b", "a.b", "x\u200b"}) {
    EXPECT_ERROR(ad_denetle(ad), DegiskenHata, HasSubstr("geçerli bir ad değil")) << ad;
  }
  EXPECT_ERROR(ad_denetle("round"), DegiskenHata, HasSubstr("'round' ayrılmış bir sözcük"));
}

TEST(Degisken, ResolvesInAnyOrderAndOverridesWin) {
  // `a` comes first but needs the others, and the values are listed in the order they were
  // finished. The blank expression of `b` falls back on its `deger`, the text "1+2". `c` has no
  // value of its own and lives on the override, whose full-width key is folded like any name: 3, 4
  // and 3*4 = 12.
  const Cozum cozum = coz(R"([{"ad": "a", "ifade": "b*c"}, {"ad": "b", "ifade": " ", "deger": "1+2"}, {"ad": "c"}, 5])",
                          {{"ｃ", "b+1"}});
  EXPECT_THAT(cozum.degerler, ElementsAre(Pair("b", 3), Pair("c", 4), Pair("a", 12)));
  EXPECT_TRUE(cozum.hatalar.empty());
}

TEST(Degisken, EachFaultyVariableGetsOneMessageAndTheRestResolve) {
  const Cozum cozum = coz(R"([{"ad": 5}, {"ad": "iki"}, {"ad": " "}, {"ad": "iki", "deger": 1}, {"ad": "bos"},
      {"ad": "u", "ifade": "iki"}, {"ad": "v", "ifade": "w"}, {"ad": "iyi", "deger": 1},
      {"ad": "giris", "ifade": "b"}, {"ad": "a", "ifade": "b"}, {"ad": "b", "ifade": "a"}, {"ad": "w", "ifade": "yok"}])");
  // A name defined twice gets no value at all, not even from the definition that has one.
  EXPECT_THAT(cozum.degerler, ElementsAre(Pair("iyi", 1)));
  // Entries without a usable name are filed under their position, as "?0". An error travels to its
  // users with its source named, so `v` reports the trouble in `w`. `giris` only leads into the
  // loop, so it is left out of the loop it reports.
  EXPECT_THAT(
      cozum.hatalar,
      ElementsAre(Pair("?0", "Değişken adı yazı olmalı"), Pair("iki", "'iki' adı iki kez tanımlı"),
                  Pair("?2", "Değişken adı boş olamaz"), Pair("bos", "'bos' değişkeninin değeri ya da ifadesi yok"),
                  Pair("u", "'iki' adı iki kez tanımlı"), Pair("v", "'w' değişkeni: tanımsız ad 'yok'"),
                  Pair("giris", "Döngüsel bağımlılık: b → a → b"), Pair("a", "Döngüsel bağımlılık: a → b → a"),
                  Pair("b", "Döngüsel bağımlılık: a → b → a"), Pair("w", "'w' değişkeni: tanımsız ad 'yok'")));
}

// v1 needs v2, and so on through ten thousand links. Resolving it must end in an error and not in
// an exhausted stack.
TEST(Degisken, AnEndlessChainFailsWithMessages) {
  constexpr int ADET = 10'000;
  std::vector<Json> tanimlar;
  for (int i = 1; i <= ADET; ++i) {
    tanimlar.push_back({{"ad", fmt::format("v{}", i)}, {"ifade", i < ADET ? fmt::format("v{}+1", i + 1) : "0"}});
  }
  const Cozum cozum = degiskenleri_coz(tanimlar);
  EXPECT_THAT(cozum.hatalar.at("v1"), HasSubstr("değişkeni: ifade çok karmaşık"));
  // However far the resolving gets, each variable ends up in exactly one of the two lists.
  EXPECT_EQ(cozum.hatalar.size() + cozum.degerler.size(), ADET);
  // The last 300 definitions start at v9701 and end at v10000 = 0. That chain is short enough to
  // resolve, and its first member is 10000 - 9701 = 299.
  EXPECT_EQ(degiskenleri_coz(std::span(tanimlar).last(300)).degerler.at("v9701"), 299);
}

// A field that held an integer stays one if the new value is whole and fits: 20 becomes 150, but
// 20.0 becomes 150.0 and 1e300 stays a double. The boolean at `konum.01.r` is no integer, so it
// turns into 3.0. `adet` is stored as an integer even when new, unlike `adet2`.
TEST(Yol, StoresIntegersOnlyWhereTheyBelong) {
  Json oz = json::parse(R"({"a": 20, "b": 20.0, "c": 20, "d": 1, "konum": [0, {"r": true}]})");
  for (const auto& [yol, deger] : std::initializer_list<std::pair<const char*, double>>{
           {"a", 150}, {"b", 150}, {"c", 12.5}, {"d", 1e300}, {"konum.01.r", 3}, {"adet", 2.5}, {"adet2", 1e300}}) {
    yol_yaz(oz, yol, deger);
  }
  const std::string beklenen =
      R"({"a": 150, "b": 150.0, "c": 12.5, "d": 1e+300, "konum": [0, {"r": 3.0}], "adet": 2, "adet2": 1e+300})";
  EXPECT_EQ(json::write(oz), beklenen);
  EXPECT_EQ(yol_oku(oz, "konum.1.r"), 3.0);

  // A missing last key is created, but missing parents, indexes past the end, steps into a number
  // and indexes too large for an integer are refused. The comparison after the loop shows that a
  // refused write leaves nothing behind.
  for (const char* yol : {"konum.2", "konum.x", "konum.99999999999999999999", "yok.a", "a.0"}) {
    EXPECT_THROW(yol_yaz(oz, yol, 1), YolHatasi) << yol;
  }
  EXPECT_EQ(json::write(oz), beklenen);
}

TEST(Uygula, AConfigurationOverridesAndSuppresses) {
  // Without a second argument the model's own `aktifKonfig` decides.
  const Uygulama kisa = uygula(ornek_model());
  EXPECT_TRUE(kisa.hatalar.empty());
  EXPECT_EQ(json::write(kisa.model->at("ozellikler")),
            R"([{"id": "x1", "mesafe": 150, "ifadeler": {"mesafe": "boy/2"}}, {"id": "h2", "bastirildi": true}, 7])");
  EXPECT_EQ(json::write(*kisa.bilgi), R"({"degiskenler": {"genislik": 200.0, "boy": 300.0}, "degiskenHata": {}, )"
                                      R"("ifadeSonuc": {"x1": {"mesafe": 150}}, "konfig": "Kısa"})");

  // An empty name asks for the base values, which is not the same as leaving the argument out: h2
  // is not suppressed here.
  const Uygulama temel = uygula(ornek_model(), "");
  EXPECT_TRUE(temel.hatalar.empty());
  EXPECT_EQ(yol_oku(*temel.model, "ozellikler.0.mesafe"), 205);
  EXPECT_FALSE(json::has(yol_oku(*temel.model, "ozellikler.1"), "bastirildi"));

  EXPECT_EQ(uygula(ornek_model(), "Orta").hatalar.at(0).mesaj,
            "'Orta' adlı konfigürasyon yok; temel değerler kullanıldı");
  // With no variables, configurations or expressions there is nothing to apply, so no model is
  // returned even though `aktifKonfig` names something.
  EXPECT_FALSE(uygula(json::parse(R"({"aktifKonfig": "Yok", "ozellikler": [{"ifadeler": {}}]})")).model);
}

// The override for `z` does not bring that variable into being, so using it is still an error.
TEST(Uygula, AFailingExpressionSuppressesItsFeatureButNotItsOtherFields) {
  const Uygulama sonuc = uygula(json::parse(R"({"aktifKonfig": "K", "konfigler": [{"ad": "K", "degiskenler": {"z": 1}}],
      "degiskenler": [{"ad": "a", "ifade": "1/0"}],
      "ozellikler": [{"id": "x", "ifadeler": {"p": "a", "q": "z", "r..s": 1, "id.0": 1, "ifadeler": 2, "yeni": "1+1"}}]})"));
  std::vector<std::string> kayitlar;
  for (const Sorun& sorun : sonuc.hatalar) {
    kayitlar.push_back(fmt::format("{} {}: {}", sorun.uyari ? "uyarı" : "hata", json::to_text(sorun.id), sorun.mesaj));
  }
  EXPECT_THAT(kayitlar,
              ElementsAre("uyarı konfigler: 'K' konfigürasyonu tanımsız bir değişkeni ezmeye çalışıyor: 'z'",
                          "uyarı degiskenler: 'a' değişkeni: sıfıra bölme",
                          "hata x: 'a' değişkeni hatalı: 'a' değişkeni: sıfıra bölme", "hata x: tanımsız ad 'z'",
                          "hata x: 'r..s' geçerli bir alan yolu değil", "hata x: 'id.0' alanı bu özellikte yok"));
  // Both good expressions are stored although four others failed, and one failure is enough to
  // suppress the feature.
  EXPECT_EQ(json::write(sonuc.model->at("ozellikler")),
            R"([{"id": "x", "ifadeler": 2.0, "yeni": 2.0, "bastirildi": true}])");
}

TEST(CiktiModeli, OutputsCarryTheConfigurationsName) {
  Json model = ornek_model();
  EXPECT_EQ(cikti_modeli(model).at("ad"), "Mil (Kısa)");
  // In a part number the blanks and underscores between words shrink to one hyphen and those at
  // the ends disappear, so " Uzun _ Boy " adds "-Uzun-Boy".
  EXPECT_EQ(cikti_modeli(model, " Uzun _ Boy ").at("no"), "1001-Uzun-Boy");
  // An unknown configuration leaves the model as it is, with no name added, as does switching
  // `konfigAdEkle` off.
  EXPECT_EQ(cikti_modeli(model, "Orta"), model);
  model["konfigAdEkle"] = false;
  EXPECT_EQ(cikti_modeli(model), model);
}

}  // namespace
}  // namespace morvel::kovexparams
