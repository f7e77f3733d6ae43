// The records of a raw-material analysis, which nesting, costing and every document read.
// They point into the Bom that was analysed, and are valid while it lives.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "geometry/dxf/dxf.h"
#include "intake/malzeme/malzeme.h"
#include "model/bukumkayit/bukumkayit.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {

/// The material types whose lines in "M2" are sheet parts.
inline constexpr std::array<std::string_view, 1> SAC_TURLERI{"Sac"};
/// The material types whose lines in "M" are bar cuts even when the description was not recognised.
inline constexpr std::array<std::string_view, 3> UZUNLUK_TURLERI{"Lama", "Boru", "Yuvarlak çubuk"};

/// One sheet line of a part, at one place of the tree. All figures are for one piece.
struct SacParca {
  const Kalem* parca = nullptr;     ///< The part that is cut.
  const Kalem* hammadde = nullptr;  ///< Its raw-material line.
  malzeme::Malzeme malzeme = {};
  std::optional<dxf::Ebat> ebat = {};  ///< Its `dosya` is a file name, "STEP açınımı" or "açıklamadan".
  double net_m2 = 0;                   ///< As the list gives it.
  std::optional<double> kg_m2 = {};    ///< As the list gives it.
  double teorik_kg_m2 = 0;             ///< Thickness × density; 0 without a thickness.
  std::optional<BukumBilgisi> bukum = {};
  std::optional<std::filesystem::path> dxf_yolu = {};  ///< The contour DXF or flat pattern.
  /// Where the part's contour, its own solid and the list's figures all disagree, or a contour's header names a unit
  /// that its size belies: what disagrees, as a check names it. The part is not to be cut until someone decides which
  /// is right.
  std::string taniklar_celisiyor = {};
  /// Where rival drawings answer the part for a kind that it is read from: they, named. None of them was read, and
  /// the part is not to be cut until one is chosen.
  std::string cizim_secilmedi = {};
  /// Where the contour's cut paths branch and the part's own model matched one of the outlines that they allow:
  /// `dxf_yolu` holds that outline alone, and this says what was cut and which paths were left out.
  std::string model_secti = {};

  /// The pieces that the whole product needs; not rounded.
  double adet() const { return parca->etkin_miktar; }
  bool bukumlu() const { return bukum && bukum->var; }
  /// The area of the rectangular blank.
  std::optional<double> brut_m2() const;
  /// The scrap share of the blank, as a fraction; negative when the net area exceeds the blank.
  std::optional<double> fire_orani() const;
  /// The weight that follows from the list's own area and kg/m².
  std::optional<double> hesap_kg() const;
  /// How far the part's stated weight is from `hesap_kg`, as a fraction; negative when the part is lighter.
  std::optional<double> sapma() const;
  /// The theoretical weight of the blank.
  std::optional<double> brut_kg() const;
};

/// One bar line of a part, at one place of the tree.
struct ProfilKesim {
  const Kalem* parca = nullptr;
  const Kalem* hammadde = nullptr;  ///< Its `net_kg` is the weight of a metre.
  malzeme::Malzeme malzeme = {};
  double boy_mm = 0;  ///< Of one piece.

  /// The pieces that the whole product needs; not rounded.
  double adet() const { return parca->etkin_miktar; }
};

/// The standard sheet sizes of raw-material settings, each a list of width and length; 1500 × 3000 and 2000 × 6000
/// when the settings name none.
std::span<const Json> levha_ebatlari_mm(const Json& hammadde_ayari);

/// The raw material of one parts list. The three collections are in the order of the tree.
class HammaddeAnalizi {
 public:
  /// Without settings, so that every fallback applies.
  HammaddeAnalizi() = default;
  explicit HammaddeAnalizi(const Json& ayar);

  /// The `hammadde_ayarlari` that the analysis ran with. It stays JSON because texts quote a number as it is stored,
  /// 1500 or 1500.0.
  const Json& ayar() const { return ayar_ ? *ayar_ : json::empty_object(); }

  /// The standard sheet sizes of the settings, each a list of width and length; 1500 × 3000 and 2000 × 6000 when the
  /// settings name none.
  std::span<const Json> levha_ebatlari_mm() const;

  /// The material of a raw-material item. Throws InvalidValue for an item that this analysis has not seen.
  const malzeme::Malzeme& malzemesi(const Kalem& hammadde) const;

  OrderedMap<const Kalem*, malzeme::Malzeme> malzemeler;  ///< Of every item of class HAMMADDE.
  /// A part drawn as a plate, its contour in the folder, whose raw material's description was not read: no sheet
  /// holds it, so the cutting check stops the job by its name.
  struct OkunmayanLevha {
    const Kalem* parca;
    const Kalem* hammadde;
    std::string kontur;  ///< The contour's file name.
  };
  std::vector<OkunmayanLevha> okunmayan_levhalar;
  std::vector<SacParca> sac_parcalar;
  std::vector<ProfilKesim> kesimler;
  bool dxf_destek = dxf::dxf_destegi_var();

 private:
  std::shared_ptr<const Json> ayar_;
};

}  // namespace morvel::analiz
