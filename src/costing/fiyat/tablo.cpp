// Lays a finished quotation out as one table.
#include <fmt/core.h>

#include <tuple>
#include <vector>

#include "base/number.h"
#include "base/text.h"
#include "costing/fiyat/fiyat.h"

namespace morvel::fiyat {
namespace {

// Rounds the amounts of a calculated quotation and then appends its rows, section by section, to
// one vector. The rounding has to come first, because the sections take their amounts from the
// rounded record, while quantities, unit prices and notes come straight from the result. The
// material and purchasing sections pair the two by index, so both must stem from the same result.
// A filled row holds label, quantity, unit, unit price, amount and note in that order, and a
// default row separates sections.
constexpr std::size_t kFiyatsizNotuUzunlugu = 500;

Row baslik(std::string_view ad) { return {ad, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""}; }

Row tutar_satiri(std::string_view ad, double tutar, std::string_view not_ = {}) {
  return {ad, std::nullopt, std::nullopt, std::nullopt, tutar, not_};
}

/// The amounts of the table rounded from the price down, each total into its rows by largest remainder, so that
/// every total that the table shows is the sum of the rows that it shows.
struct Yuvarlanmis {
  double teklif = 0, toplam_maliyet = 0, kar = 0, direkt = 0, genel_gider = 0;
  double hammadde = 0, satinalma = 0, iscilik = 0, ambalaj = 0, nakliye = 0;
  std::vector<double> hammadde_satirlari, satinalma_satirlari;
};

std::vector<double> paylastir(double toplam, std::initializer_list<double> paylar) {
  return num::round_to_total(std::vector<double>(paylar), toplam, KURUS_BASAMAGI);
}

template <typename Satir>
std::vector<double> satirlari_paylastir(double toplam, const std::vector<Satir>& satirlar) {
  std::vector<double> tutarlar;
  for (const Satir& satir : satirlar) tutarlar.push_back(satir.tutar);
  return num::round_to_total(tutarlar, toplam, KURUS_BASAMAGI);
}

// Works downwards: the price is rounded first, and every later split divides a total that is
// already rounded. With two decimals, a cost of 100.004 and a profit of 10.003 give a price of
// 110.01, though rounded alone they would show 100.00 and 10.00. The missing cent goes to the
// cost, which has the larger remainder, so the table shows 100.01 and 10.00.
Yuvarlanmis yuvarla(const TeklifSonucu& s) {
  Yuvarlanmis y{.teklif = num::round(s.teklif, KURUS_BASAMAGI)};
  const auto fiyat = paylastir(y.teklif, {s.toplam_maliyet, s.kar});
  // The shares come back in the order in which they went in, so the names here must follow the
  // order of the list above.
  std::tie(y.toplam_maliyet, y.kar) = std::pair(fiyat[0], fiyat[1]);
  const auto maliyet = paylastir(y.toplam_maliyet, {s.direkt, s.genel_gider});
  std::tie(y.direkt, y.genel_gider) = std::pair(maliyet[0], maliyet[1]);
  const auto direkt =
      paylastir(y.direkt, {s.hammadde_tutar, s.satinalma_tutar, s.iscilik_tutar, s.ambalaj_tutar, s.nakliye_tutar});
  std::tie(y.hammadde, y.satinalma, y.iscilik, y.ambalaj, y.nakliye) =
      std::tuple(direkt[0], direkt[1], direkt[2], direkt[3], direkt[4]);
  // The section total is already a rounded share of the direct cost, so the rows are fitted to it
  // and not to their own sum.
  y.hammadde_satirlari = satirlari_paylastir(y.hammadde, s.hammadde);
  y.satinalma_satirlari = satirlari_paylastir(y.satinalma, s.satinalma);
  return y;
}

void hammadde_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s, const Yuvarlanmis& y) {
  tablo.push_back(baslik("HAMMADDE"));
  for (std::size_t i = 0; i < s.hammadde.size(); ++i) {
    const HammaddeTutari& satir = s.hammadde[i];
    tablo.push_back({satir.ad(), satir.miktar, satir.birim, satir.birim_fiyat, y.hammadde_satirlari[i], satir.kaynak});
  }
  tablo.push_back(tutar_satiri("Hammadde toplamı", y.hammadde));
}

void satinalma_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s, const Yuvarlanmis& y) {
  tablo.push_back(baslik("SATINALMA"));
  for (std::size_t i = 0; i < s.satinalma.size(); ++i) {
    const SatinalmaTutari& satir = s.satinalma[i];
    // A purchased line carries no source text, so a unit price of 0 is what selects the note about
    // the missing price.
    tablo.push_back({satir.objekt_id + " " + satir.ad, satir.adet, "PC", satir.birim_fiyat, y.satinalma_satirlari[i],
                     satir.birim_fiyat != 0 ? "" : FIYAT_YOK});
  }
  tablo.push_back(tutar_satiri("Satınalma toplamı", y.satinalma));
}

