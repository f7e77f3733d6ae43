// The closing summary of a job, and the lines that call for attention.
#include "ozet.h"

#include <algorithm>
#include <set>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "host/oku/oku.h"
#include "services/ceviri/ceviri.h"
#include "uyari_gruplari.h"

namespace morvel::program {
namespace {

/// Notes of one kind beyond these are only counted, so that a large assembly leaves the summary readable.
constexpr std::size_t EN_COK_SATIR = 10;
/// Parts named on a line of warnings; the report's warnings sheet names them all.
constexpr std::size_t EN_COK_PARCA = 5;

constexpr std::string_view ETIKETLER[] = {"Durum",   "Ürün",     "Kalem",    "Ağırlık", "Levha",    "Teklif",
                                          "Veri",    "Revizyon", "Ayarlar",  "Uyarı",   "Çekirdek", "Gizli",
                                          "Atlandı", "Kesim",    "Kayıtlar", "Yazıldı", "Silindi"};

/// The summary in one language: its labels, sentences and figures.
class Yazi {
 public:
  explicit Yazi(std::string dil) : dil_(std::move(dil)) {
    for (std::string_view etiket : ETIKETLER) genislik_ = std::max(genislik_, text::length(ceviri(etiket)) + 1);
  }

  /// A text of the table, or one that the engine wrote, in this language.
  std::string ceviri(std::string_view metin) const { return ceviri::cevir(metin, dil_); }

  /// A sentence whose Turkish format is `bicim`; the table holds its English.
  template <class... Degerler>
  std::string cumle(std::string_view bicim, const Degerler&... degerler) const {
    return ceviri::cumle(bicim, dil_, std::vector<std::string>{fmt::format("{}", degerler)...});
  }

  std::string sayi(double deger, int ondalik) const {
    return dil_ == "en" ? num::grouped_en(deger, ondalik) : num::grouped_tr(deger, ondalik);
  }

  std::string satir(std::string_view etiket, std::string_view deger) const {
    return fmt::format("{}{}\n", text::pad_right(ceviri(etiket), genislik_), deger);
  }

  /// A line for each value, the label before the first.
  std::string satirlar(std::string_view etiket, std::span<const std::string> degerler) const {
    std::string metin;
    for (const std::string& deger : degerler) metin += satir(metin.empty() ? etiket : "", deger);
    return metin;
  }

  /// The same for texts that the engine wrote in Turkish.
  std::string cevrilmis_satirlar(std::string_view etiket, std::span<const std::string> degerler) const {
    std::vector<std::string> cevrilmis;
    for (const std::string& deger : degerler) cevrilmis.push_back(ceviri(deger));
    return satirlar(etiket, cevrilmis);
  }

