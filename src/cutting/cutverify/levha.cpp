// The checks of one sheet, and the run that makes them without drawing.
#include <fmt/format.h>

#include <algorithm>

#include "base/append.h"
#include "base/geometry.h"
#include "base/ordered_map.h"
#include "cutting/cutverify/cokgen.h"
#include "cutting/cutverify/cutverify.h"
#include "geometry/cutgeom/etiket.h"
#include "geometry/cutgeom/malzeme.h"
#include "geometry/cutgeom/yerlesim.h"

namespace morvel::cutverify {
namespace {

using enum Seviye;

/// Collects the findings on one sheet.
struct Bulgular {
  double kalinlik;
  // Held by reference, so the string given to `levha_dogrula` must outlive this collector. Each
  // row takes its own copy.
  const std::string& kalite;
  int levha_no;
  Satirlar satirlar = {};

  void ekle(Seviye seviye, const CizilenParca& parca, const char* kontrol, std::string aciklama) {
    // The values are positional and must keep the field order of `KontrolSatiri`.
    satirlar.push_back({seviye, kalinlik, kalite, levha_no, parca.oid, kontrol, std::move(aciklama)});
  }
};

// Tests the bounding box of the outer outline against a sheet that runs from (0, 0) to (en, boy),
// so the piece must already be in sheet coordinates.
void siniri_dogrula(const CizilenParca& parca, const Levha& levha, double kenar, Bulgular& bulgular) {
  const Box2 kutu = Box2::of(parca.dis);
  if (!kenar_payini_asar(kutu, {{0, 0}, {levha.en, levha.boy}}, kenar)) return;
  bulgular.ekle(kHata, parca, "SINIR",
                fmt::format("parça levha kenar payını ({:g} mm) aşıyor: kutu {:.1f},{:.1f} – {:.1f},{:.1f}, levha "
                            "{:g}×{:g}",
                            kenar, kutu.min.x, kutu.min.y, kutu.max.x, kutu.max.y, levha.en, levha.boy));
}

void etiketi_dogrula(const CizilenParca& parca, Bulgular& bulgular) {
  // Must come before the test for a missing label: `cizmeden_yerlestir` sets this flag and leaves
  // the label empty, and each such piece would otherwise be reported as one whose label did not
  // fit.
  if (parca.etiket_atla) return;
  if (!parca.etiket) {
    bulgular.ekle(kUyari, parca, "YAZI", "etiket parçaya sığmadı (parça no tablo/katalogdan okunmalı)");
    return;
  }
  // Only the corners of the text are tested, against the outline together with its holes. One row
  // gives the number of corners that fail.
  const auto disari = std::ranges::count_if(yazi_koseleri(*parca.etiket), [&](Vec2 nokta) {
    return !cutgeom::nokta_malzemede(nokta, parca.dis, parca.delikler);
  });
  if (disari > 0) bulgular.ekle(kHata, parca, "YAZI", fmt::format("etiket malzeme dışına taşıyor ({} köşe)", disari));

  // Bend lines join the bend notes as paths of two points, so one test covers both and one warning
  // stands for either.
  std::vector<Points2> bukumler(parca.bukum_notlari);
  for (const auto& [bas, son] : parca.bukum_cizgi) bukumler.push_back({bas, son});
  // The negative amount shrinks the label's box by the sum of the two constants before it is
  // compared with the bends.
  if (cutgeom::engele_yakin(cutgeom::etiket_kutusu(*parca.etiket).grown(-TOLERANS_MM - cutgeom::ENGEL_PAYI_MM),
                            bukumler)) {
    bulgular.ekle(kUyari, parca, "YAZI", "etiket büküm çizgisinin ya da büküm yazısının üzerinde");
  }
}

void bukumleri_dogrula(const CizilenParca& parca, Bulgular& bulgular) {
  // A count of zero is false, so a piece without bend notes gives no row; {true, false, false}
  // gives one row that says 2.
  if (const auto sigmayan = std::count(parca.bukum_yazi.begin(), parca.bukum_yazi.end(), false)) {
    bulgular.ekle(kUyari, parca, "BÜKÜM", fmt::format("{} büküm yazısı parçaya sığmadı (çizgi var)", sigmayan));
  }
  for (const auto& [bas, son] : parca.bukum_cizgi) {
    // Only the midpoint is tested, so ends that lie on the outline do not matter: a line from (0,
    // 10) to (100, 10) is judged at (50, 10). Holes are not considered.
    if (!geom::inside((bas + son) / 2, parca.dis)) bulgular.ekle(kUyari, parca, "BÜKÜM", "büküm çizgisi parça dışında");
  }
}

void ciftleri_dogrula(std::span<const CizilenParca> cizimler, double bosluk, Bulgular& bulgular) {
  // The spans view the outlines in `cizimler` without copying them, in the same order, so the
  // indexes in a `YakinCift` lead back to the pieces.
  std::vector<std::span<const Vec2>> konturlar;
  for (const CizilenParca& parca : cizimler) konturlar.emplace_back(parca.dis);
  for (const YakinCift& cift : yakin_ciftler(konturlar, bosluk)) {
    const std::string& komsu = cizimler[cift.ikinci].oid;
    // A pair gives one row, filed under its first piece with the second named in the text. An
    // overlapping pair is not reported for its gap as well.
    if (cift.ust_uste) {
      bulgular.ekle(kHata, cizimler[cift.ilk], "ÇAKIŞMA", komsu + " ile üst üste");
    } else {
      bulgular.ekle(kHata, cizimler[cift.ilk], "BOŞLUK",
                    fmt::format("{} ile arası {:.1f} mm (< {:g} mm)", komsu, cift.mesafe, bosluk));
    }
  }
}

/// The piece by its outline alone: holes matter only to labels.
CizilenParca cizmeden_yerlestir(const Yerlesim& yer, const cutgeom::ParcaGeometri* geometri) {
  // Without a geometry the piece is the rectangle of `gercek_kutu`, which is already in sheet
  // coordinates; only a real contour has to be moved below.
  CizilenParca parca{
      .oid = yer.objekt_id, .dis = geometri ? geometri->dis : gercek_kutu(yer).corners(), .etiket_atla = true};
  if (geometri) {
    // Works on the copy in `parca`, since the geometry is shared by all placements of the part.
    std::ranges::transform(parca.dis, parca.dis.begin(), cutgeom::yerlesim_noktasi(*geometri, yer.x, yer.y, yer.dondu));
  }
  return parca;
}

}  // namespace

// (x, y) is the lower corner in both cases. A placement without a contour at (10, 20) with en 100
// and boy 50 gives the box from (10, 20) to (110, 70).
Box2 gercek_kutu(const Yerlesim& yerlesim) {
  const Vec2 kose{yerlesim.x, yerlesim.y};
  return {kose, kose + (yerlesim.konturlu() ? Box2::of(yerlesim.poli).size() : Vec2{yerlesim.en, yerlesim.boy})};
}

Satirlar levha_dogrula(const Levha& levha, std::span<const CizilenParca> cizimler, double kenar, double bosluk,
                       double kal, const std::string& kalite, int no) {
  Bulgular bulgular{kal, kalite, no};
  for (const CizilenParca& parca : cizimler) {
    siniri_dogrula(parca, levha, kenar, bulgular);
    etiketi_dogrula(parca, bulgular);
    bukumleri_dogrula(parca, bulgular);
  }
  ciftleri_dogrula(cizimler, bosluk, bulgular);
  // A member of a local object is not moved implicitly on return; without the move the rows would
  // be copied.
  return std::move(bulgular.satirlar);
}

Satirlar kesim_kontrol_hizli(std::span<const GrupSonucu> sonuclar, std::span<const analiz::SacParca> sac_parcalar,
                             const NestingAyari& ayar, std::span<const StokLevhaKaydi> stok, double agirlik_esigi) {
  OrderedMap<std::string, std::shared_ptr<const cutgeom::ParcaGeometri>> geometriler;
  for (const analiz::SacParca& sac : sac_parcalar) {
    // The first entry of a part decides its geometry, and later ones do not load the drawing
    // again. A null is stored too, so a part without a DXF path also counts as seen.
    if (geometriler.contains(sac.parca->objekt_id)) continue;
    geometriler.set(sac.parca->objekt_id, sac.dxf_yolu ? cutgeom::parca_geometri(*sac.dxf_yolu) : nullptr);
  }

  Satirlar satirlar = parca_dogrula(sac_parcalar, sonuclar, ayar, agirlik_esigi);
  for (const GrupSonucu& grup : sonuclar) {
    // Restarts for each group, so sheets are numbered from 1 within their group.
    for (int no = 0; const Levha& levha : grup.levhalar) {
      std::vector<CizilenParca> cizimler;
      for (const Yerlesim& yer : levha.parcalar) {
        // The raw pointer is used only during this call, while `geometriler` owns the geometry. A
        // part that is not in the table gets null and so the rectangle.
        cizimler.push_back(cizmeden_yerlestir(yer, geometriler.value_or(yer.objekt_id, nullptr).get()));
      }
      append(satirlar,
             levha_dogrula(levha, cizimler, ayar.kenar_payi_mm, ayar.bosluk(), grup.kalinlik, grup.kalite, ++no));
    }
  }
  append(satirlar, stok_dogrula(stok, sonuclar));
  // Merging comes before sorting because it can clear the sheet of a row, and the sheet is part of
  // the sort key.
  birlestir(satirlar);
  sirala(satirlar);
  return satirlar;
}

}  // namespace morvel::cutverify
