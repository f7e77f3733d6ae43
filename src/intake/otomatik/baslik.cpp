// Scores header texts against the vocabulary, and picks the header row and the columns by those scores.
#include "intake/otomatik/baslik.h"

#include <algorithm>
#include <cctype>

#include "base/order.h"
#include "base/text.h"
#include "intake/otomatik/sozluk.h"

namespace morvel::otomatik {
namespace {

// Scores each header text against the synonyms of each field and builds the other decisions on
// those scores. `puanla` returns one score per field, at the field's index in `esanlam()`, and
// that shared index links scores to field names throughout. `baslik_satiri` weighs each row alone
// and joined with the next, and keeps the best that names enough fields. `alan_esle` gives header
// texts to fields, highest score first. `sutun` then needs the `Baslik` found before and a text
// exactly as it stands there, joined rows included.
constexpr double TAM_ESLESME = 3.0;
constexpr double TAM_SOZCUK = 2.0;
// Below `TAM_SOZCUK`, which is also the threshold for a named field, so a word of one or two
// letters inside a longer header cannot help a row to qualify.
constexpr double KISA_TAM_SOZCUK = 1.2;
constexpr double ICINDE_GECEN = 1.0;
constexpr std::size_t KISA_SOZCUK_HARFI = 2;   ///< At most.
constexpr std::size_t ICINDE_GECEN_HARFI = 4;  ///< At least.

constexpr double ESLESEN_ALAN_PUANI = 2;
constexpr int BASLIKTAKI_EN_AZ_ALAN = 3;

/// A header in normal form, and the parts of one that is written in several languages: "Benennung / Description".
struct NormalBaslik {
  std::string metin;
  std::vector<std::string> parcalar;
};

/// One header's score for each field, in the order of `esanlam`.
using Puanlar = std::vector<double>;

// The word counts when it is the whole header or stands at its start or end, set off by a blank;
// in the middle it does not.
bool yok_sayilir(const std::string& baslik) {
  return std::ranges::any_of(yok_say(), [&](const std::string& sozcuk) {
    return baslik == sozcuk || baslik.starts_with(sozcuk + " ") || baslik.ends_with(" " + sozcuk);
  });
}

// Goes on to later occurrences when one fails: "net" in "cabinet net" fails inside the first word
// and passes as the second.
bool tam_sozcuk_olarak_gecer(std::string_view baslik, std::string_view sozcuk) {
  for (std::size_t bas = baslik.find(sozcuk); bas != baslik.npos; bas = baslik.find(sozcuk, bas + 1)) {
    const std::size_t son = bas + sozcuk.size();
    const bool biter = son == baslik.size() || baslik[son] == ' ' || baslik[son] == '.';
    if (biter && (bas == 0 || baslik[bas - 1] == ' ')) return true;
  }
  return false;
}

/// A German header compounds its head noun last ("Gesamtgewicht"), so a word may close a longer one; a word that
/// only begins another, or stands inside it, is some other word ("massive" is no mass).
bool sozcuk_sonunda_gecer(std::string_view baslik, std::string_view sozcuk) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters such as "ü" and count as letters. The
  // cast keeps negative values away from `isalpha`, which is undefined for them.
  const auto harf = [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t bas = baslik.find(sozcuk); bas != baslik.npos; bas = baslik.find(sozcuk, bas + 1)) {
    const std::size_t son = bas + sozcuk.size();
    if (son == baslik.size() || !harf(baslik[son])) return true;
  }
  return false;
}

// The kinds of match are tested from strongest to weakest, as an exact text would also pass the
// later tests. For "gesamtgewicht" the word "gewicht" scores 1, and for "benennung / description"
// the word "description" scores 3, as a part of its own.
double taban_puan(const NormalBaslik& baslik, const std::string& sozcuk) {
  if (!text::contains(baslik.metin, sozcuk)) return 0;
  if (baslik.metin == sozcuk || order::contains(baslik.parcalar, sozcuk)) return TAM_ESLESME;
  const std::size_t harf = text::length(sozcuk);
  if (tam_sozcuk_olarak_gecer(baslik.metin, sozcuk)) return harf <= KISA_SOZCUK_HARFI ? KISA_TAM_SOZCUK : TAM_SOZCUK;
  return harf >= ICINDE_GECEN_HARFI && sozcuk_sonunda_gecer(baslik.metin, sozcuk) ? ICINDE_GECEN : 0;
}

double alan_puani(const NormalBaslik& baslik, const Sozcukler& sozcukler) {
  double en_iyi = 0;
  for (std::size_t i = 0; i < sozcukler.size(); ++i) {
    const double taban = taban_puan(baslik, sozcukler[i]);
    // At most 0.01, so that it only ranks matches of one kind.
    const double sira_payi = static_cast<double>(sozcukler.size() - i) / static_cast<double>(sozcukler.size() * 100);
    // Of four synonyms the first adds 4/400 = 0.01 and the last 1/400 = 0.0025. A word that does
    // not match adds nothing, so 0 keeps meaning that the field is not named.
    if (taban > 0) en_iyi = std::max(en_iyi, taban + sira_payi);
  }
  return en_iyi;
}

Puanlar puanla(std::string_view metin) {
  // A slash separates only between blanks, so "kg/m" stays whole.
  static const Regex AYIRICI(R"(\s/\s|\|)");
  Puanlar puanlar(esanlam().size());
  NormalBaslik baslik{normal(metin), {}};
  if (baslik.metin.empty() || yok_sayilir(baslik.metin)) return puanlar;

  for (const std::string& parca : AYIRICI.split(baslik.metin)) baslik.parcalar.push_back(text::trim(parca));
  for (std::size_t alan = 0; alan < puanlar.size(); ++alan)
    puanlar[alan] = alan_puani(baslik, esanlam()[alan].sozcukler);
  return puanlar;
}

/// A row as a candidate for the header.
struct Aday {
  MetinSatiri metinler;
  double hucre_toplami = 0;  ///< Of each cell's best score.
  double satir_puani = 0;    ///< Of each field's best score, with a bonus for each field that is named.
  int eslesen_alan = 0;
};

Aday degerlendir(MetinSatiri metinler) {
  Aday aday{std::move(metinler)};
  Puanlar en_iyiler(esanlam().size());
  for (const std::string& metin : aday.metinler) {
    if (metin.empty()) continue;
    const Puanlar puanlar = puanla(metin);
    // Two cells that name the same field both count here, but only the better one counts in
    // `satir_puani`.
    aday.hucre_toplami += std::ranges::max(puanlar);
    for (std::size_t alan = 0; alan < puanlar.size(); ++alan)
      en_iyiler[alan] = std::max(en_iyiler[alan], puanlar[alan]);
  }
  aday.eslesen_alan =
      static_cast<int>(std::ranges::count_if(en_iyiler, [](double deger) { return deger >= TAM_SOZCUK; }));
  // Three fields named exactly by their first synonyms give 3 * 3.01 + 2 * 3 = 15.03, if nothing
  // else scores.
  aday.satir_puani = order::sum(en_iyiler) + ESLESEN_ALAN_PUANI * aday.eslesen_alan;
  return aday;
}

Aday satirdaki_aday(MetinSatirlari satirlar, std::size_t sira) {
  Aday tek = degerlendir(satirlar[sira]);
  auto birlesik = sira + 1 < satirlar.size() ? iki_satirli_baslik(satirlar[sira], satirlar[sira + 1]) : std::nullopt;
  if (!birlesik) return tek;
  Aday cift = degerlendir(std::move(*birlesik));
  // Joining can cost points: an exact cell of about 3 falls to about 2 when the lower row adds
  // other words to it. The joined form therefore has to score strictly more, and a tie keeps the
  // single row.
  return cift.hucre_toplami > tek.hucre_toplami ? cift : tek;
}

std::ptrdiff_t dolu_hucre_sayisi(const MetinSatiri& satir) { return std::ssize(satir) - std::ranges::count(satir, ""); }

bool sayisal_satir(const MetinSatiri& satir) {
  static const Regex SAYI(R"([\d.,\s-]+)");
  const auto sayilar = std::ranges::count_if(satir, [](const std::string& hucre) { return !!SAYI.full_match(hucre); });
  // Of five filled cells, three numeric ones make the row numeric (6 >= 5) and two do not (4 < 5).
  // A lone "-" counts as a number, an empty cell does not.
  return sayilar > 0 && 2 * sayilar >= dolu_hucre_sayisi(satir);
}

}  // namespace

