// Reading and building a model file.
#include "model_dosyasi.h"

#include <iostream>

#include "base/os/files.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexcore/build/kur.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "services/depo/depo.h"

namespace morvel::kovex {
namespace {

Json model_oku(const fs::path& yol) {
  const std::string baytlar = json::user_file_text(yol);
  try {
    // A key written twice is refused as the settings refuse it: a model would be built from either value.
    return json::as_object(json::parse_without_repeats(baytlar));
  } catch (const InvalidValue& hata) {
    // A drawing or a solid from outside is prepared by the bridge, not built: say so rather than how its bytes fail
    // as JSON.
    if (!kovexformats::ice_bicimi(yol).empty()) {
      throw InvalidValue(
          "Model dosyası okunamadı: {} bir Kovex modeli (.kovex) değil, bir {} dosyası; dışarıdan "
          "gelen bir dosyayı `kovex kopru` analize hazırlar",
          os::to_text(yol), os::lower_extension(yol));
    }
    throw InvalidValue("Model dosyası okunamadı: {} ({})", os::to_text(yol), hata.what());
  }
}

std::optional<double> ayarlarin_k() {
  try {
    return sheetgeom::ayar_k(json::get(depo::ayarlar_yukle(), "hammadde_ayarlari"));
  } catch (const Error&) {
    return std::nullopt;  // A part can be unfolded without the settings, by the automatic rule.
  }
}

}  // namespace

std::optional<double> is_k() {
  static const std::optional<double> k = ayarlarin_k();
  return k;
}

KurulanModel model_dosyasini_kur(const fs::path& yol) {
  Json model = model_oku(yol);
  KurulanModel sonuc;
  sonuc.cikti =
      kovexcore::kur(model, {.kaynak = fs::absolute(yol).parent_path() / "ice", .is_k = kovexcore::IsK{is_k()}});
  sonuc.model = kovexparams::cikti_modeli(std::move(model));
  sonuc.ad = json::if_truthy(sonuc.model, "ad").text_or(os::to_text(yol.stem()));
  return sonuc;
}

void hatalari_yaz(const kovexcore::KurCiktisi& cikti, bool uyarilar) {
  for (const kovexcore::KurHatasi& hata : cikti.hatalar) {
    if (hata.uyari && !uyarilar) continue;
    std::cerr << "kovex: " << (hata.uyari ? "uyarı: " : "") << hata.id.to_text() << ": " << hata.mesaj << '\n';
  }
}

}  // namespace morvel::kovex
