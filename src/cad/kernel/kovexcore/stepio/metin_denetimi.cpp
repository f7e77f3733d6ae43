// A STEP file's damage, looked at before the kernel reads it: the kernel takes a number beyond the range of a double,
// or a word such as NaN, as infinity and then loops without end on the geometry made of it; it passes over a reference
// to a record that is not there, leaving a face out of a solid that it then calls whole; and it does not see a record
// that took another's parameters, or a product that lost its shape. The analysis asks the same question of the file,
// and gets the same answer. The kernel also builds a surface or a curve whose axis points nowhere as it likes, which
// the analysis, reading the faces by their edges, has no need of.
#include "cad/kernel/kovexcore/stepio/metin_denetimi.h"

#include <string>

#include "base/text.h"
#include "cad/kernel/kovexcore/temel.h"
#include "intake/step/okuma.h"

namespace morvel::kovexcore {

void metni_denetle(std::string_view metin, std::string_view dosya_adi) {
  // What is no exchange file at all the kernel refuses by itself.
  if (!text::trim_view(metin).starts_with("ISO-10303-21") && !metin.starts_with("\xEF\xBB\xBFISO-10303-21")) return;
  const step::VarlikTablosu tablo{std::string(metin)};
  const step::Hasarlar hasarlar = step::hasarlar(tablo, 1);
  if (!hasarlar.empty()) throw KovexHata("STEP dosyası bozuk: {}: {}", hasarlar.ilkler.front().metin, dosya_adi);
  // The analysis weighs such a solid by its faces; the kernel would build it otherwise.
  if (const auto yonsuz = step::yonsuz_yonler(tablo); !yonsuz.empty())
    throw KovexHata("STEP dosyası bozuk: {}: {}", yonsuz.front().metin, dosya_adi);
}

}  // namespace morvel::kovexcore
