// Contour drawings made at random in the forms that designers send, analysed as one job: each is cut as drawn, or
// refused by name. MORVEL_KONTUR_SAYISI sets how many of each form (5 by default), MORVEL_KONTUR_TOHUM the seed, and
// MORVEL_KONTUR_SAKLA a folder that keeps the job.
#include <cstdlib>
#include <map>
#include <numbers>
#include <random>
#include <set>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "formats/dxffile/dxffile.h"
#include "formats/xlsx/reader.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/stepfile/stepfile.h"

namespace morvel {
namespace {

using namespace dxffile;
using namespace testing;

/// What the job must make of a drawing.
enum class Beklenen { kesilir, reddedilir };

/// A solid fill of the polygon, on a layer.
struct Tarama {
  Points2 sinir;
  std::string katman;
};

struct Cizim {
  std::string tur;
  Document doc;
  Beklenen beklenen = Beklenen::kesilir;
  const char* neden = "";                  ///< Part of the error that refuses it.
  std::vector<Tarama> taramalar;           ///< Written into the saved file, as the writer draws no hatch.
  std::optional<TopoDS_Shape> model = {};  ///< The part's own solid, written beside the drawing.
};

/// The records of solid hatches bounded by one polygon each, as drawing programs write them.
std::string tarama_kayitlari(std::span<const Tarama> taramalar) {
  std::string kayitlar;
  const auto grup = [&](int kod, const auto& deger) { kayitlar += fmt::format("{:3}\n{}\n", kod, deger); };
  for (const Tarama& tarama : taramalar) {
    grup(0, "HATCH");
    grup(100, "AcDbEntity");
    grup(8, tarama.katman);
    grup(100, "AcDbHatch");
    for (const auto& [kod, deger] : {std::pair{10, 0.0}, {20, 0.0}, {30, 0.0}, {210, 0.0}, {220, 0.0}, {230, 1.0}}) {
      grup(kod, deger);
    }
    grup(2, "SOLID");
    grup(70, 1);  // Filled,
    grup(71, 0);  // not associated with the outline,
    grup(91, 1);  // one boundary path,
    grup(92, 2);  // a polyline
    grup(72, 0);  // without bulges,
    grup(73, 1);  // closed, of
    grup(93, tarama.sinir.size());
    for (const Vec2 nokta : tarama.sinir) {
      grup(10, num::shortest(nokta.x));
      grup(20, num::shortest(nokta.y));
    }
    grup(97, 0);
    grup(75, 0);
    grup(76, 1);
    grup(98, 0);
  }
  return kayitlar;
}

/// Saves the drawing with its hatches at the end of its entities.
void kaydet(const Cizim& cizim, const fs::path& dosya) {
  save(cizim.doc, dosya);
  if (cizim.taramalar.empty()) return;
  std::string metin = os::read_file(dosya);
  const std::size_t varliklar = metin.find("ENTITIES\n");
  const std::size_t son = metin.find("  0\nENDSEC\n", varliklar);
  ASSERT_NE(son, std::string::npos);
  metin.insert(son, tarama_kayitlari(cizim.taramalar));
  os::write_file(dosya, metin);
}

class Uretici {
 public:
  explicit Uretici(unsigned tohum) : rng_(tohum) {}

  double sayi(double alt, double ust) { return std::uniform_real_distribution<double>(alt, ust)(rng_); }
  bool yazi_tura() { return std::bernoulli_distribution(0.5)(rng_); }

  /// A plate's outline: a rectangle whose sides carry notches, some of them shorter than half a millimetre.
  Points2 dis_hat(Vec2 koke, Vec2 ebat) {
    Points2 noktalar{koke};
    const double kisa = sayi(0.02, 0.5);
    const double x = koke.x + ebat.x * sayi(0.3, 0.6);
    noktalar.insert(noktalar.end(), {{x, koke.y}, {x + kisa, koke.y + kisa}, {x + 2 * kisa, koke.y}});
    noktalar.push_back(koke + Vec2{ebat.x, 0});
    noktalar.push_back(koke + ebat);
    const double sekme = ebat.x * sayi(0.2, 0.4);
    noktalar.insert(noktalar.end(), {{koke.x + sekme + 20, koke.y + ebat.y},
                                     {koke.x + sekme + 20, koke.y + ebat.y + 10},
                                     {koke.x + sekme, koke.y + ebat.y + 10},
                                     {koke.x + sekme, koke.y + ebat.y}});
    noktalar.push_back(koke + Vec2{0, ebat.y});
    return noktalar;
  }

