// Tells the kind and sub-type of a fastener from the words and standards in its description.
#include "intake/baglanti/adimlar.h"
#include "intake/profil/profil.h"

namespace morvel::baglanti {
namespace {

// Sorts a fastener's description into a kind and a sub-type by searching it with regular
// expressions in a fixed order. `tur_tip` tries the built-in rules first, then those of the
// customer profile, and stops at the first pattern found anywhere in the text. The built-in table
// is compiled into a shared list on first use and only read after that. A description that no rule
// recognises still gets an answer: the kind DIGER, with its own leading words as the sub-type.
struct GenelKural {
  const char* tur;
  // Not a unique key: "Altı köşe somun" and "Altı köşe cıvata" each stand in two rows, which give
  // the same answer for different patterns.
  const char* tip;
  // A long pattern is written as adjacent raw strings that join with nothing between them. Each
  // piece but the last must therefore end in `|`, or its last alternative would fuse with the
  // first of the next piece.
  const char* desen;
};

/// The first hit decides, so the special nuts, washers and bolts stand before the general rule of their kind, and
/// the bought parts that only a fastener's word names (a lead screw, grease for a screw, a screw jack) before them all.
/// A word of a kind takes its plural too.
constexpr GenelKural GENEL_KURALLAR[] = {
    {DIGER, "Hareket vidası",
     R"(\b(extrusion|extruder|lead|ball|feed|worm|conveyor|compression|trapezoidal|acme|power) ?screws?\b|)"
     R"(kugelgewindetrieb|trapezgewindespindel|f[öo]rderschnecke|ekstr[üu]zyon vidas|sonsuz vida)"},
    {DIGER, "Yağ / gres", R"(\bgrease\b|\blubricant|schmierfett|\bfett\b|\bgres\b|\boil\b|\b[öo]l\b|\bya[ğg]\b)"},
    {DIGER, "Kriko", R"(\bjacks?\b|wagenheber|\bkriko)"},
    {SOMUN, "Kaynak somunu", R"(schwei[sß]mutter|weld(ing)? nut|kaynak somun)"},
    {SOMUN, "Perçin somunu", R"(blindnietmutter|nietmutter|rivet nut|rivnut|per[cç]in somun)"},
    {SOMUN, "Tırtıllı somun", R"(r[aä]ndelmutter|knurled nut|t[iı]rt[iı]ll[iı] somun)"},
    {SOMUN, "Emniyet (fiberli) somun",
     R"(sicherungsmutter|stoppmutter|lock ?nut|self-?locking|nyloc|fiberli|emniyet somun|)"
     R"(\bISO ?(7040|7042|10511|10512)\b|\bDIN ?(985|982)\b)"},
    {SOMUN, "Kapaklı somun", R"(hutmutter|cap nut|acorn nut|kapak somun|\bDIN ?1587\b)"},
    {SOMUN, "Kelebek somun", R"(fl[uü]gelmutter|wing nut|kelebek somun|\bDIN ?315\b)"},
    {SOMUN, "Çakma somun", R"(einschlagmutter|t-?nut|tee nut)"},
    {SOMUN, "Altı köşe somun", R"([ée]crou|tuerca|dado\b)"},
    {SOMUN, "Altı köşe somun",
     R"(skt[-\s]?mutter|sechskantmutter|hex(agon)? nut|\bM6M\b|\bISO ?(4032|4033|4034|8673|8674)\b|)"
     R"(\bDIN ?(934|439|936)\b|\bnuts?\b|muttern?\b|somun)"},
    {PUL, "Yaylı / emniyet rondelası",
     R"(spannscheibe|federring|federscheibe|spring washer|lock washer|nord-?lock|\bNL\b|\bFBB\b|)"
     R"(yayl[iı] (rondela|pul)|\bDIN ?(127|128|6796|7980|25201)\b)"},
    {PUL, "Tırnaklı rondela", R"(zahnscheibe|f[aä]cherscheibe|tooth(ed)? (lock )?washer|serrated|\bDIN ?6797\b)"},
    {PUL, "Pul / rondela",
     R"(scheibe|washer|rondel+[ae]|\bpul\b|\bBRB\b|\bHRSB\b|\bISO ?(7089|7090|7091|7092|7093|7094)\b|)"
     R"(\bDIN ?(125|126|134|433|440|1440|7349|7989|9021)\b)"},
    {CIVATA, "Havşa başlı cıvata",
     R"(senk(kopf)?schraube|countersunk|flat head|\bcsk\b|\bcs screw|hav[sş]a|\bISO ?(10642|2009|7046|14581)\b|)"
     R"(\bDIN ?(7991|963|965)\b)"},
    {CIVATA, "İmbus cıvata",
     R"(zylinderschraube|innensechskant|inbus|socket (head|cap)|cap screw|allen|cylinder(ical)? (head )?screw|)"
     R"(imbus|\bISO ?(4762|12474)\b|\bDIN ?(912|7984|6912)\b)"},
    {CIVATA, "Mercimek başlı cıvata", R"(linsen(kopf)?schraube|button head|pan head|\bISO ?(7380|7045|14583)\b)"},
    {CIVATA, "Saplama / dişli mil",
     R"(stiftschraube|gewindebolzen|gewindestange|threaded rod|tige filet[ée]e|goujon|\bstuds?\b|saplama|)"
     R"(di[sş]li mil|\bDIN ?(938|939|975|976|835)\b)"},
    {CIVATA, "Setskur",
     R"(gewindestift|madenschraube|set ?screw|grub screw|setskur|\bISO ?(4026|4027|4028|4029)\b|)"
     R"(\bDIN ?(913|914|915|916)\b)"},
    {CIVATA, "Bijon cıvatası", R"(radschraube|radbolzen|wheel (mounting )?bolt|bijon)"},
    {CIVATA, "Flanşlı cıvata", R"(flanschschraube|flange (head )?bolt|flange screw|\bDIN ?6921\b|\bISO ?4162\b)"},
    {CIVATA, "Altı köşe cıvata",
     R"(skt[-\s]?schr|sechskantschraube|hex(agon)?[\s-]?(head )?(screw|bolt)|\bM6S\b|\bMF6S\b|)"
     R"(\bISO ?(4014|4017|4018|8765|8676)\b|\bDIN ?(931|933|960|961)\b)"},
    {CIVATA, "Altı köşe cıvata", R"(\bvis\b.*\bH\b|vis (à|a) t[êe]te hexagonale)"},
    {CIVATA, "Cıvata", R"(schraube|\bscrews?\b|\bbolts?\b|\bvis\b|c[iı]vata)"},
    {DIGER, "Perçin", R"(blindniet|pop ?rivet|\brivets?\b|per[cç]in)"},
    {DIGER, "Kopilya", R"(splint|cotter pin|kopilya|\bISO ?1234\b|\bDIN ?94\b)"},
    {DIGER, "Pim",
     R"(zylinderstift|spannstift|spannh[uü]lse|dowel pin|spring pin|roll pin|\bpins?\b|pim|)"
     R"(\bISO ?(2338|8752|8734|13337)\b)"},
    {DIGER, "Segman", R"(sicherungsring|seeger|circlip|retaining ring|segman|\bDIN ?(471|472)\b)"},
    {CIVATA, "Mapa", R"([oö]se|eyebolt|ringschraube|\bDIN ?580\b)"},
};

// Returns the same list on each call, in table order, so the reference stays valid between calls.
// The static local is initialised once, even when several threads make the first call together.
const std::vector<profil::BaglantiTuru>& genel_kurallar() {
  static const auto DERLENMIS = [] {
    std::vector<profil::BaglantiTuru> kurallar;
    // Appending keeps the table's order, on which the first-hit rule of `tur_tip` depends.
    for (const auto& [tur, tip, desen] : GENEL_KURALLAR)
      kurallar.push_back({Regex(desen, Regex::kIgnoreCase), tur, tip});
    return kurallar;
  }();
  return DERLENMIS;
}

}  // namespace

// The profile can add rules but not override a built-in one, since its patterns are tried only
// after the whole table has failed.
TurTip tur_tip(std::string_view ad, const profil::Profil& profil) {
  // The description is searched as it stands: lower-casing would split the İ of "CİVATA" into i and a combining dot.
  for (const auto& kural : genel_kurallar()) {
    // "Hex nut DIN 985" fits both the lock nut rule, by its standard, and the later hexagon nut
    // rule, by its words; the earlier row wins and it becomes "Emniyet (fiberli) somun".
    if (kural.desen.contains(ad)) return {kural.tur, kural.tip};
  }
  for (const auto& kural : profil.baglanti_turleri) {
    if (kural->desen.contains(ad)) return {kural->tur, kural->tip};
  }
  // Cuts at whichever standard comes first: "Kelepçe DIN 3015" gives "Kelepçe". A search that
  // finds nothing yields `npos`, the largest value, so `min` ignores it, and with neither present
  // the whole description is kept.
  return {DIGER, std::string(ad.substr(0, std::min(ad.find(" ISO"), ad.find(" DIN"))))};
}

}  // namespace morvel::baglanti
