// The reading without a kernel held against the kernel's, solid by solid: the real parts of other CAD programs, and
// the example models as Kovex writes them. A solid either agrees or is one the reading cannot vouch for, which the
// analysis then sends to the kernel.
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"

namespace morvel::sheetgeom {
namespace {

/// What the kernel measures of a solid. The wall is the distance from its largest plane face to the nearest parallel
/// plane face of at least half its area; its holes are the inner loops of that face.
struct CekirdekOlcusu {
  double hacim = 0;
  double cidar = 0;
  int delik = 0;
  std::vector<double> kutu;  ///< The sides of its box along the file's axes, shortest first.
};

std::vector<CekirdekOlcusu> cekirdekle_olc(const fs::path& dosya) {
  STEPControl_Reader okuyucu;
  if (okuyucu.ReadFile(os::to_text(dosya).c_str()) != IFSelect_RetDone) return {};
  okuyucu.TransferRoots();
  std::vector<CekirdekOlcusu> sonuc;
  for (TopExp_Explorer kati(okuyucu.OneShape(), TopAbs_SOLID); kati.More(); kati.Next()) {
    CekirdekOlcusu olcu;
    GProp_GProps hacim;
    BRepGProp::VolumeProperties(kati.Current(), hacim);
    olcu.hacim = hacim.Mass();
    Bnd_Box kutu;
    BRepBndLib::AddOptimal(kati.Current(), kutu, false, false);
    const gp_XYZ boyut = kutu.CornerMax().XYZ() - kutu.CornerMin().XYZ();
    olcu.kutu = {boyut.X(), boyut.Y(), boyut.Z()};
    std::ranges::sort(olcu.kutu);

    struct Duzlem {
      double alan;
      gp_Pln duzlem;
      TopoDS_Face yuz;
    };
    std::vector<Duzlem> duzlemler;
    for (TopExp_Explorer yuz(kati.Current(), TopAbs_FACE); yuz.More(); yuz.Next()) {
      const BRepAdaptor_Surface yuzey(TopoDS::Face(yuz.Current()));
      if (yuzey.GetType() != GeomAbs_Plane) continue;
      GProp_GProps alan;
      BRepGProp::SurfaceProperties(yuz.Current(), alan);
      duzlemler.push_back({alan.Mass(), yuzey.Plane(), TopoDS::Face(yuz.Current())});
    }
    std::ranges::sort(duzlemler, std::ranges::greater{}, &Duzlem::alan);
    if (!duzlemler.empty()) {
      const Duzlem& taban = duzlemler.front();
      for (const Duzlem& aday : duzlemler) {
        const double ara = taban.duzlem.Distance(aday.duzlem.Location());
        if (aday.alan > taban.alan / 2 && aday.duzlem.Axis().IsParallel(taban.duzlem.Axis(), 1e-6) && ara > 1e-3 &&
            (olcu.cidar == 0 || ara < olcu.cidar)) {
          olcu.cidar = ara;
        }
      }
      for (TopExp_Explorer tel(taban.yuz, TopAbs_WIRE); tel.More(); tel.Next()) olcu.delik += 1;
      olcu.delik = std::max(olcu.delik - 1, 0);
    }
    sonuc.push_back(std::move(olcu));
  }
  return sonuc;
}

/// Where the reading of one file departs from the kernel's, and how many of its vouched sheet solids were held against
/// the kernel's at all: a file whose solids were not all compared departs too, so that no check passes by comparing
/// nothing.
struct Karsilastirma {
  std::vector<std::string> ayriliklar;  ///< Empty where it agrees or says that it cannot vouch.
  int kefilli = 0;                      ///< The sheet solids that the reading vouches for.
  int karsilastirilan = 0;              ///< Those matched to a solid of the kernel and compared with it.
};

/// How near a kernel solid's volume must come to a vouched reading's to be taken for the same solid: both integrate
/// the same faces, so they differ by the kernel's quadrature alone.
constexpr double HACIM_PAYI = 0.005;

/// Pairs each of `hacimler` with a solid of the kernel, one to one, so that no kernel solid vouches for two of ours:
/// of every pair within HACIM_PAYI the closest is taken first, and of pairs as close the first of ours, then the first
/// of the kernel's. Unpaired where no solid that is left comes near enough.
std::vector<std::optional<std::size_t>> eslestir(const std::vector<double>& hacimler,
                                                 const std::vector<CekirdekOlcusu>& cekirdek) {
  struct Cift {
    double fark;
    std::size_t bizim, kernel;
  };
  std::vector<Cift> ciftler;
  for (std::size_t i = 0; i < hacimler.size(); ++i) {
    for (std::size_t j = 0; j < cekirdek.size(); ++j) {
      const double fark = std::abs(cekirdek[j].hacim / hacimler[i] - 1);
      if (fark <= HACIM_PAYI) ciftler.push_back({fark, i, j});
    }
  }
  std::ranges::stable_sort(ciftler, {}, &Cift::fark);
  std::vector<std::optional<std::size_t>> eslesen(hacimler.size());
  std::vector<bool> alinan(cekirdek.size(), false);
  for (const Cift& cift : ciftler) {
    if (eslesen[cift.bizim] || alinan[cift.kernel]) continue;
    eslesen[cift.bizim] = cift.kernel;
    alinan[cift.kernel] = true;
  }
  return eslesen;
}

/// The reading of the file `ad` held against the kernel's solids of it.
Karsilastirma karsilastir(const std::string& ad_, const KatiOkumasi& okuma,
                          const std::vector<CekirdekOlcusu>& cekirdek) {
  Karsilastirma sonuc;
  const auto ayri = [&](const std::string& ad, const std::string& ne) {
    sonuc.ayriliklar.push_back(fmt::format("{} {}: {}", ad_, ad, ne));
  };
  std::vector<std::pair<std::string, const SacGeometri*>> kefilli;
  for (const auto& [ad, sac] : okuma.katilar) {
    if (!sac || okuma.kefilsiz.contains(ad) || sac->tur != KatiTuru::sac) continue;
    sonuc.kefilli += 1;
    if (!sac->hacim_mm3) {
      ayri(ad, "vouched for without a volume");
      continue;
    }
    kefilli.emplace_back(ad, &*sac);
  }
  std::vector<double> hacimler;
  for (const auto& [ad, sac] : kefilli) hacimler.push_back(*sac->hacim_mm3);
  const std::vector<std::optional<std::size_t>> eslesen = eslestir(hacimler, cekirdek);
  for (std::size_t i = 0; i < kefilli.size(); ++i) {
    const auto& [ad, sac] = kefilli[i];
    if (!eslesen[i]) {
      ayri(ad, fmt::format("volume {:.1f} mm³, no solid of the kernel left within {} %", *sac->hacim_mm3,
                           HACIM_PAYI * 100));
      continue;
    }
    const CekirdekOlcusu& olcu = cekirdek[*eslesen[i]];
    sonuc.karsilastirilan += 1;
    if (sac->bukum > 0 || okuma.katilar.size() != 1) continue;
    // An unbent plate: its wall, the holes of its largest face and, where it lies along the file's axes, its box.
    if (std::abs(sac->kalinlik - olcu.cidar) > 0.01) {
      ayri(ad, fmt::format("thickness {} mm, the kernel's wall {:.3f}", sac->kalinlik, olcu.cidar));
    }
    if (std::ssize(sac->delikler) != olcu.delik) {
      ayri(ad, fmt::format("{} holes, the kernel's largest face {}", sac->delikler.size(), olcu.delik));
    }
    if (std::abs(olcu.kutu[0] - sac->kalinlik) < 0.01 &&
        (std::abs(olcu.kutu[1] - sac->en) > 0.1 || std::abs(olcu.kutu[2] - sac->boy) > 0.1)) {
      ayri(ad,
           fmt::format("cut {} × {}, the kernel's box {:.2f} × {:.2f}", sac->en, sac->boy, olcu.kutu[1], olcu.kutu[2]));
    }
  }
  if (sonuc.karsilastirilan < sonuc.kefilli) {
    sonuc.ayriliklar.push_back(fmt::format("{}: {} of its {} vouched sheet solids compared with the kernel", ad_,
                                           sonuc.karsilastirilan, sonuc.kefilli));
  }
  return sonuc;
}

Karsilastirma karsilastir(const fs::path& dosya) {
  return karsilastir(os::to_text(dosya.filename()), katilari_oku(dosya, 0.5), cekirdekle_olc(dosya));
}

TEST(Karsilastir, AKernelSolidVouchesForOneOfOursAtMost) {
  // Two plates of the reading within the tolerance of the one solid that the kernel found: only one is compared.
  const auto levha = [](double hacim) {
    SacGeometri sac;
    sac.kalinlik = 2;
    sac.hacim_mm3 = hacim;
    return std::optional<SacGeometri>(sac);
  };
  KatiOkumasi okuma;
  okuma.katilar["A"] = levha(1000);
  okuma.katilar["B"] = levha(1001);
  const std::vector<CekirdekOlcusu> tek{{.hacim = 1000.5, .cidar = 2, .kutu = {2, 10, 50}}};
  const Karsilastirma biri = karsilastir("iki.step", okuma, tek);
  EXPECT_EQ(biri.karsilastirilan, 1);
  EXPECT_THAT(biri.ayriliklar, testing::Contains("iki.step: 1 of its 2 vouched sheet solids compared with the kernel"));

  // Given a second solid, the closest pairs are taken, whatever the order: each of ours finds its own.
  const std::vector<CekirdekOlcusu> iki{{.hacim = 1001.1, .cidar = 2, .kutu = {2, 10, 50}},
                                        {.hacim = 999.9, .cidar = 2, .kutu = {2, 10, 50}}};
  const Karsilastirma ikisi = karsilastir("iki.step", okuma, iki);
  EXPECT_EQ(ikisi.karsilastirilan, 2);
  EXPECT_THAT(ikisi.ayriliklar, testing::IsEmpty());
}

/// Gathers what the files of one check depart in, and how many solids it compared in all.
struct Toplam {
  std::vector<std::string> ayriliklar;
  int karsilastirilan = 0;

