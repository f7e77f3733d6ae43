// The bridge from a CAD model to the parts-list analysis: an assembly STEP with one named product per solid, the flat
// patterns of bent sheets, the cut contours of plates, and a side file with what STEP cannot carry.
#pragma once

#include <TopoDS_Shape.hxx>
#include <array>
#include <filesystem>
#include <gp_Dir.hxx>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json.h"
#include "base/vec.h"
#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovexbridge {

// Recognising stock among solids

/// A straight bar of constant section: "Lama", "Yuvarlak çubuk", "Boru", "Kutu profil", "Köşebent", "U profil" or
/// "I profil", with its sizes joined by "x"; or a hollow one whose outline is no tube's or box section's, as a T-slot
/// extrusion's is: "Profil", with the sides of its box.
struct ProfilKaydi {
  std::string tur;
  std::string kesit;
  double boy = 0;   ///< mm, one decimal.
  double kg_m = 0;  ///< Of the full section, three decimals.
  std::string ad;   ///< "<tur> <kesit> mm", or "Profil <designation>" for a rolled section of the size tables.

  bool operator==(const ProfilKaydi&) const = default;
};

void to_json(Json& json, const ProfilKaydi& profil);

/// mm³, the least volume of a solid that `profil_tani` takes for a bar.
constexpr double EN_AZ_CUBUK_HACMI = 1.0;

/// Slices the solid across its longest axis; no value when it is no bar of one of the seven kinds. A channel or an I
/// section that measures a size of the size tables within its rolling tolerances is that size, a "Profil" of its
/// designation ("UPN 100"). `kg_m` weighs the section as measured at `yogunluk_kg_dm3`, the density of the part's
/// material.
std::optional<ProfilKaydi> profil_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3);

/// The same for a solid whose bar axis is known, as a member of a frame is.
std::optional<ProfilKaydi> profil_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3, const gp_Dir& eksen);

/// Whether the bar is a section that the trade sells, of the seven kinds or of the size tables, rather than an
/// extrusion of its own outline.
bool stok_kesiti(const ProfilKaydi& profil);

/// The bar that a frame's profile is bought as: the stock section that its members' solids show, by the same reading
/// as a frame that a STEP file brings as one solid, so that every road, and the drawing's cut list, buys one bar under
/// one name and one price row prices it. None where no member shows a stock section (an extrusion of its own
/// outline), which is bought as a "Profil" of the model's name for it.
std::optional<ProfilKaydi> uye_cubugu(std::span<const kovexcore::IskeletUyesi> uyeler, std::string_view profil,
                                      double yogunluk_kg_dm3);

/// One member of a welded frame told from its solid alone.
struct TaninanUye {
  ProfilKaydi profil;  ///< Its section, and its length to the long points of its end cuts.
  double a1 = 0;       ///< How far each end cut turns from square, in degrees, one decimal;
  double a2 = 0;       ///< square where the ends do not show it.
  double kg = 0;       ///< What it weighs as sawn.
};

/// The members of a welded frame that a solid shows without their records, as a STEP file brings it: straight bars of
/// constant section joined at their ends, which hold all of its steel. No value where it shows fewer than two, or
/// steel outside them. Weighed, as `profil_tani` weighs, at `yogunluk_kg_dm3`. Where the members found would hold more
/// steel than their bars, none, and `neden` says why: the solid is welded of members that no shop can saw.
std::optional<std::vector<TaninanUye>> iskelet_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3,
                                                    std::string* neden = nullptr);

/// A section size as a shop writes it: within 0.15 of a half millimetre it is that half, else one decimal.
std::string olcu(double mm);

struct LevhaDairesi {
  Vec2 merkez;
  double r = 0;

  bool operator==(const LevhaDairesi&) const = default;
};

/// A hole of a plate: a full circle, or a polygon without its closing point.
using LevhaDeligi = std::variant<Points2, LevhaDairesi>;

/// A corner of a plate's cut path and the edge to the next corner: straight, or an arc of a circle of the solid that
/// turns by 4 atan(bukey), counter-clockwise where that is positive, as the bulge of a DXF polyline.
struct LevhaKosesi {
  Vec2 nokta;
  double bukey = 0;

