// What a feature is given: the sketches seen so far, and the context through which the features of one build talk.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "cad/kernel/kovexbase/gecerlilik.h"
#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovexcore {

/// Sketch records by id. A later sketch replaces an earlier one of the same id.
class Eskizler {
 public:
  void koy(const Kimlik& id, Json eskiz);

  /// The sketch that a reference such as `oz["eskiz"]` names, or an absent value.
  Deger bul(Deger basvuru) const;

  /// The same, throwing KovexHata with `mesaj` when there is none.
  Deger gerekli(Deger basvuru, std::string_view mesaj) const;

 private:
  KimlikTablosu<Json> eskizler_;
};

/// The K factor of the bend allowance by which a job makes its blanks: the shop's, or none for the automatic rule of
/// the analysis (sheetgeom::otomatik_k), by each bend's radius and the thickness.
struct IsK {
  std::optional<double> k;

  /// The factor of a bend of inside radius `r` in a sheet `t` thick.
  double bukum(double r, double t) const;
  bool operator==(const IsK&) const = default;
};

/// The state of one build, never shared with another build or thread. What a feature writes here stays even if the
/// feature then fails, so publish records only after the last step that can throw.
struct Baglam : YanSonuclar {
  std::filesystem::path kaynak;  ///< The folder of imported STEP files; empty when unknown.
  /// Where a job builds the model, its K factor, which every sheet is unfolded by in place of the sheet's own, so that
  /// its blank is the one that the job cuts on every road. Absent, each sheet's own K stands.
  std::optional<IsK> is_k;

  /// Builds another model, such as a library part, in a fresh context that shares only `kaynak`.
  std::function<KurCiktisi(const Json& model)> alt_kur;

  KimlikTablosu<AracKaydi> araclar;  ///< By feature.

  KimlikTablosu<std::vector<DelikYeri>> delikler;  ///< By hole feature.
  Kesimler kesimler;  ///< The holes and cuts that flat patterns take, by feature; gathered only with a sheet.
  /// The sheets of placed parts, whose flat patterns the parts' own builds finished with the parts' own cuts.
  std::unordered_set<Kimlik, KimlikOzeti> yerlesen_saclar;

  KimlikTablosu<TopoDS_Shape> yuzeyler;                 ///< By surface feature.
  std::unordered_set<Kimlik, KimlikOzeti> yuzey_gizli;  ///< Surfaces that a later feature consumed.

  MafsalDegerleri mafsal_ilk;  ///< The stored value of each joint.

  KimlikTablosu<IskeletBilgisi> iskelet_bilgi;  ///< By frame feature. Of a failed one, the members it got to.

  GecerlilikBellegi gecerlilik;
  YuzSayaci yuz_sayaci;

  /// Records a warning about the feature or sketch `oz`.
  void uyar(Deger oz, std::string mesaj);
};

/// A feature takes the body so far, null before the first solid, and returns the body after it: the same shape if it
/// changes nothing. It reports bad input as a KovexHata; the build then keeps the old body and goes on.
using Ozellik = TopoDS_Shape (*)(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
