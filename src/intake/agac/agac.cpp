// Builds the item tree with a stack of the open ancestors.
#include "intake/agac/agac.h"

#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace morvel::agac {

// Builds the item tree from level numbers, then multiplies quantities down it. agac_kur links the
// caller's own items through `ebeveyn` and `cocuklar`, so they must outlive the tree;
// etkin_miktar_hesapla follows those links and has to run after it. Either one throws at the first
// bad item, with the earlier ones already changed.
Kalem& agac_kur(std::span<Kalem* const> kalemler) {
  if (kalemler.empty()) throw InvalidValue("BOM boş: hiç kalem okunamadı");
  Kalem& kok = *kalemler.front();
  if (kok.seviye != 0) {
    throw InvalidValue("İlk kalem kök (seviye 0) olmalı, bulunan seviye {}: {}", kok.seviye, kok.ad);
  }

  // Holds the path from the root to the latest item. For levels 0, 1, 2, 1 the last item pops the
  // 2 and the earlier 1 and lands under the root.
  std::vector<Kalem*> yigin{&kok};
  for (Kalem* kalem : kalemler.subspan(1)) {
    while (!yigin.empty() && yigin.back()->seviye >= kalem->seviye) yigin.pop_back();
    // Only a level of 0 or less pops the root.
    if (yigin.empty()) {
      throw InvalidValue("Seviye hatası, ebeveyn yok: satır {} {} seviye {}", kalem->kaynak_satir, kalem->objekt_id,
                         kalem->seviye);
    }
    Kalem& ebeveyn = *yigin.back();
    if (kalem->seviye != ebeveyn.seviye + 1) {
      throw InvalidValue("Seviye atlaması: satır {} {} seviye {}, ebeveyn seviye {}", kalem->kaynak_satir,
                         kalem->objekt_id, kalem->seviye, ebeveyn.seviye);
    }
    if (kalem->seviye > AZAMI_SEVIYE) {
      throw InvalidValue("Seviye çok derin: satır {} {} seviye {}, en çok {}", kalem->kaynak_satir, kalem->objekt_id,
                         kalem->seviye, AZAMI_SEVIYE);
    }
    kalem->ebeveyn = &ebeveyn;
    ebeveyn.cocuklar.push_back(kalem);
    yigin.push_back(kalem);
  }
  return kok;
}

namespace {

void makul_mu(const Kalem& kalem) {
  if (!std::isfinite(kalem.etkin_miktar) || std::abs(kalem.etkin_miktar) > AZAMI_MIKTAR) {
    throw InvalidValue("Satır {} {} {}: miktar {:g} {} bir işin olabileceğinin ötesinde (en çok {:g})",
                       kalem.kaynak_satir, kalem.objekt_id, kalem.ad, kalem.etkin_miktar, kalem.birim, AZAMI_MIKTAR);
  }
  // A missing weight counts as 0 and passes.
  const double kg = kalem.net_kg.value_or(0) * kalem.etkin_miktar;
  if (!std::isfinite(kg) || std::abs(kg) > AZAMI_KG) {
    throw InvalidValue("Satır {} {} {}: ağırlık {:g} kg bir işin olabileceğinin ötesinde (en çok {:g} kg)",
                       kalem.kaynak_satir, kalem.objekt_id, kalem.ad, kg, AZAMI_KG);
  }
}

}  // namespace

void etkin_miktar_hesapla(Kalem& kok, double kok_adet) {
  kok.etkin_miktar = kok_adet;
  makul_mu(kok);
  for (const Kalem* kalem : kok.gez()) {
    for (Kalem* cocuk : kalem->cocuklar) {
      // With 2 on the root, a child of 3 gets 6 and its own child of 4 gets 24. gez() must yield a
      // parent before its children, or they would multiply a stale figure.
      cocuk->etkin_miktar = cocuk->miktar * kalem->etkin_miktar;
      makul_mu(*cocuk);
    }
  }
}

}  // namespace morvel::agac
