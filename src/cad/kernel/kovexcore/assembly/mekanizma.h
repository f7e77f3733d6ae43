// The joints of an assembly and the couplings between them, checked and with every coupling reduced to one factor.
// A coupling is one of the "iliskiler" of any component, and names its two joints by their keys `a` and `b`:
//   disli     two hinges: `oran`, or the tooth counts `za` and `zb`; they turn opposite ways unless `ayni` is set
//   kremayer  a hinge and a slider: the pitch diameter `d`, or the travel per turn `ilerleme`; `ters` reverses it
//   vida      a hinge and a slider: the lead `hatve`; `sol` is a left-hand thread
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad/kernel/kovexcore/model/kayitlar.h"
#include "cad/kernel/kovexcore/model/montaj_kayitlari.h"

namespace morvel::kovexcore {

enum class MafsalTuru { mentese, kizak };

/// What follows a joint's value in a message: "°" or " mm".
std::string_view mafsal_birimi(MafsalTuru tur);

struct MafsalBilgisi {
  MafsalTuru t = MafsalTuru::mentese;
  Kimlik oz;          ///< The component that carries it.
  std::string ad;     ///< Such as "Kol · Menteşe".
  double deger0 = 0;  ///< The stored value.
  std::optional<double> enaz;
  std::optional<double> encok;
};

/// A change of one joint changes the joint `oteki` by `carpan` times as much.
struct MafsalBagi {
  std::string oteki;
  double carpan = 1;
};

struct Mekanizma {
  OrderedMap<std::string, MafsalBilgisi> mafsallar;         ///< The valid joints by key, in model order.
  OrderedMap<std::string, std::vector<MafsalBagi>> baglar;  ///< For each of them; a coupling is listed at both ends.
  std::vector<KurHatasi> hatalar;                           ///< One for each joint or coupling that was refused.

  /// The stored value of every joint.
  MafsalDegerleri ilk_degerler() const;
};

/// Reads components as `bilesenler` gives them.
Mekanizma mekanizma_oku(std::span<const Deger> parcalar);

/// A finite number. Throws KovexHata with a message that calls the value `ad`.
double mk_sayi(const Json& deger, std::string_view ad);

}  // namespace morvel::kovexcore
