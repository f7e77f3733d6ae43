// Raw-material descriptions, such as "Sac 5 mm - S355JR", read into type, size, grade and norm.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace morvel::profil {
class Profil;
}

namespace morvel::malzeme {

/// Type, thickness (0 without one), section and grade (as `kalite::grup_kalitesi`, so that one grade written two ways
/// is one material): materials with equal keys are bought and cut as one.
using Anahtar = std::tuple<std::string, double, std::string, std::string>;

struct Malzeme {
  std::string tur = {};                 ///< "Sac", "Lama", "Boru", ...; "Diğer" when not recognised.
  std::optional<double> kalinlik = {};  ///< In mm; only sheet-like materials have one.
  std::string kesit = {};               ///< The section as written, such as "40x10".
  std::string kalite = {};
  std::string norm = {};
  std::string kalite_notu = {};  ///< The profile's note on this grade.
  bool taninan = true;

  /// The size as lists show it: "2.5 mm", or the section.
  std::string olcu() const;
  Anahtar anahtar() const;

  bool operator==(const Malzeme&) const = default;
};

/// A description of the form that the built-in grammar reads, for a message on one it could not read.
inline constexpr std::string_view OKUNAN_ORNEK = "Sheet 10 mm - S355J2";

/// Tries the profile's patterns, then the built-in grammar of Turkish, English and German type words. Only a faulty
/// profile pattern throws.
Malzeme malzeme_ayristir(std::string_view ad, const profil::Profil& profil);

/// The steel's area in mm² of a section of a type of the built-in grammar, from its figures as written: a flat
/// (width × thickness), an angle (legs × thickness, or one leg × thickness), a round bar (diameter), a tube (diameter ×
/// wall), a box (sides × wall, or one side × wall), corners taken sharp; else of a rolled section named by its
/// designation ("UPN 100", "IPE 200"), whatever its type, from the size tables' weight a metre. None for figures that
/// make no such section, or a designation that the tables do not hold.
std::optional<double> kesit_alani_mm2(std::string_view tur, std::string_view kesit);
/// The same from the figures in mm, in their order, for the types of the built-in grammar alone.
std::optional<double> kesit_alani_mm2(std::string_view tur, std::span<const double> olculer);

/// Folds a section, type or grade into the form in which such texts are compared: "40 X 40 × 3,0 mm" is "40x40x3".
std::string norm(std::string_view metin);

}  // namespace morvel::malzeme
