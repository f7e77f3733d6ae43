// Turns an analysed parts list into work-order rows, and sums them for each order.
#include "documents/workorder/workorder.h"

#include <cmath>

#include <fmt/format.h>

#include <map>
#include <unordered_set>

#include "base/error.h"
#include "base/hash.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "cutting/nesting/kalite.h"
#include "documents/workorder/sira_dizini.h"
#include "model/kalem/uretim_anahtarlari.h"
#include "services/ceviri/ceviri.h"

namespace morvel::workorder {
namespace {

using analiz::SacParca;
using operasyon::GrupIslemi;
using operasyon::GrupSatiri;
using operasyon::ParcaSatiri;

constexpr int kAdetBasamagi = 3;
constexpr int kSaatBasamagi = 2;
constexpr std::size_t kAzamiMontajNotu = 200;  // Characters.
/// Beyond this a double no longer holds every whole number.
constexpr double kTamSayiSiniri = 9.0e15;

/// A whole quantity is a count of pieces, and is held as the whole number it is, so that the work order says "10", not
/// "10.0".
Cell miktar_hucresi(double miktar) {
  if (miktar == std::floor(miktar) && std::abs(miktar) < kTamSayiSiniri) return Cell(static_cast<std::int64_t>(miktar));
  return miktar;
}

/// A quantity rounded to three decimals.
Cell adet_hucresi(double adet) { return miktar_hucresi(num::round(adet, kAdetBasamagi)); }

/// The classes that a welding order lists below its group, and its words for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUyeSiniflari{
    {{MONTAJ, "alt grup"}, {URETIM, "üretim"}, {SATINALMA, "satınalma"}}};

/// The word for a member of a welded group; empty for raw material.
std::string_view uye_sinifi(const Kalem& kalem) {
  const auto* sinif = order::first_where(kUyeSiniflari, [&](const auto& s) { return s.first == kalem.sinif; });
  return sinif ? sinif->second : std::string_view();
}

std::string sac_metni(double kalinlik, std::string_view kalite) { return fmt::format("{:g} mm {}", kalinlik, kalite); }

/// The hours of one operation, for the sheet lines of a part or of a group.
class Saat {
 public:
  void ekle(double saat) {
    saat_ += saat;
    var_ = true;
  }
  /// No value where no sheet line was charged.
  std::optional<double> toplam() const { return var_ ? std::optional(saat_) : std::nullopt; }

 private:
  double saat_ = 0;
  bool var_ = false;
};

/// Whether an item is painted as it is listed: a made item below the root with a coating of its own.
bool kendisi_boyanir(const Kalem& kalem) {
  const bool yapilan = kalem.sinif == URETIM || kalem.sinif == MONTAJ;
  return yapilan && kalem.seviye > 0 && !text::trim_view(kalem.kaplama).empty();
}

/// The nearest item that is painted as it is listed: the line's own part, or the made item it belongs to.
const Kalem* boyanan(const Kalem* kalem) {
  for (; kalem; kalem = kalem->ebeveyn)
    if (kendisi_boyanir(*kalem)) return kalem;
  return nullptr;
}

/// The pieces of each part number on one order, in the order of first occurrence. A part is a small record in one
/// list, and its key is held once.
class ParcaListesi {
 public:
  struct Parca {
    const Kalem* kalem = nullptr;  ///< The first occurrence.
    double adet = 0;
    Saat saat = {};  ///< Where the order charges its hours by the same key.
  };

  /// Items of one key are one part. Gives the part's place in the list.
  std::size_t ekle(const Kalem& kalem, UretimAnahtari anahtar) {
    const auto [yer, yeni] = siralar_.ekle(std::move(anahtar));
    if (yeni) parcalar_.push_back({&kalem});
    parcalar_[yer].adet += kalem.etkin_miktar;
    return yer;
  }
  /// The place of the part of this key, or none.
  std::optional<std::size_t> bul(const UretimAnahtari& anahtar) const { return siralar_.bul(anahtar); }
  Parca& operator[](std::size_t yer) { return parcalar_[yer]; }
  /// The parts in the order of first occurrence.
  const std::vector<Parca>& parcalar() const { return parcalar_; }

