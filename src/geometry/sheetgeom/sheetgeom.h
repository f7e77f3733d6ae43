// Sheet facts straight from the B-rep text of a STEP file, without a modelling kernel: thickness, flat pattern, holes
// and bend lines of plates, and the section of round tubes. Coordinates are taken as millimetres as they are written.
#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/vec.h"
#include "intake/step/varliklar.h"
#include "model/kalite/kalite.h"

namespace morvel {
class DiskCache;
}

namespace morvel::sheetgeom {

/// Density of steel in kg/mm³, where the caller weighs no grade of its own.
inline constexpr double YOGUNLUK = kalite::CELIK_YOGUNLUGU / kalite::DM3_BASINA_MM3;

enum class KatiTuru { sac, boru };

/// Towards or away from someone who looks at the flat pattern as it is drawn.
enum class BukumYonu { yukari, asagi };

/// "UP" or "DOWN", as drawings and DXF bend data write it.
std::string_view yon_metni(BukumYonu yon);

/// The centre line of one bend in the flat pattern.
struct AcinimBukumu {
  Vec2 bas;
  Vec2 son;
  double aci = 0;  ///< Degrees, one decimal.
  double r = 0;    ///< Inner radius, two decimals.

  bool operator==(const AcinimBukumu&) const = default;
};

/// What the press brake needs to know of a bend besides its line.
struct BukumEki {
  std::optional<BukumYonu> yon;
  double ba = 0;  ///< Bend allowance, three decimals.

  bool operator==(const BukumEki&) const = default;
};

/// A corner of a cut path, and the edge from it to the next corner: straight, or an arc of a circle of the solid that
/// turns by 4 atan(bukey), counter-clockwise where that is positive, as the bulge of a DXF polyline.
struct Kose {
  Vec2 nokta;
  double bukey = 0;

  bool operator==(const Kose&) const = default;
};

/// A closed cut path with its arcs whole, the first corner not repeated. A whole circle is two half turns.
using Yol = std::vector<Kose>;

/// The centre and radius of a path that is a whole circle, two half turns the same way; none for any other.
std::optional<std::pair<Vec2, double>> tam_daire(const Yol& yol);

/// The facts of one solid. Lengths are in mm; all points share the frame in which the outline's box starts at (0, 0).
struct SacGeometri {
  std::string ad;
  double kalinlik = 0;  ///< Sheet or wall thickness, two decimals.
  double en = 0;        ///< Shorter side of the flat pattern, or a tube's outer diameter; one decimal.
  double boy = 0;       ///< Longer side of the flat pattern, or a tube's length; one decimal.
  double alan_mm2 = 0;  ///< Outline less holes; 0 for a tube.
  Points2 poli;         ///< The outline, its first point not repeated. A tube has length × diameter.
  std::vector<Points2> delikler;
  /// The outline and the holes as they are cut, in the order of poli and delikler: where the solid's edges are
  /// circles, with their arcs whole, which poli and delikler hold as chords of about 10°. Empty where the reader knows
  /// no arcs (a tube, a rolled shell), and then poli and delikler are cut as they stand.
  Yol dis_yol;
  std::vector<Yol> delik_yollari;
  int bukum = 0;  ///< Number of bends.
  std::vector<AcinimBukumu> bukum_cizgileri;
  /// The edges closed no outline, the solid does not look like a plate, or the flat pattern holds more or less steel
  /// than the solid.
  bool yaklasik = false;
  std::vector<std::string> notlar;
  KatiTuru tur = KatiTuru::sac;
  std::string kesit;               ///< A tube's outer diameter and wall, as "48.3x2.6".
  double uzunluk = 0;              ///< A tube's length, one decimal.
  std::vector<BukumEki> bukum_ek;  ///< In the order of bukum_cizgileri.
  /// The flat pattern's own area, where its steel was not the solid's and alan_mm2 became volume ÷ thickness.
  std::optional<double> acinim_alani_mm2;
  std::optional<double> hacim_mm3;  ///< Enclosed by the solid's faces, where all of them could be read.
  /// Of the bends, those whose outer skin turns at a sharp crease, as the heel of a rolled section does; a press brake
  /// leaves a round there.
  int keskin_bukum = 0;
  /// The lines on which a tube's long cylinders lie: one for a tube, one for each member of a frame of tubes.
  int cidar_ekseni = 0;
  /// Where an unbent plate is thinner in places than its skins (a blind pocket, a flat-bottomed blind hole, a rebate
  /// along an edge), the floor that shows it, for the user: such a solid is milled, and no sheet part.
  std::string cep;
  /// Of an unbent plate, the steel in mm³ that its holes take beyond their cut: drilled in from its sides, which its
  /// outline does not show, counterbored or countersunk. The plate of its outline holds that much more steel than the
  /// solid.
  double delik_celigi_mm3 = 0;

