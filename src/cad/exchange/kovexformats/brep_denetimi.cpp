// Follows the geometry sections of a text BREP file word by word, as the kernel reads them, and weighs each count that
// makes the kernel reserve memory against the bytes that are left.
//
// The sections come in a fixed order: locations, 2D curves, curves, polygons, polygons on triangulations, surfaces and
// triangulations; the shapes that follow reserve nothing by count. A section whose keyword is missing is skipped after
// that one word, as the kernel does.
//
// A trimmed, offset or swept curve or surface holds the one it is built on. The kernel's reader makes a null of one
// that it cannot make and then builds on that null, which ends the process; so each held one is made first, the
// innermost first, by the same reader.
#include "cad/exchange/kovexformats/brep_denetimi.h"

#include <GeomTools_Curve2dSet.hxx>
#include <GeomTools_CurveSet.hxx>
#include <GeomTools_SurfaceSet.hxx>
#include <charconv>
#include <cmath>
#include <span>
#include <sstream>
#include <vector>

#include "base/error.h"
#include "base/number.h"

namespace morvel::kovexformats {
namespace {

/// Curves and surfaces built on others (trimmed, offset, swept) nest a few levels in a model; the kernel's reader
/// runs out of stack some thousands of levels down, and each level held is made once more here.
constexpr int AZAMI_IC_ICE = 32;
/// The kernel reads a number as a word of at most 255 characters, and what follows as the next number.
constexpr std::size_t AZAMI_SAYI_UZUNLUGU = 255;
/// Each number takes at least one character and the white space before it.
constexpr double SAYI_BAYTI = 2;

constexpr std::string_view SURUMLER[] = {"CASCADE Topology V1, (c) Matra-Datavision",
                                         "CASCADE Topology V2, (c) Matra-Datavision",
                                         "CASCADE Topology V3, (c) Open Cascade"};
/// From this version on, a triangulation may carry normals.
constexpr int NORMALLI_SURUM = 3;

/// The file ended: whatever the kernel reads there fails, so nothing is left to weigh.
struct DosyaBitti {};

bool bosluk(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The words of the file, and what is left after them.
class Sozcukler {
 public:
  explicit Sozcukler(std::string_view metin) : metin_(metin) {}

  /// Moves past the version line and gives its number.
  int surum() {
    while (konum_ < metin_.size()) {
      const std::size_t son = std::min(metin_.find('\n', konum_), metin_.size());
      std::string_view satir = metin_.substr(konum_, son - konum_);
      konum_ = std::min(son + 1, metin_.size());
      while (satir.ends_with('\r')) satir.remove_suffix(1);
      for (std::size_t i = 0; i < std::size(SURUMLER); ++i) {
        if (satir == SURUMLER[i]) return static_cast<int>(i) + 1;
      }
    }
    throw InvalidValue("BREP sürüm satırı yok");
  }

  std::string_view sozcuk() {
    while (konum_ < metin_.size() && bosluk(metin_[konum_])) ++konum_;
    if (konum_ == metin_.size()) throw DosyaBitti{};
    const std::size_t bas = konum_;
    while (konum_ < metin_.size() && !bosluk(metin_[konum_])) ++konum_;
    return metin_.substr(bas, konum_ - bas);
  }

  /// Where the next word begins.
  std::size_t konum() {
    while (konum_ < metin_.size() && bosluk(metin_[konum_])) ++konum_;
    return konum_;
  }

  /// Whether the next word is the keyword of a section.
  bool baslik(std::string_view ad) { return sozcuk() == ad; }

  int tamsayi() {
    const std::string_view s = isaretsiz(sozcuk());
    int deger = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), deger);
    if (hata != std::errc() || son != s.data() + s.size()) throw InvalidValue("BREP: tam sayı bekleniyordu");
    return deger;
  }

  int adet() {
    const int deger = tamsayi();
    if (deger < 0) throw InvalidValue("BREP: eksi adet");
    return deger;
  }

  bool evet_hayir() {
    const int deger = tamsayi();
    if (deger != 0 && deger != 1) throw InvalidValue("BREP: 0 ya da 1 bekleniyordu");
    return deger == 1;
  }

  void gercekler(double adet) {
    for (double i = 0; i < adet; ++i) {
      const std::string_view s = isaretsiz(sozcuk());
      double deger = 0;
      const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), deger);
      const bool tam = hata != std::errc::invalid_argument && son == s.data() + s.size() && !s.ends_with(')');
      if (!tam || s.size() > AZAMI_SAYI_UZUNLUGU) throw InvalidValue("BREP: sayı bekleniyordu");
      // The kernel reads "inf", "nan" and numbers beyond a double too, and builds geometry that nothing can measure.
      if (const std::optional<double> okunan = num::parse_real(s); okunan && !std::isfinite(*okunan)) {
        throw InvalidValue("BREP: sonlu olmayan sayı");
      }
    }
  }

  void tamsayilar(double adet) {
    for (double i = 0; i < adet; ++i) tamsayi();
  }

  /// Throws when `adet` numbers cannot follow in what is left of the file.
  void yer_var(double adet) const {
    if (adet * SAYI_BAYTI > static_cast<double>(metin_.size() - konum_)) {
      throw InvalidValue("BREP: {:.0f} sayı bildiriliyor, dosyada o kadar yer yok", adet);
    }
  }

 private:
  /// The kernel takes a plus sign before a number; the number reader does not.
  static std::string_view isaretsiz(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
  }

  std::string_view metin_;
  std::size_t konum_ = 0;
};

