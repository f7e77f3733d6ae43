// What a revision means for the shop: weight by class and by raw-material group, purchased quantities, drawings to
// check again, and the groups touched.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "analysis/analiz/analiz.h"
#include "base/error.h"
#include "base/log.h"
#include "base/number.h"
#include "base/text.h"
#include "documents/fark/eslestirme.h"
#include "intake/profil/profil.h"

namespace morvel::fark {
namespace {

constexpr Logger kLog("fark");

/// A raw-material group is listed when its weight moved by more than this, in kg.
constexpr double GRUP_ESIGI_KG = 0.05;
/// A purchased part is listed when its effective quantity moved by more than this.
constexpr double MIKTAR_ESIGI = 1e-6;
constexpr char YOL_AYRACI[] = " > ";

constexpr std::array<const char*, 3> ETKI_SINIFLARI{HAMMADDE, URETIM, SATINALMA};

std::map<std::string, double> sinif_kg(const Bom& b) {
  std::map<std::string, double> kg;
  for (const Kalem* k : b.kalemler()) {
    if (text::is_one_of(k->sinif, {HAMMADDE, SATINALMA, URETIM})) kg[k->sinif] += detail::kg(*k);
  }
  return kg;
}

/// The raw-material groups of an analysis again, without drawings. The warnings of that run are the list's already,
/// so they are taken back. Without a profile, or when the analysis fails, items are grouped by their material text.
std::map<std::string, double> hammadde_gruplari(Bom& b) {
  if (b.profil) {
    const std::vector<Uyari> uyarilar = b.uyarilar;
    try {
      const analiz::HammaddeAnalizi analiz = analiz::analiz_et(b, *b.profil, std::nullopt);
      b.uyarilar = uyarilar;
      std::map<std::string, double> gruplar;
      for (const Row& satir : analiz::hammadde_ozeti(b, analiz)) {
        const std::string grup =
            text::trim(cell_at(satir, 0).text_or_empty() + " " + cell_at(satir, 1).text_or_empty() + " " +
                       cell_at(satir, 2).text_or_empty());
        gruplar[grup] += cell_at(satir, 7).try_real().value_or(0);
      }
      return gruplar;
    } catch (const Error& hata) {
      // A fault outside the error family is the engine's own, as it is in the job's own analysis, and fails the report.
      b.uyarilar = uyarilar;
      kLog.info("Hammadde grupları kalem metinlerinden: {}", hata.what());
    }
  }
  std::map<std::string, double> gruplar;
  for (const Kalem* k : b.kalemler()) {
    if (k->sinif == HAMMADDE) gruplar[text::trim(k->norm.empty() ? k->ad : k->norm)] += detail::kg(*k);
  }
  return gruplar;
}

struct Satinalinan {
  double miktar = 0;
  std::string ad;
};

std::map<std::string, Satinalinan> satin(const Bom& b) {
  std::map<std::string, Satinalinan> kalemler;
  for (const Kalem* k : b.kalemler()) {
    if (k->sinif != SATINALMA) continue;
    Satinalinan& kalem = kalemler[k->objekt_id];
    kalem.miktar += k->etkin_miktar;
    kalem.ad = k->ad;
  }
  return kalemler;
}

template <class Deger>
std::set<std::string> anahtarlar(const std::map<std::string, Deger>& a, const std::map<std::string, Deger>& b) {
  std::set<std::string> hepsi;
  for (const auto& [anahtar, _] : a) hepsi.insert(anahtar);
  for (const auto& [anahtar, _] : b) hepsi.insert(anahtar);
  return hepsi;
}

template <class Deger>
Deger bul(const std::map<std::string, Deger>& harita, const std::string& anahtar) {
  const auto yer = harita.find(anahtar);
  return yer == harita.end() ? Deger{} : yer->second;
}

Row kg_satiri(Cell ad, double eski, double yeni) {
  return {std::move(ad), num::round(eski, 1), num::round(yeni, 1), num::round(yeni - eski, 1)};
}

std::string son_oge(const std::string& yol) {
  const std::size_t yer = yol.rfind(YOL_AYRACI);
  return yer == std::string::npos ? yol : yol.substr(yer + std::size(YOL_AYRACI) - 1);
}

std::string ilk_oge(const std::string& yol) { return yol.substr(0, yol.find(YOL_AYRACI)); }

/// An old or new value as the drawings to check show it: a figure stays a figure, for a spreadsheet to reckon with.
Cell deger(const Cell& hucre) { return hucre.is_number() ? hucre : Cell(goster(hucre)); }

/// Why a change of a raw material sends the part that is cut from it to be drawn again, by the kind of the change.
constexpr std::pair<std::string_view, std::string_view> HAMMADDE_NEDENLERI[] = {
    {"MİKTAR", "hammadde miktarı"}, {"EBAT", "hammadde ebadı"}, {"MALZEME", "hammadde malzemesi"}};

std::vector<Row> cizimler(const std::vector<FarkSatiri>& satirlar) {
  std::vector<Row> cizim;
  std::set<std::string> gorulen;
  const std::string uretim = sinif_adi(URETIM), montaj = sinif_adi(MONTAJ), hammadde = sinif_adi(HAMMADDE);
  for (const FarkSatiri& s : satirlar) {
    const std::string sinif = s[kSinif].text_or_empty(), tur = s[kTur].text_or_empty();
    if ((sinif == uretim || sinif == montaj) &&
        text::is_one_of(tur, {"REV", "PARÇA NO", "EKLENDİ", "MALZEME", "EBAT", "AĞIRLIK", "ÇİZİM"}) &&
        gorulen.insert(s[kObjektId].text_or_empty()).second) {
      cizim.push_back({s[kObjektId], s[kAd], tur, deger(s[kEski]), deger(s[kYeni])});
    }
  }
  for (const FarkSatiri& s : satirlar) {
    const std::string tur = s[kTur].text_or_empty(), yol = s[kYol].text_or_empty();
    const auto neden =
        std::ranges::find(HAMMADDE_NEDENLERI, tur, &std::pair<std::string_view, std::string_view>::first);
    if (s[kSinif].text_or_empty() != hammadde || neden == std::end(HAMMADDE_NEDENLERI) || yol.empty()) continue;
    if (const std::string ust = son_oge(yol); gorulen.insert(ust).second)
      cizim.push_back({"", ust, std::string(neden->second), deger(s[kEski]), deger(s[kYeni])});
  }
  return cizim;
}

}  // namespace

EtkiAnalizi etki_analizi(Bom& eski, Bom& yeni, const std::vector<FarkSatiri>& satirlar) {
  EtkiAnalizi etki;
  const auto eski_sinif = sinif_kg(eski), yeni_sinif = sinif_kg(yeni);
  for (const char* sinif : ETKI_SINIFLARI)
    etki.sinif.push_back(kg_satiri(sinif_adi(sinif), bul(eski_sinif, sinif), bul(yeni_sinif, sinif)));

  const auto eski_grup = hammadde_gruplari(eski), yeni_grup = hammadde_gruplari(yeni);
  for (const std::string& grup : anahtarlar(eski_grup, yeni_grup)) {
    const double a = bul(eski_grup, grup), b = bul(yeni_grup, grup);
    if (std::abs(b - a) > GRUP_ESIGI_KG) etki.hammadde.push_back(kg_satiri(grup, a, b));
  }

  const auto eski_satin = satin(eski), yeni_satin = satin(yeni);
  for (const std::string& id : anahtarlar(eski_satin, yeni_satin)) {
    const Satinalinan a = bul(eski_satin, id), b = bul(yeni_satin, id);
    if (std::abs(b.miktar - a.miktar) <= MIKTAR_ESIGI) continue;
    etki.satinalma.push_back(
        {id, yeni_satin.contains(id) ? b.ad : a.ad, a.miktar, b.miktar, num::round(b.miktar - a.miktar, 3)});
  }

  etki.cizim = cizimler(satirlar);
  std::set<std::string> ust_gruplar;
  for (const FarkSatiri& s : satirlar) {
    if (const std::string yol = s[kYol].text_or_empty(); !yol.empty()) ust_gruplar.insert(ilk_oge(yol));
  }
  etki.ust_gruplar.assign(ust_gruplar.begin(), ust_gruplar.end());

  const double eski_kg = bul(eski_sinif, HAMMADDE) + bul(eski_sinif, SATINALMA);
  const double yeni_kg = bul(yeni_sinif, HAMMADDE) + bul(yeni_sinif, SATINALMA);
  etki.toplam_kg = {num::round(eski_kg, 1), num::round(yeni_kg, 1), num::round(yeni_kg - eski_kg, 1)};
  etki.kalem = {static_cast<int>(eski.kalemler().size()), static_cast<int>(yeni.kalemler().size())};
  return etki;
}

}  // namespace morvel::fark
