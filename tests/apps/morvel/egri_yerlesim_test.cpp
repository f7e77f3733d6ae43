// Parts whose outlines are curves of every kind a drawing holds, made at random and analysed as one job: on every
// sheet, by true shape and by box, each piece as the cutting file draws it keeps the sheet's margin and its gap to the
// next piece. MORVEL_EGRI_SAYISI sets how many of each form (2 by default), MORVEL_EGRI_TOHUM the seed, and
// MORVEL_EGRI_SAKLA a folder that keeps the jobs.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <numbers>
#include <random>

#include "base/geometry.h"
#include "base/json.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cutting/cutdoc/cutdoc.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

using namespace dxffile;
using namespace testing;

constexpr double kPi = std::numbers::pi;
// The cutting file's curves are measured along chords this close to them.
constexpr double kOrnekSapmasiMm = 1e-3;

std::string sayi_metni(double deger) { return fmt::format("{:.17g}", deger); }

/// A drawing whose entities and blocks are given as groups, a blank for each line end.
std::string dxf_metni(const std::string& varliklar, const std::string& bloklar = "") {
  const auto kelimeler = text::words(fmt::format(
      "0 SECTION 2 HEADER 9 $INSUNITS 70 4 0 ENDSEC 0 SECTION 2 BLOCKS {} 0 ENDSEC 0 SECTION 2 ENTITIES {} 0 ENDSEC "
      "0 EOF",
      bloklar, varliklar));
  return text::join(kelimeler, "\n") + "\n";
}

struct Cizim {
  std::string tur;
  std::string varliklar;  ///< As groups.
  std::string blok = {};  ///< What the block PARCA holds, which the entities place.
};

class Uretici {
 public:
  explicit Uretici(unsigned tohum) : rng_(tohum) {}

  double sayi(double alt, double ust) { return std::uniform_real_distribution<double>(alt, ust)(rng_); }
  int tam(int alt, int ust) { return std::uniform_int_distribution<int>(alt, ust)(rng_); }
  bool yazi_tura() { return tam(0, 1) == 1; }

  Cizim uret(const std::string& tur) {
    if (tur == "elips") return {tur, elips(true)};
    if (tur == "elips yayi") return {tur, kirisle(elips(false))};
    if (tur == "spline") return {tur, kirisle(spline())};
    if (tur == "uydurma spline") return {tur, uydurma()};
    if (tur == "kavisli") return {tur, kavisli()};
    // One of the others placed by a block at any angle, and maybe mirrored.
    const std::string icerik = uret(std::array{"elips", "elips yayi", "spline", "kavisli"}[tam(0, 3)]).varliklar;
    return {tur,
            fmt::format("0 INSERT 8 0 2 PARCA 10 {} 20 {} 41 {} 50 {} ", sayi_metni(sayi(-300, 300)),
                        sayi_metni(sayi(-300, 300)), yazi_tura() ? 1 : -1, sayi_metni(sayi(0, 360))),
            icerik};
  }

 private:
  /// A whole ellipse, or an arc of it between parameters in any quadrant; nearly flat or nearly round, its normal up or
  /// down.
  std::string elips(bool tam_tur) {
    const Vec2 eksen = Vec2::polar(sayi(40, 140), sayi(0, 2 * kPi));
    const double oran = std::array{sayi(0.08, 1), 1 - sayi(0, 1e-6), 1.0}[tam(0, 2)];
    const double bas = tam_tur ? 0 : sayi(-kPi, 3 * kPi);
    const double son = tam_tur ? 2 * kPi : bas + sayi(kPi / 2, 2 * kPi - 0.3);
    return fmt::format("0 ELLIPSE 8 0 10 {} 20 {} 11 {} 21 {} 40 {} 41 {} 42 {} 230 {} ", sayi_metni(sayi(-200, 200)),
                       sayi_metni(sayi(-200, 200)), sayi_metni(eksen.x), sayi_metni(eksen.y), sayi_metni(oran),
                       sayi_metni(bas), sayi_metni(son), yazi_tura() ? 1 : -1);
  }

  /// An arch of degree 2 or 3, rational or not, its knots clamped or not.
  std::string spline() {
    const int derece = tam(2, 3);
    const int adet = tam(derece + 2, 9);
    const double r = sayi(50, 140);
    const Vec2 merkez{sayi(-200, 200), sayi(-200, 200)};
    const double donme = sayi(0, 2 * kPi);
    std::string gruplar = fmt::format("0 SPLINE 8 0 70 8 71 {} 72 {} 73 {}", derece, adet + derece + 1, adet);
    const bool kenetli = yazi_tura();
    double dugum = 0;
    for (int i = 0; i < adet + derece + 1; ++i) {
      if (!kenetli || (i > derece && i <= adet)) dugum += sayi(0.3, 2);
      gruplar += " 40 " + sayi_metni(dugum);
    }
    const bool rasyonel = yazi_tura();
    for (int i = 0; i < adet; ++i) {
      // From one end of a half turn to the other in order, the inner points standing well off the chord.
      const bool uc = i == 0 || i == adet - 1;
      const double aci = kPi * (i + (uc ? 0 : sayi(-0.3, 0.3))) / (adet - 1);
      const double uzaklik = uc ? r : r * sayi(0.7, 1.3);
      const Vec2 nokta = merkez + Vec2::polar(uzaklik, aci).rotated(donme);
      gruplar += fmt::format(" 10 {} 20 {}", sayi_metni(nokta.x), sayi_metni(nokta.y));
      if (rasyonel) gruplar += " 41 " + sayi_metni(sayi(0.4, 2.5));
    }
    return gruplar + " ";
  }

