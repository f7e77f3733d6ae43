// Scanners over a parameter text. Each walks the text once and steps over quoted strings as a whole.
#include "okuyucu/step/parametre.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "okuyucu/step/tarama.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvel::step {
namespace {

using namespace tarama;

constexpr auto YOK = std::string_view::npos;

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 16> ONUN_KUVVETLERI = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

/// The position of the apostrophe that closes the string opened at `acilis`; YOK when the string stays open.
std::size_t dize_sonu(std::string_view param, std::size_t acilis) {
  const char* const son = param.data() + param.size();
  const char* c = ilk_isaret<'\''>(param.data() + acilis + 1, son);
  while (c != son && son - c >= 2 && c[1] == '\'') c = ilk_isaret<'\''>(c + 2, son);
  return c == son ? YOK : static_cast<std::size_t>(c - param.data());
}

/// The last position of what stands at `yer`: a whole string, or one character.
std::size_t oge_sonu(std::string_view param, std::size_t yer) {
  const std::size_t son = param[yer] == '\'' ? dize_sonu(param, yer) : YOK;
  return son == YOK ? yer : son;
}

constexpr bool isaret(char c) { return c == '+' || c == '-'; }

/// The number with which a text begins: its length, 0 when it begins with none; the digits before its point; and
/// whether it has an exponent.
struct SayiBoyu {
  std::size_t boy = 0;
  std::size_t tam_basamak = 0;
  bool uslu = false;

