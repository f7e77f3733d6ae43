// Drills, counterbores and countersinks as kernel primitives on one axis.
#include "cad/kernel/kovexcore/holes/delik_araci.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <cmath>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

/// How far above the plane a tool starts, in mm, so that its end does not coincide with the face it enters.
constexpr double GIRIS_PAYI = 0.01;

constexpr double VARSAYILAN_HAVSA_DERECE = 90;
constexpr double EN_DAR_HAVSA_DERECE = 10;
constexpr double EN_GENIS_HAVSA_DERECE = 170;

TopoDS_Shape kademe_basi(const gp_Ax2& eksen, double bas_capi, Deger oz) {
  const double derinlik = oz.dolu("ustDerinlik").sayi(0);
  if (derinlik <= TOL) throw KovexHata("Kademe derinliği sıfırdan büyük olmalı");
  return BRepPrimAPI_MakeCylinder(eksen, bas_capi / 2, derinlik + GIRIS_PAYI).Shape();
}

/// The cone has the head's diameter where it crosses the plane, and so is a little wider where it starts.
TopoDS_Shape havsa_basi(const gp_Ax2& eksen, double bas_capi, double cap, Deger oz) {
  const double aci = havsa_acisi(oz);
  const double egim = std::tan(num::radians(aci / 2));
  const double derinlik = (bas_capi - cap) / 2 / egim;
  return BRepPrimAPI_MakeCone(eksen, bas_capi / 2 + GIRIS_PAYI * egim, cap / 2, derinlik + GIRIS_PAYI).Shape();
}

}  // namespace

double havsa_acisi(Deger oz) {
  const double aci = oz.dolu("havsaAci").sayi(VARSAYILAN_HAVSA_DERECE);
  if (aci < EN_DAR_HAVSA_DERECE || aci > EN_GENIS_HAVSA_DERECE) {
    throw KovexHata("Havşa açısı 10–170 derece arasında olmalı");
  }
  return aci;
}

TopoDS_Shape delik_araci(const Duzlem& dz, Vec2 konum, double cap, double derinlik, Deger oz, bool iki_yon) {
  const double giris = iki_yon ? derinlik : GIRIS_PAYI;
  const gp_Ax2 eksen(dz.p(konum).Translated(gp_Vec(dz.n()) * giris), dz.n().Reversed());
  const TopoDS_Shape matkap = BRepPrimAPI_MakeCylinder(eksen, cap / 2, derinlik + giris).Shape();
  const bool kademeli = oz["tip"] == "kademe";
  if (!kademeli && oz["tip"] != "havsa") return matkap;

  const double bas_capi = oz.dolu("ustCap").sayi(0);
  if (bas_capi <= cap + TOL) throw KovexHata("Baş çapı delik çapından büyük olmalı");
  BRepAlgoAPI_Fuse birlesim(matkap, kademeli ? kademe_basi(eksen, bas_capi, oz) : havsa_basi(eksen, bas_capi, cap, oz));
  if (!birlesim.IsDone()) throw KovexHata("Delik aracı oluşturulamadı");
  return birlesim.Shape();
}

}  // namespace morvel::kovexcore