  void ciz(Document& doc, const Points2& noktalar, bool cizgiyle) {
    if (!cizgiyle) {
      doc.add_polyline(noktalar, true);
      return;
    }
    for (std::size_t i = 0; i < noktalar.size(); ++i) doc.add(Line{noktalar[i], noktalar[(i + 1) % noktalar.size()]});
  }

  /// A plate with holes, its outline as lines or as one polyline.
  Document levha(Vec2 koke, Vec2 ebat) {
    Document doc;
    ciz(doc, dis_hat(koke, ebat), yazi_tura());
    delikler(doc, koke, ebat);
    return doc;
  }

  std::vector<Circle> delikler(Document& doc, Vec2 koke, Vec2 ebat) {
    std::vector<Circle> delikler;
    const int sayisi = static_cast<int>(sayi(0, 4));
    for (int i = 0; i < sayisi; ++i) {
      delikler.push_back(
          {koke + Vec2{ebat.x * (0.15 + 0.2 * i), ebat.y / 2}, sayi(1, 0.06 * std::min(ebat.x, ebat.y))});
      doc.add(delikler.back());
    }
    return delikler;
  }

  /// A plate whose tab is drawn twice a fraction of a millimetre apart, as an old outline left under a new one: an
  /// outer path of chamfered corners and an inner one from the same feet, joined by short strokes. Its model, where
  /// it has one, is the outer outline or the inner one.
  Cizim iki_yollu(const std::string& tur, Vec2 koke, Vec2 ebat) {
    const double ara = sayi(0.25, 0.5);  // Beyond the tolerance of the box's sides.
    const double pah = sayi(0.5, 2);
    const double sag = koke.x + ebat.x * sayi(0.5, 0.8), sol = sag - sayi(10, 0.4 * ebat.x), ust = koke.y + ebat.y;
    const Points2 dis{{sag, ust},       {sag, ust + ara}, {sag - pah, ust + ara + pah}, {sol + pah, ust + ara + pah},
                      {sol, ust + ara}, {sol, ust}};
    const Points2 ic{{sag, ust}, {sag - pah, ust + pah}, {sol + pah, ust + pah}, {sol, ust}};
    Cizim cizim{tur, {}};
    Document& doc = cizim.doc;
    const auto yol = [&](const Points2& noktalar) {
      for (std::size_t i = 0; i + 1 < noktalar.size(); ++i) doc.add(Line{noktalar[i], noktalar[i + 1]});
    };
    yol({{sol, ust}, koke + Vec2{0, ebat.y}, koke, koke + Vec2{ebat.x, 0}, koke + ebat, {sag, ust}});
    yol(dis);
    yol(ic);
    doc.add(Line{ic[1], dis[2]});
    doc.add(Line{ic[2], dis[3]});
    const std::vector<Circle> delikleri = delikler(doc, koke, ebat);
    if (tur != "iki yol modelli") {
      cizim.beklenen = Beklenen::reddedilir;
      cizim.neden = "dallanıyor ya da iki kez çizilmiş";
      return cizim;
    }
    Points2 sinir{koke, koke + Vec2{ebat.x, 0}, koke + ebat};
    const Points2& sekme = yazi_tura() ? dis : ic;
    sinir.insert(sinir.end(), sekme.begin(), sekme.end());
    sinir.push_back(koke + Vec2{0, ebat.y});
    TopoDS_Shape kati = test::prizma(sinir, 3);
    for (const Circle& delik : delikleri)
      kati = test::delik_ac(kati, {delik.center.x, delik.center.y, 0}, {0, 0, 1}, 2 * delik.radius);
    cizim.model = kati;
    return cizim;
  }

