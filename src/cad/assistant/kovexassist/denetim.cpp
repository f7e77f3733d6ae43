// The build check of a generated model. Its texts go back to the language model, so each build error starts with its
// feature's id, and the frame-mass text says how to avoid the loss.
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "cad/kernel/kovexcore/kovexcore.h"
#include "cad/kernel/kovexcore/mesh/ozet.h"

namespace morvel::kovexassist {
namespace {

/// Uniting touching members can silently drop some; a body lighter than this share of its frames' profiles lost them.
constexpr double CERCEVE_KUTLE_ORANI = 0.85;

Json ozet_yap(const Json& model, const TopoDS_Shape& govde) {
  // The figures of the body summary are those of the display mesh, without meshing every face.
  const Json ozet = kovexcore::ozet_dogrudan(govde, kovexcore::yogunluk_kg_mm3(std::nullopt));
  return {{"boyut", ozet.at("boyut")},         {"kutu", ozet.at("kutu")},
          {"govde", ozet.at("kati")},          {"kg", ozet.at("kg")},
          {"hacim_mm3", ozet.at("hacim_mm3")}, {"ozellik", json::if_present(model, "ozellikler").list().size()}};
}

std::string cerceve_kutle_metni(double cerceve_kg, const Json& ozet) {
  return fmt::format(
      "Birleştirme profillerin bir kısmını kaybetti: iskelet profillerinin toplam ağırlığı yaklaşık {} kg iken sonuç "
      "{} "
      "kg ve {} gövde. Birbirine değen profillerin eksenlerini tam üst üste getirme: ayak yollarını çerçeve köşe "
      "yolundan 2 mm içeri kaydır.",
      num::round_int64(cerceve_kg), num::round_int64(ozet.at("kg").get<double>()), json::to_text(ozet.at("govde")));
}

}  // namespace

Denetim kur_ve_denetle(const Json& model) {
  const kovexcore::KurCiktisi cikti = kovexcore::kur(model);
  Denetim denetim;
  for (const kovexcore::KurHatasi& hata : cikti.hatalar) {
    if (!hata.uyari) denetim.hatalar.push_back(fmt::format("{}: {}", hata.id.to_text(), hata.mesaj));
  }
  if (cikti.govde.IsNull()) {
    if (denetim.hatalar.empty()) {
      denetim.hatalar.emplace_back("Model katı üretmedi (hiç ekstruzyon/iskelet/sac yok ya da hepsi başarısız)");
    }
    return denetim;
  }
  if (!denetim.hatalar.empty()) return denetim;

  Json ozet = ozet_yap(model, cikti.govde);
  double cerceve_kg = 0;
  for (const auto& [id, iskelet] : cikti.iskelet) cerceve_kg += iskelet.kg;
  if (cerceve_kg > 0 && ozet.at("kg").get<double>() < CERCEVE_KUTLE_ORANI * cerceve_kg) {
    denetim.hatalar.push_back(cerceve_kutle_metni(cerceve_kg, ozet));
    return denetim;
  }
  denetim.ozet = std::move(ozet);
  return denetim;
}

}  // namespace morvel::kovexassist
