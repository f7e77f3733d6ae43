// A sheet line without its area, which the list rounds to 0 m² or never gave, takes it from the part's model or its
// contour drawing.
#include "analysis/analiz/sifir_miktar.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "analysis/analiz/ayarlar.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/uyari_turleri.h"

namespace morvel::analiz {
namespace {

constexpr double kKalinlikToleransiMm = 0.11;
/// A density in kg/dm³ weighs so many mm³ to the kg per dm³.
constexpr double kMm3BasinaDm3 = 1e6;

/// The one sheet body of the model, or none where it holds none or several. A `kalinlik` of 0 accepts any thickness.
/// A model that cannot be read gives none, with why in `hasar`.
std::optional<sheetgeom::SacGeometri> tek_sac_govde(const std::filesystem::path& model, double kalinlik,
                                                    std::optional<double> k, const sheetgeom::ModelTanigi& tanik,
                                                    std::optional<std::string>& hasar, bool& saglam) try {
  sheetgeom::ModelKatilari katilar = sheetgeom::model_katilari(model, k, tanik);
  if (katilar.hasar) {
    hasar = std::move(katilar.hasar);
    saglam = katilar.saglam;
    return std::nullopt;
  }
  std::optional<sheetgeom::SacGeometri> bulunan;
  for (const auto& [ad, govde] : katilar.katilar) {
    const bool uygun = govde && govde->tur == sheetgeom::KatiTuru::sac && govde->alan_mm2 > 0 &&
                       (kalinlik == 0 || std::abs(govde->kalinlik - kalinlik) < kKalinlikToleransiMm);
    if (!uygun) continue;
    if (bulunan) return std::nullopt;
    bulunan = govde;
  }
  return bulunan;
} catch (const Error& hata) {
  // A failure outside the error family is the engine's own, and fails the job.
  hasar = hata.what();
  return std::nullopt;
}

/// Writes a sheet line's area, and the part's weight where the list gives none, from what its drawing or model cut.
void alani_yaz(Bom& bom, SifirUyarilari& geri_alinacak, Kalem& parca, Kalem& hammadde, double alan_m2, double kg,
               std::string_view kaynak) {
  hammadde.miktar = num::round(alan_m2, 6);
  hammadde.etkin_miktar = hammadde.miktar * (parca.etkin_miktar != 0 ? parca.etkin_miktar : 1);
  if (parca.net_kg.value_or(0) == 0) parca.net_kg = num::round(kg, 4);

  geri_alinacak.ekle(hammadde);
  // A list rounds a very small part to 0 m², and a derived line may know its thickness alone.
  bom.uyar("BILGI", parca,
           fmt::format("BOM'da sac alanı 0 ya da yok; {} {:.0f} mm² ve {:.1f} g hesaplandı", kaynak,
                       alan_m2 * kKareMetreMm2, kg * 1000));
}

}  // namespace

void SifirUyarilari::geri_al(Bom& bom) {
  if (kalanlar_.empty()) return;
  // Called once for each warning in turn, first to last.
  bom.uyarilar.erase_if([&](const Uyari& aday) {
    if (aday.tur != "OKUMA" || !text::contains(aday.aciklama, "Miktar sıfır")) return false;
    const auto kalan = kalanlar_.find(aday.objekt_id);
    if (kalan == kalanlar_.end() || kalan->second == 0) return false;
    --kalan->second;
    return true;
  });
  kalanlar_.clear();
}

std::string model_bozuk_notu(const std::filesystem::path& model, std::string_view neden, bool saglam) {
  return fmt::format("STEP modeli {} ({}): {}; modelinden açınım, delik ve büküm alınmadı",
                     saglam ? "okunamadı" : "bozuk", os::to_text(model.filename()), neden);
}

void sifir_miktar_tamamla(Bom& bom, SifirUyarilari& geri_alinacak, Kalem& parca, Kalem& hammadde,
                          const malzeme::Malzeme& malzeme, const std::filesystem::path& model, double yogunluk,
                          std::optional<double> k, const sheetgeom::ModelTanigi& tanik) {
  const double kalinlik = malzeme.kalinlik.value_or(0);
  std::optional<std::string> hasar;
  bool saglam = false;
  const auto govde = tek_sac_govde(model, kalinlik, k, tanik, hasar, saglam);
  // The line keeps its zero, and with it the warning that tells the user; a model that could not be read is said
  // as the reading of the part's model says it, and fails the run.
  if (hasar) bom.uyar(std::string(BOZUK_DOSYA), parca, model_bozuk_notu(model, *hasar, saglam));
  if (!govde) return;
  const double alan_m2 = govde->alan_mm2 / kKareMetreMm2;
  // The solid weighs what a lone STEP file of it weighs: its own volume, where a countersink or a chamfer took steel
  // that the outline's area still counts.
  const double kg = govde->hacim_mm3 ? *govde->hacim_mm3 / kMm3BasinaDm3 * yogunluk
                                     : alan_m2 * (kalinlik != 0 ? kalinlik : govde->kalinlik) * yogunluk;
  alani_yaz(bom, geri_alinacak, parca, hammadde, alan_m2, kg, "STEP modelinden");
}

void sifir_miktar_konturdan(Bom& bom, SifirUyarilari& geri_alinacak, Kalem& parca, Kalem& hammadde,
                            const malzeme::Malzeme& malzeme, const std::filesystem::path& kontur, double yogunluk) {
  const double kalinlik = malzeme.kalinlik.value_or(0);
  const auto geometri = cutgeom::parca_geometri(kontur);
  // A hull stands for an outline that does not close, whose area is not the part's.
  if (kalinlik == 0 || !geometri || geometri->zarf) return;
  const double alan_m2 = geometri->net_alan() / kKareMetreMm2;
  alani_yaz(bom, geri_alinacak, parca, hammadde, alan_m2, alan_m2 * kalinlik * yogunluk,
            fmt::format("kontur çiziminden ({})", os::to_text(kontur.filename())));
}

}  // namespace morvel::analiz
