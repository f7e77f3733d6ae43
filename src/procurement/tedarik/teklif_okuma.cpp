// Reading the workbook that a supplier filled in. It is a stranger's file: its size is bounded, and only the cells that
// exist are visited.
#include <map>

#include "base/number.h"
#include "base/text.h"
#include "formats/xlsx/reader.h"
#include "procurement/tedarik/etiketler.h"
#include "procurement/tedarik/talep.h"

namespace morvel::tedarik {
namespace {

/// Unpacked; room for tens of thousands of lines.
constexpr std::size_t AZAMI_KITAP_BAYT = std::size_t{32} << 20;
/// The headings must stand no lower than this.
constexpr int SON_BASLIK_SATIRI = 60;

constexpr int ETIKET_SUTUNU = 1;
constexpr int DEGER_SUTUNU = 2;

std::string hucre_metni(const Cell& hucre) { return hucre.truthy() ? text::trim(hucre.to_text()) : ""; }
std::string hucre_metni(const xlsx::Value& deger) { return hucre_metni(xlsx::to_cell(deger)); }

struct Tablo {
  int baslik_satiri = 0;
  std::map<Etiket, int> sutunlar;
};

/// Finds the heading row, and notes the request and the supplier that are named on the way down to it.
Tablo tabloyu_bul(const xlsx::Sheet& yaprak, TeklifOkuma& okuma) {
  for (int satir = 1; satir <= SON_BASLIK_SATIRI; ++satir) {
    const auto etiket = etiket_coz(hucre_metni(yaprak.value({satir, ETIKET_SUTUNU})));
    if (etiket == Etiket::kTalepNo) okuma.talep_no = hucre_metni(yaprak.value({satir, DEGER_SUTUNU}));
    if (etiket == Etiket::kTedarikci) okuma.tedarikci = hucre_metni(yaprak.value({satir, DEGER_SUTUNU}));

    Tablo tablo{.baslik_satiri = satir};
    for (const xlsx::FilledCell& hucre : yaprak.row(satir)) {
      if (const auto baslik = etiket_coz(hucre_metni(hucre.value))) tablo.sutunlar[*baslik] = hucre.at.column;
    }
    if (tablo.sutunlar.contains(Etiket::kAnahtar) && tablo.sutunlar.contains(Etiket::kFiyat)) return tablo;
  }
  throw InvalidValue("Bu dosya bir teklif talebi şablonu değil (Anahtar / Birim fiyat sütunları bulunamadı)");
}

void satiri_oku(const xlsx::Sheet& yaprak, const Tablo& tablo, int satir, TeklifOkuma& okuma) {
  const auto hucre = [&](Etiket baslik) {
    const auto sutun = tablo.sutunlar.find(baslik);
    return sutun == tablo.sutunlar.end() ? Cell() : xlsx::to_cell(yaprak.value({satir, sutun->second}));
  };
  const std::string anahtar = hucre_metni(hucre(Etiket::kAnahtar));
  if (anahtar.empty()) return;

  double fiyat = 0;
  std::optional<double> termin;
  try {
    fiyat = sayi(hucre(Etiket::kFiyat)).value_or(0);
    termin = termin_oku(hucre(Etiket::kTermin));
  } catch (const InvalidValue& hata) {
    okuma.uyarilar.push_back(fmt::format("Satır {}: {}", satir, hata.what()));
    return;
  }
  if (fiyat <= 0) return;

  // The quantity is ours and not an input, so one that reads as no number is only left unchecked.
  try {
    if (const auto miktar = sayi(hucre(Etiket::kMiktar))) okuma.miktarlar.set(anahtar, *miktar);
  } catch (const InvalidValue&) {
  }
  TeklifSatiri teklif{.fiyat = fiyat, .para = para(hucre(Etiket::kPb)), .not_ = hucre_metni(hucre(Etiket::kNot))};
  if (termin && *termin < 0) {
    okuma.uyarilar.push_back(fmt::format("Satır {}: negatif termin yok sayıldı", satir));
  } else if (termin) {
    teklif.termin = num::round_int(*termin);
  }
  okuma.satirlar.set(anahtar, std::move(teklif));
}

}  // namespace

TeklifOkuma teklif_excel_oku(const std::filesystem::path& yol) {
  std::vector<xlsx::Sheet> yapraklar = xlsx::read(yol, {.max_bytes = AZAMI_KITAP_BAYT});
  const xlsx::Sheet yaprak = yapraklar.empty() ? xlsx::Sheet() : std::move(yapraklar.front());

  TeklifOkuma okuma;
  const Tablo tablo = tabloyu_bul(yaprak, okuma);
  for (const int satir : yaprak.filled_rows()) {
    if (satir > tablo.baslik_satiri) satiri_oku(yaprak, tablo, satir, okuma);
  }
  return okuma;
}

}  // namespace morvel::tedarik