  /// The weight at a density in kg/mm³, steel's by default. Throws for a tube whose kesit is not two numbers.
  double kg(double yogunluk = YOGUNLUK) const;

  bool operator==(const SacGeometri&) const = default;
};

/// Facts by name, in file order; no value where the solid is neither a plate nor a tube.
using Katilar = OrderedMap<std::string, std::optional<SacGeometri>>;

/// Why the figures of one name's solids are not to be trusted.
struct Kefilsiz {
  /// For the user, as "#929 okunamayan kayıt; #12 CIRCLE ... eğrisi okunmadı, kirişi alındı".
  std::string neden;
  /// The file is damaged where they rest (a record missing, unparsed or holding a stray byte, a number that
  /// overflows), rather than written in a form that is not read.
  bool hasar = false;
  /// Their volume alone is unknown, for a face on a surface whose share is not exact: every entity was read and every
  /// edge followed.
  bool yalniz_hacim = false;
};

/// The solids of a file, and what their reading cannot vouch for.
struct KatiOkumasi {
  Katilar katilar;
  /// By the names of `katilar`: a solid whose reading met a record that is missing or damaged, an entity it does not
  /// read, an edge it had to take as its chord, a volume it could not work out, or, in a plate, an area that is not
  /// positive. A name that is absent is vouched for.
  OrderedMap<std::string, Kefilsiz> kefilsiz;
  /// Every damaged record of the file, whether a solid rests on it or not, as "#929: okunamayan kayıt (bayt 52110)"
  /// (kayit_hasarlari), and every solid that no representation that is read holds.
  std::vector<std::string> hasarlar;
};

/// The K factor of the bend allowance that a job's settings give: PELMORA_BUKUM_K where it is set (by which a job hands
/// its own to the bridge that it runs), else `bukum_k` of the raw-material settings. No value, also for anything
/// outside 0.05 to 0.6 or a text that reads as no number, means otomatik_k(). A job reads its settings once and asks
/// this of them, and passes the answer to every reading below, which never reads a setting of its own.
std::optional<double> ayar_k(const Json& hammadde_ayari);

/// Measures the solids of a STEP file. A name is that of the shape representation, cut at its last hyphen; of several
/// solids under one name the first recognised one counts. `k` is the K factor of the bend allowance, as the job gives
/// it (ayar_k of its settings); none unfolds each bend by otomatik_k() of its radius and thickness. A solid that cannot
/// be measured gives no facts and is said to be. Throws when the file cannot be read.
KatiOkumasi katilari_oku(const std::filesystem::path& dosya, std::optional<double> k);

/// The key under which urun_katilari_oku gives the solids of a product definition: "#17".
std::string urun_anahtari(step::VarlikNo tanim);

/// katilari_oku with each solid found by the product whose shape holds it, through the file's structure
/// (step::urun_sekilleri) and never by a name: the facts of a product definition's solids are under its
/// urun_anahtari, those of the solids that no product's shape holds under the empty text.
struct UrunKatilari {
  KatiOkumasi okuma;
  /// In a file that holds products, the solids that no product's shape holds, as "#12 MANIFOLD_SOLID_BREP"; in one
  /// that holds none, the solids under the empty text are its one part's.
  std::vector<std::string> sahipsizler;
};

UrunKatilari urun_katilari_oku(const std::filesystem::path& dosya, std::optional<double> k);

/// The damage of the file as every road into it sees it (step::hasarlar), whether a solid's faces rest on it or not: a
/// handful of texts, and one that counts the rest. Throws when the file cannot be read.
std::vector<std::string> kayit_hasarlari(const std::filesystem::path& dosya);

/// The facts alone of katilari_oku.
Katilar katilar(const std::filesystem::path& dosya, std::optional<double> k);

/// A model's solids as a parts list's own STEP models are read, for its contour, its zero quantities and its bends:
/// what a lone STEP file of the same model gives. The faces settle it where they vouch for every solid as a tube or an
/// open sheet; where they cannot, the kernel reads it as their witness; none rests on damage, since a damaged record
/// may move a hole or an edge as far as it likes. Where the file is damaged or the witness lost a part, `hasar` says
/// where, and no solid of it is given: a lone STEP file with that damage fails its run, and so must a list that rests
/// on it.
struct ModelKatilari {
  Katilar katilar;
  std::optional<std::string> hasar;
  /// Where `hasar` is set: the file's records hold together, and it says what neither the faces nor the kernel read.
  bool saglam = false;
  /// Where the kernel gave the figures, since the faces could not settle them: what it read, for the user.
  std::optional<std::string> cekirdekle;
  /// The flat patterns that the witness drew, by the names of `katilar`; a solid of the faces has none here.
  OrderedMap<std::string, std::filesystem::path> acinimlar;

