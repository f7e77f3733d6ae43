// Finding the header row and giving each item field its column. Internal to the library.
#pragma once

#include <span>

#include "intake/otomatik/otomatik.h"

namespace morvel::otomatik {

using tablo::MetinSatiri;
using MetinSatirlari = std::span<const MetinSatiri>;

/// How well a header names a field, from 0 to 3.01: an exact synonym beats a whole word, which beats a contained one.
double puan(std::string_view baslik, std::string_view alan);

/// Whether a text names some field exactly, or by a whole word that is not just one or two letters.
bool basliga_benzer(std::string_view metin);

struct Baslik {
  std::size_t satir = 0;
  MetinSatiri metinler = {};  ///< Empty when no row qualifies.
  double puan = 0;
};

/// The best of the first `azami` rows that names at least three fields, joined with the next row where that helps.
Baslik baslik_satiri(MetinSatirlari satirlar, std::size_t azami = 40);

/// Field → header text, the best scores first. A text serves one field at most.
MetinEslemi alan_esle(const MetinSatiri& basliklar);

/// The cells below the header in the first column headed `metin`; none when there is no such column.
std::vector<std::string> sutun(MetinSatirlari satirlar, const Baslik& baslik, std::string_view metin);

}  // namespace morvel::otomatik