  Cizim uret(const std::string& tur) {
    const Vec2 koke{sayi(-500, 500), sayi(-500, 500)};
    const Vec2 ebat{sayi(80, 300), sayi(40, 150)};
    Cizim cizim{tur, levha(koke, ebat)};
    Document& doc = cizim.doc;
    if (tur == "kisa kenarli") return cizim;
    if (tur == "basibos") {
      // Strays from just inside a corner of the tab, and a stroke on the outline's layer.
      const Points2 dis = dis_hat(koke, ebat);
      const Vec2 kose = dis[8];
      const double ic = sayi(0.2, 0.5);
      doc.add(Line{kose + Vec2{ic, -ic}, kose + Vec2{ic, -5}});
      doc.add(Line{koke + Vec2{10, 10}, koke + Vec2{10, 25}});
      return cizim;
    }
    if (tur == "iki kez") {
      // A side and a hole drawn again, before or after what holds them.
      const Points2 dis = dis_hat(koke, ebat);
      Entity yan = make_entity(Line{dis[4], dis[5]});
      if (yazi_tura()) {
        doc.entities.insert(doc.entities.begin(), yan);
      } else {
        doc.entities.push_back(yan);
      }
      const Circle delik{koke + Vec2{ebat.x * 0.9, ebat.y * 0.2}, 3};
      doc.entities.insert(doc.entities.begin(), make_entity(delik));
      doc.add(delik);
      return cizim;
    }
    if (tur == "dolgu") {
      // Fills and hatches as drawings carry them by the thousand, on the outline's layer or on the holes'.
      for (int i = 0; i < 3; ++i) {
        const Vec2 yer = koke + Vec2{5 + 6.0 * i, 5};
        doc.add(Solid{{yer, yer + Vec2{4, 0}, yer + Vec2{0, 4}, yer + Vec2{4, 4}}}, yazi_tura() ? "0" : "DELIK");
        const Vec2 tarama = yer + Vec2{0, 8};
        cizim.taramalar.push_back({Box2{tarama, tarama + Vec2{4, 4}}.corners(), yazi_tura() ? "0" : "DELIK"});
      }
      return cizim;
    }
    if (tur == "blok") {
      Block blok{.name = "PARCA", .base_point = {sayi(-10, 10), sayi(-10, 10)}};
      blok.entities = std::move(doc.entities);
      Document blokla;
      blokla.blocks.emplace("PARCA", std::move(blok));
      blokla.add(Insert{.block = "PARCA", .placement = Transform::translation({sayi(-100, 100), sayi(-100, 100)})},
                 yazi_tura() ? "0" : "KESIM");
      cizim.doc = std::move(blokla);
      return cizim;
    }
    if (tur == "inc" || tur == "metre") {
      // The plate in another unit, which the header names.
      const bool inc = tur == "inc";
      const double mm = inc ? 25.4 : 1000;
      for (Entity& varlik : doc.entities) varlik = transformed(std::move(varlik), Transform::scaling(1 / mm, 1 / mm));
      doc.header["$INSUNITS"] = {Tag{70, inc ? "1" : "6"}};
      return cizim;
    }
    if (tur == "parcali") {
      // Each side of the outline drawn as collinear pieces, some of them overlapping the one before.
      Document parcali;
      const Points2 dis = dis_hat(koke, ebat);
      for (std::size_t i = 0; i < dis.size(); ++i) {
        const Vec2 a = dis[i], b = dis[(i + 1) % dis.size()];
        const int parca = 1 + static_cast<int>(sayi(0, 6));
        double t = 0;
        for (int k = 1; k <= parca; ++k) {
          const double son = k == parca ? 1 : t + (1 - t) * sayi(0.2, 0.6);
          const double geri = yazi_tura() ? 0 : std::min(t, sayi(0, 0.3));
          parcali.add(Line{a + (b - a) * (t - geri), a + (b - a) * son});
          t = son;
        }
      }
      delikler(parcali, koke, ebat);
      cizim.doc = std::move(parcali);
      return cizim;
    }
    if (tur.starts_with("iki yol")) return iki_yollu(tur, koke, ebat);
    if (tur == "yakin uclu") {
      // At each corner a piece of 1 to 20 um between joins that miss by up to 3 um.
      Document yakin;
      const Points2 dis = dis_hat(koke, ebat);
      Vec2 bas = dis.front();
      for (std::size_t i = 0; i < dis.size(); ++i) {
        const Vec2 son = dis[(i + 1) % dis.size()];
        const Vec2 sonraki = dis[(i + 2) % dis.size()];
        const Vec2 yon = (son - bas).normalized() + (sonraki - son).normalized();
        const Vec2 p = son + Vec2{sayi(-1, 1), sayi(-1, 1)}.normalized() * sayi(0, 0.003);
        const Vec2 q = p + yon.normalized() * sayi(0.001, 0.02);
        yakin.add(Line{bas, son});
        yakin.add(Line{p, q});
        bas = q + Vec2{sayi(-1, 1), sayi(-1, 1)}.normalized() * sayi(0, 0.003);
      }
      std::get<Line>(yakin.entities.front().shape).start = bas;
      delikler(yakin, koke, ebat);
      cizim.doc = std::move(yakin);
      return cizim;
    }
    if (tur == "pafta") {
      // An A3 frame with its title block around the plate, which is cut alone.
      const Box2 cerceve{koke - Vec2{40, 40}, koke - Vec2{40, 40} + Vec2{400, 277}};
      doc.add_polyline(cerceve.corners(), true);
      const Box2 antet{cerceve.max - Vec2{120, 277}, cerceve.max - Vec2{0, 257}};
      doc.add_polyline(antet.corners(), true);
      doc.add(Text{.content = "Drawing number", .position = antet.min + Vec2{5, 5}});
      if (yazi_tura()) {
        // A second view of the plate: nothing tells which one is cut.
        cizim.beklenen = Beklenen::reddedilir;
        cizim.neden = "çizim paftası (A3";
        doc.add_polyline(Box2{koke + Vec2{ebat.x + 10, 0}, koke + Vec2{ebat.x + 20, ebat.y}}.corners(), true);
      }
      return cizim;
    }
    if (tur == "papyon") {
      cizim.beklenen = Beklenen::reddedilir;
      cizim.neden = "kendini kesiyor";
      Document papyon;
      ciz(papyon, {koke, koke + ebat, koke + Vec2{ebat.x, 0}, koke + Vec2{0, ebat.y}}, yazi_tura());
      cizim.doc = std::move(papyon);
      return cizim;
    }
    // A gap that a designer left in a side of the outline.
    cizim.beklenen = Beklenen::reddedilir;
    cizim.neden = "kapalı zincir";
    Document aralikli;
    const Points2 dis = dis_hat(koke, ebat);
    for (std::size_t i = 0; i + 1 < dis.size(); ++i) aralikli.add(Line{dis[i], dis[i + 1]});
    aralikli.add(Line{dis.back(), dis.front() + Vec2{0, sayi(0.02, 0.45)}});
    delikler(aralikli, koke, ebat);
    cizim.doc = std::move(aralikli);
    return cizim;
  }