 private:
  std::vector<Parca> parcalar_;
  SiraDizini<UretimAnahtari> siralar_;
};

/// Within the order of one sheet group, the pieces of a number are one part.
UretimAnahtari grupta(const Kalem& parca) { return {parca.objekt_id, "", parca.ebat_mm}; }

/// A sheet line: its part's number, its own thickness and grade, and its size.
UretimAnahtari sac_anahtari(const SacParca& sac) {
  return {sac.parca->objekt_id, sac_metni(sac.malzeme.kalinlik.value_or(0), sac.malzeme.kalite), sac.parca->ebat_mm};
}

/// Appends the rows of each kind of order after another. Every kind is planned before any row is written, so that the
/// rows are laid out once at their full count, and each plan is let go once its rows are written.
class EmirYazici {
 public:
  /// `op` must be the costing of `saclar`: it has the hours of each of these sheet lines.
  EmirYazici(const Bom& bom, std::span<const SacParca> saclar, const operasyon::OperasyonSonucu& op,
             const CizimHaritasi& cizim)
      : kok_(*bom.kok), kalemler_(bom.kalemler()), saclar_(saclar), op_(op), cizim_(cizim) {
    if (op.sac_saatleri.size() != saclar.size() || op.grup_saatleri.size() != op.gruplar.size())
      throw InvalidValue("İş emirleri bu analizin süreleriyle hazırlanmalı ({} sac satırı, {} süre)", saclar.size(),
                         op.sac_saatleri.size());
  }

  void planla(const NestingAyari& ayar) {
    kesim_planla(ayar);
    bukum_planla();
    kaynak_planla();
    boya_planla();
  }

  /// The rows, with the hours of each operation rounded together so that they add up to what the costing shows.
  std::vector<WorkorderSatiri> satirlar() &&;

 private:
  using GrupAnahtari = std::pair<double, std::string>;  ///< Thickness and grade group.

  /// A part's place in the list of its coating.
  struct BoyaYeri {
    ParcaListesi* liste = nullptr;
    std::size_t yer = 0;
  };

  /// One welding order: the group, its hours, and the members that it lists.
  struct KaynakEmri {
    const GrupSatiri* grup = nullptr;
    double saat = 0;
    std::vector<const Kalem*> uyeler;
  };

  void kesim_planla(const NestingAyari& ayar);
  void bukum_planla();
  void kaynak_planla();
  void boya_planla();
  const GrupSatiri* montaj_grubu() const;
  std::size_t satir_sayisi() const;

  void kesim();
  void bukum();
  void kaynak();
  void boya();
  void montaj();

  /// Appends a row, and keeps its hours for rounding with the others of its operation.
  void ekle(WorkorderSatiri satir);
  /// Rounds the hours of the rows appended since the last call, which are those of one operation.
  void saatleri_yuvarla();

  void kaynak_emri(const std::string& no, const KaynakEmri& emir);
  void levha_hazirligi(const std::string& no, const std::string& sac, const operasyon::LevhaHazirligi& hazirlik);
  void boya_emri(const std::string& no, const std::string& kaplama, const ParcaListesi& liste);
  bool bu_grubun(const operasyon::LevhaHazirligi& hazirlik, const GrupAnahtari& anahtar) const {
    return hazirlik.grup.kalinlik == anahtar.first && hazirlik.grup.kalite == anahtar.second && hazirlik.grup.levha > 0;
  }

  std::string emir_no(char harf, int sira) const {
    return fmt::format("{}-{}{:02}", kok_.objekt_id.empty() ? "BOM" : kok_.objekt_id, harf, sira);
  }

  std::string belge(const std::string& objekt_id, std::string_view tur) const {
    const auto dosyalar = cizim_.find(objekt_id);
    return dosyalar == cizim_.end() ? "" : dosyalar->second.value_or(tur, "");
  }

  const Kalem& kok_;
  const std::vector<const Kalem*> kalemler_;
  std::span<const SacParca> saclar_;
  const operasyon::OperasyonSonucu& op_;
  const CizimHaritasi& cizim_;

  std::map<GrupAnahtari, ParcaListesi> kesim_gruplari_;
  std::size_t levha_hazirliklari_ = 0;
  ParcaListesi bukum_listesi_;
  std::vector<std::pair<const SacParca*, std::size_t>> bukulenler_;  ///< The first bent line of each part.
  std::vector<KaynakEmri> kaynak_emirleri_;
  OrderedMap<std::string, ParcaListesi> kaplamalar_;
  ParcaListesi kaplamasizlar_;
  double kaplamasiz_saat_ = 0;

