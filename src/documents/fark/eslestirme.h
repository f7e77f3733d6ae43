// What the steps of the comparison share: masses of subtrees, and the row of an item.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "documents/fark/fark.h"

namespace morvel::fark::detail {

/// `toplam_kg`, or 0 without one.
double kg(const Kalem& k);
/// The weight of the items without children at or below `k`: what the material is bought and weighed by; where
/// nothing below `k` is weighed, its own total. A change row's Δ kg counts only such weight, so that a part's change is
/// not counted again in its raw material and in the assemblies above it.
double yaprak_kg(const Kalem& k);
/// Whether the weight of `k` is its own: it has no children, or none of them is weighed.
bool agirligi_kendinde(const Kalem& k);
/// The items at any depth below `k`.
int alt_sayi(const Kalem& k);

/// The list's root; a list without one cannot be shown.
const Kalem& kok(const Bom& bom);

/// The name of the list's file: what follows its last "/", so a path written with "\\" alone stays whole.
std::string dosya_adi(const Bom& bom);

/// Rounds a mass in a row to 0.01 kg.
double dkg(double kg);

/// The cells that a row takes from the item it describes.
struct Baglam {
  std::string pos, objekt_id, ad, ebeveyn, yol, sinif;
  explicit Baglam(const Kalem& k);
  FarkSatiri satir(std::string_view tur, Cell eski, Cell yeni, double delta_kg = 0) const;
};

/// A row for each item of the same part number and revision in both lists whose drawing files differ in content.
void cizim_farklari(const Bom& eski, const Bom& yeni, std::span<const std::pair<const Kalem*, const Kalem*>> ciftler,
                    std::vector<FarkSatiri>& satirlar);

/// The rows of what changed in the fields of an item that both lists have.
void alan_farklari(const Kalem& a, const Kalem& b, std::vector<FarkSatiri>& satirlar);

}  // namespace morvel::fark::detail