  bool operator==(const LevhaKosesi&) const = default;
};

/// A plate as it is cut, in the frame of its largest face moved so that the outline touches both axes.
struct DuzLevha {
  double kalinlik = 0;   ///< Two decimals.
  double en = 0;         ///< The shorter side of the outline's box, one decimal,
  double boy = 0;        ///< and the longer.
  double alan_mm2 = 0;   ///< Volume over thickness, one decimal.
  double hacim_mm3 = 0;  ///< The solid's, by which it is weighed.
  Points2 dis;           ///< Its curved edges as points no further than 0.01 mm from them.
  std::vector<LevhaDeligi> delikler;
  /// The outline and the holes that are no circles, in the order of dis and delikler, as they are cut: with the
  /// solid's arcs whole. Empty for a circle.
  std::vector<LevhaKosesi> dis_yolu;
  std::vector<std::vector<LevhaKosesi>> delik_yollari;
  /// Where faces between the skins show it milled thinner in places beyond what the plate's thickness tolerance takes
  /// (a pocket, a rebate), why it is no sheet part, by the rule of the faces of a STEP text; and where they take less
  /// (a mark), a note that names them for the milling.
  std::string cep;
  std::string cep_notu;
  /// The steel in mm³ that its holes take beyond their cut: drilled in from its sides, which its outline does not
  /// show, counterbored or countersunk.
  double delik_celigi_mm3 = 0;
};

/// Whether the solid is a flat plate: two parallel plane faces whose distance times area is its volume. Given known
/// thicknesses, the thickest face pair within 0.11 mm of one of them is taken, with no upper limit.
std::optional<DuzLevha> duz_levha(const TopoDS_Shape& kati, std::span<const double> kalinliklar = {});

/// The outline less its holes, in mm².
double levha_net_alani(const DuzLevha& levha);

/// Writes the outline and holes on layer "0" of an R2010 DXF in mm, their arcs as arcs, and returns `hedef`.
std::filesystem::path levha_dxf(const DuzLevha& levha, const std::filesystem::path& hedef);

struct AcinimDosyasi {
  std::filesystem::path yol;
  double en = 0;          ///< The shorter extent of the drawn outline, one decimal,
  double boy = 0;         ///< and the longer.
  int bukum = 0;          ///< The bend lines written.
  double bukum_boyu = 0;  ///< Their lengths together.
};

/// Writes a flat pattern as the analysis reads it: the outline on layer "0", and bend lines on "BUKUM" carrying
/// "aci=90;r=2" under the application "QVT". `radyus` stands in for a bend line without a radius of its own. Throws
/// InvalidValue "açınım boş" when nothing but bend lines would be drawn.
AcinimDosyasi acinim_dxf(const kovexcore::SacAcinimi& acinim, std::optional<double> radyus,
                         const std::filesystem::path& hedef);

// Names and signatures

/// What the number of a part's mirror image ends in, and its name, where the part is no mirror image of itself.
inline constexpr std::string_view AYNA_NO_EKI = "-AYNA";
inline constexpr std::string_view AYNA_AD_EKI = " (ayna)";

/// What every copy of a part shares however it lies: volume, principal moments at unit density and face count, and
/// its hand, which a mirror image has opposite where it is not the part itself turned over.
struct GovdeImzasi {
  double hacim = 0;                ///< mm³, one decimal.
  std::array<double, 3> moment{};  ///< mm⁵, ascending; to tens above 10000, else to one decimal.
  int yuz = 0;
  std::array<double, 2> el{};  ///< Two measures of hand, without unit, negated by a mirror; zero for no hand.
};

GovdeImzasi imza(const TopoDS_Shape& kati);

/// The signatures of the solids of one body, where copies of a part share its geometry each at its own place, as the
/// placements of an assembly do: the part is measured once, a copy turned and moved has its signature, and a copy
/// placed mirrored the same with its hand negated. A copy placed scaled is measured itself.
class Imzalar {
 public:
  GovdeImzasi operator()(const TopoDS_Shape& kati);

