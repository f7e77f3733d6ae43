// The numbers of a STEP file, looked at before the kernel reads it. Private to the STEP import.
#pragma once

#include <string_view>

namespace morvel::kovexcore {

/// Throws KovexHata, naming the record, the number and the file, when a number of the file's text is beyond the range
/// of a double, as 1.E999 is: the kernel reads it as infinity and never ends on the geometry made of it. Texts and
/// comments are passed over.
void sayilari_denetle(std::string_view metin, std::string_view dosya_adi);

}  // namespace morvel::kovexcore
