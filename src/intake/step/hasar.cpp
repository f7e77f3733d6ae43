// The damage of a STEP file, found once for every road into it. The kernel takes a number beyond a double or a word
// such as NaN for infinity and then loops without end on the geometry made of it; it passes over a reference to a
// record that is not there, leaving a face out of a solid that it then calls whole; and it reads a record given
// another's tail, a product that lost its shape, or a shell whose faces no longer close, as whatever it makes of them.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/number.h"
#include "intake/step/hasar_kisimlari.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/step.h"
#include "intake/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

/// Of a damaged number or word, the message shows this many characters.
constexpr std::size_t GOSTERILEN_HANE = 21;

/// Beyond a thousand kilometres a double no longer holds a point to a millionth of a millimetre, and the volume that
/// faces placed there enclose is noise. No part is drawn so far from its origin, so such a number is damage.
constexpr int EN_BUYUK_KOORDINAT_US = 9;

constexpr bool harf(char c) { return buyuk_harf(c) || (c >= 'a' && c <= 'z') || c == '_'; }

std::string gosterilen(std::string_view yazilan) {
  return yazilan.size() > GOSTERILEN_HANE ? std::string(yazilan.substr(0, GOSTERILEN_HANE)) + "…"
                                          : std::string(yazilan);
}

/// A number whose digits keep it below this power of ten is a finite double, and need not be read to tell.
constexpr int EN_UZUN_SONLU = std::numeric_limits<double>::max_exponent10;

/// What stands between the values of a record, looked up by byte: separators, white space, and "$" and "*", which
/// stand for a value. Every other byte begins a value, which is then held to its form.
constexpr std::array<bool, 256> ARADA = [] {
  std::array<bool, 256> arada{};
  for (const char c : std::string_view(",()$* \t\n\v\f\r")) arada[static_cast<unsigned char>(c)] = true;
  return arada;
}();

/// Where the token that begins at `yer` ends: at the next separator or white space.
std::size_t belirtec_sonu(std::string_view p, std::size_t yer) {
  while (yer < p.size() && p[yer] != '(' && !deger_sonu(p[yer])) ++yer;
  return yer;
}

/// One walk over a record's parameters: its references, its numbers and any word that stands where a value does.
/// Strings, binaries and enumerations are stepped over whole; a type name is a word followed by its parenthesis.
void parametreleri_tara(const VarlikTablosu& tablo, const Varlik& varlik, Toplayici& toplayici) {
  const std::string_view p = varlik.param;
  const char* const son_bayt = p.data() + p.size();
  // A token that is no value is named by its bytes up to the end of its attribute, as "- 1." or "1.2.3".
  const auto okunamayan = [&](std::string_view ne, std::size_t bas) {
    const std::size_t son = std::min(p.find_first_of(",()", bas + 1), p.size());
    toplayici.ekle(HasarTuru::bitisik_sayi, varlik.no,
                   fmt::format("#{} kaydında okunamayan bir {} var ({})", varlik.no, ne,
                               gosterilen(kirp(p.substr(bas, son - bas)))));
    return son;
  };
  for (std::size_t i = 0; i < p.size();) {
    // Most of a record is commas, spaces, parentheses and the like, which begin nothing that the walk looks at.
    while (i < p.size() && ARADA[static_cast<unsigned char>(p[i])]) ++i;
    if (i == p.size()) break;
    const char c = p[i];
    if (c == '\'' || c == '"') {
      std::size_t son = i + 1;
      while (son < p.size() && !(p[son] == c && (son + 1 >= p.size() || p[son + 1] != c))) son += p[son] == c ? 2 : 1;
      i = son + 1;
    } else if (c == '.' && i + 1 < p.size() && harf(p[i + 1])) {
      std::size_t son = i + 1;
      while (son < p.size() && p[son] != '.') ++son;
      i = son == p.size() ? p.size() : son + 1;
    } else if (c == '#') {
      std::string_view kalan = p.substr(i + 1);
      const std::size_t once = kalan.size();
      const std::optional<VarlikNo> no = numara_al(kalan);
      const std::size_t boy = once - kalan.size();
      if (boy == 0 || (!kalan.empty() && !deger_sonu(kalan.front()))) {
        i = okunamayan("başvuru", i);
        continue;
      }
      if (!no || !tablo.bul(*no)) {
        toplayici.ekle(
            HasarTuru::olmayan_kayit, varlik.no,
            fmt::format("#{} kaydı olmayan #{} kaydına başvuruyor", varlik.no, gosterilen(p.substr(i + 1, boy))));
      }
      i += 1 + boy;
    } else if (harf(c) || c == '!') {
      std::size_t son = i + 1;
      while (son < p.size() && (harf(p[son]) || rakam(p[son]))) ++son;
      std::size_t sonra = son;
      while (sonra < p.size() && bosluk(p[sonra])) ++sonra;
      if (sonra >= p.size() || p[sonra] != '(') {
        son = belirtec_sonu(p, son);  // As 1.#INF is written, or NaN(ind).
        toplayici.ekle(
            HasarTuru::sayi_degil, varlik.no,
            fmt::format("#{} kaydında sayı yerine {} yazılmış", varlik.no, gosterilen(p.substr(i, son - i))));
      }
      i = son;
    } else if (isaret(c) && i + 1 < p.size() && harf(p[i + 1])) {
      ++i;  // A word with a sign, as -INF: the word is named.
    } else {
      // What is left begins a number, or is none.
      const SayiBicimi bicim = sayi_bicimi(p.data() + i, son_bayt);
      if (!bicim.son || (bicim.son != son_bayt && !deger_sonu(*bicim.son))) {
        i = okunamayan("sayı", i);
        continue;
      }
      const std::size_t son = static_cast<std::size_t>(bicim.son - p.data());
      if (bicim.ust_sinir >= EN_UZUN_SONLU && !sayi_oku(p.data() + i, bicim.son)) {
        toplayici.ekle(HasarTuru::tasan_sayi, varlik.no,
                       fmt::format("#{} kaydında bir sayı taşıyor ({})", varlik.no, gosterilen(p.substr(i, son - i))));
      }
      i = son;
    }
  }
}

