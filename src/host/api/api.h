// One analysis as a front end runs it: a file, with the user's settings, prices and stock, to a finished report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cutting/artik/artik.h"
#include "documents/rapor/rapor.h"
#include "intake/profil/profil.h"
#include "projects/derlem/derlem.h"
#include "services/depo/depo.h"

namespace morvel::api {

struct AnalizSonucu {
  bool ok = false;
  bool taninmadi = false;  ///< No profile knows the file's format, and it could not be guessed.
  std::string hata = {};
};

class Api {
 public:
  /// Reads and analyses the file, with its folder as the drawing folder. Never throws. It records nothing: see
  /// `kaydet`.
  AnalizSonucu analiz(const std::filesystem::path& yol);
  /// Records the analysis that succeeded in the project archive and in the corpus. Call it once the job's documents
  /// are in place, and not where they could not be written: a record stands for documents that the shop has. Gives
  /// why the analysis is missing from either, naming each; empty when it is in both. Never throws.
  std::string kaydet();
  /// Records the job as cut, once the shop has cut it: its stock sheets and bars and the remnants it was cut from
  /// leave the stock, the remnants it leaves join it (`artik::kesimi_kaydet`), and the plates and bars that it was cut
  /// from are kept as its trail (`sertifika::kesim_izi_kaydet`). Throws InvalidValue.
  artik::KesimKaydi kesildi() const;

  /// The sheets that go into the workbook.
  const std::vector<Sayfa>& izlemeli_sayfalar() const { return sayfalar; }
  /// The folder of `dosya`.
  std::filesystem::path cizim_klasoru() const;

  // Set these before the analysis.

  bool web = false;                             ///< Has no effect here.
  bool arsivle = true;                          ///< Whether `kaydet` records the analysis at all.
  double adet = 1;                              ///< The products to be made.
  profil::ProfilPtr secilen_profil;             ///< By default it is recognised from the file.
  std::optional<std::filesystem::path> onceki;  ///< An older revision to compare with.
  std::optional<std::string> secilen_dil;       ///< By default that of the settings.

  // Read these after an analysis that succeeded.

  std::filesystem::path dosya;  ///< Absolute.
  Json ayarlar;
  std::string dil;
  profil::ProfilPtr profil;
  Bom bom;
  analiz::HammaddeAnalizi ha;
  Json izleme;  ///< The project's tracking record.
  /// What was wrong with the stored files that the analysis read or wrote, each naming its file: one that could not
  /// be read and counted as its defaults, one that was set aside before it was replaced.
  std::vector<std::string> depo_uyarilari;
  /// The settings and price files that were broken and read as their defaults, so that the prices are not the shop's.
  std::vector<std::filesystem::path> varsayilan_ayarlar;
  /// Why the project archive kept its record's figures: the shop has answered for them. Empty otherwise.
  std::string arsiv_notu;
  /// Where the corpus took this analysis as the list's baseline, since the last was of another quantity or profile,
  /// what changed. Empty otherwise.
  std::string derlem_notu;
  /// The settings, prices and stock held against their ranges: a refused value (which the analysis took as its
  /// default, or as no price) fails the job; unknown keys, defaults taken and prices of 0 are named.
  std::vector<depo::Bulgu> ayar_bulgulari;
  std::vector<StokLevhaKaydi> stok;                ///< The sheets and remnants that nesting was offered.
  std::vector<barfit::StokCubukKaydi> stok_cubuk;  ///< The stock bars that bar nesting was offered.
  std::vector<Sayfa> sayfalar;
  rapor::Sonuclar sonuclar;

 private:
  void listeyi_oku();
  void raporu_kur();
};

/// Analysis objects for the corpus check, each with `web` set and `arsivle` off.
derlem::AnalizciFabrikasi derlem_fabrikasi();

}  // namespace morvel::api
