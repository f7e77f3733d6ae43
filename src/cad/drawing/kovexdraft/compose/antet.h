// The title block that every sheet of a drawing carries in its frame's lower right corner. Internal to the composers.
#pragma once

#include "cad/drawing/kovexdraft/compose/ayar.h"
#include "cad/drawing/kovexdraft/sheet/pafta.h"

namespace morvel::kovexdraft {

/// In paper mm.
inline constexpr Vec2 ANTET_BOYU{180, 32};

/// The title block on that paper.
constexpr Box2 antet_kutusu(Kagit kagit) {
  const Box2 dis = cerceve(kagit);
  return {{dis.max.x - ANTET_BOYU.x, dis.min.y}, {dis.max.x, dis.min.y + ANTET_BOYU.y}};
}

/// What a sheet's title block says besides what the model and the settings give.
struct AntetDegerleri {
  std::string agirlik;  ///< With its unit, or empty for a dash.
  std::string olcek;
};

/// The title block's outline, where it meets the frame's inside.
void antet_cercevesi_ciz(Pafta& pafta, Kagit kagit);

/// Fills the title block: the model's name and number, and the sheet's number among the drawing's.
void antet_ciz(Pafta& pafta, const Json& model, const ResimAyari& ayar, const AntetDegerleri& degerler);

}  // namespace morvel::kovexdraft
