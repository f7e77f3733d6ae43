// The numbers and references of a STEP file, looked at before the kernel reads it. Private to the STEP import.
#pragma once

#include <string_view>

namespace morvel::kovexcore {

/// Throws KovexHata, naming the record and the file, when a number of the file's text is beyond the range of a double,
/// as 1.E999 is, a record refers to one that the file does not hold, or a NUL byte stands anywhere: the kernel would
/// never end on the first, and pass over the others without a word. Texts and comments are passed over. So is refused a
/// record whose parameters do not fit its kind, and a product that lost its shape (step::sekilsiz_parcalar).
void metni_denetle(std::string_view metin, std::string_view dosya_adi);

}  // namespace morvel::kovexcore
