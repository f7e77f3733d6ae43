// Splits an expression text into numbers, names and signs.
#include "cad/kovexparams/sozcuk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/kovexparams/ifade.h"

namespace morvel::kovexparams {
namespace {

using Tur = Sozcuk::Tur;

constexpr std::string_view ANAHTAR_SOZCUKLER[] = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};

/// A sign stands before every shorter one that it begins with.
constexpr std::string_view ISARETLER[] = {"...", "**", "//", "<<", ">>", "<=", ">=", "==", "!=", "+",
                                          "-",   "*",  "/",  "%",  "@",  "&",  "|",  "~",  "<",  ">",
                                          "(",   ")",  "[",  "]",  "{",  "}",  ",",  ":",  ".",  "="};

/// The double nearest to digits of `bit` bits each.
double ikilik_deger(std::string_view basamaklar, int bit) {
  std::uint64_t govde = 0;
  int us = 0;
  for (const char harf : text::lower(text::replace(basamaklar, "_", ""))) {
    const auto basamak = std::string_view("0123456789abcdef").find(harf);
    if (govde >> 60 == 0) {
      govde = govde << bit | basamak;
    } else {
      // Digits beyond a double's precision matter only for breaking a tie, which the lowest bit can do.
      govde |= basamak != 0;
      us += bit;
    }
  }
  return std::ldexp(static_cast<double>(govde), us);
}

class Tarayici {
 public:
  explicit Tarayici(std::string_view metin) : kalan_(metin) {}

  std::optional<std::vector<Sozcuk>> tara() && {
    while (!kalan_.empty()) {
      if (!bosluk() && !satir_sonu() && !sayi() && !ad() && !yazi() && !isaret()) return std::nullopt;
    }
    sozcukler_.push_back({Tur::son});
    return std::move(sozcukler_);
  }

 private:
  Match al(const Regex& desen) {
    Match eslesme = desen.match(kalan_);
    if (eslesme) kalan_.remove_prefix(eslesme.end());
    return eslesme;
  }

  /// Blanks, a comment, or a line continued with a backslash.
  bool bosluk() {
    static const Regex BOSLUK(R"([ \t\f]+|#[^\r\n]*|\\(?:\r\n?|\n))");
    return static_cast<bool>(al(BOSLUK));
  }

  bool satir_sonu() {
    if (kalan_.front() != '\n' && kalan_.front() != '\r') return false;
    kalan_.remove_prefix(1);
    if (acik_parantez_ == 0) sozcukler_.push_back({Tur::satir_sonu});
    return true;
  }

  /// A literal that runs on into a name ("2x") is malformed, and so is an integer with leading zeros ("010").
  bool sayi() {
    static const Regex SAYI(R"(
        (?> 0[xX] (?P<onalti> (?:_?[0-9a-fA-F])+ )
          | 0[oO] (?P<sekiz> (?:_?[0-7])+ )
          | 0[bB] (?P<iki> (?:_?[01])+ )
          | (?P<on> (?: (?&dizi) (?:\.(?&dizi)?)? | \.(?&dizi) ) (?:[eE][+-]?(?&dizi))? ) (?P<sanal> [jJ] )?
        ) (?!\w)
        (?(DEFINE) (?P<dizi> [0-9](?:_?[0-9])* ) ))",
                            Regex::kVerbose);
    static const Regex SIFIRLA_BASLAYAN(R"(0[0_]*[1-9][0-9_]*(?![\w.]))");
    if (SIFIRLA_BASLAYAN.match(kalan_)) return false;
    const Match sayi = al(SAYI);
    if (!sayi) return false;
    sozcukler_.push_back({.tur = sayi.group("sanal") ? Tur::sanal_sayi : Tur::sayi, .deger = deger(sayi)});
    return true;
  }

  static double deger(const Match& sayi) {
    if (const auto basamaklar = sayi.group("onalti")) return ikilik_deger(*basamaklar, 4);
    if (const auto basamaklar = sayi.group("sekiz")) return ikilik_deger(*basamaklar, 3);
    if (const auto basamaklar = sayi.group("iki")) return ikilik_deger(*basamaklar, 1);
    return num::to_real(sayi["on"]);
  }

  bool ad() {
    std::size_t boy = 0;
    for (std::size_t sonraki = 0; sonraki < kalan_.size(); boy = sonraki) {
      const char32_t harf = text::next_code_point(kalan_, sonraki);
      if (harf != '_' && !(boy == 0 ? text::is_identifier_start(harf) : text::is_identifier_part(harf))) break;
    }
    if (boy == 0) return false;
    const std::string_view yazilan = kalan_.substr(0, boy);
    kalan_.remove_prefix(boy);
    const bool anahtar = std::ranges::count(ANAHTAR_SOZCUKLER, yazilan) > 0;
    sozcukler_.push_back({anahtar ? Tur::isaret : Tur::ad, ad_normal(yazilan)});
    return true;
  }

  bool yazi() {
    static const Regex YAZI(R"('(?:[^'\\\r\n]|\\.)*'|"(?:[^"\\\r\n]|\\.)*")", Regex::kDotAll);
    if (!al(YAZI)) return false;
    sozcukler_.push_back({Tur::yazi});
    return true;
  }

  bool isaret() {
    const auto bulunan = std::ranges::find_if(ISARETLER, [&](auto aday) { return kalan_.starts_with(aday); });
    if (bulunan == std::end(ISARETLER)) return false;
    kalan_.remove_prefix(bulunan->size());
    if (text::is_one_of(*bulunan, {"(", "[", "{"})) ++acik_parantez_;
    if (text::is_one_of(*bulunan, {")", "]", "}"})) --acik_parantez_;
    sozcukler_.push_back({Tur::isaret, std::string(*bulunan)});
    return true;
  }

  std::string_view kalan_;
  int acik_parantez_ = 0;
  std::vector<Sozcuk> sozcukler_;
};

}  // namespace

std::optional<std::vector<Sozcuk>> sozcuklere_ayir(std::string_view metin) { return Tarayici(metin).tara(); }

}  // namespace morvel::kovexparams
