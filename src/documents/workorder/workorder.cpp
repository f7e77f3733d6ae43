// Turns an analysed parts list into work-order rows, and sums them for each order.
#include "documents/workorder/workorder.h"

#include <fmt/format.h>

#include <map>
#include <unordered_set>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "cutting/nesting/kalite.h"

namespace morvel::workorder {
namespace {

using analiz::SacParca;
using operasyon::GrupIslemi;
using operasyon::GrupSatiri;
using operasyon::ParcaSatiri;

constexpr int kAdetBasamagi = 3;
constexpr int kSaatBasamagi = 2;
constexpr std::size_t kAzamiMontajNotu = 200;  // Characters.

/// The classes that a welding order lists below its group, and its words for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUyeSiniflari{
    {{MONTAJ, "alt grup"}, {URETIM, "üretim"}, {SATINALMA, "satınalma"}}};

/// The word for a member of a welded group; empty for raw material.
std::string_view uye_sinifi(const Kalem& kalem) {
  const auto* sinif = order::first_where(kUyeSiniflari, [&](const auto& s) { return s.first == kalem.sinif; });
  return sinif ? sinif->second : std::string_view();
}

std::string sac_metni(double kalinlik, std::string_view kalite) { return fmt::format("{:g} mm {}", kalinlik, kalite); }

/// The hours of one operation for each part number, over all its revisions.
class Saatler {
 public:
  Saatler(const operasyon::OperasyonSonucu& op, double ParcaSatiri::*islem) {
    for (const ParcaSatiri& parca : op.parcalar) saatler_[parca.objekt_id] += parca.*islem;
  }

  std::optional<double> operator()(const std::string& objekt_id) const {
    const auto saat = saatler_.find(objekt_id);
    if (saat == saatler_.end()) return std::nullopt;
    return num::round(saat->second, kSaatBasamagi);
  }

 private:
  std::unordered_map<std::string, double> saatler_;
};

/// The pieces of each part number on one order, in the order of first occurrence.
class ParcaListesi {
 public:
  struct Parca {
    const Kalem* kalem = nullptr;  ///< The first occurrence.
    double adet = 0;
  };

  void ekle(const Kalem& kalem) {
    parcalar_.try_emplace(kalem.objekt_id, Parca{&kalem}).first->second.adet += kalem.etkin_miktar;
  }
  double adet(const Kalem& kalem) const { return parcalar_.at(kalem.objekt_id).adet; }
  std::vector<Parca> parcalar() const { return parcalar_.values(); }

 private:
  OrderedMap<std::string, Parca> parcalar_;
};

/// Appends the rows of one kind of order after another.
class EmirYazici {
 public:
  EmirYazici(const Bom& bom, const operasyon::OperasyonSonucu& op, const CizimHaritasi& cizim)
      : kok_(*bom.kok), kalemler_(bom.kalemler()), op_(op), cizim_(cizim) {}

  void kesim(std::span<const SacParca> saclar, const NestingAyari& ayar);
  void bukum(std::span<const SacParca> saclar);
  void kaynak();
  void boya();
  void montaj();

  std::vector<WorkorderSatiri> satirlar() && { return std::move(satirlar_); }

 private:
  void kaynak_emri(const std::string& no, const GrupSatiri& grup, const Kalem* kalem);

  std::string emir_no(char harf, int sira) const {
    return fmt::format("{}-{}{:02}", kok_.objekt_id.empty() ? "BOM" : kok_.objekt_id, harf, sira);
  }

  std::string belge(const std::string& objekt_id, std::string_view tur) const {
    const auto dosyalar = cizim_.find(objekt_id);
    return dosyalar == cizim_.end() ? "" : dosyalar->second.value_or(tur, "");
  }