  /// A power of ten that the number stays below in size (onluk_ust_sinir), told from its digits before the point
  /// where it has no exponent.
  int ust_sinir(std::string_view yazilan) const {
    return uslu ? onluk_ust_sinir(yazilan) : static_cast<int>(tam_basamak);
  }
};

SayiBoyu sayi_boyu(std::string_view metin) {
  const std::size_t boy = metin.size();
  std::size_t yer = isaret(metin.front()) ? 1 : 0;
  const auto rakamlari_gec = [&](std::size_t& i) {
    const std::size_t bas = i;
    while (i < boy && rakam(metin[i])) ++i;
    return i - bas;
  };
  const std::size_t tam_basamak = rakamlari_gec(yer);
  std::size_t basamak = tam_basamak;
  if (yer < boy && metin[yer] == '.') basamak += rakamlari_gec(++yer);
  if (basamak == 0) return {};

  if (yer < boy && (metin[yer] == 'E' || metin[yer] == 'e')) {
    std::size_t us = yer + 1;
    if (us < boy && isaret(metin[us])) ++us;
    if (rakamlari_gec(us) > 0) return {us, tam_basamak, true};
  }
  return {yer, tam_basamak, false};
}

/// The powers of ten that a double holds exactly, up to the last.
constexpr std::array<double, 23> KESIN_KUVVETLER = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// The value of a number written as digits with at most one point and maybe an exponent of a minus sign and up to
/// four digits, as "-2.50E3", where its digits from the first to the last that is not 0 make an integer that a double
/// holds exactly, and they are moved by a power of ten that it holds exactly too: one multiplication or division then
/// rounds it once, as the full conversion rounds the number. Nearly half of the numbers of a file are such, as 0., 1.
/// or 12.5. No value for any other, which a look at the ends of its digits tells where it has more of them.
std::optional<double> kesin_deger(std::string_view yazilan) {
  constexpr std::ptrdiff_t US_YERI = 6;  // "E", a minus sign and four digits.
  constexpr std::uint64_t KESIN_TAM = std::uint64_t{1} << std::numeric_limits<double>::digits;
  const bool eksi = yazilan.starts_with('-');
  const char* const bas = yazilan.data() + (eksi ? 1 : 0);
  const char* const son = yazilan.data() + yazilan.size();
  // Where the digits end and the exponent begins, "E" or "e", looked for where it may stand.
  const auto us_ara = [son](auto en_geri) {
    for (std::ptrdiff_t geri = 2; geri <= en_geri; ++geri) {
      if ((son[-geri] | 0x20) == 'e') return son - geri;
    }
    return son;
  };
  // Most numbers are longer than an exponent, whose places are then looked at without a bound of their own.
  const char* const govde_sonu =
      son - bas >= US_YERI ? us_ara(std::integral_constant<std::ptrdiff_t, US_YERI>{}) : us_ara(son - bas);
  int us = 0;
  if (govde_sonu != son) {
    const char* c = govde_sonu + 1;
    const bool us_eksi = *c == '-';
    if (us_eksi && ++c == son) return std::nullopt;
    for (; c != son; ++c) {
      if (!rakam(*c)) return std::nullopt;
      us = 10 * us + (*c - '0');
    }
    if (us_eksi) us = -us;
  }
  // The zeros that end the digits, read from their end, maybe a point, and the zeros before it, which move the number
  // by as many places.
  const auto sifirlardan_once = [bas](const char* c) {
    constexpr std::ptrdiff_t SEKIZ = 8;
    constexpr std::uint64_t SEKIZ_SIFIR = 0x3030'3030'3030'3030;
    for (std::uint64_t sekiz = 0; c - bas >= SEKIZ; c -= SEKIZ) {
      std::memcpy(&sekiz, c - SEKIZ, sizeof sekiz);
      if (sekiz != SEKIZ_SIFIR) break;
    }
    while (c != bas && c[-1] == '0') --c;
    return c;
  };
  const char* son_rakam = sifirlardan_once(govde_sonu);  // Behind the last digit that is not 0.
  int rakam_sayisi = static_cast<int>(govde_sonu - son_rakam);
  int sondaki_sifirlar = rakam_sayisi;
  const bool sondaki_nokta = son_rakam != bas && son_rakam[-1] == '.';
  if (sondaki_nokta) {
    const char* const nokta = son_rakam - 1;
    son_rakam = sifirlardan_once(nokta);
    sondaki_sifirlar = static_cast<int>(nokta - son_rakam);
    rakam_sayisi += sondaki_sifirlar;
  }
  const char* ilk = bas;
  while (ilk != son_rakam && (*ilk == '0' || *ilk == '.')) ++ilk;
  // Between the first digit that is not 0 and the last, the digits and maybe the point.
  if (son_rakam - ilk > std::numeric_limits<double>::digits10 + 1) return std::nullopt;
  std::uint64_t tam = 0;
  int nokta = 0;
  int kesirli = 0;  // Digits behind the point, up to the last that is not 0.
  for (const char* c = bas; c != son_rakam; ++c) {
    if (*c == '.') {
      ++nokta;
      continue;
    }
    if (!rakam(*c)) return std::nullopt;
    tam = 10 * tam + static_cast<std::uint64_t>(*c - '0');
    kesirli += nokta;
    ++rakam_sayisi;
  }
  if (rakam_sayisi == 0 || nokta + (sondaki_nokta ? 1 : 0) > 1 || tam > KESIN_TAM) return std::nullopt;
  us += nokta > 0 ? -kesirli : sondaki_sifirlar;
  const int kuvvet = us < 0 ? -us : us;
  if (kuvvet >= static_cast<int>(KESIN_KUVVETLER.size())) return std::nullopt;
  const auto deger = static_cast<double>(tam);
  const double mutlak = us < 0 ? deger / KESIN_KUVVETLER[kuvvet] : deger * KESIN_KUVVETLER[kuvvet];
  return eksi ? -mutlak : mutlak;
}

double sayi(std::string_view yazilan) {
  if (const std::optional<double> kesin = kesin_deger(yazilan)) return *kesin;
  // A number of the file is digits, a point, an exponent and minus signs, as the conversion takes them; the general
  // reading, which first puts a number into that form, is for one with a plus sign or one the conversion refuses.
  double deger = 0;
  const char* const son = yazilan.data() + yazilan.size();
  if (const auto okunan = std::from_chars(yazilan.data(), son, deger);
      okunan.ec != std::errc{} || okunan.ptr != son || yazilan.find('+') != std::string_view::npos)
    deger = num::to_real(yazilan);
  if (!std::isfinite(deger)) throw InvalidValue("STEP dosyası bozuk: {} sayısı çok büyük", yazilan);
  return deger;
}

/// The position of the parenthesis that closes the one at `acilis`; YOK when it stays open.
std::size_t kapanis(std::string_view metin, std::size_t acilis) {
  std::ptrdiff_t derinlik = 0;
  const char* const bas = metin.data();
  const char* const son = bas + metin.size();
  // Only parentheses and strings count; the numbers of a long list between them are passed over in blocks.
  for (const char* c = bas + acilis; (c = ilk_isaret<'(', ')', '\''>(c, son)) != son; ++c) {
    if (*c == '\'') {
      c = bas + oge_sonu(metin, static_cast<std::size_t>(c - bas));
    } else if (*c == '(') {
      ++derinlik;
    } else if (--derinlik == 0) {
      return static_cast<std::size_t>(c - bas);
    }
  }
  return YOK;
}

constexpr bool sayi_sonu(char c) { return c == ',' || c == ')' || bosluk(c); }

constexpr bool ad_karakteri(char c) { return c == '#' || c == '_' || buyuk_harf(c) || (c >= 'a' && c <= 'z'); }

}  // namespace

