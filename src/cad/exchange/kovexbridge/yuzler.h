// Plane faces of a solid, as the recognisers of bars and plates weigh them, and the measures of a whole solid that
// they share.
#pragma once

#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>
#include <optional>
#include <span>
#include <vector>

#include "cad/exchange/kovexbridge/kovexbridge.h"

namespace morvel::kovexbridge {

struct DuzlemYuzu {
  double alan = 0;  ///< mm², never negative.
  TopoDS_Face yuz;
  gp_Pln duzlem;
  gp_Dir normal;  ///< Out of the solid, as the face is oriented in it.
};

/// The plane faces of a solid, in the order in which the explorer meets them.
std::vector<DuzlemYuzu> duzlem_yuzleri(const TopoDS_Shape& kati);

/// The file's tolerance, as the kernel carries it on the solid's vertices; never less than the kernel's own.
double kati_toleransi(const TopoDS_Shape& kati);

/// One direction for each group of parallel or opposite plane faces, the largest total area first.
std::vector<gp_Vec> yan_yuz_normalleri(const TopoDS_Shape& kati);
std::vector<gp_Vec> yan_yuz_normalleri(const std::vector<DuzlemYuzu>& yuzler);

/// What the recognisers of plates and bars measure of a whole solid, measured once for all that ask it of one solid.
class KatiOlculeri {
 public:
  explicit KatiOlculeri(const TopoDS_Shape& kati);

  const TopoDS_Shape& kati() const { return kati_; }
  /// As `kovexbase::hacim_ozellikleri` integrates them.
  const GProp_GProps& hacim_ozellikleri() const { return hacim_; }
  double hacim() const;
  /// As `duzlem_yuzleri` gives them.
  const std::vector<DuzlemYuzu>& duzlemler() const;

 private:
  TopoDS_Shape kati_;
  GProp_GProps hacim_;
  mutable std::optional<std::vector<DuzlemYuzu>> duzlemler_;
};

/// `duz_levha` and `profil_tani` of a solid already measured.
std::optional<DuzLevha> duz_levha(const KatiOlculeri& olculer, std::span<const double> kalinliklar = {});
std::optional<ProfilKaydi> profil_tani(const KatiOlculeri& olculer, double yogunluk_kg_dm3);
std::optional<ProfilKaydi> profil_tani(const KatiOlculeri& olculer, double yogunluk_kg_dm3, const gp_Dir& eksen);

}  // namespace morvel::kovexbridge
