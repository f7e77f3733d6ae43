// Makes items of rows: the part of reading that spreadsheets and PDF lists share.
#include "host/oku/satir.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "base/unit.h"
#include "formats/xlsx/notation.h"
#include "host/oku/oku.h"
#include "services/depo/depo.h"

namespace morvel::oku {
namespace {

constexpr std::pair<std::string_view, Alan> ALANLAR[] = {
    {"seviye", &Satir::seviye},
    {"ebeveyn", &Satir::ebeveyn},
    {"kategori", &Satir::kategori},
    {"objekt_id", &Satir::objekt_id},
    {"ad", &Satir::ad},
    {"miktar", &Satir::miktar},
    {"birim", &Satir::birim},
    {"pos", &Satir::pos},
    {"rev", &Satir::rev},
    {"cizim_no", &Satir::cizim_no},
    {"cizim_rev", &Satir::cizim_rev},
    {"net_kg", &Satir::net_kg},
    {"malzeme", &Satir::malzeme},
    {"norm", &Satir::norm},
    {"kaplama", &Satir::kaplama},
    {"dokumanlar", &Satir::dokumanlar},
    {"not1", &Satir::not1},
    {"not2", &Satir::not2},
};

/// "UGD/1234567/00;UGM/..."
std::vector<Dokuman> dokumanlar(const Cell& hucre) {
  std::vector<Dokuman> belgeler;
  for (const std::string& belge : text::split(hucre.text_or_empty(), ";")) {
    if (text::is_blank(belge)) continue;
    std::vector<std::string> parcalar = text::split(belge, "/", 2);
    parcalar.resize(3);
    belgeler.push_back({text::trim(parcalar[0]), text::trim(parcalar[1]), text::trim(parcalar[2])});
  }
  return belgeler;
}

/// A unit of mass, or nothing for a word that is none.
std::optional<unit::Unit> agirlik_birimi(std::string_view ad) {
  const auto birim = unit::find(ad);
  return birim && birim->kind == unit::Kind::kMass ? birim : std::nullopt;
}

/// The unit that a weight column's header names, "Mass (g)", "Gewicht [kg]" or "Weight lbs", with what it is
/// written as; kg where the header names none.
struct BaslikBirimi {
  double kg = 1;
  std::string yazilan;
};

BaslikBirimi baslik_birimi(std::string_view baslik) {
  static const Regex PARANTEZ(R"([(\[]\s*([^()\[\]]*?)\s*[)\]]\s*$)");
  static const Regex SON_KELIME(R"((?:^|[\s/_-])(\p{L}+)\.?\s*$)");
  if (const Match parantez = PARANTEZ.search(baslik)) {
    const auto birim = agirlik_birimi(parantez[1]);
    return {birim ? birim->factor : 1, parantez[1]};
  }
  if (const Match kelime = SON_KELIME.search(baslik)) {
    if (const auto birim = agirlik_birimi(kelime[1])) return {birim->factor, kelime[1]};
  }
  return {};
}

/// A cell that says only that it has no value: a dash, as lists write it for "none".
bool bos_isaretli(const Cell& hucre) {
  static const Regex CIZGI(R"([-–—]+)");
  return static_cast<bool>(CIZGI.full_match(text::trim(hucre.text_or_empty())));
}

/// A number cell as written: its number, and the unit written behind it ("2,1m", "0.1 m", "850 g"), if any.
struct YazilanMiktar {
  std::optional<double> deger;
  std::string birim;
  std::string sorun = {};  ///< Why a number written there was refused.
};

YazilanMiktar birimli_oku(const Cell& hucre, const ListeBicimi& bicim) {
  if (auto okunan = profil::hucre_sayisi(hucre, bicim.sayi_bicimi); okunan.deger || !okunan.sorun.empty())
    return {okunan.deger, "", okunan.sorun};
  static const Regex BIRIMLI(R"(([-+]?[\d.,]*\d)\s*([^\d\s].*?))");
  const Match eslesme = BIRIMLI.full_match(metni(hucre));
  if (!eslesme) return {};
  const profil::HucreSayisi okunan = profil::hucre_sayisi(Cell(eslesme[1]), bicim.sayi_bicimi);
  return {okunan.deger, eslesme[2], okunan.sorun};
}

/// A weight cell: a number in the unit of its column's header, `baslik_kg` kg (1 where it names none), or one written
/// with its own unit of mass, "0,85 kg", "850 g" or "2 lbs".
profil::HucreSayisi agirlik_oku(const Cell& hucre, const ListeBicimi& bicim, double baslik_kg) {
  const YazilanMiktar okunan = birimli_oku(hucre, bicim);
  if (!okunan.sorun.empty() || !okunan.deger) return {std::nullopt, okunan.sorun};
  if (okunan.birim.empty()) return {unit::in_own_unit(*okunan.deger, {unit::Kind::kMass, baslik_kg})};
  const auto birim = agirlik_birimi(okunan.birim);
  if (!birim)
    return {std::nullopt, fmt::format("'{}' okunmadı: '{}' bir ağırlık birimi değil", metni(hucre), okunan.birim)};
  return {unit::in_own_unit(*okunan.deger, *birim)};
}

/// With its level and quantity still open, and the weight as read.
Kalem kalem_yap(const Satir& satir, const ListeBicimi& bicim, const profil::Profil& profil,
                std::optional<double> net_kg) {
  // Beside a material column, `norm` holds the sizes; they go into the name, where the derivation looks for them.
  const std::string olculer = bicim.malzeme_sutunu_var ? metni(satir.norm) : "";
  return {.pos = metni(satir.pos),
          .objekt_id = bicim.parca_no(satir.objekt_id),
          .rev = metni(satir.rev),
          .ad = text::join_non_empty({metni(satir.ad), olculer}, " "),
          .birim = bicim.birim_sutunu_var ? profil.birim(satir.birim) : "PC",
          .cizim_no = metni(satir.cizim_no),
          .cizim_rev = metni(satir.cizim_rev),
          .kategori = metni(satir.kategori),
          .net_kg = net_kg,
          .norm = metni(bicim.malzeme_sutunu_var ? satir.malzeme : satir.norm),
          .kaplama = metni(satir.kaplama),
          .notlar = text::join_non_empty({metni(satir.not1), metni(satir.not2)}, "; "),
          .dokumanlar = dokumanlar(satir.dokumanlar),
          .kaynak_satir = satir.no};
}

/// "Satır 5", and where the list goes on over several sheets "Satır 5 (Blatt 2)".
std::string satir_adi(const Satir& satir) {
  return satir.sayfa.empty() ? fmt::format("{}{}", SATIR_ONEKI, satir.no)
                             : fmt::format("{}{} ({})", SATIR_ONEKI, satir.no, satir.sayfa);
}

void uyar(Okuma& okuma, const Satir& satir, const ListeBicimi& bicim, std::string_view sorun,
          std::string_view tur = "OKUMA") {
  okuma.uyarilar.push_back({std::string(tur), bicim.parca_no(satir.objekt_id), metni(satir.ad),
                            fmt::format("{}: {}", satir_adi(satir), sorun)});
}

/// A workbook's cell holds at most so many characters, and the report cuts a longer text of the list there: the user
/// is told which, so that nothing is lost without a word.
void uzun_metinleri_uyar(const Kalem& kalem, Okuma& okuma, const Satir& satir, const ListeBicimi& bicim) {
  const std::pair<std::string_view, const std::string*> metinler[] = {
      {"ad", &kalem.ad}, {"parça no", &kalem.objekt_id}, {"not", &kalem.notlar}, {"norm", &kalem.norm}};
  for (const auto& [alan, metin] : metinler) {
    const std::size_t uzunluk = text::length(*metin);
    if (uzunluk <= xlsx::kMaxTextLength) continue;
    uyar(okuma, satir, bicim,
         fmt::format("{} {} karakter; çalışma kitabının bir hücresi {} karakter tutar, raporda kesik durur", alan,
                     uzunluk, xlsx::kMaxTextLength));
  }
}

/// A cell that the list could not mean as it reads: the item counts none, and the run has not done its job.
void reddet(Okuma& okuma, const Satir& satir, const ListeBicimi& bicim, std::string_view sorun) {
  uyar(okuma, satir, bicim, sorun, BOZUK_DOSYA);
}

/// A quantity written with its unit is counted in that unit, which says more than the column's. Where the unit
/// column says one of another kind, the user is told.
void birimi_uygula(Kalem& kalem, const YazilanMiktar& miktar, const profil::Profil& profil, Okuma& okuma,
                   const Satir& satir, const ListeBicimi& bicim) {
  if (miktar.birim.empty()) return;
  const std::string birim = profil.birim(miktar.birim);
  const auto yazilan = unit::find(birim), sutundaki = unit::find(kalem.birim);
  const bool ayni_tur = yazilan && sutundaki && yazilan->kind == sutundaki->kind;
  if (bicim.birim_sutunu_var && !kalem.birim.empty() && kalem.birim != birim && !ayni_tur) {
    uyar(okuma, satir, bicim,
         fmt::format("miktar birimiyle yazılmış ('{}'); birim sütunundaki {} yerine {} sayıldı", metni(satir.miktar),
                     kalem.birim, birim));
  }
  kalem.birim = birim;
}

/// The units of a list, each name looked up once: a long list writes few.
class Birimler {
 public:
  std::optional<unit::Unit> bul(const std::string& ad) {
    const auto [yer, yeni] = bulunan_.try_emplace(ad);
    if (yeni) yer->second = unit::find(ad);
    return yer->second;
  }

