// What a drawing is made with besides the body: the user's settings, and what the caller knows from the build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/drawing/kovexdraft/compose/parcalar.h"
#include "cad/drawing/kovexdraft/sheet/etiket.h"
#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovexcore {
struct AgPaketi;
}

namespace morvel::kovexdraft {

/// What the lower right quarter shows: the isometric view, or the flat pattern if there is one.
enum class SagAlt { izo, acinim };

struct ResimAyari {
  Kagit kagit = Kagit::a3;
  Dil dil = Dil::tr;
  bool gizli = true;        ///< Hidden lines.
  bool otomatik = true;     ///< Overall dimensions and hole callouts.
  bool kesit = false;       ///< The section A-A in place of the front view,
  double kesit_oran = 0.5;  ///< at this fraction of the depth.
  SagAlt sagalt = SagAlt::izo;
  bool balon = true;
  std::string malzeme;
  std::string boya;
  std::string cizen;
  int sayfa_no = 1;  ///< This sheet's number among the drawing's,
  int sayfa_sayisi = 1;
};

/// Reads the settings as the front end sends them. What is missing or unknown keeps its default, and only false itself
/// switches something off.
ResimAyari ayar_oku(const Json& ayar);

struct ResimEki {
  std::shared_ptr<const kovexcore::AgPaketi> ag;        ///< The display mesh, if it has been made.
  std::vector<kovexcore::GovdeKaydi> adlilar;           ///< For making it otherwise.
  kovexbase::KimlikTablosu<kovexcore::SacAcinimi> sac;  ///< Only the first is drawn.
  std::vector<kovexcore::DisliDelikKaydi> dislidelikler;
  /// The holes of the hole features, for callouts that say what each hole is.
  kovexbase::KimlikTablosu<std::vector<kovexcore::DelikBilgisi>> delikbilgi;
  std::vector<ParcaSatiri> parcalar;
  kovexbase::KimlikTablosu<kovexcore::IskeletKaydi> iskelet;
  std::vector<kovexcore::KaynakKaydi> kaynaklar;
};

}  // namespace morvel::kovexdraft
