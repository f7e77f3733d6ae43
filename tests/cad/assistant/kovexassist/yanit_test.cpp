// Replies taken apart, and runs against a scripted language model.
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexassist {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(JsonAyikla, FindsTheObjectInFencesProseAndBrokenBlocks) {
  // Among the cases, a fenced block that does not parse gives way to the next one, the fence's
  // language tag may be in any case, and braces inside a string do not count. When an outer block
  // is broken, the object inside it is taken, and an object is also found inside an array.
  const std::pair<std::string, Json> durumlar[] = {
      {"Şöyle:\n```json\n{\"a\": 1}\n```\nBitti.", {{"a", 1}}},
      {"```\n{bozuk\n```\n```json\n{\"a\": 2}\n```", {{"a", 2}}},
      {"```Json\n{\"a\": 3}\n```", {{"a", 3}}},
      {"Önce {\"s\": \"}{\\\"\", \"a\": 4} sonra", {{"s", "}{\""}, {"a", 4}}},
      {"{dış {\"a\": 5} kırık}", {{"a", 5}}},
      {"[{\"a\": 6}]", {{"a", 6}}},
  };
  for (const auto& [metin, nesne] : durumlar) EXPECT_EQ(json_ayikla(metin), nesne) << metin;

  // Nothing at all, blanks, prose and an array without an object end in the same error, so a
  // caller has one message to pass on.
  for (const std::string metin : {"", "   ", "yalnız söz", "[1, 2]"}) {
    EXPECT_ERROR(json_ayikla(metin), YzHata, "Yanıtta geçerli bir model (JSON) bulunamadı");
  }
}

TEST(JsonAyikla, TakesADeeplyNestedReplyForOneThatDoesNotParse) {
  // 100 000 nested arrays are balanced and well formed, so only their depth can make them fail.
  // The result has to be the ordinary error and not an exhausted stack.
  const std::string derin = "{\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  EXPECT_ERROR(json_ayikla(derin), YzHata, "Yanıtta geçerli bir model (JSON) bulunamadı");
}

TEST(IlkNesne, FindsTheFirstBalancedBlockThatIsAnObject) {
  // Reading from each of these braces to the end would take about 100 000² / 2, or five billion,
  // steps. The cases built on it therefore also need a search that does not start over at every
  // brace.
  const std::string acik(100'000, '{');
  // Each brace counts as a start with no string open, even when it stands between quotes in the
  // text around it. In the case of the many braces followed by "{"a": 1}, reading from an earlier
  // brace ends inside an open string, but the brace after the quote gives {"a": 1}. An escaped
  // quote does not close a string, and an escaped backslash does not escape the quote after it.
  const std::pair<std::string, std::optional<Json>> durumlar[] = {
      {R"(x {"a": {"b": {}}} {"c": 1})", Json{{"a", {{"b", Json::object()}}}}},
      {R"({bozuk {"a": 1} kırık})", Json{{"a", 1}}},
      {R"({"s": "}{", "t": "\"}"} {"c": 1})", Json{{"s", "}{"}, {"t", "\"}"}}},
      {R"({"a": "\\"} })", Json{{"a", "\\"}}},
      {R"("{" {"a": "\"} })", std::nullopt},
      {R"("{" {"a": "\"} } {"b": 2})", Json{{"b", 2}}},
      {acik + R"({"a": 1})", Json{{"a", 1}}},
      {acik + R"({"a": 1)", std::nullopt},
      {acik + R"("{"a": 1})", Json{{"a", 1}}},
      {"", std::nullopt},
      {"}{", std::nullopt},
      {R"({1: 2} [3] {"a")", std::nullopt},
  };
  // The text shown on failure is cut to 80 bytes because some cases are 100 000 braces long.
  for (const auto& [metin, nesne] : durumlar) EXPECT_EQ(ilk_nesne(metin), nesne) << metin.substr(0, 80);
}

/// The block of every opening brace, each read on its own from that brace, the first that parses as an object.
std::optional<Json> her_parantezden(std::string_view metin) {
  // Plain and quadratic on purpose of being easy to check: the state starts afresh at each brace,
  // so nothing learned from one start can affect another. It serves as the reference for ilk_nesne
  // on short texts.
  for (std::size_t bas = 0; bas < metin.size(); ++bas) {
    if (metin[bas] != '{') continue;
    int derinlik = 0;
    bool dizide = false;
    bool kacis = false;
    std::size_t son = std::string_view::npos;
    for (std::size_t i = bas; i < metin.size() && son == std::string_view::npos; ++i) {
      const char c = metin[i];
      // Tested before the string state, so that the character after a backslash is passed over and
      // an escaped quote cannot end the string.
      if (kacis) {
        kacis = false;
      } else if (dizide) {
        // A backslash counts only inside a string. Outside one it is passed over like any other
        // character.
        kacis = c == '\\';
        dizide = c != '"';
      } else if (c == '"') {
        dizide = true;
      } else if (c == '{') {
        ++derinlik;
      } else if (c == '}' && --derinlik == 0) {
        // The scan starts on an opening brace, so the depth is at least 1 when a closing one comes
        // and reaches 0 only at the matching brace.
        son = i;
      }
    }
    // No match from here does not settle it: a later brace reads the same quotes the other way
    // round and may still find its end.
    if (son == std::string_view::npos) continue;
    // Takes both braces in. A block that balances but does not parse is dropped, and the search
    // goes on at the next brace, which may lie inside it.
    std::optional<Json> deger = json::try_parse(metin.substr(bas, son - bas + 1));
    if (deger && deger->is_object()) return deger;
  }
  return std::nullopt;
}

TEST(IlkNesne, AgreesWithReadingFromEveryBraceOnItsOwn) {
  // Single quotes, backslashes and braces are mixed with whole objects, so that random joins often
  // break strings and nesting but still leave something to find.
  const std::string_view parcalar[] = {
      "{", "}", "\"", "\\", "\\\"", "x", ":", ",", R"({"a": 1})", R"("}{")", R"({"b": {"c": "}"}})"};
  // The fixed seed gives the same texts on every run with the same standard library, so a
  // disagreement can be repeated.
  std::mt19937 rastgele(7);
  for (int tur = 0; tur < 3000; ++tur) {
    std::string metin;
    for (int k = std::uniform_int_distribution(1, 24)(rastgele); k > 0; --k) {
      metin += parcalar[std::uniform_int_distribution<std::size_t>(0, std::size(parcalar) - 1)(rastgele)];
    }
    // Stops at the first disagreement and prints the text that caused it.
    ASSERT_EQ(ilk_nesne(metin), her_parantezden(metin)) << metin;
  }
}

