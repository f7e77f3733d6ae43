// The few operations of the build's records.
#include "cad/kernel/kovexcore/model/baglam.h"

#include <algorithm>

#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexcore {

// Small operations on a build's records: choosing a bend's K factor, storing and finding sketches,
// recording warnings and judging the result. Eskizler::bul answers a missing sketch with an absent
// value, which gerekli turns into a KovexHata.
double IsK::bukum(double r, double t) const { return k ? *k : sheetgeom::otomatik_k(r, t); }

void Eskizler::koy(const Kimlik& id, Json eskiz) { eskizler_.set(id, std::move(eskiz)); }

Deger Eskizler::bul(Deger basvuru) const {
  // A null reference is answered before an id is asked of it.
  const Json* eskiz = basvuru.ham().is_null() ? nullptr : eskizler_.find(basvuru.kimlik());
  return eskiz ? Deger(*eskiz) : Deger();
}

Deger Eskizler::gerekli(Deger basvuru, std::string_view mesaj) const {
  const Deger eskiz = bul(basvuru);
  if (!eskiz.var()) throw KovexHata(std::string(mesaj));
  return eskiz;
}

void Baglam::uyar(Deger oz, std::string mesaj) {
  hatalar.push_back({.id = oz["id"].kimlik(), .mesaj = std::move(mesaj), .uyari = true});
}

// Warnings do not count against the build, and an empty list passes.
bool KurCiktisi::hatasiz() const { return std::ranges::all_of(hatalar, &KurHatasi::uyari); }

}  // namespace morvel::kovexcore
