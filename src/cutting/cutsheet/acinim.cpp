// Writes the flat patterns and their index.
#include "cutting/cutsheet/acinim.h"

#include <fmt/format.h>

#include <tuple>

#include "base/append.h"
#include "base/encoding.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "cutting/cutdoc/dosyalar.h"
#include "cutting/cutsheet/hat.h"
#include "cutting/cutsheet/parca.h"

namespace morvel::cutsheet {
namespace {

constexpr char kAyirac = ';';
constexpr char kKaynakYok[] = "kaynak DXF yok — açınım üretilmedi (CON/FLAT DXF'i klasöre ekleyin)";
constexpr char kKesilmez[] = "kesim konturu denetimden geçmedi (DXF KONTUR) — yolları KESILMEZ katmanında, kesilmez";

/// A part with the pieces of all its places in the list.
struct Girdi {
  const analiz::SacParca* sac = nullptr;  ///< The first of them.
  double adet = 0;

  const std::string& id() const { return sac->parca->objekt_id; }
  const std::string& kalite() const { return sac->malzeme.kalite; }
  double kalinlik() const { return sac->malzeme.kalinlik.value_or(0); }
};

std::vector<Girdi> girdileri_topla(std::span<const analiz::SacParca> sac_parcalar) {
  OrderedMap<std::string, Girdi> girdiler;
  for (const analiz::SacParca& sac : sac_parcalar) {
    girdiler.try_emplace(sac.parca->objekt_id, Girdi{&sac}).first->second.adet += sac.adet();
  }
  return order::sorted(girdiler.values(),
                       [](const Girdi& girdi) { return std::tuple(girdi.kalinlik(), girdi.kalite(), girdi.id()); });
}

std::string ad_parcasi(std::string_view metin, std::string_view bos_ise) {
  const std::string temiz = text::trim(cutdoc::dosya_metni(metin), "_");
  return temiz.empty() ? std::string(bos_ise) : temiz;
}

std::string alt_klasor(const Girdi& girdi) {
  return os::fit_name(fmt::format("{:g}mm {}", girdi.kalinlik(),
                                  girdi.kalite().empty() ? "kalite" : cutdoc::dosya_koku(girdi.kalite())));
}

/// No value when the part has no contour: a rectangle in its place must not pass for a flat pattern.
std::optional<dxffile::Document> acinimi_ciz(const analiz::SacParca& sac, const KaynakBulucu& kaynaklar) {
  ParcaBilgisi parca = parca_bilgisi(sac, kaynaklar.bul(sac));
  parca.ad.clear();
  dxffile::Document doc = cutdoc::yeni_doc();
  if (!parcayi_yerlestir(doc, parca, {.olcu_yaz = false}).dxf) return std::nullopt;
  std::erase_if(doc.entities, [](const dxffile::Entity& varlik) { return varlik.layer == cutdoc::katman::YAZI; });
  return doc;
}

/// A spreadsheet program would run a text from the customer's list that begins like a formula.
std::string metin_hucresi(const std::string& metin) {
  return text::starts_with_any(metin, {"=", "+", "-", "@", "\t", "\r"}) ? "'" + metin : metin;
}

/// A figure with the decimal comma that goes with the ";" between the fields: a spreadsheet program that splits the
/// line at ";" reads "628.0" as a text, and "628,0" as the number.
std::string csv_sayisi(double deger) { return text::replace(num::shortest(deger), ".", ","); }

/// `notu` says why the file is missing or not to be cut; a file that is missing gives no bends.
std::string liste_satiri(const Girdi& girdi, const fs::path& dosya, bool yazildi, std::string_view notu) {
  const analiz::SacParca& sac = *girdi.sac;
  const auto olcu = [](double mm) { return mm == 0 ? "" : csv_sayisi(num::round(mm, 1)); };
  const dxf::Ebat ebat = sac.ebat.value_or(dxf::Ebat{});
  return text::csv_row({metin_hucresi(os::to_text(dosya)), metin_hucresi(girdi.id()), metin_hucresi(sac.parca->ad),
                        csv_sayisi(girdi.adet), sac.malzeme.kalinlik ? csv_sayisi(girdi.kalinlik()) : "",
                        metin_hucresi(girdi.kalite()), olcu(ebat.en_mm), olcu(ebat.boy_mm),
                        yazildi && sac.bukum ? std::to_string(sac.bukum->sayi()) : "", std::string(notu)},
                       kAyirac);
}

std::string acinim_notu(std::size_t yazilan, std::size_t eksik) {
  std::string metin = fmt::format("Açınım: {} parça DXF'i Acinim/ klasörüne yazıldı", yazilan);
  if (eksik > 0) metin += fmt::format("; {} parçanın kaynak DXF'i yok (ACINIM_LISTESI.csv)", eksik);
  return metin;
}

}  // namespace

std::string acinim_dosya_adi(double adet, std::optional<double> kalinlik, std::string_view kalite,
                             std::string_view objekt_id) {
  return os::fit_name(fmt::format("{:g} adet_{:g}mm_{}_{}", adet, kalinlik.value_or(0), ad_parcasi(kalite, "kalite"),
                                  ad_parcasi(objekt_id, "parca")),
                      ".dxf");
}

Yazilanlar acinim_dxf_uret(std::span<const analiz::SacParca> sac_parcalar, const KaynakBulucu& kaynaklar,
                           const fs::path& hedef_klasor, bool klasorle) {
  const auto girdiler = girdileri_topla(sac_parcalar);
  if (girdiler.empty()) return {};

  // Each part is drawn alone, side by side, and all are checked together; the names and the index are made in the
  // order of the parts.
  struct Cizilen {
    std::optional<dxffile::Document> doc;
    cutverify::Satirlar hatalar;
  };
  std::vector<Cizilen> cizilenler = os::map_parallel(girdiler.size(), os::worker_count(), [&](std::size_t sira) {
    return Cizilen{acinimi_ciz(*girdiler[sira].sac, kaynaklar)};
  });
  std::vector<dxffile::Document*> cizimler;
  std::vector<std::optional<HatParcasi>> parcalar;
  for (std::size_t sira = 0; sira < girdiler.size(); ++sira) {
    if (!cizilenler[sira].doc) continue;
    const Girdi& girdi = girdiler[sira];
    cizimler.push_back(&*cizilenler[sira].doc);
    parcalar.push_back(HatParcasi{girdi.id(), girdi.kalinlik(), girdi.kalite()});
  }
  std::vector<cutverify::Satirlar> hatalar = hatlari_denetle(cizimler, parcalar);
  for (std::size_t sira = 0, k = 0; sira < girdiler.size(); ++sira) {
    if (cizilenler[sira].doc) cizilenler[sira].hatalar = std::move(hatalar[k++]);
  }

  std::vector<std::size_t> yazilacaklar;
  std::vector<std::string> yollar;
  cutverify::Satirlar kontrol;
  cutdoc::DosyaAdlari adlar;
  std::string liste(text::kUtf8Bom);
  liste += text::csv_row(
      {"Dosya", "ObjektId", "Parça", "Adet", "Kalınlık mm", "Kalite", "En mm", "Boy mm", "Büküm", "Not"}, kAyirac);
  for (std::size_t sira = 0; sira < girdiler.size(); ++sira) {
    const Girdi& girdi = girdiler[sira];
    const fs::path klasor = klasorle ? os::to_path(alt_klasor(girdi)) : fs::path();
    os::make_dirs(hedef_klasor / klasor);
    const fs::path ad = os::to_path(acinim_dosya_adi(girdi.adet, girdi.kalinlik(), girdi.kalite(), girdi.id()));
    Cizilen& cizilen = cizilenler[sira];
    if (cizilen.doc) {
      const std::string& yol = yollar.emplace_back(adlar.ayir(os::to_text(klasor / ad)));
      yazilacaklar.push_back(sira);
      liste += liste_satiri(girdi, os::to_path(yol), true, cizilen.hatalar.empty() ? "" : kKesilmez);
      append(kontrol, std::move(cizilen.hatalar));
    } else {
      liste += liste_satiri(girdi, ad, false, kKaynakYok);
    }
  }
  std::vector<fs::path> dosyalar = os::map_parallel(yazilacaklar.size(), os::worker_count(), [&](std::size_t sira) {
    return cutdoc::kaydet(*cizilenler[yazilacaklar[sira]].doc, hedef_klasor, yollar[sira]);
  });
  os::write_atomic(hedef_klasor / "ACINIM_LISTESI.csv", liste);
  return {dosyalar, acinim_notu(dosyalar.size(), girdiler.size() - dosyalar.size()), std::move(kontrol)};
}

}  // namespace morvel::cutsheet
