// The tables of hole heads, and the resolution of hole records against them.
#include "cad/kernel/kovexcore/holes/delik_coz.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/number.h"
#include "cad/kernel/kovexcore/holes/metrik.h"

namespace morvel::kovexcore {
namespace {

// Fills the measurements left open in a hole record from the size tables, then derives the thread
// of a tapped hole. `delik_coz` settles the kind and the size first, then copies the record and
// fills the copy, while the user's own values are still read from the original. It leaves "_tip"
// and "_boyut" in the copy for `delik_dis_bilgisi`, so a record must be resolved before its thread
// is asked for.
constexpr std::pair<std::string_view, DelikTipi> DELIK_TIPLERI[] = {
    {"duz", DelikTipi::duz},     {"kademe", DelikTipi::kademe}, {"havsa", DelikTipi::havsa},
    {"disli", DelikTipi::disli}, {"gecis", DelikTipi::gecis},
};

/// The counterbore for a socket head cap screw, in mm.
struct Gomme {
  std::string_view boyut;
  double cap = 0;
  double derinlik = 0;
};

// M14, M24 and M30 have no row, so for them `gommeyi_doldur` needs both measurements from the
// user.
constexpr Gomme DELIK_GOMME[] = {
    {"M3", 6.5, 3.4},    {"M4", 8.0, 4.6},    {"M5", 10.0, 5.7},   {"M6", 11.0, 6.8},   {"M8", 15.0, 9.0},
    {"M10", 18.0, 11.0}, {"M12", 20.0, 13.0}, {"M16", 26.0, 17.5}, {"M20", 33.0, 21.5},
};

/// A standard countersink's diameter as a multiple of the nominal one.
constexpr double HAVSA_CAP_KATSAYI = 2.24;
constexpr int HAVSA_CAP_BASAMAGI = 2;

/// The record's thread map; absent when "dis" is anything else.
Deger dis_kaydi(Deger oz) { return oz["dis"].ham().is_object() ? oz["dis"] : Deger(); }

// A 0 counts as left open. Each measurement is filled on its own: M8 with only "ustCap" 16 keeps
// 16 and takes the depth 9.0. Without a row both must be positive, and they are already in the
// copy.
void gommeyi_doldur(Deger oz, const MetrikBoyut& boyut, Json& cozulmus) {
  const double cap = oz.dolu("ustCap").sayi(0);
  const double derinlik = oz.dolu("ustDerinlik").sayi(0);
  const auto gomme = std::ranges::find(DELIK_GOMME, boyut.ad, &Gomme::boyut);
  if (gomme != std::end(DELIK_GOMME)) {
    cozulmus["ustCap"] = cap != 0 ? cap : gomme->cap;
    cozulmus["ustDerinlik"] = derinlik != 0 ? derinlik : gomme->derinlik;
  } else if (cap <= 0 || derinlik <= 0) {
    throw KovexHata("{} için silindir başlı gömme ölçüsü tabloda yok; baş çapını ve derinliğini elle girin", boyut.ad);
  }
}

void tablodan_doldur(Deger oz, DelikTipi tip, const MetrikBoyut& boyut, Json& cozulmus) {
  cozulmus["_boyut"] = boyut.ad;
  // The circles of a sketch bring their own diameters. A diameter of 0 is one not given; below it, a mistake.
  if (!oz.bayrak("eskiz") && oz.dolu("cap").sayi(0) < 0) throw KovexHata("Delik çapı sıfırdan büyük olmalı");
  // An M8 hole without a diameter gets 6.8 when tapped and 9.0 for every other kind.
  if (!oz.bayrak("eskiz") && oz.dolu("cap").sayi(0) <= TOL) {
    cozulmus["cap"] = tip == DelikTipi::disli ? boyut.kilavuz : boyut.gecis;
  }
  if (tip == DelikTipi::kademe) gommeyi_doldur(oz, boyut, cozulmus);
  // For M8 this gives 2.24 × 8 = 17.92.
  if (tip == DelikTipi::havsa && oz.dolu("ustCap").sayi(0) <= 0) {
    cozulmus["ustCap"] = num::round(HAVSA_CAP_KATSAYI * boyut.d, HAVSA_CAP_BASAMAGI);
  }
}

// With no depth asked for, the thread is as deep as the hole, and absent for a through hole. A
// through hole also sets no upper limit on a depth that is given.
std::optional<double> dis_derinligi(Deger istenen, std::optional<double> delik_derinligi) {
  if (!istenen.var() || istenen == "") return delik_derinligi;
  const double derinlik = istenen.sayi();
  if (derinlik <= TOL) throw KovexHata("Diş derinliği sıfırdan büyük olmalı");
  if (delik_derinligi && derinlik > *delik_derinligi + TOL) {
    throw KovexHata("Diş derinliği ({:g} mm) delik derinliğinden ({:g} mm) büyük olamaz", derinlik, *delik_derinligi);
  }
  return derinlik;
}

}  // namespace

DelikTipi delik_tipi(Deger ad) {
  if (!ad.var()) return DelikTipi::duz;
  for (const auto& [metin, tip] : DELIK_TIPLERI) {
    if (ad == metin) return tip;
  }
  throw KovexHata("Bilinmeyen delik tipi: {}", ad.metin());
}

Json delik_coz(Deger oz) {
  // Resolving twice would lose the thread: "tip" is "duz" by then, and "_tip" would be overwritten
  // with it.
  if (oz["_tip"].var()) return oz.ham();

  const DelikTipi tip = delik_tipi(oz.dolu("tip"));
  const Deger dis_boyutu = dis_kaydi(oz).dolu("boyut");
  // The thread's size wins over "std", whatever the kind of hole.
  const Deger boyut = dis_boyutu.var() ? dis_boyutu : oz.dolu("std");
  if (tip == DelikTipi::disli && !boyut.var()) throw KovexHata("Dişli delik için diş boyutu (M3 … M30) seçilmeli");

  Json cozulmus = oz.ham();
  cozulmus["_tip"] = oz.dolu("tip").metin("duz");
  if (boyut.var()) tablodan_doldur(oz, tip, metrik_boyut(boyut), cozulmus);
  if (tip == DelikTipi::disli || tip == DelikTipi::gecis) cozulmus["tip"] = "duz";
  return cozulmus;
}

std::optional<DisBilgisi> delik_dis_bilgisi(Deger cozulmus, double cap, std::optional<double> derinlik) {
  if (cozulmus["_tip"] != "disli") return std::nullopt;

  const MetrikBoyut& boyut = metrik_dis(cozulmus["_boyut"].metin());
  // The diameter may be the user's or a circle's instead of the table's, so it is checked here:
  // for M8, 6.8 passes and 8 does not.
  if (cap >= boyut.d - TOL) {
    throw KovexHata("Kılavuz deliği çapı (Ø{:g}) diş çapından ({}) küçük olmalı", cap, boyut.ad);
  }
  const Deger dis = dis_kaydi(cozulmus);
  return DisBilgisi{.boyut = std::string(boyut.ad),
                    .hatve = dis.dolu("hatve").sayi(boyut.hatve),
                    .derinlik = dis_derinligi(dis.belirli("derinlik"), derinlik),
                    .cap = cap};
}

}  // namespace morvel::kovexcore
