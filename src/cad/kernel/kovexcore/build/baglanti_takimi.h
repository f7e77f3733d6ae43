// The fastener set for a hole: a bolt of the right size and length, with its washers and nut.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

struct TakimIstegi {
  int sira = 0;                ///< Which hole of the feature, from 0.
  std::string boyut;           ///< When empty: the hole's own size, else the largest that fits.
  std::string tip = "civata";  ///< A kind that has a length.
  bool pul = true;
  bool somun = true;
  bool ince = false;  ///< A fine thread, where the bolt's kind offers one.
  std::string pul_tip = "pul";
  std::string somun_tip = "somun";
  std::string on = "bt";  ///< The new features' ids are this prefix and a number from 1.
};

/// Lengths are in mm.
struct TakimSonucu {
  std::optional<double> kalinlik;  ///< The wall at the hole.
  int boy = 0;
  bool karsi_yuzey = false;  ///< Whether the hole comes out on the far side; only then is there a nut.
  std::string boyut;
  double hatve = 0;
  std::vector<Json> ozellikler;  ///< Of bolt, head washer, far washer and nut, those that are made.
  std::string not_;              ///< Tells the user why there is no nut.
  std::optional<double> gerek;   ///< The least length that carries the nut.
};

void to_json(Json& json, const TakimSonucu& takim);

/// Builds the model to measure the hole feature `delik`, and proposes features for the caller to add after it.
/// Throws KovexHata when there is no such hole or no fastener for it, and InvalidValue for a washer or nut kind of
/// another family.
TakimSonucu baglanti_takimi(const Json& model, const Kimlik& delik, const TakimIstegi& istek = {});

}  // namespace morvel::kovexcore
