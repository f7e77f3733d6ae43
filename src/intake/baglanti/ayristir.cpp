// Reads a fastener description, either in the form of the standards ("ISO 4017-M12x40-8.8-A2K") or in free words.
#include <span>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "intake/baglanti/adimlar.h"

namespace morvel::baglanti {
namespace {

// Turns one description into a Baglanti. baglanti_ayristir settles the kind first, then tries the
// hyphenated form, and searches the free words field by field only when that form does not fit.
// The size found either way is last split into thread, diameter and length. What is not found
// stays empty, and `taninan` can turn false only in the free reading.
constexpr int EN_DUSUK_SOMUN_SINIFI = 4;
constexpr int EN_YUKSEK_SOMUN_SINIFI = 12;

/// Fills standard, size, class and coating from the hyphenated pieces; false when the description has another form.
bool standart_bicimi_oku(std::string_view ad, Baglanti& baglanti) {
  static const Regex TIRELI(R"((ISO|DIN)\s*\d+[A-Z]?-\S)", Regex::kIgnoreCase);
  static const Regex STANDART(R"(^(?P<tip>.+?)\s+(?P<standart>(?:EN\s+)?(?:ISO|DIN)\s*\d+)-(?P<kalan>.+)$)",
                              Regex::kIgnoreCase);
  if (!TIRELI.contains(ad)) return false;
  const Match eslesme = STANDART.match(ad);
  // Both false returns come before the first write, so the free reading starts with untouched
  // fields.
  if (!eslesme) return false;

  std::vector<std::string> parcalar = text::split(eslesme["kalan"], "-");
  for (std::string& parca : parcalar) parca = text::trim(parca);
  baglanti.standart = text::collapse_spaces(text::upper(eslesme["standart"]));
  baglanti.olcu = parcalar.front();

  auto kalan = std::span(parcalar).subspan(1);
  // A lone piece after the size is a material, not a class: "Scheibe ISO 7089-16-St" gives size
  // "16", no class and "St" as coating. With "M12x40-8.8-A2K" the class is "8.8" and "A2K" is left
  // for the coating.
  const bool yalniz_malzeme =
      kalan.size() == 1 && text::starts_with_any(text::lower(kalan.front()), {"st", "a2", "a4"});
  if (!kalan.empty() && !yalniz_malzeme) {
    baglanti.sinif = kalan.front();
    kalan = kalan.subspan(1);
  }
  baglanti.kaplama = text::join(kalan, "-");
  return true;
}

std::string standart_bul(std::string_view ad) {
  static const Regex STANDART(R"(\b((?:EN\s?)?(?:ISO|DIN)\s?\d+[A-Z]?)\b)", Regex::kIgnoreCase);
  static const Regex KURUM_VE_NUMARA(R"((ISO|DIN)\s?(\d))");
  const Match eslesme = STANDART.search(ad);
  // Gives one spelling to all: "din933" becomes "DIN 933". The pattern minds case, so the text is
  // put in capitals first.
  return eslesme ? KURUM_VE_NUMARA.replace(text::upper(eslesme[1]), R"(\1 \2)") : std::string();
}

std::string sinif_bul(std::string_view ad, std::string_view tur) {
  // "A2K" does not match, as the K denies the word boundary after "A2"; it is left to kaplama_bul.
  static const Regex DAYANIM(
      R"(\b((?:[4-9]|1[0-4])\.[0-9])(?=[A-Za-z\s,;]|$)|\b(\d{2,3}\s?HV)\b|\b(A[24](?:-\d+)?)\b)");
  static const Regex SOMUN_SINIFI(R"(\bM\d+\S*\s+(\d{1,2})\b(?!\.\d))");
  static const Regex SERTLIK(R"(\b(HV|HB)\s?(\d{2,3})\b|\b(\d{2,3})\s?(HV|HB)\b)");

  if (const Match dayanim = DAYANIM.search(ad)) return text::replace(dayanim[0], " ", "");
  // Only a nut's class may be a bare number after the thread, as the 10 in "M12 10". A number
  // outside 4 to 12 is passed over and the search goes on to hardness.
  if (const Match somun = tur == SOMUN ? SOMUN_SINIFI.search(ad) : Match()) {
    const int sinif = num::to_int(somun[1]);
    if (sinif >= EN_DUSUK_SOMUN_SINIFI && sinif <= EN_YUKSEK_SOMUN_SINIFI) return somun[1];
  }
  if (const Match sertlik = SERTLIK.search(ad)) return sertlik[2] + sertlik[3] + "HV";
  return {};
}

std::string kaplama_bul(std::string_view ad) {
  static const Regex KAPLAMA(
      R"(\b(vz\.?|verzinkt|galvani[sz]ed|flZn\S*|schwarz|black|blank|A2K?|A4|FZB|ZP|ZN|HDG|dacromet|geomet)\b)",
      Regex::kIgnoreCase);
  const Match eslesme = KAPLAMA.search(ad);
  return eslesme ? eslesme[1] : std::string();
}

void serbest_bicimi_oku(std::string_view ad, Baglanti& baglanti) {
  baglanti.standart = standart_bul(ad);
  baglanti.olcu = olcu_bul(ad);
  baglanti.sinif = sinif_bul(ad, baglanti.tur);
  baglanti.kaplama = kaplama_bul(ad);
  // A size alone is enough for a bolt, nut or washer; any other kind needs a standard as well.
  baglanti.taninan =
      !baglanti.olcu.empty() && (!baglanti.standart.empty() || text::is_one_of(baglanti.tur, {CIVATA, SOMUN, PUL}));
}

}  // namespace

Baglanti baglanti_ayristir(std::string_view ad, const profil::Profil& profil) {
  ad = text::trim_view(ad);
  auto [tur, tip] = tur_tip(ad, profil);
  Baglanti baglanti{.tur = std::move(tur), .tip = std::move(tip)};
  if (!standart_bicimi_oku(ad, baglanti)) serbest_bicimi_oku(ad, baglanti);

  auto [dis, cap, boy] = dis_cap_boy(baglanti.olcu, baglanti.standart, baglanti.tur, profil);
  baglanti.dis = std::move(dis);
  baglanti.cap = cap;
  baglanti.boy = boy;
  return baglanti;
}

}  // namespace morvel::baglanti