  void ekle(const fs::path& dosya) {
    Karsilastirma dosyanin = karsilastir(dosya);
    ayriliklar.insert(ayriliklar.end(), dosyanin.ayriliklar.begin(), dosyanin.ayriliklar.end());
    karsilastirilan += dosyanin.karsilastirilan;
  }
};

TEST(SheetgeomSamples, EverySolidAgreesWithTheKernelOrIsLeftToIt) {
  SKIP_WITHOUT_SAMPLES();
  Toplam toplam;
  for (const char* klasor : {"shredder", "bent", "assemblies"}) {
    for (const fs::path& dosya : test::sample_files(klasor, ".step")) toplam.ekle(dosya);
  }
  EXPECT_THAT(toplam.ayriliklar, testing::IsEmpty());
  EXPECT_GT(toplam.karsilastirilan, 0) << "no sample solid was compared with the kernel";
}

class KovexOrnekleri : public test::FreshData {};

TEST_F(KovexOrnekleri, EverySolidAgreesWithTheKernelAndWithKovexOrIsLeftToTheKernel) {
  // As the modelling program writes each example, and as its bridge hands it over with its own figures of sheets.
  Toplam toplam;
  std::vector<std::string>& hepsi = toplam.ayriliklar;
  int yan_sac = 0;  // The side files' sheets held against the reading.
  const auto kovex = [](std::vector<std::string> argumanlar) {
    return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 300});
  };
  for (const fs::path& model : os::list_dir(test::examples_dir())) {
    if (model.extension() != ".kovex") continue;
    const fs::path kurulan = dir / (model.stem().string() + ".step");
    const os::RunResult kur = kovex({"kur", os::to_text(model), "-o", os::to_text(kurulan)});
    ASSERT_TRUE(kur.succeeded()) << model << kur.err;
    const fs::path hazir = dir / (model.stem().string() + "-kopru");
    const os::RunResult kopru = kovex({"kopru", os::to_text(model), "-o", os::to_text(hazir)});
    ASSERT_TRUE(kopru.succeeded()) << model << kopru.err;
    std::vector<fs::path> dosyalar{kurulan};
    for (const fs::path& step : os::list_dir(hazir)) {
      if (step.extension() == ".step") dosyalar.push_back(step);
    }
    for (const fs::path& dosya : dosyalar) toplam.ekle(dosya);

    // Kovex's own figures of the sheets it made, against the reading of the file it wrote. The models choose their own
    // K factors, so the flat patterns' sizes may differ by the bend allowances.
    for (const fs::path& yan : os::list_dir(hazir)) {
      if (!yan.string().ends_with(".morvel.json")) continue;
      const Json kayit = json::parse(os::read_file(yan));
      const KatiOkumasi okuma = katilari_oku(hazir / (yan.stem().stem().string() + ".step"), 0.5);
      for (const auto& [ad, parca] : kayit.at("parcalar").items()) {
        if (!parca.contains("sac") || okuma.kefilsiz.contains(ad)) continue;
        if (!okuma.katilar.contains(ad)) {
          hepsi.push_back(fmt::format("{} {}: a sheet of the side file that the reading of its STEP file lacks",
                                      os::to_text(yan.filename()), ad));
          continue;
        }
        yan_sac += 1;
        const std::optional<SacGeometri>& sac = okuma.katilar.at(ad);
        const Json& kovex = parca.at("sac");
        if (!sac || std::abs(sac->kalinlik - kovex.at("kalinlik").get<double>()) > 0.01 ||
            sac->bukum != kovex.at("bukum").get<int>()) {
          hepsi.push_back(fmt::format("{} {}: {} mm with {} bends, Kovex's {} mm with {}", os::to_text(yan.filename()),
                                      ad, sac ? sac->kalinlik : 0, sac ? sac->bukum : 0, kovex.at("kalinlik").dump(),
                                      kovex.at("bukum").dump()));
        }
      }
    }
  }
  EXPECT_THAT(hepsi, testing::IsEmpty());
  EXPECT_GT(toplam.karsilastirilan, 0) << "no example solid was compared with the kernel";
  EXPECT_GT(yan_sac, 0) << "no sheet of a side file was held against the reading";
}

