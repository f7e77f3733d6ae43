// A parts list's own STEP model, read as a lone STEP file of it is: the kernel's witness for the analysis where the
// model's faces cannot settle it.
#include <fmt/core.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/json.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "host/oku/oku.h"
#include "intake/malzeme/malzeme.h"
#include "intake/profil/profil.h"
#include "okuyucu/stepparca/stepparca.h"

namespace morvel::oku {
namespace {

/// Models read at once by the parts of one list, and by the steps that each asks.
constexpr std::size_t SAKLANAN_MODELLER = 16;
constexpr double MM3_BASINA_DM3 = 1e6;

/// The count of bends that the reader of a STEP file notes on a sheet part, as "3 büküm".
std::optional<int> bukum_sayisi(const Kalem& parca) {
  static const Regex BUKUM_NOTU(R"((\d+) büküm)");
  const Match eslesme = BUKUM_NOTU.search(parca.notlar);
  return eslesme ? num::parse_int(eslesme[1]) : std::nullopt;
}

/// The sheet of a made part as the reader wrote it: its sheet line, cut size, flat pattern and the volume it was
/// weighed by. None for a part that is no sheet part.
std::optional<sheetgeom::SacGeometri> sac_parca(const Kalem& parca, const profil::Profil& profil) {
  if (!parca.ebat_mm || parca.dxf_yolu.empty()) return std::nullopt;
  for (const Kalem* satir : parca.cocuklar) {
    const malzeme::Malzeme malzeme = malzeme::malzeme_ayristir(satir->ad, profil);
    if (satir->birim != "M2" || malzeme.tur != "Sac" || !malzeme.kalinlik) continue;
    // The line weighs a square metre at the part's density: kg/m² ÷ mm is kg/dm³, and kg ÷ kg/dm³ is 10⁶ mm³.
    const double kg_m2 = satir->net_kg.value_or(0);
    std::optional<double> hacim_mm3;
    if (kg_m2 > 0 && parca.net_kg) hacim_mm3 = *parca.net_kg / (kg_m2 / *malzeme.kalinlik) * MM3_BASINA_DM3;
    return sheetgeom::SacGeometri{.ad = parca.ad,
                                  .kalinlik = *malzeme.kalinlik,
                                  .en = parca.ebat_mm->first,
                                  .boy = parca.ebat_mm->second,
                                  .alan_mm2 = satir->miktar * 1e6,
                                  .bukum = bukum_sayisi(parca).value_or(0),
                                  .yaklasik = parca.acinim_yaklasik,
                                  .hacim_mm3 = hacim_mm3};
  }
  return std::nullopt;
}

sheetgeom::ModelKatilari oku_ve_al(const fs::path& model, const Json& ayarlar) {
  const Bom bom = oku(model, nullptr, /*capraz=*/false, ayarlar);
  sheetgeom::ModelKatilari sonuc;
  std::vector<std::string> cekirdekle;
  // The analysis names the model itself, so the file's name is not said twice.
  const auto onek = [&](std::string_view bas) { return fmt::format("{} ({}): ", bas, os::to_text(model.filename())); };
  const std::string bozuk = onek(stepparca::BOZUK_STEP), okunamayan = onek(stepparca::OKUNAMAYAN_STEP);
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == BOZUK_DOSYA && !sonuc.hasar) {
      sonuc.saglam = uyari.aciklama.starts_with(okunamayan);
      const std::size_t bas = uyari.aciklama.starts_with(bozuk) ? bozuk.size() : sonuc.saglam ? okunamayan.size() : 0;
      sonuc.hasar = uyari.aciklama.substr(bas);
    }
    if (uyari.tur == CEKIRDEKLE) cekirdekle.push_back(uyari.aciklama);
  }
  if (sonuc.hasar) return sonuc;
  if (!cekirdekle.empty()) sonuc.cekirdekle = text::join(cekirdekle, "; ");
  for (const Kalem* parca : bom.kalemler()) {
    if (parca->sinif != URETIM) continue;
    const std::string ad = parca->objekt_id.empty() ? parca->ad : parca->objekt_id;
    std::optional<sheetgeom::SacGeometri> sac = sac_parca(*parca, *bom.profil);
    if (sac) sonuc.acinimlar.try_emplace(ad, parca->dxf_yolu);
    sonuc.katilar.try_emplace(ad, std::move(sac));
  }
  return sonuc;
}

/// Everything the reading of `model` depends on: what the file holds and its name, which numbers its parts; the side
/// file beside it; the K factor of its bends, from the environment or the job's settings; the job's settings, over
/// which it is weighed; and the profile that classifies its parts.
std::string okuma_anahtari(const fs::path& model, const Json& ayarlar) {
  const fs::path yan = stepparca::yan_dosya(model);
  const std::optional<double> k = sheetgeom::ayar_k(json::get(ayarlar, "hammadde_ayarlari"));
  return fmt::format("{}|{}|{}|{}|{}|{}", os::to_text(model.filename()), content_digest(model),
                     os::exists(yan) ? content_digest(yan) : "", k ? num::shortest(*k) : "", json::write(ayarlar),
                     json::write(profil::profil_bul("genel")->veri()));
}

}  // namespace

std::optional<sheetgeom::ModelKatilari> model_tanigi(const fs::path& model, bool yuzler_yetmez, const Json& ayarlar) {
  // The roads of the STEP reading: the faces alone read a file without a side file whose structure holds, and settle
  // every solid that needs no witness.
  if (!yuzler_yetmez && stepparca::yuzleriyle_okunur(model)) return std::nullopt;
  using Okunan = std::shared_ptr<const sheetgeom::ModelKatilari>;
  static Cache<std::string, Okunan> modeller(SAKLANAN_MODELLER);
  return *modeller.get_or_compute(okuma_anahtari(model, ayarlar), [&] {
    return std::make_shared<const sheetgeom::ModelKatilari>(oku_ve_al(model, ayarlar));
  });
}

sheetgeom::ModelTanigi model_tanigi(const Json& ayarlar) {
  return {[&ayarlar](const fs::path& model, bool yuzler_yetmez) { return model_tanigi(model, yuzler_yetmez, ayarlar); },
          [&ayarlar](const fs::path& model) { return okuma_anahtari(model, ayarlar); }};
}

}  // namespace morvel::oku
