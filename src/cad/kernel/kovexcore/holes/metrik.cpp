// Reading and looking up metric sizes.
#include "cad/kernel/kovexcore/holes/metrik.h"

#include <algorithm>
#include <functional>

#include "base/text.h"

namespace morvel::kovexcore {
namespace {

// Finds the table row for a metric size, either from what a user typed or from the canonical name.
// `metrik_boyut` tidies the text before the lookup, while `metrik_dis` needs an exact match. Both
// return references into the constant table, which stay valid.
const MetrikBoyut* bul(std::string_view ad) {
  const auto boyut = std::ranges::find(METRIK_DIS, ad, &MetrikBoyut::ad);
  return boyut == std::end(METRIK_DIS) ? nullptr : boyut;
}

}  // namespace

const MetrikBoyut& metrik_boyut(Deger deger, std::string_view ne) {
  // "m 8" becomes "M8" here, and a bare "8" gets its M below.
  std::string ad = text::replace(text::upper(text::trim(deger.metin())), " ", "");
  if (text::all_digits(ad)) ad = "M" + ad;
  if (const MetrikBoyut* boyut = bul(ad)) return *boyut;
  throw KovexHata("{} '{}' tanınmıyor; geçerli boyutlar: {}", ne, deger.metin(),
                  text::join(METRIK_DIS, ", ", std::mem_fn(&MetrikBoyut::ad)));
}

const MetrikBoyut& metrik_dis(std::string_view ad) {
  if (const MetrikBoyut* boyut = bul(ad)) return *boyut;
  throw InvalidValue("Bilinmeyen metrik boyut: {}", ad);
}

}  // namespace morvel::kovexcore
