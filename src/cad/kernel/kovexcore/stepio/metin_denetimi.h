// The numbers and references of a STEP file, looked at before the kernel reads it. Private to the STEP import.
#pragma once

#include <string_view>

namespace morvel::kovexcore {

/// Throws KovexHata, naming the first damaged record and the file, for any damage that step::hasarlar finds: a number
/// beyond a double or a word in its place, a reference to nothing, a stray byte, a record that does not parse or does
/// not fit its kind, a product that lost its shape; and for a direction that points nowhere (step::yonsuz_yonler).
void metni_denetle(std::string_view metin, std::string_view dosya_adi);

}  // namespace morvel::kovexcore