 private:
  std::string dil_;
  std::size_t genislik_ = 0;
};

std::string urun(const api::Api& is, const Yazi& yazi) {
  const Kalem& kok = *is.bom.kok;
  const std::string ad = kok.ad_turetilmis ? yazi.ceviri(kok.ad) : kok.ad;
  return yazi.cumle("{} × {} (profil: {})", num::fixed_trimmed(kok.etkin_miktar, 3),
                    text::join_non_empty({kok.objekt_id, kok.ad == kok.objekt_id ? "" : ad}, " "), is.bom.profil_adi);
}

std::string kalemler(const api::Api& is, const Yazi& yazi) {
  return yazi.cumle("{} ({} sac parçası, {} profil kesimi, {} satınalma kalemi)", is.bom.kalemler().size(),
                    is.ha.sac_parcalar.size(), is.ha.kesimler.size(), is.sonuclar.satinalma.size());
}

/// The job's weight, and which items of no known weight it leaves out rather than counts at 0 kg.
std::string agirlik(const Kalem& kok, const Yazi& yazi) {
  const std::string kg = yazi.sayi(maliyet::toplam_kg(kok), 1) + " kg";
  const std::string disinda = agirligi_bilinmeyenler(agirliksiz_satinalmalar(kok), agirliksiz_hammaddeler(kok));
  return disinda.empty() ? kg : fmt::format("{} ({})", kg, yazi.ceviri(disinda));
}

std::string levhalar(std::span<const GrupSonucu> gruplar, const Yazi& yazi) {
  std::size_t levha = 0;
  std::size_t parca = 0;
  for (const GrupSonucu& grup : gruplar) {
    levha += grup.levhalar.size();
    parca += order::sum(grup.levhalar, [](const Levha& l) { return l.parcalar.size(); });
  }
  if (levha == 0) return yazi.ceviri("yok");
  const double doluluk = order::sum(gruplar, &GrupSonucu::kullanilan) / order::sum(gruplar, &GrupSonucu::toplam_alan);
  return yazi.cumle("{} levhada {} parça, doluluk %{}", levha, parca, yazi.sayi(doluluk * 100, 1));
}

std::string fiyat(const api::Api& is, const Yazi& yazi) {
  const fiyat::TeklifSonucu& teklif = is.sonuclar.teklif;
  const std::string tutar = yazi.sayi(teklif.teklif, 2) + " " + json::text(is.ayarlar, "para_birimi");
  const std::size_t fiyatsiz = teklif.fiyatsiz_hammadde.size() + teklif.fiyatsiz_satinalma.size();
  if (const std::size_t yapilmayan = teklif.yapilmayanlar.size()) {
    std::string adlar = text::join(std::span(teklif.yapilmayanlar).first(std::min(yapilmayan, EN_COK_SATIR)), ", ");
    if (yapilmayan > EN_COK_SATIR) adlar = yazi.cumle("{} ve {} parça daha", adlar, yapilmayan - EN_COK_SATIR);
    if (fiyatsiz)
      return yazi.cumle("{} (eksik: {} parça ne kesilir ne satın alınır: {}; {} kalemin fiyatı yok)", tutar, yapilmayan,
                        adlar, fiyatsiz);
    return yazi.cumle("{} (eksik: {} parça ne kesilir ne satın alınır: {})", tutar, yapilmayan, adlar);
  }
  if (fiyatsiz) return yazi.cumle("{} (eksik: {} kalemin fiyatı yok)", tutar, fiyatsiz);
  return tutar;
}

/// The kinds of warnings with their counts, in the order of their weight.
std::string uyari_sayilari(std::span<const Uyari> uyarilar, const Yazi& yazi) {
  if (uyarilar.empty()) return yazi.ceviri("yok");
  return text::join(tur_sirasi(uyarilar), ", ", [&](const std::string& tur) {
    return fmt::format("{} {}", yazi.ceviri(tur), std::ranges::count(uyarilar, tur, &Uyari::tur));
  });
}

/// The summary's own sections show these kinds sentence by sentence.
bool kendi_satirinda(const Uyari& uyari) {
  return uyari.tur == oku::CEKIRDEKLE || uyari.tur == oku::GIZLI_SATIR || uyari.tur == oku::ATLANAN_SATIR;
}

/// A line for each kind and cause, with how many warnings say it and the parts they name; the heaviest first.
std::vector<std::string> uyari_satirlari(std::span<const Uyari> uyarilar, const Yazi& yazi) {
  std::vector<Uyari> cevrilmis;
  for (const Uyari& uyari : uyarilar) {
    if (kendi_satirinda(uyari)) continue;
    cevrilmis.push_back(uyari);
    cevrilmis.back().aciklama = yazi.ceviri(uyari.aciklama);
  }
  std::vector<std::string> satirlar;
  for (const UyariGrubu& grup : uyari_gruplari(cevrilmis)) {
    std::vector<std::string> adlar(grup.parcalar.begin(),
                                   grup.parcalar.begin() + std::min(grup.parcalar.size(), EN_COK_PARCA));
    std::string parcalar = text::join(adlar, ", ", std::identity());
    if (grup.parcalar.size() > adlar.size())
      parcalar = yazi.cumle("{} ve {} parça daha", parcalar, grup.parcalar.size() - adlar.size());
    satirlar.push_back(fmt::format("{} {}: {}{}", yazi.ceviri(grup.tur), grup.adet, grup.neden,
                                   parcalar.empty() ? "" : " — " + parcalar));
  }
  return satirlar;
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
std::vector<std::string> kisaltilmis(std::vector<std::string> metinler, const Yazi& yazi) {
  for (std::string& metin : metinler) metin = yazi.ceviri(metin);
  if (metinler.size() <= EN_COK_SATIR) return metinler;
  const std::size_t kalan = metinler.size() - EN_COK_SATIR;
  metinler.resize(EN_COK_SATIR);
  metinler.push_back(yazi.cumle("ve {} parça daha (raporun Uyarılar sayfasında)", kalan));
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
std::string veri_dizini(const Ortam& ortam, const Yazi& yazi) {
  const std::string yol = os::to_text(ortam.veri_dizini);
  if (!ortam.veri_dizini_yeni) return yol;
  return yazi.cumle("{} (yoktu, bu çalıştırmada oluşturuldu: ayarlar, fiyatlar ve stok boş; PELMORA_VERI doğru mu?)",
                    yol);
}

/// A line for each file in the output folder itself, and one for each folder.
std::vector<std::string> dosyalar(const Ciktilar& ciktilar, const Yazi& yazi) {
  std::vector<std::string> yollar;
  const auto en_ust = [](const fs::path& dosya) { return os::to_text(*dosya.begin()); };
  for (const auto& [ad, icindekiler] : order::group_by(ciktilar.dosyalar, en_ust)) {
    const std::string yol = os::to_text(ciktilar.klasor / os::to_path(ad));
    yollar.push_back(icindekiler.front().has_parent_path() ? yazi.cumle("{} ({} dosya)", yol, icindekiler.size())
                                                           : yol);
  }
  return yollar;
}

/// What the job before in the folder wrote and this one did not, which is gone, so that the folder holds one job.
std::vector<std::string> silinenler(const Ciktilar& ciktilar, const Yazi& yazi) {
  const OncekiIs& onceki = ciktilar.onceki_is;
  if (onceki.dosyalar.empty()) return {};
  return {yazi.cumle("önceki işin{} {} dosyası, örneğin {}",
                     onceki.kaynak.empty() ? "" : fmt::format(" ({})", onceki.kaynak), onceki.dosyalar.size(),
                     os::to_text(ciktilar.klasor / onceki.dosyalar.front()))};
}

/// What the comparison with an older revision found, counted by kind of change; nothing without one.
std::vector<std::string> revizyon(const api::Api& is, const Yazi& yazi) {
  constexpr std::string_view FARK_SAYFASI = "Revizyon Farkı";
  const std::string ad = yazi.ceviri(FARK_SAYFASI);
  const Sayfa* fark = is.onceki ? sayfa::bul(is.izlemeli_sayfalar(), {FARK_SAYFASI, ad}) : nullptr;
  if (!fark) return {};
  const std::string eski = os::to_text(is.onceki->filename());
  if (fark->ek_satirlar.empty()) return {yazi.cumle("{} ile fark yok", eski)};
  OrderedMap<std::string, int> turler;
  for (const Row& satir : fark->ek_satirlar) ++turler[cell_at(satir, 0).text_or_empty()];
  return {yazi.cumle("{} ile {} fark: {} (raporun Revizyon Farkı sayfasında)", eski, fark->ek_satirlar.size(),
                     text::join(turler, ", ", [&](const auto& tur) {
                       return fmt::format("{} {}", tur.second, yazi.ceviri(tur.first));
                     }))};
}

std::string hata_satiri(const cutverify::KontrolSatiri& hata, const Yazi& yazi) {
  const std::string kalinlik = hata.kalinlik.is_number() ? num::general(hata.kalinlik.to_real()) + " mm" : "";
  const std::string levha = hata.levha ? yazi.ceviri("levha") + " " + hata.levha_metni() : "";
  return fmt::format("{} {}: {}\n", yazi.ceviri("HATA"),
                     text::join_non_empty({yazi.ceviri(hata.kontrol), kalinlik, levha, hata.objekt_id}, ", "),
                     yazi.ceviri(hata.aciklama));
}

std::vector<std::string> kayit_satirlari(const api::Api& is) {
  std::vector<std::string> satirlar = is.depo_uyarilari;
  if (!is.arsiv_notu.empty()) satirlar.push_back(is.arsiv_notu);
  if (!is.derlem_notu.empty()) satirlar.push_back(is.derlem_notu);
  return satirlar;
}

/// What failed the run in reading: the rows of the list that hold a refused cell, and whether a file (or a sheet of
/// the list, or a model) lost parts. A list whose cells were refused was read, and its status must not send the user
/// looking for a damaged file.
struct Bozukluk {
  std::size_t satirlar = 0;
  bool dosya = false;
};

Bozukluk bozukluk(const Bom& bom) {
  std::set<std::string> satirlar;
  bool dosya = false;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur != oku::BOZUK_DOSYA) continue;
    if (std::optional<std::string> satir = uyarinin_satiri(uyari.aciklama))
      satirlar.insert(std::move(*satir));
    else
      dosya = true;
  }
  return {satirlar.size(), dosya};
}

/// What the user should do next, most pressing first: the summary's first lines.
std::vector<std::string> durum(const api::Api& is, const Ciktilar& ciktilar, const Yazi& yazi) {
  std::vector<std::string> satirlar;
  if (const int hata = cutverify::ozet(ciktilar.kesim_kontrolu).hata; hata > 0)
    satirlar.push_back(yazi.cumle("KESİME GÖNDERMEYİN: kesim kontrolü {} hata buldu (sondaki HATA satırları)", hata));
  if (const std::size_t yapilmayan = is.sonuclar.teklif.yapilmayanlar.size())
    satirlar.push_back(
        yazi.cumle("Teklif eksik: {} parça ne kesilir ne satın alınır; hammaddesini listeye ekleyin ya "
                   "da satınalma olarak işaretleyin (sondaki HATA satırları)",
                   yapilmayan));
  const Bozukluk bozuk = bozukluk(is.bom);
  if (bozuk.satirlar > 0)
    satirlar.push_back(
        yazi.cumle("Listenin {} satırı yazıldığı gibi okunamadı; reddedilen değerleri bu işe girmedi "
                   "(sondaki HATA satırları)",
                   bozuk.satirlar));
  if (bozuk.dosya)
    satirlar.push_back(yazi.ceviri("Okunamayan bir dosyanın parçaları bu işte yok (sondaki HATA satırları)"));
  if (ayarlar_eksik(is))
    satirlar.push_back(yazi.ceviri("Fiyat ve süreler atölyenin ayarlarıyla hesaplanmadı (sondaki HATA satırları)"));
  if (!satirlar.empty()) return satirlar;
  if (is.bom.uyarilar.empty()) return {yazi.ceviri("Kesim kontrolü temiz, uyarı yok")};
  return {yazi.cumle("Kesim kontrolü temiz; {} uyarıya bakın, en çok etkileyenler başta", is.bom.uyarilar.size())};
}

}  // namespace

std::string ozet_metni(const api::Api& is, const Ciktilar& ciktilar, const Ortam& ortam) {
  const Yazi yazi(is.dil);
  return yazi.satirlar("Durum", durum(is, ciktilar, yazi)) + yazi.satir("Ürün", urun(is, yazi)) +
         yazi.satir("Kalem", kalemler(is, yazi)) + yazi.satir("Ağırlık", agirlik(*is.bom.kok, yazi)) +
         yazi.satir("Levha", levhalar(is.sonuclar.levhalar.gruplar, yazi)) + yazi.satir("Teklif", fiyat(is, yazi)) +
         yazi.satir("Veri", veri_dizini(ortam, yazi)) + yazi.satirlar("Revizyon", revizyon(is, yazi)) +
         yazi.cevrilmis_satirlar("Ayarlar", ayar_notlari(is)) +
         yazi.satir("Uyarı", uyari_sayilari(is.bom.uyarilar, yazi)) +
         yazi.satirlar("", uyari_satirlari(is.bom.uyarilar, yazi)) +
         yazi.satirlar("Çekirdek", kisaltilmis(turdekiler(is.bom, oku::CEKIRDEKLE), yazi)) +
         yazi.cevrilmis_satirlar("Gizli", turdekiler(is.bom, oku::GIZLI_SATIR)) +
         yazi.cevrilmis_satirlar("Atlandı", turdekiler(is.bom, oku::ATLANAN_SATIR)) +
         yazi.cevrilmis_satirlar("Kesim", ciktilar.kesim_notlari) +
         yazi.cevrilmis_satirlar("Kayıtlar", kayit_satirlari(is)) + yazi.satirlar("Yazıldı", dosyalar(ciktilar, yazi)) +
         yazi.satirlar("Silindi", silinenler(ciktilar, yazi));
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
  const Yazi yazi(is.dil);
  const std::string hata = yazi.ceviri("HATA");
  const std::string uyari = yazi.ceviri("UYARI");
  std::string metin;
  for (const std::string& bozuk : turdekiler(is.bom, oku::BOZUK_DOSYA))
    metin += fmt::format("{} {}\n", hata, yazi.ceviri(bozuk));
  for (const fs::path& dosya : is.varsayilan_ayarlar) {
    // A pipe, a device or a folder in its place is never opened: it could hold the reader for ever.
    metin += fmt::format("{} {}\n", hata,
                         yazi.cumle(os::is_file(dosya) ? "{} bozuk, yerine varsayılanlar kullanıldı: fiyat ve süreler "
                                                         "atölyenin ayarlarıyla hesaplanmadı ({})"
                                                       : "{} normal bir dosya değil, okunmadı, yerine varsayılanlar "
                                                         "kullanıldı: fiyat ve süreler atölyenin ayarlarıyla "
                                                         "hesaplanmadı ({})",
                                    os::to_text(dosya.filename()), os::to_text(dosya)));
  }
  for (const depo::Bulgu& bulgu : is.ayar_bulgulari) {
    if (bulgu.seviye == depo::Bulgu::Seviye::kNot) continue;  // In the summary.
    metin +=
        fmt::format("{} {}\n", bulgu.seviye == depo::Bulgu::Seviye::kHata ? hata : uyari, yazi.ceviri(bulgu.metin));
  }
  for (const GrupSonucu& grup : is.sonuclar.levhalar.gruplar) {
    if (grup.sure_asildi)
      metin +=
          fmt::format("{} {}\n", uyari,
                      yazi.cumle("{}: nesting süre bütçesini aştı; yeni bir çalıştırma başka bir yerleşim verebilir",
                                 grup.grup_etiketi()));
  }
  if (const std::vector<fs::path>& eskiler = ciktilar.eski_kesim_dosyalari; !eskiler.empty()) {
    metin += fmt::format("{} {}\n", uyari,
                         yazi.cumle("kesim klasöründe bu işe ait olmayan {} dosya var, örneğin {}", eskiler.size(),
                                    os::to_text(ciktilar.klasor / eskiler.front())));
  }
  for (const cutverify::KontrolSatiri& kontrol : ciktilar.kesim_kontrolu) {
    if (kontrol.seviye == cutverify::Seviye::kHata) metin += hata_satiri(kontrol, yazi);
  }
  return metin;
}

}  // namespace morvel::program
