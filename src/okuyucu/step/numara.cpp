// A STEP file renumbered from 1, for the kernel, which holds a record's number in 32 bits and so reads a file numbered
// beyond 2^31 as one without geometry.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "okuyucu/step/okuma.h"
#include "okuyucu/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

/// The largest record number that a reader of 32-bit numbers holds.
constexpr VarlikNo EN_BUYUK_32_BIT = std::numeric_limits<std::int32_t>::max();

/// The parameter text with each reference outside strings given its new number.
void yeniden_yaz(std::string_view param, const std::unordered_map<VarlikNo, VarlikNo>& yeni, std::string& cikti) {
  for (std::size_t i = 0; i < param.size();) {
    const char c = param[i];
    if (c == '\'') {
      std::size_t son = i + 1;
      while (son < param.size() && !(param[son] == '\'' && (son + 1 >= param.size() || param[son + 1] != '\'')))
        son += param[son] == '\'' ? 2 : 1;
      cikti.append(param.substr(i, son + 1 - i));
      i = son + 1;
    } else if (c == '#') {
      std::string_view kalan = param.substr(i + 1);
      const std::size_t once = kalan.size();
      const std::optional<VarlikNo> no = numara_al(kalan);
      const auto bulunan = no ? yeni.find(*no) : yeni.end();
      cikti += '#';
      cikti += bulunan == yeni.end() ? std::string(param.substr(i + 1, once - kalan.size()))
                                     : std::to_string(bulunan->second);
      i += 1 + once - kalan.size();
    } else {
      cikti += c;
      ++i;
    }
  }
}

}  // namespace

std::optional<std::string> kucuk_numarali(std::string_view metin) {
  const VarlikTablosu tablo{std::string(metin)};
  VarlikNo en_buyuk = 0;
  for (const Varlik& varlik : tablo) en_buyuk = std::max(en_buyuk, varlik.no);
  if (en_buyuk <= EN_BUYUK_32_BIT) return std::nullopt;
  std::unordered_map<VarlikNo, VarlikNo> yeni;
  for (const Varlik& varlik : tablo) yeni.emplace(varlik.no, yeni.size() + 1);

  std::string cikti(metin.substr(0, tablo.veri_basi()));
  cikti.reserve(metin.size());
  cikti += '\n';
  for (const Varlik& varlik : tablo) {
    cikti += '#' + std::to_string(yeni.at(varlik.no)) + '=';
    if (varlik.karma()) {
      cikti += '(';
      yeniden_yaz(varlik.param, yeni, cikti);
      cikti += ')';
    } else {
      cikti.append(varlik.tip);
      cikti += '(';
      yeniden_yaz(varlik.param, yeni, cikti);
      cikti += ')';
    }
    cikti += ";\n";
  }
  cikti += "ENDSEC;\nEND-ISO-10303-21;\n";
  return cikti;
}

}  // namespace morvel::step
