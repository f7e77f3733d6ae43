// The closing summary of a job, and the lines that call for attention.
#include "ozet.h"

#include <algorithm>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "host/oku/oku.h"

namespace morvel::program {
namespace {

constexpr std::size_t ETIKET_GENISLIGI = 9;
/// Notes of one kind beyond these are only counted, so that a large assembly leaves the summary readable.
constexpr std::size_t EN_COK_SATIR = 10;

std::string satir(std::string_view etiket, std::string_view deger) {
  return fmt::format("{}{}\n", text::pad_right(etiket, ETIKET_GENISLIGI), deger);
}

/// A line for each value, the label before the first.
std::string satirlar(std::string_view etiket, std::span<const std::string> degerler) {
  std::string metin;
  for (const std::string& deger : degerler) metin += satir(metin.empty() ? etiket : "", deger);
  return metin;
}

std::string urun(const api::Api& is) {
  const Kalem& kok = *is.bom.kok;
  return fmt::format("{} × {} (profil: {})", num::fixed_trimmed(kok.etkin_miktar, 3),
                     text::join_non_empty({kok.objekt_id, kok.ad == kok.objekt_id ? "" : kok.ad}, " "),
                     is.bom.profil_adi);
}

std::string kalemler(const api::Api& is) {
  return fmt::format("{} ({} sac parçası, {} profil kesimi, {} satınalma kalemi)", is.bom.kalemler().size(),
                     is.ha.sac_parcalar.size(), is.ha.kesimler.size(), is.sonuclar.satinalma.size());
}

/// The job's weight, and how many bought parts of no known weight it leaves out rather than counts at 0 kg.
std::string agirlik(const Kalem& kok) {
  std::string metin = num::grouped_tr(maliyet::toplam_kg(kok), 1) + " kg";
  if (const std::size_t disinda = agirliksiz_satinalmalar(kok); disinda > 0)
    metin += fmt::format(" ({} satınalma kaleminin ağırlığı bilinmiyor, dahil değil)", disinda);
  return metin;
}

std::string levhalar(std::span<const GrupSonucu> gruplar) {
  std::size_t levha = 0;
  std::size_t parca = 0;
  for (const GrupSonucu& grup : gruplar) {
    levha += grup.levhalar.size();
    parca += order::sum(grup.levhalar, [](const Levha& l) { return l.parcalar.size(); });
  }
  if (levha == 0) return "yok";
  const double doluluk = order::sum(gruplar, &GrupSonucu::kullanilan) / order::sum(gruplar, &GrupSonucu::toplam_alan);
  return fmt::format("{} levhada {} parça, doluluk %{}", levha, parca, num::grouped_tr(doluluk * 100, 1));
}

std::string fiyat(const api::Api& is) {
  const fiyat::TeklifSonucu& teklif = is.sonuclar.teklif;
  std::string metin = num::grouped_tr(teklif.teklif, 2) + " " + json::text(is.ayarlar, "para_birimi");
  if (const std::size_t fiyatsiz = teklif.fiyatsiz_hammadde.size() + teklif.fiyatsiz_satinalma.size())
    metin += fmt::format(" (eksik: {} kalemin fiyatı yok)", fiyatsiz);
  return metin;
}

std::string uyarilar(const Bom& bom) {
  if (bom.uyarilar.empty()) return "yok";
  OrderedMap<std::string, int> sayilar;
  for (const Uyari& uyari : bom.uyarilar) ++sayilar[uyari.tur];
  return text::join(sayilar, ", ", [](const auto& tur) { return fmt::format("{} {}", tur.first, tur.second); });
}

/// The texts of the warnings of one kind.
std::vector<std::string> turdekiler(const Bom& bom, std::string_view tur) {
  std::vector<std::string> metinler;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == tur) metinler.push_back(uyari.aciklama);
  }
  return metinler;
}

