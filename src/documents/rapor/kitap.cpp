// The report as a workbook: each sheet's main table, the tables below it, and the Gantt chart drawn in cells.
#include <algorithm>
#include <type_traits>
#include <utility>

#include "documents/rapor/rapor.h"
#include "model/sayfa/yazici.h"

namespace morvel::rapor {
namespace {

/// The days' short names from Monday on, in the report's language.
constexpr std::array<const char*, 7> GUN_ADLARI{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
constexpr std::array<const char*, 7> GUN_ADLARI_EN{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr double GUN_SUTUNU_GENISLIGI = 3.2;
/// Room for a date turned upright, in points: a row of the default height shows only its day.
constexpr double TARIH_SATIRI_YUKSEKLIGI = 40;
constexpr xlsx::Font GUN_ADI_YAZISI{.size = 8, .colour = 0x6B7685};
constexpr xlsx::Colour CUBUK_KENARI = 0xD9DEE6;
/// A bar that reaches no further than this into a day, in days, merely touches it.
constexpr double GUN_PAYI = 1e-9;

/// Writes a titled table one empty row below all that is there, and gives the row of its headings.
/// A table without rows leaves no trace. Where the rows may be taken, their cells are left with no value.
template <class Satir>
std::optional<int> ek_tablo_yaz(xlsx::Worksheet& yaprak, const std::string& baslik,
                                std::span<const std::string> basliklar, std::span<Satir> satirlar) {
  if (satirlar.empty()) return std::nullopt;
  const int baslik_satiri = yaprak.last_row() + 3;
  yaprak.set({baslik_satiri - 1, 1}, baslik, {.font = xlsx::Font{.bold = true}});
  yaprak.set_row(baslik_satiri, basliklar, {.font = sayfa::BASLIK_YAZI, .fill = sayfa::BASLIK_DOLGU});
  int satir_no = baslik_satiri;
  for (Satir& satir : satirlar) {
    if constexpr (std::is_const_v<Satir>) {
      yaprak.set_row(++satir_no, satir);
    } else {
      yaprak.set_row(++satir_no, std::move(satir));
    }
  }
  return baslik_satiri;
}

void gun_sutunu_ac(xlsx::Worksheet& yaprak, xlsx::Address baslik, Date gun, bool ingilizce) {
  yaprak.set(baslik, gun.format("%d.%m"),
             {.font = sayfa::BASLIK_YAZI,
              .fill = sayfa::BASLIK_DOLGU,
              .alignment = xlsx::Alignment{.horizontal = xlsx::Horizontal::kCentre, .rotation = 90}});
  yaprak.set({baslik.row - 1, baslik.column}, std::string((ingilizce ? GUN_ADLARI_EN : GUN_ADLARI)[gun.weekday()]),
             {.font = GUN_ADI_YAZISI});
  yaprak.set_column_width(baslik.column, GUN_SUTUNU_GENISLIGI);
}

/// One narrow column for each working day, as far as the worksheet has columns, and each task's days in the colour of
/// its lane. Day `n` is the interval from `n` to `n + 1`.
void gantt_ciz(xlsx::Worksheet& yaprak, int baslik_satiri, int ilk_sutun, const GanttVerisi& g) {
  const int gun_sayisi = std::min<std::ptrdiff_t>(std::ssize(g.gunler), xlsx::kMaxColumn - ilk_sutun + 1);
  for (int gun = 0; gun < gun_sayisi; ++gun)
    gun_sutunu_ac(yaprak, {baslik_satiri, ilk_sutun + gun}, g.gunler[gun], g.ingilizce);
  if (gun_sayisi > 0) yaprak.set_row_height(baslik_satiri, TARIH_SATIRI_YUKSEKLIGI);

  for (const GanttCubugu& cubuk : g.cubuklar) {
    const xlsx::Style bicem{.fill = sayfa::hat_rengi(cubuk.hat), .border = CUBUK_KENARI};
    for (int gun = 0; gun < gun_sayisi && gun < cubuk.bit_gun - GUN_PAYI; ++gun) {
      if (gun + 1 > cubuk.bas_gun + GUN_PAYI) yaprak.restyle({baslik_satiri + 1 + cubuk.satir, ilk_sutun + gun}, bicem);
    }
  }
  // The frozen row would show the summary's headings above the chart.
  yaprak.set_frozen_panes(std::nullopt);
}

/// `S` is `const Sayfa` where the sheet is copied into the workbook and `Sayfa` where its rows are taken.
template <class S>
void sayfayi_yaz(xlsx::Worksheet& yaprak, S& s) {
  using Satir = std::conditional_t<std::is_const_v<S>, const Row, Row>;
  if constexpr (std::is_const_v<S>) {
    sayfa::yaz(yaprak, s);
  } else {
    sayfa::tasiyarak_yaz(yaprak, s);
  }
  const std::optional<int> baslik_satiri =
      ek_tablo_yaz(yaprak, s.ek_baslik, s.ek_basliklar, std::span<Satir>(s.ek_satirlar));
  if (baslik_satiri && s.gantt && !s.gantt->gunler.empty())
    gantt_ciz(yaprak, *baslik_satiri, static_cast<int>(s.ek_basliklar.size()) + 2, *s.gantt);
  ek_tablo_yaz(yaprak, s.ek2_baslik, s.ek2_basliklar, std::span<Satir>(s.ek2_satirlar));
  for (auto& tablo : s.ekler) ek_tablo_yaz(yaprak, tablo.baslik, tablo.basliklar, std::span<Satir>(tablo.satirlar));
}

/// The rows of a sheet whose cells the workbook took.
void satirlari_birak(Sayfa& s) {
  std::vector<Row>().swap(s.satirlar);
  std::vector<Row>().swap(s.ek_satirlar);
  std::vector<Row>().swap(s.ek2_satirlar);
  std::vector<EkTablo>().swap(s.ekler);
}

}  // namespace

// Each sheet is filled only as the writer comes to it and let go once written: a long list's report holds one sheet
// of the workbook at a time beside its rows.
std::filesystem::path rapor_yaz(std::span<const Sayfa> sayfalar, const std::filesystem::path& cikti,
                                std::span<const Sayfa> yerine) {
  xlsx::Workbook kitap;
  std::vector<const Sayfa*> yazilanlar;
  for (const Sayfa& s : sayfalar) {
    const auto yenisi = std::ranges::find(yerine, s.ad, &Sayfa::ad);
    yazilanlar.push_back(yenisi == yerine.end() ? &s : &*yenisi);
    kitap.add_sheet(yazilanlar.back()->ad);
  }
  std::move(kitap).save(cikti, [&](std::size_t i, xlsx::Worksheet& yaprak) { sayfayi_yaz(yaprak, *yazilanlar[i]); });
  return cikti;
}

// The same, letting go of each sheet's rows once the workbook has taken them.
std::filesystem::path rapor_yaz(std::vector<Sayfa>&& sayfalar, const std::filesystem::path& cikti) {
  xlsx::Workbook kitap;
  for (const Sayfa& s : sayfalar) kitap.add_sheet(s.ad);
  std::move(kitap).save(cikti, [&](std::size_t i, xlsx::Worksheet& yaprak) {
    sayfayi_yaz(yaprak, sayfalar[i]);
    satirlari_birak(sayfalar[i]);
  });
  return cikti;
}

std::filesystem::path rapor_yaz(Bom& bom, const profil::Profil& profil, const std::filesystem::path& cikti,
                                const std::optional<std::filesystem::path>& cizim_klasoru,
                                const RaporSecenekleri& secenekler) {
  return rapor_yaz(rapor_verisi(bom, profil, cizim_klasoru, secenekler), cikti);
}

}  // namespace morvel::rapor
