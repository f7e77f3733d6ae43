// Every example model, and an assembly of library parts, built, handed over by "kovex kopru" and analysed by "morvel
// analiz": the job is what Kovex modelled, by Kovex's own figures.
#include <gmock/gmock.h>

#include <BRepClass3d_SolidClassifier.hxx>
#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexbase/vektor.h"
#include "cad/kernel/kovexcore/build/kur.h"
#include "formats/xlsx/reader.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"

namespace morvel::kovexcore {
namespace {

/// The sheet under its header row: one map from heading to text per row, until the first empty row.
using Tablo = std::vector<std::map<std::string, std::string>>;

std::map<std::string, Tablo> sayfalar(const fs::path& rapor) {
  std::map<std::string, Tablo> sonuc;
  for (const xlsx::Sheet& sayfa : xlsx::read(rapor)) {
    const std::vector<Row> satirlar = sayfa.table();
    Tablo& tablo = sonuc[sayfa.name];
    for (std::size_t i = 1; i < satirlar.size() && !satirlar[i].empty() && !satirlar[i][0].is_empty(); ++i) {
      std::map<std::string, std::string>& satir = tablo.emplace_back();
      for (std::size_t j = 0; j < satirlar[i].size() && j < satirlar[0].size(); ++j) {
        satir[satirlar[0][j].to_text()] = satirlar[i][j].to_text();
      }
    }
  }
  return sonuc;
}

std::string sayi(double deger) { return num::general(deger); }

/// A number of the report; not a number where it holds none.
double sayiya(const std::string& metin) { return num::parse_finite(metin).value_or(std::nan("")); }

/// The text under a heading; empty where the row ends before it.
std::string hucre(const std::map<std::string, std::string>& satir, const std::string& baslik) {
  const auto bulunan = satir.find(baslik);
  return bulunan == satir.end() ? "" : text::trim(bulunan->second);
}

using Rapor = std::map<std::string, Tablo>;

/// A sheet of the report; a missing one is empty, and fails what expects its rows.
const Tablo& sayfa(const Rapor& rapor, const std::string& ad) {
  static const Tablo bos;
  const auto bulunan = rapor.find(ad);
  return bulunan == rapor.end() ? bos : bulunan->second;
}

class GidisDonus : public test::FreshData {
 protected:
  static os::RunResult calistir(const char* program, std::vector<std::string> argumanlar) {
    return os::run({os::sibling_program(program), std::move(argumanlar)}, {.time_limit_s = 300});
  }

  /// A job stops (exit 3) where a part is one that it cannot make, as a machined block is: the part is named, with the
  /// figure that decides it, and the quotation is incomplete. Any other error would be a sheet part left off the
  /// sheets.
  static void yalniz_yapilmayanlar(const os::RunResult& analiz) {
    if (analiz.exit_code == 0) return;
    ASSERT_EQ(analiz.exit_code, 3) << analiz.out << analiz.err;
    EXPECT_THAT(analiz.out, testing::HasSubstr("Teklif eksik")) << analiz.out;
    for (const std::string& satir : text::split(analiz.out, "\n")) {
      if (!satir.starts_with("HATA ")) continue;
      EXPECT_THAT(satir, testing::StartsWith("HATA HAMMADDE, ")) << analiz.out;
      EXPECT_THAT(satir, testing::HasSubstr("ne kesilir ne satın alınır")) << analiz.out;
    }
  }

