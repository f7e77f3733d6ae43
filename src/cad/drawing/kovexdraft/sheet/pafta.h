// The drawing surface of one sheet, with the dimensions, notes and marks of a technical drawing.
// Arguments are in paper mm unless they say otherwise. What places a text returns the anchor of that text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/geos.h"
#include "cad/drawing/kovexdraft/sheet/kayit.h"
#include "cad/drawing/kovexdraft/views/gorunus.h"

namespace morvel::kovexdraft {

/// The decimals that a record keeps of paper coordinates,
inline constexpr int KAGIT_BASAMAGI = 3;
/// and of the places of views and the points of annotations.
inline constexpr int GORUNUS_BASAMAGI = 4;

inline constexpr double BALON_R = 3.5;
/// The length of an arrowhead, in paper mm.
inline constexpr double OK_BOYU = 2.5;

Vec2 yuvarla(Vec2 nokta, int basamak = KAGIT_BASAMAGI);

/// The width of a text whose capitals are 1 high, in the font that the PDF embeds, or estimated where it is missing.
double yazi_eni(std::string_view metin);

/// The paper that a text covers: its advance along the baseline, from below the baseline by its descenders to the top
/// of its capitals, turned with it.
Box2 yazi_kutusu(const YaziKaydi& yazi);

/// Where the strokes and the text of a hole's callout go: a leader that leaves the circle along the unit vector `yon`
/// and runs `boy` beyond it, then a level shoulder and the text, to the right or, for a leader going left, to the left.
struct DelikNotuYeri {
  Vec2 cemberde;  ///< The arrow's tip.
  Vec2 dirsek;    ///< The leader's end.
  Vec2 omuz;      ///< The shoulder's end.
  Vec2 yazi;      ///< The text's anchor.
  Hiza hiza = Hiza::sol;
};
DelikNotuYeri delik_notu_yeri(Vec2 merkez, double r, Vec2 yon, double boy);

/// The records of one callout on the canvas, so that it can be moved once the sheet is full.
struct DelikNotu {
  Vec2 merkez;
  double r = 0;
  std::size_t cizgi = 0;  ///< The first of its three lines: the leader with its shoulder, and the arrowhead's two.
  std::size_t yazi = 0;
};

/// Texts before and after the value of a dimension.
struct OlcuEkleri {
  std::string on;
  std::string ek;

  std::string sar(const std::string& deger) const { return on + deger + ek; }
};

/// A plain note, surface roughness after ISO 1302, a fillet weld after ISO 2553.
enum class Sembol { yok, puruz, kaynak };

/// A round region of a view, to be drawn again at a larger scale.
struct Detay {
  Vec2 merkez;         ///< In the view,
  double yaricap = 0;  ///< in model mm.
  Esleme kaynak;       ///< How that view lies on paper.
  Vec2 yer;            ///< The centre of the enlargement,
  double olcek = 1;    ///< and its paper mm per model mm.
  std::string harf;
  std::string ad;  ///< The word before the letter.
};

/// Where a cutting plane crosses a view that shows it edge-on.
struct KesitIzi {
  bool dikey = false;
  double k = 0;  ///< The u of a vertical trace or the v of a horizontal one, in model mm.
  Vec2 n_ekran;  ///< The unit direction on paper towards the observer of the section.
};

class Pafta {
 public:
  explicit Pafta(Kagit kagit);

  /// The record so far. Its producer adds what is no drawing, and takes it away in the end.
  PaftaSozlugu& sozluk() { return sozluk_; }
  const PaftaSozlugu& sozluk() const { return sozluk_; }

  void cizgi(Sinif sinif, Points2 noktalar);
  void daire(Sinif sinif, Vec2 merkez, double yaricap);
  Vec2 yazi(Vec2 yer, std::string metin, double h = YAZI_H, Hiza hiza = Hiza::sol, double aci = 0);
  /// A text that must stay within `en` mm, as in the cell of a table: set smaller where it would run past.
  Vec2 sigan_yazi(Vec2 yer, std::string metin, double en, double h, Hiza hiza = Hiza::sol);
  /// An open arrowhead with its tip at `uc`, pointing along the unit vector `yon`.
  void ok(Vec2 uc, Vec2 yon);
  void cerceve_ciz();

  // Geometry of a view, in model mm.
  void cizgi(Sinif sinif, Points2 noktalar, const Esleme& esleme);
  void parcalar(Sinif sinif, std::span<const GorunusParcasi> parcalar, const Esleme& esleme);
  /// Hidden lines first and visible ones last.
  void gorunus_ciz(const GorunusSonucu& gorunus, const Esleme& esleme);
  void tara(Sinif sinif, std::span<const geos::Geometry> alanlar, const Esleme& esleme);

  // Lengths. They measure nothing: `deger` is what they print.
  void olcu_yatay(double x0, double x1, double y_nesne, double y_cizgi, double deger);
  void olcu_dikey(double y0, double y1, double x_nesne, double x_cizgi, double deger);
  /// From `a` to `b`, on a dimension line through `p`.
  Vec2 olcu_iki_nokta(Vec2 a, Vec2 b, Vec2 p, OlcuTuru tip, double deger, const OlcuEkleri& ekler = {});

  /// The angle between the edges a–b and c–d in the sector that holds `p`. Draws nothing if they are parallel or one
  /// has no length.
  std::optional<Vec2> olcu_aci(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 p, const OlcuEkleri& ekler = {});

  /// A leader from a circle to `p`, where the text stands.
  Vec2 olcu_cap(Vec2 merkez, double r, Vec2 p, std::string metin);
  /// An automatic callout, laid out by `delik_notu_yeri`.
  DelikNotu delik_notu(Vec2 merkez, double r, Vec2 yon, double boy, std::string metin);
  /// The same callout with another leader.
  void delik_notunu_tasi(const DelikNotu& not_, Vec2 yon, double boy);
  /// How many of the lines, circles and texts drawn so far meet the box; the callout `haric` does not count.
  std::size_t degenler(const Box2& kutu, const DelikNotu* haric = nullptr) const;
  /// How many of the texts drawn so far the polyline runs through, but for that of `haric`.
  std::size_t kestigi_yazilar(std::span<const Vec2> cizgi, const DelikNotu* haric = nullptr) const;
  /// A note at `p` whose arrow touches `a`.
  Vec2 not_yaz(Vec2 a, Vec2 p, std::string metin, Sembol sembol = Sembol::yok);
  void balon(Vec2 nokta, Vec2 merkez, int no);

  /// The enlargement with its caption, and the circle that marks the region in its view.
  Vec2 detay(const GorunusSonucu& gorunus, const Detay& detay);
  /// The trace of a section with an arrow and the letter at each end. Returns the left or lower letter's anchor.
  Vec2 kesit_isareti(const GorunusYeri& yer, const KesitIzi& iz, const std::string& harf, Sinif sinif = Sinif::kesit);

 private:
  PaftaSozlugu sozluk_;
};

}  // namespace morvel::kovexdraft
