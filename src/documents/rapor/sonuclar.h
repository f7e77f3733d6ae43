// The results of the report's steps, before they are laid out as sheets. They point into the Bom.
#pragma once

#include <vector>

#include "analysis/drawcheck/drawcheck.h"
#include "base/cell.h"
#include "costing/fiyat/fiyat.h"
#include "costing/gantt/gantt.h"
#include "costing/maliyet/maliyet.h"
#include "costing/operasyon/operasyon.h"
#include "costing/satinalma/satinalma.h"
#include "cutting/barfit/barfit.h"
#include "cutting/cutverify/satir.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/workorder/workorder.h"
#include "intake/baglanti/baglanti.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::rapor {

struct LevhaSonucu {
  NestingAyari ayar;  ///< What nesting ran with.
  std::vector<GrupSonucu> gruplar;
  cutverify::Satirlar kontrol;
  cutverify::Satirlar hesap;       ///< The made parts that nothing accounts for; among `kontrol` too.
  std::vector<Row> karsilastirma;  ///< True shape against boxes; empty when that was not tried, or failed.
};

/// Labour is always worked out both ways; the settings choose the one that is quoted.
struct Iscilik {
  double kg_gun = 0;
  double operasyon = 0;
  bool operasyon_bazli = false;

  double teklifteki() const { return operasyon_bazli ? operasyon : kg_gun; }
};

struct Sonuclar {
  std::vector<barfit::GrupNest> cubuklar;
  std::vector<satinalma::SatinalmaSatiri> satinalma;
  baglanti::CivataListesi civatalar;
  std::vector<Row> uretim;
  maliyet::MaliyetTablolari maliyet;
  std::vector<gantt::Gorev> gorevler;
  LevhaSonucu levhalar;
  operasyon::OperasyonSonucu operasyon;
  std::vector<Row> operasyon_ozeti;
  std::vector<workorder::WorkorderSatiri> is_emirleri;
  std::vector<fabtrack::FabtrackSatiri> weld_log;
  std::vector<drawcheck::CizimKontrol> cizimler;
  Iscilik iscilik;
  fiyat::TeklifSonucu teklif;
  std::vector<Row> teklif_tablosu;
};

}  // namespace morvel::rapor