 private:
  std::unordered_map<std::string, std::optional<unit::Unit>> bulunan_;
};

/// The levels of a list, each as written read once: a long list writes few, and the profile's pattern is slow.
class Seviyeler {
 public:
  explicit Seviyeler(const profil::Profil& profil) : profil_(profil) {}

  std::optional<int> oku(const Cell& hucre) {
    // The profile reads a level from its cell's text alone.
    const auto [yer, yeni] = okunan_.try_emplace(hucre.text_or_empty());
    if (yeni) yer->second = profil_.seviye(hucre);
    return yer->second;
  }

 private:
  const profil::Profil& profil_;
  std::unordered_map<std::string, std::optional<int>> okunan_;
};

/// A quantity of length, area or mass is counted in metres, square metres or kilograms, and one of pieces in pieces:
/// "720 MM" is 0.72 M. A unit that is none of these cannot be counted: the item counts none, and the run fails naming
/// the row. The root's unit counts for nothing, and an empty one is the classification's to name.
void birime_cevir(Kalem& kalem, Okuma& okuma, const Satir& satir, const ListeBicimi& bicim, Birimler& birimler) {
  if (kalem.seviye == 0 || kalem.birim.empty()) return;
  const std::optional<unit::Unit> birim = birimler.bul(kalem.birim);
  if (!birim) {
    reddet(
        okuma, satir, bicim,
        fmt::format("birim '{}' bilinmiyor: adet, uzunluk, alan ya da ağırlık birimi değil; 0 sayıldı", kalem.birim));
    // Counted as none of anything, so that the classification does not name it again.
    kalem.miktar = 0;
    kalem.birim = "PC";
    return;
  }
  kalem.miktar = unit::in_own_unit(kalem.miktar, *birim);
  kalem.birim = unit::list_name(birim->kind);
}

/// The rows of the table of ranges for a quantity in each unit, found once for a list.
class MiktarSinirlari {
 public:
  MiktarSinirlari() {
    for (std::size_t i = 0; i < std::size(SINIRLAR); ++i) sinirlar_[i] = &depo::sinir(SINIRLAR[i].second);
  }