  std::vector<WorkorderSatiri> satirlar_;
  std::vector<std::pair<std::size_t, double>> saatler_;  ///< The place and hours of each row of the operation.
};

void EmirYazici::kesim_planla(const NestingAyari& ayar) {
  std::unordered_map<std::string, std::string> grup_kaliteleri;  // A job has few grades and many sheet lines.
  for (std::size_t i = 0; i < saclar_.size(); ++i) {
    const SacParca& sac = saclar_[i];
    auto kalite = grup_kaliteleri.find(sac.malzeme.kalite);
    if (kalite == grup_kaliteleri.end())
      kalite = grup_kaliteleri.emplace(sac.malzeme.kalite, nesting::grup_kalitesi(sac.malzeme.kalite, ayar)).first;
    ParcaListesi& liste = kesim_gruplari_[GrupAnahtari{sac.malzeme.kalinlik.value_or(0), kalite->second}];
    liste[liste.ekle(*sac.parca, grupta(*sac.parca))].saat.ekle(op_.sac_saatleri[i].kesim);
  }
  for (const auto& [anahtar, _] : kesim_gruplari_)
    levha_hazirliklari_ +=
        std::ranges::count_if(op_.levha_hazirliklari, [&](const auto& h) { return bu_grubun(h, anahtar); });
}

void EmirYazici::kesim() {
  int sira = 0;
  for (const auto& [anahtar, liste] : kesim_gruplari_) {
    const std::string no = emir_no('K', ++sira);
    const std::string sac = sac_metni(anahtar.first, anahtar.second);
    for (const ParcaListesi::Parca& parca : liste.parcalar()) {
      const std::string& id = parca.kalem->objekt_id;
      const std::string kontur = belge(id, "CON");
      ekle({.is_emri = no,
            .operasyon = "Kesim",
            .grup = sac,
            .objekt_id = id,
            .ad = parca.kalem->ad,
            .adet = adet_hucresi(parca.adet),
            .malzeme = sac,
            .saat = parca.saat.toplam(),
            .belge = kontur.empty() ? belge(id, "DXF") : kontur,
            .not_ = "Kesim DXF: Kesim listesi klasörü"});
    }
    for (const operasyon::LevhaHazirligi& hazirlik : op_.levha_hazirliklari)
      if (bu_grubun(hazirlik, anahtar)) levha_hazirligi(no, sac, hazirlik);
  }
  kesim_gruplari_.clear();
}

void EmirYazici::levha_hazirligi(const std::string& no, const std::string& sac,
                                 const operasyon::LevhaHazirligi& hazirlik) {
  ekle({.is_emri = no,
        .operasyon = "Kesim",
        .grup = sac,
        .ad = "Levha hazırlığı",
        .malzeme = sac,
        .saat = hazirlik.saat,
        .not_ = fmt::format("{} levha", hazirlik.grup.levha)});
}

void EmirYazici::bukum_planla() {
  // A bent part takes the pieces and hours of all lines of its key, and only lines of its number can have that key.
  std::unordered_set<std::string_view> bukulen_numaralar;
  for (const SacParca& sac : saclar_)
    if (sac.bukumlu()) bukulen_numaralar.insert(sac.parca->objekt_id);
  if (bukulen_numaralar.empty()) return;

  std::vector<bool> yazilacak;
  for (std::size_t i = 0; i < saclar_.size(); ++i) {
    const SacParca& sac = saclar_[i];
    if (!bukulen_numaralar.contains(sac.parca->objekt_id)) continue;
    const std::size_t yer = bukum_listesi_.ekle(*sac.parca, sac_anahtari(sac));
    bukum_listesi_[yer].saat.ekle(op_.sac_saatleri[i].bukum);
    if (yer == yazilacak.size()) yazilacak.push_back(true);
    if (sac.bukumlu() && yazilacak[yer]) {
      yazilacak[yer] = false;
      bukulenler_.emplace_back(&sac, yer);
    }
  }
}

void EmirYazici::bukum() {
  int sira = 0;
  for (const auto& [sac, yer] : bukulenler_) {
    const Kalem& parca = *sac->parca;
    const ParcaListesi::Parca& toplam = bukum_listesi_.parcalar()[yer];
    const std::string ozet = sac->bukum->ozet();
    ekle({.is_emri = emir_no('B', ++sira),
          .operasyon = "Büküm",
          .grup = ozet,
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .adet = adet_hucresi(toplam.adet),
          .malzeme = sac_metni(sac->malzeme.kalinlik.value_or(0), sac->malzeme.kalite),
          .saat = toplam.saat.toplam(),
          .belge = belge(parca.objekt_id, "DRW"),
          .not_ = ozet});
  }
  bukum_listesi_ = {};
  bukulenler_ = {};
}

void EmirYazici::kaynak_planla() {
  // The group rows name no item, but there is one for each occurrence of an assembly and in the same order.
  struct Kullanimlar {
    std::vector<const Kalem*> kalemler;
    std::size_t verilen = 0;

    const Kalem* siradaki() { return verilen < kalemler.size() ? kalemler[verilen++] : nullptr; }
  };
  std::unordered_map<std::string_view, Kullanimlar> montajlar;
  for (const Kalem* kalem : kalemler_)
    if (kalem->sinif == MONTAJ && kalem->seviye != 0) montajlar[kalem->objekt_id].kalemler.push_back(kalem);

  for (std::size_t i = 0; i < op_.gruplar.size(); ++i) {
    const GrupSatiri& grup = op_.gruplar[i];
    const Kalem* kalem = montajlar[grup.objekt_id].siradaki();
    if (grup.islem != GrupIslemi::kaynak) continue;
    KaynakEmri& emir = kaynak_emirleri_.emplace_back(KaynakEmri{.grup = &grup, .saat = op_.grup_saatleri[i]});
    if (kalem) {
      std::ranges::copy_if(kalem->cocuklar, std::back_inserter(emir.uyeler),
                           [](const Kalem* cocuk) { return !uye_sinifi(*cocuk).empty(); });
    }
  }
}

void EmirYazici::kaynak() {
  int sira = 0;
  for (const KaynakEmri& emir : kaynak_emirleri_) kaynak_emri(emir_no('W', ++sira), emir);
  kaynak_emirleri_ = {};
}

void EmirYazici::kaynak_emri(const std::string& no, const KaynakEmri& emir) {
  const GrupSatiri& grup = *emir.grup;
  const std::string grup_adi = grup.objekt_id + " " + grup.ad;
  ekle({.is_emri = no,
        .operasyon = "Kaynak",
        .grup = grup_adi,
        .objekt_id = grup.objekt_id,
        .ad = grup.ad,
        .adet = miktar_hucresi(grup.adet),
        .malzeme = fmt::format("{:g} kg üretim", grup.kg),
        .saat = emir.saat,
        .belge = belge(grup.objekt_id, "DRW"),
        .not_ = fmt::format("{} alt parça", emir.uyeler.size())});
  for (const Kalem* uye : emir.uyeler) {
    ekle({.is_emri = no,
          .operasyon = "Kaynak",
          .grup = grup_adi,
          .objekt_id = uye->objekt_id,
          .ad = "    " + uye->ad,
          .adet = adet_hucresi(uye->etkin_miktar),
          .malzeme = std::string(uye_sinifi(*uye)),
          .belge = belge(uye->objekt_id, "DRW")});
  }
}

void EmirYazici::boya_planla() {
  // Items of one key are one part. Each item's place is kept, so that its sheet lines find it at once.
  UretimAnahtarlari anahtari;
  SiraDizini<const Kalem*> kalemlerin_yeri;
  std::vector<BoyaYeri> yerler;
  const auto yerini_tut = [&](const Kalem& kalem, ParcaListesi& liste) {
    const std::size_t yer = liste.ekle(kalem, anahtari(kalem));
    kalemlerin_yeri.ekle(&kalem);
    return &yerler.emplace_back(BoyaYeri{&liste, yer});
  };
  for (const Kalem* kalem : kalemler_) {
    if (kendisi_boyanir(*kalem)) yerini_tut(*kalem, kaplamalar_[text::trim_view(kalem->kaplama)]);
  }

  // A sheet line is painted with the item that it belongs to. One that belongs to no coated item takes the product's
  // coating, and without one it was charged all the same and goes on an order of its own.
  const std::string_view urun_kaplamasi = text::trim_view(kok_.kaplama);
  for (std::size_t i = 0; i < saclar_.size(); ++i) {
    const Kalem& parca = *saclar_[i].parca;
    const double saat = op_.sac_saatleri[i].boya;
    const Kalem* kalem = boyanan(&parca);
    const auto sira = kalemlerin_yeri.bul(kalem ? kalem : &parca);
    const BoyaYeri* yer = sira ? &yerler[*sira] : nullptr;
    if (!kalem && !yer) yer = yerini_tut(parca, urun_kaplamasi.empty() ? kaplamasizlar_ : kaplamalar_[urun_kaplamasi]);
    if (yer) {
      (*yer->liste)[yer->yer].saat.ekle(saat);
    } else if (ParcaListesi* liste = kaplamalar_.find(text::trim_view(kalem->kaplama))) {
      // An item outside the tree is on no order, but a part of its key takes its hours.
      if (const auto bulunan = liste->bul(anahtari(*kalem))) (*liste)[*bulunan].saat.ekle(saat);
    }
    if (!kalem && urun_kaplamasi.empty()) kaplamasiz_saat_ += saat;
  }
}

void EmirYazici::boya() {
  int sira = 0;
  for (const auto& [kaplama, liste] : kaplamalar_) boya_emri(emir_no('P', ++sira), kaplama, liste);
  if (kaplamasiz_saat_ > 0) boya_emri(emir_no('P', ++sira), "", kaplamasizlar_);
  kaplamalar_.clear();
  kaplamasizlar_ = {};
}

void EmirYazici::boya_emri(const std::string& no, const std::string& kaplama, const ParcaListesi& liste) {
  const std::string grup = kaplama.empty() ? "Kaplama belirtilmemiş" : "Kaplama " + kaplama;
  for (const auto& [parca, adet, saat] : liste.parcalar()) {
    ekle({.is_emri = no,
          .operasyon = "Boya / Kaplama",
          .grup = grup,
          .objekt_id = parca->objekt_id,
          .ad = parca->ad,
          .adet = adet_hucresi(adet),
          .malzeme = fmt::format("{:g} kg/adet", parca->net_kg.value_or(0)),
          .saat = saat.toplam(),
          .not_ = kaplama});
  }
}

const GrupSatiri* EmirYazici::montaj_grubu() const {
  const auto son = std::ranges::find(op_.gruplar, GrupIslemi::montaj, &GrupSatiri::islem);
  return son == op_.gruplar.end() ? nullptr : &*son;
}

void EmirYazici::montaj() {
  const GrupSatiri* son = montaj_grubu();
  if (!son) return;
  const GrupSatiri& grup = *son;

  const std::string no = emir_no('M', 1);
  const std::string urun = kok_.objekt_id + " " + kok_.ad;
  const std::string cocuklar = text::join(kok_.cocuklar, "; ", [](const Kalem* cocuk) {
    return fmt::format("{} ×{:g}", cocuk->objekt_id, cocuk->etkin_miktar);
  });
  ekle({.is_emri = no,
        .operasyon = "Montaj",
        .grup = urun,
        .objekt_id = kok_.objekt_id,
        .ad = kok_.ad,
        .adet = miktar_hucresi(grup.adet),
        .malzeme = fmt::format("{:g} kg", grup.kg),
        .saat = op_.grup_saatleri[son - op_.gruplar.data()],
        .belge = belge(kok_.objekt_id, "DRW"),
        .not_ = text::left(cocuklar, kAzamiMontajNotu)});
  // The groups of bought parts are assembled too, and are charged as such.
  for (std::size_t i = 0; i < op_.gruplar.size(); ++i) {
    const GrupSatiri& satinalma = op_.gruplar[i];
    if (satinalma.islem != GrupIslemi::satinalma_grubu) continue;
    ekle({.is_emri = no,
          .operasyon = "Montaj",
          .grup = urun,
          .objekt_id = satinalma.objekt_id,
          .ad = "    " + satinalma.ad,
          .adet = miktar_hucresi(satinalma.adet),
          .malzeme = "satınalma grubu",
          .saat = op_.grup_saatleri[i],
          .belge = belge(satinalma.objekt_id, "DRW")});
  }
}

std::size_t EmirYazici::satir_sayisi() const {
  std::size_t sayi = levha_hazirliklari_ + bukulenler_.size();
  for (const auto& [_, liste] : kesim_gruplari_) sayi += liste.parcalar().size();
  for (const KaynakEmri& emir : kaynak_emirleri_) sayi += 1 + emir.uyeler.size();
  for (const auto& [_, liste] : kaplamalar_) sayi += liste.parcalar().size();
  if (kaplamasiz_saat_ > 0) sayi += kaplamasizlar_.parcalar().size();
  if (montaj_grubu()) sayi += 1 + std::ranges::count(op_.gruplar, GrupIslemi::satinalma_grubu, &GrupSatiri::islem);
  return sayi;
}

void EmirYazici::ekle(WorkorderSatiri satir) {
  if (satir.saat) saatler_.push_back({satirlar_.size(), *satir.saat});
  satirlar_.push_back(std::move(satir));
}

void EmirYazici::saatleri_yuvarla() {
  if (saatler_.empty()) return;
  std::vector<double> saatler;
  saatler.reserve(saatler_.size());
  for (const auto& [_, saat] : saatler_) saatler.push_back(saat);
  const std::vector<double> yuvarlanan = num::round_to_sum(saatler, kSaatBasamagi);
  for (std::size_t i = 0; i < saatler_.size(); ++i) satirlar_[saatler_[i].first].saat = yuvarlanan[i];
  saatler_.clear();
}

std::vector<WorkorderSatiri> EmirYazici::satirlar() && {
  satirlar_.reserve(satir_sayisi());
  // Each kind of order writes the rows of one operation, and its hours are rounded as soon as they are written: the
  // rows of a long job are not walked again for them.
  for (const auto yaz :
       {&EmirYazici::kesim, &EmirYazici::bukum, &EmirYazici::kaynak, &EmirYazici::boya, &EmirYazici::montaj}) {
    (this->*yaz)();
    saatleri_yuvarla();
  }
  return std::move(satirlar_);
}

}  // namespace

