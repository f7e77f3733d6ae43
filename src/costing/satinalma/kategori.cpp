// The purchase category of a part, by the keywords in its name and norm.
#include "base/text.h"
#include "costing/satinalma/satinalma.h"

namespace morvel::satinalma {

// Sorts bought parts into categories by searching their name and norm for German, English and
// Turkish keywords, without regard to case. The rows of the table are tried from the top and the
// first match wins, so their order decides between categories; the purchase list is sorted by that
// same order.
std::span<const Kategori> KATEGORILER() {
  const auto anahtarlar = [](std::string_view desen) { return Regex(desen, Regex::kIgnoreCase); };
  // Built on the first call and kept until the program ends, so the patterns are compiled once and
  // the returned span stays valid.
  static const std::array<Kategori, 8> kTablo{{
      {"Bağlantı elemanı",
       anahtarlar(R"(\b(ISO|DIN)\s*\d|schraube|screw|bolt|mutter|nut\b|scheibe|washer|cıvata|civata|somun|pul\b|)"
                  R"(rondela|stift|pin\b|splint|niet|rivet|gewinde|thread|saplama|stud|dübel)")},
      {"Rulman / yatak", anahtarlar("lager|bearing|rulman|yatak|bushing|buchse|burç|burc|gleitlager")},
      {"Tahrik (motor / redüktör)",
       anahtarlar("motor|getriebe|gear ?box|redükt|reduct|kupplung|coupling|kaplin|riemen|belt|kayış|kayis|zahnrad|"
                  "pulley|kasnak|chain|kette|zincir")},
      {"Hidrolik / pnömatik",
       anahtarlar("hydraul|hidrol|pneumat|pnömat|zylinder|cylinder|silindir|ventil|valve|valf|schlauch|hose|hortum|"
                  "pumpe|pump|pompa|fitting|verschraubung|nipple|nipel")},
      {"Elektrik / sensör",
       anahtarlar("elektr|electr|kabel|cable|sensor|sensör|schalter|switch|şalter|stecker|connector|konnekt|leuchte|"
                  "lamp|magnet|solenoid|encoder|relais|relay|röle|contactor|kontaktör|kontaktor")},
      {"Sızdırmazlık / titreşim",
       // A gasket is a "conta", which begins "contact" and "container" but no word that goes on in c or i.
       anahtarlar(
           R"(dichtung|seal|\bconta(?![ci])|keçe|kece|o-ring|oring|gummi|rubber|kauçuk|kaucuk|dämpf|damper|puffer|)"
           R"(buffer|takoz|federn?\b|spring|yay\b)")},
      {"Kaynak / kesme sarfı", anahtarlar(R"(schweiß|weld|kaynak|elektrode|wire|tel\b|draht|gas\b)")},
      {"Standart parça", anahtarlar(R"(\b(EN|ISO|DIN|ANSI|ASME|JIS)\b)")},
  }};
  return kTablo;
}

std::string kategori(std::string_view ad, std::string_view norm) {
  // The space puts the norm at a word boundary, without which "DIN 912" after a name would not be
  // found.
  const std::string metin = text::join({ad, norm}, " ");
  for (const Kategori& aday : KATEGORILER()) {
    // "Motor cable" fits both the drive and the electrical row, and gets the drive category
    // because that row comes first.
    if (aday.desen.contains(metin)) return std::string(aday.ad);
  }
  return "Diğer";
}

}  // namespace morvel::satinalma
