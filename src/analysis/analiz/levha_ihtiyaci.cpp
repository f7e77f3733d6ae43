// The plate need: how many standard sheets the areas of the sheet parts come to, before any nesting.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "analysis/analiz/ayarlar.h"
#include "base/number.h"

namespace morvel::analiz {
namespace {

constexpr double kNestingPayi = 0.1;
constexpr double kDxfYoksaFire = 0.25;
/// Keeps an area of exactly so many sheets from being rounded up to one more.
constexpr double kLevhaToleransi = 1e-9;

struct LevhaEbadi {
  double en = 0;
  double boy = 0;
  std::string ad;  ///< "1500x3000", with the numbers as the settings hold them.
};

/// The sheet parts of one thickness and grade. Areas are in m².
struct Toplamlar {
  double adet = 0;
  // Counts the lines added, whatever their quantity, while `adet` sums the pieces.
  int kayit = 0;
  double brut = 0;
  double net = 0;
  int dxfsiz = 0;
  double max_en = 0;
  double max_boy = 0;

  // Areas are weighted by the pieces that the product needs. Without a box the gross area is
  // estimated from the net: 2 m² at a share of 0.25 counts as 2.5 m². Such a part leaves the two
  // maxima as they were, so it has no say in whether a sheet is too small.
  void ekle(const SacParca& sac, double dxf_yoksa_fire) {
    adet += sac.adet();
    ++kayit;
    net += sac.net_m2 * sac.adet();
    if (sac.ebat) {
      brut += sac.ebat->alan_m2() * sac.adet();
      max_en = std::max(max_en, sac.ebat->en_mm);
      max_boy = std::max(max_boy, sac.ebat->boy_mm);
    } else {
      brut += sac.net_m2 * sac.adet() * (1 + dxf_yoksa_fire);
      ++dxfsiz;
    }
  }
};

LevhaEbadi levha_ebadi(const Json& cift) {
  const std::vector<double> kenarlar = json::to_reals(cift);
  // Written as a negated "greater than zero" so that a NaN side is refused along with zero and
  // negative ones.
  if (kenarlar.size() != 2 || !(kenarlar[0] > 0 && kenarlar[1] > 0)) {
    throw InvalidValue("Levha ebadı iki pozitif sayı olmalı: {}", json::repr(cift));
  }
  return {kenarlar[0], kenarlar[1], json::to_text(cift[0]) + "x" + json::to_text(cift[1])};
}

std::vector<LevhaEbadi> levha_ebatlari(const HammaddeAnalizi& a) {
  std::vector<LevhaEbadi> ebatlar;
  for (const Json& cift : a.levha_ebatlari_mm()) ebatlar.push_back(levha_ebadi(cift));
  return ebatlar;
}

// Divides the area needed by the sheet's and rounds up: 9 m² on 1500 × 3000 (4.5 m²) takes 2
// sheets, 9.1 m² takes 3. This goes by area alone and says nothing of how the parts lie on the
// sheet.
Cell levha_adedi(const LevhaEbadi& levha, const Toplamlar& grup, double gerekli_m2) {
  const double levha_m2 = levha.en * levha.boy / kKareMetreMm2;
  const int adet = gerekli_m2 > 0 ? num::ceil_int(gerekli_m2 / levha_m2 - kLevhaToleransi) : 0;
  const auto [kisa, uzun] = std::minmax(levha.en, levha.boy);
  // The two maxima may come from different parts. When either exceeds its side, the count is kept
  // but the cell becomes text instead of a number.
  if (grup.max_boy > uzun || grup.max_en > kisa) return fmt::format("{} (sığmaz)", adet);
  return adet;
}

// A maximum of zero means that no part of the group had a box, so the cell stays empty.
Cell sifirsa_bos(double deger) { return deger != 0 ? Cell(deger) : Cell(); }

}  // namespace

std::vector<Row> levha_ihtiyaci(const HammaddeAnalizi& a) {
  const std::vector<LevhaEbadi> ebatlar = levha_ebatlari(a);
  const double pay = json::if_present(a.ayar(), "nesting_payi").real_or(kNestingPayi);
  const double fire = json::if_present(a.ayar(), "dxf_yoksa_fire").real_or(kDxfYoksaFire);

  // The map's key order is the table's row order: by thickness, then by grade key, with parts of
  // unknown thickness first, as 0.
  std::map<std::pair<double, std::string>, Toplamlar> gruplar;
  for (const SacParca& sac : a.sac_parcalar) {
    // One grade under two names is one material to buy.
    gruplar[{sac.malzeme.kalinlik.value_or(0), kalite::kalite_anahtari(sac.malzeme.kalite)}].ekle(sac, fire);
  }

  std::vector<Row> tablo;
  for (const auto& [anahtar, grup] : gruplar) {
    const auto& [kalinlik, kalite] = anahtar;
    // Kept unrounded, since the weight and the sheet counts are worked out from it; rounding
    // happens only in the cells. A gross area of 2 m² with a share of 0.1 needs 2.2 m².
    const double gerekli_m2 = grup.brut * (1 + pay);
    Row satir{kalinlik != 0 ? Cell(kalinlik) : Cell(0),
              kalite,
              num::round(grup.adet, 3),
              grup.kayit,
              num::round(grup.net, 3),
              num::round(grup.brut, 3),
              num::round(gerekli_m2, 3),
              num::round(gerekli_m2 * kalinlik * yogunluk(a.ayar(), kalite), 1),
              sifirsa_bos(grup.max_en),
              sifirsa_bos(grup.max_boy)};
    // One cell for each sheet size, between the fixed columns and the last one. levha_basliklari
    // builds its headings in the same order, so a column added or moved here must change there
    // too.
    for (const LevhaEbadi& levha : ebatlar) satir.push_back(levha_adedi(levha, grup, gerekli_m2));
    satir.push_back(grup.dxfsiz);
    tablo.push_back(std::move(satir));
  }
  return tablo;
}

std::vector<std::string> levha_basliklari(const HammaddeAnalizi& a) {
  std::vector<std::string> basliklar{"Kalınlık mm",
                                     "Kalite",
                                     "Parça adedi",
                                     "Farklı parça",
                                     "Net m² (BOM)",
                                     "Brüt m² (DXF kutu)",
                                     "Gerekli m² (+nesting payı)",
                                     "Gerekli kg (teorik)",
                                     "En büyük en mm",
                                     "En büyük boy mm"};
  for (const LevhaEbadi& levha : levha_ebatlari(a)) basliklar.push_back("Levha " + levha.ad + " adet");
  basliklar.push_back("DXF'siz parça");
  return basliklar;
}

}  // namespace morvel::analiz