std::vector<std::string> dizeler(std::string_view param) {
  std::vector<std::string> sonuc;
  for (std::size_t acilis = param.find('\''); acilis != YOK;) {
    const std::size_t kapanis = dize_sonu(param, acilis);
    if (kapanis == YOK) break;
    sonuc.push_back(dize_coz(text::replace(param.substr(acilis + 1, kapanis - acilis - 1), "''", "'")));
    acilis = param.find('\'', kapanis + 1);
  }
  return sonuc;
}

namespace {

/// Hands the references of refler to `gorev` in turn, until it returns false.
template <typename Gorev>
void refleri_gez(std::string_view param, Gorev gorev) {
  const char* const son = param.data() + param.size();
  for (const char* c = param.data(); (c = ilk_isaret<'#', '\''>(c, son)) != son; ++c) {
    if (*c == '\'') {
      c = param.data() + oge_sonu(param, static_cast<std::size_t>(c - param.data()));
      continue;
    }
    std::string_view kalan(c + 1, static_cast<std::size_t>(son - c - 1));
    if (const auto no = numara_al(kalan); no && !gorev(*no)) return;
  }
}

}  // namespace

std::size_t refleri_al(std::string_view param, std::span<VarlikNo> hedef) {
  std::size_t adet = 0;
  refleri_gez(param, [&](VarlikNo no) {
    if (adet < hedef.size()) hedef[adet] = no;
    ++adet;
    return true;
  });
  return adet;
}

std::vector<VarlikNo> refler(std::string_view param) {
  // Most records name a few others, which are gathered here first, so that the list is made once at its size.
  constexpr std::size_t YERINDE = 32;
  std::array<VarlikNo, YERINDE> ilkler;
  const std::size_t adet = refleri_al(param, ilkler);
  if (adet <= ilkler.size()) return {ilkler.begin(), ilkler.begin() + static_cast<std::ptrdiff_t>(adet)};
  std::vector<VarlikNo> sonuc(adet);
  refleri_al(param, sonuc);
  return sonuc;
}

namespace {

/// The first reference of refler, or its last where `sonuna_kadar`.
std::optional<VarlikNo> bir_ref(std::string_view param, bool sonuna_kadar) {
  std::optional<VarlikNo> sonuc;
  refleri_gez(param, [&](VarlikNo no) {
    sonuc = no;
    return sonuna_kadar;
  });
  return sonuc;
}

}  // namespace

std::optional<VarlikNo> ilk_ref(std::string_view param) { return bir_ref(param, false); }

