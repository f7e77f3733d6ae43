// A Turkish text of our documents and messages in English, by the table of translations.
#include "services/ceviri/ceviri.h"

#include <fmt/args.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "base/error.h"
#include "base/regex.h"
#include "base/text.h"
#include "services/ceviri/tablo.h"

namespace morvel::ceviri {
namespace {

/// The count columns are named after the user's sheet sizes ("Levha 1500x3000 adet"), so no table can list them.
constexpr std::string_view LEVHA_ON_EKI = "Levha ";
constexpr std::string_view ADET_SON_EKI = " adet";

/// Where a sentence of the table takes a value, any text; and where it takes a figure, which a sentence of few words
/// needs so as not to take other texts for its own ("{#} adet" is not "Levha 1500x3000 adet"). A sentence with a
/// figure is never a format.
constexpr std::string_view YER = "{}";
constexpr std::string_view SAYI_YERI = "{#}";
/// A list within a sentence is translated item by item, so that "a, b (tümü)" needs no sentence of its own. Reasons
/// and notes are joined by "; ", and such a list may hold lists of the first kind.
constexpr std::string_view LISTE_AYRACI = ", ";
constexpr std::string_view NEDEN_AYRACI = "; ";
/// A value is looked up again at most this deep: a finding may hold a reason, that one a list of damage, an item of
/// that list what the geometry kernel said, and that a sentence with a word.
constexpr int EN_DERIN = 5;

/// A sentence of the table as a pattern: each place takes a value of at least one character, the rest is literal.
struct Kalip {
  Regex desen;
  std::vector<std::string> parcalar;  ///< The literal pieces in order, which a text must hold to be tried at all.
  std::string_view ingilizce;