/// What one level of a curve or surface is, and where its words begin.
enum class Tur { egri2, egri3, yuzey };
struct Kat {
  Tur tur;
  std::size_t bas;
};

/// Makes the held levels of one curve or surface, the innermost first, up to the end of its words. Throws when one
/// cannot be made: the level that holds it would be built on nothing.
void tutulanlari_kur(std::string_view metin, std::span<const Kat> katlar, std::size_t son) {
  for (std::size_t i = katlar.size(); i-- > 1;) {
    std::istringstream akis(std::string(metin.substr(katlar[i].bas, son - katlar[i].bas)));
    akis.exceptions(std::ios::failbit | std::ios::badbit);
    bool kuruldu = false;
    try {
      switch (katlar[i].tur) {
        case Tur::egri2:
          kuruldu = !GeomTools_Curve2dSet::ReadCurve2d(akis).IsNull();
          break;
        case Tur::egri3:
          kuruldu = !GeomTools_CurveSet::ReadCurve(akis).IsNull();
          break;
        case Tur::yuzey:
          kuruldu = !GeomTools_SurfaceSet::ReadSurface(akis).IsNull();
          break;
      }
    } catch (...) {
      kuruldu = false;
    }
    if (!kuruldu) throw InvalidValue("BREP: kurulamayan bir eğri ya da yüzeyin üzerine kurulu geometri var");
  }
}

class Denetim {
 public:
  explicit Denetim(std::string_view metin) : metin_(metin), s_(metin) {}

  void yap() {
    normalli_ = s_.surum() >= NORMALLI_SURUM;
    bolum("Locations", [&] { konum(); });
    bolum("Curve2ds", [&] { katli([&] { egri(2, 0); }); });
    bolum("Curves", [&] { katli([&] { egri(3, 0); }); });
    bolum("Polygon3D", [&] { cokgen(); });
    bolum("PolygonOnTriangulations", [&] { ucgenlemedeki_cokgen(); });
    bolum("Surfaces", [&] { katli([&] { yuzey(); }); });
    bolum("Triangulations", [&] { ucgenleme(); });
  }

 private:
  template <class Kayit>
  void bolum(std::string_view ad, Kayit&& kayit) {
    if (!s_.baslik(ad)) return;
    const int adet = s_.adet();
    for (int i = 0; i < adet; ++i) kayit();
  }

  /// Reads one curve or surface, then makes what its levels hold.
  template <class Kayit>
  void katli(Kayit&& kayit) {
    katlar_.clear();
    kayit();
    tutulanlari_kur(metin_, katlar_, s_.konum());
  }

  /// An elementary location is a 3 x 4 matrix; a composed one, pairs of a location and its power up to a 0.
  void konum() {
    switch (s_.tamsayi()) {
      case 1:
        s_.gercekler(12);
        return;
      case 2:
        while (s_.tamsayi() != 0) s_.tamsayi();
        return;
      default:
        throw InvalidValue("BREP: bilinmeyen konum türü");
    }
  }

  void derinlik(int ic_ice) const {
    if (ic_ice > AZAMI_IC_ICE) throw InvalidValue("BREP: eğri ve yüzeyler {} kattan derin", AZAMI_IC_ICE);
  }

  /// Poles of `boyut` coordinates, each with a weight when rational.
  void kutuplar(double adet, int boyut, bool agirlikli) {
    const double sayi = adet * (boyut + (agirlikli ? 1 : 0));
    s_.yer_var(sayi);
    s_.gercekler(sayi);
  }

  /// Knots, each with its multiplicity.
  void dugumler(int adet) {
    s_.yer_var(2.0 * adet);
    for (int i = 0; i < adet; ++i) {
      s_.gercekler(1);
      s_.tamsayi();
    }
  }

