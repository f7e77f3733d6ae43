// The payload of the 3D view, by one of two roads: the assembly's own STEP file, or a grid of its parts' files.
#include "visuals/glbview/glbview.h"

#include <nlohmann/json.hpp>

#include "base/encoding.h"
#include "base/number.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "visuals/glbview/izgara.h"
#include "visuals/glbview/kaynak.h"
#include "visuals/glbview/uretim.h"

namespace morvel::glbview {
namespace {

ModelYuku dolu_yuk(const fs::path& glb, std::string etiket, Duzen duzen, std::vector<DugumBilgisi> parcalar) {
  const std::string veri = os::read_file(glb);
  return {.ok = true,
          .glb = text::base64_encode(veri),
          .boyut = veri.size(),
          .dosya = std::move(etiket),
          .duzen = duzen,
          .parcalar = std::move(parcalar)};
}

ModelYuku kaynaksiz_yuk(const YukluDosya& dosya) {
  if (!dosya || !step_dosyasi_mi(*dosya)) return {.hata = "3B model için STEP dosyası yok"};
  return {.hata =
              "Bu STEP dosyasında geometri yok (yalnız ürün tanımı, ör. Dorvika *_AMO.stp). Parça modelleri için aynı "
              "klasördeki BOM dosyasını (Excel/PDF) açın; parça STEP'leri (*_MOD.stp) ızgara düzeninde gösterilir."};
}

ModelYuku montaj_yuku(const fs::path& stp, const Bom& bom, const analiz::HammaddeAnalizi* ha) {
  const fs::path glb = glb_uret(stp);
  return dolu_yuk(glb, os::to_text(stp.filename()), Duzen::montaj, parca_eslemesi(glb_dugumleri(glb), bom, ha));
}

fs::path izgara_yolu(std::span<const ParcaStepi> ciftler) {
  const std::string surumler = text::join(ciftler, "|", [](const ParcaStepi& cift) { return surum_metni(cift.yol); });
  return onbellek_girdisi(fmt::format("{}izgara|{}|{}", surumler, num::shortest(TOL_MM), num::shortest(TOL_ACI)));
}

ModelYuku izgara_yuku(std::span<const ParcaStepi> ciftler, const analiz::HammaddeAnalizi* ha) {
  const fs::path glb = izgara_yolu(ciftler);
  if (!onbellekte(glb)) izgara_glb(ciftler, glb);

  OrderedMap<std::string, const analiz::SacParca*> son_saclar;
  for (const analiz::SacParca& sac : sac_parcalari(ha)) son_saclar.set(text::upper(sac.parca->objekt_id), &sac);
  std::vector<DugumBilgisi> parcalar;
  for (const std::string& dugum : glb_dugumleri(glb)) {
    const Kalem* kalem = dugumun_parcasi(ciftler, dugum).kalem;
    parcalar.push_back(dugum_bilgisi(dugum, kalem, son_saclar.value_or(text::upper(kalem->objekt_id), nullptr)));
  }
  std::string etiket = fmt::format("{} parça STEP", parcalar.size());
  return dolu_yuk(glb, std::move(etiket), Duzen::izgara, std::move(parcalar));
}

Json satir_json(const DugumBilgisi& satir) {
  return {{"dugum", satir.dugum},    {"objekt_id", satir.objekt_id},
          {"rev", satir.rev},        {"ad", satir.ad},
          {"sinif", satir.sinif},    {"kalinlik", json::or_null(satir.kalinlik)},
          {"kalite", satir.kalite},  {"net_kg", json::or_null(satir.net_kg)},
          {"eslesti", satir.eslesti}};
}

}  // namespace

double ModelYuku::olcek() const { return duzen == Duzen::montaj ? 1000.0 : 1.0; }

ModelYuku model_verisi(const YukluDosya& dosya, const Bom& bom, const analiz::HammaddeAnalizi* ha,
                       const profil::Profil& profil) {
  const std::optional<fs::path> stp = step_kaynagi(dosya, bom, profil);
  try {
    if (stp) return montaj_yuku(*stp, bom, ha);
    const std::vector<ParcaStepi> ciftler = parca_steplari(dosya, bom, profil);
    return ciftler.empty() ? kaynaksiz_yuk(dosya) : izgara_yuku(ciftler, ha);
  } catch (const std::exception& hata) {
    GUNLUK.error("GLB üretilemedi: {}", hata.what());
    return {.hata = fmt::format("3B model üretilemedi: {}", hata.what())};
  }
}

bool model_var_mi(const YukluDosya& dosya, const Bom& bom, const profil::Profil& profil) {
  return step_kaynagi(dosya, bom, profil) || !parca_steplari(dosya, bom, profil).empty();
}

Json yuk_json(const ModelYuku& yuk) {
  if (!yuk.ok) return {{"ok", false}, {"hata", yuk.hata}};
  Json parcalar = Json::array();
  for (const DugumBilgisi& satir : yuk.parcalar) parcalar.push_back(satir_json(satir));
  return {{"ok", true},
          {"glb", yuk.glb},
          {"boyut", yuk.boyut},
          {"dosya", yuk.dosya},
          {"duzen", yuk.duzen == Duzen::montaj ? "montaj" : "izgara"},
          {"olcek", yuk.olcek()},
          {"parcalar", std::move(parcalar)}};
}

}  // namespace morvel::glbview
