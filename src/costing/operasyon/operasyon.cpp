// Times each sheet part and each group, and prices the hours.
#include "costing/operasyon/operasyon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/analiz/birlesik.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "costing/maliyet/maliyet.h"
#include "costing/operasyon/ayarlar.h"
#include "intake/cizim/cizim.h"
#include "model/kalem/gezinti.h"

namespace morvel::operasyon {
namespace {

constexpr double kEnKucukAlanM2 = 1e-6;
/// How much longer a real cut, with its holes and corners, is taken to be than the square of the same area.
constexpr double kTahminiKonturCarpani = 1.5;
/// More hours than any shop books on one line of a job: a hundred thousand, some fifty years of one shift.
constexpr double kAzamiSaat = 1e5;

/// By part number, in mm.
using Cevreler = OrderedMap<std::string, double>;

double kare_cevresi_mm(const analiz::SacParca& sac) {
  return 4 * std::sqrt(std::max(sac.net_m2, kEnKucukAlanM2) * 1e6);
}

/// The perimeter of each sheet part: its contour as the part's row shows it, or else that of a square.
Cevreler cevreler(const analiz::HammaddeAnalizi& ha, const std::vector<ParcaSatiri>& parcalar) {
  Cevreler konturlar;
  for (const ParcaSatiri& parca : parcalar) konturlar.set(parca.objekt_id, parca.kontur_m.value_or(0) * 1000);
  Cevreler sonuc;
  for (const analiz::SacParca& sac : ha.sac_parcalar) {
    const double kontur = konturlar.value_or(sac.parca->objekt_id, 0);
    sonuc.set(sac.parca->objekt_id, kontur != 0 ? kontur : kare_cevresi_mm(sac));
  }
  return sonuc;
}

double kg(const Kalem& kalem) { return kalem.toplam_kg().value_or(0); }

/// The sum of `terim` over the direct children of one class.
template <class Terim>
double cocuk_toplami(const Kalem& grup, std::string_view sinif, Terim terim) {
  return order::sum(grup.cocuklar, [&](const Kalem* cocuk) { return cocuk->sinif == sinif ? terim(*cocuk) : 0.0; });
}

/// What is welded in the group itself. A sub-assembly is taken off whole, so what is bought inside it is not taken off
/// a second time.
double kaynak_kg(const Kalem& grup) {
  const double satin_alinan = order::sum(grup.cocuklar, [](const Kalem* cocuk) {
    if (cocuk->sinif == MONTAJ) return 0.0;
    return cocuk->sinif == SATINALMA ? kg(*cocuk) : maliyet::satinalma_kg(*cocuk);
  });
  if (const double kalan = kg(grup) - satin_alinan - cocuk_toplami(grup, MONTAJ, kg); kalan > 0) return kalan;
  const auto parca_kg = [](const Kalem& parca) { return parca.net_kg.value_or(0) * parca.miktar; };
  return cocuk_toplami(grup, URETIM, parca_kg) * grup.etkin_miktar;
}

/// The hours of one piece of each part, by part number and revision.
using ParcaBasina = OrderedMap<decltype(analiz::parca_anahtari(std::declval<const analiz::SacParca&>())), Operasyonlar>;

/// Collects the rows, and beside them the hours unrounded.
class Hesap {
 public:
  explicit Hesap(const Json& ayar) : ayar_(ayar), ucretler_(saat_ucretleri(ayar)) {}

  const std::vector<ParcaSatiri>& parcalar() const { return sonuc_.parcalar; }

  /// Adds the row of a part of `adet` pieces, and gives the hours of one piece.
  Operasyonlar parca_ekle(const analiz::SacParca& sac, double adet, const std::optional<KonturBilgisi>& kontur) {
    const double dakika = kesim_dakikasi(sac, kontur);
    const int bukumler = sac.bukumlu() ? sac.bukum->sayi() : 0;
    const double brut_m2 = sac.brut_m2().value_or(0);
    const double boya_m2 = (brut_m2 != 0 ? brut_m2 : sac.net_m2) * 2 * adet;
    const double kesim = dakika * adet / 60;
    const double bukum = ayar_.bukum_dk_adet * bukumler * adet / 60;
    const double boya = oranla(boya_m2, ayar_.boya_m2_saat, "boya_m2_saat", "boya");
    const auto adedi = [&](double saat) { return adet != 0 ? saat / adet : 0; };

    saatler_.kesim += kesim;
    saatler_.bukum += bukum;
    saatler_.boya += boya;
    if (!kontur) ++sonuc_.dxfsiz_kesim;
    const std::string bukum_notu = bukumler > 0 ? fmt::format("{} büküm", bukumler) : "";
    sonuc_.parcalar.push_back({
        .objekt_id = sac.parca->objekt_id,
        .ad = sac.parca->ad,
        .kalinlik = sac.malzeme.kalinlik.value_or(0),
        .adet = num::round(adet, 3),
        .kontur_m = kontur ? std::optional(num::round(kontur->uzunluk_mm / 1000, 2)) : std::nullopt,
        .delik = kontur ? std::optional(kontur->delik) : std::nullopt,
        .kesim_dk = num::round(dakika, 2),
        .kesim_saat = num::round(kesim, 2),
        .bukum_saat = num::round(bukum, 2),
        .boya_m2 = num::round(boya_m2, 2),
        .boya_saat = num::round(boya, 2),
        .not_ = text::join_non_empty({kontur ? "" : "DXF yok, tahmini", bukum_notu}, " · "),
    });
    return {.kesim = adedi(kesim), .bukum = adedi(bukum), .boya = adedi(boya)};
  }

