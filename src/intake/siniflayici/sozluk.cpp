// The words by which a parts list names a bought part in plain language, whatever the customer's profile.
#include <tuple>
#include <utility>

#include "base/regex.h"
#include "intake/siniflayici/siniflayici.h"

namespace morvel::siniflayici {
namespace {

/// Things a shop buys, in English, German and Turkish, as lists name them. Each stands as a whole word; a plural
/// counts, and German compounds and Turkish endings where the stem is long enough not to be another word. Fasteners
/// and bearings are standard parts, steel through, so their solids weigh what the part does and no solid of theirs is
/// a blank to cut; of the rest the CAD solid tells nothing.
struct SatinalmaSozcugu {
  std::string_view desen;
  bool standart = false;
};

constexpr SatinalmaSozcugu SATINALMA_SOZCUKLERI[] = {
    // Electrics and electronics.
    {R"(power suppl(y|ies)|\bpsu\b|power (cords?|sockets?|inlets?|lines?)\b|netzteil\w*|g[üu][çc] kayna[ğg][ıi])"},
    {R"(\bswitch(es)?\b|schalter\b|\btaster\b|\bşalter\w*|\banahtar\b|push ?buttons?|\bbuton\w*)"},
    {R"(\blcd\b|\bdisplays?\b|touch ?screens?|\bbildschirm\w*|\bekran\b)"},
    {R"(\b(control(ler)?|main|mother|driver|relay|power|heater|bed) ?(boards?|modules?|panels?)\b|\bpcbs?\b|)"
     R"(\bplatine\b|\bsteuerung\w*|\b(kontrol|ana|s[üu]r[üu]c[üu]) ?kart\w*)"},
    {R"(\brelays?\b|\brelais\b|\br[öo]le\b|\bsensors?\b|\bsens[öo]r\w*|\bfuses?\b|\bsigorta\w*|\bencoders?\b|)"
     R"(\bendstops?\b|thermistors?\b|thermocouples?\b|thermoelement\w*|\btermist[öo]r\w*|\btermokupl\w*)"},
    {R"(\bcables?\b|\bkabel\w*|\bkablo\w*|\bwires?\b|\bdraht\w*|\blitze\b|\btel\b|\bharness(es)?\b|\bconnectors?\b|)"
     R"(\bstecker\w*|\bkonnekt[öo]r\w*|\bplugs?\b|\bsockets?\b(?! ?(head|cap|set))|\bterminals?\b|\bklemme\w*|\bklemens\w*)"},
    {R"(\bmotors?\b|\bmot[oö]r\w*|getriebemotor\w*|\bsteppers?\b|\bservos?\b|schrittmotor\w*)"},
    {R"(\bfans?\b|l[üu]fter\w*|\bventilat[oö]r\w*|\bheaters?\b|heater cartridges?|heizpatrone\w*|heizelement\w*|)"
     R"(\b[ıi]s[ıi]t[ıi]c[ıi]\w*|\brezistans\w*|\bheated beds?\b|\bhot ?beds?\b)"},
    {R"(\bleds?\b|\bled[- ]?(strips?|streifen)\b|\bled [şs]erit\w*|\blamps?\b|\bbulbs?\b|\blampe\b|\blamba\w*|)"
     R"(\bbatter(y|ies)\b|\bakkus?\b|\bak[üu]\b|\bbuzzers?\b)"},
    // Machine elements.
    {R"(\bbelts?\b|zahnriemen\w*|\briemen\b|\bkay[ıi][şs]\w*|\bchains?\b|\bkette\b|\bzincir\w*)"},
    {R"(\bpulleys?\b|riemenscheibe\w*|\bkasnak\w*|\bsprockets?\b|kettenrad\w*|\bgears?\b|zahnr[aä]d\w*|)"
     R"(\bdi[şs]li\w*)"},
    {R"(\bcouplers?\b|\bcouplings?\b|kupplung\w*|\bkaplin\w*)"},
    {R"(\bsprings?\b|\w*feder(n)?\b|\byay(ı|lar|ları)?\b)"},
    {R"(\bhinges?\b|scharnier\w*|\bmente[şs]e\w*)"},
    {R"(\bcast[eo]rs?\b|lenkrolle\w*|bockrolle\w*|\btekerlek\w*)"},
    {R"(\bo-? ?rings?\b|\bgaskets?\b|\bseals?\b|dichtung\w*|dichtring\w*|\bconta\w*|\bke[çc]e\w*|\bsimmer\w*)"},
    {R"(\bhandles?\b|\bknobs?\b|\bgriffe?\b|handgriff\w*|knopf\w*|\bkulp\w*|\btutama[kçc]\w*|\btopuz\w*)"},
    {R"(\bgrommets?\b|\b(cable )?glands?\b|kabelt[üu]lle\w*|verschraubung\w*|\brakor\w*)"},
    {R"(\bdrawer slides?\b|\b(telescopic|ball[- ]bearing) slides?\b|teleskopschiene\w*|schubladenausz[üu]g\w*|)"
     R"(\bteleskopik ray\w*|\b[çc]ekmece ray\w*)"},
    {R"(\bpadlocks?\b|\blocks?\b|\blatch(es)?\b|\bschloss\b|vorh[äa]ngeschloss\w*|\bkilit\w*)"},
    {R"(\bpneumatic\b|\bfittings?\b|\bvalves?\b|\bventil\b|\bvalf\w*|\bpn[öo]matik\w*|\bhoses?\b|schlauch\w*|)"
     R"(\bhortum\w*|\b(teflon|ptfe|silicone|rubber) (tubes?|tubing|hoses?)\b|\bnozzles?\b)"},
    {R"(\b(rubber )?feet\b|\bfoot (cushions?|pads?)\b|\bcushions?\b|\bbumpers?\b|gummipuffer\w*|gummif[üu](ß|ss)\w*|)"
     R"(\btampon\w*|\blastik aya[kğ]\w*)"},
    {R"(\bgrease\b|\blubricant\b|\bschmierfett\b|\bfett\b|\bgres\b)"},
    {R"(\bjacks?\b|wagenheber\b|\bkriko\b)"},
    // Standard parts.
    {R"(\bbearings?\b|kugellager\w*|w[äa]lzlager\w*|(steh|flansch|gleit)lager\w*|\brulman\w*|\bpillows?( blocks?)?\b|)"
     R"(\b\d{3,5}-?(zz|2rs|rs|2z)\b)",
     true},
    {R"(\bscrews?\b|\bbolts?\b|\bnuts?\b|\bwashers?\b|\brivets?\b|threaded rods?|schrauben?\b|muttern?\b|)"
     R"(unterlegscheibe\w*|\bc[ıi]vata\w*|\bsomun\w*|\brondela\w*|\bper[çc]in\w*|\bM\d{1,2}([.,]\d+)? ?[x×*] ?\d+)",
     true},
    // A fastener named by its designation alone, the standard's number and the size: "ISO 4032 M10", "ISO 7089 10",
    // "ISO 7093-1 10", "DIN 127 B10", "DIN 933 M8x30". Only fasteners' standards, as a beam's or a steel's number and
    // a size name no bought part.
    {R"(\b(ISO|DIN) ?-? ?(401[4-8]|402[6-9]|403[2-6]|4762|704[02]|7089|709[0-4]|7380|867[3-7]|8765|10511|)"
     R"(10642|12125|12126|125|126|127|128|439|912|91[3-6]|93[1-6]|963|965|975|976|982|985|6912|692[1-3]|798[45]|)"
     R"(7991|9021)(-\d)?(?!\d) ?([A-Z] ?)?M?\d)",
     true},
};

/// What a shop makes. After a bought part's word it names the made part that carries or covers it: a bearing housing,
/// a motor mounting plate, a belt cover, a fan guard. Turkish puts that word last and adds its ending ("Rulman
/// yatağı", "Motor sehpası", "Kayış kapağı"), so its stems take any ending.
constexpr std::string_view URETIM_SOZCUKLERI =
    R"(\b(plates?|spacers?|housings?|covers?|brackets?|holders?|mount(ing)?s?|supports?|frames?|box(es)?|panels?|)"
    R"(sheets?|guards?|shields?|windows?|flanges?|tubes?|bars?|shafts?|profiles?|trays?|ducts?|channels?|cabinets?|)"
    R"(enclosures?|rails?|stands?|bases?|legs?|braces?|bezels?|arms?|levers?|clips?|straps?|gussets?|stiffeners?|)"
    R"(lugs?|tabs?|cleats?|hooks?|blocks?|columns?|rollers?|hubs?)\b|)"
    R"(\b(plaka|sac|kapa[kğ]|braket|tutucu|deste[kğ]|g[öo]vde|[şs]ase|kutu|mil|boru|tava|dola[pb]|pano|sehpa|kaide|)"
    R"(yata[kğ]|muhafaza|flan[şs]|kanal|levha|konsol|ask[ıi]|gergi|aya[kğ]|lama|profil|ta[şs][ıi]y[ıi]c[ıi]|siper|)"
    R"(kulak|kol|klips|mandal)\w*)";

/// German joins the made part's word to the bought part's ("Motorhalterung", "Lüfterhalter"), so these are sought
/// from inside the bought part's word on.
constexpr std::string_view BITISIK_URETIM_SOZCUKLERI =
    R"((platte|blech|geh[äa]use|halter|abdeckung|deckel|rahmen|kanal|schrank|konsole|hebel|strebe|lasche|blende|)"
    R"(winkel|b[üu]gel)\w*)";

/// A standard's number, found in a name or a norm text.
constexpr std::string_view NORM_KODU = R"(\b(DIN|ISO|EN|ANSI|ASTM)\s?-?\s?\d{2,})";

struct Sozluk {
  std::vector<Regex> satinalma;
  Regex uretim{URETIM_SOZCUKLERI, Regex::kIgnoreCase};
  Regex bitisik_uretim{BITISIK_URETIM_SOZCUKLERI, Regex::kIgnoreCase};
  Regex norm{NORM_KODU, Regex::kIgnoreCase};
  /// Lists run a word into the figure beside it: "4025Fan", "M5 washer1", "625pillow".
  Regex bitisik_sozcuk{R"((?<=\p{L}{3})(?=\d)|(?<=\d)(?=\p{L}{3}))"};

