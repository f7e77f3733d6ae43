// Which product of a STEP file each solid that the kernel read belongs to, by the file's structure
// (step::urun_sekilleri) and never by the kernel's names: the kernel's transfer keeps the shape that it made of each
// record, so each solid is traced back to its record, and the record to the product whose shape holds it. Private to
// the STEP import.
#pragma once

#include <STEPControl_Reader.hxx>
#include <TopoDS_Shape.hxx>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "intake/step/varliklar.h"

namespace morvel::kovexcore {

/// Where a solid of the kernel's reading was found: the shape of the product that the kernel placed it as, before
/// the placement, and whether that placement is a root of the file, which no assembly moves.
struct KatiKaynagi {
  TopoDS_Shape urun;
  bool kokte = false;
  /// The definition that the assembly's usage which placed it names, where the kernel's transfer tells.
  std::optional<step::VarlikNo> tanim = {};
};

/// The records that the kernel made each of its shapes of, as its transfer of the file left them.
class CekirdekKayitlari {
 public:
  explicit CekirdekKayitlari(const STEPControl_Reader& okuyucu);

  /// The solid or surface-model records that a part's shape was made of: its own where it is a solid, else those of
  /// its faces. Empty where the kernel made it of none.
  std::vector<step::VarlikNo> kaynaklari(const TopoDS_Shape& sekil) const;

  /// The records of whichever of the shape's faces the kernel made of one.
  std::vector<step::VarlikNo> yuzlerin_kaynaklari(const TopoDS_Shape& sekil) const;

  /// The product definitions that the kernel made this shape of.
  std::vector<step::VarlikNo> tanimlari(const TopoDS_Shape& urun) const;

  /// The definition that an assembly usage places, by the placed shape that the kernel made of the usage.
  std::optional<step::VarlikNo> kullanimin_tanimi(const TopoDS_Shape& yerlesen) const;

 private:
  std::unordered_map<const void*, step::VarlikNo> katilar_;                // By the kernel's solid.
  std::unordered_map<const void*, step::VarlikNo> yuzler_;                 // By the kernel's face, for surface models.
  std::unordered_map<const void*, std::vector<step::VarlikNo>> tanimlar_;  // By the kernel's product shape.
  // By the kernel's placed shape: its placement, and the definition placed.
  std::unordered_map<const void*, std::vector<std::pair<TopLoc_Location, step::VarlikNo>>> kullanimlar_;
};

/// Names each part as the product whose shape holds its record, and of the products that share one representation,
/// as the one that the usage which placed it names: where the kernel took a solid for another product's (two products
/// that share one representation, a product named after something else), the structure's product stands. A product of
/// the file's roots that the kernel merged with another is added as a copy of that one's solids, as a root holds them
/// unmoved. Each part takes its number from that product, as the analysis numbers it. Returns why the two readings
/// cannot be matched: a solid that the kernel made of no record, a record that no product holds, a solid record of a
/// product that the kernel did not read; empty where they match. A file that holds no product at all is its solids, as
/// the kernel read them.
std::string yapiya_gore_adlandir(const step::VarlikTablosu& tablo, const CekirdekKayitlari& kayitlar,
                                 std::vector<AdliKati>& parcalar, const std::vector<KatiKaynagi>& kaynaklar);

}  // namespace morvel::kovexcore