  /// Builds, bridges and analyses the model, and holds the analysis against what Kovex built.
  void dene(const fs::path& model) {
    SCOPED_TRACE(os::to_text(model.filename()));
    const os::RunResult kurulan = calistir("kovex", {"kur", os::to_text(model)});
    ASSERT_EQ(kurulan.exit_code, 0) << kurulan.err;
    const double kg = json::to_real(json::parse(kurulan.out)["kutle"]["kg"]);
    // The analysis unfolds by the shop's K, and so does every program that it runs.
    const KurCiktisi cikti =
        kur(json::parse(os::read_file(model)), {.kaynak = model.parent_path() / "ice", .is_k = IsK{test::ATOLYE_K}});

    const fs::path klasor = dir / os::to_text(model.stem());
    const os::RunResult kopru = calistir("kovex", {"kopru", os::to_text(model), "-o", os::to_text(klasor / "hazir")});
    ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
    const os::RunResult analiz =
        calistir("morvel", {"analiz", text::trim(kopru.out), "-o", os::to_text(klasor / "rapor")});
    yalniz_yapilmayanlar(analiz);
    const std::map<std::string, Tablo> rapor = sayfalar(klasor / "rapor" / "rapor.xlsx");

    agirlik(rapor, kg);
    baglantilar(rapor, cikti);
    profiller(rapor, cikti);
    saclar(rapor, cikti);
    adlar(rapor, cikti);
  }

  static const std::map<std::string, std::string>* satir(const Tablo& tablo, std::string_view baslik,
                                                         std::string_view deger) {
    // The parts-list tree indents its names.
    const auto bulunan =
        std::ranges::find_if(tablo, [&](const auto& s) { return hucre(s, std::string(baslik)) == deger; });
    return bulunan == tablo.end() ? nullptr : &*bulunan;
  }

  static void agirlik(const std::map<std::string, Tablo>& rapor, double kg) {
    const auto* ozet = satir(sayfa(rapor, "Özet"), "Alan", "Kök net ağırlık (kg, BOM'dan)");
    ASSERT_TRUE(ozet);
    EXPECT_NEAR(sayiya(hucre(*ozet, "Değer")), kg, 0.01 * kg);
  }

  /// Every fastener is bought, and listed by its size and count.
  static void baglantilar(const std::map<std::string, Tablo>& rapor, const KurCiktisi& cikti) {
    std::map<std::pair<std::string, std::string>, int> adetler;
    for (const GovdeKaydi& kayit : cikti.govdeler) {
      if (kayit.standart) ++adetler[{kayit.ad, kayit.ic}];
    }
    for (const auto& [ad, adet] : adetler) {
      const auto* alinan = satir(sayfa(rapor, "Satınalma"), "Ad", ad.second);
      ASSERT_TRUE(alinan) << ad.second;
      EXPECT_EQ(hucre(*alinan, "Toplam adet"), std::to_string(adet)) << ad.second;
      const auto* civata = satir(sayfa(rapor, "Cıvata Listesi"), "BOM açıklaması", ad.second);
      ASSERT_TRUE(civata) << ad.second;
      EXPECT_EQ(hucre(*civata, "Standart") + " " + hucre(*civata, "Ölçü"), text::replace(ad.first, "×", "x"));
      EXPECT_EQ(hucre(*civata, "Toplam adet"), std::to_string(adet)) << ad.second;
    }
  }

  /// Every frame member is sawn at its length, as many times as the frame has it, and each profile of the model is
  /// bought as one bar: the stock section that its members show, as every road names it.
  static void profiller(const std::map<std::string, Tablo>& rapor, const KurCiktisi& cikti) {
    std::map<std::string, double> beklenen, kesilen;
    std::set<std::string> profiller, kesitler;
    for (const auto& [id, iskelet] : cikti.iskelet) {
      profiller.insert(iskelet.profil);
      for (const KesimSatiri& kesim : iskelet.liste) beklenen[sayi(kesim.boy)] += kesim.adet;
    }
    for (const auto& kesim : sayfa(rapor, "Profil Kesim")) {
      if (hucre(kesim, "ObjektId") == "TOPLAM") continue;
      kesitler.insert(hucre(kesim, "Kesit"));
      kesilen[hucre(kesim, "Kesim boyu mm")] += sayiya(hucre(kesim, "Adet"));
    }
    EXPECT_EQ(kesilen, beklenen);
    EXPECT_EQ(kesitler.size(), profiller.size()) << testing::PrintToString(kesitler);
  }

