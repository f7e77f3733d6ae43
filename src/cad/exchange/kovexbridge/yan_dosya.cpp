// The side file that travels beside the prepared STEP, and the entries that it holds.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {

Json kesim_satiri(std::string_view grup, int sira, const kovexcore::IskeletUyesi& ilk, int adet,
                  std::optional<double> kg, double yogunluk_kg_dm3) {
  const double a1 = std::min(ilk.a1, ilk.a2);
  const double a2 = std::max(ilk.a1, ilk.a2);
  const std::string acilar = a1 == 0 && a2 == 0 ? "" : " (" + num::general(a1) + "° / " + num::general(a2) + "°)";
  Json satir = {{"no", fmt::format("{}-{:02d}", grup, sira)},
                {"ad", ilk.profil + " L=" + num::general(ilk.boy) + acilar},
                {"adet", adet},
                {"profil",
                 {{"tur", "Profil"},
                  {"kesit", ilk.profil},
                  {"boy", ilk.boy},
                  {"kg_m", num::round(ilk.kg_m * yogunluk_kg_dm3 / kalite::CELIK_YOGUNLUGU, 3)},
                  {"ad", "Profil " + ilk.profil}}}};
  if (kg) satir["kg"] = *kg;
  return satir;
}

Json levha_bilgisi(const DuzLevha& levha, const std::filesystem::path& dxf) {
  return {
      {"kalinlik", levha.kalinlik}, {"en", levha.en},  {"boy", levha.boy}, {"alan_mm2", levha.alan_mm2}, {"bukum", 0},
      {"dxf", os::to_text(dxf)},    {"kaynak", "STEP"}};
}

void yan_dosya_yaz(const YanBilgi& bilgi, const std::filesystem::path& yol) {
  Json parcalar = Json::object();
  for (const auto& [ad, parca] : bilgi.parcalar) parcalar[ad] = parca;
  Json belge = {{"kok", bilgi.kok}, {"ad", bilgi.ad}, {"kalite", bilgi.kalite}};
  if (bilgi.yogunluk) belge["yogunluk"] = *bilgi.yogunluk;
  belge["agirlik_yogunlugu"] = bilgi.agirlik_yogunlugu;
  if (bilgi.kaynaklar.empty()) {
    belge["kaynak"] = bilgi.kaynak;
  } else {
    belge["kaynak"] = bilgi.kaynaklar;
  }
  belge["kok_no"] = bilgi.kok_no;
  belge["uretilen"] = bilgi.uretilen;
  belge["gruplar"] = bilgi.gruplar;
  belge["parcalar"] = std::move(parcalar);
  os::write_atomic(yol, json::write(belge, json::Layout::kIndent1));
}

}  // namespace morvel::kovexbridge
