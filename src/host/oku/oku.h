// The way into the engine: a customer's file becomes a classified and checked item tree.
#pragma once

#include <filesystem>
#include <string_view>

#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/profil/profil.h"
#include "model/kalem/kalem.h"
#include "model/kalem/uyari_turleri.h"

namespace morvel::otomatik {
struct DosyaTahmini;
}
namespace morvel::tablo {
class Kitaplar;
}

namespace morvel::oku {

/// The kinds of warning that the readers leave for the steps after them.
using morvel::BOZUK_DOSYA;
using morvel::CEKIRDEKLE;
using morvel::HAMMADDESIZ;

/// The kind of the one note on the rows that a workbook hides, which are read as any other. The summary names it.
inline constexpr std::string_view GIZLI_SATIR = "GIZLI";
/// The kind of the notes that name the rows of a list that hold no item: empty rows, totals, repeated headers.
inline constexpr std::string_view ATLANAN_SATIR = "ATLANDI";

/// Reads a parts list with the reader that its extension calls for. The items come back linked, with derived raw
/// material, effective quantities, classes and completed weights; what is doubtful in the data is among the warnings.
///
/// Without a `profil`, one is recognised from the file's headers, or profil::TaninmayanFormat is thrown; a native CAD
/// file and the main drawing of a package have no headers, and are read with the profile "genel". With `capraz`,
/// a workbook is compared with the PDF of the same name beside it, and a PDF with the workbook.
/// Throws InvalidValue for an unknown extension, a file that the profile does not fit, and levels that form no tree.
///
/// `ayarlar` are the shop's settings of the job, by which its raw material is derived, weighed and unfolded: a job
/// reads them once and hands them to every step, so that it uses the settings that it checked.
Bom oku(const std::filesystem::path& yol, profil::ProfilPtr profil, bool capraz, const Json& ayarlar);

/// The same with the stored settings, read once here, for a reading that is a job of its own.
Bom oku(const std::filesystem::path& yol, profil::ProfilPtr profil = nullptr, bool capraz = true);
/// The same for a job, taking a workbook from those that the job has read, or reading it there for the job's other
/// readers.
Bom kitaplarla_oku(tablo::Kitaplar& kitaplar, const std::filesystem::path& yol, profil::ProfilPtr profil, bool capraz,
                   const Json& ayarlar);

/// A parts list's own STEP model as a lone STEP file of it is read under the job's settings `ayarlar`, for the
/// analysis to take as the kernel's witness (sheetgeom::ModelTanigi, with the settings bound): no value where that
/// reads the model's faces alone, as the analysis does; else the sheets of its made parts, as the faces or the kernel
/// gave them, with the flat patterns drawn for them, or the damage that lost a part, as the first warning that fails
/// the lone file's run says it. Throws when the file cannot be read.
std::optional<sheetgeom::ModelKatilari> model_tanigi(const std::filesystem::path& model, bool yuzler_yetmez,
                                                     const Json& ayarlar);

/// model_tanigi with the job's settings bound, as the analysis takes its witness, named by everything that its reading
/// of a model depends on beside the model's bytes. `ayarlar` must outlive it.
sheetgeom::ModelTanigi model_tanigi(const Json& ayarlar);

/// Reads a workbook as the automatic recognition guessed it: the chosen sheet under a draft profile, with the columns
/// it lacks taken from the linked sheet.
/// The workbook is taken from `kitaplar` where they are given; `ayarlar` are the job's settings, as for oku.
Bom tahminle_oku(const std::filesystem::path& yol, const otomatik::DosyaTahmini& tahmin, bool capraz,
                 const Json& ayarlar, tablo::Kitaplar* kitaplar = nullptr);

/// The same with the stored settings, read once here.
Bom tahminle_oku(const std::filesystem::path& yol, const otomatik::DosyaTahmini& tahmin, bool capraz = true);

}  // namespace morvel::oku
