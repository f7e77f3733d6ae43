// The table of ranges, and the settings, prices and stock held against it.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "base/text.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::depo {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Each test writes a store as raw text, loads it, and holds it against the table of ranges.
// Writing the text directly lets it contain what the saving functions would complete or change.
class Sinirlar : public test::FreshData {
 protected:
  void yaz(std::string_view dosya, std::string_view metin) const { os::write_file(data_dir / dosya, metin); }

  /// The findings of one level, each as its text.
  static std::vector<std::string> metinler(std::span<const Bulgu> bulgular, Bulgu::Seviye seviye) {
    // Findings keep their order, which the tests rely on when they compare whole lists.
    std::vector<std::string> sonuc;
    for (const Bulgu& bulgu : bulgular) {
      if (bulgu.seviye == seviye) sonuc.push_back(bulgu.metin);
    }
    return sonuc;
  }

  /// The settings as a job uses them, after the check, and what it found.
  std::pair<Json, std::vector<Bulgu>> ayarlar(std::string_view metin) const {
    yaz("ayarlar.json", metin);
    Json yuklenen = ayarlar_yukle();
    // The check corrects `yuklenen` in place, so it must run before the settings are moved into
    // the result.
    std::vector<Bulgu> bulgular = ayarlari_denetle(yuklenen);
    return {std::move(yuklenen), std::move(bulgular)};
  }
};

TEST_F(Sinirlar, ASettingOutOfItsRangeFailsByNameAndTakesItsDefault) {
  struct Ornek {
    const char* metin;
    const char* anahtar;  ///< As the error names it, and as a JSON pointer into the settings.
    const char* isaret;
  };
  // The rows go beyond plain ranges: a number given as text is refused for "kar_marji", "kisi"
  // must be whole, so 2.5 fails, a switch must not be text, and a whole block may be of the wrong
  // kind.
  const Ornek ornekler[] = {
      {R"({"kar_marji": 1e308})", "kar_marji", "/kar_marji"},
      {R"({"kar_marji": -500})", "kar_marji", "/kar_marji"},
      {R"({"kar_marji": 1800})", "kar_marji", "/kar_marji"},
      {R"({"kar_marji": NaN})", "kar_marji", "/kar_marji"},
      {R"({"kar_marji": "18"})", "kar_marji", "/kar_marji"},
      {R"({"ambalaj_fiyat_kg": -5})", "ambalaj_fiyat_kg", "/ambalaj_fiyat_kg"},
      {R"({"adam_gun_maliyeti": 16000000})", "adam_gun_maliyeti", "/adam_gun_maliyeti"},
      {R"({"kg_gun": 0})", "kg_gun", "/kg_gun"},
      {R"({"kisi": 0})", "kisi", "/kisi"},
      {R"({"kisi": 2.5})", "kisi", "/kisi"},
      {R"({"nesting_ayarlari": {"kenar_payi_mm": 1e9}})", "nesting_ayarlari kenar_payi_mm",
       "/nesting_ayarlari/kenar_payi_mm"},
      {R"({"nesting_ayarlari": {"sekil": "evet"}})", "nesting_ayarlari sekil", "/nesting_ayarlari/sekil"},
      {R"({"hammadde_ayarlari": 5})", "hammadde_ayarlari", "/hammadde_ayarlari"},
      {R"({"hammadde_ayarlari": {"levha_ebatlari_mm": [[1500, 3000], [2000, -6000]]}})", "levha_ebatlari_mm satırı 2",
       "/hammadde_ayarlari/levha_ebatlari_mm"},
      {R"({"operasyon_ayarlari": {"saat_ucreti": {"kaynak": -30}}})", "saat_ucreti kaynak",
       "/operasyon_ayarlari/saat_ucreti/kaynak"},
      {R"({"operasyon_ayarlari": {"kesim_hizi_mm_dk": {"3": 1e308}}})", "kesim_hizi_mm_dk 3",
       "/operasyon_ayarlari/kesim_hizi_mm_dk/3"},
      {R"({"operasyon_ayarlari": {"yontem": "saat"}})", "yontem", "/operasyon_ayarlari/yontem"},
      {R"({"dil": "de"})", "dil", "/dil"},
  };
  for (const auto& [metin, anahtar, isaret] : ornekler) {
    SCOPED_TRACE(metin);
    const auto [yuklenen, bulgular] = ayarlar(metin);
    const auto hatalar = metinler(bulgular, Bulgu::Seviye::kHata);
    // One bad value gives exactly one error, even when a whole block is replaced.
    ASSERT_EQ(hatalar.size(), 1U);
    EXPECT_THAT(hatalar[0], HasSubstr(anahtar));
    EXPECT_THAT(hatalar[0], HasSubstr("yerine varsayılanı kullanıldı"));
    const Json::json_pointer yer(isaret);
    // The pointer shows how much falls back. A bad rate in "saat_ucreti" resets that rate alone,
    // but a bad second row in "levha_ebatlari_mm" brings back the default of the whole list.
    EXPECT_EQ(yuklenen[yer], VARSAYILAN_AYARLAR()[yer]);
  }
}

