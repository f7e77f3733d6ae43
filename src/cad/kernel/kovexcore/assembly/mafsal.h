// Joints: a hinge or a slider ties an axis of a component to an axis of its parent or of the assembly.
// A joint is one of the component's "iliskiler":
//   t            "mentese", whose value is an angle in degrees, or "kizak", whose value is a travel in mm
//   kimlik, id   what its key is made of
//   a            the component's axis {p, d, u} in its own coordinates; `u` marks the zero of the angle
//   b            the axis that it sits on, in assembly coordinates, with every joint at its stored value
//   ana          the earlier component whose motion carries `b`
//   deger        the stored value, between the optional limits `enaz` and `encok`
//   oteleme      a fixed offset in the other freedom: along a hinge's axis, or about a slider's
//   ters         reverses `b`
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/kernel/kovexcore/assembly/poz.h"

namespace morvel::kovexcore {

inline constexpr std::array<std::string_view, 2> MAFSAL_TURLERI = {"mentese", "kizak"};

/// The couplings between two joints: gear pair, rack and pinion, screw.
inline constexpr std::array<std::string_view, 3> BAGLAMA_TURLERI = {"disli", "kremayer", "vida"};

inline constexpr std::array MEKANIK_TURLERI = {MAFSAL_TURLERI[0], MAFSAL_TURLERI[1], BAGLAMA_TURLERI[0],
                                               BAGLAMA_TURLERI[1], BAGLAMA_TURLERI[2]};

bool mafsal_mi(Deger iliski);
bool baglama_mi(Deger iliski);

/// The "parca" features of a model that are not suppressed.
std::vector<Deger> bilesenler(Deger model);

/// Those of a component's relations that are records and are not suppressed.
std::vector<Deger> etkin_iliskiler(Deger bilesen);

/// What messages call a component: its name, or else its id.
std::string bilesen_adi(Deger bilesen);

/// The text that names a joint in motion states and couplings: its "kimlik", or else "<component id>:<its id>".
std::string mk_anahtar(Deger bilesen, Deger mafsal);

/// The joint that places a component, its first; absent when it has none.
Deger mk_aktif_mafsal(Deger bilesen);

/// Where a joint puts its component at the value `deger`, carried along by the parent's motion if it has one, and
/// where it does at the stored value `ilk_deger`. Throws InvalidValue for a malformed joint or a singular parent.
BilesenPozu mafsal_pozu(Deger mafsal, double deger, double ilk_deger, const BilesenPozu* ana);

}  // namespace morvel::kovexcore
