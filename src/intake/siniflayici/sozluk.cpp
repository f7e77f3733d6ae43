// The words by which a parts list names a bought part in plain language, whatever the customer's profile.
#include <algorithm>

#include "base/regex.h"
#include "intake/siniflayici/siniflayici.h"

namespace morvel::siniflayici {
namespace {

/// Things a shop buys, in English, German and Turkish. Each stands as a whole word; a plural counts. Fasteners and
/// bearings are steel through, so their solids weigh what the part does; of the rest the CAD solid tells nothing.
struct SatinalmaSozcugu {
  std::string_view desen;
  bool celik = false;
};

constexpr SatinalmaSozcugu SATINALMA_SOZCUKLERI[] = {
    {R"(power suppl(y|ies)|\bpsu\b|netzteil\w*|g[üu][çc] kayna[ğg][ıi])"},
    {R"(\bswitch(es)?\b|schalter\b|\bşalter\b|\banahtar\b|push ?buttons?|\bbuton\b)"},
    {R"(\blcd\b|\bdisplay\b|\bekran\b)"},
    {R"(\bbearings?\b|kugellager\b|w[äa]lzlager\b|\brulman\w*)", true},
    {R"(\bbelts?\b|zahnriemen\b|\briemen\b|\bkay[ıi][şs]\w*)"},
    {R"(\bmotors?\b|\bmot[oö]r\b|getriebemotor\b)"},
    {R"(\brelays?\b|\brelais\b|\br[öo]le\b|\bsensors?\b|\bsens[öo]r\b|\bfuses?\b|\bsigorta\b)"},
    {R"(\bcables?\b|\bkabel\b|\bkablo\b|\bconnectors?\b|\bstecker\b|\bkonnekt[öo]r\b)"},
    {R"(\bgrease\b|\blubricant\b|\bschmierfett\b|\bfett\b|\bgres\b)"},
    {R"(\bjacks?\b|wagenheber\b|\bkriko\b)"},
    {R"(\bscrews?\b|\bbolts?\b|\bnuts?\b|\bwashers?\b|\brivets?\b|threaded rods?|schrauben?\b|muttern?\b|)"
     R"(\bc[ıi]vata\w*|\bsomun\w*|\brondela\w*|\bper[çc]in\w*)",
     true},
};

/// What a shop makes. After a bought part's word it names the made part that carries or covers it: a bearing housing,
/// a motor mounting plate, a belt cover. Turkish puts that word last and adds its ending ("Rulman yatağı", "Motor
/// sehpası", "Kayış kapağı"), German joins it to the word before ("Motorhalterung"), so their stems take any ending.
constexpr std::string_view URETIM_SOZCUKLERI =
    R"(\b(plates?|spacers?|housings?|covers?|brackets?|holders?|mount(ing)?s?|supports?|frames?|box(es)?|panels?|)"
    R"(sheets?|guards?|shields?|windows?|flanges?|tubes?|bars?|shafts?|profiles?|trays?|ducts?|channels?|cabinets?|)"
    R"(enclosures?|rails?|stands?|bases?|legs?)\b|)"
    R"((platte|blech|geh[äa]use|halter|abdeckung|deckel|rahmen|kanal|schrank|konsole)\w*|)"
    R"(\b(plaka|sac|kapa[kğ]|braket|tutucu|deste[kğ]|g[öo]vde|[şs]ase|kutu|mil|boru|tava|dola[pb]|pano|sehpa|kaide|)"
    R"(yata[kğ]|muhafaza|flan[şs]|kanal|levha|konsol|ask[ıi]|gergi|aya[kğ]|lama|profil|ta[şs][ıi]y[ıi]c[ıi]|siper)\w*)";

struct Sozluk {
  std::vector<Regex> satinalma;
  Regex uretim{URETIM_SOZCUKLERI, Regex::kIgnoreCase};

  Sozluk() {
    for (const SatinalmaSozcugu& sozcuk : SATINALMA_SOZCUKLERI)
      satinalma.emplace_back(sozcuk.desen, Regex::kIgnoreCase);
  }
};

const Sozluk& sozluk() {
  static const Sozluk tek;
  return tek;
}

/// What the bought part's words of a name say: none where a made part's word follows the last of them. Steel is a name
/// of none but steel's words: grease for a screw is no screw.
struct Sozcukler {
  bool satinalma = false;
  bool celik = true;  ///< every word found is steel's
};

Sozcukler satinalma_sozcukleri(std::string_view ad) {
  const Sozluk& s = sozluk();
  Sozcukler sonuc;
  std::size_t sonu = 0;  // Where the last bought part's word ends.
  for (std::size_t i = 0; i < s.satinalma.size(); ++i) {
    for (const Match& eslesme : s.satinalma[i].find_all(ad)) {
      sonuc.satinalma = true;
      sonuc.celik = sonuc.celik && SATINALMA_SOZCUKLERI[i].celik;
      sonu = std::max(sonu, eslesme.end());
    }
  }
  if (sonuc.satinalma && s.uretim.contains(ad.substr(sonu))) return {};
  return sonuc;
}

}  // namespace

bool satinalma_adi_mi(std::string_view ad) { return satinalma_sozcukleri(ad).satinalma; }

bool celik_satinalma_adi_mi(std::string_view ad) {
  const Sozcukler sozcukler = satinalma_sozcukleri(ad);
  return sozcukler.satinalma && sozcukler.celik;
}

}  // namespace morvel::siniflayici
