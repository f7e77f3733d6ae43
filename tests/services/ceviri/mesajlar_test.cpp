// Every message that the code of the parts-list side can write, looked up in the English table: the check that finds
// a sentence written into the code and never into the table.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "services/ceviri/ceviri.h"
#include "support/common/places.h"

namespace morvel::ceviri {
namespace {

using testing::IsEmpty;

/// A library's folder and what it links, as its CMakeLists.txt declares them.
struct Kutuphane {
  fs::path klasor;
  std::vector<std::string> baglar;
};

std::map<std::string, Kutuphane> kutuphaneler(const fs::path& kok) {
  static const Regex BILDIRIM(R"(\bmorvel_(?:library|program)\(\s*([\w-]+)([^)]*)\))");
  static const Regex ANAHTAR("[A-Z][A-Z_]*");
  std::map<std::string, Kutuphane> sonuc;
  for (const char* ust : {"src", "apps"}) {
    for (const fs::path& dosya : os::list_files_below(kok / ust)) {
      if (dosya.filename() != "CMakeLists.txt") continue;
      for (const Match& bildirim : BILDIRIM.find_all(os::read_file(dosya))) {
        Kutuphane& kutuphane = sonuc[bildirim[1]];
        kutuphane.klasor = dosya.parent_path();
        bool baglar = false;
        for (const std::string& sozcuk : text::words(bildirim[2])) {
          if (ANAHTAR.full_match(sozcuk)) {
            baglar = text::is_one_of(sozcuk, {"PUBLIC", "PRIVATE", "LINKS"});
          } else if (baglar) {
            kutuphane.baglar.push_back(sozcuk);
          }
        }
      }
    }
  }
  return sonuc;
}

/// The folders of the program and of every library that it links, however far down.
std::set<fs::path> klasorleri(const std::map<std::string, Kutuphane>& hepsi, std::string_view program) {
  std::set<fs::path> klasorler;
  std::set<std::string> gorulen;
  std::vector<std::string> siradakiler{std::string(program)};
  while (!siradakiler.empty()) {
    const std::string ad = std::move(siradakiler.back());
    siradakiler.pop_back();
    const auto bulunan = hepsi.find(ad);
    if (bulunan == hepsi.end() || !gorulen.insert(ad).second) continue;
    klasorler.insert(bulunan->second.klasor);
    siradakiler.insert(siradakiler.end(), bulunan->second.baglar.begin(), bulunan->second.baglar.end());
  }
  return klasorler;
}

/// Where a call that writes a message begins: an exception of ours, a warning, a sentence made in the user's language,
/// the step that the progress line shows.
const Regex& cagri() {
  static const Regex CAGRI(
      R"(\bthrow\s+[A-Z]\w*\s*[({]|\buyar\s*\(|\bUyari\s*[({]|\bceviri::(?:cumle|cevir)\s*\(|\bbildir\s*\()");
  return CAGRI;
}

/// The end of the call that opens at `bas`, past the bracket that closes it, with the string literals in it: those
/// that stand next to each other joined into one, and marked where an expression is added before or after them.
struct Metin {
  std::string metin;
  bool onunde = false;  ///< Something is added before it: "… + 'dosyası klasörde bulunamadı'".
  bool ardinda = false;
};

std::vector<Metin> cagrinin_metinleri(std::string_view kaynak, std::size_t bas) {
  std::vector<Metin> metinler;
  int derinlik = 0;
  bool bitisik = false;  // The last token was a literal.
  std::size_t i = bas;
  const auto son_isaret = [&](std::size_t yer) {
    while (yer > 0 && std::isspace(static_cast<unsigned char>(kaynak[yer - 1]))) --yer;
    return yer > 0 ? kaynak[yer - 1] : '\0';
  };
  for (; i < kaynak.size(); ++i) {
    const char c = kaynak[i];
    if (c == '"') {
      const bool ham = i > 0 && kaynak[i - 1] == 'R';
      const std::size_t acilis = ham ? i - 1 : i;
      std::string metin;
      if (ham) {
        const std::size_t ac = kaynak.find('(', i);
        const std::string kapanis = ")" + std::string(kaynak.substr(i + 1, ac - i - 1)) + "\"";
        const std::size_t son = kaynak.find(kapanis, ac);
        metin = kaynak.substr(ac + 1, son - ac - 1);
        i = son + kapanis.size() - 1;
      } else {
        for (++i; i < kaynak.size() && kaynak[i] != '"'; ++i) {
          if (kaynak[i] == '\\' && i + 1 < kaynak.size()) {
            ++i;
            metin += kaynak[i] == 'n' ? '\n' : kaynak[i];
          } else {
            metin += kaynak[i];
          }
        }
      }
      if (bitisik) {
        metinler.back().metin += metin;
      } else {
        metinler.push_back({.metin = metin, .onunde = son_isaret(acilis) == '+'});
      }
      bitisik = true;
      continue;
    }
    if (c == '\'') {
      i = kaynak.find('\'', i + (kaynak[i + 1] == '\\' ? 3 : 2));
      bitisik = false;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (bitisik && !metinler.empty()) metinler.back().ardinda = c == '+';
    bitisik = false;
    if (c == '(' || c == '{') ++derinlik;
    if (c == ')' || c == '}') {
      if (--derinlik == 0) break;
    }
    if (c == ';' && derinlik <= 0) break;
  }
  return metinler;
}

/// A text that a reader of Turkish alone would understand: it has a Turkish letter or one of our sentences' words.
bool turkce(std::string_view metin) {
  static const Regex HARF("[çğıöşüÇĞİÖŞÜ]");
  static const Regex SOZCUK(
      R"(\b(?:ve|ile|yok|için|bir|levha|parça|dosya|dosyası|uyarı|hata|kesim|kalem|satır|değil|yazılamadı|okunamadı|)"
      R"(bulunamadı|adet|toplam|gün|saat|fiyat)\b)",
      Regex::kIgnoreCase);
  return HARF.contains(metin) || SOZCUK.contains(metin);
}

/// The message as the code makes it, with a figure in each place of its format: the table takes a figure wherever
/// it takes a value. A place that follows a word without a space is a clause that may be missing ("… alınır{}"), and
/// is tried empty too. A piece added to a list or a sentence is tried without the mark that joins it (", döküm ").
std::vector<std::string> ornekleri(const Metin& m) {
  static const Regex YER(R"(\{[^{}]*\})");
  static const Regex BITISIK_YER(R"((?<=[^\s{}(])\{[^{}]*\})");
  static const Regex BAGLAC(R"(^[,;]?\s+)");
  std::vector<std::string> ornekler;
  for (const std::string& bicim : {m.metin, BITISIK_YER.replace(m.metin, "")}) {
    std::string ornek = text::replace(text::replace(YER.replace(bicim, "7"), "{{", "{"), "}}", "}");
    if (m.onunde) ornek = "7" + ornek;
    if (m.ardinda) ornek += "7";
    ornekler.push_back(ornek);
    ornekler.push_back(BAGLAC.replace(ornek, ""));
  }
  return ornekler;
}

/// What is left Turkish of the English: a value in double quotes is written as a data file must hold it.
bool turkce_kalan(std::string ingilizce) {
  static const Regex TIRNAKLI(R"("[^"\n]*")");
  static const Regex HARF("[çğıöşüÇĞİÖŞÜ]");
  return HARF.contains(TIRNAKLI.replace(ingilizce, " "));
}

TEST(Mesajlar, EveryMessageThatThePartsListSideWritesIsFoundByTheEnglishTable) {
  const fs::path kok = test::source_dir();
  const std::map<std::string, Kutuphane> hepsi = kutuphaneler(kok);
  std::set<fs::path> klasorler = klasorleri(hepsi, "morvel");
  // A STEP file is read by the kovex worker, whose bridge, worker and STEP reading answer the analysis in their words.
  for (const char* kutuphane : {"kovexbridge", "kovexworker"}) klasorler.insert(hepsi.at(kutuphane).klasor);
  klasorler.insert(hepsi.at("kovexcore").klasor / "stepio");
  ASSERT_GT(klasorler.size(), 20U);
  std::set<std::string_view> yerler;
  for (const auto& [turkce, ingilizce, baglam] : karsiliklar()) {
    if (!baglam.empty()) yerler.insert(baglam);
  }
  static const Regex ANAHTAR("[a-z_]+");
  std::vector<std::string> cevrilmeyenler;
  std::size_t sayi = 0;
  for (const fs::path& klasor : klasorler) {
    for (const fs::path& dosya : os::list_files_below(klasor)) {
      if (!text::is_one_of(os::to_text(dosya.extension()), {".cpp", ".h"})) continue;
      if (dosya.parent_path() == kok / "src/services/ceviri") continue;
      const std::string kaynak = os::read_file(dosya);
      for (const Match& bulunan : cagri().find_all(kaynak)) {
        for (const Metin& metin : cagrinin_metinleri(kaynak, bulunan.start())) {
          // The place that a text is translated for is a word of the code, not of the message, and so is a key of
          // a record.
          if (!turkce(metin.metin) || yerler.contains(metin.metin) || ANAHTAR.full_match(metin.metin)) continue;
          ++sayi;
          std::string ingilizce;
          const auto cevrilen = [&](const std::string& ornek) {
            ingilizce = cevir(ornek, "en");
            // A text that has an English of its own where it stands, such as the file's name on the command line.
            for (const std::string_view baglam : yerler) {
              if (ingilizce == ornek) ingilizce = cevir(ornek, "en", baglam);
            }
            return ingilizce != ornek && !turkce_kalan(ingilizce);
          };
          if (std::ranges::none_of(ornekleri(metin), cevrilen)) {
            cevrilmeyenler.push_back(
                fmt::format("{}: {} → {}", os::to_text(dosya.lexically_relative(kok)), metin.metin, ingilizce));
          }
        }
      }
    }
  }
  EXPECT_GT(sayi, 300U);
  EXPECT_THAT(cevrilmeyenler, IsEmpty()) << cevrilmeyenler.size() << " of " << sayi << ":\n"
                                         << text::join(cevrilmeyenler, "\n");
}

}  // namespace
}  // namespace morvel::ceviri