  /// Every bent sheet is cut at the size of its own flat pattern, with its bends.
  static void saclar(const std::map<std::string, Tablo>& rapor, const KurCiktisi& cikti) {
    for (const auto& [id, acinim] : cikti.sac) {
      const std::string bukum = acinim.bukumler.empty() ? "-" : fmt::format("{} büküm", acinim.bukumler.size());
      // The whole outline, flanges included.
      const Vec2 dis = acinim.ozet ? acinim.ozet->dis : Vec2{acinim.en, acinim.boy};
      const auto bulunan = std::ranges::find_if(sayfa(rapor, "Sac Parçaları"), [&](const auto& s) {
        return hucre(s, "Kalınlık mm") == sayi(acinim.kalinlik) && hucre(s, "Büküm") == bukum &&
               std::abs(sayiya(hucre(s, "En mm (DXF)")) - std::min(dis.x, dis.y)) < 0.1 &&
               std::abs(sayiya(hucre(s, "Boy mm (DXF)")) - std::max(dis.x, dis.y)) < 0.1;
      });
      EXPECT_NE(bulunan, sayfa(rapor, "Sac Parçaları").end())
          << id.to_text() << ": t " << sayi(acinim.kalinlik) << ", " << dis.x << " × " << dis.y << ", " << bukum;
    }
  }

  /// A body that the model names is an item of that name; a welded frame is a group of its members.
  static void adlar(const std::map<std::string, Tablo>& rapor, const KurCiktisi& cikti) {
    const Sekiller katilar = kovexbase::katilar(cikti.govde);
    for (const GovdeKaydi& kayit : cikti.govdeler) {
      if (std::ranges::none_of(katilar, [&](const TopoDS_Shape& kati) { return kati.IsSame(kayit.sekil); })) continue;
      BRepClass3d_SolidClassifier sinif(kayit.sekil);
      const bool iskelet = std::ranges::any_of(cikti.iskelet_uyeler, [&](const IskeletUyesi& uye) {
        sinif.Perform(kovexbase::pnt(uye.nokta), 1e-3);
        return sinif.State() == TopAbs_IN || sinif.State() == TopAbs_ON;
      });
      if (iskelet) continue;
      const std::string ad = text::trim(kayit.ic.empty() ? kayit.ad : kayit.ic);
      const auto* kalem = satir(sayfa(rapor, "BOM Ağacı"), "Ad", ad);
      EXPECT_TRUE(kalem) << ad;
      // A part placed from the library goes by its number there, not by a word of its name.
      if (kalem && !kayit.no.empty()) {
        EXPECT_EQ(hucre(*kalem, "ObjektId"), kayit.no) << ad;
      }
    }
  }
};

/// Assemblies of the example models drawn at random: moved and turned, placed twice, and placed within an assembly
/// that is itself placed. The seed is fixed, so a failure comes again; MORVEL_MONTAJ_SAYISI draws more of them, and
/// MORVEL_MONTAJ_TOHUMU others.
class Derleyici {
 public:
  explicit Derleyici(std::uint32_t tohum) : uretec_(tohum) {}

  /// The first `adet` assemblies of the draw, as model files beside the example models.
  std::vector<fs::path> yaz(const fs::path& klasor, int adet) {
    std::vector<fs::path> montajlar;
    for (int i = 1; i <= adet; ++i) montajlar.push_back(montaj(klasor, i));
    return montajlar;
  }

 private:
  static constexpr std::array PARCALAR = {"sehpa", "flans", "tepsi", "tepsi-kapagi", "plaka", "yatak", "kapakli-tepsi"};
  /// In mm: no part of the examples reaches this far from its origin, turned however, so placed parts never meet.
  static constexpr double ARALIK = 3000;