 private:
  std::mt19937 rng_;
};

/// The part numbers in the tags of what stands on a layer of a cutting file.
std::set<std::string> katmandakiler(const fs::path& dosya, std::string_view katman) {
  static const Regex numara(R"re("o": "([^"]*)")re");
  std::set<std::string> numaralar;
  for (const Entity& varlik : read(dosya).entities) {
    const std::vector<Tag>* etiket = varlik.layer == katman ? varlik.find_xdata("QVTK") : nullptr;
    if (!etiket || etiket->empty()) continue;
    if (const Match bulunan = numara.search(etiket->front().value)) numaralar.insert(bulunan[1]);
  }
  return numaralar;
}

int ortamdan(const char* ad, int varsayilan) {
  const char* deger = std::getenv(ad);
  return deger ? static_cast<int>(num::parse_real(deger).value_or(varsayilan)) : varsayilan;
}

using KonturUretici = test::FreshData;

TEST_F(KonturUretici, EachDrawingIsCutAsDrawnOrRefusedByName) {
  const int her_turden = ortamdan("MORVEL_KONTUR_SAYISI", 5);
  const int tohum = ortamdan("MORVEL_KONTUR_TOHUM", 1);
  Uretici uretici(static_cast<unsigned>(tohum));
  std::vector<Row> satirlar{{"Level", "Part No", "Description", "Qty", "Unit"}, {0, "G1", "Frame", 1, "PC"}};
  std::map<std::string, Cizim> cizimler;
  for (const char* tur : {"kisa kenarli", "basibos", "iki kez", "dolgu", "blok", "inc", "metre", "parcali",
                          "yakin uclu", "iki yol modelli", "iki yol modelsiz", "pafta", "papyon", "aralikli"}) {
    for (int i = 0; i < her_turden; ++i) {
      const std::string no = fmt::format("K{}", cizimler.size() + 1);
      Cizim cizim = uretici.uret(tur);
      kaydet(cizim, dir / (no + ".dxf"));
      if (cizim.model) test::step_yaz({no, *cizim.model}, dir / (no + ".step"));
      satirlar.push_back({1, no, tur, 1, "PC"});
      satirlar.push_back({2, "RM-" + no, "Sac 3 mm - S235JR", 0.05, "M2"});
      cizimler.emplace(no, std::move(cizim));
    }
  }
  const fs::path liste = test::liste_yaz(dir / "liste.xlsx", satirlar);
  write("profil.json", R"({"ad": "uretici", "excel": {
      "tanima": ["Level", "Part No", "Description", "Qty", "Unit"],
      "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty", "birim": "Unit"}},
      "birimler": {"PC": "PC", "M2": "M2"}, "cizim_kaliplari": {"CON": "{objekt_id}.dxf", "STP": "{objekt_id}.step"}})");
  const fs::path cikti = dir / "out";
  const os::RunResult sonuc =
      os::run({os::sibling_program("morvel"),
               {"analiz", os::to_text(liste), "-o", os::to_text(cikti), "--profil", os::to_text(dir / "profil.json")}},
              {.time_limit_s = 300});
  if (const char* sakla = std::getenv("MORVEL_KONTUR_SAKLA")) os::copy(dir.path(), sakla);
  ASSERT_THAT(sonuc.exit_code, AnyOf(0, 3)) << sonuc.err;