  /// A closed curve through points about an ellipse, as drawing programs keep a spline that was drawn through points.
  std::string uydurma() {
    const int adet = tam(6, 14);
    const Vec2 merkez{sayi(-200, 200), sayi(-200, 200)};
    const double rx = sayi(50, 140);
    const double ry = rx * sayi(0.3, 1);
    const double donme = sayi(0, 2 * kPi);
    std::string gruplar = fmt::format("0 SPLINE 8 0 70 1 71 3 74 {}", adet);
    for (int i = 0; i < adet; ++i) {
      const double aci = 2 * kPi * (i + sayi(-0.2, 0.2)) / adet;
      const double pay = sayi(0.92, 1.08);
      const Vec2 nokta = merkez + Vec2{rx * pay * std::cos(aci), ry * pay * std::sin(aci)}.rotated(donme);
      gruplar += fmt::format(" 11 {} 21 {}", sayi_metni(nokta.x), sayi_metni(nokta.y));
    }
    return gruplar + " ";
  }

  /// A convex polygon whose sides bulge out or in, its normal up or down.
  std::string kavisli() {
    const int adet = tam(3, 7);
    const double r = sayi(50, 140);
    const Vec2 merkez{sayi(-200, 200), sayi(-200, 200)};
    std::string gruplar = fmt::format("0 LWPOLYLINE 8 0 90 {} 70 1 230 {}", adet, yazi_tura() ? 1 : -1);
    for (int i = 0; i < adet; ++i) {
      const Vec2 kose = merkez + Vec2::polar(r, 2 * kPi * (i + sayi(-0.25, 0.25)) / adet);
      gruplar += fmt::format(" 10 {} 20 {} 42 {}", sayi_metni(kose.x), sayi_metni(kose.y), sayi_metni(sayi(-0.15, 1)));
    }
    return gruplar + " ";
  }

  /// The curve closed by the line between its ends.
  static std::string kirisle(const std::string& egri) {
    const Document okunan = parse(dxf_metni(egri));
    const auto [bas, son] = ends(okunan.entities.at(0)).value();
    return egri + fmt::format("0 LINE 8 0 10 {} 20 {} 11 {} 21 {} ", sayi_metni(son.x), sayi_metni(son.y),
                              sayi_metni(bas.x), sayi_metni(bas.y));
  }

  std::mt19937 rng_;
};

std::string dosya_metni(const Cizim& cizim) {
  if (cizim.blok.empty()) return dxf_metni(cizim.varliklar);
  return dxf_metni(cizim.varliklar, "0 BLOCK 8 0 2 PARCA 70 0 10 0 20 0 " + cizim.blok + " 0 ENDBLK");
}

/// The area that the drawing's outline closes, in mm².
double alan_mm2(const std::string& metin) {
  Points2 sinir;
  for (const Entity& varlik : placed_model_space(parse(metin))) {
    const Points2 yol = flatten(varlik, 0.01);
    sinir.insert(sinir.end(), yol.begin(), yol.end());
  }
  return geom::area(sinir);
}

int ortamdan(const char* ad, int varsayilan) {
  const char* deger = std::getenv(ad);
  return deger ? static_cast<int>(num::parse_real(deger).value_or(varsayilan)) : varsayilan;
}

/// A piece on a sheet of the cutting file: its cut lines as dense paths.
struct Parca {
  std::string no;
  std::vector<Points2> yollar;
  Box2 kutu;
};

/// The least distance between two sets of paths.
double aralik(const Parca& a, const Parca& b) {
  double en_az = kInfinity;
  for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    for (const Points2& yol : p->yollar) {
      for (const Vec2 nokta : yol) {
        if (!q->kutu.grown(en_az).contains(nokta)) continue;
        for (const Points2& diger : q->yollar) {
          for (std::size_t i = 0; i + 1 < diger.size(); ++i) {
            en_az = std::min(en_az, geom::segment_distance(nokta, diger[i], diger[i + 1]));
          }
        }
      }
    }
  }
  return en_az;
}