TEST(Hazirla, ReportsEveryItemsFaultsAndKeepsTheObjects) {
  // Six items, each with a different trouble: not an object, no id, sound, a repeated id with an
  // unknown kind, an id that is a number, and an unknown profile.
  const Json yanit = json::parse(R"({"ad": "  Parça ", "ozellikler": [7, {"tur": "eskiz"}, {"id": "e1", "tur": "eskiz"},
      {"id": "e1", "tur": "pah"}, {"id": 3, "tur": "iskelet", "profil": "kutu_60×60×3"},
      {"id": "i2", "tur": "iskelet", "profil": "IPE 230"}]})");
  const Json once = yanit;
  const Hazirlik hazirlik = hazirla(yanit);
  // Places are counted from 1 in the reply's own list, including the item that is no object. A
  // numeric id counts as missing, so that item is named by its place, and one item may raise two
  // errors.
  EXPECT_THAT(
      hazirlik.hatalar,
      ElementsAre("1. öğe bir nesne değil", "2. özelliğin 'id'si yok", "'e1' kimliği birden çok kez kullanılmış",
                  "e1: desteklenmeyen özellik türü 'pah' (izinli: delik, ekstruzyon, eskiz, iskelet, sac)",
                  "5. özelliğin 'id'si yok", testing::StartsWith("i2: Profil kütüphanede yok: 'IPE 230'")));
  EXPECT_EQ(hazirlik.model.at("ad"), "Parça");
  const Json& ozellikler = hazirlik.model.at("ozellikler");
  // Only the bare 7 is dropped. Items with errors stay, so the indexes below are one lower than in
  // the reply.
  ASSERT_EQ(ozellikler.size(), 5u);
  // The profile is filled in from the catalogue even though this item's id was refused. The
  // unknown one after it stays as the text it was.
  EXPECT_EQ(ozellikler[3].at("profil").at("ad"), "KUTU 60x60x3");
  EXPECT_EQ(ozellikler[4].at("profil"), "IPE 230");
  // hazirla must work on a copy: the caller's reply is unchanged, with its untrimmed name and
  // short profile names.
  EXPECT_EQ(yanit, once);

  // Kinds given as the second argument are allowed in addition to the standard ones, so the
  // complaint about 'pah' goes away.
  EXPECT_THAT(hazirla(yanit, {"pah"}).hatalar, testing::Not(testing::Contains(HasSubstr("pah"))));
  // A missing list, an object in its place and an empty list are treated alike.
  for (const char* bos : {R"({})", R"({"ozellikler": {}})", R"({"ozellikler": []})"}) {
    const Hazirlik yok = hazirla(json::parse(bos));
    EXPECT_EQ(yok.model, Json::object());
    EXPECT_THAT(yok.hatalar, ElementsAre("Yanıtta 'ozellikler' listesi yok ya da boş"));
  }
}

