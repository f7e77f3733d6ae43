// Reads the nesting settings and sheet sizes from their stored form.
#include "model/nestkayit/ayar.h"

#include <nlohmann/json.hpp>

namespace morvel::nestkayit {

// Starts from the defaults of NestingAyari and overwrites what the block holds, so an empty block
// gives the defaults unchanged.
NestingAyari ayar_oku(const Json& blok) {
  NestingAyari ayar;
  if (!json::truthy(blok)) return ayar;
  json::as_object(blok);

  // The field's present value is its own fallback, which keeps the defaults in NestingAyari alone.
  const auto bayrak = [&](const char* ad, bool& alan) { alan = json::if_present(blok, ad).flag_or(alan); };
  bayrak("dondurme", ayar.dondurme);
  bayrak("sekil", ayar.sekil);
  bayrak("ozel_levha", ayar.ozel_levha);
  bayrak("kalite_birlestir", ayar.kalite_birlestir);
  bayrak("hadde_yonu", ayar.hadde_yonu);
  bayrak("artik_once", ayar.artik_once);
  bayrak("karsilastir", ayar.karsilastir);
  bayrak("acinim", ayar.acinim);
  bayrak("acinim_klasorle", ayar.acinim_klasorle);

  // A field that the user has cleared counts as 0, which has a meaning for each of these.
  const auto bos_ise_sifir = [&](const char* ad, double& alan) {
    // An absent key leaves the default in place; the fallback to 0 is for a key that is there
    // without a value.
    if (json::has(blok, ad)) alan = json::if_truthy(blok, ad).real_or(0);
  };
  bos_ise_sifir("parca_arasi_mm", ayar.parca_arasi_mm);
  bos_ise_sifir("ozel_adim_mm", ayar.ozel_adim_mm);
  bos_ise_sifir("sure_butcesi_sn", ayar.sure_butcesi_sn);
  bos_ise_sifir("artik_min_mm", ayar.artik_min_mm);
  bos_ise_sifir("doluluk_hedefi", ayar.doluluk_hedefi);
  // A count that is cleared or 0 becomes 1, unlike the fields above, while an absent key keeps the
  // default.
  if (json::has(blok, "deneme_sayisi")) ayar.deneme_sayisi = json::if_truthy(blok, "deneme_sayisi").integer_or(1);

  // These three fall back to their defaults, not to 0.
  ayar.kenar_payi_mm = json::if_present(blok, "kenar_payi_mm").real_or(ayar.kenar_payi_mm);
  ayar.izgara_mm = json::if_present(blok, "izgara_mm").real_or(ayar.izgara_mm);
  ayar.azami_levha = json::if_present(blok, "azami_levha").integer_or(ayar.azami_levha);
  return ayar;
}

std::vector<LevhaEbadi> levha_ebatlari_oku(const Json& liste) { return levha_ebatlari_oku(json::as_list(liste)); }

// Keeps the order of the list and returns no sizes for an empty one.
std::vector<LevhaEbadi> levha_ebatlari_oku(std::span<const Json> liste) {
  std::vector<LevhaEbadi> ebatlar;
  for (const Json& ebat : liste) {
    const std::vector<double> kenarlar = json::to_reals(ebat);
    // One bad entry refuses the whole list: [3000, 1500] is a size, [3000] throws, and the message
    // quotes the entry so that it can be found.
    if (kenarlar.size() != 2) throw InvalidValue("Levha ebadı en ve boydan oluşmalı: {}", json::repr(ebat));
    ebatlar.push_back({kenarlar[0], kenarlar[1]});
  }
  return ebatlar;
}

}  // namespace morvel::nestkayit
