// Reads the side file of a STEP file, and gives the parts the numbers that the model gives them.
#include "okuyucu/stepparca/yan_bilgi.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "okuyucu/stepparca/kopru.h"

namespace morvel::stepparca {

namespace {

/// What an entry says of a part's material rather than of its shape.
constexpr std::string_view kMalzemeAlanlari[] = {"kalite", "yogunluk"};

}  // namespace

std::string anahtar(std::string_view ad) { return text::lower(text::trim(ad)); }

std::optional<YanBilgi> yan_bilgi_oku(const fs::path& step, std::vector<std::string>& notlar) {
  const fs::path yol = yan_dosya(step);
  if (!os::exists(yol)) return std::nullopt;
  try {
    const Json belge = json::read_user_file(yol);
    if (!belge.is_object()) throw InvalidValue("bir JSON nesnesi değil");
    YanBilgi bilgi{.kok = json::if_truthy(belge, "kok").text_or(""),
                   .kok_no = json::if_truthy(belge, "kok_no").text_or(""),
                   .ad = json::if_truthy(belge, "ad").text_or(""),
                   .kalite = text::trim(json::if_truthy(belge, "kalite").text_or("")),
                   .yogunluk = json::if_truthy(belge, "yogunluk").real(),
                   .agirlik_yogunlugu = json::if_truthy(belge, "agirlik_yogunlugu").real_or(kalite::CELIK_YOGUNLUGU),
                   .acinim_klasoru = step.parent_path() / (os::to_text(step.stem()) + "-acinim")};
    for (const auto& [ad, girdi] : json::if_truthy(belge, "parcalar").object().items()) {
      if (!girdi.is_object()) continue;
      Json parca = girdi;
      if (std::string no = step::ad_temizle(json::if_truthy(parca, "no").text_or("")); !no.empty()) {
        bilgi.numaralar.try_emplace(anahtar(ad), std::move(no));
      }
      Json malzeme = Json::object();
      for (const std::string_view alan : kMalzemeAlanlari) {
        if (const Json* deger = json::find(parca, alan)) malzeme[std::string(alan)] = *deger;
      }
      const std::size_t malzeme_alani = malzeme.size();
      if (!malzeme.empty()) bilgi.malzemeler.try_emplace(anahtar(ad), std::move(malzeme));
      // A number or a material alone describes nothing: the faces then tell what the part is.
      parca.erase("no");
      if (parca.size() > malzeme_alani) bilgi.parcalar.try_emplace(anahtar(ad), std::move(parca));
    }
    return bilgi;
  } catch (const Error& hata) {
    // What the file says is read through the engine's JSON and files, which throw no other kind: any other is a
    // fault of the engine's own, and fails the job.
    notlar.push_back(fmt::format("Yan bilgi dosyası okunamadı ({}): {}", os::to_text(yol.filename()), hata.what()));
    return std::nullopt;
  }
}

const Json* YanBilgi::bul(const OrderedMap<std::string, Json>& harita, const Kalem& kalem, bool tek_parca) const {
  for (const std::string& ad : {anahtar(kalem.ad), anahtar(kalem.objekt_id)}) {
    if (const Json* bulunan = harita.find(ad)) return bulunan;
  }
  // Only the number that the side file gives an entry is its part's; a first word may be another part's whole name.
  for (const auto& [ad, no] : numaralar) {
    if (no == kalem.objekt_id) return harita.find(ad);
  }
  if (tek_parca && harita.size() == 1) return &harita.begin()->second;
  return nullptr;
}

void numarala(std::vector<Kalem>& kalemler, const YanBilgi& yan) {
  for (Kalem& kalem : kalemler) {
    if (const std::string* no = yan.numaralar.find(anahtar(kalem.ad))) {
      kalem.objekt_id = kalem.cizim_no = *no;
      kalem.rev = kalem.cizim_rev = "";
    }
  }
}

}  // namespace morvel::stepparca
