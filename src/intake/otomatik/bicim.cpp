// Tells from sample cells how a list writes its levels and numbers, and finds its root in the title area.
#include "intake/otomatik/bicim.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "base/number.h"
#include "base/text.h"
#include "intake/otomatik/sozluk.h"

namespace morvel::otomatik {
namespace {

/// The shares of the level cells that must be written that way.
constexpr double NOKTALI_ORANI = 0.5;
constexpr double SAYISAL_ORANI = 0.8;

/// How many cells away from its label a value may stand.
constexpr std::size_t SAGDAKI_HUCRE_SAYISI = 2;
constexpr std::size_t ALTTAKI_HUCRE_SAYISI = 3;

bool yeterli(std::size_t uyan, std::size_t hepsi, double oran) {
  return hepsi > 0 && static_cast<double>(uyan) >= static_cast<double>(hepsi) * oran;
}

/// A single topmost row is the root; several are the children of a root that the list leaves out.
int kok_seviyesi(const std::vector<int>& seviyeler) {
  const int en_ust = std::ranges::min(seviyeler);
  return en_ust == 0 || std::ranges::count(seviyeler, en_ust) == 1 ? en_ust : en_ust - 1;
}

/// 0 when no part number is indented. A row that only rules the list off ("---") indents nothing.
int girinti_adimi(const Ornekler& numaralar) {
  static const Regex GIRINTI(R"([\s.\-]*)");
  int adim = 0;
  for (const std::string& numara : numaralar) {
    if (tablo::ayirici_mi({numara})) continue;
    adim = std::gcd(adim, static_cast<int>(text::length(GIRINTI.match(numara)[0])));
  }
  return adim;
}

bool etiket_mi(const std::string& hucre, const Sozcukler& etiketler) {
  return std::ranges::any_of(
      etiketler, [&](const std::string& etiket) { return hucre == etiket || hucre.starts_with(etiket + " "); });
}

std::optional<std::string> etiketin_degeri(MetinSatirlari satirlar, std::size_t satir, std::size_t sutun) {
  const auto degeri = [&](std::size_t i, std::size_t j) -> std::optional<std::string> {
    if (i >= satirlar.size() || j >= satirlar[i].size()) return std::nullopt;
    const std::string& hucre = satirlar[i][j];
    if (hucre.empty() || basliga_benzer(hucre)) return std::nullopt;
    return text::trim(hucre);
  };
  for (std::size_t uzaklik = 1; uzaklik <= SAGDAKI_HUCRE_SAYISI; ++uzaklik) {
    if (auto deger = degeri(satir, sutun + uzaklik)) return deger;
  }
  for (std::size_t uzaklik = 1; uzaklik <= ALTTAKI_HUCRE_SAYISI; ++uzaklik) {
    if (auto deger = degeri(satir + uzaklik, sutun)) return deger;
  }
  return std::nullopt;
}

}  // namespace

SeviyeBicimi seviye_bicimi(Ornekler seviyeler, const Ornekler& numaralar) {
  static const Regex NOKTALI(R"(\.+\d+)");
  static const Regex SAYISAL(R"((\d+)(\.0)?)");

  std::erase(seviyeler, "");
  std::size_t noktali = 0;
  std::vector<int> sayilar;
  for (const std::string& ornek : seviyeler) {
    const std::string_view yazilan = text::trim_view(ornek);
    if (NOKTALI.full_match(yazilan)) ++noktali;
    if (const Match sayi = SAYISAL.full_match(yazilan)) {
      sayilar.push_back(num::parse_int(sayi[1]).value_or(std::numeric_limits<int>::max()));
    }
  }

  if (yeterli(noktali, seviyeler.size(), NOKTALI_ORANI)) return {.yazim = SeviyeYazimi::noktali};
  if (yeterli(sayilar.size(), seviyeler.size(), SAYISAL_ORANI)) return {.kok_seviyesi = kok_seviyesi(sayilar)};
  if (const int adim = girinti_adimi(numaralar)) return {.yazim = SeviyeYazimi::girinti, .girinti_adim = adim};
  return {};
}

std::string sayi_bicimi(const Ornekler& ornekler) {
  static const Regex VIRGULLU(R"(\d,\d)");
  static const Regex NOKTALI(R"(\d\.\d)");
  const auto say = [&](const Regex& desen) {
    return std::ranges::count_if(ornekler, [&](const std::string& ornek) { return desen.contains(ornek); });
  };
  return say(VIRGULLU) > say(NOKTALI) ? "de" : "en";
}

MetinEslemi kok_bul(MetinSatirlari ust_satirlar) {
  MetinEslemi kok;
  for (std::size_t i = 0; i < ust_satirlar.size(); ++i) {
    for (std::size_t j = 0; j < ust_satirlar[i].size(); ++j) {
      const std::string hucre = normal(ust_satirlar[i][j]);
      for (const auto& [alan, etiketler] : kok_etiket()) {
        if (kok.contains(alan) || !etiket_mi(hucre, etiketler)) continue;
        if (auto deger = etiketin_degeri(ust_satirlar, i, j)) kok.set(alan, std::move(*deger));
      }
    }
  }
  return kok;
}

}  // namespace morvel::otomatik