/// A language model that answers from a script, and remembers how long each conversation was.
struct Senaryo {
  std::vector<std::string> yanitlar;
  std::vector<std::size_t> mesaj_sayilari;
  std::vector<Json> konusmalar;

  Cagri cagri() {
    // The function returned holds a pointer to this object, so the Senaryo must stay alive and in
    // place while tarif_et runs. The system text is checked on every call.
    return [this](const std::string& sistem, const Json& mesajlar) -> Json {
      EXPECT_THAT(sistem, HasSubstr("ÇALIŞAN ÖRNEKLER"));
      // Recorded before anything can throw, so a call that fails is counted as well.
      mesaj_sayilari.push_back(mesajlar.size());
      konusmalar.push_back(mesajlar);
      // The number of calls so far picks the reply. One call more than the script has makes at()
      // throw, so an unexpected extra round cannot go unnoticed.
      const std::string metin = yanitlar.at(mesaj_sayilari.size() - 1);
      // The word "hata" in a script stands for a call that fails, as opposed to a reply that
      // cannot be used.
      if (metin == "hata") throw YzHata("Yapay zekâ zamanında yanıt vermedi (180 sn)");
      // Every answered call reports the same usage, so the totals show how many calls were added
      // up.
      return {{"metin", metin}, {"girdi_token", 100}, {"cikti_token", 10}, {"maliyet_usd", 0.1}, {"arka", "sahte"}};
    };
  }
};

// The first worked example as a reply: fenced, and with a description added. It is known to build,
// so a run that receives it can succeed.
std::string plaka_yaniti() {
  Json yanit = ornekler()[0].second;
  yanit["aciklama"] = "Plaka";
  return "```json\n" + json::write(yanit) + "\n```";
}

TEST(TarifEt, RepairsTwiceWithTheWholeConversationAndSumsTheUsage) {
  Senaryo senaryo{{"", "{\"ozellikler\": []}", plaka_yaniti()}};
  const Json sonuc = tarif_et(" bir plaka ", nullptr, senaryo.cagri());
  // Each repair sends the conversation so far plus two messages, the model's last reply and the
  // errors found in it: 1, 3, 5.
  EXPECT_THAT(senaryo.mesaj_sayilari, ElementsAre(1, 3, 5));
  EXPECT_EQ(senaryo.konusmalar[0][0].at("content"), "TARİF: bir plaka");
  // An empty reply is put into the conversation as a placeholder, not as an empty message.
  EXPECT_EQ(senaryo.konusmalar[1][1].at("content"), "(boş yanıt)");
  EXPECT_EQ(senaryo.konusmalar[1][2].at("content"),
            "Kurulumda şu hatalar çıktı:\n- Yanıtta geçerli bir model (JSON) bulunamadı\n\nHatayı gider ve TAM modeli "
            "(aynı JSON biçiminde) yeniden yaz.");

  EXPECT_TRUE(sonuc.at("ok").get<bool>());
  EXPECT_EQ(sonuc.at("tur_sayisi"), 3);
  EXPECT_EQ(sonuc.at("aciklama"), "Plaka");
  EXPECT_EQ(sonuc.at("arka"), "sahte");
  // The comparison is exact. In doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, so the cost has to
  // be rounded after adding.
  EXPECT_EQ(sonuc.at("kullanim"), Json({{"girdi_token", 300}, {"cikti_token", 30}, {"maliyet_usd", 0.3}}));
  EXPECT_NEAR(sonuc.at("ozet").at("kg").get<double>(), 1.137, 1e-3);
  // The order of the keys is checked too, not just their presence.
  EXPECT_THAT(json::keys(sonuc),
              ElementsAre("ok", "model", "hatalar", "tur_sayisi", "sure_sn", "aciklama", "ozet", "arka", "kullanim"));
}

TEST(TarifEt, AFailedRunKeepsNoModelAndAFailedCallEndsIt) {
  Senaryo hep_bozuk{{"yok", "yok", "yok"}};
  const Json sonuc = tarif_et("plaka", nullptr, hep_bozuk.cagri());
  // Three replies that cannot be used end the run: the first and two repairs, with no fourth call.
  EXPECT_THAT(hep_bozuk.mesaj_sayilari, ElementsAre(1, 3, 5));
  EXPECT_FALSE(sonuc.at("ok").get<bool>());
  EXPECT_TRUE(sonuc.at("model").is_null());
  EXPECT_TRUE(sonuc.at("ozet").is_null());
  // The errors are those of the last round alone. The same error from three rounds appears once.
  EXPECT_THAT(json::to_texts(sonuc.at("hatalar")), ElementsAre("Yanıtta geçerli bir model (JSON) bulunamadı"));

  Senaryo kopan{{"yok", "hata"}};
  const Json kesik = tarif_et("plaka", nullptr, kopan.cagri());
  // The second call was made, so it shows up here, but it was never answered and tur_sayisi below
  // stays at 1.
  EXPECT_THAT(kopan.mesaj_sayilari, ElementsAre(1, 3));
  EXPECT_EQ(kesik.at("tur_sayisi"), 1);
  // The failed call's message replaces the errors of the round before it, and there is no further
  // try.
  EXPECT_THAT(json::to_texts(kesik.at("hatalar")), ElementsAre("Yapay zekâ zamanında yanıt vermedi (180 sn)"));
  // What the answered first call used is still reported.
  EXPECT_EQ(kesik.at("kullanim").at("girdi_token"), 100);

  Senaryo hic{{}};
  const Json bos = tarif_et(" \n", nullptr, hic.cagri());
  // A description of nothing but white space is refused before the language model is called, and
  // the time is then exactly 0.
  EXPECT_THAT(hic.mesaj_sayilari, IsEmpty());
  EXPECT_THAT(json::to_texts(bos.at("hatalar")), ElementsAre("Tarif boş"));
  EXPECT_EQ(bos.at("sure_sn"), 0.0);
}

