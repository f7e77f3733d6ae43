// Follows the parts tables from the main drawing downward, and checks the weights of the folder's assemblies.
#include "okuyucu/drawpack/drawpack.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/encoding.h"
#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/cizim/cizim.h"
#include "intake/siniflayici/siniflayici.h"
#include "model/kalem/uyari_turleri.h"
#include "okuyucu/drawpack/cizim.h"
#include "okuyucu/drawpack/hammadde.h"

namespace morvel::drawpack {
namespace {

// A few drawings that each list the next one several times make a list without end.
constexpr int EN_COK_SEVIYE = 1'000;
constexpr std::size_t EN_COK_KALEM = 1'000'000;

constexpr double AGIRLIK_PAYI_KG = 0.5;
constexpr double AGIRLIK_PAYI_ORANI = 0.02;
constexpr int KG_BASAMAGI = 3;
constexpr std::size_t ANILAN_REVIZYON_FARKI = 20;
constexpr std::size_t ANILAN_SAHIPSIZ = 5;

// File names end in ".pdf" in any letter case, as drawings come from Windows.
constexpr std::string_view PDF_DESENI = ".[pP][dD][fF]";
constexpr std::string_view DXF_DESENI = "*.[dD][xX][fF]";

bool listeli_montaj(const CizimBilgisi& cizim) { return cizim.tur == "ASSEM" && !cizim.satirlar.empty(); }

/// A title block shows a dash in a field that has no value.
std::string cizgisiz(const std::string& alan) { return alan == "-" ? "" : alan; }

Kalem kok_kalemi(const CizimBilgisi& cizim) {
  return {.objekt_id = cizim.id,
          .rev = cizim.rev,
          .ad = cizim.ad.empty() ? cizim.id : cizim.ad,
          .birim = "PC",
          .cizim_no = cizim.id,
          .cizim_rev = cizim.rev,
          .kategori = "Make",
          .net_kg = cizim.kg};
}

/// The drawing, if there is one, fills the row's gaps. The revision is the table's: the parent is built to it, and a
/// drawing whose title block says another is a difference to be named, not the part's revision. A row that gives none
/// takes the drawing's.
Kalem satir_kalemi(const ListeSatiri& satir, const AntetAlanlari* cizim, int seviye) {
  const AntetAlanlari antet = cizim ? *cizim : AntetAlanlari{};
  const std::string& rev = satir.rev.empty() ? antet.rev : satir.rev;
  return {.seviye = seviye,
          .pos = fmt::format("{:04}", satir.item),
          .objekt_id = satir.id,
          .rev = rev,
          .ad = satir.ad.empty() ? antet.ad : satir.ad,
          .miktar = satir.adet,
          .birim = "PC",
          .cizim_no = satir.id,
          .cizim_rev = rev,
          .kategori = cizim ? "Make" : "Buy",
          .net_kg = satir.kg != 0 ? satir.kg : antet.kg,
          .norm = cizgisiz(antet.malzeme),
          .notlar = antet.aciklama};
}

Kalem hammadde_kalemi(const Hammadde& hammadde, const CizimBilgisi& cizim, int seviye) {
  return {.seviye = seviye,
          .pos = "0001",
          .objekt_id = fmt::format("RM-{}-{}", cizim.aciklama, malzeme_kalitesi(cizim.malzeme)),
          .ad = hammadde.ad,
          .miktar = hammadde.miktar,
          .birim = hammadde.birim,
          .kategori = "Raw",
          .net_kg = hammadde.birim_kg,
          .norm = cizgisiz(cizim.malzeme),
          .ad_turetilmis = true};
}

/// What one piece of an item weighs by one of the package's figures, or by the sum of its parts' figures.
struct Tarti {
  double kg = 0;
  double pay = 0;      ///< Half a unit in the last printed decimal of each figure, summed as the figures are.
  bool eksik = false;  ///< A part without a weight, so that `kg` is less than what the item weighs.