  const Kalem& kok_;
  const std::vector<const Kalem*> kalemler_;
  const operasyon::OperasyonSonucu& op_;
  const CizimHaritasi& cizim_;
  std::vector<WorkorderSatiri> satirlar_;
};

void EmirYazici::kesim(std::span<const SacParca> saclar, const NestingAyari& ayar) {
  std::map<std::pair<double, std::string>, ParcaListesi> gruplar;
  for (const SacParca& sac : saclar)
    gruplar[{sac.malzeme.kalinlik.value_or(0), nesting::grup_kalitesi(sac.malzeme.kalite, ayar)}].ekle(*sac.parca);

  const Saatler saatler(op_, &ParcaSatiri::kesim_saat);
  // A part that is cut from two kinds of sheet has two rows, but its hours are for all its pieces.
  std::unordered_set<std::string_view> saati_yazilanlar;
  int sira = 0;
  for (const auto& [anahtar, liste] : gruplar) {
    const std::string no = emir_no('K', ++sira);
    const std::string sac = sac_metni(anahtar.first, anahtar.second);
    for (const auto& [parca, adet] : liste.parcalar()) {
      const std::string& id = parca->objekt_id;
      const std::string kontur = belge(id, "CON");
      satirlar_.push_back({.is_emri = no,
                           .operasyon = "Kesim",
                           .grup = sac,
                           .objekt_id = id,
                           .ad = parca->ad,
                           .adet = num::round(adet, kAdetBasamagi),
                           .malzeme = sac,
                           .saat = saati_yazilanlar.insert(id).second ? saatler(id) : std::nullopt,
                           .belge = kontur.empty() ? belge(id, "DXF") : kontur,
                           .not_ = "Kesim DXF: Kesim listesi klasörü"});
    }
  }
}

void EmirYazici::bukum(std::span<const SacParca> saclar) {
  ParcaListesi liste;
  for (const SacParca& sac : saclar) liste.ekle(*sac.parca);

  const Saatler saatler(op_, &ParcaSatiri::bukum_saat);
  std::unordered_set<std::string_view> yazilanlar;
  int sira = 0;
  for (const SacParca& sac : saclar) {
    const Kalem& parca = *sac.parca;
    if (!sac.bukumlu() || !yazilanlar.insert(parca.objekt_id).second) continue;
    const std::string ozet = sac.bukum->ozet();
    satirlar_.push_back({.is_emri = emir_no('B', ++sira),
                         .operasyon = "Büküm",
                         .grup = ozet,
                         .objekt_id = parca.objekt_id,
                         .ad = parca.ad,
                         .adet = num::round(liste.adet(parca), kAdetBasamagi),
                         .malzeme = sac_metni(sac.malzeme.kalinlik.value_or(0), sac.malzeme.kalite),
                         .saat = saatler(parca.objekt_id),
                         .belge = belge(parca.objekt_id, "DRW"),
                         .not_ = ozet});
  }
}

void EmirYazici::kaynak() {
  // The group rows name no item, but there is one for each occurrence of an assembly and in the same order.
  struct Kullanimlar {
    std::vector<const Kalem*> kalemler;
    std::size_t verilen = 0;

    const Kalem* siradaki() { return verilen < kalemler.size() ? kalemler[verilen++] : nullptr; }
  };
  std::unordered_map<std::string_view, Kullanimlar> montajlar;
  for (const Kalem* kalem : kalemler_)
    if (kalem->sinif == MONTAJ && kalem->seviye != 0) montajlar[kalem->objekt_id].kalemler.push_back(kalem);

  int sira = 0;
  for (const GrupSatiri& grup : op_.gruplar) {
    const Kalem* kalem = montajlar[grup.objekt_id].siradaki();
    if (grup.islem == GrupIslemi::kaynak) kaynak_emri(emir_no('W', ++sira), grup, kalem);
  }
}

void EmirYazici::kaynak_emri(const std::string& no, const GrupSatiri& grup, const Kalem* kalem) {
  std::vector<const Kalem*> uyeler;
  if (kalem) {
    std::ranges::copy_if(kalem->cocuklar, std::back_inserter(uyeler),
                         [](const Kalem* cocuk) { return !uye_sinifi(*cocuk).empty(); });
  }

  const std::string grup_adi = grup.objekt_id + " " + grup.ad;
  satirlar_.push_back({.is_emri = no,
                       .operasyon = "Kaynak",
                       .grup = grup_adi,
                       .objekt_id = grup.objekt_id,
                       .ad = grup.ad,
                       .adet = grup.adet,
                       .malzeme = fmt::format("{:g} kg üretim", grup.kg),
                       .saat = grup.saat,
                       .belge = belge(grup.objekt_id, "DRW"),
                       .not_ = fmt::format("{} alt parça", uyeler.size())});
  for (const Kalem* uye : uyeler) {
    satirlar_.push_back({.is_emri = no,
                         .operasyon = "Kaynak",
                         .grup = grup_adi,
                         .objekt_id = uye->objekt_id,
                         .ad = "    " + uye->ad,
                         .adet = num::round(uye->etkin_miktar, kAdetBasamagi),
                         .malzeme = std::string(uye_sinifi(*uye)),
                         .belge = belge(uye->objekt_id, "DRW")});
  }
}

void EmirYazici::boya() {
  OrderedMap<std::string, ParcaListesi> kaplamalar;
  for (const Kalem* kalem : kalemler_) {
    const std::string_view kaplama = text::trim_view(kalem->kaplama);
    if ((kalem->sinif == URETIM || kalem->sinif == MONTAJ) && kalem->seviye > 0 && !kaplama.empty())
      kaplamalar[kaplama].ekle(*kalem);
  }

  const Saatler saatler(op_, &ParcaSatiri::boya_saat);
  int sira = 0;
  for (const auto& [kaplama, liste] : kaplamalar) {
    const std::string no = emir_no('P', ++sira);
    for (const auto& [parca, adet] : liste.parcalar()) {
      satirlar_.push_back({.is_emri = no,
                           .operasyon = "Boya / Kaplama",
                           .grup = "Kaplama " + kaplama,
                           .objekt_id = parca->objekt_id,
                           .ad = parca->ad,
                           .adet = num::round(adet, kAdetBasamagi),
                           .malzeme = fmt::format("{:g} kg/adet", parca->net_kg.value_or(0)),
                           .saat = saatler(parca->objekt_id),
                           .not_ = kaplama});
    }
  }
}

void EmirYazici::montaj() {
  const GrupSatiri* grup =
      order::first_where(op_.gruplar, [](const GrupSatiri& g) { return g.islem == GrupIslemi::montaj; });
  if (!grup) return;

  const std::string cocuklar = text::join(kok_.cocuklar, "; ", [](const Kalem* cocuk) {
    return fmt::format("{} ×{:g}", cocuk->objekt_id, cocuk->etkin_miktar);
  });
  satirlar_.push_back({.is_emri = emir_no('M', 1),
                       .operasyon = "Montaj",
                       .grup = kok_.objekt_id + " " + kok_.ad,
                       .objekt_id = kok_.objekt_id,
                       .ad = kok_.ad,
                       .adet = grup->adet,
                       .malzeme = fmt::format("{:g} kg", grup->kg),
                       .saat = grup->saat,
                       .belge = belge(kok_.objekt_id, "DRW"),
                       .not_ = text::left(cocuklar, kAzamiMontajNotu)});
}

}  // namespace

