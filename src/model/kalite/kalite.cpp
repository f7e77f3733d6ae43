// Sorts grade texts into families by the standards' names, numbers and the shop's plain words, and weighs each.
#include "model/kalite/kalite.h"

#include <array>
#include <cmath>
#include <string>

#include "base/cache.h"
#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "model/kalite/adlar.h"

namespace morvel::kalite {
namespace {

using enum KaliteAilesi;

/// A family's pattern and its density in kg/dm³; 0 is the shop's steel.
struct AileDeseni {
  KaliteAilesi aile;
  Regex desen;
  double yogunluk_kg_dm3;
};

/// Densities of the families whose weight is not that of the shop's steel, in kg/dm³.
constexpr double kPaslanmazYogunlugu = 7.9;
constexpr double kAluminyumYogunlugu = 2.7;
constexpr double kBakirYogunlugu = 8.9;
constexpr double kPirincYogunlugu = 8.5;
constexpr double kBronzYogunlugu = 8.8;

/// Grades whose own density is not their family's, by their one name (kalite_anahtari), in kg/dm³: the molybdenum of
/// the 316 stainless steels (EN 10088-1) and the magnesium of the 5000 aluminium alloys (EN 573) weigh otherwise.
struct KaliteYogunlugu {
  std::string_view anahtar;
  double yogunluk_kg_dm3;
};
constexpr KaliteYogunlugu kKaliteYogunluklari[] = {
    {"1.4401", 8.0}, {"1.4404", 8.0}, {"1.4571", 8.0}, {"EN AW-5083", 2.66}, {"EN AW-5754", 2.67},
};

/// The grade's own density, where its family's is not its own; a temper after the name does not change it.
std::optional<double> kalitenin_yogunlugu(std::string_view anahtar) {
  for (const auto& [ad, yogunluk] : kKaliteYogunluklari) {
    if (anahtar == ad || (anahtar.starts_with(ad) && anahtar[ad.size()] == '-')) return yogunluk;
  }
  return std::nullopt;
}

// The first pattern that matches the plain grade decides, so a narrow name stands before the wide one that would
// swallow it: "AISI 1045" is a carbon steel before "AISI" alone is stainless, brass before copper, "Alaşımlı çelik"
// before aluminium's "AL".
const std::array<AileDeseni, 9>& aileler() {
  static const std::array<AileDeseni, 9> kAileler{{
      {kAsinma, Regex(R"(HARDOX|KRSW|XAR|RAEX|DILLIDUR|QUARD|ABREX|CREUSABRO|NM\d{3}|AR\d{3}|HB\d{3})"), 0},
      // SAE and AISI carbon and alloy steels have four digits; AISI 2xx to 4xx are stainless.
      {kCelik,
       Regex(R"(^(AISI|SAE)-?(10|11|12|13|15|41|43|46|51|52|61|86|87|92)\d{2}[A-Z]?$|^4[13]\d{2}[A-Z]?$|ALA[SŞ]IMLI)"),
       0},
      {kPaslanmaz,
       Regex(R"(1\.4\d{3}|AISI-?[2-4]\d{2}(?!\d)|^AISI$|^(SUS|SS)-?(3[0-24-9]\d|4[1-4]\d)|^3\d{2}(L|H|S|TI|LN)?$|)"
             R"(INOX|X\d+CR|PASLANMAZ|STAINLESS|EDELSTAHL|^V[24]A$|^S[34]\d{4}$|^KROM)"),
       kPaslanmazYogunlugu},
      {kAluminyum,
       Regex(
           R"(^AL|ALMG|EN-?AW|^AW-?\d{4}|^AA-?\d{4}|^3\.[0-4]\d{3}|^[56]\d{3}|)"
           R"(^(1050|1060|1070|1080|1100|1145|1199|1200|1235|1350|20\d{2}|3[01]0\d|7[01]\d{2})A?([-/]?[OFHTW]\d*)?$)"),
       kAluminyumYogunlugu},
      // Brass is copper with zinc (CuZn, CW5xx to CW7xx, 2.02xx to 2.05xx, UNS C2xxxx to C4xxxx), bronze with tin
      // or aluminium (CuSn, CuAl, CW3xx to CW4xx, 2.1xxx, UNS C5xxxx and C6xxxx).
      {kBakir, Regex(R"(CUZN|^CW[5-7]\d{2}|^2\.0[2-5]\d{2}|^MS\d{2}|^C[2-4]\d{4}$|PIRINC|PIRINÇ|PİRİNÇ|MESSING|BRASS)"),
       kPirincYogunlugu},
      {kBakir, Regex(R"(CUSN|CUAL|^CW[3-4]\d{2}|^2\.1\d{3}|^C[56]\d{4}$|BRONZ)"), kBronzYogunlugu},
      {kBakir, Regex(R"(^CU|^(E|SE|SF)-?CU|^CW\d{3}|^2\.[01]\d{3}|^C[17]\d{4}$|BAKIR|COPPER|KUPFER)"), kBakirYogunlugu},
      {kYapi,
       Regex(R"(^S\d{3}|^ST\d{2}|^DC0\d|^DD1\d|^DX5\d|^H[CX]\d{3}|^P\d{3}|^E\d{3}|^L\d{3}|^A36|^SS\d|)"
             R"(^1\.0(037|038|044|045|553|570|577|330|347|338|332|226)$|^(SPCC|SPHC|Q235|Q345|Q355)|)"
             R"(ÇELIK|CELIK|STEEL|^DKP|^HRP|SIYAHSAC|GALVANIZ)"),
       0},
      // Steels named by EN 10027: by composition (C45, 42CrMo4, 16MnCr5) or by a material number.
      {kCelik, Regex(R"(^C\d{2}[A-Z]?$|^\d{2}(CRMO|MNCR|CRNIMO|NICRMO|CRV|MNB|CRMOV|MNSI|SIMN)\d|^1\.[0-35-8]\d{3})"),
       0},
  }};
  return kAileler;
}

/// Two densities in kg/dm³ that are one: densities are written to the hundredth.
constexpr double kYogunlukPayi = 0.005;

bool ayni_yogunluk(double a, double b) { return std::abs(a - b) <= kYogunlukPayi; }

/// The first family whose pattern the grade matches; none for a grade of no family, or one written as a density.
const AileDeseni* aile_deseni(std::string_view kalite) {
  if (yazili_yogunluk(kalite)) return nullptr;
  const std::string metin = sade(kalite);
  for (const AileDeseni& aile : aileler()) {
    if (aile.desen.contains(metin)) return &aile;
  }
  return nullptr;
}

/// Grade texts whose one name is remembered: far more than the grades of a shop's price list and stock.
constexpr std::size_t kKimlikSiniri = 4096;

/// Whether one text is the other, or the other written more fully: "S235" is "S235JR" written short, but "1.43" is no
/// grade that "1.4301" belongs to.
bool kisasi_mi(const std::string& a, const std::string& b) {
  const std::string& kisa = a.size() <= b.size() ? a : b;
  const std::string& uzun = a.size() <= b.size() ? b : a;
  if (!uzun.starts_with(kisa)) return false;
  return uzun.size() == kisa.size() || !(uzun[kisa.size()] >= '0' && uzun[kisa.size()] <= '9');
}

}  // namespace

bool KaliteBilgisi::celik() const { return aile == kYapi || aile == kCelik || aile == kAsinma; }

double celik_yogunlugu(const Json& hammadde_ayari) {
  return json::if_truthy(hammadde_ayari, "yogunluk_kg_dm3").real_or(CELIK_YOGUNLUGU);
}

KaliteAilesi kalite_ailesi(std::string_view kalite) {
  if (kalite == YAPI_CELIGI || text::trim_view(kalite).empty()) return kYapi;
  const AileDeseni* aile = aile_deseni(kalite);
  return aile ? aile->aile : kDiger;
}

std::optional<double> yazili_yogunluk(std::string_view kalite) {
  static const Regex kYogunluk(R"(^\s*(?P<sayi>\d+(?:[.,]\d+)?)\s*kg\s*/\s*dm(?:³|3)\s*$)", Regex::kIgnoreCase);
  const Match eslesme = kYogunluk.match(kalite);
  if (!eslesme) return std::nullopt;
  const std::optional<double> yogunluk = num::parse_typed(eslesme["sayi"]);
  return yogunluk && *yogunluk >= EN_AZ_YOGUNLUK && *yogunluk <= EN_COK_YOGUNLUK ? yogunluk : std::nullopt;
}

std::string malzeme_kalitesi(std::string_view kalite, std::optional<double> kendi_yogunlugu,
                             const Json& hammadde_ayari) {
  if (!text::trim_view(kalite).empty() || !kendi_yogunlugu || !(*kendi_yogunlugu > 0)) return std::string(kalite);
  // A model that says it weighs as steel is steel, whether by the textbook's figure or the shop's.
  if (ayni_yogunluk(*kendi_yogunlugu, CELIK_YOGUNLUGU) ||
      ayni_yogunluk(*kendi_yogunlugu, celik_yogunlugu(hammadde_ayari))) {
    return std::string(kalite);
  }
  return yogunluk_adi(*kendi_yogunlugu);
}

KaliteBilgisi kalite_bilgisi(std::string_view kalite, std::optional<double> kendi_yogunlugu,
                             const Json& hammadde_ayari) {
  if (text::trim_view(kalite).empty()) {
    const std::string yogunlugunun = malzeme_kalitesi(kalite, kendi_yogunlugu, hammadde_ayari);
    if (!yogunlugunun.empty()) return kalite_bilgisi(yogunlugunun, kendi_yogunlugu, hammadde_ayari);
  }
  KaliteBilgisi bilgi{.aile = kalite_ailesi(kalite), .anahtar = kalite_anahtari(kalite)};
  const AileDeseni* aile = kalite == YAPI_CELIGI ? nullptr : aile_deseni(kalite);
  const std::optional<double> yazili = yazili_yogunluk(kalite);
  // A grade written as its density names no family, but what it weighs is known.
  bilgi.tanindi = bilgi.aile != kDiger || yazili;
  const double aile_yogunlugu =
      aile ? kalitenin_yogunlugu(bilgi.anahtar).value_or(aile->yogunluk_kg_dm3) : yazili.value_or(0);
  if (kendi_yogunlugu && *kendi_yogunlugu > 0) {
    bilgi.yogunluk_kg_dm3 = *kendi_yogunlugu;
  } else if (aile_yogunlugu > 0) {
    bilgi.yogunluk_kg_dm3 = aile_yogunlugu;
  } else {
    bilgi.yogunluk_kg_dm3 = celik_yogunlugu(hammadde_ayari);
  }
  return bilgi;
}

std::string grup_kalitesi(std::string_view kalite, bool yapi_birlestir) {
  if (kalite_ailesi(kalite) == kYapi) return std::string(yapi_birlestir ? YAPI_CELIGI : kalite);
  return kalite_anahtari(kalite);
}

std::string kalite_kimligi(std::string_view kalite) {
  // Price lists and stock are matched row by row against every grade of a job: each text is sorted once.
  static Cache<std::string, std::string> kimlikler(kKimlikSiniri);
  return kimlikler.get_or_compute(kalite, [&] { return sade(kalite_anahtari(kalite)); });
}

bool ayni_kalite(std::string_view a, std::string_view b) { return a == b || kalite_kimligi(a) == kalite_kimligi(b); }

bool kalite_uyar(std::string_view belge, std::string_view malzeme) {
  if (belge == YAPI_CELIGI) return kalite_ailesi(malzeme) == KaliteAilesi::kYapi;
  if (malzeme == YAPI_CELIGI) return kalite_ailesi(belge) == KaliteAilesi::kYapi;
  if (sade(belge).empty() || sade(malzeme).empty()) return true;
  return kisasi_mi(sade(belge), sade(malzeme)) || kisasi_mi(kalite_kimligi(belge), kalite_kimligi(malzeme));
}

}  // namespace morvel::kalite