  std::map<std::string, std::vector<std::string>> hatalar;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Kesim Kontrol") continue;
    for (const Row& satir : sayfa.table()) {
      if (cell_at(satir, 0).to_text() == "HATA") {
        hatalar[cell_at(satir, 4).to_text()].push_back(cell_at(satir, 6).to_text());
      }
    }
  }
  // What is refused may stand on the sheet where it was placed, but never on a layer that is cut.
  const fs::path levhalar = cikti / "kesim/G1_Kesim_3mm_Yapi_celigi.dxf";
  std::set<std::string> kesilenler = katmandakiler(levhalar, "PARCA");
  kesilenler.merge(katmandakiler(levhalar, "DELIK"));
  const std::set<std::string> kesilmezler = katmandakiler(levhalar, "KESILMEZ");
  for (const auto& [no, cizim] : cizimler) {
    const auto& bulunan = hatalar[no];
    if (cizim.beklenen == Beklenen::kesilir) {
      EXPECT_THAT(bulunan, IsEmpty()) << no << " " << cizim.tur << ", seed " << tohum;
      EXPECT_TRUE(kesilenler.contains(no) && !kesilmezler.contains(no)) << no << " " << cizim.tur << ", seed " << tohum;
    } else {
      EXPECT_THAT(bulunan, Contains(HasSubstr(cizim.neden))) << no << " " << cizim.tur << ", seed " << tohum;
      EXPECT_FALSE(kesilenler.contains(no)) << no << " " << cizim.tur << ", seed " << tohum;
    }
  }
}

}  // namespace
}  // namespace morvel
