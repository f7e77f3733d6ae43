// Bars as drawing data for the front end, and as a DXF for the saw: one strip below the other, at true length.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "cutting/barfit/cikti.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutdoc/dosyalar.h"

namespace morvel::barfit {
namespace {

namespace katman = cutdoc::katman;
using cutdoc::Hiza;
using cutdoc::yazi;

// The layout, in mm.
constexpr double kSeritYuksekligi = 120;
constexpr double kSeritArasi = 80;
constexpr double kGrupArasi = 400;
constexpr double kBaslikPayi = 100;
constexpr double kBaslikYazisi = 60;
constexpr double kCubukYazisi = 32;
constexpr double kCubukYazisiPayi = 12;
constexpr double kYaziliKalanAsgari = 120;

// An eighth-style scale keeps labels inside their cut: the height is a twelfth of the length, held
// at 8 mm for cuts up to 96 mm and at 40 mm from 480 mm on.
double kesim_yazisi(double boy) { return std::clamp(boy / 12, 8.0, 40.0); }
// The only caller skips ends under 120 mm, so the height runs from 15 mm to the cap of 30 mm,
// reached at 240 mm.
double kalan_yazisi(double boy) { return std::min(boy / 8, 30.0); }

// `y` is the lower edge; the strip grows upwards from it.
Box2 serit(double bas, double son, double y) { return {{bas, y}, {son, y + kSeritYuksekligi}}; }

// Draws the free end as a crossed box set against the bar's far end. Since `kalan` already
// excludes the last kerf, a gap of one kerf stays blank between the last cut and the box.
void kalani_ciz(dxffile::Document& doc, const Cubuk& cubuk, double kalan, double y) {
  const Points2 koseler = serit(cubuk.boy - kalan, cubuk.boy, y).corners();
  doc.add(dxffile::Line{koseler[0], koseler[2]}, katman::LEVHA);
  doc.add(dxffile::Line{koseler[3], koseler[1]}, katman::LEVHA);
  // Short ends keep their cross but get no text.
  if (kalan < kYaziliKalanAsgari) return;
  yazi(doc, fmt::format("KALAN {:.0f}", kalan), kalan_yazisi(kalan), Box2::of(koseler).center(),
       {Hiza::kOrta, katman::LEVHA});
}

// `y` is the strip's lower edge. The bar's label stands 12 mm above the strip, in the 80 mm gap
// that the caller leaves below the strip before it.
void cubugu_ciz(dxffile::Document& doc, const Cubuk& cubuk, double kerf, double y) {
  doc.add_polyline(serit(0, cubuk.boy, y).corners(), true, katman::LEVHA);
  yazi(doc, fmt::format("#{} {} {:g} mm kullanim %{:.0f}", cubuk.no, cubuk.kaynak, cubuk.boy, cubuk.kullanim() * 100),
       kCubukYazisi, {0, y + kSeritYuksekligi + kCubukYazisiPayi});
  for (const Kesim& kesim : cubuk.kesimler) {
    const Box2 kutu = serit(kesim.x, kesim.x + kesim.boy, y);
    doc.add_polyline(kutu.corners(), true, katman::PARCA);
    yazi(doc, fmt::format("{} {:g}", kesim.objekt_id, kesim.boy), kesim_yazisi(kesim.boy), kutu.center(),
         {Hiza::kOrta});
  }
  // A bar filled to its end, or one with no more than a kerf left, gets no crossed box.
  if (const double kalan = cubuk.kalan_mm(kerf); kalan > 0) kalani_ciz(doc, cubuk, kalan, y);
}

std::string baslik(const GrupNest& grup, std::string_view kok_ad) {
  return fmt::format("PROFIL KESIM PLANI {} - {} stok + {} standart cubuk, fire %{:.1f} - {}", grup.ad(),
                     grup.stok_adet(), grup.standart_adet(), grup.fire() * 100, kok_ad);
}

// Cuts keep their exact position and length; only usage, a percentage to one decimal, and the
// remainder, in whole millimetres, are rounded.
Json cubuk_verisi(const GrupNest& grup, const Cubuk& cubuk) {
  Json kesimler = Json::array();
  for (const Kesim& kesim : cubuk.kesimler) kesimler.push_back(Json::array({kesim.x, kesim.boy, kesim.objekt_id}));
  return {{"grup", grup.ad()},
          {"no", cubuk.no},
          {"boy", cubuk.boy},
          {"kaynak", cubuk.kaynak},
          {"kullanim", num::round(cubuk.kullanim() * 100, 1)},
          {"kalan", num::round_int64(cubuk.kalan_mm(grup.kerf))},
          {"kesimler", std::move(kesimler)}};
}

}  // namespace

Json cizim_verisi(std::span<const GrupNest> sonuc, std::size_t azami) {
  Json cubuklar = Json::array();
  for (const GrupNest& grup : sonuc) {
    for (const Cubuk& cubuk : grup.cubuklar) {
      // The limit counts bars across all groups, and is tested before adding, so an `azami` of 0
      // gives an empty list.
      if (cubuklar.size() >= azami) return cubuklar;
      cubuklar.push_back(cubuk_verisi(grup, cubuk));
    }
  }
  return cubuklar;
}

std::optional<fs::path> barfit_dxf(std::span<const GrupNest> sonuc, const fs::path& hedef, std::string_view kok_ad) {
  dxffile::Document doc = cutdoc::yeni_doc();
  // The drawing grows downwards into negative y. The first title stands at -100 and the first
  // bar's lower edge at -300, the next at -500. After a group of one bar y is -700, so the next
  // title stands at -800.
  double y = 0;
  for (const GrupNest& grup : sonuc) {
    // A group whose pieces are all over-long has no bars, and takes neither a title nor space.
    if (grup.cubuklar.empty()) continue;
    y -= kBaslikPayi;
    yazi(doc, baslik(grup, kok_ad), kBaslikYazisi, {0, y}, {.layer = katman::BASLIK});
    for (const Cubuk& cubuk : grup.cubuklar) {
      y -= kSeritYuksekligi + kSeritArasi;
      cubugu_ciz(doc, cubuk, grup.kerf, y);
    }
    y -= kGrupArasi;
  }
  // This comes before the folder is made, so a result without bars leaves no empty folder behind.
  if (doc.entities.empty()) return std::nullopt;

  return cutdoc::kaydet(doc, os::make_dirs(hedef), os::fit_name(cutdoc::dosya_koku(kok_ad), "_Barfit.dxf"));
}

}  // namespace morvel::barfit
