// One name for a grade written as an AISI, UNS, EN number or chemical name: the standards' own cross references.
#include "model/kalite/adlar.h"

#include <span>
#include <string>
#include <utility>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "model/kalite/kalite.h"

namespace morvel::kalite {
namespace {

using Ad = std::pair<std::string_view, std::string_view>;

// Each name in capitals, without spaces and hyphens, beside the EN name or number that shops buy by.
constexpr Ad kPaslanmazAdlari[] = {
    {"201", "1.4372"},
    {"301", "1.4310"},
    {"303", "1.4305"},
    {"304", "1.4301"},
    {"304L", "1.4307"},
    {"309S", "1.4833"},
    {"310S", "1.4845"},
    {"316", "1.4401"},
    {"316L", "1.4404"},
    {"316TI", "1.4571"},
    {"321", "1.4541"},
    {"409", "1.4512"},
    {"410", "1.4006"},
    {"420", "1.4021"},
    {"430", "1.4016"},
    {"441", "1.4509"},
    {"444", "1.4521"},
    {"V2A", "1.4301"},
    {"V4A", "1.4401"},
    {"X5CRNI1810", "1.4301"},
    {"X2CRNI189", "1.4307"},
    {"X2CRNI1911", "1.4306"},
    {"X5CRNIMO17122", "1.4401"},
    {"X2CRNIMO17122", "1.4404"},
    {"X6CRNIMOTI17122", "1.4571"},
    {"X6CRNITI1810", "1.4541"},
    {"X6CR17", "1.4016"},
    {"S30400", "1.4301"},
    {"S30403", "1.4307"},
    {"S31600", "1.4401"},
    {"S31603", "1.4404"},
    {"S43000", "1.4016"},
};

// Hyphens and spaces are gone from the looked-up text but the decimal sign is not, so names with a
// fraction stand here with a comma and with a point. The right side is the bare series number, to
// which aluminyum_adi adds "EN AW-".
constexpr Ad kAluminyumAdlari[] = {
    {"AL99,5", "1050A"},    {"AL99.5", "1050A"},     {"ALMN1CU", "3003"},     {"ALCU4MG1", "2024"},
    {"ALCU4MGSI", "2017A"}, {"ALMG1", "5005"},       {"ALMG2,5", "5052"},     {"ALMG2.5", "5052"},
    {"ALMG3", "5754"},      {"ALMG4,5MN", "5083"},   {"ALMG4.5MN", "5083"},   {"ALMG4,5MN0,7", "5083"},
    {"ALMGSI0,5", "6060"},  {"ALMGSI0.5", "6060"},   {"ALMGSI1", "6082"},     {"ALSI1MGMN", "6082"},
    {"ALMG1SICU", "6061"},  {"ALZN5,5MGCU", "7075"}, {"ALZNMGCU1,5", "7075"}, {"3.0255", "1050A"},
    {"3.0517", "3003"},     {"3.1325", "2017A"},     {"3.1355", "2024"},      {"3.3315", "5005"},
    {"3.3523", "5052"},     {"3.3535", "5754"},      {"3.3547", "5083"},      {"3.3206", "6060"},
    {"3.3211", "6061"},     {"3.2315", "6082"},      {"3.4365", "7075"},
};

// The right side is a finished name, returned as it stands: "E-Cu58" is looked up as "ECU58" and
// becomes "CW004A".
constexpr Ad kBakirAdlari[] = {
    {"CUETP", "CW004A"},     {"ECU", "CW004A"},    {"ECU58", "CW004A"},  {"CUOF", "CW008A"},   {"CUDHP", "CW024A"},
    {"SFCU", "CW024A"},      {"CUZN30", "CW505L"}, {"CUZN37", "CW508L"}, {"CUZN40", "CW509L"}, {"CUZN36PB3", "CW603N"},
    {"CUZN39PB3", "CW614N"}, {"CUSN5", "CW451K"},  {"CUSN6", "CW452K"},  {"CUSN8", "CW453K"},  {"2.0060", "CW004A"},
    {"2.0040", "CW008A"},    {"2.0090", "CW024A"}, {"2.0265", "CW505L"}, {"2.0321", "CW508L"}, {"2.0360", "CW509L"},
    {"2.0401", "CW614N"},    {"2.1020", "CW451K"}, {"2.1030", "CW453K"}, {"C10200", "CW008A"}, {"C11000", "CW004A"},
    {"C12200", "CW024A"},    {"C26000", "CW505L"}, {"C27200", "CW508L"}, {"C28000", "CW509L"}, {"C36000", "CW603N"},
    {"C38500", "CW614N"},    {"C51000", "CW451K"}, {"C52100", "CW453K"},
};

// "St 37-2" is looked up as "ST372" and becomes "S235JR". A grade that already has its EN name,
// such as "S355JR", needs no row, since a failed lookup keeps the text as written.
constexpr Ad kYapiAdlari[] = {
    {"1.0037", "S235JR"}, {"1.0038", "S235JR"}, {"ST37", "S235JR"},   {"ST372", "S235JR"},  {"RST372", "S235JR"},
    {"1.0044", "S275JR"}, {"ST442", "S275JR"},  {"1.0045", "S355JR"}, {"1.0553", "S355J0"}, {"1.0570", "S355J2"},
    {"1.0577", "S355J2"}, {"ST523", "S355J2"},  {"ST52", "S355J2"},   {"1.0330", "DC01"},   {"1.0347", "DC03"},
    {"1.0338", "DC04"},   {"1.0332", "DD11"},   {"1.0226", "DX51D"},
};

// Compares whole names, so "ALMG3" never answers for a longer name that begins with it. An empty
// result means not found; a found one points into the constant table and stays valid.
std::string_view bul(std::span<const Ad> adlar, std::string_view ad) {
  for (const auto& [yazilis, anahtar] : adlar) {
    if (yazilis == ad) return anahtar;
  }
  return {};
}

/// An aluminium grade as its EN AW name: "EN AW-6061" or, with a temper, "EN AW-6061-T6".
std::string aluminyum_adi(std::string_view iz) {
  if (const std::string_view seri = bul(kAluminyumAdlari, iz); !seri.empty()) return "EN AW-" + std::string(seri);
  // The hyphens are already gone: "EN AW-6061-T6" arrives as "ENAW6061T6" and splits into "6061"
  // and "T6". The A of "1050A" belongs to the series, not to the temper.
  static const Regex kSeri(R"(^(?:EN)?(?:AW|AA|AL)?(\d{4}A?)([OFHTW]\d*)?$)");
  const Match eslesme = kSeri.full_match(iz);
  if (!eslesme) return {};
  // The hyphen before the temper is put back because kalitenin_yogunlugu looks for it: "EN
  // AW-5754-H22" gets the density of "EN AW-5754" by it.
  return "EN AW-" + eslesme[1] + (eslesme[2].empty() ? "" : "-" + eslesme[2]);
}

/// A stainless grade as its EN number where the standard gives one, else as AISI.
std::string paslanmaz_adi(std::string_view iz) {
  static const Regex kAisi(R"(^(?:AISI|SUS|SS|TP)?(\d{3}(?:L|H|S|TI|LN)?)$)");
  if (const std::string_view ad = bul(kPaslanmazAdlari, iz); !ad.empty()) return std::string(ad);
  const Match eslesme = kAisi.full_match(iz);
  // An EN number such as "1.4301" ends here: it is no key of the table and no AISI form, and the
  // empty result makes kalite_anahtari keep it as written.
  if (!eslesme) return {};
  // The second lookup goes without the prefix: "SUS316L" is no key, but its "316L" gives "1.4404".
  // A number without a row, such as 305, becomes "AISI 305" whatever its prefix was.
  if (const std::string_view ad = bul(kPaslanmazAdlari, eslesme[1]); !ad.empty()) return std::string(ad);
  return "AISI " + eslesme[1];
}

}  // namespace

// Hyphens stay, since the family patterns and kalite_kimligi work on this form; kalite_anahtari
// drops them itself for its lookups.
std::string sade(std::string_view kalite) { return text::replace(text::upper(kalite), " ", ""); }

// yazili_yogunluk must be able to read this text back, so the unit here and its pattern there have
// to change together.
std::string yogunluk_adi(double kg_dm3) { return num::general(kg_dm3) + " kg/dm³"; }

std::string kalite_anahtari(std::string_view kalite) {
  // Comes first because a density belongs to no family and would otherwise keep its spelling: "2,7
  // kg/dm3" and "2.7 kg/dm³" would be two materials.
  if (const std::optional<double> yogunluk = yazili_yogunluk(kalite)) return yogunluk_adi(*yogunluk);
  const std::string iz = text::replace(sade(kalite), "-", "");
  std::string ad;
  // The family picks the table, so a new row takes effect only for a spelling that the patterns of
  // kalite_ailesi sort into that family.
  switch (kalite_ailesi(kalite)) {
    case KaliteAilesi::kAluminyum:
      ad = aluminyum_adi(iz);
      break;
    case KaliteAilesi::kPaslanmaz:
      ad = paslanmaz_adi(iz);
      break;
    case KaliteAilesi::kBakir:
      ad = bul(kBakirAdlari, iz);
      // A CW number without a row is already the one name, and is returned in its plain form: "cw
      // 617n" becomes "CW617N".
      if (ad.empty() && iz.starts_with("CW")) ad = iz;
      break;
    case KaliteAilesi::kYapi:
      ad = bul(kYapiAdlari, iz);
      break;
    default:
      break;
  }
  // The fallback is the caller's text with its case and spaces, not the stripped form;
  // kalite_kimligi evens those out when grades are compared.
  return ad.empty() ? std::string(kalite) : ad;
}

}  // namespace morvel::kalite
