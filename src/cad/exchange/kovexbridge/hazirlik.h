// What the steps of a preparation share: the side file's part entries and the names of the files written.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "base/json.h"
#include "base/ordered_map.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"

namespace morvel::kovexbridge {

constexpr int KG_BASAMAGI = 4;  // a tenth of a gram, for the smallest washer

/// The side file's document, its members in their stored order.
struct YanBilgi {
  std::string kok;
  std::string ad;
  std::string kalite;
  std::optional<double> yogunluk;  ///< The model's own density in kg/dm³, where it gives one.
  double agirlik_yogunlugu = 0;    ///< kg/dm³ at which the weights and kg/m of the file are given.
  std::string kaynak;
  std::vector<KaynakOzeti> kaynaklar;  ///< When there are any, they stand in place of `kaynak`.
  std::string kok_no;
  std::vector<std::string> uretilen;
  std::vector<std::string> gruplar;
  OrderedMap<std::string, Json> parcalar;
};

/// Replaces the file whole: UTF-8 as it stands, one blank of indent per level, no final line end.
void yan_dosya_yaz(const YanBilgi& bilgi, const std::filesystem::path& yol);

/// One member of a welded group as its cut list gives it: its section's name, its length to the long points of its
/// end cuts, how far each cut turns from square in degrees, and kg per metre of its bar at the frame's material.
struct KesimUyesi {
  std::string profil;
  double boy = 0;
  double a1 = 0;
  double a2 = 0;
  double kg_m = 0;
  std::optional<double> kg;  ///< What it weighs once sawn, mitres removed.
  /// The bar as the raw-material line names it, where it is a stock section of its own: kind ("Kutu profil"), size
  /// and name. Else a "Profil" of the section's name.
  std::optional<ProfilKaydi> cubuk;
};

/// The entries of a welded group's cut list: a row for each section, length and pair of end cuts, counting its
/// members, by section and the longest first. A row weighs what its members weigh on average, so that the rows weigh
/// what the members do: two members of one cut that their joints part a little unevenly weigh as much as both.
Json kesim_listesi(std::string_view grup, std::span<const KesimUyesi> uyeler);

/// The `sac` member of a plate recognised from its geometry, which the analysis takes as cut from STEP.
Json levha_bilgisi(const DuzLevha& levha, const std::filesystem::path& dxf);

/// The openings through a solid, as a hole or a slot is: its genus.
int acikliklar(const TopoDS_Shape& kati);

/// Why a flat pattern drawn from the model's records is not the blank of its solid: an opening through the solid
/// that it does not cut, or one that the solid lacks, or steel that the solid does not hold (sheetgeom::celigi_tutar)
/// with the records' K factor `k`. Empty when it is.
std::string kati_tutmuyor(const TopoDS_Shape& kati, const AcinimDosyasi& dosya, double kalinlik, double k);

}  // namespace morvel::kovexbridge
