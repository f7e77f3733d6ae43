// Finds the frame of a drawing sheet, and the part inside it.
#include "model/bukumkayit/pafta.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "formats/dxffile/geometry.h"
#include "model/bukumkayit/bilesen.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {
namespace {

using dxffile::Entity;

struct Kagit {
  const char* ad;
  double kisa;
  double uzun;
};

// The A series of paper, in mm. A frame lies on the sheet's edge or inside it by its margins.
constexpr std::array<Kagit, 5> kKagitlar{
    {{"A4", 210, 297}, {"A3", 297, 420}, {"A2", 420, 594}, {"A1", 594, 841}, {"A0", 841, 1189}}};
constexpr double kEnGenisKenarMm = 60;  // Both margins of a side together.
constexpr double kKagitPayiMm = 1;

std::optional<Kagit> kagidi(const Box2& kutu) {
  const auto [kisa, uzun] = std::minmax({kutu.width(), kutu.height()});
  for (const Kagit& kagit : kKagitlar) {
    const auto icinde = [](double olcu, double kenar) {
      return olcu <= kenar + kKagitPayiMm && olcu >= kenar - kEnGenisKenarMm;
    };
    if (icinde(kisa, kagit.kisa) && icinde(uzun, kagit.uzun)) return kagit;
  }
  return std::nullopt;
}

/// Where a text of the drawing stands: its own texts, and multiline texts and tables by their extent.
std::optional<Vec2> yazi_yeri(const Entity& varlik) {
  if (const auto* yazi = varlik.as<dxffile::Text>()) return yazi->position;
  const auto* diger = varlik.as<dxffile::Other>();
  const bool yazi_turu = varlik.type == "MTEXT" || varlik.type == "ATTRIB" || varlik.type == "ACAD_TABLE";
  if (!diger || !yazi_turu || diger->extent.empty()) return std::nullopt;
  return Box2::of(diger->extent).center();
}

bool icerir(const Box2& dis, const Box2& ic) { return dis.grown(UC_PAYI_MM).contains(ic); }

}  // namespace

Pafta paftayi_ayikla(std::vector<Entity>& varliklar) {
  KesimYollari yollar = kesim_yollari(varliklar);
  const std::vector<Bilesen> bilesen = bilesenler(yollar.kesilen);
  const auto cerceve = std::ranges::max_element(bilesen, {}, [](const Bilesen& b) { return b.kutu.area(); });
  if (cerceve == bilesen.end()) return {.yollar = std::move(yollar)};
  const auto kagit = kagidi(cerceve->kutu);
  if (!kagit) return {.yollar = std::move(yollar)};
  Points2 yazilar;
  for (const Entity& varlik : varliklar) {
    if (const auto yer = yazi_yeri(varlik)) yazilar.push_back(*yer);
  }
  const auto cercevede = [&](const Box2& kutu) { return icerir(cerceve->kutu, kutu); };
  const bool hepsi_icinde = std::ranges::all_of(bilesen, [&](const Bilesen& b) { return cercevede(b.kutu); }) &&
                            std::ranges::all_of(yazilar, [&](Vec2 yer) {
                              return cercevede(Box2{yer, yer});
                            });
  if (!hepsi_icinde || yazilar.empty() || bilesen.size() < 2) return {.yollar = std::move(yollar)};

  // The views: closed paths that hold no text, as the title block's cells do, and lie inside no other view. The
  // title block shows as cells with texts, as a table, or as lines that meet the frame.
  std::vector<const Bilesen*> adaylar;
  bool antet =
      cerceve->dallanir || std::ranges::any_of(varliklar, [](const Entity& v) { return v.type == "ACAD_TABLE"; });
  for (const Bilesen& b : bilesen) {
    const bool yazili = std::ranges::any_of(yazilar, [&](Vec2 yer) { return b.kutu.contains(yer); });
    if (&b == &*cerceve) continue;
    if (b.kapali && !yazili) adaylar.push_back(&b);
    antet |= b.kapali && yazili;
  }
  if (!antet) return {.yollar = std::move(yollar)};
  std::vector<const Bilesen*> gorunusler;
  for (const Bilesen* aday : adaylar) {
    const bool ic = std::ranges::any_of(
        adaylar, [&](const Bilesen* diger) { return diger != aday && icerir(diger->kutu, aday->kutu); });
    if (!ic) gorunusler.push_back(aday);
  }
  // One part is its outline with holes: no ring in a hole, and no stroke of a view among them.
  const auto tek_parca = [&](const Bilesen& dis) {
    std::vector<const Bilesen*> icindekiler;
    for (const Bilesen* aday : adaylar) {
      if (aday != &dis && icerir(dis.kutu, aday->kutu)) icindekiler.push_back(aday);
    }
    const bool ic_ice = std::ranges::any_of(icindekiler, [&](const Bilesen* bir) {
      return std::ranges::any_of(icindekiler,
                                 [&](const Bilesen* diger) { return diger != bir && icerir(diger->kutu, bir->kutu); });
    });
    const bool cizgili = std::ranges::any_of(yollar.acik, [&](const Entity* yol) {
      return dis.kutu.intersects(Box2::of(dxffile::flatten(*yol, kHassasiyetMm)));
    });
    return !ic_ice && !cizgili;
  };
  if (gorunusler.size() != 1 || !tek_parca(*gorunusler.front())) {
    varliklar.clear();
    return {fmt::format("çizim paftası ({} çerçeve ve antet, {} görünüş): kesim konturu değil, parçanın kendi DXF'i "
                        "gerekli",
                        kagit->ad, gorunusler.size()),
            true};
  }
  const Box2 parca = gorunusler.front()->kutu;
  std::erase_if(varliklar, [&](const Entity& varlik) {
    const Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm);
    if (noktalar.empty()) return !yazi_yeri(varlik) || !parca.contains(*yazi_yeri(varlik));
    return !icerir(parca, Box2::of(noktalar));
  });
  return {fmt::format("çizim paftası ({} çerçeve ve antet): yalnız içindeki parça kesildi", kagit->ad), false};
}

}  // namespace morvel::bukumkayit
