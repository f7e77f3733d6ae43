// The entity accessor: references, points and placements of single entities.
#include <optional>

#include "base/error.h"
#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/vektor.h"
#include "okuyucu/step/parametre.h"

namespace morvel::sheetgeom {

std::vector<VarlikNo> Okuyucu::refs(VarlikNo no) const { return step::refler(param(no)); }

std::vector<VarlikNo> Okuyucu::refs(VarlikNo no, std::string_view istenen_tip) const {
  std::vector<VarlikNo> sonuc = refs(no);
  std::erase_if(sonuc, [&](VarlikNo ref) { return tip(ref) != istenen_tip; });
  return sonuc;
}

std::vector<VarlikNo> Okuyucu::dolu_refs(VarlikNo no) const {
  std::vector<VarlikNo> sonuc = refs(no);
  if (sonuc.empty()) throw InvalidValue("STEP dosyası bozuk: #{} {} kaydında başvuru yok", no, tip(no));
  return sonuc;
}

VarlikNo Okuyucu::ilk_ref(VarlikNo no) const { return dolu_refs(no).front(); }

VarlikNo Okuyucu::son_ref(VarlikNo no) const { return dolu_refs(no).back(); }

bool Okuyucu::ters(VarlikNo no) const {
  const std::string_view metin = param(no);
  return metin.substr(0, metin.find_last_not_of(" \t\f\v") + 1).ends_with(".F.");
}

double Okuyucu::son_sayi(VarlikNo no, double varsayilan) const {
  const std::vector<double> sayilar = step::sayilar(step::nitelikler(param(no)).back());
  return sayilar.empty() ? varsayilan : sayilar.front();
}

Vec3 Okuyucu::nokta(VarlikNo no) const {
  if (const auto bilinen = noktalar_.find(no); bilinen != noktalar_.end()) return bilinen->second;
  const auto nitelikler = step::nitelikler(param(no));
  std::vector<double> koordinatlar;
  if (nitelikler.size() > 1 && nitelikler[1].starts_with('(')) koordinatlar = step::sayilar(nitelikler[1]);
  koordinatlar.resize(3);
  return noktalar_[no] = Vec3{koordinatlar[0], koordinatlar[1], koordinatlar[2]};
}

Cerceve Okuyucu::eksen(VarlikNo no) const {
  const auto nitelikler = step::nitelikler(param(no));
  const auto vektor = [&](std::size_t sira) -> std::optional<Vec3> {
    if (sira >= nitelikler.size()) return std::nullopt;
    const std::vector<VarlikNo> ref = step::refler(nitelikler[sira]);
    return ref.empty() ? std::nullopt : std::optional(nokta(ref.front()));
  };
  const Vec3 yazilan_z = vektor(2).value_or(Vec3{0, 0, 1});
  const Vec3 z = birim(yazilan_z);
  const Vec3 x = birim(dik_bilesen(vektor(3).value_or(dik(yazilan_z)), z));
  constexpr double EN_KISA_YON = 1e-9;
  return {.konum = vektor(1).value_or(Vec3{}), .z = z, .x = x.length() < EN_KISA_YON ? dik(z) : x};
}

Vec3 Okuyucu::tepe(VarlikNo no) const {
  const std::vector<VarlikNo> ref = refs(no);
  return ref.empty() ? Vec3{} : nokta(ref.front());
}

std::vector<VarlikNo> sinirlar(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<VarlikNo> sonuc = ok.refs(yuz);
  if (!sonuc.empty()) sonuc.pop_back();  // The surface.
  std::erase_if(sonuc, [&](VarlikNo ref) {
    const std::string_view tip = ok.tip(ref);
    return tip != "FACE_OUTER_BOUND" && tip != "FACE_BOUND";
  });
  return sonuc;
}

std::vector<VarlikNo> kati_yuzleri(const Okuyucu& ok, VarlikNo kati) {
  return ok.refs(ok.son_ref(kati), "ADVANCED_FACE");
}

}  // namespace morvel::sheetgeom
