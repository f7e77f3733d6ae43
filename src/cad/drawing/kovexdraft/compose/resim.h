// A sheet while it is being composed, and the steps that do so. Internal to `sayfa`.
#pragma once

#include <map>
#include <set>

#include "base/os/thread.h"
#include "cad/drawing/kovexdraft/compose/antet.h"
#include "cad/drawing/kovexdraft/compose/sayfa.h"
#include "cad/drawing/kovexdraft/views/hizli.h"

namespace morvel::kovexdraft {

/// From a section's box down to its caption.
inline constexpr double KESIT_BASLIGI_ARALIGI = 6;

/// A hole's callout as it was first placed. Once everything else is drawn, it moves where a line runs through its text.
struct YerlesecekNot {
  Gorunus g = Gorunus::on;
  DelikNotu kayit;
  double derece = 0;     ///< Of its first leader.
  std::size_t olcu = 0;  ///< Its entry in `otomatik_olculer`.
  Vec2 c;                ///< The circle in the view,
  double r = 0;          ///< in model mm.
};

/// What fills one of the sheet's four places.
struct SayfaGorunusu : GorunusSonucu {
  std::vector<Dogru> hizli;                       ///< A fast view's segments, until its scale is known.
  std::vector<geos::Geometry> alanlar;            ///< A section's cut material.
  const kovexcore::SacAcinimi* acinim = nullptr;  ///< A flat pattern, in place of any pieces,
  std::string acinim_no;                          ///< and the number of the part it is of, in an assembly.
  Esleme esleme;                                  ///< From the lower left corner of `kutu`.
  /// Where fasteners stand in the part: the box of the part's own solids, and the box of each fastener.
  std::optional<Box2> kendi_kutu;
  std::vector<Box2> baglantilar;

  Box2 kagitta() const { return {esleme.kagitta, esleme(kutu.max)}; }
};

struct Resim {
  const TopoDS_Shape& govde;
  const Json& model;
  const ResimAyari& ayar;
  const ResimEki& ek;

  Pafta pafta{ayar.kagit};
  std::map<Gorunus, SayfaGorunusu> gorunusler;
  bool agir = false;              ///< The views come from the mesh, and no section is tried.
  std::optional<double> kesit_y;  ///< The plane of the section A-A.
  std::vector<std::string> basilacak_uyarilar;
  std::vector<YerlesecekNot> delik_notlari;
  /// The title block's weight in kg, while it is being taken beside the views.
  std::optional<os::Pending<double>> agirlik;

  PaftaSozlugu& sozluk() { return pafta.sozluk(); }
  /// Adds a warning to the record unless it is there already.
  void uyar(const Etiket& uyari);
  /// The same, and has it printed on the sheet.
  void uyar_ve_bas(const Etiket& uyari);
};

/// The snap points of one view, each of which is listed once.
class Yakalananlar {
 public:
  Yakalananlar(Gorunus ad, std::vector<YakalamaNoktasi>& liste) : ad_(ad), liste_(liste) {}
  void ekle(Vec2 kagitta);

 private:
  Gorunus ad_;
  std::vector<YakalamaNoktasi>& liste_;
  std::set<Vec2> gorulenler_;
};

// The steps, in order.

/// Starts weighing the body for the title block, beside the views.
void agirligi_tart(Resim& resim);

/// Makes the four views: exact ones if it can, else fast ones; then the section and the flat pattern.
void gorunusleri_hazirla(Resim& resim);
/// Tells the part's own solids from the fasteners placed in it, which are drawn but neither called out nor
/// dimensioned as the part.
void baglantilari_ayir(Resim& resim);
/// Chooses the scale and gives each view its place.
void yerlestir(Resim& resim);
/// Draws a view, and records what the front end can pick in it.
void gorunusu_ciz(Resim& resim, Gorunus ad);
/// Part of that for the front, top and side view: centre lines, thread symbols and callouts.
void delikleri_isaretle(Resim& resim, Gorunus ad, Yakalananlar& yakalananlar);
/// Dimensions the overall width, height and depth.
void dis_olculeri_ciz(Resim& resim);
/// Draws the dimensions, notes, details and sections that are stored with the model, except the unreadable ones.
void aciklamalari_ciz(Resim& resim);
/// Moves a hole's callout whose text a line runs through, or that stands on another text, to a free place nearby.
void delik_notlarini_yerlestir(Resim& resim);
/// Fills the title block and prints the warnings.
void anteti_doldur(Resim& resim);

}  // namespace morvel::kovexdraft
