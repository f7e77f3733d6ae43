// The process-wide progress state and its lock.
#include "cad/kernel/kovexbase/ilerleme.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "base/error.h"
#include "base/number.h"

namespace morvel::kovexbase {
namespace {

// Indexed by the value of `Asama`, so the order must be that of the enum; a new stage goes into
// both at the same position.
constexpr std::array<std::string_view, 5> ILERLEME_ASAMALARI = {"bos", "okuma", "kurma", "ag", "aktarim"};
constexpr int ORAN_BASAMAGI = 4;

struct Ilerleme {
  std::mutex kilit;
  AsamaDurumu durum;
  int derinlik = 0;  ///< Open scopes.
};

Ilerleme& ilerleme() {
  static Ilerleme tek;
  return tek;
}

/// Written so that a NaN becomes 0.
double oran_sinirla(double oran) { return oran > 0 ? num::round(std::min(oran, 1.0), ORAN_BASAMAGI) : 0.0; }

}  // namespace

std::string_view asama_adi(Asama asama) { return ILERLEME_ASAMALARI.at(static_cast<std::size_t>(asama)); }

Asama asama_oku(std::string_view ad) {
  const auto yer = std::ranges::find(ILERLEME_ASAMALARI, ad);
  // The search is exact, so a name in another case or an empty text ends here too.
  if (yer == ILERLEME_ASAMALARI.end()) throw InvalidValue("Bilinmeyen ilerleme aşaması: " + std::string(ad));
  return static_cast<Asama>(yer - ILERLEME_ASAMALARI.begin());
}

IlerlemeKapsami::IlerlemeKapsami() {
  const std::lock_guard kilit(ilerleme().kilit);
  ++ilerleme().derinlik;
}

IlerlemeKapsami::~IlerlemeKapsami() {
  const std::lock_guard kilit(ilerleme().kilit);
  // Only the step from 1 to 0 clears the state. When an inner scope ends, say from 2 to 1, the
  // last report stays visible.
  if (--ilerleme().derinlik == 0) ilerleme().durum = {};
}

void ilerleme_ayarla(Asama asama, std::optional<double> oran, std::string metin) {
  // An absent ratio stays absent; 1.7 becomes 1 and -0.2 becomes 0.
  if (oran) oran = oran_sinirla(*oran);
  const std::lock_guard kilit(ilerleme().kilit);
  // The depth is tested under the lock that guards the write, so a late report from another thread
  // cannot land after the outermost scope has reset the state.
  if (ilerleme().derinlik > 0) ilerleme().durum = {asama, oran, std::move(metin)};
}

void ilerleme_ayarla(const AsamaDurumu& durum) { ilerleme_ayarla(durum.asama, durum.oran, durum.metin); }

AsamaDurumu ilerleme_al() {
  const std::lock_guard kilit(ilerleme().kilit);
  return ilerleme().durum;
}

}  // namespace morvel::kovexbase
