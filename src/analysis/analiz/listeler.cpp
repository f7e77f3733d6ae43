// The raw-material summary and the list of sheet parts.
#include <map>
#include <ranges>
#include <set>

#include "analysis/analiz/analiz.h"
#include "analysis/analiz/birlesik.h"
#include "base/number.h"
#include "base/order.h"

namespace morvel::analiz {
namespace {

/// The lines of one material; the first stands for all of them.
Row ozet_satiri(const malzeme::Malzeme& malzeme, const std::vector<const Kalem*>& satirlar) {
  // The sums use etkin_miktar, the effective quantity, while the row's net_kg and unit come from
  // the first line alone.
  double miktar = 0;
  double kg = 0;
  bool kg_eksik = false;
  std::set<std::string_view> parcalar;
  for (const Kalem* satir : satirlar) {
    miktar += satir->etkin_miktar;
    // A line without a weight adds 0 here and sets the flag on the next line, so the total's cell
    // stays empty instead of showing a partial sum. Lines of 12.5 kg, none and 3 kg would add up
    // to 15.5, which is never shown.
    kg += satir->toplam_kg().value_or(0);
    kg_eksik |= !satir->toplam_kg();
    // A set, so a parent that uses the material on several lines counts once; a line without a
    // parent adds nothing. The views point into the Kalem objects, which outlive this call.
    if (satir->ebeveyn) parcalar.insert(satir->ebeveyn->objekt_id);
  }
  // Needs at least one line. hammadde_ozeti creates a group only by pushing a line into it, so no
  // group is empty.
  const Kalem& ilk = *satirlar.front();
  return {malzeme.tur,
          malzeme.olcu(),
          malzeme.kalite,
          malzeme.norm,
          ilk.norm,
          ilk.birim,
          num::round(miktar, 3),
          kg_eksik ? Cell() : Cell(num::round(kg, 1)),
          num::round(ilk.net_kg, 3),
          parcalar.size(),
          satirlar.size(),
          malzeme.kalite_notu,
          ilk.ad};
}

// A ratio of 0.1234 becomes 12.3; a missing ratio gives an empty cell, which keeps it apart from a
// true 0.
Cell yuzde(std::optional<double> oran) { return oran ? Cell(num::round(*oran * 100, 1)) : Cell(); }

Row sac_satiri(const Birlesik<SacParca>& parca) {
  const SacParca& sac = *parca.temsilci;
  // A missing gross area and one of 0 both become 0 here, and both leave the total gross area's
  // cell empty below.
  const double brut_m2 = sac.brut_m2().value_or(0);
  return {sac.parca->objekt_id,
          sac.parca->rev,
          sac.parca->ad,
          sac.malzeme.kalinlik,
          sac.malzeme.kalite,
          num::round(parca.adet, 3),
          sac.ebat ? Cell(sac.ebat->en_mm) : Cell(),
          sac.ebat ? Cell(sac.ebat->boy_mm) : Cell(),
          num::round(sac.brut_m2(), 3),
          num::round(sac.net_m2, 3),
          yuzde(sac.fire_orani()),
          num::round(sac.parca->net_kg, 3),
          num::round(sac.hesap_kg(), 2),
          yuzde(sac.sapma()),
          num::round(sac.brut_kg(), 2),
          brut_m2 != 0 ? Cell(num::round(brut_m2 * parca.adet, 3)) : Cell(),
          num::round(sac.net_m2 * parca.adet, 3),
          sac.ebat ? sac.ebat->dosya : "",
          sac.bukumlu() ? sac.bukum->ozet() : "-",
          parca.yerler};
}

}  // namespace

std::vector<Row> hammadde_ozeti(const Bom& bom, const HammaddeAnalizi& a) {
  // The ordered map makes the rows follow the material key, whatever the order of the list; inside
  // a group the lines keep the list's order.
  std::map<malzeme::Anahtar, std::vector<const Kalem*>> gruplar;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif == HAMMADDE) gruplar[a.malzemesi(*kalem).anahtar()].push_back(kalem);
  }
  std::vector<Row> tablo;
  for (const auto& [anahtar, satirlar] : gruplar)
    tablo.push_back(ozet_satiri(a.malzemesi(*satirlar.front()), satirlar));
  return tablo;
}

std::vector<Row> sac_parcalari(const HammaddeAnalizi& a) {
  // Sorts by thickness, then grade, then part number, through pointers into a.sac_parcalar. A
  // missing thickness sorts as 0. The tuple type is spelled out so that the key holds views of the
  // strings, not copies.
  const auto sirali = order::sorted_addresses(a.sac_parcalar, [](const SacParca& sac) {
    return std::tuple<double, std::string_view, std::string_view>(sac.malzeme.kalinlik.value_or(0), sac.malzeme.kalite,
                                                                  sac.parca->objekt_id);
  });
  std::vector<Row> tablo;
  // The declared return type keeps this a reference; a deduced one would copy every SacParca.
  const auto kendisi = [](const SacParca* sac) -> const SacParca& { return *sac; };
  for (const auto& parca : birlesik(sirali | std::views::transform(kendisi), parca_anahtari))
    tablo.push_back(sac_satiri(parca));
  return tablo;
}

}  // namespace morvel::analiz
