// No element carries a quantity: a model that is used n times has n instances.
#include "okuyucu/nativecad/agac.h"

#include <unordered_set>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/xml/xml.h"
#include "okuyucu/nativecad/nativecad.h"

namespace morvel::nativecad {
namespace {

std::string nitelik(const xml::Element& oge, std::string_view ad) { return oge.attribute(ad).value_or(""); }

bool isaretli(const xml::Element& oge, std::string_view ad) { return text::upper(nitelik(oge, ad)) == "YES"; }

/// The configuration of the model that an instance places, by whichever attributes name it. An instance may give the
/// configuration's number beside its name; the name is what the designer knows it by, the number what the placed
/// file keeps the configuration's properties under.
Konfig konfigurasyon(const xml::Element& ornek) {
  Konfig konfig;
  for (const xml::Attribute& nitelik : ornek.attributes) {
    if (!text::contains(text::lower(nitelik.name), "config")) continue;
    std::string deger = text::trim(nitelik.value);
    std::string& alan = text::all_digits(deger) ? konfig.no : konfig.ad;
    if (alan.empty()) alan = std::move(deger);
  }
  return konfig;
}

/// From the six coordinates of two opposite corners.
std::optional<Vec3> kutu(std::string_view metin) {
  const std::vector<std::string> sayilar = text::words(metin);
  if (sayilar.size() != 6) return std::nullopt;
  Vec3 kenarlar;
  for (std::size_t eksen = 0; eksen < 3; ++eksen) {
    const auto bas = num::parse_real(sayilar[eksen]), son = num::parse_real(sayilar[eksen + 3]);
    if (!bas || !son) return std::nullopt;
    kenarlar[eksen] = std::abs(*son - *bas);
  }
  return kenarlar;
}

void ornek_ekle(Model& model, const xml::Element& ornek) {
  const std::optional<std::string> hedef = ornek.attribute("swModelRef");
  if (hedef) model.hedefler.push_back(*hedef);
  if (isaretli(ornek, "swSuppressed")) {
    ++model.atlananlar.bastirilmis;
  } else if (isaretli(ornek, "swExcludeFromBOM")) {
    ++model.atlananlar.haric;
  } else {
    const std::string ad = nitelik(ornek, "swName");
    const std::string& model_id = hedef && !hedef->empty() ? *hedef : ad;
    Konfig konfig = konfigurasyon(ornek);
    // The unit separator stands in no name, so no other pair makes the same key.
    const std::string anahtar = konfig.gorunen().empty() ? model_id : model_id + '\x1F' + konfig.gorunen();
    ++model.bilesenler.try_emplace(anahtar, Bilesen{model_id, ad, std::move(konfig)}).first->second.adet;
  }
}

Model model_oku(const xml::Element& oge) {
  Model model{.ad = nitelik(oge, "swName"),
              .dosya_ref = nitelik(oge, "swFileRef"),
              .kutu = kutu(nitelik(oge, "swBoundingBox"))};
  for (const xml::Element& cocuk : oge.children) {
    if (cocuk.name == "swReference") ornek_ekle(model, cocuk);
  }
  return model;
}

/// The last assembly that nothing places, by preference one named like the file; failing those, the first model of that
/// name. `adaylar` gets every assembly that nothing places.
std::optional<std::string> kok_bul(const OrderedMap<std::string, Model>& modeller, std::string_view dosya_adi,
                                   std::vector<std::string>& adaylar) {
  std::unordered_set<std::string_view> hedefler;
  for (const auto& [id, model] : modeller) hedefler.insert(model.hedefler.begin(), model.hedefler.end());

  const std::string aranan = text::lower(dosya_adi);
  std::optional<std::string> adas_aday, aday, adas;
  for (const auto& [id, model] : modeller) {
    const bool adi_uyuyor = text::lower(model.ad) == aranan;
    if (adi_uyuyor && !adas) adas = id;
    if (!model.ornekli() || hedefler.contains(id)) continue;
    aday = id;
    adaylar.push_back(id);
    if (adi_uyuyor) adas_aday = id;
  }
  if (adas_aday) return adas_aday;
  return aday ? aday : adas;
}

xml::Element agac_belgesi(const Bolumler& bolumler, const std::string& dosya_adi, std::size_t dosya_boyu) {
  const std::string* ham = bolumler.find(AGAC_BOLUMU);
  if (!ham) {
    throw NativecadHatasi(
        "{} içinde bileşen ağacı (COMPINSTANCETREE) bölümü yok; bu dosya bir montaj değil ya da biçim desteklenmiyor.",
        dosya_adi);
  }
  try {
    return xml::parse(*ham, acilabilir(dosya_boyu));
  } catch (const InvalidValue& hata) {
    throw NativecadHatasi("{} bileşen ağacı bozuk (XML okunamadı: {}).", dosya_adi, hata.what());
  }
}

}  // namespace

Dosya agac_coz(const Bolumler& bolumler, const fs::path& yol, std::size_t dosya_boyu) {
  const xml::Element belge = agac_belgesi(bolumler, os::to_text(yol.filename()), dosya_boyu);
  Dosya dosya;
  for (const xml::Element* oge : belge.walk()) {
    if (oge->name == "swFile") {
      dosya.dosyalar.set(nitelik(*oge, "id"), {text::upper(nitelik(*oge, "swDocType")), nitelik(*oge, "swPath")});
    } else if (oge->name == "swModel") {
      dosya.modeller.set(nitelik(*oge, "id"), model_oku(*oge));
    }
  }
  dosya.kok_id = kok_bul(dosya.modeller, os::to_text(yol.stem()), dosya.kok_adaylari);
  return dosya;
}

}  // namespace morvel::nativecad