  bool operator==(const ModelKatilari&) const = default;
};

/// A model as a lone STEP file of it is read, where that is not by its faces alone: by the kernel, as their witness,
/// or through the bridge. `yuzler_yetmez` says whether the faces fail to settle some solid (yuzler_yetmez). No value
/// where the lone file is read by the faces as model_katilari reads them. The host gives it, since the kernel runs in
/// another program.
struct ModelTanigi {
  using Okuma = std::function<std::optional<ModelKatilari>(const std::filesystem::path& model, bool yuzler_yetmez)>;
  /// What reaches the witness's answer for `model` beyond the model's bytes and the K factor: the settings that it was
  /// made with and the model's side file, as a text. A reader that keeps what it made of an answer keys it by this.
  using Anahtar = std::function<std::string(const std::filesystem::path& model)>;

  ModelTanigi() = default;
  /// A witness without `anahtar` does not say what reaches its answer, so nothing made of its answers is kept.
  template <std::convertible_to<Okuma> F>
  ModelTanigi(F okuma, Anahtar anahtar = {}) : oku(std::move(okuma)), anahtar(std::move(anahtar)) {}

  explicit operator bool() const { return static_cast<bool>(oku); }
  std::optional<ModelKatilari> operator()(const std::filesystem::path& model, bool yuzler_yetmez) const {
    return oku(model, yuzler_yetmez);
  }

