// The records that tie a STEP file's product definitions and assembly usages to their shapes, read once and each as
// the standard writes it. Which solids a product has, which products a file lacks a shape for, and where an assembly
// places each of its parts are all found along these ties.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "intake/step/varliklar.h"

namespace morvel::step {

/// A NEXT_ASSEMBLY_USAGE_OCCURRENCE: one placement of a product definition in another.
struct UrunKullanimi {
  const Varlik* kayit = nullptr;
  std::optional<VarlikNo> ust;  ///< The assembly's definition (relating_product_definition).
  std::optional<VarlikNo> alt;  ///< The placed product's definition (related_product_definition).
};

/// Each tie is read from the first reference of its attribute, as the kernel reads a record that writes a list or
/// more attributes where the standard writes one reference. Everything is in the order of the file.
struct SekilBaglari {
  /// Each PRODUCT_DEFINITION_SHAPE → what it is the shape of: a product definition or an assembly usage.
  std::unordered_map<VarlikNo, VarlikNo> sahibi;
  /// A product definition's or an assembly usage's PRODUCT_DEFINITION_SHAPEs.
  std::unordered_map<VarlikNo, std::vector<VarlikNo>> sekilleri;
  /// Each SHAPE_DEFINITION_REPRESENTATION: its number, the shape that it gives a representation, which may be of a
  /// kind other than a product definition shape, and that representation.
  struct Temsil {
    VarlikNo kayit = 0;
    VarlikNo sekil = 0;
    VarlikNo temsil = 0;
  };
  std::vector<Temsil> temsiller;
  /// A representation → where in `temsiller` it is given to a shape.
  std::unordered_map<VarlikNo, std::vector<std::size_t>> temsilin_verilisleri;
  /// A usage's PRODUCT_DEFINITION_SHAPE → the CONTEXT_DEPENDENT_SHAPE_REPRESENTATIONs that place it.
  std::unordered_map<VarlikNo, std::vector<VarlikNo>> baglamlari;
  /// The simple NEXT_ASSEMBLY_USAGE_OCCURRENCE records.
  std::vector<UrunKullanimi> kullanimlar;
  /// The records above whose attributes are not what the standard writes for their kind: another count of them, or
  /// something else than one reference where a tie stands.
  std::unordered_set<VarlikNo> yazimi_farkli;

  /// Whether a record of these ties is written as the standard writes it.
  bool tam(VarlikNo kayit) const { return !yazimi_farkli.contains(kayit); }

  /// What the representation's product is, as the kernel finds it: the last SHAPE_DEFINITION_REPRESENTATION that
  /// gives it a shape names the product definition shape, and that is the shape of the product definition. None
  /// where that shape is no product definition shape, or where `tam_olan` asks for records written as the standard
  /// writes them and one is not.
  std::optional<VarlikNo> temsilin_sahibi(VarlikNo temsil, bool tam_olan = false) const;
};

SekilBaglari sekil_baglari(const VarlikTablosu& tablo);

}  // namespace morvel::step