  /// A curve in the plane (`boyut` 2) or in space (3). Trimmed and offset curves hold another curve.
  void egri(int boyut, int ic_ice) {
    for (;; ++ic_ice) {
      derinlik(ic_ice);
      katlar_.push_back({boyut == 3 ? Tur::egri3 : Tur::egri2, s_.konum()});
      switch (s_.tamsayi()) {
        case 1:  // line: point, direction
          s_.gercekler(2 * boyut);
          return;
        case 2:  // circle: centre and axes, radius; parabola: focal length in its place
        case 4:
          s_.gercekler(boyut == 3 ? 13 : 7);
          return;
        case 3:  // ellipse and hyperbola: two radii
        case 5:
          s_.gercekler(boyut == 3 ? 14 : 8);
          return;
        case 6: {  // Bezier: rational, degree
          const bool rasyonel = s_.evet_hayir();
          kutuplar(s_.adet() + 1.0, boyut, rasyonel);
          return;
        }
        case 7: {  // B-spline: rational, periodic, degree, poles, knots
          const bool rasyonel = s_.evet_hayir();
          s_.evet_hayir();
          s_.adet();
          const int kutup = s_.adet();
          const int dugum = s_.adet();
          s_.yer_var(kutup * (boyut + (rasyonel ? 1.0 : 0.0)) + 2.0 * dugum);
          kutuplar(kutup, boyut, rasyonel);
          dugumler(dugum);
          return;
        }
        case 8:  // trimmed: the two parameters
          s_.gercekler(2);
          break;
        case 9:  // offset: the distance, and in space the direction
          s_.gercekler(boyut == 3 ? 4 : 1);
          break;
        default:
          throw InvalidValue("BREP: bilinmeyen eğri türü");
      }
    }
  }

  void yuzey() {
    for (int ic_ice = 0;; ++ic_ice) {
      derinlik(ic_ice);
      katlar_.push_back({Tur::yuzey, s_.konum()});
      switch (s_.tamsayi()) {
        case 1:  // plane: origin and three axes
          s_.gercekler(12);
          return;
        case 2:  // cylinder and sphere: a radius
        case 4:
          s_.gercekler(13);
          return;
        case 3:  // cone: radius and angle; torus: two radii
        case 5:
          s_.gercekler(14);
          return;
        case 6:  // extrusion of a curve along a direction
          s_.gercekler(3);
          egri(3, ic_ice + 1);
          return;
        case 7:  // revolution of a curve about an axis
          s_.gercekler(6);
          egri(3, ic_ice + 1);
          return;
        case 8: {  // Bezier: rational in u and in v, the two degrees
          const bool u_rasyonel = s_.evet_hayir();
          const bool v_rasyonel = s_.evet_hayir();
          const double u = s_.adet() + 1.0;
          const double v = s_.adet() + 1.0;
          kutuplar(u * v, 3, u_rasyonel || v_rasyonel);
          return;
        }
        case 9: {  // B-spline: rational and periodic in u and v, degrees, poles and knots in u and v
          const bool u_rasyonel = s_.evet_hayir();
          const bool v_rasyonel = s_.evet_hayir();
          s_.evet_hayir();
          s_.evet_hayir();
          s_.adet();
          s_.adet();
          const double u = s_.adet(), v = s_.adet();
          const int u_dugum = s_.adet(), v_dugum = s_.adet();
          const bool agirlikli = u_rasyonel || v_rasyonel;
          s_.yer_var(u * v * (agirlikli ? 4 : 3) + 2.0 * (u_dugum + v_dugum));
          kutuplar(u * v, 3, agirlikli);
          dugumler(u_dugum);
          dugumler(v_dugum);
          return;
        }
        case 10:  // trimmed: the parameter ranges in u and v
          s_.gercekler(4);
          break;
        case 11:  // offset: the distance
          s_.gercekler(1);
          break;
        default:
          throw InvalidValue("BREP: bilinmeyen yüzey türü");
      }
    }
  }

  /// Nodes, whether they have parameters, the deflection, the points and the parameters.
  void cokgen() {
    const int dugum = s_.adet();
    const bool parametreli = s_.evet_hayir();
    s_.yer_var(dugum * (parametreli ? 4.0 : 3.0));
    s_.gercekler(1 + 3.0 * dugum);
    if (parametreli) s_.gercekler(dugum);
  }

  /// The node numbers, then "p" with the deflection and the parameters, if any.
  void ucgenlemedeki_cokgen() {
    const int dugum = s_.adet();
    s_.yer_var(dugum);
    s_.tamsayilar(dugum);
    if (s_.sozcuk() != "p") return;
    s_.gercekler(1);
    if (s_.evet_hayir()) {
      s_.yer_var(dugum);
      s_.gercekler(dugum);
    }
  }

  /// Nodes and triangles, whether there are surface points and normals, the deflection, then all of them.
  void ucgenleme() {
    const double dugum = s_.adet(), ucgen = s_.adet();
    const bool uv = s_.evet_hayir();
    const bool normal = normalli_ && s_.evet_hayir();
    s_.gercekler(1);
    s_.yer_var(dugum * (3 + (uv ? 2 : 0) + (normal ? 3 : 0)) + 3 * ucgen);
    s_.gercekler(3 * dugum);
    if (uv) s_.gercekler(2 * dugum);
    s_.tamsayilar(3 * ucgen);
    if (normal) s_.gercekler(3 * dugum);
  }

  std::string_view metin_;
  Sozcukler s_;
  bool normalli_ = false;
  std::vector<Kat> katlar_;  ///< Of the curve or surface being read, the outermost first.
};

}  // namespace

void brep_sayilarini_denetle(std::string_view metin) {
  try {
    Denetim(metin).yap();
  } catch (const DosyaBitti&) {
    // The kernel fails at the same place.
  }
}

}  // namespace morvel::kovexformats