  /// None for a unit that has no bound of its own.
  const depo::Sinir* bul(std::string_view birim) const {
    for (std::size_t i = 0; i < std::size(SINIRLAR); ++i) {
      if (SINIRLAR[i].first == birim) return sinirlar_[i];
    }
    return nullptr;
  }

 private:
  static constexpr std::pair<std::string_view, std::string_view> SINIRLAR[] = {
      {"PC", "liste.adet"}, {"M", "liste.metre"}, {"M2", "liste.metrekare"}, {"KG", "liste.kg"}};
  std::array<const depo::Sinir*, std::size(SINIRLAR)> sinirlar_{};
};

/// A piece count must be whole, and no quantity may pass what a shop would make: either would be cut as some other
/// count than the list says. The item then counts none, and the run fails naming the row.
void miktari_denetle(Kalem& kalem, Okuma& okuma, const Satir& satir, const ListeBicimi& bicim,
                     const MiktarSinirlari& sinirlar) {
  const depo::Sinir* sinir = sinirlar.bul(kalem.birim);
  if (!sinir) return;
  if (const auto sorun = depo::sinir_disi(*sinir, Json(kalem.miktar))) {
    reddet(okuma, satir, bicim,
           fmt::format("miktar '{}' {} için olamaz; {}; 0 sayıldı", metni(satir.miktar), kalem.birim, *sorun));
    kalem.miktar = 0;
  }
}

/// A header that names a unit other than kg is said once, and one whose unit is unknown too.
void agirlik_birimini_bildir(const ListeBicimi& bicim, Okuma& okuma) {
  const BaslikBirimi birim = baslik_birimi(bicim.agirlik_basligi);
  if (birim.yazilan.empty() || (birim.kg == 1 && agirlik_birimi(birim.yazilan))) return;
  if (!agirlik_birimi(birim.yazilan)) {
    okuma.uyarilar.push_back({"BIRIM", "", "",
                              fmt::format("Ağırlık sütununun başlığındaki birim bilinmiyor ('{}', başlık '{}'); "
                                          "birimsiz ağırlıklar kg sayıldı",
                                          birim.yazilan, bicim.agirlik_basligi)});
    return;
  }
  okuma.uyarilar.push_back({"BILGI", "", "",
                            fmt::format("Ağırlık sütunu '{}' birimiyle yazılmış; birimsiz ağırlıklar kg'a çevrildi",
                                        bicim.agirlik_basligi)});
}

/// How a message names the field of an item.
std::string_view alan_adi(std::string_view anahtar) {
  constexpr std::pair<std::string_view, std::string_view> ADLAR[] = {
      {"seviye", "seviye"}, {"objekt_id", "parça no"}, {"ad", "ad"},           {"miktar", "miktar"},
      {"birim", "birim"},   {"net_kg", "ağırlık"},     {"ebeveyn", "ebeveyn"}, {"malzeme", "malzeme"}};
  for (const auto& [alan, ad] : ADLAR) {
    if (alan == anahtar) return ad;
  }
  return anahtar;
}

/// The cell that marks a row as an item: its level's, or in a list whose part numbers carry the levels, that one.
const std::string* satirin_degersiz_seviyesi(const Satir& satir, const ListeBicimi& bicim) {
  if (const std::string* neden = satir.degersizler.find("seviye")) return neden;
  return bicim.seviye_numarada ? satir.degersizler.find("objekt_id") : nullptr;
}

/// Refuses each cell of a row that holds no value of its own, and empties it: the item goes without that value.
void degersizleri_reddet(Satir& satir, Okuma& okuma, const ListeBicimi& bicim) {
  for (const auto& [anahtar, neden] : satir.degersizler) {
    const Alan alan = alan_bul(anahtar);
    if (!alan) continue;
    const std::string_view sonuc = anahtar == "miktar"   ? "0 sayıldı"
                                   : anahtar == "net_kg" ? "ağırlıksız sayıldı"
                                                         : "boş sayıldı";
    reddet(okuma, satir, bicim, fmt::format("{} {}; {}", alan_adi(anahtar), neden, sonuc));
    satir.*alan = {};
  }
}

/// A row of sums under the list, by its word or by numbers without any name. A count of the rows above it, "9 items",
/// is one too: the word counts rows, and no part is named so.
bool toplam_satiri(const Satir& satir, const ListeBicimi& bicim) {
  static const Regex SATIR_SAYISI(
      R"(^(items?|positions?|lines?|rows?|entries|articles?|kalem(ler)?|satır|pozisyon|positionen|artikel|zeilen|)"
      R"(posten|éléments|lignes)\.?$)",
      Regex::kIgnoreCase);
  if (!metni(satir.objekt_id).empty()) return false;
  const std::string ad = metni(satir.ad);
  const bool sayili = birimli_oku(satir.miktar, bicim).deger.has_value();
  return toplam_sozcugu_mu(ad) || ((sayili || !metni(satir.net_kg).empty()) && ad.empty()) ||
         (sayili && SATIR_SAYISI.contains(ad));
}

/// A row without a level: a part of a list without levels is kept under its name or number, a total or a title is
/// skipped as what it is, and any other row is refused, since it would otherwise be lost.
std::optional<int> seviyesiz_satir(const Satir& satir, const ListeBicimi& bicim, const profil::Profil& profil,
                                   Okuma& okuma) {
  const std::string yazilan = metni(satir.seviye);
  if (yazilan.empty() && toplam_satiri(satir, bicim)) {
    okuma.atlananlar.push_back({satir.no, satir.sayfa, "toplam"});
    return std::nullopt;
  }
  const bool tek_metin = satir.dolu_hucre <= 1 && !birimli_oku(satir.miktar, bicim).deger;
  // A title, or a total whose words and figures stand in columns that are not read.
  const std::string_view bos_satir = satir.toplam_yazili ? "toplam" : "ara başlık";
  if (yazilan.empty() && tek_metin) {
    okuma.atlananlar.push_back({satir.no, satir.sayfa, std::string(bos_satir)});
    return std::nullopt;
  }
  const bool adli = !metni(satir.ad).empty() || !metni(satir.objekt_id).empty();
  if (yazilan.empty() && adli && profil.seviye_turu == profil::SeviyeTuru::duz) return 1;
  if (!adli) {
    okuma.atlananlar.push_back({satir.no, satir.sayfa, std::string(bos_satir)});
    return std::nullopt;
  }
  // Where the part number carries the level, it is the part number that the user left empty.
  const std::string_view bos = bicim.seviye_numarada ? "parça no boş, seviyesi yok" : "seviye boş";
  reddet(okuma, satir, bicim,
         yazilan.empty() ? fmt::format("{}; satır okunmadı", bos)
                         : fmt::format("seviye okunamadı ('{}'); satır okunmadı", yazilan));
  return std::nullopt;
}

/// Whether every unit that the items write is a number: a weight or a count read for the unit column.
bool sayili_birim_sutunu(std::span<const Satir> satirlar, Seviyeler& seviyeler, bool duz) {
  static const Regex SAYI(R"([-+]?[\d.,\s]*\d)");
  bool yazili = false;
  for (const Satir& satir : satirlar) {
    const std::string birim = metni(satir.birim);
    if (birim.empty() || !(seviyeler.oku(satir.seviye) || duz)) continue;
    if (!SAYI.full_match(birim) && !satir.birim.is_number()) return false;
    yazili = true;
  }
  return yazili;
}

/// Why a list gave no item: a list whose levels are written otherwise than the profile says reads as empty.
[[noreturn]] void bos_liste(std::span<const Satir> satirlar) {
  constexpr std::string_view BOS = "BOM boş: hiç kalem okunamadı";
  if (satirlar.empty()) throw InvalidValue("{}; başlığın altında satır yok", BOS);
  const auto* yazili = order::first_where(satirlar, [](const Satir& satir) { return !metni(satir.seviye).empty(); });
  if (!yazili) throw InvalidValue("{}; {} satırın seviye hücresi boş", BOS, satirlar.size());
  throw InvalidValue("{}; {} satırın hiçbirinde seviye okunamadı ({}: '{}'); seviye biçimi listeye uymuyor", BOS,
                     satirlar.size(), satir_adi(*yazili), metni(yazili->seviye));
}

}  // namespace

Alan alan_bul(std::string_view anahtar) {
  for (const auto& [ad, alan] : ALANLAR) {
    if (ad == anahtar) return alan;
  }
  return nullptr;
}

std::string metni(const Cell& hucre) {
  // A text is trimmed where it stands, without a copy of it first: a row asks this of a dozen cells.
  if (const std::string* metin = hucre.if_text()) return text::trim(*metin);
  return text::trim(hucre.text_or_empty());
}

bool toplam_sozcugu_mu(std::string_view metin) {
  static const Regex TOPLAM(
      R"(^(ara\s*)?(toplam|genel toplam|total|sub\s*total|grand total|sum|summe|zwischensumme|gesamt|somme)\b)",
      Regex::kIgnoreCase);
  return TOPLAM.contains(text::trim_view(metin));
}

std::string ListeBicimi::parca_no(const Cell& hucre) const {
  static const Regex GIRINTI(R"(^[.\-\s]+)");
  return seviye_numarada ? GIRINTI.replace(metni(hucre), "") : metni(hucre);
}

bool kaleme_benzer(const Satir& satir, const ListeBicimi& bicim) {
  // Where the number is also the level, an item without a number would otherwise vanish without a word.
  const bool parca_var = !metni(satir.objekt_id).empty() || (bicim.seviye_numarada && !metni(satir.ad).empty());
  const YazilanMiktar miktar = birimli_oku(satir.miktar, bicim);
  return parca_var && (miktar.deger.has_value() || !miktar.sorun.empty());
}

Okuma kalemleri_oku(std::span<const Satir> satirlar, const ListeBicimi& liste_bicimi, profil::ProfilPtr profil) {
  ListeBicimi bicim = liste_bicimi;
  // A unit column that no item fills is none. Its items are pieces, which is said once for the list: a warning on
  // each row would bury those that call for attention. In a list without levels, a row that names a part is an item.
  Seviyeler seviyeler(*profil);
  const bool duz = profil->seviye_turu == profil::SeviyeTuru::duz;
  bicim.birim_sutunu_var = bicim.birim_sutunu_var && std::ranges::any_of(satirlar, [&](const Satir& satir) {
                             const bool kalem = seviyeler.oku(satir.seviye) ||
                                                (duz && (!metni(satir.ad).empty() || !metni(satir.objekt_id).empty()));
                             return kalem && !metni(satir.birim).empty();
                           });
  Okuma okuma{profil};
  agirlik_birimini_bildir(bicim, okuma);
  if (bicim.birim_sutunu_var && sayili_birim_sutunu(satirlar, seviyeler, duz)) {
    // A column of numbers is no unit column, whatever its header: read for one, every row would be refused as damage.
    okuma.uyarilar.push_back(
        {"BIRIM", "", "",
         fmt::format("'{}' sütunu birim sütunu olarak okunmadı: hücreleri sayı, birim değil", bicim.birim_basligi)});
    bicim.birim_sutunu_var = false;
  }
  if (!bicim.birim_sutunu_var) {
    okuma.uyarilar.push_back({"BIRIM", "", "",
                              "Listenin birim sütunu yok ya da boş; miktarı birimiyle yazılmamış her kalem adet (PC) "
                              "sayıldı"});
  }
  // Each row's unit of weight is the header's where the cell names none.
  const double baslik_kg = baslik_birimi(bicim.agirlik_basligi).kg;
  const MiktarSinirlari sinirlar;
  Birimler birimler;
  std::vector<std::string> ebeveynler;
  okuma.kalemler.reserve(satirlar.size());
  for (const Satir& yazilan : satirlar) {
    if (const std::string* neden = satirin_degersiz_seviyesi(yazilan, bicim)) {
      reddet(okuma, yazilan, bicim, fmt::format("{}; satır okunmadı", *neden));
      continue;
    }
    // Only a row with cells that hold no value is copied, to empty them.
    std::optional<Satir> bosaltilan;
    if (!yazilan.degersizler.empty()) degersizleri_reddet(bosaltilan.emplace(yazilan), okuma, bicim);
    const Satir& satir = bosaltilan ? *bosaltilan : yazilan;
    auto seviye = seviyeler.oku(satir.seviye);
    if (!seviye) seviye = seviyesiz_satir(satir, bicim, *profil, okuma);
    if (!seviye) continue;
    const YazilanMiktar miktar = birimli_oku(satir.miktar, bicim);
    // An empty quantity is reported by the structural check, which also knows that the root needs none. A word in
    // a number cell, "four", is no number the list could mean.
    if (!miktar.sorun.empty()) {
      reddet(okuma, satir, bicim, fmt::format("miktar {}; 0 sayıldı", miktar.sorun));
    } else if (!miktar.deger && !metni(satir.miktar).empty() && !bos_isaretli(satir.miktar)) {
      reddet(okuma, satir, bicim, fmt::format("miktar okunamadı ('{}'): sayı değil; 0 sayıldı", metni(satir.miktar)));
    }
    const profil::HucreSayisi agirlik = agirlik_oku(satir.net_kg, bicim, baslik_kg);
    Kalem& kalem = okuma.kalemler.emplace_back(kalem_yap(satir, bicim, *profil, agirlik.deger));
    uzun_metinleri_uyar(kalem, okuma, satir, bicim);
    if (!agirlik.sorun.empty()) {
      reddet(okuma, satir, bicim, fmt::format("ağırlık {}; ağırlıksız sayıldı", agirlik.sorun));
    } else if (!kalem.net_kg && !metni(satir.net_kg).empty() && !bos_isaretli(satir.net_kg)) {
      reddet(okuma, satir, bicim,
             fmt::format("ağırlık okunamadı ('{}'): sayı değil; ağırlıksız sayıldı", metni(satir.net_kg)));
    }
    kalem.seviye = *seviye;
    kalem.miktar = miktar.deger.value_or(0);
    if (miktar.deger) birimi_uygula(kalem, miktar, *profil, okuma, satir, bicim);
    birime_cevir(kalem, okuma, satir, bicim, birimler);
    miktari_denetle(kalem, okuma, satir, bicim, sinirlar);
    ebeveynler.push_back(bicim.parca_no(satir.ebeveyn));
  }
  if (okuma.kalemler.empty()) bos_liste(satirlar);
  if (profil->seviye_turu == profil::SeviyeTuru::ebeveyn) ebeveyne_gore_diz(okuma, ebeveynler);
  return okuma;
}

}  // namespace morvel::oku
