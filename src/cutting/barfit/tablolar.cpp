// The bar list, the purchase list and the list of over-long parts.
#include <tuple>

#include "base/number.h"
#include "base/order.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "cutting/barfit/cikti.h"

namespace morvel::barfit {
namespace {

/// Every table starts with the material's type, section and grade.
Row satir(const GrupNest& grup, std::initializer_list<Cell> devami) {
  // `devami` must fill the rest of the table's headings in their order: 9 cells for BASLIKLAR, 7
  // for SATIN_BASLIKLAR and 5 for UZUN_BASLIKLAR.
  Row hucreler{grup.malzeme.tur, grup.malzeme.kesit, grup.malzeme.kalite};
  hucreler.insert(hucreler.end(), devami);
  return hucreler;
}

/// "2×P-1 (125), P-2 (73.5)"
std::string kesim_metni(const Cubuk& cubuk) {
  // Equal cuts are counted together even when others lie between them; one part at two lengths
  // gives two entries. The keys view the strings of `cubuk`, which outlives this map.
  OrderedMap<std::tuple<std::string_view, double>, int> adetler;
  for (const Kesim& kesim : cubuk.kesimler) ++adetler[{kesim.objekt_id, kesim.boy}];
  return text::join(adetler, ", ", [](const auto& girdi) {
    const auto& [objekt_id, boy] = girdi.first;
    return fmt::format("{}{} ({:g})", girdi.second > 1 ? fmt::format("{}×", girdi.second) : "", objekt_id, boy);
  });
}

Row cubuk_satiri(const GrupNest& grup, const Cubuk& cubuk) {
  const double kalan = cubuk.kalan_mm(grup.kerf);
  // The note tests the unrounded remainder: an end of 299.6 mm is shown as 300 but gets no note.
  // Ends of stock bars get none at any length.
  return satir(grup, {cubuk.no, cubuk.kaynak, num::round(cubuk.boy, 0), cubuk.kesimler.size(), kesim_metni(cubuk),
                      num::round(cubuk.kullanilan(), 0), num::round(kalan, 0), num::round(cubuk.kullanim() * 100, 1),
                      cubuk.standart() && kalan >= ARTIK_ASGARI_MM ? "artık stoğa eklenebilir" : ""});
}

// The remainder here is all bar length less all cuts, so it also holds trims and kerfs and exceeds
// the sum of the rows above. A 6000 mm bar with 5000 mm of cuts, trim 10 and kerf 3 shows 984 in
// its own row, but adds 1000 here.
Row toplam_satiri(const GrupNest& grup) {
  return satir(grup, {"TOPLAM", fmt::format("{} stok + {} standart", grup.stok_adet(), grup.standart_adet()),
                      num::round(grup.cubuk_mm(), 0),
                      order::sum(grup.cubuklar, [](const Cubuk& cubuk) { return cubuk.kesimler.size(); }),
                      fmt::format("fire %{:.1f}", grup.fire() * 100), num::round(grup.kesim_mm(), 0),
                      num::round(grup.cubuk_mm() - grup.kesim_mm(), 0), num::round((1 - grup.fire()) * 100, 1),
                      grup.uzun.empty() ? "" : fmt::format("{} parça standart boydan uzun", grup.uzun.size())});
}

// The weight comes from the unrounded metres and kg/m, so it can differ slightly from the product
// of the cells shown. Three bars of 6000 mm at 2.93 kg/m give 18 m and 52.7 kg.
Row alim_satiri(const GrupNest& grup, double boy, int adet, const std::string& not_) {
  const double metre = adet * boy / 1000;
  return satir(grup, {grup.malzeme.norm, num::round(boy, 0), adet, num::round(metre, 2), num::round(grup.kg_m, 3),
                      num::round(metre * grup.kg_m, 1), not_});
}

}  // namespace

std::vector<Row> barfit_satirlari(std::span<const GrupNest> sonuc) {
  std::vector<Row> satirlar;
  for (const GrupNest& grup : sonuc) {
    for (const Cubuk& cubuk : grup.cubuklar) satirlar.push_back(cubuk_satiri(grup, cubuk));
    satirlar.push_back(toplam_satiri(grup));
  }
  return satirlar;
}

std::vector<Row> satin_alma_listesi(std::span<const GrupNest> sonuc) {
  std::vector<Row> satirlar;
  for (const GrupNest& grup : sonuc) {
    // A group served wholly from stock needs no purchase line, though its over-long parts are
    // still listed below.
    if (grup.standart_adet() > 0) {
      const std::string not_ = grup.stok_adet() > 0 ? fmt::format("{} çubuk stoktan karşılandı", grup.stok_adet()) : "";
      // One line covers all bought bars, since each has the group's standard length.
      satirlar.push_back(alim_satiri(grup, grup.standart_boy, grup.standart_adet(), not_));
    }
    for (const UzunParca& uzun : grup.uzun) {
      const std::string not_ =
          fmt::format("ÖZEL BOY: {} {} standart {:g} mm'den uzun — özel boy sipariş ya da ekli imalat", uzun.objekt_id,
                      uzun.ad, grup.standart_boy);
      // The line takes the cut's own length: two pieces of 7500 mm are listed as 15 m.
      satirlar.push_back(alim_satiri(grup, uzun.boy, uzun.adet, not_));
    }
  }
  return satirlar;
}

std::vector<Row> uzun_parcalar(std::span<const GrupNest> sonuc) {
  std::vector<Row> satirlar;
  for (const GrupNest& grup : sonuc) {
    // The note depends on the group alone, so its parts share it.
    const std::string not_ = fmt::format(
        "standart boy {:g} mm; daha uzun stok çubuğu ekleyin ya da özel boy sipariş edin", grup.standart_boy);
    for (const UzunParca& uzun : grup.uzun) {
      satirlar.push_back(satir(grup, {uzun.objekt_id, uzun.ad, num::round(uzun.boy, 0), uzun.adet, not_}));
    }
  }
  return satirlar;
}

}  // namespace morvel::barfit
