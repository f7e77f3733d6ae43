// The profile cut list: the lengths sawn from each material, and the standard bars that they take.
#include <map>
#include <span>

#include "analysis/analiz/analiz.h"
#include "analysis/analiz/birlesik.h"
#include "analysis/analiz/first_fit.h"
#include "base/number.h"
#include "base/order.h"

namespace morvel::analiz {
namespace {

// Both defaults apply only where the settings give no value of their own.
constexpr int kCubukBoyuMm = 6000;
constexpr double kKerfMm = 3;
/// More pieces of one material than this are a misread quantity, and would fill the memory.
constexpr double kEnCokParca = 5e6;

struct Testere {
  double cubuk_boyu = 0;
  std::string cubuk_boyu_metni;  ///< As the settings hold it: "6000" or "6000.0".
  double kerf = 0;
};

Testere testere_oku(const Json& ayar) {
  const json::Field boy = json::if_present(ayar, "cubuk_boyu_mm");
  Testere testere{boy.real_or(kCubukBoyuMm), boy.text_or(std::to_string(kCubukBoyuMm)),
                  json::if_present(ayar, "kerf_mm").real_or(kKerfMm)};
  // Written as a negated comparison so that NaN is refused along with 0 and negative lengths; the
  // kerf check below does the same but lets 0 through.
  if (!(testere.cubuk_boyu > 0)) throw InvalidValue("Çubuk boyu pozitif olmalı: {}", testere.cubuk_boyu_metni);
  if (!(testere.kerf >= 0)) throw InvalidValue("Testere payı negatif olamaz: {:g}", testere.kerf);
  return testere;
}

/// One length for each piece that is sawn.
std::vector<double> parca_boylari(std::span<const Birlesik<ProfilKesim>> kesimler) {
  std::vector<double> boylar;
  for (const auto& [kesim, adet, yerler] : kesimler) {
    // Checked before the insert, with the pieces gathered so far, so an oversized quantity throws
    // before its memory is taken and before adet is turned into an integer.
    if (static_cast<double>(boylar.size()) + adet > kEnCokParca) {
      throw InvalidValue("Profil kesim adedi çok büyük: {} ({:g} adet)", kesim->parca->objekt_id, adet);
    }
    // Three pieces of 1200 mm and two of 800 mm give 1200, 1200, 1200, 800, 800. A quantity of 0
    // or less adds nothing, and a fractional one is rounded to whole pieces.
    if (adet > 0) boylar.insert(boylar.end(), num::round_int(adet), kesim->boy_mm);
  }
  return boylar;
}

Row kesim_satiri(const malzeme::Malzeme& malzeme, const Birlesik<ProfilKesim>& birlesmis) {
  const auto& [kesim, adet, yerler] = birlesmis;
  // For a profile the raw-material line's net_kg is used as weight per metre: 4.5 kg/m at 1200 mm,
  // three pieces, gives 4.5 * 1.2 * 3 = 16.2 kg. The empty cell near the end of the row is the bar
  // count, which only the total row fills.
  const std::optional<double> kg_m = kesim->hammadde->net_kg;
  return {malzeme.tur,
          malzeme.kesit,
          malzeme.kalite,
          malzeme.norm,
          kesim->parca->objekt_id,
          kesim->parca->ad,
          num::round(kesim->boy_mm, 0),
          num::round(adet, 3),
          num::round(kesim->boy_mm * adet / 1000, 3),
          num::round(kg_m, 3),
          num::round(kg_m.value_or(0) * kesim->boy_mm / 1000 * adet, 1),
          std::nullopt,
          yerler};
}

// Takes the lengths by value, since it removes from them and then hands them on to first_fit. The
// cells must stay in the column order of kesim_satiri, as both rows go into one table.
Row toplam_satiri(const ProfilKesim& ilk, std::vector<double> boylar, const Testere& testere) {
  // The count and the metres are taken before the long pieces are removed, so that they cover
  // everything that is cut.
  const std::size_t parca_sayisi = boylar.size();
  const double metre = order::sum(boylar) / 1000;
  // A piece longer than a bar cannot be packed, so it is left out of the bar count and mentioned
  // in the note; one exactly as long as the bar stays. With 6000 mm bars, 7000, 4000 and 1500 give
  // 3 pieces and 12.5 m, but only the last two reach first_fit.
  const std::size_t uzunlar = std::erase_if(boylar, [&](double boy) { return boy > testere.cubuk_boyu; });
  const int cubuklar = first_fit(std::move(boylar), testere.cubuk_boyu, testere.kerf);

  std::string not_ = fmt::format("{} mm standart boydan {} adet", testere.cubuk_boyu_metni, cubuklar);
  if (uzunlar > 0) not_ += fmt::format("; {} parça standart boydan uzun", uzunlar);
  return {ilk.malzeme.tur,
          ilk.malzeme.kesit,
          ilk.malzeme.kalite,
          ilk.malzeme.norm,
          "TOPLAM",
          fmt::format("{} parça", parca_sayisi),
          std::nullopt,
          std::nullopt,
          num::round(metre, 3),
          std::nullopt,
          num::round(ilk.hammadde->net_kg.value_or(0) * metre, 1),
          cubuklar,
          not_};
}

}  // namespace

std::vector<Row> profil_kesim(const HammaddeAnalizi& a) {
  // Returns before the settings are read, so a bad bar length or kerf raises no error where there
  // is no profile to cut.
  if (a.kesimler.empty()) return {};
  const Testere testere = testere_oku(a.ayar());
  std::map<malzeme::Anahtar, std::vector<ProfilKesim>> gruplar;
  for (const ProfilKesim& kesim : a.kesimler) gruplar[kesim.malzeme.anahtar()].push_back(kesim);

  std::vector<Row> tablo;
  for (const auto& [anahtar, grup] : gruplar) {
    // Equal cuts are merged first; each merged cut gets a row, and the group's total row follows
    // directly after them. The total expands the same merged cuts back into single pieces.
    const auto kesimler = birlesik(grup, kesim_anahtari);
    for (const auto& kesim : kesimler) tablo.push_back(kesim_satiri(grup.front().malzeme, kesim));
    tablo.push_back(toplam_satiri(grup.front(), parca_boylari(kesimler), testere));
  }
  return tablo;
}

}  // namespace morvel::analiz
