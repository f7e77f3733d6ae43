// The length unit and the declared uncertainty of a STEP file, read from the contexts of its representations.
//
// A context is a complex instance that assigns its units, "GLOBAL_UNIT_ASSIGNED_CONTEXT((#11,#12,#13))", and its
// uncertainty, "GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#14))". A length unit is an SI unit with a prefix,
// "(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.))", or one converted from another, "(CONVERSION_BASED_UNIT(
// 'INCH',#20) LENGTH_UNIT() NAMED_UNIT(#21))" with "#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#22)".
#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/error.h"
#include "base/text.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

/// A unit converted from another goes back to an SI unit in a step or two; a longer chain is a loop.
constexpr int AZAMI_DONUSUM = 8;

struct Onek {
  std::string_view ad;
  double mm;
};
/// Millimetres in a metre with each prefix; "$" is the metre itself.
constexpr Onek ONEKLER[] = {{"$", 1000},     {".MILLI.", 1},    {".CENTI.", 10}, {".DECI.", 100},
                            {".KILO.", 1e6}, {".MICRO.", 1e-3}, {".NANO.", 1e-6}};

/// Units that an exporter names without a readable conversion.
constexpr Onek ADLI_BIRIMLER[] = {{"INCH", 25.4}, {"FOOT", 304.8}, {"MILLIMETRE", 1}, {"METRE", 1000}};

/// Whether the record is a length unit at all; a context also assigns units of angle and solid angle.
bool uzunluk_birimi_mi(const Varlik& birim) { return birim.karma() && kisim(birim.param, "LENGTH_UNIT"); }

std::optional<double> birim_mm(const VarlikTablosu& tablo, VarlikNo no, int derinlik);

/// The millimetres of "LENGTH_MEASURE(25.4),#22": the value times its unit.
std::optional<double> olcu_mm(const VarlikTablosu& tablo, std::string_view param, int derinlik) {
  const std::vector<std::string_view> nitelik = nitelikler(param);
  if (nitelik.size() < 2) return std::nullopt;
  const std::vector<double> deger = sayilar(nitelik[0]);
  const std::vector<VarlikNo> birim = refler(nitelik[1]);
  if (deger.size() != 1 || birim.size() != 1) return std::nullopt;
  const std::optional<double> mm = birim_mm(tablo, birim.front(), derinlik + 1);
  return mm ? std::optional(deger.front() * *mm) : std::nullopt;
}

std::optional<double> donusen_mm(const VarlikTablosu& tablo, std::string_view param, int derinlik) {
  const std::vector<std::string_view> nitelik = nitelikler(param);
  if (nitelik.size() != 2) return std::nullopt;
  for (const VarlikNo olcu : refler(nitelik[1])) {
    const Varlik* kayit = tablo.bul(olcu);
    if (!kayit) continue;
    const std::optional<std::string_view> deger =
        kayit->karma() ? kisim(kayit->param, "MEASURE_WITH_UNIT") : std::optional(kayit->param);
    if (deger) {
      if (const auto mm = olcu_mm(tablo, *deger, derinlik); mm && *mm > 0) return mm;
    }
  }
  const std::vector<std::string> ad = dizeler(nitelik[0]);
  if (ad.empty()) return std::nullopt;
  const auto adli = std::ranges::find(ADLI_BIRIMLER, text::upper(text::trim(ad.front())), &Onek::ad);
  return adli == std::end(ADLI_BIRIMLER) ? std::nullopt : std::optional(adli->mm);
}

std::optional<double> birim_mm(const VarlikTablosu& tablo, VarlikNo no, int derinlik) {
  const Varlik* birim = tablo.bul(no);
  if (!birim || derinlik > AZAMI_DONUSUM || !birim->karma()) return std::nullopt;
  if (const auto si = kisim(birim->param, "SI_UNIT")) {
    const std::vector<std::string_view> nitelik = nitelikler(*si);
    if (nitelik.size() != 2 || nitelik[1] != ".METRE.") return std::nullopt;
    const auto onek = std::ranges::find(ONEKLER, nitelik[0], &Onek::ad);
    return onek == std::end(ONEKLER) ? std::nullopt : std::optional(onek->mm);
  }
  if (const auto donusen = kisim(birim->param, "CONVERSION_BASED_UNIT")) return donusen_mm(tablo, *donusen, derinlik);
  return std::nullopt;
}

/// The references of one part of a context, as GLOBAL_UNIT_ASSIGNED_CONTEXT((#11,#12,#13)).
std::vector<VarlikNo> baglam_refleri(const Varlik& baglam, std::string_view kisim_adi) {
  if (baglam.tip == kisim_adi) return refler(baglam.param);
  if (!baglam.karma()) return {};
  const std::optional<std::string_view> param = kisim(baglam.param, kisim_adi);
  return param ? refler(*param) : std::vector<VarlikNo>{};
}

/// The uncertainty "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.01),#11,'distance_accuracy_value','')" in mm,
/// where it measures a length.
std::optional<double> belirsizlik_mm(const VarlikTablosu& tablo, VarlikNo no) {
  const Varlik* kayit = tablo.bul(no);
  if (!kayit || kayit->tip != "UNCERTAINTY_MEASURE_WITH_UNIT") return std::nullopt;
  const std::vector<std::string_view> nitelik = nitelikler(kayit->param);
  if (nitelik.size() < 2 || !nitelik[0].starts_with("LENGTH_MEASURE")) return std::nullopt;
  const std::optional<double> mm = olcu_mm(tablo, kayit->param, 0);
  return mm && std::isfinite(*mm) && *mm > 0 ? mm : std::nullopt;
}

/// Real files keep an edge within 0.0005 mm of its surface, where a spline only approximates its place on a
/// cylinder; a damaged number (a placement, a radius, a point) moves it far more.
constexpr double EN_AZ_TOLERANS_MM = 0.01;

}  // namespace

double Birimler::tolerans_mm() const { return std::max(EN_AZ_TOLERANS_MM, belirsizlik_mm.value_or(0)); }

Birimler birimler(const VarlikTablosu& tablo) {
  Birimler sonuc;
  bool ilk = true;
  for (const Varlik& baglam : tablo) {
    if (!text::contains(baglam.tip, "GLOBAL_")) continue;
    try {
      for (const VarlikNo no : baglam_refleri(baglam, "GLOBAL_UNIT_ASSIGNED_CONTEXT")) {
        const Varlik* birim = tablo.bul(no);
        if (birim && !uzunluk_birimi_mi(*birim)) continue;
        const std::optional<double> mm = birim_mm(tablo, no, 0);
        if (ilk || sonuc.uzunluk_mm != mm) sonuc.uzunluk_mm = ilk ? mm : std::nullopt;
        ilk = false;
      }
      for (const VarlikNo no : baglam_refleri(baglam, "GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT")) {
        if (const auto mm = belirsizlik_mm(tablo, no))
          sonuc.belirsizlik_mm = std::max(sonuc.belirsizlik_mm.value_or(0), *mm);
      }
    } catch (const Error&) {  // A number that does not read leaves the unit unknown.
      sonuc.uzunluk_mm = std::nullopt;
      ilk = false;
    }
  }
  return sonuc;
}

}  // namespace morvel::step
