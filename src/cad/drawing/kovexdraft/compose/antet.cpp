// The title block: the maker's mark on the left and four rows of cells beside it. Sizes are in paper mm.
#include <BRepBuilderAPI_Copy.hxx>
#include <algorithm>

#include "base/clock.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/kernel/kovexcore/mesh/ozet.h"
#include "cad/kernel/kovexcore/solid/kutle.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

constexpr double MARKA_ENI = 52;
constexpr double SATIR_BOYU = 8;
constexpr int SATIR_SAYISI = 4;
constexpr double ETIKET_H = 1.4;
constexpr double DEGER_H = 2.6;
constexpr double BUYUK_DEGER_H = 3.0;
/// From a cell's lower left corner.
constexpr Vec2 ETIKET_YERI{1.5, SATIR_BOYU - 2.2};
constexpr Vec2 DEGER_YERI{1.5, 1.4};

/// The mark in the units of its design, whose y axis points down.
constexpr Vec2 LOGO[] = {{96, 39.2}, {60, 18.4}, {24, 39.2}, {60, 60}, {96, 80.8}, {60, 101.6}, {24, 80.8}};
constexpr double LOGO_OLCEGI = 0.085;

constexpr double UYARI_H = 2.2;
constexpr double UYARI_ARALIGI = 3.5;

struct Hucre {
  int satir = 0;   ///< Counted from the bottom.
  double sol = 0;  ///< Its left edge
  double en = 1;   ///< and its width, as fractions of the rows' width.
  Etiket etiket;
  std::string deger;
  double h = DEGER_H;
};

std::vector<Hucre> hucreler(const Json& model, const ResimAyari& ayar, const AntetDegerleri& degerler) {
  const auto metin = [&](std::string_view anahtar) { return json::if_truthy(model, anahtar).text_or(""); };
  const std::string revizyon = metin("rev").empty() ? "" : "   Rev. " + metin("rev");
  return {
      {3, 0, 0.76, ETIKET.ad, yoksa_tire(metin("ad")), BUYUK_DEGER_H},
      {3, 0.76, 0.24, ETIKET.sayfa, fmt::format("{} / {}", ayar.sayfa_no, ayar.sayfa_sayisi)},
      {2, 0, 1, ETIKET.no, yoksa_tire(metin("no")) + revizyon, BUYUK_DEGER_H},
      {1, 0, 0.36, ETIKET.malzeme, yoksa_tire(ayar.malzeme)},
      {1, 0.36, 0.4, ETIKET.boya, yoksa_tire(ayar.boya)},
      {1, 0.76, 0.24, ETIKET.agirlik, yoksa_tire(degerler.agirlik)},
      {0, 0, 0.25, ETIKET.olcek, degerler.olcek},
      {0, 0.25, 0.25, ETIKET.kagit, std::string(kagit_boyu(ayar.kagit).ad)},
      {0, 0.5, 0.25, ETIKET.tarih, clock::today().dotted()},
      {0, 0.75, 0.25, ETIKET.cizen, ayar.cizen},
  };
}

/// Whether a part placed from another model weighs at that model's density.
bool karisik(const Resim& resim) {
  return std::ranges::any_of(resim.ek.adlilar,
                             [](const kovexcore::GovdeKaydi& kayit) { return kayit.yogunluk.has_value(); });
}

/// What the drawn body weighs in kg.
double agirlik(Resim& resim) {
  if (resim.agirlik) return std::exchange(resim.agirlik, std::nullopt)->get();
  if (!karisik(resim)) return hacim(resim.govde) * model_yogunlugu(resim.model);
  return kovexcore::kutle_ozellikleri(resim.govde, resim.ek.adlilar, Deger(resim.model).dolu("yogunluk").varsa_sayi())
      .kg;
}

