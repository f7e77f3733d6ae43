// The witness decision: which parts of a STEP file its own faces settle, and which go to the kernel through the CAD
// bridge, as its witness, or are lost to a damaged file. Internal to the library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"
#include "okuyucu/stepparca/yan_bilgi.h"

namespace morvel::stepparca {

using Geometriler = OrderedMap<std::string, std::optional<sheetgeom::SacGeometri>>;

/// The solids of a file by their lower-cased name, of equal names the first, or by their product's key
/// (sheetgeom::urun_anahtari), and what their faces cannot vouch for.
struct Okunan {
  Geometriler katilar;
  OrderedMap<std::string, sheetgeom::Kefilsiz> kefilsiz;  ///< Why, by the same keys.
  std::vector<std::string> hasarlar;                      ///< The damaged records of the file.
  /// By product key, the name that the user knows the product by, where the keys are no names.
  OrderedMap<std::string, std::string> etiketler = {};

  /// What the user knows the solids of a key by.
  std::string etiket(const std::string& anahtar) const {
    const std::string* etiket = etiketler.find(anahtar);
    return etiket ? *etiket : anahtar;
  }
};

/// The faces of a file's solids by their names, read without the kernel, as the bridge's own file names one part per
/// solid. Throws when the file cannot be read.
Okunan geometriler(const fs::path& step, std::optional<double> k);

/// The faces of a file's solids by the product whose shape holds them (sheetgeom::urun_katilari_oku). The solids of no
/// product are damage unless the file holds no product at all. Throws when the file cannot be read.
Okunan urun_geometrileri(const fs::path& step, std::optional<double> k);

/// What a part is known by in one file: its number, else its name.
inline std::string parca_adi(const Kalem& parca) { return parca.objekt_id.empty() ? parca.ad : parca.objekt_id; }

/// What describes the parts of one STEP file: its side file, and the faces of its solids.
struct Tanimlar {
  std::optional<YanBilgi> yan;
  Okunan yuzler;
  fs::path step;  ///< Whose faces `yuzler` holds, for the flat patterns drawn from them.
  /// The parts whose shape holds no solid, by the key of `yuzler`, with why.
  OrderedMap<std::string, std::string> katisiz = {};
  /// Why the bridge could not prepare this file, where that is known already.
  std::optional<std::string> kopru_hatasi = {};
  /// The shop's raw-material settings over the profile's, by which the analysis weighs what is read here.
  Json hammadde_ayari = {};
  /// The K factor of the job, by which the faces and the bridge unfold.
  std::optional<double> bukum_k = {};
  /// The profile the file is read with, whose templates find a part's cut file beside it.
  const profil::Profil* profil = nullptr;

  /// By part (parca_adi), the key of its product in `yuzler` and `katisiz`, where the file's structure found the
  /// solids of its parts; without it, as in the bridge's own file, a part's solids are those of its name.
  std::optional<OrderedMap<std::string, std::string>> yapidaki = {};

  const Json* bilgi(const Kalem& parca, bool tek_parca) { return yan ? yan->girdi(parca, tek_parca) : nullptr; }
  const std::optional<sheetgeom::SacGeometri>* geometri(const Kalem& parca, bool tek_parca) {
    return bul(yuzler.katilar, parca, tek_parca);
  }
  /// Why the faces of the part cannot vouch for their figures; none where they can.
  const sheetgeom::Kefilsiz* kefilsiz(const Kalem& parca, bool tek_parca) {
    return bul(yuzler.kefilsiz, parca, tek_parca);
  }
  /// Why the part's shape holds no solid; none where it holds one.
  const std::string* katisiz_nedeni(const Kalem& parca, bool tek_parca) { return bul(katisiz, parca, tek_parca); }

 private:
  template <class Harita>
  auto bul(Harita& harita, const Kalem& parca, bool tek_parca) -> decltype(harita.find("")) {
    if (!yapidaki) return eslesen(harita, parca, tek_parca);
    const std::string* anahtar = yapidaki->find(parca_adi(parca));
    return anahtar ? harita.find(*anahtar) : nullptr;
  }
};

/// The reasons for which the faces of a part cannot settle it alone; empty where they can. A part is settled by its
/// faces when they vouch for their figures and show a tube or a sheet part; what is no sheet is bought as the bar
/// that only the kernel can recognise.
std::vector<std::string> tanik_nedenleri(Tanimlar& dosya, const Kalem& parca, bool tek_parca);

}  // namespace morvel::stepparca