  Okuma oku;
  Anahtar anahtar;
};

/// The solids of a model that may be used, as katilari_oku reads them, or as `tanik` reads the model where a lone STEP
/// file of it is not read by its faces alone; none and no damage for a file that holds no record at all, which is no
/// model. Without a witness, a solid that the faces cannot vouch for is left out. Throws when the file cannot be read.
///
/// What it makes of a model is kept by everything that reaches it: the model's bytes, the K factor and, where a witness
/// reads it, what reaches the witness's answer (its `anahtar`); a witness that does not say is asked every time. The
/// last readings are kept in memory, so that the steps of a job that ask for one model read it once, and on disk where
/// okumalari_sakla gives a cache. A failure is never kept: the next call fails again as it did.
ModelKatilari model_katilari(const std::filesystem::path& dosya, std::optional<double> k,
                             const ModelTanigi& tanik = {});

/// From now on, what model_katilari makes of a model is kept in `onbellek` too, for the next job that reads it; none
/// keeps it in memory alone. Either way, what this process kept in memory until now is let go.
void okumalari_sakla(std::shared_ptr<const DiskCache> onbellek);

/// Why the faces alone cannot settle a solid, for the user; empty where they can. They settle it where they vouch for
/// their figures and show a tube or a sheet part that is one open sheet: a solid they do not recognise, a block, a
/// rolled or closed section and a frame of tubes are for the kernel. Every reader that asks the kernel asks this.
std::vector<std::string> yuzler_yetmez(const std::optional<SacGeometri>& g, const Kefilsiz* kefilsiz);

/// Whether a solid of this thickness and width, unbent, is a bar or a block rather than a sheet: it is at least half
/// as thick as it is wide, as a bar, a block or a nut is. Every reader of solids asks this, with or without a kernel.
bool cubuk_kalinliginda(double kalinlik, double en);

/// Why the solid of a plate's facts is no sheet part, as a short text for the user; empty for one. The analysis of a
/// STEP file and the CAD bridge both decide by it, the one with the volume that the faces enclose, the other with the
/// kernel's. A bent solid is a sheet part. An unbent one is none when it is as thick as a bar (cubuk_kalinliginda),
/// or when its volume is not that of a plate of its outline. Tubes are not asked.
std::string sac_degil(const SacGeometri& g, std::optional<double> hacim_mm3);

/// The same rule for a sheet known by its figures alone, as a side file or the kernel's plate gives them: `alan_mm2`
/// is the outline less its holes, and `delik_celigi_mm3` the steel that its holes take beyond their cut. Every producer
/// of a sheet record asks it before a part is nested.
std::string sac_degil(double kalinlik, double en, double boy, double alan_mm2, int bukum,
                      std::optional<double> hacim_mm3, double delik_celigi_mm3 = 0);

/// Why the solid of a tube's or a bent sheet's facts is no single tube or open sheet, which the kernel is then to
/// settle; empty where it is one. A tube whose long walls lie on more than one axis, or that holds more steel than its
/// wall's section times its length, is more than one tube (a welded frame of tubes); a sheet whose every bend has a
/// sharp heel is a rolled section, and one whose parallel bends turn a whole turn a closed section (a box tube), which
/// the shop buys as bars.
std::string kapali_kesit(const SacGeometri& g);

/// Why a solid of `hacim_mm3` within a skin of `yuzey_mm2` is no sheet of `kalinlik` mm bent or flat, empty where it
/// may be one: a sheet's two skins hold at least twice its volume over its thickness, and its edges more, so that a
/// solid with more steel than half its skin times the thickness, beyond what sampling leaves (LEVHA_HACIM_PAYI), is
/// thicker in places than the sheet, as a box milled from a block with walls thicker than its floor is.
std::string sacin_celigi_degil(double kalinlik, double hacim_mm3, double yuzey_mm2);

/// The volume part of sac_degil alone.
std::string hacim_uyusmazligi(const SacGeometri& g, std::optional<double> hacim_mm3);

/// Whether a flat pattern of `alan_mm2` holds the steel of its solid of `hacim_mm3`: within `bukum_farki_mm3`, what
/// the bends' allowances explain, and 2 % of the solid. A bent one may hold neither less nor more; an unbent one may
/// hold more, where its outline is the shadow of bevelled edges. Every road that unfolds a solid asks this.
bool celigi_tutar(double alan_mm2, double kalinlik, double hacim_mm3, double bukum_farki_mm3, bool bukulu);

/// A volume in cm³ as the reasons above write it: to whole numbers from 10 cm³ and to two figures below, so that the
/// two volumes of a reason never read alike.
std::string cm3_metni(double mm3);

/// The K factor for a bend when none is configured: tight bends pull the neutral axis inwards.
constexpr double otomatik_k(double r_ic, double kalinlik) { return r_ic < 2 * kalinlik ? 0.33 : 0.5; }

/// Writes the flat pattern as DXF R2010 and returns `hedef`: outline and holes on layer "0", their arcs as bulges and a
/// round hole as a circle where the facts know them, bend lines on layer "BUKUM" with XDATA "QVT" such as
/// "aci=90;r=2;yon=UP;ba=4.712". Missing folders are created.
std::filesystem::path dxf_yaz(const SacGeometri& g, const std::filesystem::path& hedef);
/// The bytes of the file that dxf_yaz writes.
std::string dxf_metni(const SacGeometri& g);
/// Writes the flat pattern as `dosya` in a folder of the cache folder `onbellek` that is named by the pattern's own
/// bytes, and returns its path: two readings that unfold one model differently never share a file. Where the cache
/// cannot be written, the file is the job's own (`cache_file::write`).
std::filesystem::path dxf_onbellege_yaz(const SacGeometri& g, const std::filesystem::path& onbellek,
                                        const std::filesystem::path& dosya);

}  // namespace morvel::sheetgeom
