// Applies the active configuration and the variables to a model's features, and names a configuration's outputs.
#include "cad/kovexparams/kovexparams.h"

#include <algorithm>
#include <unordered_set>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/kovexparams/yol.h"

namespace morvel::kovexparams {
namespace {

// Applies only to the values reported in DegiskenBilgisi, where 1/3 shows as 0.333333333. Fields
// are computed from the unrounded values in Cozum.
constexpr int GOSTERILEN_BASAMAK = 9;

/// The member `anahtar` when it is a list; nothing otherwise.
std::span<const Json> liste(const Json& kayit, std::string_view anahtar) {
  const Json& uye = json::get(kayit, anahtar);
  // The span points into kayit, which must therefore outlive it. An empty span lets callers loop
  // without a check of their own.
  return uye.is_array() ? json::as_list(uye) : std::span<const Json>();
}

Json konfig_adi(const Json& model, const std::optional<std::string>& konfig) {
  // An absent konfig falls back to the model's choice, while an empty string is kept as given and
  // so switches that choice off.
  return konfig ? Json(*konfig) : json::get(model, "aktifKonfig");
}

/// The configuration of that name, or null.
const Json& konfig_bul(const Json& model, const Json& ad) {
  // An empty name never reaches the search, so it cannot match an entry that has an empty name
  // itself. The result refers into the model, or to the shared null, and of equal names the first
  // wins.
  if (!json::truthy(ad)) return json::null();
  for (const Json& konfig : liste(model, "konfigler")) {
    if (json::equal(json::get(konfig, "ad"), ad)) return konfig;
  }
  return json::null();
}

bool parametrik(const Json& model) {
  // One feature with expressions is enough, even without variables, since a field such as "2*5"
  // still has to be computed.
  return json::flag(model, "degiskenler") || json::flag(model, "konfigler") ||
         std::ranges::any_of(liste(model, "ozellikler"), [](const Json& oz) { return json::flag(oz, "ifadeler"); });
}

void tanimsiz_ezmeleri_bildir(const Json& model, const Json& konfig, std::vector<Sorun>& hatalar) {
  const Json& ezme = json::get(konfig, "degiskenler");
  // Also the way out when no configuration is active, because konfig is null then.
  if (!ezme.is_object()) return;
  std::unordered_set<std::string> bilinen;
  for (const Json& tanim : liste(model, "degiskenler")) {
    if (tanim.is_object()) bilinen.insert(ad_normal(json::to_text(json::get(tanim, "ad"))));
  }
  for (const std::string& ad : json::keys(ezme)) {
    // Both sides are compared in normal form, as the resolver does. The resolver only looks up
    // overrides for names that are defined, so an unknown one would otherwise pass unnoticed.
    if (bilinen.contains(ad_normal(ad))) continue;
    hatalar.push_back(
        {"konfigler",
         fmt::format("'{}' konfigürasyonu tanımsız bir değişkeni ezmeye çalışıyor: '{}'", json::text(konfig, "ad"), ad),
         true});
  }
}

/// Computes one field and returns the number as stored.
Json alani_yaz(Json& oz, const std::string& yol, const Json& ifade, const Cozum& cozum) {
  if (!yol_gecerli(yol)) throw DegiskenHata("'{}' geçerli bir alan yolu değil", yol);
  // A lookup only: the variables were all resolved beforehand. An error is looked for first, so
  // the field's message carries the cause found for the variable.
  const Ortam ortam = [&](const std::string& ad) {
    if (cozum.hatalar.contains(ad)) throw DegiskenHata("'{}' değişkeni hatalı: {}", ad, cozum.hatalar.at(ad));
    if (!cozum.degerler.contains(ad)) throw DegiskenHata("tanımsız ad '{}'", ad);
    return cozum.degerler.at(ad);
  };
  // The expression is evaluated before yol_yaz is entered, so a failing one leaves the field with
  // its old value.
  return yol_yaz(oz, yol, ifade_hesapla(ifade, ortam, fmt::format("'{}' alanı", yol)));
}

/// Computes every field of `oz` that has an expression; false when one of them fails.
bool ifadeleri_yaz(Json& oz, const Cozum& cozum, Json& ifade_sonuc, std::vector<Sorun>& hatalar) {
  // Copies, since a path may lead into these very members and a new field moves them.
  const Json id = json::get(oz, "id");
  const Json ifadeler = json::get(oz, "ifadeler");
  if (!ifadeler.is_object()) return true;

  bool saglam = true;
  for (const auto& [yol, ifade] : ifadeler.items()) {
    // Caught per field, so one failure does not stop the rest and each faulty field gets its own
    // message. Fields already written stay written.
    try {
      const Json yazilan = alani_yaz(oz, yol, ifade, cozum);
      // JSON keys are strings, so an id of another type is stored under its JSON text, as 7 under
      // "7".
      ifade_sonuc[id.is_string() ? json::as_text(id) : json::write(id)][yol] = yazilan;
    } catch (const Error& hata) {
      // Without the warning flag, this record means that the feature is suppressed, which uygula
      // does on the false returned here.
      hatalar.push_back({id, hata.what()});
      saglam = false;
    }
  }
  return saglam;
}

bool bastirir(const Json& konfig, const Json& oz) {
  return std::ranges::any_of(liste(konfig, "bastir"),
                             [&](const Json& id) { return json::equal(id, json::get(oz, "id")); });
}

}  // namespace

// nlohmann::json finds this function by argument-dependent lookup, so it has to stay in the
// namespace of DegiskenBilgisi.
void to_json(Json& json, const DegiskenBilgisi& bilgi) {
  json = {{"degiskenler", Json::object_t(bilgi.degiskenler.begin(), bilgi.degiskenler.end())},
          {"degiskenHata", Json::object_t(bilgi.degisken_hata.begin(), bilgi.degisken_hata.end())},
          {"ifadeSonuc", bilgi.ifade_sonuc},
          {"konfig", bilgi.konfig}};
}

// Picks the configuration, resolves the variables once, then computes the fields of each feature
// from those values. Problems are collected in hatalar along the way, so a faulty variable or
// field does not stop the rest.
Uygulama uygula(const Json& model, const std::optional<std::string>& konfig) {
  if (!parametrik(model)) return {};

  std::vector<Sorun> hatalar;
  const Json ad = konfig_adi(model, konfig);
  const Json& etkin = konfig_bul(model, ad);
  // An unknown configuration is only a warning. etkin stays null, so no override and no
  // suppression applies and the work goes on with the base values.
  if (json::truthy(ad) && etkin.is_null()) {
    hatalar.push_back(
        {"konfigler", fmt::format("'{}' adlı konfigürasyon yok; temel değerler kullanıldı", json::to_text(ad)), true});
  }

  const Cozum cozum = degiskenleri_coz(liste(model, "degiskenler"), json::get(etkin, "degiskenler"));
  tanimsiz_ezmeleri_bildir(model, etkin, hatalar);
  // Only warnings, because a faulty variable harms no feature by itself. A field that uses it
  // fails later and suppresses its own feature.
  for (const auto& [degisken, mesaj] : cozum.hatalar) hatalar.push_back({"degiskenler", mesaj, true});

  DegiskenBilgisi bilgi{.degisken_hata = cozum.hatalar, .konfig = json::get(etkin, "ad")};
  for (const auto& [degisken, deger] : cozum.degerler)
    bilgi.degiskenler[degisken] = num::round(deger, GOSTERILEN_BASAMAK);

  // All changes go to this copy. etkin refers into the untouched input and so stays valid while
  // the features are rewritten.
  Json yeni = model;
  Json& ozellikler = yeni["ozellikler"];
  if (!json::truthy(ozellikler)) ozellikler = Json::array();
  for (Json& oz : ozellikler) {
    if (!oz.is_object()) continue;
    // Read before the expressions run, since a path may overwrite the id that the configuration's
    // list is compared with.
    const bool secildi = bastirir(etkin, oz);
    // Runs for a feature named by the configuration as well, so its results and errors are still
    // reported.
    const bool saglam = ifadeleri_yaz(oz, cozum, bilgi.ifade_sonuc, hatalar);
    if ((secildi || !saglam) && !json::flag(oz, "bastirildi")) oz["bastirildi"] = true;
  }
  return {std::move(yeni), std::move(hatalar), std::move(bilgi)};
}

Json cikti_modeli(Json model, const std::optional<std::string>& konfig) {
  const Json secilen = konfig_adi(model, konfig);
  // An unknown configuration leaves the names alone, matching uygula, which then builds with the
  // base values.
  if (!json::flag(model, "konfigAdEkle") || konfig_bul(model, secilen).is_null()) return model;

  static const Regex AYIRICI(R"([\s_]+)");
  const std::string ad = json::to_text(secilen);
  // The number gets hyphens for blanks and underscores, the name keeps the configuration as
  // written: "Kısa Boy" gives "1001-Kısa-Boy" and "Mil (Kısa Boy)". A missing number or name is
  // not created.
  if (json::flag(model, "no")) model["no"] = json::text(model, "no") + "-" + AYIRICI.replace(text::trim(ad), "-");
  if (json::flag(model, "ad")) model["ad"] = fmt::format("{} ({})", json::text(model, "ad"), ad);
  return model;
}

}  // namespace morvel::kovexparams
