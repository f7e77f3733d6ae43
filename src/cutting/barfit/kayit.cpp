// The figures that follow from a bar nesting result.
#include "cutting/barfit/kayit.h"

#include <algorithm>

#include "base/order.h"
#include "base/text.h"

namespace morvel::barfit {

double Cubuk::kullanilan() const { return order::sum(kesimler, &Kesim::boy); }

// Includes the start trim and the kerfs, which are part of each `x`, and relies on the cuts being
// in sawing order. Trim 10, kerf 3 and cuts of 2000 and 3000 end at 5013.
double Cubuk::kalan() const { return kesimler.empty() ? 0.0 : kesimler.back().x + kesimler.back().boy; }

// For that bar at 6000 this gives 984. An exact fill would give minus one kerf, hence the floor at
// 0.
double Cubuk::kalan_mm(double kerf) const { return std::max(0.0, boy - kalan() - (kesimler.empty() ? 0.0 : kerf)); }

double Cubuk::kullanim() const { return boy == 0 ? 0.0 : kullanilan() / boy; }

int GrupNest::standart_adet() const { return static_cast<int>(std::ranges::count_if(cubuklar, &Cubuk::standart)); }

int GrupNest::stok_adet() const { return static_cast<int>(cubuklar.size()) - standart_adet(); }

double GrupNest::kesim_mm() const { return order::sum(cubuklar, &Cubuk::kullanilan); }

double GrupNest::cubuk_mm() const { return order::sum(cubuklar, &Cubuk::boy); }

// Trim, kerfs and ends all count as waste here.
double GrupNest::fire() const {
  const double toplam = cubuk_mm();
  return toplam == 0 ? 0.0 : 1 - kesim_mm() / toplam;
}

std::string GrupNest::ad() const { return text::trim(text::join({malzeme.tur, malzeme.kesit, malzeme.kalite}, " ")); }

}  // namespace morvel::barfit