bool nokta_mi(const Varlik& varlik) { return varlik.tip == "CARTESIAN_POINT" || varlik.tip == "DIRECTION"; }

/// A point or a direction with more than three coordinates took another record's numbers.
void noktayi_denetle(const Varlik& varlik, const SadeBilgi& sade, Toplayici& toplayici) {
  // Nearly every point is written plainly, with numbers that their digits keep within the limit.
  if (sade.adet > 0 && sade.yakin) return;
  std::array<std::string_view, 2> nitelik;
  if (nitelikleri_al(varlik.param, nitelik) != 2 || !nitelik[1].starts_with('(')) return;  // bicime_uyar tells.
  SayiSayimi koordinatlar;
  try {
    koordinatlar = sayilari_say(nitelik[1], EN_BUYUK_KOORDINAT_US);
  } catch (const Error&) {  // The scan of its parameters tells.
    return;
  }
  if (koordinatlar.adet > 3) {
    toplayici.ekle(HasarTuru::uzak_nokta, varlik.no,
                   fmt::format("#{} noktasında {} koordinat var", varlik.no, koordinatlar.adet));
  } else if (koordinatlar.siniri_asan) {
    toplayici.ekle(HasarTuru::uzak_nokta, varlik.no,
                   fmt::format("#{} noktası hesaplanamayacak kadar uzakta", varlik.no));
  }
}

