// Scanners over a parameter text. Each walks the text once and steps over quoted strings as a whole.
#include "intake/step/parametre.h"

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
#include "intake/step/tarama.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvel::step {
namespace {

using namespace tarama;

constexpr auto YOK = std::string_view::npos;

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

/// The value of a number of the file's form (sayi_bicimi), as the full conversion reads it; no value where it is too
/// large for a double. One too small for any reads as 0, which is what it is near.
std::optional<double> deger(const char* bas, const char* son) {
  if (bas == son) throw InvalidValue("STEP dosyası bozuk: boş bir sayı");
  const bool eksi = *bas == '-';
  if (*bas == '+') ++bas;
  double okunan = 0;
  const auto [yer, hata] = std::from_chars(bas, son, okunan);
  if (hata == std::errc::result_out_of_range) {
    if (sayi_bicimi(bas, son).ust_sinir > 0) return std::nullopt;
    return eksi ? -0.0 : 0.0;
  }
  if (hata != std::errc{} || yer != son)
    throw InvalidValue("STEP dosyası bozuk: {} sayı olarak okunamadı", std::string_view(bas, son));
  return okunan;
}

double sayi(std::string_view yazilan) {
  const std::optional<double> okunan = deger(yazilan.data(), yazilan.data() + yazilan.size());
  if (!okunan) throw InvalidValue("STEP dosyası bozuk: {} sayısı çok büyük", yazilan);
  return *okunan;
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

std::optional<VarlikNo> tek_ref(std::string_view nitelik) {
  if (!nitelik.starts_with('#')) return std::nullopt;
  std::array<VarlikNo, 2> bulunan{};
  if (refleri_al(nitelik, bulunan) != 1) return std::nullopt;
  return bulunan[0];
}

namespace {

/// Where the token that begins at `yer` ends: at the next comma, parenthesis or white space.
std::size_t belirtec_sonu(std::string_view metin, std::size_t yer) {
  while (yer < metin.size() && metin[yer] != '(' && !deger_sonu(metin[yer])) ++yer;
  return yer;
}

/// Hands each number of a text, as written, with its form, to `gorev` in turn: the numbers that sayilar reads. Strings,
/// enumerations, references and names are passed over; any other token must be a number, whole.
template <typename Gorev>
void sayilari_gez(std::string_view metin, Gorev gorev) {
  const char* const bas = metin.data();
  const char* const son = bas + metin.size();
  for (std::size_t yer = 0; yer < metin.size();) {
    const char c = metin[yer];
    if (c == '(' || c == '$' || c == '*' || deger_sonu(c)) {
      ++yer;
    } else if (c == '\'') {
      yer = oge_sonu(metin, yer) + 1;
    } else if (c == '#') {
      // A reference, whose digits end as a number's do.
      const char* const rakamlar = rakamlardan_sonra(bas + yer + 1, son);
      if (rakamlar == bas + yer + 1 || (rakamlar != son && !deger_sonu(*rakamlar)))
        throw InvalidValue("STEP dosyası bozuk: {} başvuru olarak okunamadı",
                           metin.substr(yer, belirtec_sonu(metin, yer + 1) - yer));
      yer = static_cast<std::size_t>(rakamlar - bas);
    } else if (c == '_' || c == '!' || buyuk_harf(c) || (c >= 'a' && c <= 'z') ||
               (c == '.' && yer + 1 < metin.size() && (buyuk_harf(metin[yer + 1]) || metin[yer + 1] == '_'))) {
      // A name or an enumeration, which the damage scan holds to its form.
      yer = c == '.' ? std::min(metin.find('.', yer + 1), metin.size() - 1) + 1 : belirtec_sonu(metin, yer);
    } else {
      const SayiBicimi bicim = sayi_bicimi(bas + yer, son);
      if (!bicim.son || (bicim.son != son && !deger_sonu(*bicim.son)))
        throw InvalidValue("STEP dosyası bozuk: {} sayı olarak okunamadı",
                           metin.substr(yer, belirtec_sonu(metin, yer + 1) - yer));
      const auto boy = static_cast<std::size_t>(bicim.son - (bas + yer));
      gorev(metin.substr(yer, boy), bicim);
      yer += boy;
    }
  }
}

}  // namespace

std::vector<double> sayilar(std::string_view metin) {
  std::vector<double> sonuc;
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBicimi&) { sonuc.push_back(sayi(yazilan)); });
  return sonuc;
}

std::size_t sayilari_al(std::string_view metin, std::span<double> hedef) {
  std::size_t adet = 0;
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBicimi&) {
    const double deger = sayi(yazilan);
    if (adet < hedef.size()) hedef[adet] = deger;
    ++adet;
  });
  return adet;
}

SayiSayimi sayilari_say(std::string_view metin, int sinir_us) {
  SayiSayimi sonuc;
  const double sinir = std::pow(10.0, sinir_us);
  sayilari_gez(metin, [&](std::string_view yazilan, const SayiBicimi& bicim) {
    ++sonuc.adet;
    // A number that its digits keep below the limit, and so within a double, need not be read.
    if (bicim.ust_sinir <= sinir_us) return;
    sonuc.siniri_asan |= std::abs(sayi(yazilan)) > sinir;
  });
  return sonuc;
}

std::optional<double> sayi_oku(const char* bas, const char* son) { return deger(bas, son); }

double sayi_degeri(std::string_view yazilan) {
  const char* const son = yazilan.data() + yazilan.size();
  if (yazilan.empty() || sayi_bicimi(yazilan.data(), son).son != son)
    throw InvalidValue("STEP dosyası bozuk: {} sayı olarak okunamadı", yazilan);
  return sayi(yazilan);
}

namespace {

/// Steps over the number at `c` if it is one of those sade_nokta takes: a real of the file's form. A power of ten that
/// it stays below in size; no value for any other. The walk stops at the list's closing parenthesis, at the latest,
/// which stands before `son`.
std::optional<int> sade_sayi(const char*& c, const char* son) {
  // An exponent of more than three digits is left to the general scanners, which tell whether a double holds it.
  constexpr int EN_BUYUK_US = 999;
  const SayiBicimi bicim = sayi_bicimi(c, son);
  if (!bicim.gercel || std::abs(bicim.ust_sinir) > EN_BUYUK_US) return std::nullopt;
  c = bicim.son;
  return bicim.ust_sinir;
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
