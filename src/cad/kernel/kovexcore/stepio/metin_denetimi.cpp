// The numbers and references of a STEP file, looked at before the kernel reads it. The kernel takes a number beyond
// the range of a double as infinity and then loops without end on the geometry made of it, in its reader or in a
// writer later; and it passes over a reference to a record that is not there, leaving a face out of a solid that it
// then calls whole. Nor does it see a record that took another's parameters, or a product that lost its shape.
#include "cad/kernel/kovexcore/stepio/metin_denetimi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/number.h"
#include "cad/kernel/kovexcore/temel.h"
#include "okuyucu/step/parametre.h"
#include "okuyucu/step/step.h"

namespace morvel::kovexcore {
namespace {

/// Of a number that overflows, the message shows this many characters.
constexpr std::size_t GOSTERILEN_HANE = 21;

bool rakam(char c) { return c >= '0' && c <= '9'; }
/// A character that may stand before a digit within a name, a record number or a number.
bool ad_harfi(char c) {
  return rakam(c) || c == '_' || c == '#' || c == '.' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

/// The name of the record, as "#1508", that the statement beginning at `bas` gives.
std::string_view kayit_adi(std::string_view metin, std::size_t bas) {
  while (bas < metin.size() && std::isspace(static_cast<unsigned char>(metin[bas]))) ++bas;
  std::size_t son = bas;
  if (son < metin.size() && metin[son] == '#') ++son;
  while (son < metin.size() && rakam(metin[son])) ++son;
  return metin.substr(bas, son - bas);
}

/// The end of the number that begins at `bas`: digits, a point and digits, an exponent.
std::size_t sayi_sonu(std::string_view metin, std::size_t bas) {
  std::size_t son = bas + 1;
  while (son < metin.size() && (rakam(metin[son]) || metin[son] == '.')) ++son;
  if (son < metin.size() && (metin[son] | 0x20) == 'e') {
    std::size_t us = son + 1;
    if (us < metin.size() && (metin[us] == '+' || metin[us] == '-')) ++us;
    if (us < metin.size() && rakam(metin[us])) {
      son = us;
      while (son < metin.size() && rakam(metin[son])) ++son;
    }
  }
  return son;
}

std::string gosterilen_sayi(std::string_view sayi) {
  return sayi.size() > GOSTERILEN_HANE ? std::string(sayi.substr(0, GOSTERILEN_HANE)) + "…" : std::string(sayi);
}

/// What the kernel takes without a word: a record given another's tail, and a product whose shape was deleted, which
/// it reads as a product without geometry, or an assembly whose parts it then leaves out.
void yapiyi_denetle(const step::VarlikTablosu& tablo, std::string_view dosya_adi) {
  for (const step::Varlik& varlik : tablo) {
    if (!step::bicime_uyar(varlik)) {
      throw KovexHata("STEP dosyası bozuk: #{} {} kaydının nitelikleri türüne uymuyor: {}", varlik.no, varlik.tip,
                      dosya_adi);
    }
  }
  if (const std::vector<std::string> sekilsiz = step::sekilsiz_parcalar(tablo); !sekilsiz.empty())
    throw KovexHata("STEP dosyası bozuk: {}: {}", sekilsiz.front(), dosya_adi);
}

}  // namespace

void metni_denetle(std::string_view metin, std::string_view dosya_adi) {
  // The format holds no control character but line ends and tabs, not even in a text, which writes them escaped; the
  // kernel ends a line at a NUL and reads on as if nothing were lost.
  const auto denetim_karakteri = [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t';
  };
  if (const auto yer = std::ranges::find_if(metin, denetim_karakteri); yer != metin.end()) {
    const std::size_t onceki = metin.rfind(';', static_cast<std::size_t>(yer - metin.begin()));
    throw KovexHata("STEP dosyası bozuk: {} kaydında {} baytı var: {}",
                    kayit_adi(metin, onceki == metin.npos ? 0 : onceki + 1),
                    *yer == '\0' ? std::string("NUL") : fmt::format("0x{:02X}", *yer), dosya_adi);
  }
  std::size_t kayit_basi = 0;
  std::unordered_set<std::uint64_t> kayitlar;
  std::vector<std::pair<std::uint64_t, std::size_t>> basvurular;  ///< The record referred to, and where from.
  for (std::size_t i = 0; i < metin.size(); ++i) {
    const char c = metin[i];
    if (c == '\'' || c == '"') {  // A text, whose quote is doubled inside it; or a binary.
      for (++i; i < metin.size(); ++i) {
        if (metin[i] != c) continue;
        if (i + 1 < metin.size() && metin[i + 1] == c) {
          ++i;
        } else {
          break;
        }
      }
    } else if (c == '/' && i + 1 < metin.size() && metin[i + 1] == '*') {
      const std::size_t son = metin.find("*/", i + 2);
      i = son == metin.npos ? metin.size() : son + 1;
    } else if (c == ';') {
      kayit_basi = i + 1;
    } else if (c == '#' && i + 1 < metin.size() && rakam(metin[i + 1])) {
      std::size_t son = i + 1;
      while (son < metin.size() && rakam(metin[son])) ++son;
      const std::optional<std::int64_t> no = num::parse_int64(metin.substr(i + 1, son - i - 1));
      if (no && kayit_adi(metin, kayit_basi).data() == metin.data() + i) {
        kayitlar.insert(static_cast<std::uint64_t>(*no));
      } else if (no) {
        basvurular.emplace_back(static_cast<std::uint64_t>(*no), kayit_basi);
      }
      i = son - 1;
    } else if ((rakam(c) || ((c == '-' || c == '+' || c == '.') && i + 1 < metin.size() && rakam(metin[i + 1]))) &&
               (i == 0 || !ad_harfi(metin[i - 1]))) {
      std::size_t son = sayi_sonu(metin, i);
      const bool bitisik = son < metin.size() && ad_harfi(metin[son]);
      while (son < metin.size() && ad_harfi(metin[son])) ++son;
      const std::string_view sayi = metin.substr(i, son - i);
      // A number runs into a name only where a byte of either was changed.
      if (bitisik) {
        throw KovexHata("STEP dosyası bozuk: {} kaydında okunamayan bir sayı var ({}): {}",
                        kayit_adi(metin, kayit_basi), gosterilen_sayi(sayi), dosya_adi);
      }
      if (const std::optional<double> deger = num::parse_real(sayi); deger && !std::isfinite(*deger)) {
        throw KovexHata("STEP dosyası bozuk: {} kaydında bir sayı taşıyor ({}): {}", kayit_adi(metin, kayit_basi),
                        gosterilen_sayi(sayi), dosya_adi);
      }
      i = son - 1;
    }
  }
  for (const auto& [no, kayit] : basvurular) {
    if (!kayitlar.contains(no)) {
      throw KovexHata("STEP dosyası bozuk: {} kaydı olmayan #{} kaydına başvuruyor: {}", kayit_adi(metin, kayit), no,
                      dosya_adi);
    }
  }
  yapiyi_denetle(step::VarlikTablosu(std::string(metin)), dosya_adi);
}

}  // namespace morvel::kovexcore
