// A STEP file spelled plainly, for the kernel, which reads many of the spellings that the standard allows as a file
// without geometry: a line break or a comment before "=", tabs between tokens, a data section that names itself. It
// holds a record's number in 32 bits, too, and so reads a file numbered beyond 2^31 as one without geometry.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include <fmt/core.h>

#include "base/error.h"
#include "base/text.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

/// The largest record number that a reader of 32-bit numbers holds.
constexpr VarlikNo EN_BUYUK_32_BIT = std::numeric_limits<std::int32_t>::max();

/// A string, quotes and all, with its escapes written in the one form that every reader takes alike: where it holds
/// a backslash, its escapes are resolved and what they wrote is written again, a backslash doubled and each character
/// beyond ASCII as \X2\. Any other string stays as it was.
void dize_yaz(std::string_view dize, std::string& cikti) {
  if (dize.find('\\') == std::string_view::npos) {
    cikti.append(dize);
    return;
  }
  std::u32string kodlar;
  try {
    kodlar = text::code_points(dize_kacislari(dize.substr(1, dize.size() - 2)));
  } catch (const Error&) {  // A code beyond Unicode, which every reader refuses as it stands.
    cikti.append(dize);
    return;
  }
  cikti += '\'';
  for (const char32_t kod : kodlar) {
    if (kod == '\\') {
      cikti += "\\\\";
    } else if (kod < 0x80) {
      cikti += static_cast<char>(kod);
    } else if (kod <= 0xFFFF) {
      cikti += fmt::format("\\X2\\{:04X}\\X0\\", static_cast<std::uint32_t>(kod));
    } else {
      cikti += fmt::format("\\X4\\{:08X}\\X0\\", static_cast<std::uint32_t>(kod));
    }
  }
  cikti += '\'';
}

/// Whether a byte continues a token, so that a sign or a digit behind it begins no number.
constexpr bool belirtecte(char c) {
  return buyuk_harf(c) || (c >= 'a' && c <= 'z') || rakam(c) || c == '_' || c == '#' || c == '.' || isaret(c);
}

/// A number of the file's form in the one spelling that every reader takes alike: no plus sign before it, no zeros
/// before its first digit but the last, and "E" for its exponent.
std::size_t sayi_yaz(std::string_view param, std::size_t yer, std::string& cikti) {
  const char* const bas = param.data() + yer;
  const char* const son = param.data() + param.size();
  const SayiBicimi bicim = sayi_bicimi(bas, son);
  if (!bicim.son || (bicim.son != son && !deger_sonu(*bicim.son))) return 0;
  std::string_view sayi(bas, static_cast<std::size_t>(bicim.son - bas));
  if (sayi.front() == '-') cikti += '-';
  if (isaret(sayi.front())) sayi.remove_prefix(1);
  while (sayi.size() > 1 && sayi[0] == '0' && rakam(sayi[1])) sayi.remove_prefix(1);
  for (const char c : sayi) cikti += c == 'e' ? 'E' : c;
  return static_cast<std::size_t>(bicim.son - bas);
}

/// A text of a statement, as the table keeps it, with each white space a blank, its strings and numbers in one form,
/// and each reference outside strings given its new number where `yeni` has one.
void yeniden_yaz(std::string_view param, const std::unordered_map<VarlikNo, VarlikNo>& yeni, std::string& cikti) {
  for (std::size_t i = 0; i < param.size();) {
    const char c = param[i];
    if (c == '\'') {
      std::size_t son = i + 1;
      while (son < param.size() && !(param[son] == '\'' && (son + 1 >= param.size() || param[son + 1] != '\'')))
        son += param[son] == '\'' ? 2 : 1;
      dize_yaz(param.substr(i, son + 1 - i), cikti);
      i = son + 1;
    } else if ((isaret(c) || rakam(c)) && (i == 0 || !belirtecte(param[i - 1]))) {
      const std::size_t boy = sayi_yaz(param, i, cikti);
      if (boy == 0) cikti += c;
      i += std::max<std::size_t>(boy, 1);
    } else if (c == '#' && !yeni.empty()) {
      std::string_view kalan = param.substr(i + 1);
      const std::size_t once = kalan.size();
      const std::optional<VarlikNo> no = numara_al(kalan);
      const auto bulunan = no ? yeni.find(*no) : yeni.end();
      cikti += '#';
      cikti += bulunan == yeni.end() ? std::string(param.substr(i + 1, once - kalan.size()))
                                     : std::to_string(bulunan->second);
      i += 1 + once - kalan.size();
    } else {
      cikti += bosluk(c) ? ' ' : c;
      ++i;
    }
  }
}

/// The statements of the header, each on a line of its own and without its comments and line breaks, up to the one
/// that opens the data section, which is written as "DATA;".
std::string duz_baslik(std::string_view baslik) {
  std::string cikti;
  std::string deyim;
  const std::unordered_map<VarlikNo, VarlikNo> yok;
  for (std::size_t i = 0; i < baslik.size(); ++i) {
    const char c = baslik[i];
    if (c == '/' && i + 1 < baslik.size() && baslik[i + 1] == '*') {
      const std::size_t kapanis = baslik.find("*/", i + 2);
      i = kapanis == std::string_view::npos ? baslik.size() : kapanis + 1;
    } else if (c == '\'') {
      std::size_t son = i + 1;
      while (son < baslik.size() && !(baslik[son] == '\'' && (son + 1 >= baslik.size() || baslik[son + 1] != '\'')))
        son += baslik[son] == '\'' ? 2 : 1;
      // A line break inside a string is no part of it, as in a record.
      for (const char k : baslik.substr(i, son + 1 - i)) {
        if (k != '\n' && k != '\r') deyim += k;
      }
      i = son;
    } else if (c == ';') {
      const std::string_view duz = kirp(deyim);
      if (duz.starts_with("DATA")) break;
      yeniden_yaz(duz, yok, cikti);
      cikti += ";\n";
      deyim.clear();
    } else if (c != '\n' && c != '\r') {
      deyim += c;
    }
  }
  return cikti + "DATA;\n";
}

}  // namespace

std::string duz_yazim(std::string_view metin) {
  const VarlikTablosu tablo{std::string(metin)};
  VarlikNo en_buyuk = 0;
  for (const Varlik& varlik : tablo) en_buyuk = std::max(en_buyuk, varlik.no);
  std::unordered_map<VarlikNo, VarlikNo> yeni;
  if (en_buyuk > EN_BUYUK_32_BIT) {
    for (const Varlik& varlik : tablo) yeni.emplace(varlik.no, yeni.size() + 1);
  }

  std::string cikti = duz_baslik(metin.substr(0, tablo.veri_basi()));
  cikti.reserve(metin.size());
  for (const Varlik& varlik : tablo) {
    const auto no = yeni.find(varlik.no);
    cikti += '#' + std::to_string(no == yeni.end() ? varlik.no : no->second) + '=';
    if (!varlik.karma()) cikti.append(varlik.tip);
    cikti += '(';
    yeniden_yaz(varlik.param, yeni, cikti);
    cikti += ");\n";
  }
  cikti += "ENDSEC;\nEND-ISO-10303-21;\n";
  return cikti;
}

}  // namespace morvel::step