  // The engine's output is fixed by the standard; that of its distributions is not.
  std::uint32_t sec(std::uint32_t n) { return uretec_() % n; }

  /// Turned about z, then about x where `devir`, each by a whole degree; set at x along the row. The numbers are
  /// written to as many decimals as a user, the placement solver or a joint writes them, or exactly.
  Json yerlesim(double x, double z, bool devir) {
    const double a = sec(360) * std::numbers::pi / 180;
    const double b = devir ? sec(360) * std::numbers::pi / 180 : 0;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    static constexpr std::array BASAMAKLAR = {6, 7, 9, 12, 17};
    const int basamak = BASAMAKLAR[sec(BASAMAKLAR.size())];
    Json m = Json::array();
    for (const double deger : {ca, -sa, 0.0, x, cb * sa, cb * ca, -sb, 0.0, sb * sa, sb * ca, cb, z}) {
      m.push_back(num::round(deger, basamak));
    }
    return m;
  }

  static Json bilesen(const std::string& id, const std::string& no, Json m) {
    return {{"id", id}, {"tur", "parca"}, {"ad", no}, {"no", no}, {"sabit", true}, {"m", std::move(m)}};
  }

  /// A frame, a sheet part and a bolted part in every assembly, and one to three more of anything.
  fs::path montaj(const fs::path& klasor, int i) {
    std::vector<std::string> secilen = {"sehpa", "flans", sec(2) ? "tepsi-kapagi" : "plaka"};
    for (std::uint32_t n = 1 + sec(3); n > 0; --n) secilen.emplace_back(PARCALAR[sec(PARCALAR.size())]);
    Json ozellikler = Json::array();
    std::string onceki;
    bool onceki_alt = false;
    for (std::size_t j = 0; j < secilen.size(); ++j) {
      std::string no = secilen[j];
      // Now and then the part goes in through an assembly of its own, beside another part or a copy of itself; and
      // now and then what went in before goes in once more.
      bool alt = sec(4) == 0;
      if (!onceki.empty() && sec(4) == 0) {
        no = onceki;
        alt = onceki_alt;
      } else if (alt) {
        no = alt_montaj(klasor, fmt::format("alt-{}-{}", i, j), {no, PARCALAR[sec(PARCALAR.size())]});
      }
      ozellikler.push_back(bilesen(fmt::format("p{}", j + 1), no, yerlesim(ARALIK * j, 0, !alt)));
      onceki = no;
      onceki_alt = alt;
    }
    const std::string no = fmt::format("MT-{}", i);
    const Json model = {{"ad", fmt::format("Deneme montajı {}", i)}, {"no", no}, {"ozellikler", ozellikler}};
    return yaz(klasor / (no + ".kovex"), model);
  }

  /// Its parts stand one above the other, so that a turn about z keeps them apart from the rest.
  std::string alt_montaj(const fs::path& klasor, const std::string& no, std::array<std::string, 2> parcalar) {
    Json ozellikler = Json::array();
    for (std::size_t j = 0; j < parcalar.size(); ++j) {
      ozellikler.push_back(bilesen(fmt::format("a{}", j + 1), parcalar[j], yerlesim(0, ARALIK * j, true)));
    }
    yaz(klasor / (no + ".kovex"), {{"ad", "Alt montaj " + no}, {"no", no}, {"ozellikler", ozellikler}});
    return no;
  }

  static fs::path yaz(const fs::path& yol, const Json& model) {
    os::write_file(yol, json::write(model));
    return yol;
  }

