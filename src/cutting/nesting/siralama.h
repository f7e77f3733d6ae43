// The orders in which the trials take the pieces. Internal to this library.
#pragma once

#include <cstdint>
#include <random>

#include "cutting/nesting/raf.h"

namespace morvel::nesting {

/// The pieces for trial number `deneme`, from 0, largest first: by area, longer side, shorter side and perimeter, and
/// from then on by an area that a Karistirici has blurred.
Parcalar deneme_sirasi(const Parcalar& parcalar, int deneme);

/// Factors from 0.6 to 1 that are the same on every run and platform.
class Karistirici {
 public:
  explicit Karistirici(std::uint32_t tohum);

  double carpan();

 private:
  std::mt19937 uretec_;
};

}  // namespace morvel::nesting
