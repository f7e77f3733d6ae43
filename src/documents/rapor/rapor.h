// The analysis report: runs the whole chain on a parts list, lays the results out as sheets, and saves those as one
// workbook. The results themselves are in sonuclar.h, the report's own lists in satirlar.h.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "documents/rapor/sonuclar.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"
#include "model/sayfa/sayfa.h"
#include "procurement/tedarik/siparis.h"

namespace morvel::rapor {

/// What a report may be given besides the parts list.
struct RaporSecenekleri {
  maliyet::MaliyetParametreleri maliyet = {};
  gantt::GanttParametreleri gantt = {};
  Json fiyatlar = {};
  /// By default without overhead or margin, in the currency of `maliyet`.
  std::optional<fiyat::TeklifParametreleri> teklif = {};
  Json hammadde_ayarlari = {};  ///< Used only without `ha`.
  std::string dil = "tr";       ///< "en" translates names and headings, never cells.
  Json ayarlar = {};            ///< Its `nesting_ayarlari` and `operasyon_ayarlari` are laid over the defaults.
  std::vector<StokLevhaKaydi> stok = {};
  Bom* karsilastirma = nullptr;  ///< An older revision, compared with `bom` on the sheet "Revizyon Farkı".
  Json izleme = {};              ///< The project's tracking record.
  std::vector<barfit::StokCubukKaydi> stok_cubuk = {};
  const analiz::HammaddeAnalizi* ha = nullptr;  ///< A ready analysis of the parts list.
  std::vector<tedarik::SiparisKaydi> siparisler = {};
  /// The kernel's witness for a part's own STEP model, as analiz::analiz_et takes it; used for the analyses made here.
  sheetgeom::ModelTanigi model_tanigi = {};
};

struct Rapor {
  std::vector<Sayfa> sayfalar;
  Sonuclar sonuclar;  ///< What the sheets show, for the files that must agree with them.
};

/// Makes the 21 sheets from "Özet" to "Uyarılar", with "Revizyon Farkı" and the order sheet before the last when their
/// inputs are given. Each call appends the warnings of its steps to `bom`. Progress is reported, but neither begun nor
/// ended. An error of any step ends the call.
Rapor rapor_kur(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& cizim_klasoru,
                const RaporSecenekleri& secenekler = {});

/// The sheets of `rapor_kur` alone.
std::vector<Sayfa> rapor_verisi(Bom& bom, const profil::Profil& profil,
                                const std::optional<std::filesystem::path>& cizim_klasoru,
                                const RaporSecenekleri& secenekler = {});

/// The sheet of the cutting files' own check, `kontrol`, to stand in for the quicker check that the report was made
/// with, so that the workbook shows the list and the count that the files and the summary show.
Sayfa kesim_kontrolu(const cutverify::Satirlar& kontrol, std::string_view dil);

/// For the workbook that a reader opens: the texts that the engine itself wrote into the cells in the report's
/// language, namely the row labels of the sheets of labelled values (summary, cost, plan, quotation), the quotation's
/// notes, and the kinds and texts of the warnings and the cutting check. The records keep them in Turkish, for the
/// quotation and the archive find their figures by the Turkish labels.
/// Item names are the list's, and stay as written, but for `turetilmis_adlar`, which the engine made.
void metinleri_cevir(std::vector<Sayfa>& sayfalar, std::string_view dil,
                     const std::set<std::string>& turetilmis_adlar = {});
/// The names that the engine gave items (`Kalem::ad_turetilmis`) and the list gives none.
std::set<std::string> turetilmis_adlar(const Bom& bom);
/// Whether `metinleri_cevir` changes anything of the sheet: never in Turkish.
bool metinleri_cevrilir(const Sayfa& sayfa, std::string_view dil);

/// Saves the sheets as one workbook, creating missing folders, and gives `cikti` back. A sheet of `yerine` is written
/// in the place of the sheet of its name, so that a report of many rows need not be copied to change one sheet.
std::filesystem::path rapor_yaz(std::span<const Sayfa> sayfalar, const std::filesystem::path& cikti,
                                std::span<const Sayfa> yerine = {});

/// The same for sheets that are not needed after: the workbook takes their rows' cells, and each sheet's rows are let
/// go once it is written. Their names and the rest stay.
std::filesystem::path rapor_yaz(std::vector<Sayfa>&& sayfalar, const std::filesystem::path& cikti);

/// Makes the report and saves it.
std::filesystem::path rapor_yaz(Bom& bom, const profil::Profil& profil, const std::filesystem::path& cikti,
                                const std::optional<std::filesystem::path>& cizim_klasoru,
                                const RaporSecenekleri& secenekler = {});

}  // namespace morvel::rapor
