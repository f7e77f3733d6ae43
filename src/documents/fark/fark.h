// Revision comparison: the items of an older and a newer parts list of one product matched, every difference as a
// row, what the differences mean for material, purchasing and drawings, and the summary of it all.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "model/antet/antet.h"
#include "model/kalem/kalem.h"

namespace morvel::fark {

/// The change kinds, in the order of the rows.
inline constexpr std::array<std::string_view, 16> TURLER{
    "ÇIKTI",   "EKLENDİ", "PARÇA NO", "TAŞINDI",  "MİKTAR", "ETKİN MİKTAR", "REV",   "MALZEME",
    "KAPLAMA", "AĞIRLIK", "EBAT",     "AÇIKLAMA", "BİRİM",  "POS",          "BELGE", "ÇİZİM",
};

/// The cells of a change row, by position: the analysis report shows a row as it is.
enum Hucre : std::size_t { kTur, kPos, kObjektId, kAd, kEski, kYeni, kEbeveyn, kYol, kSinif, kDeltaKg };

/// Tür, Pos, ObjektId, Ad, Eski, Yeni, Ebeveyn, Yol, Sınıf, Δ kg. A removed item's row describes the old item, every
/// other row the new one.
using FarkSatiri = Row;

/// That the two lists are of different products, naming both roots by their part numbers; none when the roots are
/// one part. Their differences then compare one product with another, not two revisions.
std::optional<std::string> baska_urun(const Bom& eski, const Bom& yeni);

/// The differences of `yeni` from `eski`, ordered by kind, path and position; empty when nothing compared differs.
/// The roots take no part. Neither list is changed. A part of the same number and revision whose drawing in its list's
/// folder (by the list's profile) has other content is a change of the kind "ÇİZİM", which names the files and the
/// first digits of their digests.
std::vector<FarkSatiri> karsilastir(const Bom& eski, const Bom& yeni);

/// What the changes mean for the shop. Weights are in kg.
struct EtkiAnalizi {
  /// Raw material, made parts, purchased parts: [display name, old kg, new kg, difference], to 0.1 kg.
  std::vector<Row> sinif;
  /// [group, old kg, new kg, difference] of each raw-material group that moved by more than 0.05 kg, by group text.
  std::vector<Row> hammadde;
  /// [ObjektId, name, old quantity, new quantity, difference] of each purchased part whose effective quantity moved.
  std::vector<Row> satinalma;
  /// [ObjektId, Ad, reason, old, new] of each drawing to check again.
  std::vector<Row> cizim;
  /// The first-level groups that any change touches, in text order.
  std::vector<std::string> ust_gruplar;
  /// Raw material and purchased parts: old, new and difference, to 0.1 kg.
  std::array<double, 3> toplam_kg{};
  std::array<int, 2> kalem{};  ///< Items of the old and the new list.
};

/// The impact of `satirlar`, the rows of karsilastir(eski, yeni). The raw material of each list is analysed again,
/// without drawings, and the warnings of that are taken back afterwards.
EtkiAnalizi etki_analizi(Bom& eski, Bom& yeni, const std::vector<FarkSatiri>& satirlar);

/// Label and value rows: the two lists, counts, weights, changes by kind, and weight by class and material group. An
/// empty row separates the blocks.
std::vector<Row> fark_ozeti(const Bom& eski, const Bom& yeni, const std::vector<FarkSatiri>& satirlar,
                            const EtkiAnalizi& etki);

/// The comparison as one printable A4 page in HTML, in Turkish or with "en" in English, with the product's logo when
/// the front end has one.
std::string revizyon_raporu_html(const Bom& eski, const Bom& yeni, const std::vector<FarkSatiri>& satirlar,
                                 const EtkiAnalizi& etki, const Firma& firma, std::string_view dil = "tr");

/// A cell value as the documents show it: "—" for none or the empty text, a whole number as it is, another number
/// in %g form, a text unchanged.
std::string goster(const Cell& deger);

}  // namespace morvel::fark
