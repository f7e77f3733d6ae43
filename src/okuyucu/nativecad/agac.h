// Internal: the component tree of an assembly: its models, what is placed in each, and the files they come from.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/vec.h"
#include "okuyucu/nativecad/bolumler.h"

namespace morvel::nativecad {

inline constexpr std::string_view MONTAJ_TURU = "ASSEMBLY";
inline constexpr std::string_view PARCA_TURU = "PART";

/// A configuration of a placed model, as an instance names it: by its name, its number, or both.
struct Konfig {
  std::string ad;
  std::string no;

  /// What the designer knows it by: its name, or else its number.
  const std::string& gorunen() const { return ad.empty() ? no : ad; }
};

/// The instances of one model in another that belong on the parts list, and in one configuration: a standard part
/// comes in all its sizes from one file, and each size is a part of its own.
struct Bilesen {
  std::string model_id;  ///< The placed model, or else the instance's name.
  std::string ad;        ///< Of the first instance.
  Konfig konfig;         ///< That the instances name; often none.
  std::size_t adet = 0;
};

/// Counts of the instances that do not.
struct Atlananlar {
  std::size_t bastirilmis = 0;
  std::size_t haric = 0;
};

/// A part or an assembly.
struct Model {
  std::string ad;
  std::string konfig;                           ///< The configuration it stands for, where the file says.
  std::string dosya_ref;                        ///< A key of `Dosya::dosyalar`.
  std::optional<Vec3> kutu;                     ///< The sides of its bounding box, in metres.
  OrderedMap<std::string, Bilesen> bilesenler;  ///< By the placed model and its configuration.
  Atlananlar atlananlar;
  std::vector<std::string> hedefler;  ///< The ids that its instances name, skipped ones too.

  /// Whether anything is placed in it.
  bool ornekli() const { return !bilesenler.empty() || atlananlar.bastirilmis + atlananlar.haric > 0; }
};

/// A file that the tree refers to.
struct Belge {
  std::string tur;  ///< In upper case.
  std::string yol;  ///< On the machine that saved the assembly; never opened.
};

struct Dosya {
  OrderedMap<std::string, Model> modeller;
  OrderedMap<std::string, Belge> dosyalar;
  std::optional<std::string> kok_id;
  /// The ids of the assemblies that nothing places, in file order. A file saved with several configurations may hold
  /// one for each.
  std::vector<std::string> kok_adaylari;
  /// Whether the root is the one of the configuration that the file marks as active.
  bool etkin_kok = false;

  /// The model that stands for the file itself, or null.
  const Model* kok() const { return kok_id ? modeller.find(*kok_id) : nullptr; }
  /// Whether the root has instances.
  bool dolu() const { return kok() && kok()->ornekli(); }
  /// Whether the root is stored as a part.
  bool parca() const { return kok() && dosyalar.value_or(kok()->dosya_ref, {}).tur == PARCA_TURU; }
};

/// The tree in the sections of the file `yol`, of `dosya_boyu` bytes. Throws NativecadHatasi when there is none, when
/// it is not XML, or when its elements would take more than such a file may unpack to.
Dosya agac_coz(const Bolumler& bolumler, const std::filesystem::path& yol, std::size_t dosya_boyu);

}  // namespace morvel::nativecad
