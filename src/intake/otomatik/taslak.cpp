// The draft profile for a guess: the guessed layout and generic rules, laid over the wizard's template.
// profiller/genel.json holds the same generic rules for sources that have no layout; a test keeps the two alike.
#include <nlohmann/json.hpp>

#include "intake/otomatik/otomatik.h"
#include "intake/sihirbaz/sihirbaz.h"

namespace morvel::otomatik {
namespace {

/// The grades that plates and bars are cut from: steels, coated steels, stainless steels, aluminium by name, by its
/// four-digit series with or without EN AW, AA and temper, and by material number, copper and brass.
constexpr char METAL_KALITE[] =
    R"(^(S\d{3}|1\.\d{4}|E\d{3}|St\s?\d{2}|Hardox|XAR|Domex|Strenx|Weldox|DD1|DC0|DX5\d|P\d{3}|C\d{2}|42Cr|16Mn|)"
    R"(Q\d{3}|SS\d{3}|A36|A572|St37|St52|AISI|304|316|Al|EN\s?AW|AW-|AA\s?\d{4}|[1-8]\d{3}[A-Z]?(-[HTO]\d*)?$|)"
    R"(3\.\d{4}|Cu|CW\d{3}|2\.[01]\d{3}|Ms\s?\d{2}))";

/// "5 ... 200 x 300 mm"
constexpr char UC_NOKTALI_LEVHA[] =
    R"((?P<kalinlik>\d+(?:[,.]\d+)?)\s*\.\.\.\s*(?P<en>\d+(?:[,.]\d+)?)\s*x\s*(?P<boy>\d+(?:[,.]\d+)?)\s*mm)";

/// "L-profile 80x80x10 L=500"
constexpr char CUBUK[] =
    R"(^(?P<tip>Square tube|Rectangular tube|Round tube|I-profile IPE|I-profile|U-profile|L-profile|Round bar|)"
    R"(Flat bar|Hexagon bar|Pipe|Tube|RHS|SHS|CHS|IPE|HEA|HEB|UPN|UNP|Lama|Boru|Köşebent|Profil)\s+)"
    R"((?P<kesit>[\dx,.Øøh/]+)\s*(?:\.\.\.|L\s*=|l\s*=|length|boy)\s*(?P<boy>\d+(?:[,.]\d+)?)\s*(?:mm)?\b)";

/// "PL 5x200x300"
constexpr char UC_OLCULU_LEVHA[] =
    R"((?:^|\b)(?:PL|Plate|Sac|Blech|Sheet|Levha|t\s*=?)?\s*(?P<kalinlik>\d{1,2}(?:[,.]\d{1,2})?)\s*(?:mm)?\s*)"
    R"([x×*]\s*(?P<en>\d{2,5})\s*[x×*]\s*(?P<boy>\d{2,5})\b)";

struct MalzemeDeseni {
  const char* tur;
  const char* desen;
};

constexpr MalzemeDeseni MALZEME_DESENLERI[] = {
    {"Kare boru", R"(^(?:Square|Rectangular) tube\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
    {"Profil", R"(^(?:I-profile\s+(?P<kesit>IPE\s?\d+|\S+)|U-profile\s+(?P<kesit2>\S+)|)"
               R"((?:IPE|HEA|HEB|UPN|UNP)\s+(?P<kesit3>\S+))\s*-\s*(?P<kalite>.+)$)"},
    {"Köşebent", R"(^L-profile\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
    {"Yuvarlak çubuk", R"(^Round bar\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
    {"Lama", R"(^Flat bar\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
    {"Boru", R"(^(?:Pipe|Tube|Round tube|CHS)\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
    {"Profil", R"(^(?:RHS|SHS)\s+(?P<kesit>\S+)\s*-\s*(?P<kalite>.+)$)"},
};

Json birimler() {
  return {{"STÜCK", "PC"}, {"STUECK", "PC"}, {"ST", "PC"},   {"STK", "PC"}, {"PCS", "PC"}, {"PC.", "PC"},
          {"EA", "PC"},    {"EACH", "PC"},   {"ADET", "PC"}, {"AD", "PC"},  {"M²", "M2"},  {"QM", "M2"},
          {"SQM", "M2"},   {"MTR", "M"},     {"LFM", "M"},   {"KGS", "KG"}, {"LTR", "L"}};
}

Json kategori() {
  return {
      {"SATINALMA",
       {"buy", "purchas", "acheté", "achete", "kauf", "normteil", "satın", "satin", "standard", "commercial",
        "supplier", "zukauf", "bought"}},
      {"URETIM",
       {"make", "fabriqué", "fabrique", "fertigung", "eigenfertigung", "üretim", "uretim", "manufactur", "fabricated",
        "fertigteil", "machined"}},
      {"MONTAJ",
       {"sous-ensemble", "assembly", "assy", "baugruppe", "montaj", "weldment", "schweiß", "alt montaj", "subassembly",
        "phantom", "fantôme"}},
      {"HAMMADDE", {"matière première", "matiere premiere", "raw material", "rohmaterial", "hammadde", "raw"}},
  };
}

Json siniflama(Json blok) {
  blok["uretim_cizim_no"] = true;
  blok["uretim_dokuman_tipleri"] = Json::array({"UGD"});
  blok["satinalma_desenler"] = {R"(\bISO\s?\d)",       R"(\bDIN\s?\d)", R"(\bDRV\b)",
                                R"(\bEN\s?\d{4,5}\b)", R"(\bANSI\b)",   R"(\bASME\b)"};
  blok["satinalma_malzeme_desenleri"] = {R"(vz\.?$)", "verzinkt", "galvani",  "schwarz",   "blank",     "Gummi",
                                         "rubber",    R"(^St\.)", R"(^8\.8)", R"(^10\.9)", R"(^12\.9)", "^8 ",
                                         "^10 ",      "A2",       "A4",       "PA6",       "PU",        "NBR"};
  blok["kategori"] = kategori();
  blok["montaj_desenleri"] = {"weldment",  "Schweißteil", "Schweissteil", "kaynaklı", "assembly",
                              "Baugruppe", "montaj",      R"(\bASSY\b)",  "welded"};
  return blok;
}

Json genel_turetme() {
  // An angle's "80x80x10" also reads as a plate. A bar rule passes a part without a weight on to the next rule, so
  // standing first is not enough: the plate rule itself must refuse the names of bars.
  static const Regex ADLI_GRUP(R"(\(\?P<\w+>)");
  const std::string cubuk_olmayan_levha = "^(?!" + ADLI_GRUP.replace(CUBUK, "(?:") + ")(?s:.*?)" + UC_OLCULU_LEVHA;
  return {
      {{"desen", UC_NOKTALI_LEVHA}, {"kalite_deseni", METAL_KALITE}, {"tur", "Sac"}},
      {{"desen", CUBUK}, {"kalite_deseni", METAL_KALITE}, {"birim", "M"}, {"tur", "Profil"}},
      {{"desen", cubuk_olmayan_levha}, {"kalite_deseni", METAL_KALITE}, {"tur", "Sac"}},
  };
}

Json malzeme_desenleri(Json desenler) {
  for (const auto& [tur, desen] : MALZEME_DESENLERI) desenler.push_back({{"tur", tur}, {"desen", desen}});
  return desenler;
}

Json cizim_kaliplari() {
  return {{"DRW", "{cizim_no}*.pdf"},
          {"DXF", "{cizim_no}*.dxf"},
          {"CON", "{cizim_no}*CON*.dxf"},
          {"STP", "{cizim_no}*.stp"}};
}

Json seviye_anahtarlari(const Kurallar& kurallar) {
  if (kurallar.duz) return {{"seviye_turu", "duz"}};
  if (kurallar.ebeveyn) return {{"seviye_turu", "ebeveyn"}};
  if (kurallar.seviye == SeviyeYazimi::girinti)
    return {{"seviye_turu", "girinti"}, {"girinti_adim", kurallar.girinti_adim}};
  return {{"seviye_deseni", kurallar.seviye == SeviyeYazimi::noktali ? R"(^\.*(\d+)$)" : R"(^(\d+)(?:\.0)?$)"}};
}

Json nesne(const MetinEslemi& eslem) {
  Json sonuc = Json::object();
  for (const auto& [anahtar, deger] : eslem) sonuc[anahtar] = deger;
  return sonuc;
}

Json excel_blogu(const MetinEslemi& eslesme, const Kurallar& kurallar) {
  Json tanima = Json::array();
  for (const char* alan : {"objekt_id", "ad", "miktar"}) {
    if (const std::string* baslik = eslesme.find(alan)) tanima.push_back(*baslik);
  }
  Json kolonlar = nesne(eslesme);
  // Without levels, it is the part number that marks a row as an item.
  if (kurallar.duz || kurallar.ebeveyn) kolonlar["seviye"] = eslesme.value_or("objekt_id", "");
  return {{"tanima", tanima}, {"kolonlar", kolonlar}, {"sayi_bicimi", kurallar.sayi_bicimi}};
}

}  // namespace

Json profil_taslagi(Tahmin& tahmin, std::string_view ad) {
  if (!tahmin.kurallar) throw InvalidValue("Profil taslağı yapılamadı: başlık satırı ve seviye biçimi bulunamadı");
  const Kurallar& kurallar = *tahmin.kurallar;

  Json taslak = {{"ad", ad}, {"aciklama", "Otomatik tanınan format (doğrulanmadı)"}, {"otomatik", true}};
  taslak.update(sihirbaz::sablon());
  taslak.update(seviye_anahtarlari(kurallar));
  taslak["kok_seviyesi"] = kurallar.kok_seviyesi;
  taslak["birimler"] = birimler();
  taslak["kok"] = nesne(kurallar.kok);
  taslak["excel"] = excel_blogu(tahmin.eslesme, kurallar);
  taslak["siniflama"] = siniflama(json::at(taslak, "siniflama"));
  taslak["hammadde_turetme"] = genel_turetme();
  taslak["malzeme_desenleri"] =
      malzeme_desenleri(json::if_truthy(taslak, "malzeme_desenleri").value_or(json::empty_list()));
  taslak["cizim_kaliplari"] = cizim_kaliplari();

  tahmin.profil = std::make_shared<const Json>(taslak);
  return taslak;
}

}  // namespace morvel::otomatik