/// The first few texts, and how many more the report's warnings hold.
std::vector<std::string> kisaltilmis(std::vector<std::string> metinler) {
  if (metinler.size() <= EN_COK_SATIR) return metinler;
  const std::size_t kalan = metinler.size() - EN_COK_SATIR;
  metinler.resize(EN_COK_SATIR);
  metinler.push_back(fmt::format("ve {} parça daha (raporun Uyarılar sayfasında)", kalan));
  return metinler;
}

/// The defaults and the prices of 0 that the quotation rests on.
std::vector<std::string> ayar_notlari(const api::Api& is) {
  std::vector<std::string> notlar;
  for (const depo::Bulgu& bulgu : is.ayar_bulgulari) {
    if (bulgu.seviye == depo::Bulgu::Seviye::kNot) notlar.push_back(bulgu.metin);
  }
  return notlar;
}

/// The data directory whose settings, prices and stock the job was made with.
std::string veri_dizini(const Ortam& ortam) {
  const std::string yol = os::to_text(ortam.veri_dizini);
  if (!ortam.veri_dizini_yeni) return yol;
  return yol + " (yoktu, bu çalıştırmada oluşturuldu: ayarlar, fiyatlar ve stok boş; PELMORA_VERI doğru mu?)";
}

/// A line for each file in the output folder itself, and one for each folder.
std::vector<std::string> dosyalar(const Ciktilar& ciktilar) {
  std::vector<std::string> yollar;
  const auto en_ust = [](const fs::path& dosya) { return os::to_text(*dosya.begin()); };
  for (const auto& [ad, icindekiler] : order::group_by(ciktilar.dosyalar, en_ust)) {
    std::string yol = os::to_text(ciktilar.klasor / os::to_path(ad));
    if (icindekiler.front().has_parent_path()) yol += fmt::format(" ({} dosya)", icindekiler.size());
    yollar.push_back(std::move(yol));
  }
  return yollar;
}

/// What the job before in the folder wrote and this one did not, which is gone, so that the folder holds one job.
std::vector<std::string> silinenler(const Ciktilar& ciktilar) {
  const OncekiIs& onceki = ciktilar.onceki_is;
  if (onceki.dosyalar.empty()) return {};
  return {fmt::format("önceki işin{} {} dosyası, örneğin {}",
                      onceki.kaynak.empty() ? "" : fmt::format(" ({})", onceki.kaynak), onceki.dosyalar.size(),
                      os::to_text(ciktilar.klasor / onceki.dosyalar.front()))};
}

/// What the comparison with an older revision found, counted by kind of change; nothing without one.
std::vector<std::string> revizyon(const api::Api& is) {
  const Sayfa* fark = is.onceki ? sayfa::bul(is.izlemeli_sayfalar(), {"Revizyon Farkı"}) : nullptr;
  if (!fark) return {};
  const std::string eski = os::to_text(is.onceki->filename());
  if (fark->ek_satirlar.empty()) return {fmt::format("{} ile fark yok", eski)};
  OrderedMap<std::string, int> turler;
  for (const Row& satir : fark->ek_satirlar) ++turler[cell_at(satir, 0).text_or_empty()];
  return {fmt::format(
      "{} ile {} fark: {} (raporun Revizyon Farkı sayfasında)", eski, fark->ek_satirlar.size(),
      text::join(turler, ", ", [](const auto& tur) { return fmt::format("{} {}", tur.second, tur.first); }))};
}

std::string hata_satiri(const cutverify::KontrolSatiri& hata) {
  const std::string kalinlik = hata.kalinlik.is_number() ? num::general(hata.kalinlik.to_real()) + " mm" : "";
  const std::string levha = hata.levha ? "levha " + hata.levha_metni() : "";
  return fmt::format("HATA {}: {}\n", text::join_non_empty({hata.kontrol, kalinlik, levha, hata.objekt_id}, ", "),
                     hata.aciklama);
}

std::vector<std::string> kayit_satirlari(const api::Api& is) {
  std::vector<std::string> satirlar = is.depo_uyarilari;
  if (!is.arsiv_notu.empty()) satirlar.push_back(is.arsiv_notu);
  if (!is.derlem_notu.empty()) satirlar.push_back(is.derlem_notu);
  return satirlar;
}

}  // namespace

