// The rows of the item tree, the raw-material detail and the production parts list.
#include "documents/rapor/satirlar.h"

#include <algorithm>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "base/unit.h"
#include "costing/operasyon/operasyon.h"
#include "intake/cizim/cizim.h"
#include "model/sayfa/sayfa.h"

namespace morvel::rapor {
namespace {

using sayfa::r;

constexpr std::string_view GIRINTI = "    ";

std::string belgeler(const Kalem& k) { return text::join(k.dokumanlar, "; ", std::mem_fn(&Dokuman::metin)); }

Row ayrinti_satiri(const Kalem& k, const malzeme::Malzeme& m) {
  static const Kalem PARCASIZ;
  const Kalem& parca = k.ebeveyn ? *k.ebeveyn : PARCASIZ;

  std::optional<double> hesap_kg;
  if (k.net_kg) hesap_kg = k.miktar * *k.net_kg;
  std::optional<double> sapma_yuzde;
  if (parca.net_kg.value_or(0) != 0 && hesap_kg.value_or(0) != 0) sapma_yuzde = (*parca.net_kg / *hesap_kg - 1) * 100;

  return {m.tur,           m.olcu(),          m.kalite,          k.ad,
          k.norm,          parca.objekt_id,   parca.ad,          r(parca.etkin_miktar),
          r(k.miktar),     k.birim,           r(k.net_kg),       r(hesap_kg, 2),
          r(parca.net_kg), r(sapma_yuzde, 1), r(k.etkin_miktar), r(k.toplam_kg(), 1)};
}

/// The items of one made part (`uretim_anahtari`). The first of them describes the part.
struct UretimParcasi {
  const Kalem* kalem = nullptr;
  double adet = 0;
  OrderedSet<std::string> yerler;
};

std::vector<UretimParcasi> uretim_parcalari(const Bom& bom) {
  OrderedMap<UretimAnahtari, UretimParcasi> parcalar;
  for (const Kalem* k : bom.kalemler()) {
    if (k->seviye == 0 || !text::is_one_of(k->sinif, {URETIM, MONTAJ})) continue;
    UretimParcasi& parca = parcalar[uretim_anahtari(*k)];
    if (!parca.kalem) parca.kalem = k;
    parca.adet += k->etkin_miktar;
    const std::string yol = k->yol();
    parca.yerler.insert(yol.empty() ? "(kök)" : yol);
  }
  return std::move(parcalar).values();
}

/// A part sawn from a bar has no outline to cut: its raw material is measured by its length.
bool cubuktan_kesilir(const Kalem& k) {
  return std::ranges::any_of(k.cocuklar, [](const Kalem* alt) {
    const auto birim = unit::find(alt->birim);
    return alt->sinif == HAMMADDE && birim && birim->kind == unit::Kind::kLength;
  });
}

/// A link not read where a drawing would be is named where the drawing is read, not as a missing file.
void dosyalari_denetle(Bom& bom, const Kalem& k, const cizim::CizimSecimleri& secimler, const cizim::Klasor& klasor,
                       const profil::Profil& profil) {
  // A STEP file brings its own geometry, and nobody cuts an assembly or a bar. A CON and a DXF file are two forms of
  // one outline, the first taken before the second: where one is there, the other is not missing.
  const bool stepten = text::is_one_of(os::lower_extension(bom.kaynak_dosya), {".stp", ".step"});
  const auto okunmayan = [&](std::string_view tur) {
    return cizim::okunmayan_dosya(k, klasor, profil, tur).has_value();
  };
  const bool konturu_var = std::ranges::any_of(secimler, [&](const auto& girdi) {
    return text::is_one_of(girdi.first, {"DXF", "CON"}) && (!girdi.second.girdi.empty() || okunmayan(girdi.first));
  });
  const bool kontur_beklenir = k.sinif != MONTAJ && !cubuktan_kesilir(k) && !konturu_var;
  for (const auto& [tur, secim] : secimler) {
    const std::string& dosya = secim.girdi;
    const bool beklenir = !stepten && (kontur_beklenir || !text::is_one_of(tur, {"DXF", "CON"}));
    if (!secim.adaylar.empty()) {
      bom.uyar("CIZIM", k, cizim::adaylar_metni(tur, secim));
    } else if (dosya.empty() && beklenir && !okunmayan(tur)) {
      bom.uyar("CIZIM", k, tur + " dosyası klasörde bulunamadı");
    }
    if (cizim::baska_rev_mi(dosya)) bom.uyar("CIZIM", k, tur + " farklı revizyonla bulundu: " + dosya);
  }
}

std::string hammadde_metni(const Kalem& k) {
  std::vector<std::string> metinler;
  for (const Kalem* alt : k.cocuklar) {
    if (alt->sinif != HAMMADDE) continue;
    metinler.push_back(fmt::format("{} {} {}", alt->ad, num::shortest(num::round(alt->miktar, 3)), alt->birim));
  }
  return text::join(metinler, "; ");
}

std::string_view parca_turu(const Kalem& k) {
  if (k.sinif != MONTAJ) return "Tek parça";
  return operasyon::uretim_torunu_var(k) ? "Kaynaklı grup" : "Satınalma grubu";
}

}  // namespace

std::vector<Row> bom_agaci(const Bom& bom) {
  std::vector<Row> satirlar;
  for (const Kalem* k : bom.kalemler()) {
    satirlar.push_back({text::repeat(GIRINTI, std::max(k->seviye, 0)) + k->ad, k->seviye, k->pos, k->objekt_id, k->rev,
                        sinif_adi(k->sinif), r(k->miktar), k->birim, r(k->etkin_miktar), r(k->net_kg),
                        r(k->toplam_kg(), 1), k->norm, k->kaplama, belgeler(*k), k->notlar});
  }
  return satirlar;
}

std::vector<Row> hammadde_ayrinti(const Bom& bom, const analiz::HammaddeAnalizi& a) {
  std::vector<Row> satirlar;
  for (const Kalem* k : bom.kalemler()) {
    if (k->sinif == HAMMADDE) satirlar.push_back(ayrinti_satiri(*k, a.malzemesi(*k)));
  }
  return satirlar;
}

std::vector<Row> uretim_listesi(Bom& bom, const profil::Profil& profil, const std::optional<fs::path>& cizim_klasoru) {
  const cizim::Klasor klasor(cizim_klasoru);
  std::vector<Row> satirlar;
  for (const auto& [kalem, adet, yerler] : uretim_parcalari(bom)) {
    const Kalem& k = *kalem;
    const cizim::CizimSecimleri secimler = cizim::cizim_secimleri(k, klasor, profil);
    dosyalari_denetle(bom, k, secimler, klasor, profil);
    const auto dosya = [&](std::string_view tur) {
      const cizim::CizimSecimi* secim = secimler.find(tur);
      return secim ? secim->girdi : std::string();
    };
    satirlar.push_back({k.objekt_id, k.rev, k.ad, parca_turu(k), r(adet), r(k.net_kg),
                        r(k.net_kg.value_or(0) * adet, 1), k.kaplama, hammadde_metni(k), belgeler(k), dosya("DRW"),
                        dosya("DXF"), dosya("STP"), text::join(yerler, "; ")});
  }
  return satirlar;
}

}  // namespace morvel::rapor