  void levha_hazirla(std::span<const LevhaGrubu> levhalar) {
    for (const LevhaGrubu& grup : levhalar) {
      const double saat = grup.levha * ayar_.levha_hazirlik_dk / 60;
      saatler_.kesim += saat;
      sonuc_.levha_hazirliklari.push_back({grup, saat});
    }
  }

  /// Each sheet line gets the hours of its pieces, at the hours per piece of its part.
  void satirlara_dagit(const analiz::HammaddeAnalizi& ha, const ParcaBasina& parca_basina) {
    for (const analiz::SacParca& sac : ha.sac_parcalar) {
      const Operasyonlar& saat = parca_basina.at(analiz::parca_anahtari(sac));
      sonuc_.sac_saatleri.push_back(
          {.kesim = saat.kesim * sac.adet(), .bukum = saat.bukum * sac.adet(), .boya = saat.boya * sac.adet()});
    }
  }

  void kaynak_ekle(const Kalem& grup, const Cevreler& cevreler) {
    const double kutle = kaynak_kg(grup);
    double saat = 0;
    std::optional<double> dikis_m;
    if (ayar_.kaynak_dikisle) {
      const auto cevre = [&](const Kalem& parca) { return cevreler.value_or(parca.objekt_id, 0) * parca.miktar; };
      const double dikis_mm = cocuk_toplami(grup, URETIM, cevre) * ayar_.kaynak_dikis_orani * grup.etkin_miktar;
      saat = dikis_mm / ayar_.kaynak_dikis_mm_dk / 60;
      dikis_m = dikis_mm / 1000;
    } else {
      saat = oranla(kutle, ayar_.kaynak_kg_saat, "kaynak_kg_saat", "kaynak");
    }
    saatler_.kaynak += saat;
    grup_satiri_ekle(grup, GrupIslemi::kaynak, kutle, saat, dikis_m);
  }

  void satinalma_grubu_ekle(const Kalem& grup) {
    grup_satiri_ekle(grup, GrupIslemi::satinalma_grubu, 0, monte_et(kg(grup)));
  }

  void son_montaj_ekle(const Kalem& kok) {
    const double kutle =
        order::sum(kok.cocuklar, [](const Kalem* cocuk) { return cocuk->sinif != SATINALMA ? kg(*cocuk) : 0.0; });
    grup_satiri_ekle(kok, GrupIslemi::montaj, kutle, monte_et(kutle));
  }

  /// The totals are those of the rounded hours and amounts, so that the table adds up as it is shown.
  OperasyonSonucu bitir() && {
    double saat = 0;
    double tutar = 0;
    for (const Operasyon& operasyon : kOperasyonlar) {
      const auto alan = operasyon.alan;
      sonuc_.saatler.*alan = num::round(saatler_.*alan, 2);
      sonuc_.tutarlar.*alan = num::round(saatler_.*alan * ucretler_.*alan, 2);
      saat += sonuc_.saatler.*alan;
      tutar += sonuc_.tutarlar.*alan;
    }
    sonuc_.toplam_saat = num::round(saat, 2);
    sonuc_.toplam_tutar = num::round(tutar, 2);
    sonuc_.uyarilar = uyarilar_.values();
    return std::move(sonuc_);
  }

 private:
  double kesim_dakikasi(const analiz::SacParca& sac, const std::optional<KonturBilgisi>& kontur) {
    const double kalinlik = sac.malzeme.kalinlik.value_or(0);
    const double hiz = kesim_hizi(ayar_.kesim_hizi_mm_dk, kalinlik);
    if (hiz == 0) {
      uyarilar_.insert(
          fmt::format("operasyon_ayarlari: kesim_hizi_mm_dk {:g} mm için 0; bu kalınlıkta kesim süresi "
                      "hesaplanmadı",
                      kalinlik));
      return 0;
    }
    oran_denetle(fmt::format("kesim_hizi_mm_dk {:g} mm", kalinlik), hiz);
    const double dakika = kontur ? kontur->uzunluk_mm / hiz + kontur->delik * ayar_.delme_sn / 60
                                 : kare_cevresi_mm(sac) * kTahminiKonturCarpani / hiz;
    return makul_saat(dakika / 60, "kesim_hizi_mm_dk", hiz, "kesim") * 60;
  }

