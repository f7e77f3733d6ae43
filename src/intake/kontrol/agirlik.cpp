// Checks the weights that a list states, and works out those it leaves open.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "intake/kontrol/kontrol.h"
#include "intake/malzeme/malzeme.h"
#include "intake/profil/profil.h"
#include "model/kalite/kalite.h"

namespace morvel::kontrol {
namespace {

/// The relative difference between a sub-assembly's weight and its children's that the completion lets pass.
constexpr double GRUP_FARKI_ESIGI = 0.15;
constexpr int KG_BASAMAGI = 3;

/// Lists write an unknown weight as 0 as often as they leave it out.
bool tartili(const Kalem* kalem) { return kalem->net_kg.value_or(0) != 0; }

/// What the item adds to one piece of its parent.
double payi_kg(const Kalem* kalem) { return kalem->miktar * kalem->net_kg.value_or(0); }

std::vector<const Kalem*> cocuklari(const Kalem& kalem, std::initializer_list<std::string_view> siniflar) {
  std::vector<const Kalem*> secilen;
  for (const Kalem* cocuk : kalem.cocuklar) {
    if (text::is_one_of(cocuk->sinif, siniflar)) secilen.push_back(cocuk);
  }
  return secilen;
}

void hammaddesiyle_karsilastir(Bom& bom, const Kalem& parca, const Kalem& hammadde, double esik) {
  if (!tartili(&parca) || !tartili(&hammadde) || hammadde.miktar <= 0) return;
  const double hammadde_kg = payi_kg(&hammadde);
  const double sapma = *parca.net_kg / hammadde_kg - 1;
  // A shaft is rightly lighter than the bar it is turned from.
  if (sapma < 0 && text::contains(hammadde.notlar, "mil (işlenir)")) return;
  // Lists round a small part's quantity to a few decimals, which may be all the difference: it is measured from the
  // nearest weight that the quantity as written allows.
  const double pay_kg = num::rounding_margin(hammadde.miktar) * *hammadde.net_kg;
  const double en_yakin = std::clamp(*parca.net_kg, hammadde_kg - pay_kg, hammadde_kg + pay_kg);
  if (std::abs(*parca.net_kg / en_yakin - 1) <= esik) return;
  bom.uyar("AGIRLIK", parca,
           fmt::format("Parça net kg {:g}, hammadde {:g} {} × {:g} kg = {:.2f} kg (%{:+.1f})", *parca.net_kg,
                       hammadde.miktar, hammadde.birim, *hammadde.net_kg, hammadde_kg, sapma * 100));
}

/// Area in m² times thickness in mm is a volume in dm³, weighed at the density of the sheet's grade.
double brut_kg(const Kalem& hammadde, const profil::Profil& profil, const Json& ayarlar) {
  if (tartili(&hammadde)) return payi_kg(&hammadde);
  if (hammadde.birim != "M2") return 0;
  const malzeme::Malzeme malzeme = malzeme::malzeme_ayristir(hammadde.ad, profil);
  return hammadde.miktar * malzeme.kalinlik.value_or(0) *
         kalite::kalite_bilgisi(malzeme.kalite, std::nullopt, ayarlar).yogunluk_kg_dm3;
}

void parcayi_tamamla(Bom& bom, Kalem& parca, const profil::Profil& profil, const Json& ayarlar) {
  const std::vector<const Kalem*> hammaddeler = cocuklari(parca, {HAMMADDE});
  // A raw material of no stated quantity may still be measured from the part's model in the analysis; without any,
  // the part would add nothing to the weight and the price unseen.
  if (hammaddeler.empty()) {
    bom.uyar("KG", parca, "Üretim parçasının kg'si yok ve hammaddesi verilmemiş; ağırlığa ve malzeme fiyatına girmedi");
    return;
  }
  const double toplam =
      order::sum(hammaddeler, [&](const Kalem* hammadde) { return brut_kg(*hammadde, profil, ayarlar); });
  if (toplam == 0) return;
  parca.net_kg = num::round(toplam, KG_BASAMAGI);
  bom.uyar("KG", parca, fmt::format("BOM'da kg yok; hammaddeden {:g} kg hesaplandı (brüt)", *parca.net_kg));
}

constexpr std::string_view ALTTAN_KG = "Grup kg BOM'da yok; alt kalemlerden";

std::string alttan_kg_notu(double toplam, bool hepsi_tartili) {
  return fmt::format("{} {:.1f} kg hesaplandı{}", ALTTAN_KG, toplam,
                     hepsi_tartili ? "" : " (bazı alt kalemlerin kg'si yok, eksik olabilir)");
}

void grubu_tamamla(Bom& bom, Kalem& grup) {
  const auto sayilanlar = cocuklari(grup, {URETIM, MONTAJ, SATINALMA});
  if (sayilanlar.empty()) return;
  const double toplam = order::sum(sayilanlar, payi_kg);
  const bool hepsi_tartili = std::ranges::all_of(sayilanlar, tartili);

  if (!tartili(&grup)) {
    if (toplam == 0) return;
    grup.net_kg = num::round(toplam, KG_BASAMAGI);
    grup.kg_alttan = true;
    bom.uyar("KG", grup, alttan_kg_notu(toplam, hepsi_tartili));
    return;
  }

  const double kg = *grup.net_kg;
  if (hepsi_tartili && grup.seviye > 0 && std::abs(toplam - kg) / kg > GRUP_FARKI_ESIGI) {
    bom.uyar("KG", grup,
             fmt::format("Grup kg {:g} ile alt kalem toplamı {:.1f} kg arasında %{:+.0f} fark", kg, toplam,
                         (toplam - kg) / kg * 100));
  }
}

}  // namespace

void agirlik_kontrol(Bom& bom, double esik) {
  for (const Kalem* grup : bom.kalemler()) {
    if (grup->sinif != MONTAJ || grup->cocuklar.empty() || !tartili(grup)) continue;
    if (std::ranges::any_of(grup->cocuklar, [](const Kalem* cocuk) { return !cocuk->net_kg; })) continue;

    const double toplam = order::sum(grup->cocuklar, payi_kg);
    const double sapma = toplam / *grup->net_kg - 1;
    if (std::abs(sapma) <= esik) continue;
    bom.uyar("AGIRLIK", *grup,
             fmt::format("Alt kalemler toplamı {:.1f} kg, kalemin net kg'si {:g} (%{:+.1f})", toplam, *grup->net_kg,
                         sapma * 100));
  }
}

void hammadde_kontrol(Bom& bom, double esik) {
  for (const Kalem* parca : bom.kalemler()) {
    if (parca->sinif != URETIM || parca->cocuklar.empty()) continue;
    const auto hammaddeler = cocuklari(*parca, {HAMMADDE});
    if (hammaddeler.empty()) bom.uyar("YAPI", *parca, "Üretim parçasının alt kalemleri var ama hammadde yok");
    if (hammaddeler.size() == 1) hammaddesiyle_karsilastir(bom, *parca, *hammaddeler.front(), esik);
  }
}

void kg_tamamla(Bom& bom, const profil::Profil& profil, const Json& ayarlar) {
  std::vector<Kalem*> gruplar;
  for (Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif == URETIM && !tartili(kalem)) parcayi_tamamla(bom, *kalem, profil, ayarlar);
    if (kalem->sinif == MONTAJ) gruplar.push_back(kalem);
  }
  // Deepest first, so that a completed sub-assembly counts in its parent.
  order::sort_descending(gruplar, &Kalem::seviye);
  for (Kalem* grup : gruplar) grubu_tamamla(bom, *grup);
}

void alttan_kglari_yenile(Bom& bom) {
  std::vector<Kalem*> gruplar;
  for (Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif == MONTAJ && kalem->kg_alttan) gruplar.push_back(kalem);
  }
  order::sort_descending(gruplar, &Kalem::seviye);
  for (Kalem* grup : gruplar) {
    const auto sayilanlar = cocuklari(*grup, {URETIM, MONTAJ, SATINALMA});
    const double toplam = order::sum(sayilanlar, payi_kg);
    if (num::round(toplam, KG_BASAMAGI) == grup->net_kg) continue;
    grup->net_kg = num::round(toplam, KG_BASAMAGI);
    bom.uyarilar.erase_if([&](const Uyari& uyari) {
      return uyari.tur == "KG" && uyari.objekt_id == grup->objekt_id && uyari.ad == grup->ad &&
             uyari.aciklama.starts_with(ALTTAN_KG);
    });
    bom.uyar("KG", *grup, alttan_kg_notu(toplam, std::ranges::all_of(sayilanlar, tartili)));
  }
}

}  // namespace morvel::kontrol
