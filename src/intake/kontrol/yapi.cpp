// The structural check: fields and positions that betray a misread row.
#include <fmt/core.h>

#include <unordered_map>

#include "base/text.h"
#include "intake/kontrol/kontrol.h"

namespace morvel::kontrol {
namespace {

// Walks the items of a Bom twice, first judging each row's own fields and then the positions among
// each parent's children. Findings go to `bom.uyar` under "OKUMA", and no item is changed. A root
// (level 0) skips the field check but still has its children's positions compared.
void alanlari_denetle(Bom& bom, const Kalem& kalem) {
  if (kalem.objekt_id.empty()) bom.uyar("OKUMA", kalem, "ObjektId boş");
  if (kalem.ad.empty()) bom.uyar("OKUMA", kalem, "Açıklama boş");
  if (kalem.miktar <= 0) {
    bom.uyar("OKUMA", kalem, fmt::format("Miktar sıfır veya boş ({:g} {})", kalem.miktar, kalem.birim));
  }
  if (!text::is_one_of(kalem.birim, {"PC", "M2", "M", "KG", "L"})) {
    bom.uyar("OKUMA", kalem, fmt::format("Beklenmeyen birim '{}'", kalem.birim));
  }
}

void pozisyonlari_denetle(Bom& bom, const Kalem& ebeveyn) {
  std::unordered_map<std::string_view, const Kalem*> ilk_sahip;
  for (const Kalem* cocuk : ebeveyn.cocuklar) {
    if (cocuk->pos.empty()) continue;
    // `try_emplace` keeps the first child on a position, and later ones are compared with it:
    // items A, B, A on one position give one warning, for B.
    const Kalem& ilk = *ilk_sahip.try_emplace(cocuk->pos, cocuk).first->second;
    if (ilk.objekt_id == cocuk->objekt_id) continue;
    bom.uyar("OKUMA", *cocuk,
             fmt::format("Aynı ebeveynde tekrar eden pozisyon {} (diğeri {})", cocuk->pos, ilk.objekt_id));
  }
}

}  // namespace

void yapisal_kontrol(Bom& bom) {
  const std::vector<Kalem*> kalemler = bom.kalemler();
  for (const Kalem* kalem : kalemler) {
    if (kalem->seviye != 0) alanlari_denetle(bom, *kalem);
  }
  for (const Kalem* kalem : kalemler) pozisyonlari_denetle(bom, *kalem);
}

}  // namespace morvel::kontrol
