// Variables, expressions and configurations of a CAD model, turned into plain numbers and suppression flags before
// the model is built.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "cad/kovexparams/degisken.h"

namespace morvel::kovexparams {

/// A problem met while applying variables, in the shape of the build's error records.
struct Sorun {
  Json id;  ///< "konfigler", "degiskenler" or the feature's id; null for a feature without one.
  std::string mesaj;
  bool uyari = false;  ///< A warning. Otherwise the feature was suppressed because of it.
};

/// What the build passes on to the front end about variables.
struct DegiskenBilgisi {
  Degerler degiskenler;  ///< Rounded to 9 places.
  Hatalar degisken_hata;
  Json ifade_sonuc = Json::object();  ///< Feature id -> field path -> the number written there.
  Json konfig;                        ///< The name of the configuration that was applied, or null.
};

/// Writes the keys "degiskenler", "degiskenHata", "ifadeSonuc" and "konfig".
void to_json(Json& json, const DegiskenBilgisi& bilgi);

/// The outcome of `uygula`. All of it is empty for a model without variables, configurations and expressions.
struct Uygulama {
  std::optional<Json> model;  ///< The model to build; absent when the input is to be built as it stands.
  std::vector<Sorun> hatalar;
  std::optional<DegiskenBilgisi> bilgi;
};

/// Computes every field that has an expression, and suppresses the features that the configuration names or whose
/// expressions fail. `konfig` replaces the model's "aktifKonfig"; an empty name means no configuration.
Uygulama uygula(const Json& model, const std::optional<std::string>& konfig = {});

/// The model under which outputs are named: with "konfigAdEkle" set, its number and name carry the configuration's
/// name ("1001-Kısa", "Mil (Kısa)"). `konfig` is read as in `uygula`.
Json cikti_modeli(Json model, const std::optional<std::string>& konfig = {});

}  // namespace morvel::kovexparams
