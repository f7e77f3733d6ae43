// How a component's relations move it against the body built so far. A relation that cannot be used is a warning, and
// leaves the component where it was.
#pragma once

#include <span>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

inline constexpr const char* YUZ_BULUNAMADI = "Bu parçanın oturduğu yüz artık bulunamıyor; parça son yerinde kaldı";
inline constexpr const char* DELIK_BULUNAMADI =
    "Bu parçanın hizalandığı delik artık bulunamıyor; parça son yerinde kaldı";
inline constexpr const char* ILISKI_GECERSIZ = "Bu parçanın bir montaj ilişkisi geçersiz";

/// Finds the joint values of a build before its first feature. `hareket` replaces the model's own motion state.
void mafsal_hazirla(Deger model, const std::optional<Json>& hareket, Baglam& o);

/// The component's corrected pose, by its first joint if it has one, else by its mates. The fixed side of each mate
/// is found again on the body, so the component follows when earlier features change. Records the placement and the
/// state of the relations.
gp_Trsf iliskileri_uygula(const TopoDS_Shape& govde, Deger oz, const gp_Trsf& poz, Baglam& o);

/// The same for the relations of older models, which need no solver. One that fails is skipped.
///   yuz    seats the component's face {p, n} on the body's face {o, hn}
///   delik  brings the component's point `c` to the centre of the hole {hc, r}
gp_Trsf iliskileri_uygula_eski(const TopoDS_Shape& govde, Deger oz, std::span<const Deger> iliskiler, gp_Trsf poz,
                               Baglam& o);

}  // namespace morvel::kovexcore
