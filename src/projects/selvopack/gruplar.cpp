// Proposed work-order groups: a welded group for each sub-assembly with made parts, the other made parts by their
// sheet, bar or neither, and the final assembly; each with its route of production steps.
#include <nlohmann/json.hpp>

#include "projects/selvopack/gruplar.h"

#include <array>
#include <set>
#include <unordered_set>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/text.h"

namespace morvel::selvopack {
namespace {

/// The steps of production, in their order. A route lists some of them in this order.
constexpr std::array<std::string_view, 11> ADIMLAR{
    "laser_cut", "saw", "bend", "fabrication", "weld", "qc_weld", "grind", "paint", "qc_paint", "assembly", "qc_final"};
/// Characters of a welded group's name.
constexpr std::size_t AZAMI_AD = 80;

using Rota = std::set<std::string_view>;

// `Rota` sorts its steps by alphabet, so the order of production comes from walking ADIMLAR:
// {bend, laser_cut, paint} gives laser_cut, bend, paint. A step that is not in ADIMLAR would be
// left out without an error.
Json sirali(const Rota& rota) {
  Json sonuc = Json::array();
  for (const std::string_view adim : ADIMLAR) {
    if (rota.contains(adim)) sonuc.push_back(adim);
  }
  return sonuc;
}

bool boyali(const Kalem& k) { return !text::trim(k.kaplama).empty(); }

// Looks down through nested assemblies only: a made part beneath a purchased item does not count.
bool uretim_torunu(const Kalem& k) {
  for (const Kalem* cocuk : k.cocuklar) {
    if (cocuk->sinif == URETIM || (cocuk->sinif == MONTAJ && uretim_torunu(*cocuk))) return true;
  }
  return false;
}

// The union of the steps that the members need. An item with both a sheet and a bar counts as
// sheet, the same precedence as in `kova`, so a group's name and its route agree.
Rota rota(std::span<const Kalem* const> uyeler, const Girdiler& g) {
  Rota adimlar;
  for (const Kalem* p : uyeler) {
    if (const auto sac = g.sac.find(p); sac != g.sac.end()) {
      adimlar.insert("laser_cut");
      if (sac->second->bukumlu()) adimlar.insert("bend");
    } else if (g.prof.contains(p)) {
      adimlar.insert("saw");
    } else if (p->sinif == URETIM) {
      // A made part with neither sheet nor bar data is still taken to be laser cut.
      adimlar.insert("laser_cut");
    }
    if (boyali(*p)) adimlar.insert("paint");
  }
  return adimlar;
}

// Each member must have an id, since `at` throws otherwise; the callers filter on `g.kimlik`
// first.
Json grup(std::string ad, const Rota& adimlar, std::span<const Kalem* const> uyeler, const Girdiler& g) {
  Json parcalar = Json::array();
  for (const Kalem* uye : uyeler) parcalar.push_back(g.kimlik.at(uye));
  return {{"ad", std::move(ad)}, {"rota", sirali(adimlar)}, {"parcalar", std::move(parcalar)}};
}

// The returned name is also the bucket's key, so parts whose texts match share one group: 3 mm
// S235JR gives "Kesim 3 mm S235JR". A missing thickness reads as 0.
std::string kova(const Kalem& p, const Girdiler& g) {
  if (const auto sac = g.sac.find(&p); sac != g.sac.end()) {
    const malzeme::Malzeme& m = sac->second->malzeme;
    return text::trim(fmt::format("Kesim {} mm {}", num::general(m.kalinlik.value_or(0)), m.kalite));
  }
  if (const auto kesim = g.prof.find(&p); kesim != g.prof.end()) {
    const malzeme::Malzeme& m = kesim->second->malzeme;
    return text::trim(fmt::format("Profil {} {}", m.kesit, m.kalite));
  }
  return "Diğer üretim parçaları";
}

}  // namespace

Json oneri_gruplar(const Bom& bom, const Girdiler& g) {
  Json gruplar = Json::array();
  std::unordered_set<const Kalem*> atanan;
  const std::vector<const Kalem*> kalemler = static_cast<const Kalem&>(*bom.kok).gez();

  for (const Kalem* k : kalemler) {
    // The root is passed over because it has no parent; it gets the final assembly group at the
    // end.
    if (k->sinif != MONTAJ || !k->ebeveyn || !g.kimlik.contains(k) || !uretim_torunu(*k)) continue;
    std::vector<const Kalem*> uyeler{k};
    for (const Kalem* cocuk : k->cocuklar) {
      // Direct children only: the parts of a nested assembly join that assembly's own group when
      // the loop reaches it.
      if (cocuk->sinif == URETIM && g.kimlik.contains(cocuk)) uyeler.push_back(cocuk);
    }
    // The first member is the assembly itself, so it is left out of the part steps; its own
    // coating is tested below.
    Rota adimlar = rota(std::span(uyeler).subspan(1), g);
    adimlar.insert({"fabrication", "weld", "qc_weld"});
    // One painted member, or a coating on the assembly, sends the whole group through paint and
    // its check.
    if (boyali(*k) || adimlar.contains("paint")) adimlar.insert({"paint", "qc_paint"});
    // Keeps these parts out of the buckets below, so that a part is not proposed twice.
    atanan.insert(uyeler.begin(), uyeler.end());
    gruplar.push_back(grup(text::left(k->objekt_id + " " + k->ad, AZAMI_AD), adimlar, uyeler, g));
  }

  OrderedMap<std::string, std::vector<const Kalem*>> kovalar;
  for (const Kalem* p : kalemler) {
    // What is left includes the made parts that hang directly on the root.
    if (p->sinif == URETIM && !atanan.contains(p) && g.kimlik.contains(p)) kovalar[kova(*p, g)].push_back(p);
  }
  for (const auto& [ad, uyeler] : kovalar) {
    Rota adimlar = rota(uyeler, g);
    // A painted bucket ends with the paint check in place of the final one.
    adimlar.insert(adimlar.contains("paint") ? "qc_paint" : "qc_final");
    gruplar.push_back(grup(ad, adimlar, uyeler, g));
  }

  const Kalem* kok = bom.kok;
  gruplar.push_back({{"ad", text::trim("Montaj " + kok->objekt_id)},
                     {"rota", Json::array({"assembly", "qc_final"})},
                     {"parcalar", Json::array({g.kimlik.at(kok)})}});
  return gruplar;
}

}  // namespace morvel::selvopack