TEST_F(Sinirlar, SoundSettingsLoadWithoutAWordButForTheDefaultsThePriceRestsOn) {
  const auto [yuklenen, bulgular] = ayarlar(R"({"adam_gun_maliyeti": 160.0, "kisi": 2, "genel_gider_orani": 12.0,
      "kar_marji": 18.0, "ambalaj_fiyat_kg": 0.05, "nakliye_fiyat_kg": 0.12, "firma": {"ad": "Örnek"},
      "teklif": {"musteri": "Örnek Makina"}, "operasyon_ayarlari": {"kesim_hizi_mm_dk": {"7": 2200}}})");
  // All defaults the price rests on are gathered into a single note, not one for each key.
  ASSERT_EQ(bulgular.size(), 1U);
  EXPECT_EQ(bulgular[0].seviye, Bulgu::Seviye::kNot);
  // Named once: the key with its default, and a block that is missing whole by its name alone.
  EXPECT_THAT(bulgular[0].metin, HasSubstr("kg_gun 75"));
  // "hammadde_ayarlari" is missing altogether and is named once. "operasyon_ayarlari" is there in
  // part, so its missing key is named with its path.
  EXPECT_THAT(bulgular[0].metin, HasSubstr("hammadde_ayarlari (tümü), operasyon_ayarlari.yontem"));
  EXPECT_THAT(bulgular[0].metin, testing::Not(HasSubstr("delme_sn")));  // Times are quoted by weight.
  EXPECT_THAT(bulgular[0].metin, testing::Not(HasSubstr("firma")));
  // Without the shop's name every document would bear none.
  EXPECT_THAT(ayarlar(R"({"kisi": 2})").second.at(0).metin, HasSubstr("firma (tümü)"));
  EXPECT_EQ(yuklenen["kar_marji"], 18.0);

  // Saving an empty object writes all defaults out, so the check no longer finds a key that is
  // missing and has nothing to note.
  ayarlar_kaydet(Json::object());  // A saved file holds every key.
  Json kayitli = ayarlar_yukle();
  EXPECT_THAT(ayarlari_denetle(kayitli), IsEmpty());
}

TEST_F(Sinirlar, TheValuesThatTheSettingsNameForTheirOwnMeaningAreTaken) {
  // 0 is no time limit, and the least side of a remnant that its default stands for.
  for (const char* anahtar : {"sure_butcesi_sn", "artik_min_mm"}) {
    SCOPED_TRACE(anahtar);
    // The doubled braces are fmt's way of writing a single one; only the inner pair takes the key.
    const auto [yuklenen, bulgular] = ayarlar(fmt::format(R"({{"nesting_ayarlari": {{"{}": 0}}}})", anahtar));
    EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kHata), IsEmpty());
    // The 0 must also survive the check; a default put in its place would change its meaning.
    EXPECT_EQ(yuklenen["nesting_ayarlari"][anahtar], 0);
  }
}