void hucreleri_ciz(Pafta& pafta, const Box2& izgara, const std::vector<Hucre>& hucreler, Dil dil) {
  pafta.cizgi(Sinif::ince, {izgara.min, {izgara.min.x, izgara.max.y}});
  for (int satir = 1; satir < SATIR_SAYISI; ++satir) {
    const double y = izgara.min.y + satir * SATIR_BOYU;
    pafta.cizgi(Sinif::ince, {{izgara.min.x, y}, {izgara.max.x, y}});
  }
  for (const Hucre& hucre : hucreler) {
    const Vec2 kose = izgara.min + Vec2{hucre.sol * izgara.width(), hucre.satir * SATIR_BOYU};
    if (hucre.sol > 0) pafta.cizgi(Sinif::ince, {kose, kose + Vec2{0, SATIR_BOYU}});
    pafta.yazi(kose + ETIKET_YERI, hucre.etiket(dil), ETIKET_H);
    pafta.sigan_yazi(kose + DEGER_YERI, hucre.deger, hucre.en * izgara.width() - 2 * DEGER_YERI.x, hucre.h);
  }
}

/// The mark, the brand and the note on the projection, from the title block's lower left corner.
void markayi_ciz(Pafta& pafta, Vec2 kose, Dil dil) {
  const Box2 tasarim = Box2::of(LOGO);
  Points2 logo;
  for (const Vec2 nokta : LOGO) logo.push_back({nokta.x - tasarim.min.x, tasarim.max.y - nokta.y});
  pafta.cizgi(Sinif::gorunen, std::move(logo), {.kagitta = kose + Vec2{3, 20.4}, .s = LOGO_OLCEGI});
  pafta.yazi(kose + Vec2{11.5, 22.8}, std::string(MARKA), 3.5);

  const auto [izdusum, birim] = text::split_first(ETIKET.izdusum(dil), " · ").value();
  pafta.yazi(kose + Vec2{3, 9}, izdusum, 1.9);
  pafta.yazi(kose + Vec2{3, 5}, birim, 1.9);
}

/// Downwards from the frame's upper right corner.
void uyarilari_bas(Resim& resim) {
  Vec2 yer = cerceve(resim.ayar.kagit).max - Vec2{3, 4};
  for (const std::string& uyari : resim.basilacak_uyarilar) {
    resim.pafta.yazi(yer, uyari, UYARI_H, Hiza::sag);
    yer.y -= UYARI_ARALIGI;
  }
}

}  // namespace

double model_yogunlugu(const Json& model) {
  return kovexcore::yogunluk_kg_mm3(Deger(model).dolu("yogunluk").varsa_sayi());
}

void antet_cercevesi_ciz(Pafta& pafta, Kagit kagit) {
  const Box2 antet = antet_kutusu(kagit);
  pafta.cizgi(Sinif::cerceve, {antet.min, {antet.min.x, antet.max.y}, antet.max});
}

void antet_ciz(Pafta& pafta, const Json& model, const ResimAyari& ayar, const AntetDegerleri& degerler) {
  const Box2 antet = antet_kutusu(ayar.kagit);
  hucreleri_ciz(pafta, {antet.min + Vec2{MARKA_ENI, 0}, antet.max}, hucreler(model, ayar, degerler), ayar.dil);
  markayi_ciz(pafta, antet.min, ayar.dil);
}

// Weighing a plate of many holes takes a good part of a second, and meanwhile the views only wait for the worker. The
// weighing reads a copy's own edges and faces, as meshing for a view writes into the body's; the copy shares the
// body's curves and surfaces, so that the weight is the same to the last digit. A body of several densities is weighed
// with the title block: its solids are told apart by the shapes themselves.
void agirligi_tart(Resim& resim) {
  if (karisik(resim) || resim.govde.IsNull()) return;
  const std::optional<TopoDS_Shape> kopya =
      dene([&] { return BRepBuilderAPI_Copy(resim.govde, /*copyGeom=*/false, /*copyMesh=*/false).Shape(); });
  if (!kopya) return;
  const double yogunluk = model_yogunlugu(resim.model);
  resim.agirlik = os::in_parallel([kopya = *kopya, yogunluk] { return hacim(kopya) * yogunluk; });
}

void anteti_doldur(Resim& resim) {
  antet_ciz(resim.pafta, resim.model, resim.ayar,
            {.agirlik = sayi(agirlik(resim)) + " kg", .olcek = resim.sozluk().olcek});
  uyarilari_bas(resim);
}

}  // namespace morvel::kovexdraft
