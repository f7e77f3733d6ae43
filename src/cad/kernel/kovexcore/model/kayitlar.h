// The records that features of every family leave behind in a build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// An error or a warning of a build.
struct KurHatasi {
  Kimlik id;           ///< The feature, sketch, hole or sheet that it concerns.
  std::string mesaj;   ///< Shown to the user unchanged.
  bool uyari = false;  ///< A warning: the result is still usable. After an error the feature was not applied.

  bool operator==(const KurHatasi&) const = default;
};

/// Writes "id", "mesaj" and, for a warning, "uyari".
void to_json(Json& json, const KurHatasi& hata);

/// A body with a name of its own. Drawings, meshes and exports find it among the solids of the running body.
struct GovdeKaydi {
  std::string ad;  ///< The display name.
  std::string ic;  ///< The name inside its source: a STEP product, a fastener's designation, a plate's description.
  TopoDS_Shape sekil;
  Kimlik oz;                        ///< The feature that placed it.
  int ornek = 0;                    ///< For an imported solid, which placement of a product it belongs to; else 0.
  bool standart = false;            ///< A standard fastener.
  std::optional<double> sac_levha;  ///< The thickness of a gusset or end cap.
  /// The part number that the model gives the body where it is not its name: a library part's number, on the solids
  /// that are the part itself.
  std::string no;
  /// kg/dm³: the density of the model that the body is of, where that model gives one, so that a part placed in an
  /// assembly weighs as its own material. None weighs as the model being built.
  std::optional<double> yogunluk;
};

/// A surface body under the id of the feature that made it.
struct YuzeyKaydi {
  Kimlik id;
  TopoDS_Shape sekil;
};

/// How a tool solid meets the body: fused in, cut out, or set beside it as a component of its own.
enum class Islem { ekle, kes, bilesen };

std::string_view islem_adi(Islem islem);

/// The "islem" of a feature: "kes" cuts, and anything else adds.
Islem islem_oku(Deger oz);

/// The tools of one feature, kept so that a pattern can repeat them.
struct AracKaydi {
  Sekiller katilar;
  Islem islem = Islem::ekle;
};

}  // namespace morvel::kovexcore