  /// Hours beyond any job come of a rate beyond sense, which is refused by name.
  static double makul_saat(double saat, std::string_view ayar, double oran, std::string_view islem) {
    if (std::isfinite(saat) && saat <= kAzamiSaat) return saat;
    throw InvalidValue("operasyon_ayarlari: {} {:g} ile {} süresi {:.3g} saat çıkıyor; ayar gerçekçi değil", ayar, oran,
                       islem, saat);
  }

  /// The hours for an amount of work at a rate per hour; none, and a warning naming the setting, at a rate of 0.
  double oranla(double miktar, double oran, std::string_view ayar, std::string_view islem) {
    if (oran != 0) return makul_saat(miktar / oran, ayar, oran, islem);
    if (miktar != 0) uyarilar_.insert(fmt::format("operasyon_ayarlari: {} 0; {} süresi hesaplanmadı", ayar, islem));
    return 0;
  }

  /// Books the hours for assembling a weight, and gives them.
  double monte_et(double kutle) {
    const double saat = oranla(kutle, ayar_.montaj_kg_saat, "montaj_kg_saat", "montaj");
    saatler_.montaj += saat;
    return saat;
  }

  void grup_satiri_ekle(const Kalem& grup, GrupIslemi islem, double kutle, double saat,
                        std::optional<double> dikis_m = std::nullopt) {
    sonuc_.grup_saatleri.push_back(saat);
    sonuc_.gruplar.push_back({grup.objekt_id, grup.ad, num::round(grup.etkin_miktar, 3), num::round(kutle, 1), islem,
                              num::round(saat, 2), num::round(dikis_m, 1), &grup});
  }

  Ayarlar ayar_;
  Operasyonlar ucretler_;
  Operasyonlar saatler_;
  OperasyonSonucu sonuc_;
  OrderedSet<std::string> uyarilar_;
};

std::optional<KonturBilgisi> konturu(const Kalem& parca, const cizim::Klasor& klasor, const profil::Profil& profil) {
  const auto dosya = klasor.dosya_yolu(cizim::cizim_dosyalari(parca, klasor, profil).value_or("CON", ""));
  return dosya ? dxf_kontur(*dosya) : std::nullopt;
}

}  // namespace

bool uretim_torunu_var(const Kalem& k) {
  bool var = false;
  budayarak_gez(k, [&](const Kalem& kalem) {
    if (&kalem == &k) return true;
    var |= kalem.sinif == URETIM;
    return !var && kalem.sinif == MONTAJ;
  });
  return var;
}

OperasyonSonucu operasyon_hesapla(const Bom& bom, const analiz::HammaddeAnalizi& ha, const profil::Profil& profil,
                                  const std::optional<std::filesystem::path>& cizim_klasoru, const Json& ayar,
                                  std::span<const LevhaGrubu> levhalar) {
  Hesap hesap(ayar);
  const cizim::Klasor klasor(cizim_klasoru);
  ParcaBasina parca_basina;
  const auto parcalar = analiz::birlesik(ha.sac_parcalar, analiz::parca_anahtari);
  // Each part's contour is measured alone, side by side; they are added up in the order of the parts.
  const auto konturlar = os::map_parallel(parcalar.size(), os::worker_count(), [&](std::size_t sira) {
    const analiz::SacParca* sac = parcalar[sira].temsilci;
    // The laser cuts the drawing that the analysis chose for the part, which may be its own solid's flat pattern.
    return sac->dxf_yolu && !sac->dxf_yolu->empty() ? dxf_kontur(*sac->dxf_yolu)
           : cizim_klasoru                          ? konturu(*sac->parca, klasor, profil)
                                                    : std::nullopt;
  });
  for (std::size_t sira = 0; sira < parcalar.size(); ++sira) {
    const auto& [sac, adet, yerler] = parcalar[sira];
    parca_basina.set(analiz::parca_anahtari(*sac), hesap.parca_ekle(*sac, adet, konturlar[sira]));
  }
  hesap.satirlara_dagit(ha, parca_basina);
  hesap.levha_hazirla(levhalar);

  const Cevreler parca_cevreleri = cevreler(ha, hesap.parcalar());
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif != MONTAJ || kalem->seviye == 0) continue;
    if (uretim_torunu_var(*kalem)) {
      hesap.kaynak_ekle(*kalem, parca_cevreleri);
    } else {
      hesap.satinalma_grubu_ekle(*kalem);
    }
  }
  hesap.son_montaj_ekle(*bom.kok);
  return std::move(hesap).bitir();
}

}  // namespace morvel::operasyon
