// Matching stored points and planes against the body.
#include "cad/kernel/kovexcore/features/basvuru.h"

#include <cmath>

#include "base/order.h"

namespace morvel::kovexcore {
namespace {

// Shared by edges and faces: a reference 0.04 mm off still matches, one 0.06 mm off counts as
// lost.
constexpr double ESLESME_TOLERANSI_MM = 0.05;

// Keeps the middle beside its edge, so it is computed once and not again for each reference.
struct OrtaliKenar {
  TopoDS_Edge kenar;
  gp_Pnt orta;
};

}  // namespace

std::vector<TopoDS_Edge> kenarlari_bul(const TopoDS_Shape& govde, Deger basvurular) {
  const std::vector<Deger> aranan = basvurular.liste();
  if (aranan.empty()) throw KovexHata("Kenar seçilmedi");

  std::vector<OrtaliKenar> adaylar;
  for (const TopoDS_Edge& kenar : tekil_kenarlar(govde)) adaylar.push_back({kenar, kenar_ortasi(kenar)});

  std::vector<TopoDS_Edge> bulunanlar;
  for (const Deger basvuru : aranan) {
    const gp_Pnt hedef = pnt(basvuru["m"].vec3());
    const auto uzaklik = [&](const OrtaliKenar& aday) { return aday.orta.Distance(hedef); };
    const OrtaliKenar* en_yakin = order::first_min(adaylar, uzaklik);
    // There is no nearest edge only when the body has none. Otherwise the nearest must still lie
    // within the tolerance, or a neighbour would quietly take the place of a lost edge.
    if (!en_yakin || uzaklik(*en_yakin) > ESLESME_TOLERANSI_MM) {
      throw KovexHata("Seçili kenar artık bulunamıyor; kenarları yeniden seçin");
    }
    if (!order::contains(bulunanlar, en_yakin->kenar)) bulunanlar.push_back(en_yakin->kenar);
  }
  return bulunanlar;
}

BulunanYuz yerindeki_yuz(const TopoDS_Shape& govde, Deger duzlem, std::string_view mesaj) {
  const std::optional<BulunanYuz> bulunan = yuz_bul(duzlem, govde);
  // The distance is signed, so its size is compared: a face that moved 0.2 mm either way is
  // refused.
  if (!bulunan || std::abs(bulunan->uzaklik) > ESLESME_TOLERANSI_MM) throw KovexHata(std::string(mesaj));
  return *bulunan;
}

}  // namespace morvel::kovexcore