  Tarti& operator+=(const Tarti& parca) {
    kg += parca.kg;
    pay += parca.pay;
    eksik = eksik || parca.eksik;
    return *this;
  }
  Tarti operator*(double adet) const { return {kg * adet, pay * adet, eksik}; }
};

/// An item's own weight as its row gives it, or else its drawing's title block.
Tarti kendi_tartisi(const ListeSatiri& satir, const AntetAlanlari* cizim) {
  if (satir.kg != 0) return {satir.kg, satir.kg_payi};
  if (cizim && cizim->kg.value_or(0) != 0) return {*cizim->kg, cizim->kg_payi};
  return {.eksik = true};
}

/// Whether an assembly's own weight and its parts' sum disagree by more than the title block check allows and more
/// than their printing can account for. Parts without a weight make the sum a least weight.
bool celisir(const Tarti& kendi, const Tarti& parcalari) {
  const double pay = std::max({AGIRLIK_PAYI_KG, AGIRLIK_PAYI_ORANI * kendi.kg, kendi.pay + parcalari.pay});
  const double fark = parcalari.kg - kendi.kg;
  return parcalari.eksik ? fark > pay : std::abs(fark) > pay;
}

/// For an assembly whose rows do not add up to the weight in its title block.
std::optional<std::string> agirlik_notu(const CizimBilgisi& cizim) {
  const double kg = cizim.kg.value_or(0);
  if (!listeli_montaj(cizim) || kg == 0) return std::nullopt;
  const double toplam = order::sum(cizim.satirlar, [](const ListeSatiri& satir) { return satir.kg * satir.adet; });
  if (std::abs(toplam - kg) <= std::max(AGIRLIK_PAYI_KG, AGIRLIK_PAYI_ORANI * kg)) return std::nullopt;

  std::string not_ = fmt::format("AĞIRLIK {}: antet {:g} kg, parça listesi toplamı {:.1f} kg", cizim.id, kg, toplam);
  std::vector<std::string_view> sifirlar;
  for (const ListeSatiri& satir : cizim.satirlar) {
    if (satir.kg == 0) sifirlar.push_back(satir.id);
  }
  if (!sifirlar.empty())
    not_ += fmt::format(" (listede 0 kg: {} — çizim ağırlığı kullanıldı)", text::join(sifirlar, ", "));
  return not_;
}

/// The state of one reading.
class Paket {
 public:
  Paket(const fs::path& ana, const Json& hammadde_ayari)
      : ana_(ana), klasor_(ana.has_parent_path() ? ana.parent_path() : "."), hammadde_ayari_(hammadde_ayari) {
    if (!klasor_.var()) throw SystemError("Klasör okunamadı: {}", os::to_text(ana.parent_path()));
  }

  OkumaSonucu oku() && {
    const auto kok = cizim_oku(ana_);
    // Without the main table there is nothing of the product but its name, which would pass for a job of one part.
    if (kok->satirlar.empty()) {
      const std::vector<std::string_view> eksikler = eksik_basliklar(ana_);
      throw InvalidValue("{}: ana montaj çiziminin parça listesi okunamadı{}; çizim paketinden BOM çıkarılamadı",
                         os::to_text(ana_.filename()),
                         eksikler.empty() ? "" : fmt::format(" (ilk sayfasında {} yok)", text::join(eksikler, ", ")));
    }
    kalemler_.push_back(kok_kalemi(*kok));
    klasoru_oku();
    ulasilanlar_.insert(kok->id);
    // The main drawing was taken for one with a parts table, whatever its title block says.
    listeyi_say(*kok, os::to_text(ana_.filename()));
    const Tarti kendi = kok->kg.value_or(0) != 0 ? Tarti{*kok->kg, kok->kg_payi} : Tarti{.eksik = true};
    parcalarina_tut(0, kendi, ekle(*kok, 1));
    cizimsizleri_say();
    for (const auto& [ad, cizim] : cizimler_) {
      if (auto not_ = agirlik_notu(*cizim)) notlar_.push_back(*std::move(not_));
    }
    notlar_.insert(notlar_.begin(), ozet_notu());
    if (!revizyon_farklari_.empty()) notlar_.push_back("Revizyon farkı: " + text::join(revizyon_farklari_, "; "));
    return {std::move(kalemler_), std::move(notlar_), std::move(uyarilar_)};
  }

 private:
  /// The weight check needs every drawing of the folder, whether the main one leads to it or not.
  void klasoru_oku() {
    const std::vector<std::string_view> adlar = klasor_.eslesenler(fmt::format("*{}", PDF_DESENI));
    std::vector<fs::path> dosyalar;
    for (const std::string_view ad : adlar) dosyalar.push_back(ana_.parent_path() / os::to_path(ad));
    const auto okunanlar = cizimleri_oku(dosyalar);
    for (std::size_t i = 0; i < adlar.size(); ++i) cizimler_.set(adlar[i], okunanlar[i]);
  }

