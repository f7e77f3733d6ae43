// Sketch shapes to and from their stored form.
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

/// A stored key and the member that holds it; unused when the key is null.
template <class Tur>
struct Alan {
  // Rows with fewer members than the arrays have slots leave the rest null, so each loop over them
  // tests the key first.
  const char* anahtar = nullptr;
  Tur EskizSekli::*uye = nullptr;
};

/// The stored form of one kind.
struct Bicim {
  SekilTuru tur;
  std::string_view ad;
  std::array<Alan<Vec2>, 3> noktalar;
  std::array<Alan<double>, 2> sayilar;
  bool acili = false;  ///< Has the optional "aci".
};

constexpr Alan<Vec2> A{"a", &EskizSekli::a};
constexpr Alan<Vec2> B{"b", &EskizSekli::b};
constexpr Alan<Vec2> M{"m", &EskizSekli::m};
constexpr Alan<Vec2> C{"c", &EskizSekli::c};
constexpr Alan<Vec2> P{"p", &EskizSekli::p};
constexpr Alan<double> R{"r", &EskizSekli::r};
constexpr Alan<double> RX{"rx", &EskizSekli::rx};
constexpr Alan<double> RY{"ry", &EskizSekli::ry};

// Reading, writing and moving shapes all go by this table, and rows are found by name or kind, so
// their order is free. `bilinmeyen` has no row, which is how the lookups recognise it. Keep the
// array size equal to the number of rows: a spare one would be filled with defaults, and its kind
// would be `bilinmeyen`.
constexpr std::array<Bicim, 8> BICIMLER = {{
    {SekilTuru::dikdortgen, "dikdortgen", {A, B}},
    {SekilTuru::daire, "daire", {C}, {R}},
    {SekilTuru::cizgi, "cizgi", {A, B}},
    {SekilTuru::yay, "yay", {A, B, M}},
    {SekilTuru::elips, "elips", {C}, {RX, RY}, true},
    {SekilTuru::spline, "spline"},
    {SekilTuru::xline, "xline", {P}, {}, true},
    {SekilTuru::nokta, "nokta", {P}},
}};

Points2 noktalari_oku(Deger liste) {
  Points2 noktalar;
  for (const Deger nokta : liste.liste()) noktalar.push_back(nokta.vec2());
  return noktalar;
}

}  // namespace

EskizSekli EskizSekli::spline(Points2 nok) {
  // front() and back() need at least one point; an empty spline keeps `a` and `b` at their
  // defaults.
  if (nok.empty()) return {.t = SekilTuru::spline};
  const Vec2 a = nok.front();
  const Vec2 b = nok.back();
  return {.t = SekilTuru::spline, .a = a, .b = b, .nok = std::move(nok)};
}

// Looks only at the flag and the kind, so it can judge a record whose other members are damaged.
// Endless lines and points count even when "yapi" is not set.
bool yapi_elemani(Deger kayit) { return kayit.bayrak("yapi") || kayit["t"] == "xline" || kayit["t"] == "nokta"; }

EskizSekli sekil_oku(Deger kayit) {
  const auto bicim = std::ranges::find(BICIMLER, kayit["t"].metin(), &Bicim::ad);
  // An unknown kind is no error here: the shape stays `bilinmeyen` and keeps only its construction
  // flag.
  if (bicim == BICIMLER.end()) return {.yapi = kayit.bayrak("yapi")};

  EskizSekli sekil{.t = bicim->tur};
  // Replaces the whole shape, so it must run before the remaining members are set. The spline's
  // row lists no points, so the loops below leave `a` and `b` as taken from "nok".
  if (sekil.t == SekilTuru::spline) sekil = EskizSekli::spline(noktalari_oku(kayit.dolu("nok")));
  for (const auto& [anahtar, uye] : bicim->noktalar) {
    if (anahtar) sekil.*uye = kayit[anahtar].vec2();
  }
  for (const auto& [anahtar, uye] : bicim->sayilar) {
    if (anahtar) sekil.*uye = kayit[anahtar].sayi();
  }
  if (bicim->acili) sekil.aci = kayit.dolu("aci").sayi(0);
  sekil.yapi = kayit.bayrak("yapi");
  return sekil;
}

