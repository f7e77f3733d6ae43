// The files that go to the laser: nested sheets, the parts catalogue and flat patterns, checked as they are written.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analiz/ayarlar.h"
#include "analysis/analiz/kayit.h"
#include "cutting/cutverify/satir.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::cutsheet {

struct KesimSecenekleri {
  bool dwg = true;                                     ///< Make DWG copies, where the converter is installed.
  NestingAyari ayar = {};                              ///< What nesting ran with.
  std::vector<StokLevhaKaydi> stok = {};               ///< What nesting was given, for the stock check.
  double agirlik_esigi = analiz::AGIRLIK_SAPMA_ESIGI;  ///< As the analysis read it, for the weight check.
  std::optional<double> bukum_k = {};     ///< As the analysis unfolded by, for the side views; none for otomatik_k.
  cutverify::Satirlar is_bulgulari = {};  ///< Of the whole job, listed with those of the drawing.
};

struct KesimCiktisi {
  std::vector<std::filesystem::path> dosyalar;    ///< One for each group, then the catalogue's.
  std::optional<std::filesystem::path> birlesik;  ///< All groups in one file; no value without a group file.
  std::vector<std::filesystem::path> dwg;
  std::vector<std::string> notlar;  ///< The first is the verdict of the checks.
  cutverify::Satirlar kontrol;      ///< Sorted, errors first.
  std::vector<std::filesystem::path> acinim;
};

/// Writes a job's cutting files into `hedef_klasor` under names that begin with `kok_ad`, then reads them back and
/// audits them. Findings are rows of the result and never stop the run; a file that cannot be written does, and those
/// written before it stay.
KesimCiktisi cutsheet_uret(std::span<const GrupSonucu> sonuclar, std::span<const analiz::SacParca> sac_parcalar,
                           const profil::Profil& profil, const std::optional<std::filesystem::path>& cizim_klasoru,
                           const std::filesystem::path& hedef_klasor, std::string_view kok_ad,
                           const KesimSecenekleri& secenekler = {});

/// The part and sheet checks on every piece drawn as for cutting, labels and bend notes included; sorted.
/// Nothing is written.
cutverify::Satirlar kesim_kontrol(std::span<const GrupSonucu> sonuclar, std::span<const analiz::SacParca> sac_parcalar,
                                  const NestingAyari& ayar, double agirlik_esigi = analiz::AGIRLIK_SAPMA_ESIGI);

}  // namespace morvel::cutsheet
