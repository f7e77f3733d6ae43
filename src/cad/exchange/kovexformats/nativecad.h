// Native CAD parts and assemblies converted to STEP. The engine cannot read their geometry itself: a host that can
// sets a reader.
#pragma once

#include <TopoDS_Shape.hxx>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/vec.h"

namespace morvel::kovexformats {

/// The extensions of a part and of an assembly.
inline constexpr std::array<std::string_view, 2> SW_UZANTILAR = {".sldprt", ".sldasm"};

/// The most triangles of one mesh body.
inline constexpr std::size_t SW_AG_UCGEN_SINIRI = 120000;

/// A body that the reader has only as triangles.
struct AgGovdesi {
  std::string ad = {};
  Points3 kose = {};                                   ///< In mm.
  std::vector<std::array<std::size_t, 3>> ucgen = {};  ///< Positions in `kose`, from 0.
};

struct BilesenKaydi {
  std::string tur = {};  ///< "yok" for a component that was not found or cannot be opened.
  std::string ad = {};
  std::string neden = {};
};

/// What a reader found in a file. Every member may be left empty.
struct GeometriSonucu {
  struct Ag {
    std::vector<AgGovdesi> govdeler = {};
  };

  std::string tur = {};  ///< "yok" when nothing of the file can be read.
  std::vector<std::string> uyari = {};
  TopoDS_Shape sekil = {};                                         ///< The exact geometry of the whole file,
  std::vector<std::pair<std::string, TopoDS_Shape>> katilar = {};  ///< and, where known, its solids by name.
  Ag ag = {};
  std::vector<BilesenKaydi> bilesenler = {};
};

using NativecadGeo = std::function<GeometriSonucu(const std::filesystem::path& dosya)>;

/// Sets the reader for all later conversions. An empty one restores the default, which can read no file.
void nativecad_geo_ayarla(NativecadGeo okuyucu);

struct SwOzeti {
  std::vector<std::string> yalniz;       ///< As `yalniz_goruntu`.
  bool yalniz_hepsi = false;             ///< Every body written is a mesh.
  std::vector<std::string> bulunamayan;  ///< All the missing components.
  std::size_t bastirilan = 0;            ///< Suppressed components.
  std::vector<std::string> diger;        ///< The warnings that the members above do not stand for.
};

struct SwCeviriBilgisi {
  bool kati = false;  ///< No body written is a mesh.
  std::vector<std::string> uyarilar;
  std::vector<std::string> yalniz_goruntu;  ///< The sorted names of the meshes, which can be shown but not edited.
  std::size_t bilesen = 0;                  ///< The bodies written.
  bool montaj = false;
  SwOzeti sw_ozet;
};

/// Also writes "bicim", and the warnings as one text "uyari".
void to_json(Json& json, const SwCeviriBilgisi& bilgi);

/// Writes a part as one product, and an assembly with a product for each body. A mesh that cannot be sewn is left out
/// with a warning; KovexHata when no body remains.
SwCeviriBilgisi sw_step_e_cevir(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

}  // namespace morvel::kovexformats