  std::mt19937 uretec_;
};

TEST_F(GidisDonus, EveryExample) {
  for (const fs::path& model : os::list_dir(test::examples_dir())) {
    if (os::lower_extension(model) == ".kovex") dene(model);
  }
}

TEST_F(GidisDonus, AnAssemblyOfLibraryParts) {
  for (const char* parca : {"sehpa", "flans", "tepsi-kapagi"}) {
    write(fmt::format("{}.kovex", parca), os::read_file(test::examples_dir() / fmt::format("{}.kovex", parca)));
  }
  dene(write("montaj.kovex", R"({"ad": "Deneme montajı", "no": "MT-1", "ozellikler": [
    {"id": "p1", "tur": "parca", "ad": "Sehpa", "no": "sehpa", "sabit": true},
    {"id": "p2", "tur": "parca", "ad": "Flanş", "no": "flans", "sabit": true, "yerlesim": {"d": [1000, 0, 0]}},
    {"id": "p3", "tur": "parca", "ad": "Kapak", "no": "tepsi-kapagi", "sabit": true, "yerlesim": {"d": [0, 500, 0]}},
    {"id": "p4", "tur": "parca", "ad": "Flanş", "no": "flans", "m": [1, 0, 0, 1000, 0, 1, 0, 300, 0, 0, 1, 0]}]})"));
}

TEST_F(GidisDonus, AssembliesDrawnAtRandom) {
  for (const fs::path& model : os::list_dir(test::examples_dir())) {
    if (os::lower_extension(model) == ".kovex") write(model.filename(), os::read_file(model));
  }
  const int adet = num::parse_int(os::env("MORVEL_MONTAJ_SAYISI").value_or("")).value_or(6);
  const int tohum = num::parse_int(os::env("MORVEL_MONTAJ_TOHUMU").value_or("")).value_or(34);
  for (const fs::path& montaj : Derleyici(static_cast<std::uint32_t>(tohum)).yaz(dir.path(), adet)) {
    SCOPED_TRACE(os::read_file(montaj));
    dene(montaj);
  }
}

// Fifty copies of a plate with round holes weigh on every road what the kernel weighs them, to the gram that the report
// shows: its STEP analysed, and its bridge analysed. Read as the chords of its holes, each copy would weigh 0.06 g
// more, 3 g in all.
TEST_F(GidisDonus, CopiesOfAPlateWeighTheirExactVolumeOnEveryRoad) {
  write("DP-21.kovex", R"({"ad": "Dayanma plakası", "no": "DP-21", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [160, 70]},
      {"t": "daire", "c": [20, 20], "r": 6.5}, {"t": "daire", "c": [140, 20], "r": 6.5},
      {"t": "daire", "c": [80, 45], "r": 11}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 7}]})");
  Json ozellikler = Json::array();
  for (int i = 0; i < 50; ++i) {
    ozellikler.push_back({{"id", fmt::format("d{}", i)},
                          {"tur", "parca"},
                          {"no", "DP-21"},
                          {"m", {1, 0, 0, 200 * (i % 10), 0, 1, 0, 100 * (i / 10), 0, 0, 1, 0}}});
  }
  const fs::path model =
      write("AS-1.kovex", json::write(Json{{"ad", "Montaj"}, {"no", "AS-1"}, {"ozellikler", ozellikler}}));
  const fs::path step = dir / "AS-1.step";
  const os::RunResult kurulan = calistir("kovex", {"kur", os::to_text(model), "-o", os::to_text(step)});
  ASSERT_EQ(kurulan.exit_code, 0) << kurulan.err;
  // 50 × (160 × 70 − π (2 · 6.5² + 11²)) × 7 mm³ of steel at 7.85 kg/dm³.
  const double kg = json::to_real(json::parse(kurulan.out)["kutle"]["kg"]);
  EXPECT_NEAR(kg, 50 * (160 * 70 - std::numbers::pi * (2 * 6.5 * 6.5 + 11 * 11)) * 7 * 7.85e-6, 1e-5);
  const os::RunResult kopru = calistir("kovex", {"kopru", os::to_text(model), "-o", os::to_text(dir / "hazir")});
  ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
  for (const auto& [yol, ad] : {std::pair(step, "step"), std::pair(fs::path(text::trim(kopru.out)), "kopru")}) {
    const os::RunResult analiz = calistir("morvel", {"analiz", os::to_text(yol), "-o", os::to_text(dir / ad)});
    ASSERT_EQ(analiz.exit_code, 0) << analiz.out << analiz.err;
    const Rapor rapor = sayfalar(dir / ad / "rapor.xlsx");
    const auto* ozet = satir(sayfa(rapor, "Özet"), "Alan", "Kök net ağırlık (kg, BOM'dan)");
    ASSERT_TRUE(ozet) << ad;
    EXPECT_NEAR(sayiya(hucre(*ozet, "Değer")), kg, 0.0006) << ad;
  }
}