std::optional<VarlikNo> son_ref(std::string_view param) {
  // The last "#" stands outside the strings where no apostrophe follows it, since a string that held it would close
  // behind it: its number, where it reads, is the last reference, found without walking what stands before.
  if (const std::size_t yer = param.rfind('#'); yer != YOK && param.find('\'', yer) == YOK) {
    std::string_view kalan = param.substr(yer + 1);
    if (const std::optional<VarlikNo> no = numara_al(kalan)) return no;
  }
  return bir_ref(param, true);
}

namespace {

/// Hands each number of a text, as written, to `gorev` in turn: the numbers that sayilar reads.
template <typename Gorev>
void sayilari_gez(std::string_view metin, Gorev gorev) {
  for (std::size_t yer = 0; yer < metin.size();) {
    // Only a sign, a digit or a point begins a number; between numbers stand commas, spaces and parentheses.
    const bool baslayabilir = isaret(metin[yer]) || rakam(metin[yer]) || metin[yer] == '.';
    const SayiBoyu sayi =
        !baslayabilir || (yer > 0 && ad_karakteri(metin[yer - 1])) ? SayiBoyu{} : sayi_boyu(metin.substr(yer));
    const std::size_t boy = sayi.boy;
    if (boy > 0) {
      // A number ends where its attribute or list does: anything else in its place is a damaged one.
      if (const std::size_t son = yer + boy; son < metin.size() && !sayi_sonu(metin[son]))
        throw InvalidValue("STEP dosyası bozuk: {} sayı olarak okunamadı", metin.substr(yer, boy + 1));
      gorev(metin.substr(yer, boy), sayi);
    }
    yer += std::max<std::size_t>(boy, 1);
  }
}

}  // namespace

std::vector<double> sayilar(std::string_view metin) {
  std::vector<double> sonuc;
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBoyu&) { sonuc.push_back(sayi(yazilan)); });
  return sonuc;
}

std::size_t sayilari_al(std::string_view metin, std::span<double> hedef) {
  std::size_t adet = 0;
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBoyu&) {
    const double deger = sayi(yazilan);
    if (adet < hedef.size()) hedef[adet] = deger;
    ++adet;
  });
  return adet;
}

SayiSayimi sayilari_say(std::string_view metin, double sinir) {
  SayiSayimi sonuc;
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBoyu& boyu) {
    ++sonuc.adet;
    // A number that its digits keep below the limit, and so within a double, need not be read.
    const int ust = boyu.ust_sinir(yazilan);
    if (ust < 0 || (static_cast<std::size_t>(ust) < ONUN_KUVVETLERI.size() && ONUN_KUVVETLERI[ust] <= sinir)) return;
    sonuc.siniri_asan |= std::abs(sayi(yazilan)) > sinir;
  });
  return sonuc;
}

double sayi_degeri(std::string_view yazilan) { return sayi(yazilan); }

namespace {

/// Passes over the digits from `c` on, up to `son` at the latest. Where the processor tests sixteen bytes at once, in
/// blocks of them: most numbers of a file have more than sixteen digits.
const char* rakamlardan_sonra(const char* c, const char* son) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t BLOK = 16;
  // Moved so that the digits are the least of the signed bytes, and one comparison tells them.
  const __m128i kaydir = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m128i rakamdan_buyuk = _mm_set1_epi8(static_cast<char>(-128 + 10));
  for (; son - c >= BLOK; c += BLOK) {
    const __m128i blok = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), kaydir);
    const auto rakamlar = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(blok, rakamdan_buyuk)));
    if (rakamlar != 0xFFFFU) return c + std::countr_one(rakamlar);
  }
#endif
  while (c != son && rakam(*c)) ++c;
  return c;
}