double puan(std::string_view baslik, std::string_view alan) {
  // An unknown field name gives the index past the end, at which `at` throws `std::out_of_range`.
  const auto sira = std::ranges::find(esanlam(), alan, &AlanSozcukleri::alan) - esanlam().begin();
  return puanla(baslik).at(static_cast<std::size_t>(sira));
}

bool basliga_benzer(std::string_view metin) { return std::ranges::max(puanla(metin)) >= TAM_SOZCUK; }

std::optional<MetinSatiri> iki_satirli_baslik(const MetinSatiri& ust, const MetinSatiri& alt) {
  // A lower row with a single filled cell, or with mostly numbers, is not taken for the second
  // half of a header.
  if (dolu_hucre_sayisi(alt) < 2 || sayisal_satir(alt)) return std::nullopt;
  MetinSatiri birlesik = ust;
  birlesik.resize(std::max(ust.size(), alt.size()));
  for (std::size_t i = 0; i < birlesik.size(); ++i) {
    birlesik[i] = text::trim(birlesik[i] + " " + (i < alt.size() ? alt[i] : ""));
  }
  return birlesik;
}

Baslik baslik_satiri(MetinSatirlari satirlar, std::size_t azami) {
  Baslik en_iyi;
  for (std::size_t sira = 0; sira < std::min(satirlar.size(), azami); ++sira) {
    // A blank row joined with the header beneath it would score just like that header and, coming
    // first, would keep the place in the tie.
    if (dolu_hucre_sayisi(satirlar[sira]) == 0) continue;
    Aday aday = satirdaki_aday(satirlar, sira);
    // Strictly greater, so the upper of two equal rows wins. If no row qualifies, the default
    // `Baslik` with empty `metinler` is returned.
    if (aday.eslesen_alan >= BASLIKTAKI_EN_AZ_ALAN && aday.satir_puani > en_iyi.puan) {
      en_iyi = {sira, std::move(aday.metinler), aday.satir_puani};
    }
  }
  return en_iyi;
}

