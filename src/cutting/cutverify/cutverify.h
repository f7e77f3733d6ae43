// Checks a cutting list against the outlines that are really cut, not against the estimates of nesting.
// A finding is a row (satir.h) and never stops a check. The tests on outlines are in cokgen.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analiz/ayarlar.h"
#include "analysis/analiz/kayit.h"
#include "base/vec.h"
#include "cutting/cutverify/satir.h"
#include "geometry/cutgeom/etiket.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::cutverify {

/// One piece as it was drawn, in the frame of its sheet.
struct CizilenParca {
  std::string oid = {};
  Points2 dis = {};  ///< At least one point.
  std::vector<Points2> delikler = {};
  std::optional<cutgeom::EtiketYeri> etiket = {};  ///< No value when no label fitted.
  bool etiket_atla = false;                        ///< No label was tried, so none is missed.
  std::vector<bool> bukum_yazi = {};               ///< For each bend note, whether it found a place.
  std::vector<std::array<Vec2, 2>> bukum_cizgi = {};
  std::vector<Points2> bukum_notlari = {};  ///< The outline of each bend note drawn.
};

/// The box of a piece on its sheet. True-shape nesting states sizes in whole grid cells, which nobody must cut by.
Box2 gercek_kutu(const Yerlesim& yerlesim);

/// Checks one sheet: first each piece (margin, label, bends), then each pair (overlap, gap). `kal`, `kalite` and `no`
/// only name the sheet in the rows. Throws InvalidValue for a piece without an outline.
Satirlar levha_dogrula(const Levha& levha, std::span<const CizilenParca> cizimler, double kenar, double bosluk,
                       double kal, const std::string& kalite, int no);

/// Checks whole parts and groups: counts, pieces that fit nowhere, bend lines, the fill of sheets, sheets to be
/// ordered, and each contour against the listed weight and size. `ayar` is what nesting ran with. A contour is
/// weighed with the density that the analysis gave its sheet (`teorik_kg_m2`), and `agirlik_esigi` is the share by
/// which the analysis lets a weight stray (analiz::agirlik_sapma_esigi).
Satirlar parca_dogrula(std::span<const analiz::SacParca> sac_parcalar, std::span<const GrupSonucu> sonuclar,
                       const NestingAyari& ayar = {}, double agirlik_esigi = analiz::AGIRLIK_SAPMA_ESIGI);

/// Reports the faults of each stock row and what became of it. `stok` is the list that nesting was given.
Satirlar stok_dogrula(std::span<const StokLevhaKaydi> stok, std::span<const GrupSonucu> sonuclar);

/// The made parts of the tree that nothing cuts or buys: leaves of no raw-material line. The quotation leaves them out.
std::vector<const Kalem*> yapilmayanlar(const Bom& bom);

/// Each leaf row of the tree must end as cut, bought or an assembly: a made part without a raw-material line would be
/// quoted and planned with nothing cut for it, so each is an error row that names it. Where a reader left it out and
/// said why, the row is of that warning's kind (HAMMADDESIZ) and gives the reason and its figure; any other is "HESAP",
/// a part that nothing accounted for. Run on every job, before the sheets are drawn.
Satirlar hesap_dogrula(const Bom& bom);

/// A plate drawn for the laser whose raw material the analysis could not read is on no sheet: an error row
/// "MALZEME" names it, the words it could not read and a form that it reads.
Satirlar malzeme_dogrula(const analiz::HammaddeAnalizi& analiz);

/// All three checks without drawing anything, so without labels and bend notes; sorted.
/// cutsheet::kesim_kontrol checks those too.
Satirlar kesim_kontrol_hizli(std::span<const GrupSonucu> sonuclar, std::span<const analiz::SacParca> sac_parcalar,
                             const NestingAyari& ayar, std::span<const StokLevhaKaydi> stok = {},
                             double agirlik_esigi = analiz::AGIRLIK_SAPMA_ESIGI);

}  // namespace morvel::cutverify
