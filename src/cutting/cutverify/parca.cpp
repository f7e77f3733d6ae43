// The checks of whole parts and groups.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "base/append.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cutting/cutverify/cutverify.h"
#include "cutting/nesting/kalite.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/cutgeom/parca.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::cutverify {
namespace {

using analiz::SacParca;
using enum Seviye;

constexpr double kTartilanEnAzKg = 0.5;  // Lists round lighter parts too coarsely to compare.
constexpr double kEbatSapmasiMm = 2;

/// Thickness, group grade and part number.
using ParcaAnahtari = std::tuple<double, std::string, std::string>;

/// What nesting made of one part.
struct Akibet {
  bool ebatsiz = false;
  int yerlesen = 0;
  int sigmayan = 0;
  const KutuParca* ilk_sigmayan = nullptr;
};

double kalinligi(const SacParca& sac) { return sac.malzeme.kalinlik.value_or(0); }

KontrolSatiri parca_satiri(Seviye seviye, const SacParca& sac, const char* kontrol, std::string aciklama) {
  return {seviye, kalinligi(sac), sac.malzeme.kalite, {}, sac.parca->objekt_id, kontrol, std::move(aciklama)};
}

OrderedMap<ParcaAnahtari, Akibet> akibetler(std::span<const GrupSonucu> sonuclar) {
  OrderedMap<ParcaAnahtari, Akibet> tablo;
  for (const GrupSonucu& grup : sonuclar) {
    const auto akibeti = [&](const std::string& id) -> Akibet& { return tablo[{grup.kalinlik, grup.kalite, id}]; };
    for (const std::string& id : grup.dxfsiz_idler) akibeti(id).ebatsiz = true;
    for (const Levha& levha : grup.levhalar) {
      for (const Yerlesim& yer : levha.parcalar) ++akibeti(yer.objekt_id).yerlesen;
    }
    for (const KutuParca& parca : grup.sigmayan) {
      Akibet& akibet = akibeti(parca.objekt_id);
      if (akibet.sigmayan++ == 0) akibet.ilk_sigmayan = &parca;
    }
  }
  return tablo;
}

std::string sigmayan_metni(const Akibet& akibet, double kenar_payi) {
  const auto [kisa, uzun] = std::minmax(akibet.ilk_sigmayan->en, akibet.ilk_sigmayan->boy);
  return fmt::format(
      "{} adet standart levhaya sığmıyor: parça {:g}×{:g} mm, kenar payıyla {:g}×{:g} mm levha gerekli (daha büyük "
      "levha/stok ekleyin ya da kenar payını düşürün)",
      akibet.sigmayan, uzun, kisa, uzun + 2 * kenar_payi, kisa + 2 * kenar_payi);
}

void adetleri_dogrula(std::span<const SacParca> sac_parcalar, std::span<const GrupSonucu> sonuclar,
                      const NestingAyari& ayar, Satirlar& satirlar) {
  OrderedMap<ParcaAnahtari, double> beklenenler;
  for (const SacParca& sac : sac_parcalar) {
    beklenenler[{kalinligi(sac), nesting::grup_kalitesi(sac.malzeme.kalite, ayar), sac.parca->objekt_id}] += sac.adet();
  }
  const auto bulunanlar = akibetler(sonuclar);
  for (const auto& kayit : beklenenler) {
    const auto ekle = [&](Seviye seviye, const char* kontrol, std::string aciklama) {
      const auto& [kalinlik, kalite, id] = kayit.first;
      satirlar.push_back({seviye, kalinlik, kalite, {}, id, kontrol, std::move(aciklama)});
    };
    const auto beklenen = std::isfinite(kayit.second) ? num::round_int64(kayit.second) : 0;
    const Akibet akibet = bulunanlar.value_or(kayit.first, {});
    // A listed part that reaches no sheet is missing from the cut, whatever kept it off.
    if (akibet.ebatsiz) {
      ekle(kHata, "ADET",
           fmt::format("ebatı bilinmiyor; {} adet levhaya yerleştirilmedi (kesimden önce DXF/ebat girilmeli)",
                       beklenen));
      continue;
    }
    if (beklenen <= 0) {
      ekle(kHata, "ADET",
           fmt::format("BOM adedi {} tam parça vermiyor; levhaya yerleştirilmedi (listedeki miktarı düzeltin)",
                       num::general(kayit.second)));
      continue;
    }
    if (akibet.sigmayan > 0) ekle(kHata, "SINIR", sigmayan_metni(akibet, ayar.kenar_payi_mm));
    if (akibet.yerlesen + akibet.sigmayan != beklenen) {
      ekle(kHata, "ADET",
           fmt::format("BOM {} adet, levhalarda {}, sığmayan {}", beklenen, akibet.yerlesen, akibet.sigmayan));
    }
  }
}

void bukumu_dogrula(const SacParca& sac, Satirlar& satirlar) {
  if (!sac.bukum) return;
  const BukumBilgisi& bukum = *sac.bukum;
  if (!bukum.cizgiler.empty() && order::contains(bukum.kaynaklar, bukumkayit::kPdfVektorBelirsiz)) {
    satirlar.push_back(parca_satiri(kUyari, sac, "BÜKÜM",
                                    fmt::format("{} büküm çizgisi çizildi ama çizgi seçimi belirsiz (çizimde {} not; "
                                                "kırmızı eksen/büküm ayrımı) — kesimden önce çizimle karşılaştırın",
                                                bukum.cizgiler.size(), bukum.notlar.size())));
  }
  if (bukum.cizgiler.empty() && bukum.var && bukum.kesin) {
    const bool notlu = !bukum.notlar.empty();
    const std::string kaynaklar = text::join(bukum.kaynaklar, ", ");
    satirlar.push_back(
        parca_satiri(notlu ? kHata : kUyari, sac, "BÜKÜM",
                     fmt::format("çizimde {} büküm {} var ama büküm çizgisi çizilemedi (kaynak: {}); "
                                 "açınım DXF'i ya da açınım görünüşlü çizim gerekli{}",
                                 bukum.sayi(), notlu ? "notu" : "kelimesi", kaynaklar.empty() ? "-" : kaynaklar,
                                 notlu ? " — KESİME GÖNDERMEYİN" : " — çizimle karşılaştırın")));
  }
}

void dolulugu_dogrula(const GrupSonucu& grup, double hedef, Satirlar& satirlar) {
  // The last sheet takes what is left, however little.
  for (int no = 1; no < std::ssize(grup.levhalar); ++no) {
    // A target of packing: what a hole holds is no room for another part.
    const double kullanim = grup.levhalar[no - 1].dis_kullanim();
    if (kullanim >= hedef) continue;
    satirlar.push_back({kUyari, grup.kalinlik, grup.kalite, no, "", "DOLULUK",
                        fmt::format("levha %{:.0f} dolu (hedef %{:.0f}); sonraki levhaya geçilmeden doldurulamadı — "
                                    "parça ebatları bu levhaya sığmıyor; levha ebadı/stok gözden geçirilebilir",
                                    kullanim * 100, hedef * 100)});
  }
}

void ozel_levhalari_bildir(const GrupSonucu& grup, Satirlar& satirlar) {
  for (int no = 0; const Levha& levha : grup.levhalar) {
    ++no;
    if (levha.kaynak != LevhaKaynagi::kOzel) continue;
    const Yerlesim* en_buyuk = order::first_max(levha.parcalar, [](const Yerlesim& yer) { return yer.en * yer.boy; });
    satirlar.push_back(
        {kUyari, grup.kalinlik, grup.kalite, no, en_buyuk ? en_buyuk->objekt_id : "", "ÖZEL LEVHA",
         fmt::format("standart ebatlara sığmayan parça için {:g}×{:g} mm levha SİPARİŞ edilmeli ({} parça "
                     "yerleşti, kullanım %{:.0f}); stoğa eklenirse buraya yerleşir",
                     levha.en, levha.boy, levha.parcalar.size(), levha.kullanim() * 100)});
  }
}

void agirligi_dogrula(const SacParca& sac, const cutgeom::ParcaGeometri& geometri, double esik, Satirlar& satirlar) {
  const double liste_kg = sac.parca->net_kg.value_or(0);
  if (kalinligi(sac) == 0 || liste_kg < kTartilanEnAzKg) return;
  const double kontur_kg = geometri.net_alan() / analiz::kKareMetreMm2 * sac.teorik_kg_m2;
  const double sapma = kontur_kg / liste_kg - 1;
  if (std::abs(sapma) <= esik) return;
  satirlar.push_back(
      parca_satiri(kUyari, sac, "AĞIRLIK",
                   fmt::format("kontur {:.2f} kg, BOM {:g} kg (%{:+.0f}) — DXF/revizyon/kalınlık kontrol edilmeli",
                               kontur_kg, liste_kg, sapma * 100)));
}

void ebadi_dogrula(const SacParca& sac, const cutgeom::ParcaGeometri& geometri, Satirlar& satirlar) {
  // The description of a bent part gives its folded size.
  if (!sac.parca->ebat_mm || sac.bukumlu()) return;
  const auto [liste_kisa, liste_uzun] = std::minmax(sac.parca->ebat_mm->first, sac.parca->ebat_mm->second);
  const auto [kisa, uzun] = std::minmax({geometri.en(), geometri.boy()});
  if (std::abs(liste_kisa - kisa) <= kEbatSapmasiMm && std::abs(liste_uzun - uzun) <= kEbatSapmasiMm) return;
  satirlar.push_back(parca_satiri(
      kUyari, sac, "EBAT", fmt::format("açıklama {:g}×{:g}, DXF {:.1f}×{:.1f}", liste_kisa, liste_uzun, kisa, uzun)));
}

std::string yer_metni(Vec2 yer) { return fmt::format("({:.2f}, {:.2f})", yer.x, yer.y); }

/// The open paths of a contour that close nothing and are not cut: a chain with a gap, meant to close, stops the
/// cutting; strays, strokes and leader lines are named, by layer.
void acik_yollari_bildir(const SacParca& sac, const std::filesystem::path& dxf, Satirlar& satirlar) {
  const auto cizim = bukumkayit::kesilen_cizim(dxf);
  if (!cizim) return;
  const bukumkayit::KesimYollari& yollar = cizim->yollar();
  const auto aralikli =
      std::ranges::find_if(yollar.acik_zincirler, [](const auto& zincir) { return zincir.aralik_mm.has_value(); });
  if (aralikli != yollar.acik_zincirler.end()) {
    satirlar.push_back(parca_satiri(kHata, sac, "KONTUR",
                                    fmt::format("kontur kapanmıyor, {:.2f} mm açıklık {}: kesilmedi",
                                                *aralikli->aralik_mm, yer_metni(aralikli->yer))));
  }
  OrderedMap<std::string, int> katmanlar;
  for (const dxffile::Entity* yol : yollar.acik) ++katmanlar[yol->layer];
  if (katmanlar.empty() || aralikli != yollar.acik_zincirler.end()) return;
  const std::string sayilar = text::join(
      katmanlar, ", ", [](const auto& katman) { return fmt::format("{} ({})", katman.second, katman.first); });
  satirlar.push_back(parca_satiri(kUyari, sac, "KONTUR",
                                  fmt::format("dış hatla kapanmayan açık çizgiler kesilmedi: {}, ilki {}", sayilar,
                                              yer_metni(yollar.acik_zincirler.front().yer))));
}

void konturu_dogrula(const SacParca& sac, double agirlik_esigi, Satirlar& satirlar) {
  if (!sac.dxf_yolu || sac.dxf_yolu->empty()) return;
  if (const auto pafta = bukumkayit::pafta_notu(*sac.dxf_yolu)) {
    satirlar.push_back(parca_satiri(pafta->reddedildi ? kHata : kUyari, sac, "KONTUR", pafta->metin));
    if (pafta->reddedildi) return;
  }
  const auto geometri = cutgeom::parca_geometri(*sac.dxf_yolu);
  if (!geometri) {
    satirlar.push_back(
        parca_satiri(kUyari, sac, "DXF", os::to_text(sac.dxf_yolu->filename()) + " okunamadı; dikdörtgenle çizildi"));
    return;
  }
  if (geometri->zarf) {
    // A laser cuts closed paths only, so the part cannot be cut as drawn.
    satirlar.push_back(parca_satiri(
        kHata, sac, "KONTUR",
        "dış hat kapalı zincir oluşturmuyor; dışbükey zarfla yerleştirildi (fire biraz artar, çakışma olmaz)"));
  } else {
    acik_yollari_bildir(sac, *sac.dxf_yolu, satirlar);
  }
  agirligi_dogrula(sac, *geometri, agirlik_esigi, satirlar);
  ebadi_dogrula(sac, *geometri, satirlar);
}

/// A flat pattern that its reader could not vouch for is the blank's shape only roughly, whatever the checks of its
/// drawing say: the laser is not to cut it as drawn.
void acinimi_dogrula(const SacParca& sac, Satirlar& satirlar) {
  if (!sac.parca->acinim_yaklasik) return;
  satirlar.push_back(parca_satiri(kHata, sac, "AÇINIM",
                                  "açınım yaklaşık: dış hat parçanın gerçek açınımı değil, çizildiği gibi kesilmemeli; "
                                  "açınımı çizimden ya da modelden doğrulayın"));
}

/// A part whose contour, solid and list figures all disagree has no outline that anyone vouches for.
void taniklari_dogrula(const SacParca& sac, Satirlar& satirlar) {
  if (sac.taniklar_celisiyor.empty()) return;
  satirlar.push_back(parca_satiri(
      kHata, sac, "KONTUR", sac.taniklar_celisiyor + "; hangisinin doğru olduğu belirlenmeden KESİME GÖNDERMEYİN"));
}

/// A contour whose paths branch, cut by the outline that the part's model matched: what was left out is named.
void secimi_bildir(const SacParca& sac, Satirlar& satirlar) {
  if (sac.model_secti.empty()) return;
  satirlar.push_back(parca_satiri(kUyari, sac, "KONTUR", sac.model_secti));
}

/// Rival drawings of one part: whichever the shop means, none of them was read.
void cizimi_dogrula(const SacParca& sac, Satirlar& satirlar) {
  if (sac.cizim_secilmedi.empty()) return;
  satirlar.push_back(parca_satiri(kHata, sac, "ÇİZİM", sac.cizim_secilmedi + " — KESİME GÖNDERMEYİN"));
}

}  // namespace

