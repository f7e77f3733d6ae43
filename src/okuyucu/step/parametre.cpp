// Scanners over a parameter text. Each walks the text once and steps over quoted strings as a whole.
#include "okuyucu/step/parametre.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "okuyucu/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

constexpr auto YOK = std::string_view::npos;

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 16> ONUN_KUVVETLERI = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

/// The position of the apostrophe that closes the string opened at `acilis`; YOK when the string stays open.
std::size_t dize_sonu(std::string_view param, std::size_t acilis) {
  std::size_t yer = param.find('\'', acilis + 1);
  while (yer != YOK && param.substr(yer).starts_with("''")) yer = param.find('\'', yer + 2);
  return yer;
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

double sayi(std::string_view yazilan) {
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
  for (std::size_t yer = acilis; yer < metin.size(); yer = oge_sonu(metin, yer) + 1) {
    if (metin[yer] == '(') ++derinlik;
    if (metin[yer] == ')' && --derinlik == 0) return yer;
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
  for (std::size_t yer = 0; yer < param.size(); ++yer) {
    if (param[yer] == '\'') yer = oge_sonu(param, yer);
    if (param[yer] != '#') continue;
    std::string_view kalan = param.substr(yer + 1);
    if (const auto no = numara_al(kalan); no && !gorev(*no)) return;
  }
}

}  // namespace

std::vector<VarlikNo> refler(std::string_view param) {
  std::vector<VarlikNo> sonuc;
  // Counted first, so that the list is made once rather than anew at each doubling.
  sonuc.reserve(static_cast<std::size_t>(std::ranges::count(param, '#')));
  refleri_gez(param, [&](VarlikNo no) {
    sonuc.push_back(no);
    return true;
  });
  return sonuc;
}

std::size_t refleri_al(std::string_view param, std::span<VarlikNo> hedef) {
  std::size_t adet = 0;
  refleri_gez(param, [&](VarlikNo no) {
    if (adet < hedef.size()) hedef[adet] = no;
    ++adet;
    return true;
  });
  return adet;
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

std::optional<VarlikNo> son_ref(std::string_view param) { return bir_ref(param, true); }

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

/// Steps over the number at `c` if it is one of those sade_nokta takes: a sign, digits, a point, digits and an
/// exponent of at most three digits. A power of ten that it stays below in size; no value for any other. The walk
/// stops at the list's closing parenthesis, at the latest.
std::optional<int> sade_sayi(const char*& c) {
  constexpr std::ptrdiff_t EN_UZUN_US = 3;
  const auto rakamlari_gec = [&c] {
    const char* const bas = c;
    while (rakam(*c)) ++c;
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
    const std::optional<int> ust = sade_sayi(c);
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
  const char* const bas = param.data() + yer;
  const std::size_t boy = param.size() - yer;
  const auto* kapanis = static_cast<const char*>(std::memchr(bas, ')', boy));
  const std::size_t son = kapanis ? static_cast<std::size_t>(kapanis - bas) : boy;
  const auto* acilis = static_cast<const char*>(std::memchr(bas, '(', son));
  const std::size_t ilk = acilis ? static_cast<std::size_t>(acilis - bas) : son;
  const auto* dize = static_cast<const char*>(std::memchr(bas, '\'', ilk));
  return yer + (dize ? static_cast<std::size_t>(dize - bas) : ilk);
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

/// Hands each attribute of a parameter text, trimmed, to `gorev` in turn, and stops where it returns false. Whether
/// every attribute was handed on.
template <typename Gorev>
bool her_nitelik(std::string_view param, Gorev gorev) {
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
        if (!gorev(kirp(param.substr(bas, yer - bas)))) return false;
        bas = yer + 1;
        break;
      default:
        break;
    }
  }
  return gorev(kirp(param.substr(bas)));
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

bool nitelik_uyar(char beklenen, std::string_view nitelik) {
  const char c = nitelik.empty() ? ' ' : nitelik.front();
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

/// Shorter names first, and names of one length in order: most comparisons of a search by halves are of lengths.
constexpr bool once_gelir(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

constexpr auto SIRALI_BICIMLER = [] {
  std::array<Bicim, std::size(BICIMLER)> sirali = std::to_array(BICIMLER);
  std::ranges::sort(sirali, once_gelir, &Bicim::tip);
  return sirali;
}();

}  // namespace

bool bicime_uyar(const Varlik& varlik) {
  const auto bicim = std::ranges::lower_bound(SIRALI_BICIMLER, varlik.tip, once_gelir, &Bicim::tip);
  if (bicim == SIRALI_BICIMLER.end() || bicim->tip != varlik.tip) return true;
  // The pieces are not kept: every record that a solid's faces reach is looked at once.
  std::size_t sira = 0;
  const bool uyar = her_nitelik(varlik.param, [&](std::string_view nitelik) {
    return sira < bicim->nitelikler.size() && nitelik_uyar(bicim->nitelikler[sira++], nitelik);
  });
  return uyar && sira == bicim->nitelikler.size();
}

}  // namespace morvel::step