  /// Whether every piece stands in `metin`, in order: most texts fail here, before the pattern backtracks.
  bool olabilir(std::string_view metin) const {
    std::size_t yer = 0;
    for (const std::string& parca : parcalar) {
      yer = metin.find(parca, yer);
      if (yer == std::string_view::npos) return false;
      yer += parca.size();
    }
    return true;
  }
};

/// The literal pieces of a sentence, without its places.
std::vector<std::string> duz_parcalar(std::string_view turkce) {
  std::vector<std::string> parcalar;
  for (const std::string& sayisiz : text::split(turkce, SAYI_YERI)) {
    for (std::string& parca : text::split(sayisiz, YER))
      if (!parca.empty()) parcalar.push_back(std::move(parca));
  }
  return parcalar;
}

std::string kalip_deseni(std::string_view turkce) {
  return text::join(text::split(turkce, SAYI_YERI), "(-?[0-9][0-9.,]*)", [](const std::string& parca) {
    return text::join(text::split(parca, YER), "(.+?)", [](const std::string& duz) { return Regex::escape(duz); });
  });
}

const std::vector<Kalip>& kaliplar() {
  static const std::vector<Kalip> hepsi = [] {
    std::vector<Kalip> sonuc;
    for (const Karsilik& karsilik : tablo()) {
      if (!karsilik.baglam.empty()) continue;
      if (karsilik.turkce.find(YER) == std::string_view::npos &&
          karsilik.turkce.find(SAYI_YERI) == std::string_view::npos)
        continue;
      sonuc.push_back(
          {Regex(kalip_deseni(karsilik.turkce), Regex::kDotAll), duz_parcalar(karsilik.turkce), karsilik.ingilizce});
    }
    return sonuc;
  }();
  return hepsi;
}

/// A figure in the Turkish form that has a decimal comma ("3.022,5", "%33,0" without its sign). A whole number with
/// grouping dots ("1.234") is not taken: our messages also write decimals with a point, and it could be either.
bool turkce_sayi_mi(std::string_view deger) {
  static const Regex SAYI(R"(-?(?:\d{1,3}(?:\.\d{3})+|\d+),\d+)");
  return static_cast<bool>(SAYI.full_match(deger));
}

std::string sayi_ingilizce(std::string_view deger) {
  std::string sonuc(deger);
  for (char& harf : sonuc) harf = harf == '.' ? ',' : harf == ',' ? '.' : harf;
  return sonuc;
}

/// Where a word of the English has a form for one and a form for more: "[part|parts]" after its place.
constexpr char SECIM_BASI = '[';
constexpr char SECIM_AYRACI = '|';
constexpr char SECIM_SONU = ']';

/// `ingilizce` with each "[singular|plural]" resolved by the value of the nearest place before it, taken singular when
/// that value is exactly "1"; a place without a value, as in a format, takes the plural.
std::string sayiya_gore(std::string_view ingilizce, std::span<const std::string> degerler) {
  if (ingilizce.find(SECIM_BASI) == std::string_view::npos) return std::string(ingilizce);
  std::string sonuc;
  std::size_t siradaki = 0;
  std::optional<std::size_t> son_yer;
  for (std::size_t i = 0; i < ingilizce.size();) {
    const std::string_view kalan = ingilizce.substr(i);
    if (kalan.starts_with("{{") || kalan.starts_with("}}")) {
      sonuc += kalan.substr(0, 2);
      i += 2;
      continue;
    }
    if (kalan.front() == '{') {
      const std::size_t kapanis = kalan.find('}');
      if (kapanis == std::string_view::npos) return sonuc.append(kalan);
      const std::string_view alan = kalan.substr(1, std::min(kalan.find(':'), kapanis) - 1);
      std::size_t numara = 0;
      if (alan.empty()) {
        son_yer = siradaki++;
      } else if (std::from_chars(alan.data(), alan.data() + alan.size(), numara).ptr == alan.data() + alan.size()) {
        son_yer = numara;
      }
      sonuc += kalan.substr(0, kapanis + 1);
      i += kapanis + 1;
      continue;
    }
    if (kalan.front() == SECIM_BASI && son_yer) {
      const std::size_t ayrac = kalan.find(SECIM_AYRACI);
      const std::size_t son = kalan.find(SECIM_SONU);
      if (ayrac < son && son != std::string_view::npos) {
        const bool tekil = *son_yer < degerler.size() && degerler[*son_yer] == "1";
        sonuc += tekil ? kalan.substr(1, ayrac - 1) : kalan.substr(ayrac + 1, son - ayrac - 1);
        i += son + 1;
        continue;
      }
    }
    sonuc += kalan.front();
    ++i;
  }
  return sonuc;
}

std::string bicimle(std::string_view bicim, std::span<const std::string> degerler) {
  fmt::dynamic_format_arg_store<fmt::format_context> yerler;
  for (const std::string& deger : degerler) yerler.push_back(deger);
  return fmt::vformat(bicim, yerler);
}

std::string ingilizce(std::string_view metin, int derinlik);

/// `metin` cut at each `ayrac` that stands outside brackets: a reason in brackets may hold a list of its own.
std::vector<std::string> parantez_disinda_bol(std::string_view metin, std::string_view ayrac) {
  std::vector<std::string> parcalar;
  int derinlik = 0;
  std::size_t bas = 0;
  for (std::size_t i = 0; i < metin.size(); ++i) {
    if (metin[i] == '(') ++derinlik;
    if (metin[i] == ')' && derinlik > 0) --derinlik;
    if (derinlik == 0 && metin.substr(i).starts_with(ayrac)) {
      parcalar.emplace_back(metin.substr(bas, i - bas));
      bas = i + ayrac.size();
      i = bas - 1;
    }
  }
  parcalar.emplace_back(metin.substr(bas));
  return parcalar;
}

/// A value taken by a sentence: a figure in the English form, else its own translation, or item by item that of the
/// list it is.
std::string deger_ingilizce(std::string_view deger, int derinlik) {
  if (turkce_sayi_mi(deger)) return sayi_ingilizce(deger);
  if (derinlik >= EN_DERIN) return std::string(deger);
  if (std::string butun = ingilizce(deger, derinlik + 1); butun != deger) return butun;
  if (const std::vector<std::string> nedenler = parantez_disinda_bol(deger, NEDEN_AYRACI); nedenler.size() > 1) {
    return text::join(nedenler, NEDEN_AYRACI,
                      [&](const std::string& neden) { return deger_ingilizce(neden, derinlik + 1); });
  }
  return text::join(text::split(deger, LISTE_AYRACI), LISTE_AYRACI,
                    [&](const std::string& oge) { return ingilizce(oge, derinlik + 1); });
}

std::optional<std::string> cumle_ingilizce(std::string_view metin, int derinlik) {
  for (const Kalip& kalip : kaliplar()) {
    if (!kalip.olabilir(metin)) continue;
    Match bulunan;
    try {
      bulunan = kalip.desen.full_match(metin);
    } catch (const Error&) {
      continue;  // A text too long to be matched in the limit stays as it is written: it is never a failure.
    }
    if (!bulunan) continue;
    std::vector<std::string> degerler;
    for (int grup = 1; grup <= kalip.desen.group_count(); ++grup)
      degerler.push_back(deger_ingilizce(bulunan[grup], derinlik));
    return bicimle(sayiya_gore(kalip.ingilizce, degerler), degerler);
  }
  return std::nullopt;
}

/// The whole texts of the table, for the report's every heading and cell; the first of a text wins.
const std::unordered_map<std::string_view, std::string_view>& butun_metinler() {
  static const auto hepsi = [] {
    std::unordered_map<std::string_view, std::string_view> sonuc;
    for (const Karsilik& karsilik : tablo())
      if (karsilik.baglam.empty()) sonuc.try_emplace(karsilik.turkce, karsilik.ingilizce);
    return sonuc;
  }();
  return hepsi;
}

/// The whole texts that have an English of their own in a place, by place and text.
const std::unordered_map<std::string, std::string_view>& yerel_metinler() {
  static const auto hepsi = [] {
    std::unordered_map<std::string, std::string_view> sonuc;
    for (const Karsilik& karsilik : tablo()) {
      if (!karsilik.baglam.empty())
        sonuc.try_emplace(fmt::format("{}\n{}", karsilik.baglam, karsilik.turkce), karsilik.ingilizce);
    }
    return sonuc;
  }();
  return hepsi;
}

std::string ingilizce(std::string_view metin, int derinlik) {
  if (const auto bulunan = butun_metinler().find(metin); bulunan != butun_metinler().end())
    return sayiya_gore(bulunan->second, {});
  if (metin.starts_with(LEVHA_ON_EKI) && metin.ends_with(ADET_SON_EKI)) {
    const std::string_view bas = metin.substr(0, metin.size() - ADET_SON_EKI.size());
    return "Plate " + text::mid(bas, LEVHA_ON_EKI.size()) + " count";
  }
  return cumle_ingilizce(metin, derinlik).value_or(std::string(metin));
}

}  // namespace

std::string cevir(std::string_view metin, std::string_view dil) {
  if (dil != "en") return std::string(metin);
  return ingilizce(metin, 0);
}

std::string cumle(std::string_view bicim, std::string_view dil, std::span<const std::string> degerler) {
  if (dil != "en") return bicimle(bicim, degerler);
  const auto bulunan = butun_metinler().find(bicim);
  return bicimle(bulunan == butun_metinler().end() ? ingilizce(bicim, 0) : sayiya_gore(bulunan->second, degerler),
                 degerler);
}

std::string cevir(std::string_view metin, std::string_view dil, std::string_view baglam) {
  if (dil != "en") return std::string(metin);
  if (const auto bulunan = yerel_metinler().find(fmt::format("{}\n{}", baglam, metin));
      bulunan != yerel_metinler().end())
    return sayiya_gore(bulunan->second, {});
  return ingilizce(metin, 0);
}

std::string notu_cevir(std::string_view metin, std::string_view dil) {
  if (dil != "en") return std::string(metin);
  if (std::string butun = ingilizce(metin, 0); butun != metin) return butun;
  return text::join(parantez_disinda_bol(metin, NEDEN_AYRACI), NEDEN_AYRACI,
                    [](const std::string& not_) { return ingilizce(not_, 0); });
}

std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> karsiliklar() {
  std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> sonuc;
  for (const Karsilik& karsilik : tablo()) sonuc.emplace_back(karsilik.turkce, karsilik.ingilizce, karsilik.baglam);
  return sonuc;
}

}  // namespace morvel::ceviri