/// How many coordinates a point or a direction has; none where it cannot be read, which the scan of its parameters
/// tells.
std::optional<std::size_t> koordinat_sayisi(const Varlik& varlik, const SadeBilgileri& sadeler) {
  if (const SadeBilgi sade = sadeler(varlik); sade.adet > 0) return sade.adet;
  std::array<std::string_view, 2> nitelik;
  if (nitelikleri_al(varlik.param, nitelik) != 2 || !nitelik[1].starts_with('(')) return std::nullopt;
  try {
    return sayilari_say(nitelik[1], EN_BUYUK_KOORDINAT_US).adet;
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// The records that place something in space or in a plane: which of their attributes (the name being the first,
/// as 1 << 0) are points or directions, and of how many coordinates.
struct Boyutlu {
  std::string_view tip;
  unsigned nitelikler, boyut;
};
constexpr Boyutlu BOYUTLU[] = {{"AXIS2_PLACEMENT_3D", 0b1110, 3},
                               {"AXIS1_PLACEMENT", 0b110, 3},
                               {"VERTEX_POINT", 0b10, 3},
                               {"CARTESIAN_TRANSFORMATION_OPERATOR_3D", 0b1011100, 3},
                               {"AXIS2_PLACEMENT_2D", 0b110, 2}};

/// A placement in space takes a point and directions of three coordinates, and one in a plane of two. A reference
/// that another record's number took may lead to a point of a curve drawn on a face, of two, which the kernel reads
/// as a point in space at nought and builds another solid from, whole and wrong.
void boyutu_denetle(const VarlikTablosu& tablo, const Varlik& varlik, const SadeBilgileri& sadeler,
                    Toplayici& toplayici) {
  const auto boyutlu = std::ranges::find(BOYUTLU, varlik.tip, &Boyutlu::tip);
  if (boyutlu == std::end(BOYUTLU)) return;
  std::array<std::string_view, 7> nitelik;
  const std::size_t adet = std::min(nitelikleri_al(varlik.param, nitelik), nitelik.size());
  for (std::size_t i = 0; i < adet; ++i) {
    if (!(boyutlu->nitelikler >> i & 1U) || !nitelik[i].starts_with('#')) continue;
    std::string_view kalan = nitelik[i].substr(1);
    const std::optional<VarlikNo> no = numara_al(kalan);
    const Varlik* hedef = no ? tablo.bul(*no) : nullptr;
    if (!hedef || !nokta_mi(*hedef)) continue;
    if (const std::optional<std::size_t> boyut = koordinat_sayisi(*hedef, sadeler); boyut && *boyut != boyutlu->boyut) {
      toplayici.ekle(HasarTuru::bicimsiz, varlik.no,
                     fmt::format("#{} {} kaydı {} koordinatlı #{} kaydına başvuruyor, {} koordinatlıya başvurmalı",
                                 varlik.no, varlik.tip, *boyut, *no, boyutlu->boyut));
    }
  }
}

std::string kayit_hasari_metni(const VarlikTablosu& tablo, const Hasar& hasar) {
  // A record that holds a stray byte stays in the table, so the byte can be named.
  const Varlik* varlik = hasar.no && hasar.neden == YERSIZ_BAYT ? tablo.bul(*hasar.no) : nullptr;
  if (const char* bayt =
          varlik ? ilk_yersiz_bayt({varlik->tip.data(), varlik->param.data() + varlik->param.size()}) : nullptr)
    return fmt::format("#{} kaydında {} baytı var", *hasar.no,
                       *bayt == '\0' ? std::string("NUL") : fmt::format("0x{:02X}", static_cast<unsigned char>(*bayt)));
  const std::string yer = fmt::format("bayt {}", hasar.konum);
  return hasar.no ? fmt::format("#{}: {} ({})", *hasar.no, hasar.neden, yer) : fmt::format("{} ({})", hasar.neden, yer);
}

}  // namespace

SadeBilgi SadeBilgileri::operator()(const Varlik& nokta) const {
  const std::uint8_t okunan = tablo_.sade_kodu(nokta);
  const auto bit = [&](unsigned sira) { return (okunan >> sira & 1U) != 0; };
  return {.adet = (okunan & ADET_MASKESI) >> 1U, .sonlu = bit(SONLU_BITI), .yakin = bit(YAKIN_BITI)};
}

std::uint8_t SadeBilgileri::kodla(const std::optional<SadeNokta>& sade) {
  if (!sade) return 1;
  const std::span<const int> ustler = std::span(sade->ust_sinirlar).first(sade->adet);
  const bool sonlu = std::ranges::all_of(ustler, [](int ust) { return ust < EN_UZUN_SONLU; });
  const bool yakin = std::ranges::all_of(ustler, [](int ust) { return ust <= EN_BUYUK_KOORDINAT_US; });
  return static_cast<std::uint8_t>(1U | sade->adet << 1U | unsigned{sonlu} << SONLU_BITI |
                                   unsigned{yakin} << YAKIN_BITI);
}

namespace {

/// A file's records are checked in about this many ranges, which the threads that share its scan take in turn; no range
/// holds fewer records than the other limit, below which taking a range costs more than it shares.
constexpr std::size_t ARALIK_SAYISI = 32;
constexpr std::size_t EN_KISA_ARALIK = 256;

}  // namespace

HasarKisimlari::HasarKisimlari(const VarlikTablosu& tablo, std::size_t azami)
    : tablo_(tablo),
      azami_(azami),
      aralik_(std::max(EN_KISA_ARALIK, (tablo.size() + ARALIK_SAYISI - 1) / ARALIK_SAYISI)),
      aralik_sayisi_((tablo.size() + aralik_ - 1) / aralik_),
      sadeler_(tablo) {}

std::size_t HasarKisimlari::size() const { return 1 + aralik_sayisi_ + static_cast<std::size_t>(YapiKismi::adet); }

std::size_t HasarKisimlari::alma_sirasi(std::size_t alinan) const {
  const auto yapi = static_cast<std::size_t>(YapiKismi::adet);
  return alinan < yapi ? 1 + aralik_sayisi_ + alinan : alinan - yapi;
}

Hasarlar HasarKisimlari::operator()(std::size_t kisim) const {
  Toplayici toplayici(azami_);
  if (kisim == 0) {
    for (const Hasar& hasar : tablo_.hasarlar()) {
      toplayici.ekle(hasar.neden == IKINCI_KEZ_VERILMIS ? HasarTuru::ikinci_kez : HasarTuru::okunamayan, hasar.no,
                     kayit_hasari_metni(tablo_, hasar));
    }
  } else if (kisim <= aralik_sayisi_) {
    const std::size_t bas = (kisim - 1) * aralik_;
    kayitlari_denetle(bas, std::min(bas + aralik_, tablo_.size()), toplayici);
  } else {
    yapiyi_denetle(static_cast<YapiKismi>(kisim - 1 - aralik_sayisi_), toplayici);
  }
  return toplayici.al();
}

void HasarKisimlari::kayitlari_denetle(std::size_t bas, std::size_t son, Toplayici& toplayici) const {
  for (auto varlik = tablo_.begin() + static_cast<std::ptrdiff_t>(bas);
       varlik != tablo_.begin() + static_cast<std::ptrdiff_t>(son); ++varlik) {
    const bool nokta = nokta_mi(*varlik);
    const SadeBilgi sade = nokta ? sadeler_(*varlik) : SadeBilgi{};
    // A point written plainly, with numbers that their digits keep within a double, holds nothing that the scan of
    // its parameters finds: no reference, no word, no number run into letters or beyond a double.
    // A record that holds a stray byte is named for it already, and the byte is no part of any value.
    const Hasar* const yersiz = tablo_.hasar(varlik->no);
    if (!(sade.adet > 0 && sade.sonlu) && !(yersiz && yersiz->neden == YERSIZ_BAYT))
      parametreleri_tara(tablo_, *varlik, toplayici);
    // And its plain form is a name and one list, as its kind asks.
    if (sade.adet == 0 && !tablo_.bicime_uyuyor(*varlik)) {
      toplayici.ekle(HasarTuru::bicimsiz, varlik->no,
                     fmt::format("#{} {} kaydının nitelikleri türüne uymuyor", varlik->no, varlik->tip));
    }
    // A point places nothing.
    if (nokta) {
      noktayi_denetle(*varlik, sade, toplayici);
    } else {
      boyutu_denetle(tablo_, *varlik, sadeler_, toplayici);
    }
  }
}

void HasarKisimlari::yapiyi_denetle(YapiKismi kisim, Toplayici& toplayici) const {
  switch (kisim) {
    case YapiKismi::sekilsiz:
      for (std::string& sekilsiz : sekilsiz_parcalar(tablo_))
        toplayici.ekle(HasarTuru::sekilsiz_urun, std::nullopt, std::move(sekilsiz));
      break;
    case YapiKismi::kabuklar:
      for (DosyaHasari& kabuk : kapanmayan_kabuklar(tablo_)) toplayici.ekle(std::move(kabuk));
      break;
    case YapiKismi::yerlesimler:
      for (DosyaHasari& yer : katisiz_yerlesimler(tablo_)) toplayici.ekle(std::move(yer));
      break;
    case YapiKismi::adet:
      break;
  }
}

Hasarlar HasarKisimlari::birlestir(std::vector<Hasarlar> kisimlar) const {
  Toplayici toplayici(azami_);
  for (Hasarlar& kisim : kisimlar) toplayici.ekle(std::move(kisim));
  return toplayici.al();
}

Hasarlar hasarlar(const VarlikTablosu& tablo, std::size_t azami) {
  const HasarKisimlari kisimlar(tablo, azami);
  std::vector<Hasarlar> bulunan;
  for (std::size_t i = 0; i < kisimlar.size(); ++i) bulunan.push_back(kisimlar(i));
  return kisimlar.birlestir(std::move(bulunan));
}

}  // namespace morvel::step