// A bent part is cut at one blank whichever road it takes: its STEP analysed, its bridge analysed, and its drawing,
// each by the shop's K factor (0.27311 by default, and 0.3 where the shop sets that), never the model's own 0.44. A C
// channel of 3 mm drawn on its outside, 50 + 100 + 50 with two 90° bends of r 3: its flats are 44, 88 and 44 and each
// bend takes π/2 · (3 + 3K), so 189.572 at 0.44, 187.999 at 0.27311 and 188.252 at 0.3.
TEST_F(GidisDonus, ABentPartHasOneBlankOnEveryRoad) {
  const fs::path model = write("C.kovex", R"({"no": "C-1", "ad": "Kanal", "ozellikler": [
    {"id": "e", "tur": "eskiz", "sekiller": [{"t": "cizgi", "a": [0, 50], "b": [0, 0]},
      {"t": "cizgi", "a": [0, 0], "b": [100, 0]}, {"t": "cizgi", "a": [100, 0], "b": [100, 50]}]},
    {"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 3, "radyus": 3, "mesafe": 300, "k": 0.44}]})");
  const std::tuple<std::string, double, std::string> DURUMLAR[] = {{"", 187.999, "188"}, {"0.3", 188.252, "188,25"}};
  for (const auto& [ayar, boy, yazi] : DURUMLAR) {
    SCOPED_TRACE(ayar);
    if (!ayar.empty()) {
      os::write_file(data_dir / "ayarlar.json", R"({"hammadde_ayarlari": {"bukum_k": )" + ayar + "}}");
    }
    const fs::path klasor = dir / ("yollar" + ayar);
    const auto blank = [&](const fs::path& step, const std::string& ad) {
      const os::RunResult analiz = calistir("morvel", {"analiz", os::to_text(step), "-o", os::to_text(klasor / ad)});
      EXPECT_EQ(analiz.exit_code, 0) << analiz.out << analiz.err;
      const Tablo saclar = sayfa(sayfalar(klasor / ad / "rapor.xlsx"), "Sac Parçaları");
      EXPECT_EQ(saclar.size(), 1u) << ad;
      return saclar.empty() ? Vec2{}
                            : Vec2{sayiya(hucre(saclar[0], "En mm (DXF)")), sayiya(hucre(saclar[0], "Boy mm (DXF)"))};
    };
    ASSERT_EQ(calistir("kovex", {"kur", os::to_text(model), "-o", os::to_text(klasor / "C.step")}).exit_code, 0);
    const os::RunResult kopru = calistir("kovex", {"kopru", os::to_text(model), "-o", os::to_text(klasor / "hazir")});
    ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
    for (const Vec2 kesilen : {blank(klasor / "C.step", "step"), blank(text::trim(kopru.out), "kopru")}) {
      EXPECT_NEAR(kesilen.x, boy, 0.05);
      EXPECT_EQ(kesilen.y, 300);
    }
    ASSERT_EQ(calistir("kovex", {"cizim", os::to_text(model), "-o", os::to_text(klasor / "C.dxf")}).exit_code, 0);
    const std::string aranan = "AÇINIM · " + yazi + " × 300 · t 3";
    EXPECT_TRUE(os::read_file(klasor / "C.dxf").find(aranan) != std::string::npos) << aranan;
  }
}

}  // namespace
}  // namespace morvel::kovexcore