EskizSekilleri sekilleri_oku(Deger kayitlar) {
  EskizSekilleri sekiller;
  for (const Deger kayit : kayitlar.liste()) {
    const auto oku = [&] { return sekil_oku(kayit); };
    // Only construction elements are read under `dene`. For others the exception leaves this
    // function, and one damaged record ends the reading of the whole list.
    sekiller.push_back(yapi_elemani(kayit) ? dene(oku).value_or(EskizSekli{.yapi = true}) : oku());
  }
  return sekiller;
}

void to_json(Json& json, const EskizSekli& sekil) {
  json = Json::object();
  const auto bicim = std::ranges::find(BICIMLER, sekil.t, &Bicim::tur);
  // An unknown kind is written as an empty object, without its "yapi" flag.
  if (bicim == BICIMLER.end()) return;

  json["t"] = bicim->ad;
  for (const auto& [anahtar, uye] : bicim->noktalar) {
    if (anahtar) json[anahtar] = koordinatlar(sekil.*uye);
  }
  for (const auto& [anahtar, uye] : bicim->sayilar) {
    if (anahtar) json[anahtar] = sekil.*uye;
  }
  if (bicim->acili) json["aci"] = sekil.aci;
  // The ends are not stored separately, since reading takes them from the first and last of these
  // points.
  if (sekil.t == SekilTuru::spline) {
    Json& noktalar = json["nok"] = Json::array();
    for (const Vec2 nokta : sekil.nok) noktalar.push_back(koordinatlar(nokta));
  }
  if (sekil.yapi) json["yapi"] = true;
}

// `m` can stay, as it lies between the ends either way round. Swapping the ends together with
// reversing `nok` keeps `a` its first point and `b` its last.
EskizSekli ters(EskizSekli parca) {
  std::swap(parca.a, parca.b);
  std::ranges::reverse(parca.nok);
  return parca;
}

EskizSekli noktalari_tasi(EskizSekli sekil, const std::function<Vec2(Vec2)>& tasi) {
  const auto bicim = std::ranges::find(BICIMLER, sekil.t, &Bicim::tur);
  if (bicim == BICIMLER.end()) return sekil;
  for (const auto& [anahtar, uye] : bicim->noktalar) {
    if (anahtar) sekil.*uye = tasi(sekil.*uye);
  }
  // Kinds other than splines are finished here. A spline has had nothing moved yet, because its
  // points are not in the table.
  if (sekil.nok.empty()) return sekil;
  std::ranges::transform(sekil.nok, sekil.nok.begin(), tasi);
  // The ends are copied from the moved points, not moved themselves, so they stay exactly equal to
  // them whatever `tasi` does.
  sekil.a = sekil.nok.front();
  sekil.b = sekil.nok.back();
  return sekil;
}

EskizSekli sekli_yuvarla(EskizSekli sekil, int basamak) {
  // Rounds all three whatever the kind; unused radii are 0 and stay so. `aci` is not rounded.
  for (double* const yaricap : {&sekil.r, &sekil.rx, &sekil.ry}) *yaricap = num::round(*yaricap, basamak);
  return noktalari_tasi(std::move(sekil), [&](Vec2 nokta) {
    return Vec2{num::round(nokta.x, basamak), num::round(nokta.y, basamak)};
  });
}

EskizSekilleri cokgen_kenarlari(std::span<const Vec2> cokgen) {
  EskizSekilleri kenarlar;
  for (std::size_t sira = 0; sira < cokgen.size(); ++sira) {
    // The remainder joins the last corner to the first. If the list repeats its first corner at
    // the end, as in (0, 0), (4, 0), (0, 3), (0, 0), that closing side has length 0 and is
    // dropped, leaving three lines. A single point gives none.
    const Vec2 sonraki = cokgen[(sira + 1) % cokgen.size()];
    if (cokgen[sira].distance(sonraki) > TOL) kenarlar.push_back(EskizSekli::cizgi(cokgen[sira], sonraki));
  }
  return kenarlar;
}

}  // namespace morvel::kovexcore