/// Steps over the number at `c` if it is one of those sade_nokta takes: a sign, digits, a point, digits and an
/// exponent of at most three digits. A power of ten that it stays below in size; no value for any other. The walk
/// stops at the list's closing parenthesis, at the latest, which stands before `son`.
std::optional<int> sade_sayi(const char*& c, const char* son) {
  constexpr std::ptrdiff_t EN_UZUN_US = 3;
  const auto rakamlari_gec = [&c, son] {
    const char* const bas = c;
    c = rakamlardan_sonra(c, son);
    return c - bas;
  };
  if (isaret(*c)) ++c;
  const std::ptrdiff_t tam_basamak = rakamlari_gec();
  if (tam_basamak == 0 || *c != '.') return std::nullopt;
  ++c;
  rakamlari_gec();
  int us = 0;
  if (*c == 'E' || *c == 'e') {
    ++c;
    const bool eksi = *c == '-';
    if (isaret(*c)) ++c;
    const char* const bas = c;
    const std::ptrdiff_t basamak = rakamlari_gec();
    if (basamak == 0 || basamak > EN_UZUN_US) return std::nullopt;
    for (const char* r = bas; r != c; ++r) us = 10 * us + (*r - '0');
    if (eksi) us = -us;
  }
  // Its digits before the point keep it below 10 to their count, and its exponent moves that bound.
  return static_cast<int>(tam_basamak) + us;
}

}  // namespace

std::optional<SadeNokta> sade_nokta(std::string_view param) {
  // The list's closing parenthesis, the last that stands, ends every walk below: none of them steps over one.
  std::size_t boy = param.size();
  while (boy > 0 && bosluk(param[boy - 1])) --boy;
  if (boy == 0 || param[boy - 1] != ')') return std::nullopt;
  const char* const kapanis = param.data() + boy - 1;
  const char* c = param.data();
  const auto gec = [&c](char beklenen) {
    while (bosluk(*c)) ++c;
    if (*c != beklenen) return false;
    ++c;
    return true;
  };
  if (!gec('\'')) return std::nullopt;
  const auto* dize_sonu = static_cast<const char*>(std::memchr(c, '\'', static_cast<std::size_t>(kapanis - c)));
  if (!dize_sonu || dize_sonu[1] == '\'') return std::nullopt;
  c = dize_sonu + 1;
  if (!gec(',') || !gec('(')) return std::nullopt;
  SadeNokta sonuc;
  do {
    while (bosluk(*c)) ++c;
    const char* const bas = c;
    const std::optional<int> ust = sade_sayi(c, kapanis + 1);
    if (!ust || sonuc.adet == sonuc.sayilar.size()) return std::nullopt;
    sonuc.sayilar[sonuc.adet] = {bas, static_cast<std::size_t>(c - bas)};
    sonuc.ust_sinirlar[sonuc.adet++] = *ust;
  } while (gec(','));
  return gec(')') && c == kapanis + 1 ? std::optional(sonuc) : std::nullopt;
}

namespace {

/// Calls `gorev(name, parameters)` for each partial instance of a list until it returns true or the list ends or
/// cannot be read.
template <typename Gorev>
void kisimlari_gez(std::string_view liste, Gorev gorev) {
  while (true) {
    al(liste, bosluk);
    const std::string_view ad = al(liste, [](char c) { return buyuk_harf(c) || rakam(c) || c == '_'; });
    al(liste, bosluk);
    if (ad.empty() || !liste.starts_with('(')) return;
    const std::size_t son = kapanis(liste, 0);
    if (son == YOK || gorev(ad, liste.substr(1, son - 1))) return;
    liste.remove_prefix(son + 1);
  }
}

/// Where a parenthesis or an apostrophe stands from `yer` on, or the end: inside a list nothing else counts. A list of
/// numbers or of references holds neither, and is passed in one step.
std::size_t liste_isareti(std::string_view param, std::size_t yer) {
  const char* const bas = param.data();
  return static_cast<std::size_t>(ilk_isaret<'(', ')', '\''>(bas + yer, bas + param.size()) - bas);
}

/// Where an apostrophe, a parenthesis or a comma stands from `yer` on, or the end: outside a list, what stands between
/// them is passed over.
std::size_t ayiracta(std::string_view param, std::size_t yer) {
  static constexpr auto AYIRAC = [] {
    std::array<bool, 256> ayirac{};
    for (const char c : std::string_view("'(),")) ayirac[static_cast<unsigned char>(c)] = true;
    return ayirac;
  }();
  while (yer < param.size() && !AYIRAC[static_cast<unsigned char>(param[yer])]) ++yer;
  return yer;
}

/// Hands where each attribute of a parameter text begins and ends, untrimmed, to `gorev` in turn, and stops where it
/// returns false. Whether every attribute was handed on.
template <typename Gorev>
bool her_nitelik_araligi(std::string_view param, Gorev gorev) {
  std::size_t bas = 0;
  std::ptrdiff_t derinlik = 0;
  for (std::size_t yer = 0; yer < param.size(); ++yer) {
    yer = derinlik > 0 ? liste_isareti(param, yer) : ayiracta(param, yer);
    if (yer == param.size()) break;
    switch (param[yer]) {
      case '\'':
        yer = oge_sonu(param, yer);
        break;
      case '(':
        ++derinlik;
        break;
      case ')':
        --derinlik;
        break;
      case ',':
        if (derinlik != 0) break;
        if (!gorev(bas, yer)) return false;
        bas = yer + 1;
        break;
      default:
        break;
    }
  }
  return gorev(bas, param.size());
}

/// Hands each attribute of a parameter text, trimmed, to `gorev` in turn, and stops where it returns false. Whether
/// every attribute was handed on.
template <typename Gorev>
bool her_nitelik(std::string_view param, Gorev gorev) {
  return her_nitelik_araligi(
      param, [&](std::size_t bas, std::size_t son) { return gorev(kirp(param.substr(bas, son - bas))); });
}

}  // namespace

