// Small cutting jobs: a raw-material analysis put together by hand.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "analysis/analiz/kayit.h"
#include "base/vec.h"

namespace morvel::test {

struct SacSatiri {
  std::string id = "P";
  double en = 0;  ///< 0 for a part without a cut size.
  double boy = 0;
  double adet = 1;
  double kalinlik = 5;
  std::string kalite = "S235JR";
  std::optional<std::filesystem::path> dxf = {};
};

struct KesimSatiri {
  std::string id = "P";
  double boy = 0;
  double adet = 1;
  std::string rev = {};
  std::string kalite = "S235JR";
};

/// Owns the items that its analysis points to. A part is named "Parça" and its number.
class KesimIsi {
 public:
  KesimIsi& sac(const SacSatiri& satir);
  /// A cut of the tube 40x40x3, which weighs 3.3 kg/m.
  KesimIsi& kesim(const KesimSatiri& satir);

  analiz::HammaddeAnalizi ha;

 private:
  const Kalem* parca(const std::string& id, const std::string& rev, double adet);

  Bom bom_;
};

/// An L, a triangle or a disc, by `sira` modulo 3, within the box from the origin to (en, boy).
Points2 ornek_kontur(int sira, double en, double boy);

}  // namespace morvel::test
