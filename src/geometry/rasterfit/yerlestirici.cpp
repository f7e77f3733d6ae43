// The greedy bottom-left placement of outlines on a grid.
#include "geometry/rasterfit/yerlestirici.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "base/clock.h"
#include "base/hash.h"
#include "geometry/rasterfit/doluluk.h"

namespace morvel::rasterfit {
namespace {

// Keeps a margin that is a whole number of cells, but for rounding, from taking one more.
constexpr double kKenarToleransi = 1e-9;

/// An outline in one of its two orientations.
struct Kalip {
  Kalip(Points2 kontur, bool donuk, double hucre)
      : poli(std::move(kontur)), kutu(Box2::of(poli)), hucreler(hucre_sayisi(kutu.size(), hucre)), dondu(donuk) {}

  Points2 poli;
  Box2 kutu;
  Vec2 hucreler;  ///< Its columns and rows before it is grown.
  bool dondu;
  std::optional<Maske> maske;  ///< Grown. Made when the first sheet large enough comes along.
  /// On the sheet in hand it has no place below this row. Cells are never freed, so no search has to go back there.
  int ilk_satir = 0;
};

struct Aday {
  const Kalip* kalip = nullptr;
  Konum konum;
};

/// The orientations in the order of preference.
std::vector<Kalip> kaliplari_kur(const SekilParca& parca, const YerlesimAyari& ayar) {
  Points2 poli =
      parca.poli && !parca.poli->empty() ? *parca.poli : Box2{{0, 0}, {parca.kutu.en, parca.kutu.boy}}.corners();
  if (!std::ranges::all_of(poli, &Vec2::finite)) throw IzgaraHatasi("Kontur sonlu değil: {}", parca.kutu.objekt_id);
  std::vector<Kalip> kaliplar{Kalip(poli, false, ayar.hucre)};
  if (ayar.dondurme) {
    // The polygon is turned and not its grid, which would start from another corner and cover other cells.
    std::ranges::transform(poli, poli.begin(), &Vec2::perpendicular);
    kaliplar.emplace_back(std::move(poli), true, ayar.hucre);
  }
  return kaliplar;
}

std::optional<Aday> en_iyi_aday(std::span<Kalip> kaliplar, const Doluluk& doluluk, double hucre, double pay) {
  std::optional<Aday> en_iyi;
  for (Kalip& kalip : kaliplar) {
    if (kalip.hucreler.x + 2 * pay > doluluk.sutun() || kalip.hucreler.y + 2 * pay > doluluk.satir()) continue;
    if (!kalip.maske) kalip.maske.emplace(genislet(cokgen_raster(kalip.poli, hucre).maske, static_cast<int>(pay)));

    const int son_satir = en_iyi ? en_iyi->konum.satir : doluluk.satir();
    const auto konum = doluluk.serbest_konum(*kalip.maske, kalip.ilk_satir, son_satir);
    kalip.ilk_satir = konum ? konum->satir : std::max(kalip.ilk_satir, son_satir + 1);
    if (konum && (!en_iyi || *konum < en_iyi->konum)) en_iyi = {&kalip, *konum};
  }
  return en_iyi;
}

Yerlesim yerlesim(const KutuParca& parca, const Aday& aday, double hucre, double pay) {
  const Kalip& kalip = *aday.kalip;
  const Vec2 kose = Vec2{aday.konum.sutun + pay, aday.konum.satir + pay} * hucre;
  const Vec2 olcu = kalip.hucreler * hucre;
  Points2 poli = kalip.poli;
  for (Vec2& nokta : poli) nokta = nokta - kalip.kutu.min + kose;
  return {parca.objekt_id, parca.ad, kose.x, kose.y, olcu.x, olcu.y, kalip.dondu, std::move(poli)};
}

}  // namespace

/// The orientations of every outline met so far.
class Yerlestirici::Kaliplar {
 public:
  std::span<Kalip> bul(const SekilParca& parca, const YerlesimAyari& ayar) {
    const Anahtar anahtar{parca.poli, {parca.kutu.en, parca.kutu.boy}};
    auto kayit = kaliplar_.find(anahtar);
    if (kayit == kaliplar_.end()) kayit = kaliplar_.emplace(anahtar, kaliplari_kur(parca, ayar)).first;
    return kayit->second;
  }

  void yeni_levha() {
    for (auto& [anahtar, yonler] : kaliplar_) {
      for (Kalip& kalip : yonler) kalip.ilk_satir = 0;
    }
  }

 private:
  using Anahtar = std::tuple<std::shared_ptr<const Points2>, Vec2>;
  std::unordered_map<Anahtar, std::vector<Kalip>, Hash> kaliplar_;
};

Yerlestirici::Yerlestirici(const YerlesimAyari& ayar)
    : ayar_(ayar),
      pay_hucresi_(std::max(std::ceil(ayar.bosluk / 2 / ayar.hucre), 0.0)),
      kaliplar_(std::make_unique<Kaliplar>()) {
  if (!(ayar.hucre > 0) || !std::isfinite(ayar.hucre + ayar.kenar + pay_hucresi_)) {
    throw IzgaraHatasi("Izgara, kenar payı ya da parça arası geçersiz");
  }
}

Yerlestirici::~Yerlestirici() = default;

bool Yerlestirici::sure_doldu() const { return ayar_.bitis && clock::monotonic_seconds() > *ayar_.bitis; }

Parcalar Yerlestirici::levhaya_yerlestir(Levha& levha, std::span<const SekilParca* const> parcalar) {
  const double hucre = ayar_.hucre;
  // What a part is grown by counts toward the margin.
  const double bant = std::ceil(std::max(ayar_.kenar - pay_hucresi_ * hucre, 0.0) / hucre - kKenarToleransi);
  Doluluk doluluk(std::trunc(levha.boy / hucre), std::trunc(levha.en / hucre), bant);
  kaliplar_->yeni_levha();

  Parcalar kalan;
  for (const SekilParca* parca : parcalar) {
    const auto aday =
        sure_doldu() ? std::nullopt : en_iyi_aday(kaliplar_->bul(*parca, ayar_), doluluk, hucre, pay_hucresi_);
    if (!aday) {
      kalan.push_back(parca);
      continue;
    }
    doluluk.doldur(*aday->kalip->maske, aday->konum);
    levha.parcalar.push_back(yerlesim(parca->kutu, *aday, hucre, pay_hucresi_));
  }
  return kalan;
}

}  // namespace morvel::rasterfit