Satirlar parca_dogrula(std::span<const SacParca> sac_parcalar, std::span<const GrupSonucu> sonuclar,
                       const NestingAyari& ayar, double agirlik_esigi) {
  OrderedMap<std::string, const SacParca*> ilkler;
  for (const SacParca& sac : sac_parcalar) ilkler.try_emplace(sac.parca->objekt_id, &sac);

  // The rows of each check of a part follow those of the check before it for every part, but the parts are gone over
  // once: a long list's parts are larger than the cache, and a pass for each check read them from memory each time.
  Satirlar bukum, kontur, acinim, taniklar, cizim, secim;
  for (const auto& [id, sac] : ilkler) {
    bukumu_dogrula(*sac, bukum);
    konturu_dogrula(*sac, agirlik_esigi, kontur);
    acinimi_dogrula(*sac, acinim);
    taniklari_dogrula(*sac, taniklar);
    cizimi_dogrula(*sac, cizim);
    secimi_bildir(*sac, secim);
  }

  Satirlar satirlar;
  adetleri_dogrula(sac_parcalar, sonuclar, ayar, satirlar);
  append(satirlar, std::move(bukum));
  for (const GrupSonucu& grup : sonuclar) dolulugu_dogrula(grup, ayar.doluluk_hedefi, satirlar);
  for (const GrupSonucu& grup : sonuclar) ozel_levhalari_bildir(grup, satirlar);
  append(satirlar, std::move(kontur));
  append(satirlar, std::move(acinim));
  append(satirlar, std::move(taniklar));
  append(satirlar, std::move(cizim));
  append(satirlar, std::move(secim));
  return satirlar;
}

}  // namespace morvel::cutverify
