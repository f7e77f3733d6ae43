// The side file that the CAD bridge writes beside a STEP file: what the model knows of its parts, by name. Internal to
// the library.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "intake/step/step.h"
#include "model/kalem/kalem.h"
#include "model/kalite/kalite.h"

namespace morvel::stepparca {

namespace fs = std::filesystem;

/// A part's name as the side file and the faces are looked up by: lower case, trimmed.
std::string anahtar(std::string_view ad);

/// What the CAD bridge knows of a file's parts, by the lower-cased name.
struct YanBilgi {
  std::string kok, kok_no, ad, kalite;
  std::optional<double> yogunluk;  ///< The model's own density in kg/dm³, where it gives one.
  /// kg/dm³ at which the bridge gave its weights and kg/m: steel's in files that do not say.
  double agirlik_yogunlugu = kalite::CELIK_YOGUNLUGU;
  OrderedMap<std::string, Json> parcalar;          ///< What describes each part, where anything does.
  OrderedMap<std::string, std::string> numaralar;  ///< The numbers that the model gives parts, where it gives one.
  /// A part's own "kalite" and "yogunluk", where its entry gives them: a part placed from another model is of that
  /// model's material.
  OrderedMap<std::string, Json> malzemeler;
  fs::path acinim_klasoru;  ///< Where its DXF files lie.

  /// What describes an item: the entry of its name, else the entry that the side file gives the item's number; the only
  /// entry for a file of one part. An item whose own entry describes nothing takes none, never another part's.
  const Json* girdi(const Kalem& kalem, bool tek_parca) const { return bul(parcalar, kalem, tek_parca); }
  /// The item's own grade and density, found as its entry is; none where its entry names neither.
  const Json* malzeme(const Kalem& kalem, bool tek_parca) const { return bul(malzemeler, kalem, tek_parca); }

 private:
  const Json* bul(const OrderedMap<std::string, Json>& harita, const Kalem& kalem, bool tek_parca) const;
};

/// The side file beside `step`, where there is one; one that does not read is noted and gives nothing.
std::optional<YanBilgi> yan_bilgi_oku(const fs::path& step, std::vector<std::string>& notlar);

/// The model's own numbers stand for those that the names would give, before anything is looked up by number.
void numarala(std::vector<Kalem>& kalemler, const YanBilgi& yan);

/// The entry of `harita` for an item: by its name, else by its part number; the only entry for a file of one part.
template <class Harita>
auto eslesen(Harita& harita, const Kalem& kalem, bool tek_parca) -> decltype(harita.find("")) {
  for (const std::string& ad : {anahtar(kalem.ad), anahtar(kalem.objekt_id)}) {
    if (auto* bulunan = harita.find(ad)) return bulunan;
  }
  for (auto& [ad, deger] : harita) {
    if (!ad.empty() && step::parca_no(ad).no == kalem.objekt_id) return &deger;
  }
  if (tek_parca && harita.size() == 1) return &harita.begin()->second;
  return nullptr;
}

}  // namespace morvel::stepparca