  Sozluk() {
    for (const SatinalmaSozcugu& sozcuk : SATINALMA_SOZCUKLERI)
      satinalma.emplace_back(sozcuk.desen, Regex::kIgnoreCase);
  }
};

const Sozluk& sozluk() {
  static const Sozluk tek;
  return tek;
}

/// What the bought part's words of a name say: none where a made part's word follows the last of them. A standard
/// part is a name of none but standard parts' words: grease for a screw is no screw.
struct Sozcukler {
  bool satinalma = false;
  bool standart = true;  ///< every word found is a standard part's
};

Sozcukler satinalma_sozcukleri(std::string_view yazilan) {
  const Sozluk& s = sozluk();
  const std::string ad = s.bitisik_sozcuk.replace(yazilan, " ");
  Sozcukler sonuc;
  std::size_t bas = 0, sonu = 0;  // Of the bought part's word that ends last.
  for (std::size_t i = 0; i < s.satinalma.size(); ++i) {
    for (const Match& eslesme : s.satinalma[i].find_all(ad)) {
      sonuc.satinalma = true;
      sonuc.standart = sonuc.standart && SATINALMA_SOZCUKLERI[i].standart;
      if (eslesme.end() > sonu) std::tie(bas, sonu) = std::pair(eslesme.start(), eslesme.end());
    }
  }
  if (!sonuc.satinalma) return sonuc;
  const std::string_view metin = ad;
  if (s.uretim.contains(metin.substr(sonu)) || s.bitisik_uretim.contains(metin.substr(bas + 1))) return {};
  return sonuc;
}

}  // namespace

bool satinalma_adi_mi(std::string_view ad) { return satinalma_sozcukleri(ad).satinalma; }

bool celik_satinalma_adi_mi(std::string_view ad) {
  const Sozcukler sozcukler = satinalma_sozcukleri(ad);
  return sozcukler.satinalma && sozcukler.standart;
}

bool norm_kodu_var(std::string_view metin) { return sozluk().norm.contains(metin); }

bool standart_parca_adi_mi(std::string_view ad) { return norm_kodu_var(ad) || celik_satinalma_adi_mi(ad); }

}  // namespace morvel::siniflayici
