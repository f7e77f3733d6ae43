// No element carries a quantity: a model that is used n times has n instances.
#include "okuyucu/nativecad/agac.h"

#include <map>
#include <span>
#include <unordered_set>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/xml/xml.h"
#include "okuyucu/nativecad/nativecad.h"

namespace morvel::nativecad {
namespace {

// The marks of a configuration's entry in the file's list.
constexpr std::string_view EN_SON = "swMostRecentConfiguration";
constexpr std::string_view ESKIMIS = "NeedsUpdate";

std::string nitelik(const xml::Element& oge, std::string_view ad) { return oge.attribute(ad).value_or(""); }

bool isaretli(const xml::Element& oge, std::string_view ad) { return text::upper(nitelik(oge, ad)) == "YES"; }

/// The configuration of the model that an instance places, by whichever attributes name it. An instance may give the
/// configuration's number beside its name; the name is what the designer knows it by, the number what the placed
/// file keeps the configuration's properties under.
Konfig konfigurasyon(const xml::Element& ornek) {
  Konfig konfig;
  for (const xml::Attribute& nitelik : ornek.attributes) {
    if (!text::contains(text::lower(nitelik.name), "config") || nitelik.name == EN_SON) continue;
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
              .konfig = konfigurasyon(oge).ad,
              .dosya_ref = nitelik(oge, "swFileRef"),
              .kutu = kutu(nitelik(oge, "swBoundingBox"))};
  for (const xml::Element& cocuk : oge.children) {
    if (cocuk.name == "swReference") ornek_ekle(model, cocuk);
  }
  return model;
}

/// A configuration of the file, as its list marks it.
struct KonfigKaydi {
  std::string ad;
  bool etkin;  ///< The most recent one, and not in need of an update.
};

/// The configurations that the file marks, each with the models that stand for it: a model is that of the
/// configuration whose entry it is or lies in, or whose name it gives. `kayitlari` gets each model's entry.
std::vector<KonfigKaydi> konfigleri_oku(const xml::Element& belge, const OrderedMap<std::string, Model>& modeller,
                                        std::map<std::string, std::size_t>& kayitlari) {
  std::vector<KonfigKaydi> kayitlar;
  const auto kaydi = [&](const xml::Element& oge) -> std::optional<std::size_t> {
    const auto eskimis = oge.attribute(ESKIMIS);
    if (!oge.attribute(EN_SON) && !eskimis) return std::nullopt;
    const std::string adi = konfigurasyon(oge).ad;
    kayitlar.push_back({adi.empty() ? nitelik(oge, "swName") : adi,
                        isaretli(oge, EN_SON) && text::upper(eskimis.value_or("")) == "NO"});
    return kayitlar.size() - 1;
  };
  // An explicit stack, since a tree may be nested deeper than the call stack allows.
  std::vector<std::pair<const xml::Element*, std::optional<std::size_t>>> yigin{{&belge, std::nullopt}};
  while (!yigin.empty()) {
    auto [oge, icinde] = yigin.back();
    yigin.pop_back();
    if (const auto kendi = kaydi(*oge)) icinde = kendi;
    if (oge->name == "swModel" && icinde) kayitlari.try_emplace(nitelik(*oge, "id"), *icinde);
    for (auto cocuk = oge->children.rbegin(); cocuk != oge->children.rend(); ++cocuk)
      yigin.emplace_back(&*cocuk, icinde);
  }
  for (const auto& [id, model] : modeller) {
    const auto adli = std::ranges::find(kayitlar, model.konfig, &KonfigKaydi::ad);
    if (!model.konfig.empty() && adli != kayitlar.end()) kayitlari.try_emplace(id, adli - kayitlar.begin());
  }
  return kayitlar;
}

/// The one root candidate of the configuration that the file marks as active, if the file marks one and one root
/// stands for it. Each model is named by its configuration, where the file gives it.
std::optional<std::string> etkin_kok(const xml::Element& belge, OrderedMap<std::string, Model>& modeller,
                                     std::span<const std::string> adaylar) {
  std::map<std::string, std::size_t> kayitlari;
  const std::vector<KonfigKaydi> kayitlar = konfigleri_oku(belge, modeller, kayitlari);
  for (const auto& [id, kayit] : kayitlari) {
    if (Model* model = modeller.find(id); model && model->konfig.empty()) model->konfig = kayitlar[kayit].ad;
  }
  if (std::ranges::count_if(kayitlar, &KonfigKaydi::etkin) != 1) return std::nullopt;
  const auto etkin = static_cast<std::size_t>(std::ranges::find_if(kayitlar, &KonfigKaydi::etkin) - kayitlar.begin());
  std::optional<std::string> bulunan;
  for (const std::string& id : adaylar) {
    const auto kayit = kayitlari.find(id);
    if (kayit == kayitlari.end() || kayit->second != etkin) continue;
    if (bulunan) return std::nullopt;
    bulunan = id;
  }
  return bulunan;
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
  if (auto etkin = etkin_kok(belge, dosya.modeller, dosya.kok_adaylari)) {
    dosya.kok_id = std::move(etkin);
    dosya.etkin_kok = true;
  }
  return dosya;
}

}  // namespace morvel::nativecad
