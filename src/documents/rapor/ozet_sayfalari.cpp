// The sheets about the job as a whole: its summary, its warnings, and what changed since an older revision.
#include <algorithm>
#include <array>

#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "documents/fark/fark.h"
#include "documents/rapor/sayfalar.h"

namespace morvel::rapor {
namespace {

/// The summary's counts: each label with the sheet whose rows it counts.
constexpr std::pair<std::string_view, std::string_view> SAYIMLAR[] = {
    {"Hammadde grubu", "Hammadde Özet"},
    {"Sac parçası (birleşik)", "Sac Parçaları"},
    {"Levha grubu (kalınlık+kalite)", "Levha İhtiyacı"},
    {"Profil/boru kesim kalemi", "Profil Kesim"},
    {"Satınalma kalemi (birleşik)", "Satınalma"},
    {"Cıvata/somun/pul kalemi", "Cıvata Listesi"},
    {"Üretim parçası (birleşik)", "Üretim Parçaları"},
    {"Uyarı", "Uyarılar"},
};

/// The cut list has a total row for each material, marked in this column.
constexpr std::size_t KESIM_NO_SUTUNU = 4;

std::ptrdiff_t kalem_sayisi(const Sayfa& sayfa) {
  if (sayfa.ad != "Profil Kesim") return std::ssize(sayfa.satirlar);
  return std::ranges::count_if(sayfa.satirlar,
                               [](const Row& satir) { return cell_at(satir, KESIM_NO_SUTUNU) != "TOPLAM"; });
}

double toplam_kg(const Kalem* k) { return k->toplam_kg().value_or(0); }

double malzeme_kg(const Kalem* k) { return text::is_one_of(k->sinif, {SATINALMA, HAMMADDE}) ? toplam_kg(k) : 0; }

/// The items of each class, in the order of `sayfa::SINIF_TR`, and the weight of what is bought or cut from raw
/// material.
struct Sayim {
  std::array<std::ptrdiff_t, sayfa::SINIF_TR.size()> siniflar{};
  double malzeme_kg = 0;
};

/// In one pass over the items: a long list's tree is larger than the cache, and a pass for each figure read it from
/// memory each time.
Sayim say(const Bom& bom) {
  Sayim sayim;
  for (const Kalem* k : bom.kalemler()) {
    sayim.malzeme_kg += malzeme_kg(k);
    const auto sinif = std::ranges::find(sayfa::SINIF_TR, std::string_view(k->sinif),
                                         &std::pair<std::string_view, std::string_view>::first);
    if (sinif != sayfa::SINIF_TR.end()) ++sayim.siniflar[sinif - sayfa::SINIF_TR.begin()];
  }
  return sayim;
}

}  // namespace

Sayfa ozet_sayfasi(const Bom& bom, std::span<const Sayfa> sayfalar) {
  const Kalem& kok = *bom.kok;
  const Sayim sayim = say(bom);
  std::vector<Row> satirlar = {
      {"Kaynak dosya", os::to_text(bom.kaynak_dosya)},
      {"Profil", bom.profil_adi},
      {"Kök ObjektId", kok.objekt_id},
      {"Kök revizyon", kok.rev},
      {"Kök açıklama", kok.ad},
      {"Kök adedi", kok.etkin_miktar},
      {"Kök net ağırlık (kg, BOM'dan)", kok.net_kg},
      {"Seviye-1 kalemler toplam kg (kök adedi dahil)", sayfa::r(order::sum(kok.cocuklar, toplam_kg), 1)},
      {"Hammadde + satınalma toplam kg", sayfa::r(sayim.malzeme_kg, 1)},
  };
  // The items that these weights leave out, for the documents that show them to say so.
  if (const std::size_t sayi = agirliksiz_satinalmalar(kok))
    satirlar.push_back({"Ağırlığı bilinmeyen satınalma kalemi (dahil değil)", sayi});
  if (const std::size_t sayi = agirliksiz_hammaddeler(kok))
    satirlar.push_back({"Ağırlığı bilinmeyen hammadde kalemi (dahil değil)", sayi});
  satirlar.emplace_back();
  satirlar.push_back({"Kalem sayıları", ""});
  for (std::size_t sira = 0; sira < sayfa::SINIF_TR.size(); ++sira)
    satirlar.push_back({sayfa::SINIF_TR[sira].second, sayim.siniflar[sira]});
  satirlar.emplace_back();
  for (const auto& [etiket, ad] : SAYIMLAR) satirlar.push_back({etiket, kalem_sayisi(*sayfa::bul(sayfalar, {ad}))});
  return {.ad = "Özet", .basliklar = {"Alan", "Değer"}, .satirlar = std::move(satirlar), .filtre = false};
}

Sayfa uyari_sayfasi(const Bom& bom) {
  return {.ad = "Uyarılar",
          .basliklar = {"Tür", "ObjektId", "Ad", "Açıklama"},
          .satirlar = satirlari(bom.uyarilar, [](const Uyari& u) {
            return Row{u.tur, u.objekt_id, u.ad, u.aciklama};
          })};
}

Sayfa revizyon_sayfasi(Bom& eski, Bom& yeni, std::vector<Row> etki_satirlari) {
  if (const auto uyari = fark::baska_urun(eski, yeni)) yeni.uyar("REVIZYON", *yeni.kok, *uyari);
  const std::vector<fark::FarkSatiri> farklar = fark::karsilastir(eski, yeni);
  fark::EtkiAnalizi etki = fark::etki_analizi(eski, yeni, farklar);
  std::vector<Row> ozet = fark::fark_ozeti(eski, yeni, farklar, etki);
  if (!etki_satirlari.empty()) {
    ozet.push_back({});
    ozet.push_back({"Fiyat ve levha etkisi (eski → yeni → fark)", ""});
    std::ranges::move(etki_satirlari, std::back_inserter(ozet));
  }
  return {.ad = "Revizyon Farkı",
          .basliklar = {"Alan", "Değer"},
          .satirlar = std::move(ozet),
          .filtre = false,
          .ek_baslik = "Farklar (eski → yeni)",
          .ek_basliklar = {"Tür", "Pos", "ObjektId", "Ad", "Eski", "Yeni", "Ebeveyn", "Yol", "Sınıf", "Δ kg"},
          .ek_satirlar = farklar,
          .ek2_baslik = "Yeniden kontrol edilecek çizimler",
          .ek2_basliklar = {"ObjektId", "Ad", "Neden", "Eski", "Yeni"},
          .ek2_satirlar = std::move(etki.cizim)};
}

}  // namespace morvel::rapor