std::string_view tasan_sayi(std::string_view param) {
  for (std::size_t yer = 0; yer < param.size(); yer = oge_sonu(param, yer) + 1) {
    const std::size_t boy = yer > 0 && ad_karakteri(param[yer - 1]) ? 0 : sayi_boyu(param.substr(yer)).boy;
    if (boy == 0) continue;
    const std::string_view yazilan = param.substr(yer, boy);
    if (!std::isfinite(num::to_real(yazilan))) return yazilan;
    yer += boy - 1;
  }
  return {};
}

std::optional<std::string_view> kisim(std::string_view liste, std::string_view tip) {
  std::optional<std::string_view> sonuc;
  kisimlari_gez(liste, [&](std::string_view ad, std::string_view param) {
    if (ad == tip) sonuc = param;
    return sonuc.has_value();
  });
  return sonuc;
}

std::vector<std::string_view> kisim_adlari(std::string_view liste) {
  std::vector<std::string_view> sonuc;
  kisimlari_gez(liste, [&](std::string_view ad, std::string_view) {
    sonuc.push_back(ad);
    return false;
  });
  return sonuc;
}

std::vector<std::string_view> nitelikler(std::string_view param) {
  std::vector<std::string_view> sonuc;
  her_nitelik(param, [&sonuc](std::string_view nitelik) {
    sonuc.push_back(nitelik);
    return true;
  });
  return sonuc;
}

std::string_view son_nitelik(std::string_view param) {
  std::string_view son;
  her_nitelik(param, [&son](std::string_view nitelik) {
    son = nitelik;
    return true;
  });
  return son;
}

std::size_t nitelikleri_al(std::string_view param, std::span<std::string_view> hedef) {
  std::size_t adet = 0;
  her_nitelik(param, [&](std::string_view nitelik) {
    if (adet < hedef.size()) hedef[adet] = nitelik;
    ++adet;
    return true;
  });
  return adet;
}

