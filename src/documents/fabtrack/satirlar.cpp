// The rows of the weld log: the tracking units with their sizes and with what the shop has reported of them.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "documents/fabtrack/duzen.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/fabtrack/satirlar.h"
#include "documents/fabtrack/unite.h"

namespace morvel::fabtrack {
namespace {

/// 50, "50" and "50%" are all half done, and 0.5 is half a percent. What does not read is 0.
double yuzde(const Json& deger) {
  // The percent sign is dropped and a decimal comma becomes a point before parsing, so "12,5%"
  // reads as 12.5.
  const std::string metin = text::translate(json::to_text(deger), {{"%", ""}, {",", "."}});
  // Only a finite number may reach the clamp, which would let a NaN through and spoil each sum
  // built on it. Out of range, "140" gives 100 and "-5" gives 0.
  return std::clamp(num::parse_finite(metin).value_or(0), 0.0, 100.0);
}

FabtrackDurumu durum_oku(const Json& kayit) {
  const auto oran = [&](std::string_view alan) { return yuzde(json::get(kayit, alan)); };
  const auto hucre = [&](std::string_view alan) { return to_cell(json::if_present(kayit, alan).value_or("")); };
  return {.kesim = oran("kesim"),
          .imalatci = hucre("imalatci"),
          .uretim_bas = hucre("uretim_bas"),
          .uretim_bit = hucre("uretim_bit"),
          .uretim = oran("uretim"),
          .kaynakci = hucre("kaynakci"),
          .kaynak_bas = hucre("kaynak_bas"),
          .kaynak_bit = hucre("kaynak_bit"),
          .kaynak = oran("kaynak"),
          .wps = hucre("wps"),
          .boya = oran("boya"),
          .rapor = hucre("rapor"),
          .teslim = hucre("teslim")};
}

// Keyed by ObjektId alone, while units are told apart by revision too: two revisions of one part
// share a single report.
OrderedMap<std::string, FabtrackDurumu> durumlari_oku(const Json& durumlar) {
  OrderedMap<std::string, FabtrackDurumu> okunanlar;
  if (!json::truthy(durumlar)) return okunanlar;
  for (const auto& kayit : json::as_object(durumlar).items()) okunanlar.set(kayit.key(), durum_oku(kayit.value()));
  return okunanlar;
}

/// For each part number, the first cut size that the analysis has.
using SacOlculeri = OrderedMap<std::string, Olculer>;

SacOlculeri sac_olculeri(const analiz::HammaddeAnalizi* ha) {
  SacOlculeri olculer;
  if (!ha) return olculer;
  for (const analiz::SacParca& sac : ha->sac_parcalar) {
    // A sheet without a size is passed over before the insertion, so a later one with the same
    // number can still supply it.
    if (sac.ebat)
      olculer.try_emplace(sac.parca->objekt_id, Olculer{sac.ebat->boy_mm, sac.ebat->en_mm, sac.malzeme.kalinlik});
  }
  return olculer;
}

// The analysis wins, as it also knows the thickness. Otherwise the item's own pair is put longer
// side first, 200 × 500 giving x = 500 and y = 200, and z keeps its default.
Olculer ebat(const Kalem& kalem, const SacOlculeri& saclar) {
  if (const Olculer* sac = saclar.find(kalem.objekt_id)) return *sac;
  if (!kalem.ebat_mm) return {};
  const auto [en, boy] = std::minmax(kalem.ebat_mm->first, kalem.ebat_mm->second);
  return {.x = boy, .y = en};
}

// Painting, report and delivery are shown in the row but do not move this figure.
double ilerleme(const FabtrackDurumu& durum) {
  return AGIRLIK.kesim * durum.kesim + AGIRLIK.uretim * durum.uretim + AGIRLIK.kaynak * durum.kaynak;
}

}  // namespace

// Cells go by position, so a field added or moved here shifts the columns after it.
Row FabtrackSatiri::satir() const {
  const FabtrackDurumu& d = durum;
  return {no,           kok_id,    pos,     objekt_id,  ad,           adet,         ebat.x,   ebat.y,     ebat.z,
          birim_kg,     toplam_kg, d.kesim, d.imalatci, d.uretim_bas, d.uretim_bit, d.uretim, d.kaynakci, d.kaynak_bas,
          d.kaynak_bit, d.kaynak,  d.wps,   d.boya,     d.rapor,      d.teslim,     ilerleme};
}

std::vector<FabtrackSatiri> fabtrack_satirlari(const Bom& bom, const analiz::HammaddeAnalizi* ha,
                                               const Json& durumlar) {
  return fabtrack_satirlari(bom, UniteDizini(bom), ha, durumlar);
}

std::vector<FabtrackSatiri> fabtrack_satirlari(const Bom& bom, const UniteDizini& dizin,
                                               const analiz::HammaddeAnalizi* ha, const Json& durumlar) {
  const SacOlculeri saclar = sac_olculeri(ha);
  const auto bildirilenler = durumlari_oku(durumlar);
  // Stands outside the loop because `durum` below may refer to it.
  const FabtrackDurumu bildirilmemis;

  std::vector<FabtrackSatiri> satirlar;
  satirlar.reserve(dizin.uniteler().size());
  for (const Kalem* unite : dizin.uniteler()) {
    const double adet = dizin.unite_adedi(*unite);
    // The weight without welded sub-groups, which have rows of their own; adding up the rows
    // therefore counts no group twice.
    const std::optional<double> kg = dizin.oz_agirlik(*unite).kg;
    const FabtrackDurumu* bildirilen = bildirilenler.find(unite->objekt_id);
    const FabtrackDurumu& durum = bildirilen ? *bildirilen : bildirilmemis;
    // `bom.kok` is set whenever this runs, since units are found only by walking down from the
    // root. A unit without a weight keeps an empty `birim_kg` but gets a total of 0, so the sums
    // over rows need no special case.
    satirlar.push_back({.no = static_cast<int>(satirlar.size()) + 1,
                        .kok_id = bom.kok->objekt_id,
                        .pos = unite->pos,
                        .objekt_id = unite->objekt_id,
                        .ad = unite->ad,
                        .adet = num::round(adet, kAdetBasamagi),
                        .ebat = ebat(*unite, saclar),
                        .birim_kg = kg,
                        .toplam_kg = num::round(kg.value_or(0) * adet, 1),
                        .durum = durum,
                        .ilerleme = num::round(ilerleme(durum), 1)});
  }
  return satirlar;
}

// The mean of the rows' progress weighted by their total kilograms: 300 kg at 50 and 100 kg at 90
// give 24000 / 400 = 60. A row without weight has no influence.
double genel_ilerleme(std::span<const FabtrackSatiri> satirlar) {
  const double kg = order::sum(satirlar, &FabtrackSatiri::toplam_kg);
  // No rows, or none with a weight, would otherwise divide by zero.
  if (kg == 0) return 0;
  return num::round(order::sum(satirlar, [](const FabtrackSatiri& s) { return s.toplam_kg * s.ilerleme; }) / kg, 1);
}

}  // namespace morvel::fabtrack
