// The fixed-format IGES file: lines of 80 columns, the section's letter in column 73 and the line's number after it.
// Each entity has two directory lines; the first gives its first parameter line, the second how many it has, and each
// parameter line gives in columns 65 to 72 the number of the directory line it belongs to. The terminate line counts
// the lines of each section.
#include "cad/exchange/kovexformats/iges_denetimi.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::kovexformats {
namespace {

constexpr std::size_t HARF_SUTUNU = 72;
constexpr std::size_t ALAN = 8;
constexpr std::string_view BOLUMLER = "SGDPT";
/// In the global section, the number of the parameter that gives the largest coordinate.
constexpr std::size_t AZAMI_KOORDINAT_SIRASI = 20;

constexpr std::size_t bolum_no(char harf) { return BOLUMLER.find(harf); }

struct Satirlar {
  std::array<std::vector<std::string>, BOLUMLER.size()> bolum;
  bool sabit = true;  ///< Whether every line has the fixed layout.
};

/// The lines by section. A file whose first line is a start line in the fixed layout claims it for all.
Satirlar satirlar(std::string_view metin) {
  Satirlar sonuc;
  bool ilk = true;
  for (std::string& satir : text::lines(metin)) {
    if (satir.ends_with('\r')) satir.pop_back();
    if (text::is_blank(satir)) continue;
    const std::size_t hangi = satir.size() > HARF_SUTUNU ? BOLUMLER.find(satir[HARF_SUTUNU]) : std::string_view::npos;
    if (ilk && hangi != bolum_no('S')) {
      sonuc.sabit = false;
      return sonuc;
    }
    ilk = false;
    if (hangi == std::string_view::npos) throw InvalidValue("IGES: satırın sütunları kaymış");
    sonuc.bolum[hangi].push_back(std::move(satir));
  }
  return sonuc;
}

/// The number in a field of eight columns; no value when it is blank or no whole number.
std::optional<std::int64_t> alan(std::string_view satir, std::size_t bas, std::size_t boy = ALAN) {
  if (bas >= satir.size()) return std::nullopt;
  return num::parse_int64(text::trim_view(satir.substr(bas, boy)));
}

void sayimlari_denetle(const Satirlar& s) {
  const auto& son = s.bolum[bolum_no('T')];
  if (son.size() != 1) throw InvalidValue("IGES: tek bir bitiş satırı yok");
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view sayim = std::string_view(son.front()).substr(i * ALAN, ALAN);
    const std::optional<std::int64_t> adet = alan(sayim, 1, ALAN - 1);
    if (sayim.empty() || sayim[0] != BOLUMLER[i] || adet != std::ssize(s.bolum[i])) {
      throw InvalidValue("IGES: bitiş satırı {} bölümünün satırlarını yanlış sayıyor", BOLUMLER[i]);
    }
  }
}

void girisleri_denetle(const Satirlar& s) {
  const auto& dizin = s.bolum[bolum_no('D')];
  const auto& parametreler = s.bolum[bolum_no('P')];
  if (dizin.size() % 2 != 0) throw InvalidValue("IGES: dizin bölümünün satır sayısı tek");
  for (std::size_t i = 0; i < dizin.size(); i += 2) {
    const std::int64_t giris = static_cast<std::int64_t>(i) + 1;
    if (alan(dizin[i], 0) == 0) continue;  // The null entity has no parameters.
    const std::optional<std::int64_t> ilk = alan(dizin[i], ALAN);
    const std::optional<std::int64_t> adet = alan(dizin[i + 1], 3 * ALAN);
    if (!ilk || !adet || *ilk < 1 || *adet < 1 || *ilk - 1 + *adet > std::ssize(parametreler)) {
      throw InvalidValue("IGES: {}. dizin girişinin parametre satırları dosyada yok", giris);
    }
    for (std::int64_t p = *ilk; p < *ilk + *adet; ++p) {
      if (alan(parametreler[static_cast<std::size_t>(p - 1)], 8 * ALAN) != giris) {
        throw InvalidValue("IGES: {}. parametre satırı {}. dizin girişinin değil", p, giris);
      }
    }
  }
}

/// The global section's parameters, its texts in the "nH..." form unwrapped. The first two give the delimiters.
std::vector<std::string> genel_parametreler(const Satirlar& s) {
  std::string metin;
  for (const std::string& satir : s.bolum[bolum_no('G')]) metin += satir.substr(0, HARF_SUTUNU);
  char ayrac = ',', son = ';';
  std::vector<std::string> degerler;
  for (std::size_t i = 0; i < metin.size() && metin[i] != son;) {
    std::size_t h = i;
    while (h < metin.size() && metin[h] >= '0' && metin[h] <= '9') ++h;
    std::string deger;
    if (h > i && h < metin.size() && metin[h] == 'H') {
      const std::size_t boy = num::parse_int(metin.substr(i, h - i)).value_or(0);
      deger = metin.substr(h + 1, boy);
      i = std::min(metin.size(), h + 1 + boy);
    } else {
      const std::size_t bitis = std::min(metin.find(ayrac, i), metin.find(son, i));
      deger = text::trim(metin.substr(i, bitis - i));
      i = std::min(bitis, metin.size());
    }
    degerler.push_back(deger);
    if (degerler.size() == 1 && deger.size() == 1) ayrac = deger[0];
    if (degerler.size() == 2 && deger.size() == 1) son = deger[0];
    if (i < metin.size() && metin[i] == ayrac) ++i;
  }
  return degerler;
}

}  // namespace

void iges_yapisini_denetle(std::string_view metin) {
  const Satirlar s = satirlar(metin);
  if (!s.sabit) return;
  sayimlari_denetle(s);
  girisleri_denetle(s);
}

std::optional<double> iges_azami_koordinat(std::string_view metin) {
  Satirlar s;
  try {
    s = satirlar(metin);
  } catch (const InvalidValue&) {
    return std::nullopt;
  }
  if (!s.sabit) return std::nullopt;
  const std::vector<std::string> degerler = genel_parametreler(s);
  if (degerler.size() < AZAMI_KOORDINAT_SIRASI) return std::nullopt;
  const std::optional<double> deger = num::parse_finite(text::replace(degerler[AZAMI_KOORDINAT_SIRASI - 1], "D", "E"));
  return deger && *deger > 0 ? deger : std::nullopt;
}

}  // namespace morvel::kovexformats