Row WorkorderSatiri::satir() const {
  return {is_emri, operasyon, grup, objekt_id, ad, adet, malzeme, saat, belge, not_};
}

Row WorkorderOzetSatiri::satir() const { return {is_emri, operasyon, grup, kalem, toplam_adet, saat}; }

std::vector<WorkorderSatiri> is_emirleri(const Bom& bom, const analiz::HammaddeAnalizi& ha,
                                         const operasyon::OperasyonSonucu& op, const CizimHaritasi& cizim,
                                         const NestingAyari& nesting_ayari) {
  EmirYazici yazici(bom, op, cizim);
  yazici.kesim(ha.sac_parcalar, nesting_ayari);
  yazici.bukum(ha.sac_parcalar);
  yazici.kaynak();
  yazici.boya();
  yazici.montaj();
  return std::move(yazici).satirlar();
}

std::vector<WorkorderOzetSatiri> workorder_ozeti(std::span<const WorkorderSatiri> satirlar) {
  std::vector<WorkorderOzetSatiri> ozet;
  for (const auto& [no, emir] : order::group_by(satirlar, &WorkorderSatiri::is_emri)) {
    const double adet = order::sum(emir, [](const auto& s) { return s.adet.truthy() ? s.adet.to_real() : 0.0; });
    const double saat = order::sum(emir, [](const auto& s) { return s.saat.value_or(0); });
    ozet.push_back({.is_emri = no,
                    .operasyon = emir.front().operasyon,
                    .grup = emir.front().grup,
                    .kalem = static_cast<int>(emir.size()),
                    .toplam_adet = num::round(adet, kAdetBasamagi),
                    .saat = num::round(saat, kSaatBasamagi)});
  }
  return ozet;
}

}  // namespace morvel::workorder
