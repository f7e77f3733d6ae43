// The kernel's validity analysis in pieces, so that a plate with thousands of holes costs what its holes cost.
// The kernel compares every wire of a face with every other; holes far apart cannot meet, so only neighbours need it.
#pragma once

#include <TopoDS_Shape.hxx>
#include <cstddef>

namespace morvel::kovexbase {

/// From this many wires on, a face is analysed in groups of neighbouring holes.
inline constexpr std::size_t COK_TELLI_YUZ = 64;

/// Whether some face of the shape has at least `tel_siniri` wires.
bool cok_telli_yuzu_var(const TopoDS_Shape& sekil, std::size_t tel_siniri = COK_TELLI_YUZ);

/// True when every piece of a body made of solids passes the kernel's own analysis: each solid and shell, each face
/// on its own, and a face of at least `tel_siniri` wires as its outer wire with each group of neighbouring holes.
/// False when a piece fails, or when the shape is not of the plain kind for which the pieces answer for the whole:
/// the whole analysis then has the last word. Each face is analysed on a thread of its own.
bool parcalarla_gecerli(const TopoDS_Shape& sekil, std::size_t tel_siniri = COK_TELLI_YUZ);

}  // namespace morvel::kovexbase
