// The parts table of a group. All lengths are in mm.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/order.h"
#include "base/text.h"
#include "cutting/cutsheet/grup.h"
#include "cutting/cutverify/cutverify.h"

namespace morvel::cutsheet {
namespace {

using cutdoc::Hiza;
using dxffile::Document;
namespace katman = cutdoc::katman;

// Draws the parts list of a group of sheets as a grid with a title above it. The pieces on all
// sheets are first gathered into one summary per part id, largest area first. The number of
// summaries fixes the height of the table, and the column widths fix its width. Grid, heading row
// and part rows are then placed from that one box, so a change to a column or to the row height
// moves lines and text together.
struct Kolon {
  std::string_view baslik;
  double genislik;
};

constexpr auto kKolonlar = std::to_array<Kolon>({
    {"No", 160},
    {"Parca No", 700},
    {"Ad", 1800},
    {"Adet", 260},
    {"En x Boy x t (mm)", 900},
    {"Bukum", 1700},
    {"Levha", 500},
});
constexpr double kSatirYuksekligi = 90;
constexpr double kHucreYazisi = 40;
constexpr double kHucrePayi = 30;
constexpr double kBaslikYazisi = 60;
constexpr double kBaslikAlti = 40;
// Applies to the cells of every row; names are already cut to the shorter kAdUzunlugu.
constexpr std::size_t kHucreUzunlugu = 60;
constexpr std::size_t kAdUzunlugu = 45;

using Hucreler = std::array<std::string, kKolonlar.size()>;

struct ParcaOzeti {
  std::string objekt_id;
  Vec2 ebat;  ///< The shorter side first.
  int adet = 0;
  // A set, so a sheet is listed once and in ascending order: two pieces on sheet 1 and one on
  // sheet 3 give adet 3 and "1, 3".
  std::set<int> levhalar = {};
};

std::vector<ParcaOzeti> parca_ozetleri(const GrupSonucu& grup) {
  OrderedMap<std::string, ParcaOzeti> ozetler;
  for (int no = 0; const Levha& levha : grup.levhalar) {
    ++no;
    for (const Yerlesim& yer : levha.parcalar) {
      const Box2 kutu = cutverify::gercek_kutu(yer);
      // The braces choose the overload of std::minmax that returns values. The one with two
      // arguments returns references, which would outlive temporaries passed to it.
      const auto [kisa, uzun] = std::minmax({kutu.width(), kutu.height()});
      // The first piece met sets the size of the part; later ones with the same id only add to the
      // count and the sheets.
      ParcaOzeti& ozet = ozetler.try_emplace(yer.objekt_id, ParcaOzeti{yer.objekt_id, {kisa, uzun}}).first->second;
      ++ozet.adet;
      ozet.levhalar.insert(no);
    }
  }
  // In whole mm², or the rounding noise of a piece's position would decide between equal parts.
  return order::sorted_descending(std::move(ozetler).values(),
                                  [](const ParcaOzeti& ozet) { return std::round(ozet.ebat.x * ozet.ebat.y); });
}

Hucreler parca_hucreleri(int no, const ParcaOzeti& ozet, const ParcaBilgisi& parca) {
  return {std::to_string(no),
          ozet.objekt_id,
          text::left(parca.ad, kAdUzunlugu),
          std::to_string(ozet.adet),
          ebat_metni(ozet.ebat, parca.kalinlik),
          parca.bukum ? parca.bukum->ozet() : "-",
          fmt::format("{}", fmt::join(ozet.levhalar, ", "))};
}

void izgarayi_ciz(Document& doc, const Box2& tablo, std::size_t satir_sayisi) {
  for (std::size_t sira = 0; sira <= satir_sayisi; ++sira) {
    // Lines are counted from the bottom edge, and one more than the rows is needed to close the
    // grid.
    const double y = tablo.min.y + static_cast<double>(sira) * kSatirYuksekligi;
    doc.add(dxffile::Line{{tablo.min.x, y}, {tablo.max.x, y}}, katman::BASLIK);
  }
  const auto dikey = [&](double x) { doc.add(dxffile::Line{{x, tablo.min.y}, {x, tablo.max.y}}, katman::BASLIK); };
  double x = tablo.min.x;
  dikey(x);
  // x keeps running across the columns, so each line closes one column and opens the next.
  for (const Kolon& kolon : kKolonlar) dikey(x += kolon.genislik);
}

/// Row 0 is the top one.
void satiri_yaz(Document& doc, const Box2& tablo, int sira, const Hucreler& hucreler, const char* layer) {
  // The middle of the row: row 0 lies 45 mm below the top edge and row 1 lies 135 mm below it.
  Vec2 konum{tablo.min.x + kHucrePayi, tablo.max.y - (sira + 0.5) * kSatirYuksekligi};
  for (std::size_t kolon = 0; kolon < kKolonlar.size(); ++kolon) {
    cutdoc::yazi(doc, text::left(hucreler[kolon], kHucreUzunlugu), kHucreYazisi, konum, {Hiza::kOrtaSol, layer});
    konum.x += kKolonlar[kolon].genislik;
  }
}

}  // namespace

Box2 tablo_ciz(Document& doc, const GrupSonucu& grup, const Parcalar& parcalar, Vec2 kose) {
  const auto ozetler = parca_ozetleri(grup);
  // One row more than the parts, for the headings.
  const std::size_t satir_sayisi = ozetler.size() + 1;
  // The table grows upwards from kose: three parts make four rows, a box of 6020 x 360 mm. The
  // title stands above this box and is not part of what is returned.
  const Box2 tablo{
      kose, kose + Vec2{order::sum(kKolonlar, &Kolon::genislik), static_cast<double>(satir_sayisi) * kSatirYuksekligi}};
  izgarayi_ciz(doc, tablo, satir_sayisi);
  cutdoc::yazi(doc, "PARCA LISTESI  " + grup.grup_etiketi(), kBaslikYazisi, {kose.x, tablo.max.y + kBaslikAlti},
               {Hiza::kSol, katman::BASLIK});

  Hucreler basliklar;
  std::ranges::transform(kKolonlar, basliklar.begin(), &Kolon::baslik);
  satiri_yaz(doc, tablo, 0, basliklar, katman::BASLIK);
  for (int no = 0; const ParcaOzeti& ozet : ozetler) {
    ++no;
    // Row 0 holds the headings, so the number shown in the first column is also the row index.
    // Without a record in parcalar the row still gives id, size, count and sheets, with an empty
    // name and "-" for the bends.
    satiri_yaz(doc, tablo, no, parca_hucreleri(no, ozet, parcalar.value_or(ozet.objekt_id, {})), katman::YAZI);
  }
  return tablo;
}

}  // namespace morvel::cutsheet
