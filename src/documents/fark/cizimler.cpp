// Drawings that changed at the same revision: the files of a part in the folders of the two lists, told by digest.
// A designer who redraws a part without raising its revision changes what is cut, though the list stays the same.
#include <set>

#include "base/digest.h"
#include "base/os/files.h"
#include "base/text.h"
#include "documents/fark/eslestirme.h"
#include "intake/cizim/cizim.h"
#include "intake/profil/profil.h"

namespace morvel::fark::detail {
namespace {

/// The drawing kinds whose content the shop works from.
constexpr std::array<std::string_view, 3> CIZIM_TURLERI{"CON", "DXF", "DRW"};
/// Hexadecimal digits of a digest that a row shows.
constexpr std::size_t GOSTERILEN_OZET = 8;

/// One list's folder and profile, through which its items' drawings are found.
class Cizimler {
 public:
  explicit Cizimler(const Bom& bom)
      : klasor_(bom.kaynak_dosya.has_parent_path() ? std::optional(bom.kaynak_dosya.parent_path()) : std::nullopt),
        profil_(bom.profil.get()) {}

  /// The item's drawing of that kind in its own revision; none for another revision, or when there is no profile.
  std::optional<fs::path> dosya(const Kalem& k, std::string_view tur) const {
    if (!profil_ || !klasor_.var()) return std::nullopt;
    try {
      const std::string girdi = cizim::cizim_dosyalari(k, klasor_, *profil_).value_or(tur, "");
      if (girdi.empty() || cizim::baska_rev_mi(girdi)) return std::nullopt;
      return klasor_.dosya_yolu(girdi);
    } catch (const Error&) {
      return std::nullopt;  // A faulty template is for the analysis to report.
    }
  }

 private:
  cizim::Klasor klasor_;
  const profil::Profil* profil_;
};

std::optional<std::string> ozet(const fs::path& dosya) try {
  return digest::sha1(os::read_file(dosya)).substr(0, GOSTERILEN_OZET);
} catch (const Error&) {
  return std::nullopt;
}

}  // namespace

void cizim_farklari(const Bom& eski, const Bom& yeni, std::span<const std::pair<const Kalem*, const Kalem*>> ciftler,
                    std::vector<FarkSatiri>& satirlar) {
  const Cizimler eskiler(eski), yeniler(yeni);
  std::set<const Kalem*> gorulen;
  for (const auto& [a, b] : ciftler) {
    if (a->objekt_id != b->objekt_id || a->rev != b->rev || !gorulen.insert(b).second) continue;
    std::vector<std::string> eski_metin, yeni_metin;
    for (const std::string_view tur : CIZIM_TURLERI) {
      const auto ilk = eskiler.dosya(*a, tur), son = yeniler.dosya(*b, tur);
      if (!ilk || !son || os::resolve(*ilk) == os::resolve(*son)) continue;
      const auto ilk_ozet = ozet(*ilk), son_ozet = ozet(*son);
      if (!ilk_ozet || !son_ozet || *ilk_ozet == *son_ozet) continue;
      eski_metin.push_back(fmt::format("{} ({})", os::to_text(ilk->filename()), *ilk_ozet));
      yeni_metin.push_back(fmt::format("{} ({})", os::to_text(son->filename()), *son_ozet));
    }
    if (!eski_metin.empty())
      satirlar.push_back(Baglam(*b).satir("ÇİZİM", text::join(eski_metin, "; "), text::join(yeni_metin, "; ")));
  }
}

}  // namespace morvel::fark::detail