MetinEslemi alan_esle(const MetinSatiri& basliklar) {
  struct Oneri {
    double puan;
    std::size_t alan;
    std::string_view metin;
  };
  std::vector<Oneri> oneriler;
  for (const std::string& metin : basliklar) {
    const Puanlar puanlar = puanla(metin);
    for (std::size_t alan = 0; alan < puanlar.size(); ++alan) {
      if (puanlar[alan] > 0) oneriler.push_back({puanlar[alan], alan, metin});
    }
  }
  // Equal scores go to the field that comes first in `esanlam()`.
  order::sort(oneriler, [](const Oneri& oneri) { return std::pair(-oneri.puan, oneri.alan); });

  MetinEslemi eslesme;
  OrderedSet<std::string> kullanilan;
  for (const Oneri& oneri : oneriler) {
    const std::string& alan = esanlam()[oneri.alan].alan;
    // The field is tested first, so that a field already served does not use up a text that
    // another field could still get.
    if (!eslesme.contains(alan) && kullanilan.insert(oneri.metin)) eslesme.set(alan, std::string(oneri.metin));
  }
  return eslesme;
}

std::vector<std::string> sutun(MetinSatirlari satirlar, const Baslik& baslik, std::string_view metin) {
  const auto yer = static_cast<std::size_t>(std::ranges::find(baslik.metinler, metin) - baslik.metinler.begin());
  // Also covers a `Baslik` for which no row qualified, as its `metinler` is empty.
  if (yer == baslik.metinler.size()) return {};
  std::vector<std::string> degerler;
  for (std::size_t sira = baslik.satir + 1; sira < satirlar.size(); ++sira) {
    // A short row gives an empty text instead of being skipped, so that entry i belongs to row
    // `baslik.satir + 1 + i`.
    degerler.push_back(yer < satirlar[sira].size() ? satirlar[sira][yer] : "");
  }
  return degerler;
}

}  // namespace morvel::otomatik
