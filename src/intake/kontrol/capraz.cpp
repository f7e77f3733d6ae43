// Compares two readings of one parts list: its workbook and its PDF.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/os/files.h"
#include "base/text.h"
#include "intake/kontrol/kontrol.h"

namespace morvel::kontrol {
namespace {

// A PDF prints fewer decimals than a workbook holds, so figures agree within the larger of two tolerances.
constexpr double BAGIL_TOL = 0.002;
constexpr double MIKTAR_TOL = 0.011;
// Decides up to 30 kg: 12.34 and 12.3 agree, being 0.04 apart.
constexpr double KG_TOL = 0.06;

// Keeps the item's own document order, and the lists are compared element by element, so the same
// documents in another order count as a difference.
std::vector<std::string> belgeler(const Kalem& kalem) {
  std::vector<std::string> liste;
  for (const Dokuman& belge : kalem.dokumanlar) liste.push_back(belge.tip + "/" + belge.no);
  return liste;
}

// Gives one text per differing field, with the value of `x` first, and nothing when the items
// agree. The description text shows only `y`'s wording because the caller puts `x`'s in front.
std::vector<std::string> alan_farklari(const Kalem& x, const Kalem& y) {
  std::vector<std::string> farklar;
  if (text::words(x.ad) != text::words(y.ad)) farklar.push_back(fmt::format("açıklama farklı: '{}'", y.ad));
  if (x.birim != y.birim) farklar.push_back(fmt::format("birim {} ≠ {}", x.birim, y.birim));
  if (x.rev != y.rev) farklar.push_back(fmt::format("rev {} ≠ {}", x.rev, y.rev));
  if (x.kaplama != y.kaplama) farklar.push_back(fmt::format("kaplama {} ≠ {}", x.kaplama, y.kaplama));
  if (std::abs(x.miktar - y.miktar) > std::max(BAGIL_TOL * std::max(x.miktar, y.miktar), MIKTAR_TOL)) {
    farklar.push_back(fmt::format("miktar {:g} ≠ {:g}", x.miktar, y.miktar));
  }
  // A weight that only one reading states is not reported.
  if (x.net_kg && y.net_kg && std::abs(*x.net_kg - *y.net_kg) > std::max(BAGIL_TOL * *x.net_kg, KG_TOL)) {
    farklar.push_back(fmt::format("net kg {:g} ≠ {:g}", *x.net_kg, *y.net_kg));
  }
  if (const auto xinkiler = belgeler(x), yninkiler = belgeler(y); xinkiler != yninkiler) {
    farklar.push_back(fmt::format("belgeler {} ≠ {}", text::quoted_list(xinkiler), text::quoted_list(yninkiler)));
  }
  if (x.norm != y.norm) farklar.push_back(fmt::format("norm '{}' ≠ '{}'", x.norm, y.norm));
  return farklar;
}

}  // namespace

// Looks for the counterpart in the same folder. The stem must match exactly, letter case included;
// only the extension's case is ignored.
std::optional<fs::path> capraz_dosya(const fs::path& dosya) {
  const std::string uzanti = os::lower_extension(dosya);
  if (uzanti != ".xlsx" && uzanti != ".pdf") return std::nullopt;
  const std::string aranan = uzanti == ".pdf" ? ".xlsx" : ".pdf";
  // Files saved on Windows often write their extension in capitals: "Liste.xlsx" has "Liste.PDF" beside it.
  for (const fs::path& aday : os::list_dir(dosya.has_parent_path() ? dosya.parent_path() : fs::path("."))) {
    if (aday.stem() == dosya.stem() && os::lower_extension(aday) == aranan && os::is_file(aday)) return aday;
  }
  return std::nullopt;
}

// Pairs the items by position, not by number. An empty result means no difference was found.
std::vector<std::string> kalemleri_karsilastir(std::span<const Kalem> a, std::span<const Kalem> b,
                                               std::string_view a_ad, std::string_view b_ad) {
  std::vector<std::string> satirlar;
  if (a.size() != b.size()) {
    satirlar.push_back(fmt::format("Kalem sayısı farklı: {} {}, {} {}", a_ad, a.size(), b_ad, b.size()));
  }
  // Starts at 1, so the first entry of each list counts towards the size but its fields are not
  // compared.
  for (std::size_t sira = 1; sira < std::min(a.size(), b.size()); ++sira) {
    const Kalem& x = a[sira];
    const Kalem& y = b[sira];
    if (x.objekt_id != y.objekt_id || x.seviye != y.seviye) {
      satirlar.push_back(
          fmt::format("Sıra {}: {} {}/{} ≠ {} {}/{}", sira, a_ad, x.seviye, x.objekt_id, b_ad, y.seviye, y.objekt_id));
      // After one missing or extra row all later pairs would be shifted, and each would report a
      // false difference.
      break;
    }
    for (const std::string& fark : alan_farklari(x, y)) {
      satirlar.push_back(fmt::format("{} ({}): {}", x.objekt_id, x.ad, fark));
    }
  }
  return satirlar;
}

}  // namespace morvel::kontrol