  /// The drawings of a part number in every revision, ascending. Only names in the listing can match, so a part
  /// number cannot lead out of the folder.
  std::vector<std::string_view> revizyonlari(const ListeSatiri& satir) const {
    return klasor_.eslesenler(fmt::format("{}_*{}", text::glob_escape(satir.id), PDF_DESENI));
  }

  /// The file name of the listed revision; of a row that lists none, the greatest of any revision. A drawing of
  /// another revision than the listed one is not the row's: the part would be made to a drawing its parent was not.
  std::optional<std::string_view> dosya_bul(const ListeSatiri& satir) const {
    const std::vector<std::string_view> adlar =
        satir.rev.empty() ? revizyonlari(satir)
                          : klasor_.eslesenler(fmt::format("{}_{}{}", text::glob_escape(satir.id),
                                                           text::glob_escape(satir.rev), PDF_DESENI));
    return adlar.empty() ? std::nullopt : std::optional(adlar.back());
  }

  /// The drawings of the row's part number other than `okunan`, each named: with one missing it is a part that cannot
  /// be made as listed, so it is neither made nor bought; beside the listed one it is only said.
  bool diger_revizyonlari_an(const ListeSatiri& satir, std::optional<std::string_view> okunan) {
    std::vector<std::string_view> digerleri = revizyonlari(satir);
    std::erase_if(digerleri, [&](std::string_view ad) { return ad == okunan; });
    if (digerleri.empty()) return false;
    ulasilanlar_.insert(satir.id);
    const std::string adlar = text::join(digerleri, ", ");
    if (okunan) {
      notlar_.push_back(fmt::format("Başka revizyon: {} listede rev {}, {} okundu; klasörde ayrıca {} var, okunmadı",
                                    satir.id, satir.rev, *okunan, adlar));
      return false;
    }
    Kalem& kalem = kalemler_.back();
    kalem.kategori.clear();
    uyarilar_.push_back({"OKUMA", kalem.objekt_id, kalem.ad,
                         fmt::format("{} ×{:g}: listedeki rev {} çizimi ({}_{}.pdf) pakette yok; klasördeki başka "
                                     "revizyonu onun çizimi sayılmadı ({}): ne üretim ne satınalma sayıldı",
                                     kalem.objekt_id, kalem.miktar, satir.rev, satir.id, satir.rev, adlar)});
    return true;
  }

  /// Lists the rows of an assembly drawing on `seviye`, each followed by what is below it, and gives what one piece
  /// of the assembly weighs by its rows.
  Tarti ekle(const CizimBilgisi& montaj, int seviye) {
    if (order::contains(yol_, montaj.id)) {
      notlar_.push_back(fmt::format("Döngü: {} > {}", text::join(yol_, " > "), montaj.id));
      return {.eksik = true};
    }
    yol_.push_back(montaj.id);
    Tarti toplam;
    for (const ListeSatiri& satir : montaj.satirlar) {
      Tarti parca = satir_ekle(satir, seviye) * satir.adet;
      // A figure that was refused counts none, so the row's part of the sum is not known.
      parca.eksik = parca.eksik || !satir.sorun.empty();
      toplam += parca;
    }
    yol_.pop_back();
    return toplam;
  }

  /// An assembly whose own weight its parts contradict weighs what its parts do: its title block or its row may be
  /// out of date or mistyped, and the job's weight, on which packing and freight are charged, is what is made.
  Tarti parcalarina_tut(std::size_t sira, const Tarti& kendi, const Tarti& parcalari) {
    if (kendi.eksik) return parcalari;
    if (!celisir(kendi, parcalari)) return kendi;
    Kalem& kalem = kalemler_[sira];
    kalem.net_kg = num::round(parcalari.kg, KG_BASAMAGI);
    uyarilar_.push_back({"AGIRLIK", kalem.objekt_id, kalem.ad,
                         fmt::format("{}: kendi ağırlığı {:g} kg, parça listesinin toplamı {:g} kg{}; ağırlığı "
                                     "parçalarınınki sayıldı",
                                     kalem.objekt_id, kendi.kg, *kalem.net_kg,
                                     parcalari.eksik ? " (ağırlığı bilinmeyen parçalar dışında)" : "")});
    return parcalari;
  }

