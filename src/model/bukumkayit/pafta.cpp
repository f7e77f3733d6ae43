// Finds the frame of a drawing sheet, and the part inside it.
#include "model/bukumkayit/pafta.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "base/point_grid.h"
#include "formats/dxffile/geometry.h"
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
constexpr double kHassasiyetMm = 0.1;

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

/// Union-find over numbers.
class Kumeler {
 public:
  explicit Kumeler(std::size_t sayi) : kok_(sayi) { std::iota(kok_.begin(), kok_.end(), std::size_t{0}); }
  std::size_t bul(std::size_t i) {
    while (kok_[i] != i) i = kok_[i] = kok_[kok_[i]];
    return i;
  }
  void birlestir(std::size_t a, std::size_t b) { kok_[bul(a)] = bul(b); }

 private:
  std::vector<std::size_t> kok_;
};

/// The cut paths that hang together end to end, with their box and whether they close.
struct Bilesen {
  std::vector<const Entity*> yollar;
  Box2 kutu;
  bool kapali = true;
  bool dallanir = false;  ///< More than two ends meet somewhere, as where a title block's lines meet the frame.
};

std::vector<Bilesen> bilesenler(std::span<const Entity* const> yollar) {
  PointGrid<Vec2> uclar(UC_PAYI_MM);
  for (const Entity* yol : yollar) {
    const auto uc = dxffile::ends(*yol);
    uclar.add(uc->front());
    uclar.add(uc->back());
  }
  Kumeler dugumler(uclar.size());
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    for (const std::size_t diger : uclar.within(uclar[uc], UC_PAYI_MM)) dugumler.birlestir(uc, diger);
  }
  // A path is open where its ends lie apart; a node met by an odd number of open ends leaves its paths open.
  Kumeler baglilar(yollar.size());
  std::vector<std::optional<std::size_t>> dugumdeki(uclar.size());
  std::vector<int> derece(uclar.size());
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    const std::size_t dugum = dugumler.bul(uc);
    if (dugumdeki[dugum]) baglilar.birlestir(*dugumdeki[dugum], uc / 2);
    dugumdeki[dugum] = uc / 2;
    if (uclar[uc].distance(uclar[uc ^ 1]) >= UC_PAYI_MM) ++derece[dugum];
  }
  std::vector<Bilesen> sonuc;
  std::vector<std::optional<std::size_t>> sirasi(yollar.size());
  for (std::size_t i = 0; i < yollar.size(); ++i) {
    auto& yer = sirasi[baglilar.bul(i)];
    if (!yer) {
      yer = sonuc.size();
      sonuc.emplace_back();
    }
    sonuc[*yer].yollar.push_back(yollar[i]);
    sonuc[*yer].kutu.add(Box2::of(dxffile::flatten(*yollar[i], kHassasiyetMm)));
  }
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    if (derece[uc] % 2 == 1) sonuc[*sirasi[baglilar.bul(uc / 2)]].kapali = false;
    if (derece[uc] > 2) sonuc[*sirasi[baglilar.bul(uc / 2)]].dallanir = true;
  }
  return sonuc;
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
