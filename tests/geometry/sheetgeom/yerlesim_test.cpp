// Real parts moved far from the origin and turned: a solid's thickness, blank, holes, bends and weight are its own,
// wherever the file puts it.
#include <BRepBuilderAPI_Transform.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <numbers>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/expect.h"
#include "support/common/samples.h"
#include "support/stepfile/stepfile.h"

namespace morvel::sheetgeom {
namespace {

/// Of the sample files, every this many are moved unless MORVEL_YERLESIM_ADIMI says another step (1 moves every file).
constexpr int VARSAYILAN_ADIM = 4;
/// Weights and areas are integrated from the faces; moved, each face's share may change by the kernel's rounding of
/// the moved geometry and no more.
constexpr double AGIRLIK_PAYI = 2e-4;
/// Sides are given to a tenth of a millimetre, so a side that lay on a half may round the other way.
constexpr double KENAR_PAYI_MM = 0.1;

struct Yer {
  const char* ad;
  gp_Vec oteleme;
  gp_Dir eksen;
  double aci_derece;
};

const Yer kYerler[] = {
    {"2 m below", {0, 0, -2000}, {0, 0, 1}, 0},
    {"moved and turned", {-700, 3000, -467}, {1, 2, 3}, 37},
    {"12 m aside, on its side", {12000, -4000, 2500}, {1, 0, 0}, 103},
};

std::vector<fs::path> ornek_dosyalar() {
  const int adim = std::max(1, num::parse_int(os::env("MORVEL_YERLESIM_ADIMI").value_or("")).value_or(VARSAYILAN_ADIM));
  std::vector<fs::path> secilen;
  std::size_t sira = 0;
  for (const char* klasor : {"bent", "shredder", "case", "laptop"}) {
    for (fs::path& step : test::sample_files(klasor, ".step")) {
      if (sira++ % static_cast<std::size_t>(adim) == 0) secilen.push_back(std::move(step));
    }
  }
  return secilen;
}

/// The one solid of a file, as the kernel reads it; null where it holds another count.
TopoDS_Shape tek_kati(const fs::path& dosya) {
  STEPControl_Reader okuyucu;
  if (okuyucu.ReadFile(os::to_text(dosya).c_str()) != IFSelect_RetDone) return {};
  okuyucu.TransferRoots();
  TopoDS_Shape kati;
  int sayi = 0;
  for (TopExp_Explorer bulunan(okuyucu.OneShape(), TopAbs_SOLID); bulunan.More(); bulunan.Next(), ++sayi) {
    kati = bulunan.Current();
  }
  return sayi == 1 ? kati : TopoDS_Shape();
}

/// The one reading of a file of one solid.
std::pair<std::optional<SacGeometri>, bool> oku(const fs::path& dosya) {
  const KatiOkumasi okuma = katilari_oku(dosya, 0.5);
  if (okuma.katilar.size() != 1) return {std::nullopt, true};
  return {okuma.katilar.values().front(), !okuma.kefilsiz.empty()};
}

/// Where two readings of one solid differ.
std::vector<std::string> farklar(const std::pair<std::optional<SacGeometri>, bool>& yerinde,
                                 const std::pair<std::optional<SacGeometri>, bool>& tasinan) {
  const auto& [a, a_kefilsiz] = yerinde;
  const auto& [b, b_kefilsiz] = tasinan;
  std::vector<std::string> sonuc;
  if (a_kefilsiz != b_kefilsiz) sonuc.push_back(fmt::format("vouched for {} → {}", !a_kefilsiz, !b_kefilsiz));
  if (a.has_value() != b.has_value()) sonuc.push_back(fmt::format("read {} → {}", a.has_value(), b.has_value()));
  // What the faces cannot vouch for goes to the kernel, which is held to its placement elsewhere.
  if (!a || !b || a_kefilsiz || b_kefilsiz) return sonuc;
  const auto yakin = [](double x, double y) { return std::abs(x - y) <= AGIRLIK_PAYI * std::max(std::abs(x), 1.0); };
  if (a->hacim_mm3.has_value() != b->hacim_mm3.has_value() || (a->hacim_mm3 && !yakin(*a->hacim_mm3, *b->hacim_mm3))) {
    sonuc.push_back(fmt::format("volume {} → {}", a->hacim_mm3.value_or(-1), b->hacim_mm3.value_or(-1)));
  }
  // A solid that is no sheet part is bought or refused by its volume: no one cuts its blank.
  const std::string a_degil = sac_degil(*a, a->hacim_mm3), b_degil = sac_degil(*b, b->hacim_mm3);
  if (a_degil.empty() != b_degil.empty()) sonuc.push_back(fmt::format("no sheet part '{}' → '{}'", a_degil, b_degil));
  if (!a_degil.empty() || !b_degil.empty()) return sonuc;
  if (std::tuple(a->tur, a->kalinlik, a->bukum, a->delikler.size(), a->yaklasik) !=
      std::tuple(b->tur, b->kalinlik, b->bukum, b->delikler.size(), b->yaklasik)) {
    sonuc.push_back(fmt::format("thickness {} → {}, bends {} → {}, holes {} → {}, rough {} → {}", a->kalinlik,
                                b->kalinlik, a->bukum, b->bukum, a->delikler.size(), b->delikler.size(), a->yaklasik,
                                b->yaklasik));
  }
  if (std::abs(a->en - b->en) > KENAR_PAYI_MM || std::abs(a->boy - b->boy) > KENAR_PAYI_MM) {
    sonuc.push_back(fmt::format("cut {} × {} → {} × {}", a->en, a->boy, b->en, b->boy));
  }
  if (!yakin(a->kg(), b->kg())) sonuc.push_back(fmt::format("{:.6f} kg → {:.6f} kg", a->kg(), b->kg()));
  if (!yakin(a->alan_mm2, b->alan_mm2)) {
    sonuc.push_back(fmt::format("{:.2f} mm² → {:.2f} mm²", a->alan_mm2, b->alan_mm2));
  }
  return sonuc;
}

TEST(SheetgeomSamples, EveryLonePartReadsAlikeMovedFarAndTurned) {
  SKIP_WITHOUT_SAMPLES();
  const os::TempDir klasor("morvel-yerlesim-");
  std::vector<std::string> ayriliklar;
  int okunan = 0;
  for (const fs::path& dosya : ornek_dosyalar()) {
    const TopoDS_Shape kati = tek_kati(dosya);
    if (kati.IsNull()) continue;
    // Both written by the kernel, so that only the placement differs between them.
    const auto yerinde = oku(test::step_yaz({"P", kati}, klasor / "0.step"));
    okunan += yerinde.first.has_value();
    for (const Yer& yer : kYerler) {
      gp_Trsf donme, oteleme;
      donme.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), yer.eksen), yer.aci_derece * std::numbers::pi / 180);
      oteleme.SetTranslation(yer.oteleme);
      const TopoDS_Shape tasinan = BRepBuilderAPI_Transform(kati, oteleme * donme, /*theCopyGeom=*/true).Shape();
      for (const std::string& fark : farklar(yerinde, oku(test::step_yaz({"P", tasinan}, klasor / "1.step")))) {
        ayriliklar.push_back(fmt::format("{}, {}: {}", os::to_text(dosya.filename()), yer.ad, fark));
      }
    }
  }
  EXPECT_THAT(ayriliklar, testing::IsEmpty());
  EXPECT_GT(okunan, 0) << "no sample was read";
}

}  // namespace
}  // namespace morvel::sheetgeom
