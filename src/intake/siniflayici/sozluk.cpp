// The words by which a parts list names a bought part in plain language, whatever the customer's profile.
#include <algorithm>

#include "base/regex.h"
#include "intake/siniflayici/siniflayici.h"

namespace morvel::siniflayici {
namespace {

/// Things a shop buys, in English, German and Turkish. Each stands as a whole word; a plural counts.
constexpr std::string_view SATINALMA_SOZCUKLERI[] = {
    R"(power suppl(y|ies)|\bpsu\b|netzteil\w*|g[üu][çc] kayna[ğg][ıi])",
    R"(\bswitch(es)?\b|schalter\b|\bşalter\b|\banahtar\b|push ?buttons?|\bbuton\b)",
    R"(\blcd\b|\bdisplay\b|\bekran\b)",
    R"(\bbearings?\b|kugellager\b|w[äa]lzlager\b|\brulman\w*)",
    R"(\bbelts?\b|zahnriemen\b|\briemen\b|\bkay[ıi][şs]\w*)",
    R"(\bmotors?\b|\bmot[oö]r\b|getriebemotor\b)",
    R"(\brelays?\b|\brelais\b|\br[öo]le\b|\bsensors?\b|\bsens[öo]r\b|\bfuses?\b|\bsigorta\b)",
    R"(\bcables?\b|\bkabel\b|\bkablo\b|\bconnectors?\b|\bstecker\b|\bkonnekt[öo]r\b)",
    R"(\bgrease\b|\blubricant\b|\bschmierfett\b|\bfett\b|\bgres\b)",
    R"(\bjacks?\b|wagenheber\b|\bkriko\b)",
    R"(\bscrews?\b|\bbolts?\b|\bnuts?\b|\bwashers?\b|\brivets?\b|threaded rods?|schrauben?\b|muttern?\b|)"
    R"(\bc[ıi]vata\w*|\bsomun\w*|\brondela\w*|\bper[çc]in\w*)",
};

/// What a shop makes. After a bought part's word it names the made part that carries or covers it: a bearing housing,
/// a motor mounting plate, a belt cover.
constexpr std::string_view URETIM_SOZCUKLERI =
    R"(\b(plates?|spacers?|housings?|covers?|brackets?|holders?|mount(ing)?s?|supports?|frames?|box(es)?|panels?|)"
    R"(sheets?|guards?|shields?|windows?|flanges?|tubes?|bars?|shafts?|profiles?|trays?|ducts?|channels?|cabinets?|)"
    R"(enclosures?|rails?|platte|blech|geh[äa]use|halter(ung)?|abdeckung|deckel|rahmen|kanal|schrank|plaka|sac|kapak|)"
    R"(braket|tutucu|destek|g[öo]vde|[şs]ase|kutu|mil|boru|tava|dolap|pano)\b)";

struct Sozluk {
  std::vector<Regex> satinalma;
  Regex uretim{URETIM_SOZCUKLERI, Regex::kIgnoreCase};

  Sozluk() {
    for (const std::string_view desen : SATINALMA_SOZCUKLERI) satinalma.emplace_back(desen, Regex::kIgnoreCase);
  }
};

const Sozluk& sozluk() {
  static const Sozluk tek;
  return tek;
}

}  // namespace

bool satinalma_adi_mi(std::string_view ad) {
  const Sozluk& s = sozluk();
  std::optional<std::size_t> son;  // Where the last bought part's word ends.
  for (const Regex& desen : s.satinalma) {
    for (const Match& eslesme : desen.find_all(ad)) son = std::max(son.value_or(0), eslesme.end());
  }
  return son && !s.uretim.contains(ad.substr(*son));
}

}  // namespace morvel::siniflayici
