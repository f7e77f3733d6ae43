// The title-block check: does each drawing PDF carry the number, the revision and the grade that the parts list names?
// The text of a drawing and its technical notes are in metin.h.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "analysis/drawcheck/metin.h"
#include "base/cell.h"
#include "model/kalem/kalem.h"

namespace morvel::drawcheck {

/// The findings on one drawing.
struct CizimKontrol {
  std::string objekt_id;
  std::string dosya;        ///< Without its folder.
  bool id_bulundu = false;  ///< The part number or the drawing number occurs in the text.
  std::string rev_pdf;      ///< The short token after that number; empty when there is none.
  std::string rev_bom;
  std::string kalite_bom;              ///< Empty when the part's material has no known grade.
  std::optional<bool> kalite_bulundu;  ///< No value without a grade to look for.
  int sayfa = 0;                       ///< As in PdfMetni.
  TeknikNotlar notlar;
  /// Why the drawing, which is there, could not be read (PdfMetni::hata); then nothing above was found in it.
  std::string okunamadi;
};

/// Checks the drawing of every made part and assembly below the root, once for each part number, and adds a "CIZIM"
/// warning to `bom` for each mismatch. An item without a drawing, or whose drawing has no text, is left out; one whose
/// drawing is there but cannot be read keeps its record, which says so, and is named among the warnings.
std::vector<CizimKontrol> cizim_kontrol(Bom& bom, const analiz::HammaddeAnalizi& ha, const profil::Profil& profil,
                                        const std::optional<std::filesystem::path>& klasor);

/// A row for each drawing: number, file, number found, the two revisions, whether they agree, grade, grade found,
/// pages, and the four technical notes. A drawing that could not be read says "okunamadı" where the number is looked
/// for, and "?" for what it would have shown.
std::vector<Row> cizim_tablosu(std::span<const CizimKontrol> kontroller);

}  // namespace morvel::drawcheck
