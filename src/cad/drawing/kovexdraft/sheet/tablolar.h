// The drawing standard: papers, scales, pens and layers. Lengths are in paper mm.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/vec.h"

namespace morvel::kovexdraft {

enum class Kagit { a4, a3, a2 };

struct KagitBoyu {
  Kagit kagit;
  std::string_view ad;
  Vec2 boyut;
};

/// Landscape, in the order of `Kagit`.
inline constexpr std::array<KagitBoyu, 3> KAGIT = {{
    {Kagit::a4, "A4", {297, 210}},
    {Kagit::a3, "A3", {420, 297}},
    {Kagit::a2, "A2", {594, 420}},
}};

constexpr const KagitBoyu& kagit_boyu(Kagit kagit) { return KAGIT[static_cast<std::size_t>(kagit)]; }

/// The frame of a sheet, with the wider margin for binding on the left.
constexpr Box2 cerceve(Kagit kagit) { return {{20, 10}, kagit_boyu(kagit).boyut - Vec2{10, 10}}; }

struct Olcek {
  int kagitta = 1;
  int modelde = 1;

  /// Paper mm per model mm.
  constexpr double carpan() const { return static_cast<double>(kagitta) / modelde; }
};

inline constexpr Olcek OLCEKLER[] = {{10, 1}, {5, 1},  {2, 1},   {1, 1},   {1, 2},   {1, 5},    {1, 10},
                                     {1, 20}, {1, 50}, {1, 100}, {1, 200}, {1, 500}, {1, 1000}, {1, 2000}};

/// For sections and details, without those that are easily misread.
inline constexpr std::string_view HARFLER = "ABCDEFGHJKLMNPRSTUVYZ";

/// The height of the capitals in dimensions and notes,
inline constexpr double YAZI_H = 3.2;
/// and in the letters and captions of sections and details.
inline constexpr double BASLIK_H = 3.6;

/// The font size that gives capitals of height 1.
inline constexpr double EM_ORANI = 1.38;
/// The advance of one character, as a fraction of the height of the capitals, where the font is not known.
inline constexpr double TAHMINI_HARF_ENI = 0.52;

/// What a line or circle is drawn for. This alone decides how it looks.
enum class Sinif { gorunen, cerceve, teget, ince, olcu, gizli, eksen, tarama, balon, kesit };

struct Kalem {
  double kalinlik = 0;
  std::span<const double> desen;  ///< Dashes and gaps in turn; empty for a solid line.
};

struct Katman {
  std::string_view ad;
  int renk = 0;  ///< A DXF colour number.
  std::string_view cizgi_tipi;
};

struct CizgiSinifi {
  Sinif sinif;
  std::string_view ad;
  Kalem kalem;
  Katman katman;
};

inline constexpr double KESIKLI[] = {2.0, 1.2};
inline constexpr double NOKTALI_KESIKLI[] = {6.0, 1.2, 0.8, 1.2};

/// In the order of `Sinif`.
inline constexpr std::array<CizgiSinifi, 10> SINIFLAR = {{
    {Sinif::gorunen, "gorunen", {0.5, {}}, {"GORUNEN", 7, "CONTINUOUS"}},
    {Sinif::cerceve, "cerceve", {0.5, {}}, {"CERCEVE", 7, "CONTINUOUS"}},
    {Sinif::teget, "teget", {0.18, {}}, {"TEGET", 8, "CONTINUOUS"}},
    {Sinif::ince, "ince", {0.18, {}}, {"CERCEVE_INCE", 8, "CONTINUOUS"}},
    {Sinif::olcu, "olcu", {0.18, {}}, {"OLCU", 3, "CONTINUOUS"}},
    {Sinif::gizli, "gizli", {0.25, KESIKLI}, {"GIZLI", 1, "DASHED"}},
    {Sinif::eksen, "eksen", {0.18, NOKTALI_KESIKLI}, {"EKSEN", 5, "CENTER"}},
    {Sinif::tarama, "tarama", {0.18, {}}, {"TARAMA", 8, "CONTINUOUS"}},
    {Sinif::balon, "balon", {0.25, {}}, {"BALON", 2, "CONTINUOUS"}},
    {Sinif::kesit, "kesit", {0.35, NOKTALI_KESIKLI}, {"KESIT", 4, "CENTER"}},
}};

constexpr const CizgiSinifi& cizgi_sinifi(Sinif sinif) { return SINIFLAR[static_cast<std::size_t>(sinif)]; }

}  // namespace morvel::kovexdraft