  /// A row's weight and its drawing's title block are two prints of one figure.
  void antetle_tut(const ListeSatiri& satir, const CizimBilgisi& cizim, std::string_view dosya_adi) {
    if (satir.kg == 0 || cizim.kg.value_or(0) == 0) return;
    if (std::abs(satir.kg - *cizim.kg) <= satir.kg_payi + cizim.kg_payi) return;
    uyarilar_.push_back({"AGIRLIK", satir.id, satir.ad,
                         fmt::format("{}: {} listesinde {:g} kg, çiziminin ({}) antedinde {:g} kg; listedeki ağırlık "
                                     "sayıldı",
                                     satir.id, yol_.back(), satir.kg, dosya_adi, *cizim.kg)});
  }

  /// Gives what one piece of the row weighs.
  Tarti satir_ekle(const ListeSatiri& satir, int seviye) {
    if (seviye > EN_COK_SEVIYE || kalemler_.size() > EN_COK_KALEM) {
      throw InvalidValue("Çizim paketi çok büyük: en çok {} seviye ve {} kalem okunur.", EN_COK_SEVIYE, EN_COK_KALEM);
    }
    const std::optional<std::string_view> dosya_adi = dosya_bul(satir);
    const CizimBilgisi* alt = dosya_adi ? cizimler_.at(*dosya_adi).get() : nullptr;
    kalemler_.push_back(satir_kalemi(satir, alt, seviye));
    const std::size_t sira = kalemler_.size() - 1;
    const Tarti kendi = kendi_tartisi(satir, alt);
    if (!satir.sorun.empty()) {
      uyarilar_.push_back({std::string(BOZUK_DOSYA), satir.id, satir.ad,
                           fmt::format("{} parça listesi, satır {}: {}", yol_.back(), satir.item, satir.sorun)});
    }
    if (!satir.rev.empty() && diger_revizyonlari_an(satir, dosya_adi)) return kendi;
    if (!alt) {
      cizimsizler_.push_back(sira);
      return kendi;
    }
    ulasilanlar_.insert(alt->id);
    if (alt->tur == "ASSEM") listeyi_say(*alt, *dosya_adi);
    antetle_tut(satir, *alt, *dosya_adi);

    const bool baska_rev = !satir.rev.empty() && !alt->rev.empty() && satir.rev != alt->rev;
    if (baska_rev && revizyon_farklari_.size() < ANILAN_REVIZYON_FARKI) {
      revizyon_farklari_.push_back(fmt::format("{}: listede rev {}, çizim rev {}", satir.id, satir.rev, alt->rev));
    }
    if (listeli_montaj(*alt)) return parcalarina_tut(sira, kendi, ekle(*alt, seviye + 1));
    if (alt->tur == "PART" || alt->satirlar.empty()) hammadde_ekle(*alt);
    return kendi;
  }

  /// An assembly drawing whose table could not be read leaves out all that is below it, so it is said by name, once.
  void listeyi_say(const CizimBilgisi& montaj, std::string_view dosya_adi) {
    if (!montaj_cizimleri_.insert(std::string(dosya_adi)).second) return;
    if (!montaj.satirlar.empty()) {
      ++okunan_liste_;
      return;
    }
    uyarilar_.push_back(
        {"OKUMA", montaj.id, montaj.ad,
         fmt::format("{} montaj çiziminin parça listesi okunamadı; altındaki parçalar BOM'da yok", dosya_adi)});
  }

  /// A row without a drawing is a bought part, unless the package has drawings of parts that no table reaches: then a
  /// sub-assembly's or a part's drawing may be missing, and what it lists with it. Such a row keeps what its parent's
  /// table says but is not bought, unless its name says so, and is named.
  void cizimsizleri_say() {
    std::vector<std::string_view> sahipsizler;
    for (const auto& [ad, cizim] : cizimler_) {
      if (!ulasilanlar_.contains(cizim->id)) sahipsizler.push_back(ad);
    }
    if (!sahipsizler.empty()) sahipsizleri_an(sahipsizler);
    satinalinanlari_an();
  }

  /// What is bought for want of a drawing is said, for a made part whose drawing was left out would be bought too.
  void satinalinanlari_an() {
    std::vector<std::string_view> satinalinanlar;
    for (const std::size_t sira : cizimsizler_) {
      const Kalem& kalem = kalemler_[sira];
      if (kalem.kategori == "Buy" && !order::contains(satinalinanlar, kalem.objekt_id)) {
        satinalinanlar.push_back(kalem.objekt_id);
      }
    }
    if (satinalinanlar.empty()) return;
    const std::size_t anilan = std::min(satinalinanlar.size(), ANILAN_SAHIPSIZ);
    notlar_.push_back(fmt::format("Çizimi pakette olmayan {} kalem satınalma sayıldı: {}{}", satinalinanlar.size(),
                                  text::join(std::span(satinalinanlar).first(anilan), ", "),
                                  satinalinanlar.size() > anilan ? ", …" : ""));
  }

