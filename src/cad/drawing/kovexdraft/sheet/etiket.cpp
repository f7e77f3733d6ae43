// Values as a sheet shows them.
#include "cad/drawing/kovexdraft/sheet/etiket.h"

#include "base/number.h"

namespace morvel::kovexdraft {

std::string yoksa_tire(std::string_view metin) { return std::string(metin.empty() ? "—" : metin); }

std::string sayi(double deger) { return num::general_comma(num::round(deger, 2)); }

}  // namespace morvel::kovexdraft
