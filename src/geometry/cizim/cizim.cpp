// Matches file-name templates against a folder's listed names. No pattern is ever joined to the path, so an item
// number cannot lead out of the folder.
#include "geometry/cizim/cizim.h"

#include <algorithm>

#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/profil/profil.h"

namespace morvel::cizim {
namespace {

constexpr std::string_view HER_REV = "*";

/// Customers' files come from Windows machines, where MS-121_A_CON.DXF and MS-121_A_CON.dxf are one name, so letter
/// case is ignored on every system.
std::string karsilastirma_anahtari(std::string_view ad) { return text::lower(ad); }

std::string_view bos_degilse(std::string_view metin, std::string_view yedek) { return metin.empty() ? yedek : metin; }

std::string doldur(std::string_view kalip, const Kalem& kalem, std::string_view rev, std::string_view cizim_rev) {
  return text::fill(
      kalip, {{"objekt_id", kalem.objekt_id}, {"rev", rev}, {"cizim_no", kalem.cizim_no}, {"cizim_rev", cizim_rev}});
}

std::string dosya_bul(const Kalem& kalem, const Klasor& klasor, std::string_view kalip) {
  if (!klasor.var()) return {};
  if (kalem.cizim_no.empty() && text::contains(kalip, "{cizim_no}")) return {};

  const std::string_view rev = bos_degilse(kalem.rev, HER_REV);
  const std::string desen = doldur(kalip, kalem, rev, bos_degilse(kalem.cizim_rev, rev));
  const auto kendi = klasor.eslesenler(desen);
  const auto* en_kisa = order::first_min(kendi, [](std::string_view ad) { return std::pair(text::length(ad), ad); });
  if (en_kisa) return std::string(*en_kisa);

  const std::string gevsek_desen = doldur(kalip, kalem, HER_REV, HER_REV);
  if (gevsek_desen == desen) return {};
  const auto digerleri = klasor.eslesenler(gevsek_desen);
  return digerleri.empty() ? std::string() : std::string(BASKA_REV).append(digerleri.back());
}

}  // namespace

Klasor::Klasor(const std::optional<fs::path>& yol) {
  if (!yol || !os::is_dir(*yol)) return;
  yol_ = *yol;
  for (const fs::path& girdi : os::list_dir(yol_)) {
    if (os::is_special(girdi)) continue;  // The analysis names it.
    std::string ad = os::to_text(girdi.filename());
    girdiler_.push_back({karsilastirma_anahtari(ad), std::move(ad)});
  }
  std::ranges::stable_sort(girdiler_, {}, &Girdi::anahtar);
}

std::vector<std::string_view> Klasor::eslesenler(std::string_view desen) const {
  // Templates begin with the part or drawing number as a rule, which narrows the search to a few sorted neighbours.
  const std::string aranan = karsilastirma_anahtari(desen);
  const std::string onek = aranan.substr(0, aranan.find_first_of("*?["));
  std::vector<std::string_view> adlar;
  for (auto girdi = std::ranges::lower_bound(girdiler_, onek, {}, &Girdi::anahtar);
       girdi != girdiler_.end() && girdi->anahtar.starts_with(onek); ++girdi) {
    if (text::glob_match(girdi->anahtar, aranan)) adlar.push_back(girdi->ad);
  }
  return adlar;
}

std::optional<fs::path> Klasor::dosya_yolu(std::string_view girdi) const {
  if (girdi.empty()) return std::nullopt;
  return yol_ / os::to_path(dosya_adi(girdi));
}

CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil) {
  CizimDosyaListesi dosyalar;
  for (const auto& [tur, kalip] : profil.cizim_kaliplari) dosyalar.set(tur, dosya_bul(kalem, klasor, kalip));
  return dosyalar;
}

CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const std::optional<fs::path>& klasor,
                                  const profil::Profil& profil) {
  return cizim_dosyalari(kalem, Klasor(klasor), profil);
}

std::string dosya_adi(std::string_view girdi) { return text::remove_prefix(girdi, BASKA_REV); }

}  // namespace morvel::cizim