  /// Names each row without a drawing that may be one whose drawing is missing; such a row is not bought.
  void sahipsizleri_an(std::span<const std::string_view> sahipsizler) {
    const std::size_t anilan = std::min(sahipsizler.size(), ANILAN_SAHIPSIZ);
    const std::string ornekler =
        text::join(std::span(sahipsizler).first(anilan), ", ") + (sahipsizler.size() > anilan ? ", …" : "");
    bool anildi = false;
    for (const std::size_t sira : cizimsizler_) {
      Kalem& kalem = kalemler_[sira];
      if (siniflayici::satinalma_adi_mi(kalem.ad)) continue;
      kalem.kategori.clear();
      anildi = true;
      uyarilar_.push_back(
          {"OKUMA", kalem.objekt_id, kalem.ad,
           fmt::format("{} ×{:g}: çizimi pakette yok, satınalma sayılmadı; klasörde hiçbir parça listesinin "
                       "ulaşmadığı {} çizim var ({}): bir alt montajın çizimi eksikse altındaki parçalar BOM'da yok",
                       kalem.objekt_id, kalem.miktar, sahipsizler.size(), ornekler)});
    }
    // Every row may have its drawing and the folder still hold parts that a row left out of its table would list.
    if (!anildi) {
      uyarilar_.push_back({"OKUMA", "", "",
                           fmt::format("Klasörde hiçbir parça listesinin ulaşmadığı {} çizim var ({}): BOM'da yoklar",
                                       sahipsizler.size(), ornekler)});
    }
  }

  /// Below the last item, whose drawing this is.
  void hammadde_ekle(const CizimBilgisi& cizim) {
    Kalem& parca = kalemler_.back();
    if (const auto hammadde = hammadde_tanimi(cizim.aciklama, cizim.malzeme, parca.net_kg, hammadde_ayari_)) {
      kalemler_.push_back(hammadde_kalemi(*hammadde, cizim, parca.seviye + 1));
    } else if (!cizgisiz(cizim.aciklama).empty()) {
      parca.notlar = "hammadde kodu tanınmadı: " + cizim.aciklama;
    }
  }

  std::string ozet_notu() const {
    std::string not_ = fmt::format(
        "Çizim paketinden BOM: ana çizim {}; {} kalem, klasörde {} PDF / {} DXF. Parça listeleri {} montaj "
        "çiziminden, malzeme/hammadde parça çizimlerinin antetinden okundu.",
        os::to_text(ana_.filename()), kalemler_.size(), cizimler_.size(), klasor_.eslesenler(DXF_DESENI).size(),
        okunan_liste_);
    const std::size_t okunamayan = montaj_cizimleri_.size() - okunan_liste_;
    if (okunamayan > 0) not_ += fmt::format(" {} montaj çiziminin parça listesi okunamadı.", okunamayan);
    return not_;
  }

  fs::path ana_;
  cizim::Klasor klasor_;
  const Json& hammadde_ayari_;
  OrderedMap<std::string, std::shared_ptr<const CizimBilgisi>> cizimler_;  ///< By file name, ascending.
  std::vector<std::string_view> yol_;  ///< The part numbers of the open assemblies, outermost first.
  std::vector<Kalem> kalemler_;
  std::vector<std::string> notlar_;
  std::vector<Uyari> uyarilar_;
  std::vector<std::string> revizyon_farklari_;
  std::set<std::string> montaj_cizimleri_;  ///< The file names of the assembly drawings met.
  std::set<std::string> ulasilanlar_;       ///< The part numbers whose drawing a table leads to, in any revision.
  std::vector<std::size_t> cizimsizler_;    ///< The rows, by index, that have no drawing.
  std::size_t okunan_liste_ = 0;            ///< Of those, how many had a table that could be read.
};

}  // namespace

OkumaSonucu paket_oku(const fs::path& ana, const Json& hammadde_ayari) { return Paket(ana, hammadde_ayari).oku(); }

}  // namespace morvel::drawpack