class EgriYerlesimi : public test::FreshData {
 protected:
  /// Analyses the job with these nesting settings and holds every sheet of its cutting file to them.
  void sinamak(const std::string& ayarlar, double kenar, double bosluk, int tohum) {
    SCOPED_TRACE(ayarlar);
    os::write_file(data_dir / "ayarlar.json", R"({"nesting_ayarlari": )" + ayarlar + "}");
    const fs::path cikti = dir / fmt::format("out{}", ++is_);
    const os::RunResult sonuc = os::run({os::sibling_program("morvel"),
                                         {"analiz", os::to_text(dir / "liste.xlsx"), "-o", os::to_text(cikti),
                                          "--profil", os::to_text(dir / "profil.json")}},
                                        {.time_limit_s = 300});
    if (const char* sakla = std::getenv("MORVEL_EGRI_SAKLA")) os::copy(dir.path(), sakla);
    ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err << ", seed " << tohum;

    std::map<int, Box2> levhalar;
    std::map<std::pair<int, int>, Parca> parcalar;
    for (const Entity& varlik : read(cikti / "kesim/G1_Kesim_3mm_Yapi_celigi.dxf").entities) {
      const Json etiket = cutdoc::etiket_oku(varlik);
      if (etiket.is_null()) continue;
      const int levha = json::integer(etiket, "l");
      if (varlik.layer == cutdoc::katman::LEVHA) levhalar[levha] = Box2::of(flatten(varlik, 1));
      if (varlik.layer != cutdoc::katman::PARCA && varlik.layer != cutdoc::katman::DELIK) continue;
      Parca& parca = parcalar[{levha, json::integer(etiket, "i")}];
      parca.no = json::text(etiket, "o");
      parca.yollar.push_back(flatten(varlik, kOrnekSapmasiMm));
      parca.kutu.add(Box2::of(parca.yollar.back()));
    }
    ASSERT_EQ(parcalar.size(), 2 * cizimler.size()) << "seed " << tohum;

    for (auto ilk = parcalar.begin(); ilk != parcalar.end(); ++ilk) {
      const auto& [yer, parca] = *ilk;
      const Box2& levha = levhalar.at(yer.first);
      const std::string kim =
          fmt::format("{} ({}) on sheet {}, seed {}", parca.no, cizimler.at(parca.no).tur, yer.first, tohum);
      const double pay = std::min({parca.kutu.min.x - levha.min.x, parca.kutu.min.y - levha.min.y,
                                   levha.max.x - parca.kutu.max.x, levha.max.y - parca.kutu.max.y});
      EXPECT_GE(pay, kenar - 1e-6) << kim;
      for (auto sonraki = std::next(ilk); sonraki != parcalar.end() && sonraki->first.first == yer.first; ++sonraki) {
        if (!parca.kutu.grown(bosluk).intersects(sonraki->second.kutu)) continue;
        EXPECT_GE(aralik(parca, sonraki->second), bosluk - 1e-6) << kim << " and " << sonraki->second.no;
      }
    }
  }

  std::map<std::string, Cizim> cizimler;

 private:
  int is_ = 0;
};

TEST_F(EgriYerlesimi, EveryCurveKeepsTheMarginAndTheGapAsTheCuttingFileDrawsIt) {
  const int her_turden = ortamdan("MORVEL_EGRI_SAYISI", 2);
  const int tohum = ortamdan("MORVEL_EGRI_TOHUM", 1);
  Uretici uretici(static_cast<unsigned>(tohum));
  std::vector<Row> satirlar{{"Level", "Part No", "Description", "Qty", "Unit"}, {0, "G1", "Frame", 1, "PC"}};
  for (const char* tur : {"elips", "elips yayi", "spline", "uydurma spline", "kavisli", "blok"}) {
    for (int i = 0; i < her_turden; ++i) {
      const std::string no = fmt::format("E{}", cizimler.size() + 1);
      Cizim cizim = uretici.uret(tur);
      const std::string metin = dosya_metni(cizim);
      write(no + ".dxf", metin);
      satirlar.push_back({1, no, tur, 2, "PC"});
      satirlar.push_back({2, "RM-" + no, "Sac 3 mm - S235JR", alan_mm2(metin) / 1e6, "M2"});
      cizimler.emplace(no, std::move(cizim));
    }
  }
  test::liste_yaz(dir / "liste.xlsx", satirlar);
  write("profil.json", R"({"ad": "egri", "excel": {
      "tanima": ["Level", "Part No", "Description", "Qty", "Unit"],
      "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty", "birim": "Unit"}},
      "birimler": {"PC": "PC", "M2": "M2"}, "cizim_kaliplari": {"CON": "{objekt_id}.dxf"}})");

  sinamak("{}", 10, 8, tohum);
  // A gap of whole cells on each side, so that no cell to spare hides what a chord leaves out.
  sinamak(R"({"parca_arasi_mm": 10, "kenar_payi_mm": 5})", 5, 10, tohum);
  sinamak(R"({"sekil": false})", 10, 8, tohum);
}

}  // namespace
}  // namespace morvel
