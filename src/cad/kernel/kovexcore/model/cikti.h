// What a build hands to its caller.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexcore/model/delik_kayitlari.h"
#include "cad/kernel/kovexcore/model/iskelet_kayitlari.h"
#include "cad/kernel/kovexcore/model/kayitlar.h"
#include "cad/kernel/kovexcore/model/montaj_kayitlari.h"
#include "cad/kernel/kovexcore/model/sac_kayitlari.h"
#include "cad/kovexparams/kovexparams.h"

namespace morvel::kovexcore {

/// The side results of a build: features write them into the context, and the output takes them over as they stand.
struct YanSonuclar {
  std::vector<KurHatasi> hatalar;  ///< Errors and warnings in order of occurrence.
  std::vector<GovdeKaydi> govdeler;
  KimlikTablosu<Json> duzlemler;  ///< Planes that were re-seated on faces; the front end writes them into its model.

  KimlikTablosu<std::vector<DelikBilgisi>> delikbilgi;  ///< By hole feature.
  std::vector<DisliDelikKaydi> dislidelikler;

  KimlikTablosu<SacAcinimi> sac;    ///< By base sheet or convert-to-sheet feature.
  KimlikTablosu<SacKaydi> sacveri;  ///< By base sheet feature.

  KimlikTablosu<IskeletKaydi> iskelet;  ///< By frame feature.
  std::vector<IskeletUyesi> iskelet_uyeler;
  std::vector<KaynakKaydi> kaynaklar;

  KimlikTablosu<BilesenPozu> pozlar;        ///< Of every component.
  KimlikTablosu<YerlesimListesi> yerlesim;  ///< Of those whose relations were applied.
  KimlikTablosu<IliskiDurumu> iliski_durum;
  MafsalDegerleri mafsal;  ///< The joint values with which the components were placed.
  /// The largest uncertainty of lengths, in mm, that a STEP file imported into the model declares; a STEP file written
  /// of the model declares it in turn, since the imported edges keep only to that.
  std::optional<double> belirsizlik_mm;

  void belirsizlik_ekle(std::optional<double> mm) {
    if (mm) belirsizlik_mm = std::max(belirsizlik_mm.value_or(0), *mm);
  }
};

/// A built model.
struct KurCiktisi : YanSonuclar {
  TopoDS_Shape govde;                                       ///< Null when no feature made a solid.
  std::vector<YuzeyKaydi> yuzeyler;                         ///< The surface bodies that no feature consumed.
  std::optional<kovexparams::DegiskenBilgisi> degiskenler;  ///< For a model with variables or configurations.

  /// Whether every feature was applied; there may still be warnings.
  bool hatasiz() const;
};

}  // namespace morvel::kovexcore