void fiyat_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s, const TeklifParametreleri& p, const Yuvarlanmis& y) {
  tablo.push_back(tutar_satiri("İşçilik", y.iscilik, p.iscilik_notu));
  const auto kiloyla = [&](std::string_view ad, double fiyat_kg, double tutar) {
    // Without a price per kg the row is left out. Its amount in the quotation is weight times that
    // price, hence 0, so the direct cost still adds up from the rows shown.
    if (fiyat_kg == 0) return;
    std::string not_ = "toplam ağırlık × para/kg";
    // Items of unknown weight add nothing to the weight charged here, so the note names them
    // beside the formula.
    if (const std::string disinda = agirligi_bilinmeyenler(s.agirliksiz_satinalma, s.agirliksiz_hammadde_kalemi);
        !disinda.empty())
      not_ += "; " + disinda;
    tablo.push_back({ad, s.toplam_kg, "kg", fiyat_kg, tutar, std::move(not_)});
  };
  kiloyla("Ambalaj", p.ambalaj_fiyat_kg, y.ambalaj);
  kiloyla("Nakliye", p.nakliye_fiyat_kg, y.nakliye);

  std::string direkt_notu = "hammadde + satınalma + işçilik";
  // This tests the amounts, not the prices: with a price per kg but a total weight of 0 the row
  // above appears, yet the note does not mention it.
  if (s.ambalaj_tutar != 0 || s.nakliye_tutar != 0) direkt_notu += " + ambalaj/nakliye";
  tablo.push_back(tutar_satiri("Direkt maliyet", y.direkt, direkt_notu));
  tablo.push_back(tutar_satiri(fmt::format("Genel gider (%{:g})", p.genel_gider_orani), y.genel_gider));
  tablo.push_back(tutar_satiri("TOPLAM MALİYET", y.toplam_maliyet, p.para_birimi));
  tablo.push_back(tutar_satiri(fmt::format("Kâr (%{:g})", p.kar_marji), y.kar));
  tablo.push_back(tutar_satiri("TEKLİF FİYATI", y.teklif, p.para_birimi));
}

void fiyatsizlar_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s) {
  std::vector<std::string> adlar = s.fiyatsiz_hammadde;
  adlar.insert(adlar.end(), s.fiyatsiz_satinalma.begin(), s.fiyatsiz_satinalma.end());
  // Returns before the separator is added, so a complete quotation does not end in an empty row.
  if (adlar.empty() && s.yapilmayanlar.empty()) return;
  tablo.emplace_back();
  if (!adlar.empty()) {
    // The quantity cell counts every name, even when the joined text is cut at the length limit.
    tablo.push_back({"Fiyatı girilmemiş kalemler", adlar.size(), "", std::nullopt, std::nullopt,
                     text::left(text::join(adlar, "; "), kFiyatsizNotuUzunlugu)});
  }
  if (!s.yapilmayanlar.empty()) {
    tablo.push_back({"Teklife girmeyen parçalar (ne kesilir ne satın alınır)", s.yapilmayanlar.size(), "", std::nullopt,
                     std::nullopt, text::left(text::join(s.yapilmayanlar, "; "), kFiyatsizNotuUzunlugu)});
  }
}

}  // namespace

std::vector<Row> teklif_tablosu(const TeklifSonucu& s, const TeklifParametreleri& p, double kok_adet) {
  // Must precede the sections, which index into the row amounts it prepares.
  const Yuvarlanmis y = yuvarla(s);
  std::vector<Row> tablo;
  hammadde_bolumu(tablo, s, y);
  tablo.emplace_back();
  satinalma_bolumu(tablo, s, y);
  tablo.emplace_back();
  fiyat_bolumu(tablo, s, p, y);
  // 0 would divide by zero, and for 1 the row would repeat the price above it.
  if (kok_adet != 0 && kok_adet != 1) {
    // If this is the quantity that the total was built on, the division gives back the rounded
    // unit price: 999.99 for 3 pieces shows 333.33.
    tablo.push_back(tutar_satiri("Teklif fiyatı / adet", num::round(s.teklif / kok_adet, KURUS_BASAMAGI),
                                 fmt::format("{:g} adet", kok_adet)));
  }
  fiyatsizlar_bolumu(tablo, s);
  return tablo;
}

}  // namespace morvel::fiyat
