// Draws one thickness and grade group as a band that grows upwards: heading, rows of sheets, what could not be nested,
// the parts table. The findings of its checks stand below it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cutting/cutsheet/parca.h"
#include "cutting/cutverify/satir.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::cutsheet {

/// By part number. A part that is missing here is drawn as a nameless rectangle.
using Parcalar = OrderedMap<std::string, ParcaBilgisi>;

/// Between the bands of a file that holds all groups, in mm.
inline constexpr double BANT_ARASI_MM = 600;

/// Draws the pieces of sheet `no` (from 1) with their tags, the sheet's lower left corner at `kose`. Given `kontrol`,
/// checks them as they were drawn and returns the findings.
cutverify::Satirlar levhayi_doldur(dxffile::Document& doc, const GrupSonucu& grup, int no, const Parcalar& parcalar,
                                   Vec2 kose, const NestingAyari* kontrol);

struct GrupCizimi {
  Box2 cerceve;
  double taban = 0;                     ///< The base line.
  cutverify::Satirlar levha_satirlari;  ///< The findings on its sheets, when they were checked.

  /// The room it needs above its base line.
  double yukseklik() const;
};

/// Draws the band from the base line `y0`. Given `kontrol`, checks each sheet.
GrupCizimi grubu_ciz(dxffile::Document& doc, const GrupSonucu& grup, const Parcalar& parcalar, double y0,
                     std::string_view baslik, const NestingAyari* kontrol = nullptr);

/// Adds the verdict to a drawn band, and the first of the findings below it, errors first.
void kontrolu_ciz(dxffile::Document& doc, const GrupCizimi& bant, cutverify::Satirlar satirlar);

/// Adds the verdict on all of `satirlar`, the findings of the whole job, above the first band of a file that holds all
/// groups.
void is_kararini_ciz(dxffile::Document& doc, const GrupCizimi& ilk_bant, const cutverify::Satirlar& satirlar);

/// Lists each placed part once, largest first, upwards from `kose`. Returns the box of the grid.
Box2 tablo_ciz(dxffile::Document& doc, const GrupSonucu& grup, const Parcalar& parcalar, Vec2 kose);

}  // namespace morvel::cutsheet