TEST(TarifEt, AChangeKeepsTheModelsOtherKeysAndShowsItCompactly) {
  Json mevcut = ornekler()[0].second;
  // The right-hand side is built in full before the assignment, so the old features can be read
  // while their own object is being replaced.
  mevcut = {{"degiskenler", {{"t", 10}}}, {"ad", "Eski"}, {"ozellikler", mevcut["ozellikler"]}, {"aktifKonfig", "A"}};
  // Adds a key and, on the next line, a feature kind that a new model would not be allowed, to see
  // what the request shows and what the check accepts.
  mevcut["ozellikler"][0]["olculer"] = Json::array({1});
  mevcut["ozellikler"].push_back({{"id", "r1"}, {"tur", "radyus"}, {"kenarlar", Json::array()}});
  const Json once = mevcut;

  Json yanit = ornekler()[0].second;
  // An empty name in the reply must not wipe out the name the model already has.
  yanit["ad"] = "";
  Senaryo senaryo{{json::write(yanit)}};
  const Json sonuc = tarif_et("delikleri büyüt", mevcut, senaryo.cagri());
  EXPECT_EQ(mevcut, once);
  ASSERT_TRUE(sonuc.at("ok").get<bool>()) << sonuc.at("hatalar");
  // Keys the reply does not bring are kept from the existing model and come first; the name and
  // the features follow.
  EXPECT_THAT(json::keys(sonuc.at("model")), ElementsAre("degiskenler", "aktifKonfig", "ad", "ozellikler"));
  EXPECT_EQ(sonuc.at("model").at("ad"), "Eski");

  const std::string istek = senaryo.konusmalar[0][0].at("content");
  // The request shows the model's name and features without spaces. Sketch dimensions and the
  // model's other keys are left out, as the checks below confirm.
  EXPECT_THAT(istek, testing::StartsWith("MEVCUT MODEL:\n{\"ad\":\"Eski\",\"ozellikler\":[{\"id\":\"e1\""));
  EXPECT_THAT(istek, testing::EndsWith("\n\nDEĞİŞİKLİK İSTEĞİ: delikleri büyüt"));
  EXPECT_THAT(istek, testing::Not(HasSubstr("olculer")));
  EXPECT_THAT(istek, testing::Not(HasSubstr("degiskenler")));

  // The existing model's kinds are allowed back.
  EXPECT_THAT(hazirla(json::parse(json::write(mevcut)), {"radyus"}).hatalar, IsEmpty());
}

TEST(TarifEt, RepairRequestsListTwelveErrors) {
  std::vector<std::string> hatalar;
  for (int i = 1; i <= 15; ++i) hatalar.push_back(fmt::format("h{}", i));
  const std::string metin = duzeltme_metni(hatalar);
  // The blank line right after h12 shows that the list ends there. The remaining three errors of
  // the fifteen are not mentioned.
  EXPECT_THAT(metin, HasSubstr("- h12\n\n"));
  EXPECT_THAT(metin, testing::Not(HasSubstr("h13")));
}

TEST(AcikMi, OnlyOutsideTheInstalledApplicationAndOnlyForOne) {
  // Only the exact text "1" switches it on. The last case has the variable unset, which is not the
  // same as empty.
  const std::pair<std::optional<std::string>, bool> durumlar[] = {
      {"1", true}, {"true", false}, {"01", false}, {"", false}, {std::nullopt, false}};
  for (const auto& [deger, acik] : durumlar) {
    const test::ScopedEnv ortam("PELMORA_YZ", deger);
    EXPECT_EQ(acik_mi(false), acik) << deger.value_or("(yok)");
    // With true as the argument the answer is no whatever the variable holds, "1" included.
    EXPECT_FALSE(acik_mi(true));
  }
}

}  // namespace
}  // namespace morvel::kovexassist
