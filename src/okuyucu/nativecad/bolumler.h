// Internal: the container, a file of named sections that are each compressed on their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace morvel::nativecad {

inline constexpr std::string_view AGAC_BOLUMU = "swXmlContents/COMPINSTANCETREE";
/// The file's own properties, then those of its first configuration.
inline constexpr std::string_view OZELLIK_BOLUMLERI[] = {"docProps/custom.xml", "docProps/Config-0-Properties.xml"};

/// The section of the properties of the configuration numbered `no`: "docProps/Config-2-Properties.xml".
std::string konfig_bolumu(std::string_view no);

/// The plain bytes of each section by its name, in file order.
using Bolumler = OrderedMap<std::string, std::string>;

/// What all sections of a file of this size may unpack to: 100 times its size, and never more than 256 MiB. The
/// element tree of a section is held to the same bound, so that a small file cannot choose a large allocation.
std::size_t acilabilir(std::size_t dosya_boyu);

/// Of each name the first sound section; damaged ones are passed over. A section whose name fails the test `gerekli` is
/// checked like the others, but entered without its bytes. All sections together unpack to at most `acilabilir` of the
/// size of `veri`: a section that would go beyond is left out.
Bolumler bolumler(std::string_view veri, bool (*gerekli)(std::string_view ad) = nullptr);

/// The name of the section that the data ends in: the last section, whose header is whole but whose packed bytes run
/// past the end, as in a file cut short. None for whole data.
std::optional<std::string> kesik_bolum(std::string_view veri);

/// The sections of a file, with the bytes of the tree and of every property document. Throws NativecadHatasi when there
/// are none. `hasar`, when given, gets the section that a file cut short ends in, and such a file is read even when
/// none is left.
Bolumler bolumleri_oku(const std::filesystem::path& dosya, std::optional<std::string>* hasar = nullptr);

}  // namespace morvel::nativecad
