// Finds the STEP files of a parts list, and matches the nodes of a model to its items.
#include "visuals/glbview/kaynak.h"

#include <unordered_set>

#include "base/error.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/cizim/cizim.h"

namespace morvel::glbview {
namespace {

cizim::Klasor klasoru(const fs::path& dosya) {
  return cizim::Klasor(dosya.has_parent_path() ? dosya.parent_path() : ".");
}

std::string step_girdisi(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil) {
  return cizim::cizim_dosyalari(kalem, klasor, profil).value_or("STP", "");
}

std::optional<fs::path> kokun_stepi(const fs::path& dosya, const Bom& bom, const profil::Profil& profil) {
  if (!bom.kok) return std::nullopt;
  try {
    const cizim::Klasor klasor = klasoru(dosya);
    return klasor.dosya_yolu(step_girdisi(*bom.kok, klasor, profil));
  } catch (const Error&) {
    return std::nullopt;  // The search for the parts' files reports a faulty template.
  }
}

}  // namespace

bool step_dosyasi_mi(const fs::path& dosya) { return text::is_one_of(os::lower_extension(dosya), {".stp", ".step"}); }

bool sheetgeommetrili(const fs::path& stp) {
  try {
    return text::contains_any(os::read_file(stp),
                              {"ADVANCED_FACE", "MANIFOLD_SOLID_BREP", "SHELL_BASED_SURFACE_MODEL"});
  } catch (const SystemError&) {
    return false;
  }
}

std::optional<fs::path> step_kaynagi(const YukluDosya& dosya, const Bom& bom, const profil::Profil& profil) {
  if (!dosya) return std::nullopt;
  const auto aday = step_dosyasi_mi(*dosya) && os::exists(*dosya) ? dosya : kokun_stepi(*dosya, bom, profil);
  return aday && sheetgeommetrili(*aday) ? aday : std::nullopt;
}

std::vector<ParcaStepi> parca_steplari(const YukluDosya& dosya, const Bom& bom, const profil::Profil& profil) {
  if (!dosya) return {};
  const cizim::Klasor klasor = klasoru(*dosya);
  std::vector<ParcaStepi> ciftler;
  std::unordered_set<std::string> listelenenler;
  for (const Kalem* kalem : bom.kalemler()) {
    std::string numara = text::upper(kalem->objekt_id);
    if (!text::is_one_of(kalem->sinif, {URETIM, MONTAJ}) || listelenenler.contains(numara)) continue;
    const std::string girdi = step_girdisi(*kalem, klasor, profil);
    const std::optional<fs::path> yol = klasor.dosya_yolu(girdi);
    if (!yol || cizim::baska_rev_mi(girdi) || !os::exists(*yol)) continue;
    listelenenler.insert(std::move(numara));
    ciftler.push_back({kalem, *yol});
  }
  return ciftler;
}

step::ParcaNo ad_coz(std::string_view dugum) {
  return step::revizyonlu_ad(dugum).value_or(
      step::ParcaNo{std::string(dugum.substr(0, dugum.find_first_of("~_"))), ""});
}

std::span<const analiz::SacParca> sac_parcalari(const analiz::HammaddeAnalizi* ha) {
  return ha ? std::span(ha->sac_parcalar) : std::span<const analiz::SacParca>();
}

DugumBilgisi dugum_bilgisi(const std::string& dugum, const Kalem* kalem, const analiz::SacParca* sac) {
  const step::ParcaNo parca = kalem ? step::ParcaNo{kalem->objekt_id, kalem->rev} : ad_coz(dugum);
  DugumBilgisi satir{.dugum = dugum, .objekt_id = parca.no, .rev = parca.rev, .eslesti = kalem != nullptr};
  if (kalem) {
    satir.ad = kalem->ad;
    satir.sinif = kalem->sinif;
    satir.net_kg = kalem->net_kg;
  }
  if (sac) {
    satir.kalinlik = sac->malzeme.kalinlik;
    satir.kalite = sac->malzeme.kalite;
  }
  return satir;
}

std::vector<DugumBilgisi> parca_eslemesi(std::span<const std::string> dugumler, const Bom& bom,
                                         const analiz::HammaddeAnalizi* ha) {
  OrderedMap<std::string, const Kalem*> kalem_dizini;
  for (const Kalem* kalem : bom.kalemler()) kalem_dizini.try_emplace(text::upper(kalem->objekt_id), kalem);
  OrderedMap<std::string, const analiz::SacParca*> sac_dizini;
  for (const analiz::SacParca& sac : sac_parcalari(ha)) sac_dizini.try_emplace(text::upper(sac.parca->objekt_id), &sac);

  std::vector<DugumBilgisi> satirlar;
  for (const std::string& dugum : dugumler) {
    const std::string numara = text::upper(ad_coz(dugum).no);
    satirlar.push_back(
        dugum_bilgisi(dugum, kalem_dizini.value_or(numara, nullptr), sac_dizini.value_or(numara, nullptr)));
  }
  return satirlar;
}

}  // namespace morvel::glbview
