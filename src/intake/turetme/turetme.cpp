// Makes the plate, bar or round-bar item that a derivation rule reads out of a part's name.
#include "intake/turetme/turetme.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numbers>
#include <string>
#include <unordered_set>

#include "base/number.h"
#include "base/text.h"
#include "intake/malzeme/malzeme.h"
#include "intake/profil/profil.h"
#include "model/kalem/uyari_turleri.h"
#include "model/kalite/kalite.h"
#include "services/depo/depo.h"

namespace morvel::turetme {
namespace {

constexpr int MIKTAR_BASAMAGI = 4;
constexpr int KG_BASAMAGI = 3;
constexpr double MM_BOLU_M = 1000;
constexpr double MM2_BOLU_M2 = 1'000'000;

/// The type word of a description → the one that the material patterns know.
constexpr std::pair<std::string_view, std::string_view> TIP_ESLEM[] = {
    {"Turned part", "Round bar"},
    {"Rectangle tube", "Rectangular tube"},
    {"Tube", "Pipe"},
};

/// A rule that has found something in a part's name.
struct Isabet {
  const profil::TuretmeKurali& kural;
  Match eslesme;
  std::string kalite;
  const Json& hammadde_ayari;  ///< The job's, whose steel density weighs a rule without its own.

  std::string metin(std::string_view grup) const { return text::trim(profil::yakalanan(kural.desen, eslesme, grup)); }
  /// In mm; 0 when it was not captured or does not read.
  double olcu(std::string_view grup) const { return profil::olcu_sayisi(metin(grup)).value_or(0); }
};

double daire_alani(double cap) { return std::numbers::pi * ((cap / 2) * (cap / 2)); }

std::string tip_sozcugu(const Isabet& isabet) {
  const std::string yazilan = isabet.metin("tip");
  for (const auto& [tip, karsiligi] : TIP_ESLEM) {
    if (tip == yazilan) return std::string(karsiligi);
  }
  return yazilan.empty() ? isabet.kural.tur : yazilan;
}

/// A section's weight for one metre is not known from its name, so a bar needs the part's own weight.
std::optional<Kalem> cubuk(const Kalem& parca, const Isabet& isabet) {
  const double boy_m = isabet.olcu("boy") / MM_BOLU_M;
  const double parca_kg = parca.net_kg.value_or(0);
  if (boy_m == 0 || parca_kg == 0) return std::nullopt;

  const std::string tip = tip_sozcugu(isabet);
  const std::string kesit = isabet.metin("kesit");
  return Kalem{.objekt_id = fmt::format("RM-PRF-{}-{}", kesit, isabet.kalite),
               .ad = text::fill(isabet.kural.ad_kalibi, {{"tip", tip}, {"kesit", kesit}, {"kalite", isabet.kalite}}),
               .miktar = boy_m,
               .birim = "M",
               .net_kg = parca_kg / boy_m,
               .notlar = "türetilmiş hammadde"};
}

/// The rule's density, or else that of the part's grade, steel weighing the shop's.
double yogunluk(const Isabet& isabet) {
  return kalite::kalite_bilgisi(isabet.kalite, isabet.kural.yogunluk_kg_dm3, isabet.hammadde_ayari).yogunluk_kg_dm3;
}

Kalem mil(const Isabet& isabet, double cap, double boy) {
  const std::string kesit = "ø" + num::general_comma(cap);
  return {.objekt_id = fmt::format("RM-PRF-{}-{}", kesit, isabet.kalite),
          .ad = fmt::format("Round bar {} - {}", kesit, isabet.kalite),
          .miktar = boy / MM_BOLU_M,
          .birim = "M",
          .net_kg = daire_alani(cap) * yogunluk(isabet) / MM_BOLU_M,
          .notlar = "türetilmiş hammadde: mil (işlenir)"};
}

/// With `alansiz`, a plate rule that reads a thickness alone gives a line of 0 m².
std::optional<Kalem> levha_ya_da_mil(Kalem& parca, const Isabet& isabet, bool alansiz = false) {
  const profil::TuretmeKurali& kural = isabet.kural;
  const double kalinlik = isabet.olcu("kalinlik");
  if (kalinlik == 0) return std::nullopt;

  const double en = isabet.olcu("en");
  const double boy = isabet.olcu("boy");
  const double cap = isabet.olcu("cap");
  const bool ebatli = en != 0 && boy != 0;
  if (cap != 0 && !ebatli && kural.tur == "Sac") return mil(isabet, cap, kalinlik);
  if (ebatli) parca.ebat_mm = std::minmax(en, boy);

  const double parca_kg = parca.net_kg.value_or(0);
  if (parca_kg == 0 && cap == 0 && !ebatli && !alansiz) return std::nullopt;
  const double kg_m2 = kalinlik * yogunluk(isabet);
  const double brut_mm2 = cap != 0 ? daire_alani(cap) : en * boy;
  const std::string tur_kodu = text::upper(text::left(kural.tur, 3));
  return Kalem{
      .objekt_id = fmt::format("RM-{}-{:g}-{}", tur_kodu, kalinlik, isabet.kalite),
      .ad = text::fill(kural.ad_kalibi, {{"kalinlik", num::general_comma(kalinlik)}, {"kalite", isabet.kalite}}),
      .miktar = parca_kg != 0 ? num::divide(parca_kg, kg_m2) : brut_mm2 / MM2_BOLU_M2,
      .birim = "M2",
      .net_kg = kg_m2,
      .notlar = "türetilmiş hammadde"};
}

Kalem& tamamla(Kalem& hammadde, const Kalem& parca, const Isabet& isabet) {
  hammadde.pos = "0001";
  hammadde.norm = isabet.kalite;
  hammadde.kaynak_satir = parca.kaynak_satir;
  hammadde.miktar = num::round(hammadde.miktar, MIKTAR_BASAMAGI);
  hammadde.net_kg = num::round(hammadde.net_kg, KG_BASAMAGI);
  hammadde.ad_turetilmis = true;
  return hammadde;
}

/// A part whose material cell is a sheet's description, "Sheet 10 mm - S355J2", is cut from that sheet: a plate line
/// of its thickness, whose area comes from the part's weight, or else from its contour or model in the analysis.
std::optional<Kalem> malzemesinden(const Kalem& parca, const profil::Profil& profil, const Json& hammadde_ayari) {
  if (text::is_blank(parca.norm)) return std::nullopt;
  const malzeme::Malzeme malzeme = malzeme::malzeme_ayristir(parca.norm, profil);
  if (!malzeme.taninan || malzeme.tur != "Sac" || malzeme.kalinlik.value_or(0) <= 0) return std::nullopt;
  const double kalinlik = *malzeme.kalinlik;
  const double kg_m2 = kalinlik * kalite::kalite_bilgisi(malzeme.kalite, std::nullopt, hammadde_ayari).yogunluk_kg_dm3;
  const double parca_kg = parca.net_kg.value_or(0);
  return Kalem{.pos = "0001",
               .objekt_id = fmt::format("RM-SAC-{:g}-{}", kalinlik, malzeme.kalite),
               .ad = text::trim(parca.norm),
               .miktar = num::round(parca_kg != 0 ? num::divide(parca_kg, kg_m2) : 0, MIKTAR_BASAMAGI),
               .birim = "M2",
               .net_kg = num::round(kg_m2, KG_BASAMAGI),
               .norm = malzeme.kalite,
               .notlar = "türetilmiş hammadde: malzeme sütunundan",
               .kaynak_satir = parca.kaynak_satir};
}

std::optional<Kalem> hammaddesi(Kalem& parca, const profil::Profil& profil, const Json& hammadde_ayari) {
  std::optional<Isabet> yalniz_kalinlik;
  for (const auto& kural : profil.hammadde_turetme) {
    Match eslesme = kural->eslestir(parca.ad, parca.norm);
    if (!eslesme) continue;
    Isabet isabet{*kural, std::move(eslesme), text::trim(parca.norm), hammadde_ayari};
    auto hammadde = kural->cubuk ? cubuk(parca, isabet) : levha_ya_da_mil(parca, isabet);
    if (hammadde) return tamamla(*hammadde, parca, isabet);
    if (!kural->cubuk && !yalniz_kalinlik && isabet.olcu("kalinlik") != 0) yalniz_kalinlik.emplace(std::move(isabet));
  }
  // A thickness alone still says what the part is cut from, where no rule gives more: the analysis takes its area
  // from the part's contour or model, and without either the cutting check names the part.
  if (!yalniz_kalinlik) return malzemesinden(parca, profil, hammadde_ayari);
  auto hammadde = levha_ya_da_mil(parca, *yalniz_kalinlik, /*alansiz=*/true);
  return hammadde ? std::optional(tamamla(*hammadde, parca, *yalniz_kalinlik)) : std::nullopt;
}

/// Why a plate's sizes, as the part's name gives them, are beyond any plate; none when they are not.
std::optional<std::string> olculer_disi(const Kalem& parca, const Kalem& hammadde) {
  if (hammadde.birim != "M2") return std::nullopt;
  if (!parca.ebat_mm) return std::nullopt;
  for (const double kenar : {parca.ebat_mm->first, parca.ebat_mm->second}) {
    if (auto sorun = depo::sinir_disi(depo::sinir("liste.levha_kenari_mm"), Json(kenar)))
      return fmt::format("kenar {:g} mm: {}", kenar, *sorun);
  }
  return std::nullopt;
}

}  // namespace

int hammadde_turet(Bom& bom, const profil::Profil& profil, const Json& hammadde_ayari) {
  int eklenen = 0;
  // Without rules, only a part's material cell can say what it is cut from.
  const bool kurali_var = !profil.hammadde_turetme.empty();
  // A list names many bought items alike, and whether a rule reads a part depends only on its name and norm: a name
  // and norm that no rule reads are not read again.
  std::unordered_set<std::string> kuralsizlar;
  for (Kalem* parca : bom.kalemler()) {
    if (parca->seviye == 0 || !parca->cocuklar.empty() || parca->birim != "PC") continue;
    if (!kurali_var && text::is_blank(parca->norm)) continue;
    std::string anahtar = parca->ad + '\0' + parca->norm;
    if (kuralsizlar.contains(anahtar)) continue;
    auto hammadde = hammaddesi(*parca, profil, hammadde_ayari);
    if (!hammadde && !profil.hammadde_kesimi_mi(parca->ad, parca->norm)) kuralsizlar.insert(std::move(anahtar));
    if (hammadde) {
      // A size beyond any plate is a misread or mistyped name; cut from it, the part would be priced by the hectare.
      if (const auto sorun = olculer_disi(*parca, *hammadde)) {
        bom.uyar(std::string(BOZUK_DOSYA), *parca,
                 fmt::format("'{}' adındaki levha ölçüsü olamaz ({}); hammaddesi türetilmedi", parca->ad, *sorun));
        parca->ebat_mm.reset();
        continue;
      }
      bom.ekle(*parca, std::move(*hammadde));
      ++eklenen;
    }
  }
  return eklenen;
}

}  // namespace morvel::turetme
