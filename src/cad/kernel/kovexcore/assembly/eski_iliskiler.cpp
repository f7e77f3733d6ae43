// Face and hole relations, applied one after another: faces first, so that holes then slide the component on its seat.
#include <gp_Quaternion.hxx>
#include <numbers>

#include "cad/kernel/kovexcore/assembly/daire_bul.h"
#include "cad/kernel/kovexcore/assembly/iliskiler.h"
#include "cad/kernel/kovexcore/assembly/poz.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {
namespace {

constexpr double ACI_PAYI_RAD = 1e-9;

/// Stored models of this kind have their placements to fewer decimals.
constexpr int ESKI_YERLESIM_BASAMAGI = 9;

/// The shortest turn about the assembly's origin that takes one direction to the other.
gp_Trsf en_kisa_donus(const gp_Dir& yon, const gp_Dir& hedef) {
  const double aci = yon.Angle(hedef);
  gp_Trsf donus;
  if (aci > std::numbers::pi - ACI_PAYI_RAD) {
    donus.SetRotation(gp_Ax1(gp_Pnt(), dir(mate_dik_eksen(vec3(yon)))), std::numbers::pi);
  } else if (aci > ACI_PAYI_RAD) {
    donus.SetRotation(gp_Quaternion(gp_Vec(yon), gp_Vec(hedef)));
  }
  return donus;
}

struct Yerlestirici {
  const TopoDS_Shape& govde;
  gp_Trsf poz;
  gp_Vec oturma_normali = {};  ///< Of the last face on which the component was seated; zero before that.

  /// False when the face is gone.
  bool yuze_oturt(Deger iliski) {
    const gp_Dir normal = dir(iliski["hn"].vec3());
    const std::optional<BulunanYuz> yuz = yuz_bul(pnt(iliski["o"].vec3()), normal, govde);
    if (!yuz) return false;
    poz.PreMultiply(en_kisa_donus(dir(iliski["n"].vec3()).Transformed(poz), normal.Reversed()));
    const gp_Vec yol(pnt(iliski["p"].vec3()).Transformed(poz), yuz->nokta);
    oturma_normali = gp_Vec(normal);
    poz.PreMultiply(oteleme(oturma_normali * yol.Dot(oturma_normali)));
    return true;
  }

  /// False when the hole is gone.
  bool delige_getir(Deger iliski) {
    const std::optional<gp_Ax1> delik = delik_bul(iliski, govde);
    if (!delik) return false;
    const gp_Vec yol(pnt(iliski["c"].vec3()).Transformed(poz), delik->Location());
    poz.PreMultiply(oteleme(yol - oturma_normali * yol.Dot(oturma_normali)));
    return true;
  }
};

struct EskiIliskiTuru {
  std::string_view ad;
  bool (Yerlestirici::*uygula)(Deger);
  const char* bulunamadi;
};

constexpr EskiIliskiTuru ESKI_TURLER[] = {
    {"yuz", &Yerlestirici::yuze_oturt, YUZ_BULUNAMADI},
    {"delik", &Yerlestirici::delige_getir, DELIK_BULUNAMADI},
};

}  // namespace

gp_Trsf iliskileri_uygula_eski(const TopoDS_Shape& govde, Deger oz, std::span<const Deger> iliskiler, gp_Trsf poz,
                               Baglam& o) {
  Yerlestirici yerlestirici{govde, poz};
  for (const EskiIliskiTuru& tur : ESKI_TURLER) {
    for (const Deger iliski : iliskiler) {
      try {
        if (iliski["t"] == tur.ad && !(yerlestirici.*tur.uygula)(iliski)) o.uyar(oz, tur.bulunamadi);
      } catch (const InvalidValue&) {
        o.uyar(oz, ILISKI_GECERSIZ);
      }
    }
  }
  o.yerlesim.set(oz["id"].kimlik(), yerlesimi_yuvarla(matris_oku(yerlestirici.poz), ESKI_YERLESIM_BASAMAGI));
  return yerlestirici.poz;
}

}  // namespace morvel::kovexcore
