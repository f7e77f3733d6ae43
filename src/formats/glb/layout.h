// The constants of the GLB container: a header, then a JSON chunk and a binary one, each after its length and type.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

namespace morvel::glb {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from the file as they are");

inline constexpr std::string_view kMagic = "glTF";
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kChunkHeaderSize = 8;

enum ComponentType { kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126 };

}  // namespace morvel::glb
