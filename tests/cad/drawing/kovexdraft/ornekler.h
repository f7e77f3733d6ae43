// The block that most drawing tests look at, and questions about a finished sheet.
#pragma once

#include "base/order.h"
#include "cad/drawing/kovexdraft/kovexdraft.h"
#include "support/cad/cad.h"

namespace morvel::kovexdraft {

/// 100 × 50 × 30 with a Ø20 hole along Z at (50, 25).
inline TopoDS_Shape delikli_blok() {
  return test::govde_kur(
      test::eskiz("e", R"({"t": "dikdortgen", "a": [0, 0], "b": [100, 50]}, {"t": "daire", "c": [50, 25], "r": 10})") +
      R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 30})");
}

/// 140 × 116 × 3 with 10 × 8 holes of Ø8 at a pitch of 12, the first at (16, 16): a face of that many holes is drawn in
/// tiles.
inline TopoDS_Shape delikli_plaka() {
  std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [140, 116]})";
  for (int i = 0; i < 80; ++i) {
    sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", 16 + 12 * (i % 10), 16 + 12 * (i / 10));
  }
  return test::govde_kur(test::eskiz("e", sekiller) +
                         R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 3})");
}

inline std::vector<std::string> yazilar(const PaftaSozlugu& sayfa) {
  std::vector<std::string> metinler;
  for (const YaziKaydi& yazi : sayfa.yazi) metinler.push_back(yazi.m);
  return metinler;
}

/// The anchor of the first text that reads so.
inline std::optional<Vec2> yazi_yeri(const PaftaSozlugu& sayfa, std::string_view metin) {
  const YaziKaydi* yazi = order::first_where(sayfa.yazi, [&](const YaziKaydi& aday) { return aday.m == metin; });
  return yazi ? std::optional(yazi->p) : std::nullopt;
}

inline std::vector<Points2> cizgiler(const PaftaSozlugu& sayfa, Sinif sinif) {
  std::vector<Points2> noktalar;
  for (const CizgiKaydi& cizgi : sayfa.cizgi) {
    if (cizgi.k == sinif) noktalar.push_back(cizgi.nok);
  }
  return noktalar;
}

inline Box2 sinir(const std::vector<Points2>& cizgiler) {
  Box2 kutu;
  for (const Points2& cizgi : cizgiler) kutu.add(Box2::of(cizgi));
  return kutu;
}

}  // namespace morvel::kovexdraft