std::string ozet_metni(const api::Api& is, const Ciktilar& ciktilar, const Ortam& ortam) {
  return satir("Ürün", urun(is)) + satir("Kalem", kalemler(is)) + satir("Ağırlık", agirlik(*is.bom.kok)) +
         satir("Levha", levhalar(is.sonuclar.levhalar.gruplar)) + satir("Teklif", fiyat(is)) +
         satir("Veri", veri_dizini(ortam)) + satirlar("Revizyon", revizyon(is)) +
         satirlar("Ayarlar", ayar_notlari(is)) + satir("Uyarı", uyarilar(is.bom)) +
         satirlar("Çekirdek", kisaltilmis(turdekiler(is.bom, oku::CEKIRDEKLE))) +
         satirlar("Gizli", turdekiler(is.bom, oku::GIZLI_SATIR)) +
         satirlar("Atlandı", turdekiler(is.bom, oku::ATLANAN_SATIR)) + satirlar("Kesim", ciktilar.kesim_notlari) +
         satirlar("Kayıtlar", kayit_satirlari(is)) + satirlar("Yazıldı", dosyalar(ciktilar)) +
         satirlar("Silindi", silinenler(ciktilar));
}

bool parca_kaybi_var(const Bom& bom) {
  return std::ranges::any_of(bom.uyarilar, [](const Uyari& uyari) { return uyari.tur == oku::BOZUK_DOSYA; });
}

bool ayarlar_eksik(const api::Api& is) {
  return !is.varsayilan_ayarlar.empty() || std::ranges::any_of(is.ayar_bulgulari, [](const depo::Bulgu& bulgu) {
    return bulgu.seviye == depo::Bulgu::Seviye::kHata;
  });
}

std::string dikkat_metni(const api::Api& is, const Ciktilar& ciktilar) {
  std::string metin;
  for (const std::string& hata : turdekiler(is.bom, oku::BOZUK_DOSYA)) metin += fmt::format("HATA {}\n", hata);
  for (const fs::path& dosya : is.varsayilan_ayarlar) {
    // A pipe, a device or a folder in its place is never opened: it could hold the reader for ever.
    metin += fmt::format(
        "HATA {} {}, yerine varsayılanlar kullanıldı: fiyat ve süreler atölyenin ayarlarıyla "
        "hesaplanmadı ({})\n",
        os::to_text(dosya.filename()), os::is_file(dosya) ? "bozuk" : "normal bir dosya değil, okunmadı",
        os::to_text(dosya));
  }
  for (const depo::Bulgu& bulgu : is.ayar_bulgulari) {
    if (bulgu.seviye == depo::Bulgu::Seviye::kNot) continue;  // In the summary.
    metin += fmt::format("{} {}\n", bulgu.seviye == depo::Bulgu::Seviye::kHata ? "HATA" : "UYARI", bulgu.metin);
  }
  for (const std::string& uyari : turdekiler(is.bom, oku::HAMMADDESIZ)) metin += fmt::format("UYARI {}\n", uyari);
  for (const GrupSonucu& grup : is.sonuclar.levhalar.gruplar) {
    if (grup.sure_asildi)
      metin += fmt::format("UYARI {}: nesting süre bütçesini aştı; yeni bir çalıştırma başka bir yerleşim verebilir\n",
                           grup.grup_etiketi());
  }
  if (const std::vector<fs::path>& eskiler = ciktilar.eski_kesim_dosyalari; !eskiler.empty()) {
    metin += fmt::format("UYARI kesim klasöründe bu işe ait olmayan {} dosya var, örneğin {}\n", eskiler.size(),
                         os::to_text(ciktilar.klasor / eskiler.front()));
  }
  for (const cutverify::KontrolSatiri& kontrol : ciktilar.kesim_kontrolu) {
    if (kontrol.seviye == cutverify::Seviye::kHata) metin += hata_satiri(kontrol);
  }
  return metin;
}

}  // namespace morvel::program
