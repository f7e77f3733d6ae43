// The directions of a file that point nowhere.
#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "base/error.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::step {

std::vector<DosyaHasari> yonsuz_yonler(const VarlikTablosu& tablo) {
  std::vector<DosyaHasari> sonuc;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "DIRECTION") continue;
    std::array<std::string_view, 2> nitelik;
    if (nitelikleri_al(varlik.param, nitelik) != 2) continue;  // A record that does not fit its kind is damage already.
    std::array<double, 3> oranlar{};
    std::size_t adet = 0;
    try {
      adet = sayilari_al(nitelik[1], oranlar);
    } catch (const Error&) {
      continue;  // So is a number that cannot be read.
    }
    const auto okunan = std::span(oranlar).first(std::min(adet, oranlar.size()));
    if (adet > 0 && std::ranges::all_of(okunan, [](double oran) { return oran == 0; }))
      sonuc.push_back({HasarTuru::bicimsiz, varlik.no, fmt::format("#{} yönü sıfır uzunlukta", varlik.no)});
  }
  return sonuc;
}

}  // namespace morvel::step
