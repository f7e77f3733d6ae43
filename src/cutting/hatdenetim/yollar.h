// A piece's entities as the outline check takes them, so that what it finds can be kept by what it looked at.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/digest.h"
#include "cutting/hatdenetim/hatdenetim.h"

namespace morvel::hatdenetim {

/// One entity of a piece: a curve by its chords and its layer, anything else by its type and place.
struct Yol {
  bool egri = false;
  std::string tur;
  std::string katman;
  Vec2 yer;  ///< Of what is no curve.
  Points2 noktalar;
};

std::vector<Yol> yollari_oku(std::span<const dxffile::Entity* const> varliklar);

/// The check of parca_denetle on the entities as read.
std::vector<Hata> yollari_denetle(std::span<const Yol> yollar, std::string_view dis_katman);

/// Adds to `ozet`, bit for bit, all that `yollari_oku` reads of the entities: their paths follow from it, so that a
/// piece is known by it without its curves being flattened.
void ozete_ekle(digest::Sha256& ozet, std::span<const dxffile::Entity* const> varliklar);

}  // namespace morvel::hatdenetim
