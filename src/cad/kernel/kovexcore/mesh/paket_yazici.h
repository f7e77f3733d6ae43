// Writing placed blocks straight into the sections of a mesh package.
#pragma once

#include "cad/kernel/kovexcore/mesh/blok.h"
#include "cad/kernel/kovexcore/mesh/paket.h"

namespace morvel::kovexcore {

/// Adds one more instance of the block to the counts.
AgSayilari& operator+=(AgSayilari& sayilar, const Blok& blok);

class PaketYazici {
 public:
  /// Makes `baytlar` a package with room for exactly `toplam`, the sum of the blocks that will be written.
  PaketYazici(const AgSayilari& toplam, std::vector<std::byte>& baytlar) : bolumler_(ag_tampon(toplam, baytlar)) {}

  /// Appends the block at the rigid placement `yer`, turned inside out if `ters`, as part of body number `govde`.
  void yaz(const Blok& blok, const Affine3& yer, bool ters, int govde);

 private:
  void yuzleri_yaz(const BlokYuzleri& blok, const Affine3& yer, bool ters, int govde);
  void kenarlari_yaz(const BlokKenarlari& blok, const Affine3& yer, int govde);

  AgBolumleri bolumler_;
  AgSayilari yazilan_;
};

}  // namespace morvel::kovexcore
