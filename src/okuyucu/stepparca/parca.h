// Each part of a STEP file with what it is made of: from the side file, from its faces, or from the kernel where
// the faces cannot settle it. Internal to the library.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"
#include "model/kalem/uyari_turleri.h"
#include "model/kalite/kalite.h"
#include "okuyucu/stepparca/tanik.h"
#include "okuyucu/stepparca/yan_bilgi.h"

namespace morvel::stepparca {

class HammaddeYazici;

/// Whether the item at `i` of a level list has no children.
inline bool yaprak_mi(std::span<const Kalem> kalemler, std::size_t i) {
  return i + 1 == kalemler.size() || kalemler[i + 1].seviye <= kalemler[i].seviye;
}

/// Reads the parts of one file: decides for each what vouches for it (its side file, its faces, or the kernel as their
/// witness), notes those lost to damage, and writes what each is made of below it.
class ParcaOkuyucu {
 public:
  ParcaOkuyucu(Tanimlar& dosya, const fs::path& asil, std::vector<std::string>& notlar, std::vector<Uyari>& uyarilar)
      : dosya_(dosya), asil_(asil), notlar_(notlar), uyarilar_(uyarilar) {}

  /// Gives each part its material, as lines one level below it.
  std::vector<Kalem> malzemeli(std::vector<Kalem> kalemler, bool geometri);

 private:
  /// The parts whose faces cannot settle them are read by the kernel, all at once, through the CAD bridge.
  void taniklari_bul(std::span<const Kalem> kalemler);

  void parcayi_yaz(Kalem& parca, std::vector<Kalem>& alt);
  /// Makes a part whose name reads as a bought one from a solid that is plainly a sheet part, bent as the side file or
  /// its own faces vouch, and says that the two disagree; false where nothing does. A flat plate or a tube may be what
  /// the model drew for a display, a belt or a hose, so there the name decides.
  bool adina_karsin_yapilir(Kalem& parca, std::vector<Kalem>& alt, const Json* bilgi);
  /// Whether a word of the part's name buys it: not where the folder holds the part's cut file and no standard
  /// names it, as a parts list's part is made by the same file.
  bool adiyla_satinalinir(const Kalem& parca) const;
  /// The part's solid where its own faces vouch for it as a bent sheet part; none else.
  const sheetgeom::SacGeometri* kefilli_bukumlu_sac(const Kalem& parca);
  /// What the kernel made of a part; where it could not read it either, the part is lost to a damaged file.
  void tanikla_yaz(Kalem& parca, std::vector<Kalem>& alt, std::span<const std::string> nedenler);
  /// A part lost to its file: nothing is cut for it, and the run has not done its job. The file is called damaged
  /// only where `hasar` says that its records are.
  void kayip(const Kalem& parca, std::string_view neden, bool hasar = true);
  /// Once for a part, however many assemblies list it.
  void uyar(Uyari uyari);
  /// The part's own faces where they followed every edge and only their volume was unknown; none else.
  const sheetgeom::SacGeometri* izlenen_hat(const Kalem& parca);
  /// `hat` is what the part's own faces drew, taken where it is the blank of the side file's sheet: a hole
  /// countersunk on both faces is there cut at its bore, where the kernel's flat pattern cuts it at a skin.
  void yan_bilgiyle_yaz(Kalem& parca, std::vector<Kalem>& alt, const Json& bilgi, const YanBilgi& yan,
                        const sheetgeom::SacGeometri* hat = nullptr);
  void yuzlerle_yaz(Kalem& parca, std::vector<Kalem>& alt, const sheetgeom::SacGeometri& g, const fs::path& step);
  /// A bought part weighs its solid, where the bridge or faces that vouch for it give the volume, at a material that
  /// is known: a fastener or a bearing is steel through, and the side file may name the part's grade or density, or
  /// the model's. Of no other is the material known: a belt, a switch or a power supply is no block of the shop's
  /// steel, so it is left out of the weight, which says so (agirliksiz_satinalmalar).
  void satin_alinanin_agirligi(Kalem& parca, const Json* bilgi);
  /// Whether the side file names the part's grade or density, its own or the model's.
  bool malzemesi_bilinir(const Kalem& parca, const Json* bilgi) const;
  /// A part for which nothing is cut or bought still weighs its solid, and is named where the user looks, with the
  /// file that holds it, since a list's parts come from many files and a lone file's part from a word of its name.
  void hammaddesiz(Kalem& parca, HammaddeYazici& yazici, std::string_view neden, std::optional<double> hacim_mm3,
                   const kalite::KaliteBilgisi& malzeme);
  /// The side-file entry that names the part's own grade and density: `bilgi` where it names either, else the part's
  /// entry in the file's own side file.
  const Json* kendi_malzemesi(const Kalem& parca, const Json* bilgi) const;
  /// The part's grade: its entry's own, else the file's; where neither names one, its own density if that is not
  /// steel's, written as a grade ("2.7 kg/dm³").
  std::string kalitesi(const Kalem& parca, const Json* bilgi) const;
  /// The part's own density in kg/dm³: its entry's, else the model's.
  std::optional<double> kendi_yogunlugu(const Kalem& parca, const Json* bilgi) const;
  /// What the part is made of: its grade, and its own density where its entry or the model gives one, weighed by the
  /// shop's settings as the analysis weighs it.
  kalite::KaliteBilgisi malzemesi(const Kalem& parca, std::string_view kalite, const Json* bilgi) const;

  Tanimlar& dosya_;
  const fs::path& asil_;
  std::vector<std::string>& notlar_;
  std::vector<Uyari>& uyarilar_;
  bool tek_parca_ = false;
  OrderedMap<std::string, std::vector<std::string>> taniklar_;  ///< By part, why its faces do not settle it.
  OrderedMap<std::string, std::string> kayiplar_;               ///< By part, the damage that it rests on.
  std::optional<Tanimlar> cekirdek_;                            ///< The bridge's reading of the file.
  std::string cekirdek_hatasi_;
  std::set<std::string> soylenen_;
};

}  // namespace morvel::stepparca
