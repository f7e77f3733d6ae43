// What a text BREP file may make the kernel do before it reads a number. Private to kovexformats.
#pragma once

#include <string_view>

namespace morvel::kovexformats {

/// Throws InvalidValue when the geometry of a text BREP file announces more poles, knots, nodes or triangles than the
/// rest of the file can hold, nests curves and surfaces deeper than any model does, or builds a trimmed, offset or
/// swept one on one that cannot be made. The kernel reserves what a count says before it reads the numbers, follows
/// nesting on the stack and builds on what it failed to make, so such a file would take all memory or end the
/// process. A file that is not laid out as the kernel writes it (no version line, a number cut short or run
/// into the next, a kind of curve that does not exist) is refused as well, since the kernel would read on from a place
/// that this cannot follow. Where the words simply run out, the kernel fails on its own.
void brep_sayilarini_denetle(std::string_view metin);

}  // namespace morvel::kovexformats