TEST_F(Sinirlar, MisspeltAndRepeatedKeysAreNamed) {
  const auto [yuklenen, bulgular] =
      ayarlar(R"({"adam_gun_maliyet": 160, "nesting_ayarlari": {"kenar_pay_mm": 5}, "ozel": 1,
                  "kar_marji": 10, "kar_marji": 18})");
  // A repeated key is an error, not a warning, because one of its two values is dropped in
  // reading.
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kHata), testing::ElementsAre(HasSubstr("kar_marji iki kez yazılmış")));
  // A key close to a known one is named with a suggestion, compared within its own block for
  // "kenar_pay_mm". "ozel" resembles none and is only called unknown.
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kUyari),
              testing::ElementsAre(HasSubstr("'adam_gun_maliyet' okunmadı ('adam_gun_maliyeti' mi"),
                                   HasSubstr("'nesting_ayarlari kenar_pay_mm' okunmadı ('kenar_payi_mm' mi"),
                                   HasSubstr("bilinmeyen anahtar 'ozel' okunmadı")));
  // The misspelt key leaves the real "adam_gun_maliyeti" unset, so its default of 0 is noted as
  // well.
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kNot), testing::ElementsAre(HasSubstr("adam_gun_maliyeti 0")));
}

TEST_F(Sinirlar, SettingsSavedWithAByteOrderMarkAreReadCheckedAndKept) {
  // Some editors write the mark before the text; the file is the user's all the same.
  const auto [yuklenen, bulgular] = ayarlar(
      "\xEF\xBB\xBF"
      R"({"kar_marji": 10, "kar_marji": 18})");
  // Of the two values the last one counts, so 18 is read and not 10.
  EXPECT_EQ(json::real(yuklenen, "kar_marji"), 18);
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kHata), testing::ElementsAre(HasSubstr("kar_marji iki kez yazılmış")));
  EXPECT_THAT(varsayilan_okunan_ayarlar(), IsEmpty());
  ayarlar_kaydet(yuklenen);
  // The save did not take the marked file for a broken store, or it would have set a copy aside.
  EXPECT_FALSE(os::exists(data_dir / "ayarlar.json.bozuk"));
  EXPECT_EQ(json::real(ayarlar_yukle(), "kar_marji"), 18);
}

TEST_F(Sinirlar, APriceOutOfItsRangeTakesItsWholeRowOut) {
  yaz("fiyatlar.json", R"({
    "hammadde": [{"tur": "Sac", "kalite": "S235JR", "fiyat_kg": -0.95}, {"tur": "Sac", "fiyat_kg": 9500},
                 {"tur": "Lama", "fiyat_kg": "1.05", "fiyat_kgg": 2}, {"tur": "Boru", "kesit": "60x3", "fiyat_m": 0}],
    "satinalma": [{"objekt_id": "C-1290", "fiyat_adet": -50, "tedarikci": "Örnek"}, {"objekt_id": "P-1",
                   "fiyat_adet": 0.05, "teslim_gun": 2, "kod": "x"}]})");
  Json fiyatlar = fiyatlar_yukle();
  // The check removes rows from `fiyatlar` itself. Its messages count the rows as the user wrote
  // them: "Boru" is named as row 4 though it ends up second.
  const std::vector<Bulgu> bulgular = fiyatlari_denetle(fiyatlar);
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kHata),
              testing::ElementsAre(HasSubstr("hammadde satırı 1 (Sac S235JR) fiyat_kg -0.95 olamaz"),
                                   HasSubstr("hammadde satırı 2 (Sac) fiyat_kg 9500 olamaz"),
                                   HasSubstr("satinalma satırı 1 (C-1290) fiyat_adet -50 olamaz")));
  // A misspelt key costs only a warning. The "Lama" row stays, and its price written as the text
  // "1.05" is accepted.
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kUyari), testing::ElementsAre(HasSubstr("'fiyat_kg' mi")));
  // A price of 0 lies within the range, so the row is kept and the zero only noted.
  EXPECT_THAT(metinler(bulgular, Bulgu::Seviye::kNot),
              testing::ElementsAre(HasSubstr("hammadde satırı 4 (Boru 60x3) fiyat_m 0; fiyatı 0 sayıldı")));
  // A row without its price would still match, and price its material at nothing.
  EXPECT_EQ(json::write(fiyatlar["hammadde"]),
            R"([{"tur": "Lama", "fiyat_kg": "1.05", "fiyat_kgg": 2}, {"tur": "Boru", "kesit": "60x3", "fiyat_m": 0}])");
  EXPECT_EQ(json::write(fiyatlar["satinalma"]),
            R"([{"objekt_id": "P-1", "fiyat_adet": 0.05, "teslim_gun": 2, "kod": "x"}])");
}

