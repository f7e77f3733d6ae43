// The axis about which a sketch is revolved or wound.
#pragma once

#include <gp_Ax1.hxx>
#include <optional>
#include <string_view>

#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// What the user is told when a feature's axis cannot be had.
struct EksenMesajlari {
  std::string_view bulunamadi;
  std::string_view cizgi_degil;
  std::string_view cok_kisa;
};

inline constexpr EksenMesajlari DONME_EKSENI{"Dönme ekseni bulunamadı", "Dönme ekseni bir çizgi olmalı",
                                             "Dönme ekseni çok kısa"};
inline constexpr EksenMesajlari HELIS_EKSENI{"Helis ekseni bulunamadı", "Helis ekseni bir çizgi olmalı",
                                             "Helis ekseni çok kısa"};

/// An axis in sketch coordinates.
struct EskizEkseni {
  const EksenMesajlari* mesajlar;
  Vec2 bas;
  Vec2 son;
  std::optional<std::size_t> cizgi;  ///< The position of the line that gives it, which is then no part of the profile.

  /// Throws KovexHata for an axis of no length.
  gp_Ax1 uzayda(const Duzlem& duzlem) const;
};

/// What a negative position in the sketch means.
enum class EksiSira { gecersiz, sondan };

/// Reads "x" or "y" (the default) for the sketch's own axes, or the position of one of its lines, from 0.
EskizEkseni eksen_coz(Deger eskiz, Deger eksen, const EksenMesajlari& mesajlar, EksiSira eksi_sira);

/// The "aci" of a revolve in radians. It is stored in degrees, up to 360; none or 0 is a full turn.
double donme_acisi(Deger oz);

}  // namespace morvel::kovexcore