namespace {

/// The attributes of each kind of record that a solid's faces are read through, one letter each: a string (s), a
/// reference (r), a reference or none (R), a number (n), a list (l), an enumeration (e), anything (*). A record of
/// another count, or with a list where a number stands, had its parameters cut or swapped with another's.
struct Bicim {
  std::string_view tip, nitelikler;
};
constexpr Bicim BICIMLER[] = {
    {"ADVANCED_FACE", "slre"},
    {"AXIS2_PLACEMENT_3D", "srRR"},
    {"B_SPLINE_CURVE_WITH_KNOTS", "snleeelle"},
    {"B_SPLINE_SURFACE_WITH_KNOTS", "snnleeeelllle"},
    {"CARTESIAN_POINT", "sl"},
    {"CIRCLE", "srn"},
    {"CLOSED_SHELL", "sl"},
    {"CONICAL_SURFACE", "srnn"},
    {"CYLINDRICAL_SURFACE", "srn"},
    {"DIRECTION", "sl"},
    {"EDGE_CURVE", "srrre"},
    {"EDGE_LOOP", "sl"},
    {"ELLIPSE", "srnn"},
    {"FACE_BOUND", "sre"},
    {"FACE_OUTER_BOUND", "sre"},
    {"LINE", "srr"},
    {"MANIFOLD_SOLID_BREP", "sr"},
    {"OPEN_SHELL", "sl"},
    {"ORIENTED_EDGE", "s**re"},
    {"PLANE", "sr"},
    {"SEAM_CURVE", "srle"},
    {"SPHERICAL_SURFACE", "srn"},
    {"SURFACE_CURVE", "srle"},
    {"TOROIDAL_SURFACE", "srnn"},
    {"VECTOR", "srn"},
    {"VERTEX_LOOP", "sr"},
    {"VERTEX_POINT", "sr"},
};

/// Whether an attribute fits the letter of its place, by `c`, the first of its characters that is no white space (a
/// space where it has none).
bool nitelik_uyar(char beklenen, char c) {
  switch (beklenen) {
    case 's':
      return c == '\'' || c == '$';
    case 'r':
      return c == '#';
    case 'R':
      return c == '#' || c == '$';
    case 'n':
      return (c >= '0' && c <= '9') || c == '-' || c == '+';
    case 'l':
      return c == '(';
    case 'e':
      return c == '.';
    default:
      return true;
  }
}

/// The forms by a hash of their type's length and its first and last letters, in a table with room to spare, so that
/// a type is nearly always told by one comparison. Every record is looked up, and most of them are of these kinds.
class BicimTablosu {
 public:
  constexpr BicimTablosu() {
    for (const Bicim& bicim : BICIMLER) {
      std::size_t yer = sira(bicim.tip);
      while (!yerler_[yer].tip.empty()) yer = (yer + 1) % YER;
      yerler_[yer] = bicim;
    }
  }

  /// The form of a type, or null where its kind is not among them.
  constexpr const Bicim* bul(std::string_view tip) const {
    if (tip.empty()) return nullptr;
    for (std::size_t yer = sira(tip); !yerler_[yer].tip.empty(); yer = (yer + 1) % YER) {
      if (yerler_[yer].tip == tip) return &yerler_[yer];
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t YER = 128;

  static constexpr std::size_t sira(std::string_view tip) {
    const auto ilk = static_cast<unsigned char>(tip.front());
    const auto son = static_cast<unsigned char>(tip.back());
    return (tip.size() * 7 + ilk * 3 + son) % YER;
  }

  std::array<Bicim, YER> yerler_{};
};

constexpr BicimTablosu BICIM_TABLOSU;
static_assert(std::ranges::all_of(BICIMLER,
                                  [](const Bicim& bicim) { return BICIM_TABLOSU.bul(bicim.tip) != nullptr; }));

}  // namespace

bool bicime_uyar(const Varlik& varlik) {
  const Bicim* const bicim = BICIM_TABLOSU.bul(varlik.tip);
  if (!bicim) return true;
  // The pieces are not kept: every record that a solid's faces reach is looked at once. Of each attribute only its
  // first character counts.
  const std::string_view param = varlik.param;
  std::size_t sira = 0;
  const bool uyar = her_nitelik_araligi(param, [&](std::size_t bas, std::size_t son) {
    while (bas < son && bosluk(param[bas])) ++bas;
    return sira < bicim->nitelikler.size() && nitelik_uyar(bicim->nitelikler[sira++], bas < son ? param[bas] : ' ');
  });
  return uyar && sira == bicim->nitelikler.size();
}

}  // namespace morvel::step