TEST_F(Sinirlar, APriceOfZeroIsNamedHoweverItIsWritten) {
  yaz("fiyatlar.json", R"({"hammadde": [{"tur": "Sac", "fiyat_kg": 0}, {"tur": "Lama", "fiyat_kg": "0.00"},
                                        {"tur": "Boru", "fiyat_kg": " 0 "}, {"tur": "Kare", "fiyat_kg": ""}],
                           "satinalma": [{"objekt_id": "P-1", "fiyat_adet": 0.0}]})");
  Json fiyatlar = fiyatlar_yukle();
  // A zero written as text counts like the number, and the note quotes it as it stands in the
  // file, so the user can find it. The number 0.0 is shown as plain 0.
  EXPECT_THAT(
      metinler(fiyatlari_denetle(fiyatlar), Bulgu::Seviye::kNot),
      testing::ElementsAre(HasSubstr("satırı 1 (Sac) fiyat_kg 0;"), HasSubstr("satırı 2 (Lama) fiyat_kg \"0.00\";"),
                           HasSubstr("satırı 3 (Boru) fiyat_kg \" 0 \";"), HasSubstr("satırı 4 (Kare) fiyat_kg \"\";"),
                           HasSubstr("satinalma satırı 1 (P-1) fiyat_adet 0;")));
}

TEST_F(Sinirlar, AStockRowOutOfRangeIsNamed) {
  yaz("stok.json", R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "en": -1000, "boy": 1500, "adet": 1}],
                      "cubuklar": [{"boy": 2500, "adet": 0.5}, {"tur": "Lama"}, {"boy": 3000}]})");
  Json stok = stok_yukle();
  // The rows fail in three ways: a negative width, a count that is not whole and a length that is
  // missing. The third bar gives no count and is still sound.
  EXPECT_THAT(metinler(stogu_denetle(stok), Bulgu::Seviye::kHata),
              testing::ElementsAre(HasSubstr("levhalar satırı 1 (Raf 2 10) en -1000 olamaz"),
                                   HasSubstr("cubuklar satırı 1 adet 0.5 olamaz"),
                                   HasSubstr("cubuklar satırı 2 (Lama) boy yok")));
  // Just the failing rows are taken out; a list left without rows stays as an empty list.
  EXPECT_EQ(json::write(stok), R"({"levhalar": [], "cubuklar": [{"boy": 3000}]})");
}

TEST_F(Sinirlar, EveryDefaultLiesInItsRange) {
  for (const Sinir& satir : SINIRLAR()) {
    // These paths do not name a single key of the settings, so there is no one default to look up.
    if (text::contains(satir.yol, "[") || text::contains(satir.yol, "*") || satir.yol.starts_with("liste.")) continue;
    // Dots become slashes to make a JSON pointer: "nesting_ayarlari.kenar_payi_mm" turns into
    // "/nesting_ayarlari/kenar_payi_mm".
    const Json::json_pointer yer("/" + text::replace(satir.yol, ".", "/"));
    // A range may stand for a key that has no default; indexing the constant settings with it
    // would fail.
    if (!VARSAYILAN_AYARLAR().contains(yer)) continue;
    EXPECT_EQ(sinir_disi(satir, VARSAYILAN_AYARLAR()[yer]), std::nullopt) << satir.yol;
  }
  // Asking for a range by a name that is not in the table throws instead of giving one without
  // limits.
  EXPECT_THROW(sinir("yok"), InvalidValue);
}

}  // namespace
}  // namespace morvel::depo