TEST_F(KovexOrnekleri, AClosedCornerOfATrayLeavesNoCutOfNoWidthInItsFlatPattern) {
  // The tray's long flange closes its corners: the end of the short flange's bend meets the long flange's edge, and
  // the outline ran out along their seam and back.
  const fs::path step = dir / "tepsi.step";
  const os::RunResult kur =
      os::run({os::sibling_program("kovex"),
               {"kur", os::to_text(test::examples_dir() / "tepsi.kovex"), "-o", os::to_text(step)}},
              {.time_limit_s = 300});
  ASSERT_TRUE(kur.succeeded()) << kur.err;
  const KatiOkumasi okuma = katilari_oku(step, 0.42);
  ASSERT_EQ(okuma.katilar.size(), 1u);
  const std::optional<SacGeometri>& tepsi = okuma.katilar.begin()->second;
  ASSERT_TRUE(tepsi);
  EXPECT_EQ(tepsi->bukum, 4);
  const Points2& hat = tepsi->poli;
  for (std::size_t i = 0; i < hat.size(); ++i) {
    const Vec2 gelen = hat[i] - hat[(i + hat.size() - 1) % hat.size()];
    const Vec2 giden = hat[(i + 1) % hat.size()] - hat[i];
    EXPECT_FALSE(gelen.dot(giden) < 0 && std::abs(gelen.cross(giden)) <= 0.05 * gelen.length())
        << "the outline turns straight back at " << hat[i].x << ", " << hat[i].y;
  }
}

}  // namespace
}  // namespace morvel::sheetgeom
