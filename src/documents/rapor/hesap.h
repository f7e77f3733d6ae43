// The first half of a report: its steps, run in order. Internal to the library.
#pragma once

#include "documents/rapor/rapor.h"

namespace morvel::rapor {

/// What every step and every sheet works from.
struct Girdi {
  Bom& bom;
  const analiz::HammaddeAnalizi& ha;
  const profil::Profil& profil;
  const std::optional<std::filesystem::path>& cizim_klasoru;
  const RaporSecenekleri& secenekler;
};

/// Runs the chain from bar nesting to the quotation, and adds what it finds to the warnings of the parts list.
Sonuclar hesapla(const Girdi& g);

}  // namespace morvel::rapor