 private:
  std::map<std::pair<const void*, int>, GovdeImzasi> parcalar_;  // By the geometry and its orientation.
};

/// Whether two signatures are of one part: the same face count, and every measure within one rounding step or 1e-9
/// of itself. Rounding alone would part copies whose sums differ in the last bit.
/// A left-hand and a right-hand part are two parts.
bool ayni_parca(const GovdeImzasi& a, const GovdeImzasi& b);

/// Whether the two are of one part but for its hand: each is the other's mirror image and no turn of it.
bool ayna_goruntusu(const GovdeImzasi& a, const GovdeImzasi& b);

/// One line, without apostrophes (which end a STEP text) and with backslashes made slashes.
std::string temiz_ad(std::string_view ad);

/// The welds of one seam size.
struct KaynakOzeti {
  double a = 0;
  double boy_mm = 0;  ///< One decimal.
  int dikis = 0;      ///< The number of weld features.

  bool operator==(const KaynakOzeti&) const = default;
};

void to_json(Json& json, const KaynakOzeti& ozet);

/// Welded lengths summed by seam size, smallest first.
std::vector<KaynakOzeti> kaynak_ozeti(std::span<const kovexcore::KaynakKaydi> kaynaklar);

// Preparation

/// What the side file says of the model; any member may be empty.
struct ModelBilgisi {
  std::string no;  ///< The root's part number, which names the files.
  std::string ad;
  std::string kaynak;  ///< Where the model came from; "Kovex" when empty.
  std::string kok_no;
  std::optional<double> yogunluk;  ///< The model's own density in kg/dm³, where it gives one.
  /// The uncertainty of lengths that the file the model was read from declares, in mm, which the STEP written keeps.
  std::optional<double> belirsizlik_mm = {};
};

/// "no", "ad", "kaynak" and "kok_no" of a model document, each as text, and its density "yogunluk".
ModelBilgisi model_bilgisi(const Json& model);

struct HazirlikSonucu {
  std::filesystem::path yol;  ///< Of the STEP.
  int parca = 0;              ///< Distinct part names.
  int govde = 0;              ///< Solids, repeated instances included.
  int profil = 0;             ///< Parts described as bars.
  int sac_disi = 0;           ///< Parts left without a sheet, plate or bar description.
  std::vector<KaynakOzeti> kaynak;
  double kaynak_mm = 0;
};

void to_json(Json& json, const HazirlikSonucu& sonuc);

/// Writes into `klasor` the STEP "<stem>.step", the DXFs in "<stem>-acinim" and the side file "<stem>.morvel.json",
/// the stem coming from the model's number. `cikti` is the build that made `govde`. `bukum_k` is the job's K factor
/// (sheetgeom::ayar_k of its settings, none for the automatic rule), by which every sheet is unfolded: a sheet whose
/// records were unfolded by another is unfolded again from its faces, and the side file names the K of each flat
/// pattern. Throws KovexHata when there is no solid or the STEP cannot be written; a part that cannot be described is
/// only left undescribed.
HazirlikSonucu hazirla(const ModelBilgisi& model, const TopoDS_Shape& govde, const kovexcore::YanSonuclar& cikti,
                       const std::filesystem::path& klasor, std::optional<double> bukum_k,
                       std::string_view kalite = "");

/// Where `hazirla` writes the STEP of this model.
std::filesystem::path hazirlik_yolu(const ModelBilgisi& model, const std::filesystem::path& klasor);

/// What `step_hazirla` takes from the name of a STEP file from outside.
ModelBilgisi step_modeli(const std::filesystem::path& dosya);

/// The same for a STEP file from outside: each solid a part named after its product, the root number from the file
/// name, `bukum_k` and `kalite` as for `hazirla`. Returns the path of the prepared STEP.
std::filesystem::path step_hazirla(const std::filesystem::path& dosya, const std::filesystem::path& klasor,
                                   std::optional<double> bukum_k, std::string_view kalite = "");

}  // namespace morvel::kovexbridge
