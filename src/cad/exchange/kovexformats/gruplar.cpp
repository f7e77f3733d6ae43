// Dividing a model into the objects of a mesh file, so that each of its solids is written exactly once.
#include "cad/exchange/kovexformats/gruplar.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

constexpr const char* ADSIZ_GRUP = "Parca";

constexpr double AYNI_HACIM_ORANI = 1e-7;
constexpr double AYNI_MERKEZ_MM = 1e-4;

/// The solids of a body that no named body has claimed yet.
class AdsizKatilar {
 public:
  explicit AdsizKatilar(const TopoDS_Shape& govde) : kalan_(katilar(govde)) {}

  /// Claims the solids of `sekil`; false, with nothing claimed, when one of them is not in the body.
  bool sahiplen(const TopoDS_Shape& sekil) {
    Sekiller alinan;
    for (const TopoDS_Shape& kati : katilar(sekil)) {
      auto es = std::ranges::find_if(kalan_, [&](const TopoDS_Shape& aday) { return aday.IsSame(kati); });
      if (es == kalan_.end())
        es = std::ranges::find_if(kalan_, [&](const TopoDS_Shape& aday) { return kopyasi(aday, kati); });
      if (es == kalan_.end()) {
        kalan_.insert(kalan_.end(), alinan.begin(), alinan.end());
        return false;
      }
      alinan.push_back(*es);
      kalan_.erase(es);
    }
    return true;
  }

  const Sekiller& kalan() const { return kalan_; }

 private:
  /// Booleans and moves rebuild even the solids whose form they leave alone.
  bool kopyasi(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const KutleCifti ilk = kati_kutle(a, havuz_), ikinci = kati_kutle(b, havuz_);
    return std::abs(ilk.hacim - ikinci.hacim) <= AYNI_HACIM_ORANI * ilk.hacim &&
           ilk.merkez.distance(ikinci.merkez) <= AYNI_MERKEZ_MM;
  }

  Sekiller kalan_;
  KonumHavuzu havuz_;
};

/// A name as it is compared: sizes are written with "×" as often as with "x", and in either case.
std::string karsilastirilan(std::string_view ad) { return text::translate(text::casefold(ad), {{"×", "x"}}); }

/// The display name, then the name inside its source where that says more. Where one name holds the other, as a
/// fastener's description holds its designation, the longer stands alone.
std::string govde_adi(const GovdeKaydi& kayit) {
  const std::string ad = text::trim(kayit.ad);
  const std::string ic = text::trim(kayit.ic);
  if (text::contains(karsilastirilan(ad), karsilastirilan(ic))) return ad;
  if (text::contains(karsilastirilan(ic), karsilastirilan(ad))) return ic;
  return ad + " " + ic;
}

}  // namespace

std::vector<Grup> gruplar(const TopoDS_Shape& govde, const DisaAyari& ayar) {
  std::vector<Grup> sonuc;
  const auto ekle = [&](std::string ad, const TopoDS_Shape& sekil) {
    sonuc.push_back({std::move(ad), ucgenler(ag_olustur(sekil, ayar.kalite))});
  };
  const std::string model_adi = text::trim(ayar.ad);
  const std::string ana_ad = model_adi.empty() ? ADSIZ_GRUP : model_adi;
  if (ayar.adlilar.empty()) {
    ekle(ana_ad, aktarilacak_sekil(govde, ayar.yuzeyler));
    return sonuc;
  }

  AdsizKatilar adsizlar(govde);
  for (std::size_t i = 0; i < ayar.adlilar.size(); ++i) {
    const GovdeKaydi& kayit = ayar.adlilar[i];
    // A record still shows its solid as it was before a later feature cut it or fused it with another.
    if (!govde.IsNull() && !adsizlar.sahiplen(kayit.sekil)) continue;
    const std::string ad = govde_adi(kayit);
    ekle(ad.empty() ? fmt::format("Govde{}", i + 1) : ad, kayit.sekil);
  }
  if (!adsizlar.kalan().empty()) ekle(ana_ad, kap(adsizlar.kalan()));
  for (std::size_t i = 0; i < ayar.yuzeyler.size(); ++i) ekle(fmt::format("Yuzey{}", i + 1), ayar.yuzeyler[i].sekil);
  return sonuc;
}

}  // namespace morvel::kovexformats
