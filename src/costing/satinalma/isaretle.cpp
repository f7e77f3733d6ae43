// Marks made items as bought complete, which takes their parts out of every later step.
#include <fmt/core.h>

#include <unordered_set>

#include "base/ordered_map.h"
#include "base/text.h"
#include "costing/satinalma/satinalma.h"
#include "model/kalem/gezinti.h"

namespace morvel::satinalma {
namespace {

// Goes down the tree from the root, turns each wanted item into a purchased leaf, then drops the
// warnings of items that have thereby left the tree and notes the marking on the root. The ids
// found in the tree before and after the walk decide which warnings go.
constexpr std::size_t kAnilanKalemler = 8;

using Idler = std::unordered_set<std::string_view>;

// The views borrow the items' own ids, so items detached by the walk must outlive the sets.
Idler agactaki_idler(const Bom& bom) {
  Idler idler;
  for (const Kalem* kalem : bom.kalemler()) idler.insert(kalem->objekt_id);
  return idler;
}

bool isaretlenebilir(const Kalem& kalem) {
  return kalem.seviye > 0 && !text::is_one_of(kalem.sinif, {SATINALMA, HAMMADDE, ALT_HAMMADDE});
}

std::string bilgi_metni(const OrderedMap<std::string, std::string>& adlar) {
  std::vector<std::string> anilanlar;
  for (const auto& [objekt_id, ad] : adlar) {
    if (anilanlar.size() < kAnilanKalemler) anilanlar.push_back(text::trim(objekt_id + " " + ad));
  }
  // Ten items give the count 10, eight names and the ellipsis.
  return fmt::format("{} kalem elle satınalma olarak işaretlendi: {}{}", adlar.size(), text::join(anilanlar, ", "),
                     adlar.size() > kAnilanKalemler ? " …" : "");
}

}  // namespace

std::vector<std::string> satinalma_isaretle(Bom& bom, std::span<const std::string> idler) {
  if (idler.empty() || !bom.kok) return {};
  const Idler istenen(idler.begin(), idler.end());
  const Idler onceki = agactaki_idler(bom);

  OrderedMap<std::string, std::string> adlar;
  budayarak_gez(*bom.kok, [&](Kalem& kalem) {
    if (!isaretlenebilir(kalem) || !istenen.contains(kalem.objekt_id)) return true;
    kalem.sinif = SATINALMA;
    kalem.cocuklar.clear();
    // An id found at several places is named and counted once, under the first name met.
    adlar.try_emplace(kalem.objekt_id, kalem.ad);
    return false;
  });
  if (adlar.empty()) return {};

  const Idler kalan = agactaki_idler(bom);
  // A warning stays if its id still occurs elsewhere in the tree, or was never in it.
  bom.uyarilar.erase_if(
      [&](const Uyari& uyari) { return onceki.contains(uyari.objekt_id) && !kalan.contains(uyari.objekt_id); });
  bom.uyar("BILGI", *bom.kok, bilgi_metni(adlar));
  return adlar.keys();
}

}  // namespace morvel::satinalma
