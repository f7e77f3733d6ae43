// Members share a row when their rounded lengths and angles are equal, whichever end has which angle.
#include "cad/kernel/kovexcore/frame/kesim_listesi.h"

#include <algorithm>

#include "base/number.h"
#include "base/order.h"

namespace morvel::kovexcore {

void iskelet_liste_yenile(Baglam& o, const Kimlik& kimlik) {
  const std::vector<KesimParcasi>& parcalar = o.iskelet_bilgi.at(kimlik).parcalar;
  IskeletKaydi& ozet = o.iskelet.at(kimlik);

  const auto kesim = [](const KesimParcasi& parca) {
    return std::tuple(parca.boy, std::min(parca.a1, parca.a2), std::max(parca.a1, parca.a2));
  };
  ozet.liste.clear();
  for (const auto& [olculer, esler] : order::group_by(parcalar, kesim)) {
    const auto [boy, a1, a2] = olculer;
    ozet.liste.push_back({boy, a1, a2, static_cast<int>(esler.size())});
  }
  order::sort_descending(ozet.liste, &KesimSatiri::boy);
  ozet.toplam_mm = num::round(order::sum(parcalar, &KesimParcasi::boy), 1);
  ozet.kg = num::round(ozet.kg_m * ozet.toplam_mm / 1000, 2);
}

}  // namespace morvel::kovexcore
