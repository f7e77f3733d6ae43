// A package straight from a parts list file, and the drawing files of its parts.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "intake/cizim/cizim.h"
#include "intake/profil/profil.h"
#include "projects/selvopack/selvopack.h"
#include "services/depo/depo.h"

namespace morvel::selvopack {

CizimHaritasi cizim_haritasi(const Bom& bom, const std::optional<fs::path>& klasor) {
  CizimHaritasi harita;
  const cizim::Klasor dosyalar(klasor);
  // Past this test the loop may dereference `bom.profil`, which a list without items need not
  // have.
  if (!dosyalar.var() || !bom.profil) return harita;
  for (const Kalem* k : bom.kalemler()) {
    // Purchased items get no key in the map; `cizimleri` in paket.cpp then gives their entries an
    // empty object.
    if (k->sinif != URETIM && k->sinif != MONTAJ) continue;
    OrderedMap<std::string, std::string> turler;
    for (const auto& [tur, ad] : cizim::cizim_dosyalari(*k, dosyalar, *bom.profil)) {
      // A drawing found only for another revision is dropped here, so a part is not made from the
      // wrong one.
      if (!ad.empty() && !cizim::baska_rev_mi(ad)) turler.set(tur, os::to_text(*klasor / os::to_path(ad)));
    }
    harita.set(k->objekt_id, std::move(turler));
  }
  return harita;
}

Json dosyadan_paket(const fs::path& dosya, const Okuyucu& oku, const Json& ayarlar, const PaketBilgisi& bilgi) {
  // A bare name such as "liste.xlsx" has no parent path, so the drawings are then looked for in
  // the current folder.
  const fs::path klasor = dosya.has_parent_path() ? dosya.parent_path() : fs::path(".");
  Bom bom = oku(dosya);
  // Must stand before the analysis, which dereferences `bom.profil`.
  if (!bom.kok || !bom.profil) throw InvalidValue("Parça listesinde hiç kalem yok.");
  const analiz::HammaddeAnalizi ha =
      analiz::analiz_et(bom, *bom.profil, klasor, json::get(ayarlar, "hammadde_ayarlari"));
  const Json* ust = json::find(ayarlar, "operasyon_ayarlari");
  if (ust && !ust->is_object()) throw InvalidValue("operasyon_ayarlari bir tablo olmalı.");
  const operasyon::OperasyonSonucu op = operasyon::operasyon_hesapla(
      bom, ha, *bom.profil, klasor, depo::ayar_blogu("operasyon_ayarlari", ust ? *ust : json::null()));
  // Works on a copy: `dosya` replaces whatever source the caller gave, and the other fields pass
  // through.
  PaketBilgisi dosyali = bilgi;
  dosyali.kaynak_dosya = os::to_text(dosya);
  return paket_olustur(bom, ha, op, cizim_haritasi(bom, klasor), dosyali);
}

}  // namespace morvel::selvopack
