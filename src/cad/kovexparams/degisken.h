// A model's table of variables: what a valid name is, and the value of each variable.
#pragma once

#include <span>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "cad/kovexparams/ifade.h"

namespace morvel::kovexparams {

/// Name -> value. A variable comes after every variable that it uses.
using Degerler = OrderedMap<std::string, double>;

/// Name -> message. An entry whose name was refused stands under "?" and its position here.
using Hatalar = OrderedMap<std::string, std::string>;

/// No name has both a value and an error.
struct Cozum {
  Degerler degerler;
  Hatalar hatalar;
};

/// The trimmed normal form of a variable's name. Throws DegiskenHata when it cannot name a variable.
std::string ad_denetle(const Json& ad);

/// Evaluates the definitions {ad, ifade or deger}, which may use each other in any order. `ezme` maps names to
/// numbers or expressions that replace their definitions. A fault gives a message to its variable and to those that
/// depend on it; the others still resolve.
Cozum degiskenleri_coz(std::span<const Json> tanimlar, const Json& ezme = json::null());

}  // namespace morvel::kovexparams
