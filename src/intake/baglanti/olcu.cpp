// Fastener sizes: finding one in a description, and the thread, diameter and length that it stands for.

#include <algorithm>
#include <array>
#include <ranges>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "intake/baglanti/adimlar.h"
#include "intake/profil/profil.h"

namespace morvel::baglanti {
namespace {

using profil::olcu_sayisi;

/// The thread diameters in mm that a washer can be for, ascending.
constexpr std::array<double, 19> DISLER = {3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 42, 48};

/// How much wider than its bolt a washer's hole is.
constexpr double EN_AZ_BOSLUK_MM = 0.1;
constexpr double EN_COK_BOSLUK_MM = 3.0;

constexpr double EN_BUYUK_HATVE_MM = 6;

std::string virgullu(std::string_view metin) { return text::replace(metin, ".", ","); }

std::string metrik(double cap) { return "M" + num::general(cap); }

/// The second number of "M12x1,5" is a pitch; that of "M6x4" can only be a length.
bool hatve_mi(double sayi, double cap) {
  return sayi <= EN_BUYUK_HATVE_MM && sayi < cap && (!num::is_whole(sayi) || sayi == 1 || sayi == 2 || sayi == 3);
}

DisCapBoy metrik_olcu(const Match& olcu, std::string_view tur) {
  const double cap = olcu_sayisi(olcu[1]).value_or(0);
  const auto ikinci = olcu_sayisi(olcu[2]);
  const auto ucuncu = olcu_sayisi(olcu[3]);
  // With only two numbers, the second is a length unless the fastener has none.
  if (ikinci && hatve_mi(*ikinci, cap) && (ucuncu || tur == SOMUN)) {
    return {"M" + num::general_comma(cap) + "x" + num::general_comma(*ikinci), cap, ucuncu};
  }
  // Of a length and a thread length, "M16x120x38", the thread is never the longer.
  if (ikinci && ucuncu) return {metrik(cap), cap, std::max(*ikinci, *ucuncu)};
  return {metrik(cap), cap, ucuncu ? ucuncu : ikinci};
}

DisCapBoy delige_uyan_dis(double delik) {
  for (const double cap : std::views::reverse(DISLER)) {
    if (delik - cap >= EN_AZ_BOSLUK_MM && delik - cap <= EN_COK_BOSLUK_MM) return {metrik(cap), cap};
  }
  return {.cap = delik};
}

json::Field pul_tablosu(const profil::Profil& profil, std::string_view standart) {
  const Json& tablolar = json::get(profil.veri(), "pul_delik_dis");
  if (const json::Field tablo = json::if_truthy(tablolar, standart)) return tablo;
  return json::if_not_null(tablolar, text::replace(standart, " ", ""));
}

DisCapBoy pul_olcusu(const std::string& olcu, const json::Field& tablo) {
  const std::string birimsiz = text::replace(olcu, "mm", "");
  for (const std::string& anahtar : {olcu, birimsiz, text::replace(olcu, "ø", "")}) {
    if (const auto dis = json::if_truthy(*tablo, anahtar).text()) return {*dis, num::to_real(text::mid(*dis, 1))};
  }

  const double sayi = olcu_sayisi(text::replace(birimsiz, "ø", "")).value_or(0);
  if (sayi == 0) return {.cap = tablo ? olcu_sayisi(olcu) : std::nullopt};
  // A customer with a washer table writes holes, and so does anyone who writes "ø".
  const bool anma_olcusu = !tablo && !olcu.starts_with("ø") && order::contains(DISLER, sayi);
  return anma_olcusu ? DisCapBoy{metrik(sayi), sayi} : delige_uyan_dis(sayi);
}

}  // namespace

std::string olcu_bul(std::string_view ad) {
  static const Regex CARPI(R"((?<=\d)\s*[xX×]\s*(?=\d))");
  static const Regex BIRIM(R"((?<=\d)\s*mm\b)");
  static const Regex TIP_KODU(R"(\bMF?\d+[A-Z]{1,2}\b)");  // "M6S" is a kind of screw, not an M6.
  static const Regex METRIK(R"(\bM\s?\d+(?:[.,]\d+)?(?:x\d+(?:[.,]\d+)?){0,2}\b(?![A-Za-z]))");
  static const Regex DELIK(R"([øØ]\s?(\d+(?:[.,]\d+)?))");
  static const Regex DUZ(R"(\b(\d{1,2}(?:[.,]\d+)?)x(\d{1,3}(?:[.,]\d+)?)(?:x(\d+(?:[.,]\d+)?))?\b)");
  // A washer named by its designation alone gives its size as a whole number after the standard's: "ISO 7089 16",
  // "DIN 127 B10" (B, the form, for M10). A figure with a decimal is a class ("DIN 933 8.8"), and one after a dash
  // belongs to the standard form, which is read before.
  static const Regex ANMA(R"(\b(?:ISO|DIN)\s?\d+\s+(?:[A-Z]\s?)?(\d{1,2})\b(?![.,]\d))");

  const std::string metin = TIP_KODU.replace(BIRIM.replace(CARPI.replace(ad, "x"), ""), " ");
  if (const Match olcu = METRIK.search(metin)) return text::join(text::words(olcu[0]), "");
  if (const Match olcu = DELIK.search(metin)) return "ø" + virgullu(olcu[1]) + "mm";
  if (const Match olcu = DUZ.search(metin)) return virgullu(olcu[0]);
  if (const Match olcu = ANMA.search(metin)) return olcu[1];
  return {};
}

DisCapBoy dis_cap_boy(std::string_view olcu, std::string_view standart, std::string_view tur,
                      const profil::Profil& profil) {
  static const Regex METRIK(R"(^M(\d+(?:[.,]\d+)?)(?:x(\d+(?:[.,]\d+)?))?(?:x(\d+(?:[.,]\d+)?))?$)");
  static const Regex DUZ(R"(^(\d+(?:,\d+)?)x(\d+(?:,\d+)?)(?:x(\d+(?:,\d+)?))?$)");

  std::string yalin = text::replace(olcu, " ", "");
  if (yalin.starts_with("M")) yalin = text::replace(yalin, "mm", "");

  if (const Match sayilar = METRIK.match(yalin)) return metrik_olcu(sayilar, tur);
  if (const Match sayilar = DUZ.match(yalin); sayilar && (tur == CIVATA || tur == SOMUN)) {
    const double cap = olcu_sayisi(sayilar[1]).value_or(0);
    return {metrik(cap), cap, olcu_sayisi(sayilar[2])};
  }
  if (tur != PUL || yalin.empty()) return {};
  return pul_olcusu(yalin.substr(0, yalin.find('x')), pul_tablosu(profil, standart));
}

}  // namespace morvel::baglanti