std::string belge_metni(std::string_view dosya, bool okunamadi, std::string_view dil) {
  if (!okunamadi) return std::string(dosya);
  return fmt::format("{} ({})", dosya, ceviri::cevir(OKUNAMAYAN_BELGE, dil));
}

Row WorkorderSatiri::satir() const {
  return {is_emri, operasyon, grup, objekt_id, ad, adet, malzeme, saat, belge_metni(belge, belge_okunamadi), not_};
}

Row WorkorderOzetSatiri::satir() const { return {is_emri, operasyon, grup, kalem, toplam_adet, saat}; }

std::vector<WorkorderSatiri> is_emirleri(const Bom& bom, const analiz::HammaddeAnalizi& ha,
                                         const operasyon::OperasyonSonucu& op, const CizimHaritasi& cizim,
                                         const NestingAyari& nesting_ayari) {
  EmirYazici yazici(bom, ha.sac_parcalar, op, cizim);
  yazici.planla(nesting_ayari);
  return std::move(yazici).satirlar();
}

std::vector<WorkorderOzetSatiri> workorder_ozeti(std::span<const WorkorderSatiri> satirlar) {
  // One walk over the rows, each added to its order's sums in the order given.
  std::vector<WorkorderOzetSatiri> ozet;
  std::unordered_map<std::string_view, std::size_t> siralar;
  std::size_t son = 0;  // The order of the row before.
  for (const WorkorderSatiri& satir : satirlar) {
    // An order's rows usually follow one another, and then its number need not be looked up.
    if (ozet.empty() || ozet[son].is_emri != satir.is_emri) {
      son = siralar.try_emplace(satir.is_emri, ozet.size()).first->second;
      if (son == ozet.size())
        ozet.push_back({.is_emri = satir.is_emri, .operasyon = satir.operasyon, .grup = satir.grup});
    }
    WorkorderOzetSatiri& emir = ozet[son];
    ++emir.kalem;
    emir.toplam_adet += satir.adet.truthy() ? satir.adet.to_real() : 0.0;
    emir.saat += satir.saat.value_or(0);
  }
  for (WorkorderOzetSatiri& emir : ozet) {
    emir.toplam_adet = num::round(emir.toplam_adet, kAdetBasamagi);
    emir.saat = num::round(emir.saat, kSaatBasamagi);
  }
  return ozet;
}

}  // namespace morvel::workorder
