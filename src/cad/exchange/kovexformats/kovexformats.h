// Bodies to and from the common exchange formats. Lengths are in mm, and failures meant for the user are KovexHata.
// Imports end as STEP files, so that a model needs only its "step" feature to use them.
#pragma once

#include <TopoDS_Shape.hxx>
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"
#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexformats {

struct DisaBicimi {
  std::string_view bicim;
  std::string_view uzanti;
  std::string_view ad;  ///< For display.
};

inline constexpr DisaBicimi DISA[] = {{"step", ".step", "STEP"}, {"iges", ".igs", "IGES"}, {"stl", ".stl", "STL"},
                                      {"brep", ".brep", "BREP"}, {"obj", ".obj", "OBJ"},   {"3mf", ".3mf", "3MF"}};

/// A mesh strays from a shape by `oran` times the diagonal of its box, but need not be finer than `en_az_mm`.
struct AgKalitesi {
  std::string_view ad;
  double oran;
  double en_az_mm;
};

inline constexpr AgKalitesi KALITE[] = {{"kaba", 0.004, 0.2}, {"orta", 0.001, 0.05}, {"ince", 0.00025, 0.01}};

struct DisaAyari {
  std::string bicim = "step";                            ///< Of DISA, in any case; empty is "step".
  std::string ad;                                        ///< The model's name; without it STEP uses VARSAYILAN_URUN.
  std::string no;                                        ///< The model's part number, which STEP writes as its id.
  std::optional<double> belirsizlik_mm = {};             ///< The uncertainty that STEP declares; the kernel's if none.
  std::span<const kovexcore::GovdeKaydi> adlilar = {};   ///< Bodies that STEP, OBJ and 3MF write under their names.
  std::span<const kovexcore::YuzeyKaydi> yuzeyler = {};  ///< Surface bodies, written beside the body.
  std::string kalite = "orta";                           ///< Of KALITE, for STL, OBJ and 3MF; any other is "orta".
};

/// Writes the body, which may be null if there are surfaces, and returns `yol`. The folder is created, the extension
/// is not looked at, and the file is replaced whole or not at all.
std::filesystem::path disa_aktar(const TopoDS_Shape& govde, const std::filesystem::path& yol,
                                 const DisaAyari& ayar = {});

struct IceUzantisi {
  std::string_view uzanti;
  std::string_view bicim;
};

inline constexpr IceUzantisi ICE_UZANTILAR[] = {{".step", "step"}, {".stp", "step"},         {".igs", "iges"},
                                                {".iges", "iges"}, {".brep", "brep"},        {".brp", "brep"},
                                                {".stl", "stl"},   {".sldprt", "nativecad"}, {".sldasm", "nativecad"}};

/// The importable extensions, for a file dialog.
inline constexpr auto ICE_UZANTI_LISTESI = [] {
  std::array<std::string_view, std::size(ICE_UZANTILAR)> uzantilar;
  for (std::size_t i = 0; i < uzantilar.size(); ++i) uzantilar[i] = ICE_UZANTILAR[i].uzanti;
  return uzantilar;
}();

/// The format that ICE_UZANTILAR gives for the file's extension, in any case; empty when it gives none.
std::string_view ice_bicimi(const std::filesystem::path& yol);

/// Every triangle of an STL file becomes a face, and a body of more faces is too heavy to model with.
inline constexpr std::size_t STL_UCGEN_SINIRI = 60000;

struct IceAktarimBilgisi {
  std::string bicim;                 ///< "iges", "brep" or "stl".
  std::optional<std::size_t> ucgen;  ///< The triangles of an STL file.
  bool kati = false;                 ///< Whether the shape is or holds a solid.
  std::optional<std::string> uyari;  ///< From `step_e_cevir`, when it does not.
};

/// Writes the members that have a value.
void to_json(Json& json, const IceAktarimBilgisi& bilgi);

struct IceAktarim {
  TopoDS_Shape sekil;
  IceAktarimBilgisi bilgi;
};

/// Reads an IGES, BREP or STL file, in the worker process unless the user has switched it off. A mesh that forms one
/// closed shell becomes a solid, any other a surface.
IceAktarim ice_oku(const std::filesystem::path& yol);

/// The worker's jobs of this library.
kovexbase::IsTablosu isci_isleri();

/// Writes what `ice_oku` reads as a STEP file, with one product named after the source.
IceAktarimBilgisi step_e_cevir(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

}  // namespace morvel::kovexformats
