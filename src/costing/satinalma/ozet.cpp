// The purchase list summed by category and by supplier.
#include <algorithm>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "costing/satinalma/satinalma.h"

namespace morvel::satinalma {
namespace {

// Lines past this limit still count in a supplier's sums; only their part numbers are left out.
constexpr std::size_t kSayilanKalemler = 40;

struct Toplam {
  int kalem = 0;
  double adet = 0;
  double kg = 0;
  double tutar = 0;
  int fiyatsiz = 0;
  std::optional<int> en_uzun_teslim = {};

  Toplam& operator+=(const Toplam& diger) {
    kalem += diger.kalem;
    adet += diger.adet;
    kg += diger.kg;
    tutar += diger.tutar;
    fiyatsiz += diger.fiyatsiz;
    // Stays empty while no line gives a lead time, so that an unknown one does not show as 0 days.
    // Empty plus 12 gives max(12, 0) = 12, and adding an empty one after that keeps 12.
    if (diger.en_uzun_teslim) en_uzun_teslim = std::max(*diger.en_uzun_teslim, en_uzun_teslim.value_or(0));
    return *this;
  }

  Toplam yuvarlanmis() const {
    // The values go in by position, so they must follow the order of the fields.
    return {kalem, num::round(adet, 3), num::round(kg, 2), num::round(tutar, 2), fiyatsiz, en_uzun_teslim};
  }
};

// A line without a weight or an amount adds 0 to that sum. One whose price is missing or 0 counts
// as unpriced, which tells the reader that the amount is incomplete.
Toplam payi(const SatinalmaSatiri& satir) {
  return {.kalem = 1,
          .adet = satir.toplam_adet,
          .kg = satir.toplam_kg.value_or(0),
          .tutar = satir.tutar.value_or(0),
          .fiyatsiz = satir.birim_fiyat.value_or(0) == 0 ? 1 : 0,
          .en_uzun_teslim = satir.teslim_gun};
}

Row kategori_satiri(std::string_view ad, const Toplam& toplam) {
  return {ad, toplam.kalem, toplam.adet, toplam.kg, toplam.tutar, toplam.fiyatsiz, toplam.en_uzun_teslim};
}

}  // namespace

std::vector<Row> kategori_ozeti(std::span<const SatinalmaSatiri> satirlar) {
  if (satirlar.empty()) return {};
  OrderedMap<std::string, Toplam> kategoriler;
  for (const SatinalmaSatiri& satir : satirlar) kategoriler[satir.kategori] += payi(satir);

  std::vector<Row> tablo;
  Toplam genel;  // Of the rounded rows, so that the table adds up as it is shown.
  for (const auto& [ad, toplam] : kategoriler) {
    // Two categories of 1.004 kg each show 1.00, and the total then shows 2.00, where the
    // unrounded sum would show 2.01.
    const Toplam gosterilen = toplam.yuvarlanmis();
    tablo.push_back(kategori_satiri(ad, gosterilen));
    genel += gosterilen;
  }
  if (genel.en_uzun_teslim == 0) genel.en_uzun_teslim.reset();
  // Rounded once more, since adding rounded doubles can leave a tiny binary remainder.
  tablo.push_back(kategori_satiri("TOPLAM", genel.yuvarlanmis()));
  return tablo;
}

std::vector<Row> tedarikci_ozeti(std::span<const SatinalmaSatiri> satirlar) {
  struct Tedarikci {
    Toplam toplam;
    // Views into the caller's lines, which must outlive the grouping.
    std::vector<std::string_view> idler;
  };
  OrderedMap<std::string, Tedarikci> tedarikciler;
  for (const SatinalmaSatiri& satir : satirlar) {
    // All lines without a supplier share one row under this label.
    Tedarikci& tedarikci = tedarikciler[satir.tedarikci.empty() ? "(tedarikçi girilmedi)" : satir.tedarikci];
    tedarikci.toplam += payi(satir);
    if (tedarikci.idler.size() < kSayilanKalemler) tedarikci.idler.push_back(satir.objekt_id);
  }

  std::vector<Row> tablo;
  for (const auto& [ad, tedarikci] : tedarikciler) {
    const Toplam toplam = tedarikci.toplam.yuvarlanmis();
    tablo.push_back(
        {ad, toplam.kalem, toplam.adet, toplam.tutar, toplam.en_uzun_teslim, text::join(tedarikci.idler, "; ")});
  }
  return tablo;
}

}  // namespace morvel::satinalma
