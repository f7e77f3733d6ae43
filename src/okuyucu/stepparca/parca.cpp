// What each part of a STEP file is made of, written below it.
#include "okuyucu/stepparca/parca.h"

#include <fmt/core.h>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/siniflayici/siniflayici.h"
#include "model/kalite/kalite.h"
#include "okuyucu/stepparca/hammadde.h"

namespace morvel::stepparca {

std::vector<Kalem> ParcaOkuyucu::malzemeli(std::vector<Kalem> kalemler, bool geometri) {
  std::size_t yapraklar = 0;
  for (std::size_t i = 0; i < kalemler.size(); ++i) yapraklar += yaprak_mi(kalemler, i) && kalemler[i].seviye > 0;
  tek_parca_ = yapraklar <= 1;
  if (geometri) taniklari_bul(kalemler);

  std::vector<Kalem> sonuc;
  sonuc.reserve(kalemler.size());
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    const bool yaprak = yaprak_mi(kalemler, i) && (kalemler[i].seviye > 0 || tek_parca_);
    sonuc.push_back(std::move(kalemler[i]));
    if (!yaprak) continue;
    std::vector<Kalem> alt;
    parcayi_yaz(sonuc.back(), alt);
    std::ranges::move(alt, std::back_inserter(sonuc));
  }
  return sonuc;
}

void ParcaOkuyucu::parcayi_yaz(Kalem& parca, std::vector<Kalem>& alt) {
  const Json* bilgi = dosya_.bilgi(parca, tek_parca_);
  // What the model itself says it bought comes with its weight.
  if (const Json* standart = bilgi ? json::find(*bilgi, "standart") : nullptr; standart && standart->is_object()) {
    satin_alinan(parca, *standart, kalite::celik_yogunlugu(dosya_.hammadde_ayari));
    return;
  }
  // A bought part's solid is no blank to cut, however flat it is: a belt, a switch, a screw. A word of the name is
  // no standard, though: what the side file or the part's own faces vouch for as a bent sheet part is made, and so is
  // a part whose cut file lies beside the model, as on a parts list.
  if (siniflayici::satinalma_adi_mi(parca.ad)) {
    if (!siniflayici::standart_parca_adi_mi(parca.ad) && adina_karsin_yapilir(parca, alt, bilgi)) return;
    if (adiyla_satinalinir(parca)) {
      parca.kategori = "Buy";
      parca.notlar =
          text::join_non_empty({parca.notlar, "adı satınalma parçası; katısından malzeme çıkarılmadı"}, "; ");
      satin_alinanin_agirligi(parca, bilgi);
      return;
    }
    uyar({.tur = "SINIF",
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .aciklama = fmt::format("{}: {}", parca_adi(parca), siniflayici::KESIM_DOSYALI_SATINALMA)});
  }
  if (const std::string* neden = kayiplar_.find(parca_adi(parca))) {
    kayip(parca, *neden);
    return;
  }
  if (const auto* tanik = taniklar_.find(parca_adi(parca))) {
    tanikla_yaz(parca, alt, *tanik);
    return;
  }
  const auto* geometri = dosya_.geometri(parca, tek_parca_);
  if (bilgi) {
    yan_bilgiyle_yaz(parca, alt, *bilgi, *dosya_.yan);
  } else if (geometri && *geometri) {
    yuzlerle_yaz(parca, alt, **geometri, dosya_.step);
  }
}

bool ParcaOkuyucu::adiyla_satinalinir(const Kalem& parca) const {
  if (!siniflayici::satinalma_adi_mi(parca.ad)) return false;
  if (siniflayici::standart_parca_adi_mi(parca.ad) || !dosya_.profil) return true;
  const fs::path klasor = asil_.has_parent_path() ? asil_.parent_path() : fs::path(".");
  return !siniflayici::kesim_dosyasi_var(parca, klasor, *dosya_.profil);
}

bool ParcaOkuyucu::adina_karsin_yapilir(Kalem& parca, std::vector<Kalem>& alt, const Json* bilgi) {
  const Json* sac = bilgi && !json::find(*bilgi, "sac_degil") ? json::find(*bilgi, "sac") : nullptr;
  double kalinlik = 0;
  if (sac && sac->is_object() && json::if_truthy(*sac, "bukum").integer_or(0) > 0) {
    kalinlik = json::if_truthy(*sac, "kalinlik").real_or(0);
    yan_bilgiyle_yaz(parca, alt, *bilgi, *dosya_.yan);
  } else if (const sheetgeom::SacGeometri* g = kefilli_bukumlu_sac(parca)) {
    kalinlik = g->kalinlik;
    yuzlerle_yaz(parca, alt, *g, dosya_.step);
  } else {
    return false;
  }
  uyar({.tur = "SINIF",
        .objekt_id = parca.objekt_id,
        .ad = parca.ad,
        .aciklama = fmt::format("{}: adı satınalma parçası gibi ama katısı {} mm bükümlü sac parçası; üretim "
                                "parçası sayıldı",
                                parca_adi(parca), num::general(kalinlik))});
  return true;
}

const sheetgeom::SacGeometri* ParcaOkuyucu::kefilli_bukumlu_sac(const Kalem& parca) {
  const auto* geometri = dosya_.geometri(parca, tek_parca_);
  if (!geometri || !*geometri || dosya_.kefilsiz(parca, tek_parca_)) return nullptr;
  const sheetgeom::SacGeometri& g = **geometri;
  const bool sac = g.tur == sheetgeom::KatiTuru::sac && g.bukum > 0 && sheetgeom::sac_degil(g, g.hacim_mm3).empty();
  return sac ? &g : nullptr;
}

void ParcaOkuyucu::uyar(Uyari uyari) {
  if (soylenen_.insert(uyari.tur + uyari.aciklama).second) uyarilar_.push_back(std::move(uyari));
}

void ParcaOkuyucu::yan_bilgiyle_yaz(Kalem& parca, std::vector<Kalem>& alt, const Json& bilgi, const YanBilgi& yan,
                                    const sheetgeom::SacGeometri* hat) {
  const std::string kalite = kalitesi(parca, &bilgi);
  const kalite::KaliteBilgisi malzeme = malzemesi(parca, kalite, &bilgi);
  HammaddeYazici yazici(parca, malzeme, kalite, yan.agirlik_yogunlugu, alt);
  yazici.not_ekle(json::if_truthy(bilgi, "aciklama").text_or(""));
  // What the model's build warned of the part, such as a profile named for another section than the one drawn.
  if (const std::string uyari = json::if_truthy(bilgi, "uyari").text_or(""); !uyari.empty()) {
    uyar({.tur = "MALZEME",
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .aciklama = fmt::format("{}: {}", parca_adi(parca), uyari)});
  }
  if (json::find(bilgi, "sac_degil")) {
    hammaddesiz(parca, yazici, json::if_truthy(bilgi, "sac_degil").text_or(""),
                json::if_truthy(bilgi, "hacim_mm3").real(), malzeme);
  } else if (const Json* sac = json::find(bilgi, "sac"); sac && sac->is_object()) {
    SacOlculeri olculer = yan_sac(*sac, yan);
    // A side file's sheet is held to the rule of sheet parts as the faces are: a block is never nested.
    if (const std::string neden = sheetgeom::sac_degil(olculer.kalinlik, olculer.en, olculer.boy, olculer.alan_mm2,
                                                       olculer.bukum, olculer.hacim_mm3);
        !neden.empty()) {
      hammaddesiz(parca, yazici, neden, olculer.hacim_mm3.value_or(olculer.alan_mm2 * olculer.kalinlik), malzeme);
      return;
    }
    if (hat && ayni_sac(*hat, olculer)) {
      // The kernel still weighs it: the faces could not.
      SacOlculeri yuzlerin = yuz_sac(*hat, dosya_.step, parca_adi(parca));
      yuzlerin.alan_mm2 = olculer.alan_mm2;
      yuzlerin.hacim_mm3 = olculer.hacim_mm3;
      yuzlerin.yaklasik = olculer.yaklasik;
      olculer = std::move(yuzlerin);
    }
    yazici.sac(olculer);
  } else if (const Json* profil = json::find(bilgi, "profil"); profil && profil->is_object()) {
    yazici.profil(*profil, json::if_truthy(bilgi, "kg").real());
  } else if (!json::if_truthy(bilgi, "alt").list().empty()) {
    yazici.kesimler(json::if_truthy(bilgi, "alt").list());
  }
}

void ParcaOkuyucu::yuzlerle_yaz(Kalem& parca, std::vector<Kalem>& alt, const sheetgeom::SacGeometri& g,
                                const fs::path& step) {
  const std::string kalite = kalitesi(parca, nullptr);
  const kalite::KaliteBilgisi malzeme = malzemesi(parca, kalite, nullptr);
  HammaddeYazici yazici(parca, malzeme, kalite, malzeme.yogunluk_kg_dm3, alt);
  const std::string ad = parca_adi(parca);
  if (g.tur == sheetgeom::KatiTuru::boru) {
    yazici.boru(g);
  } else if (const std::string neden = sheetgeom::sac_degil(g, g.hacim_mm3); !neden.empty()) {
    hammaddesiz(parca, yazici, neden, g.hacim_mm3, malzeme);
  } else {
    yazici.sac(yuz_sac(g, step, ad));
    // What the unfolder made of the outline is told beside the part, as a blank grown to its shadow; its bends are.
    for (const std::string& not_ : g.notlar) {
      if (!text::contains(not_, "büküm açıldı")) yazici.not_ekle(not_);
    }
    if (g.acinim_alani_mm2) notlar_.push_back(hacimden_alan_notu(ad, g));
  }
}

void ParcaOkuyucu::satin_alinanin_agirligi(Kalem& parca, const Json* bilgi) {
  if (!siniflayici::celik_satinalma_adi_mi(parca.ad) && !malzemesi_bilinir(parca, bilgi)) return;
  std::optional<double> hacim = bilgi ? json::if_truthy(*bilgi, "hacim_mm3").real() : std::nullopt;
  const auto* geometri = dosya_.geometri(parca, tek_parca_);
  if (!hacim && geometri && *geometri && !dosya_.kefilsiz(parca, tek_parca_)) hacim = (*geometri)->hacim_mm3;
  if (hacim) {
    parca.net_kg = *hacim * malzemesi(parca, kalitesi(parca, bilgi), bilgi).yogunluk_kg_dm3 * KG_DM3_BASINA_KG_MM3;
  }
}

bool ParcaOkuyucu::malzemesi_bilinir(const Kalem& parca, const Json* bilgi) const {
  if (kendi_malzemesi(parca, bilgi)) return true;
  return dosya_.yan && (!dosya_.yan->kalite.empty() || dosya_.yan->yogunluk);
}

const Json* ParcaOkuyucu::kendi_malzemesi(const Kalem& parca, const Json* bilgi) const {
  if (bilgi && (json::find(*bilgi, "kalite") || json::find(*bilgi, "yogunluk"))) return bilgi;
  // The kernel's side file, made for a part that the faces could not settle, knows nothing of its material.
  return dosya_.yan ? dosya_.yan->malzeme(parca, tek_parca_) : nullptr;
}

std::string ParcaOkuyucu::kalitesi(const Kalem& parca, const Json* bilgi) const {
  const std::string yanin = dosya_.yan ? dosya_.yan->kalite : "";
  const Json* kendi = kendi_malzemesi(parca, bilgi);
  // A part that names no grade but weighs its own density goes on as a material of that density, not as steel.
  return kalite::malzeme_kalitesi(kendi ? json::if_truthy(*kendi, "kalite").text_or(yanin) : yanin,
                                  kendi_yogunlugu(parca, bilgi), dosya_.hammadde_ayari);
}

std::optional<double> ParcaOkuyucu::kendi_yogunlugu(const Kalem& parca, const Json* bilgi) const {
  const Json* kendi_girdi = kendi_malzemesi(parca, bilgi);
  std::optional<double> kendi = kendi_girdi ? json::if_truthy(*kendi_girdi, "yogunluk").real() : std::nullopt;
  if (!kendi && dosya_.yan) kendi = dosya_.yan->yogunluk;
  return kendi;
}

kalite::KaliteBilgisi ParcaOkuyucu::malzemesi(const Kalem& parca, std::string_view kalite, const Json* bilgi) const {
  return kalite::kalite_bilgisi(kalite, kendi_yogunlugu(parca, bilgi), dosya_.hammadde_ayari);
}

void ParcaOkuyucu::hammaddesiz(Kalem& parca, HammaddeYazici& yazici, std::string_view neden,
                               std::optional<double> hacim_mm3, const kalite::KaliteBilgisi& malzeme) {
  yazici.not_ekle(neden);
  if (hacim_mm3) parca.net_kg = *hacim_mm3 * malzeme.yogunluk_kg_dm3 * KG_DM3_BASINA_KG_MM3;
  uyar({.tur = std::string(HAMMADDESIZ),
        .objekt_id = parca.objekt_id,
        .ad = parca.ad,
        .aciklama = fmt::format("{} ({}): sac parçası değil ({}); hammaddesi yok, ne kesilir ne satın "
                                "alınır{}",
                                parca_adi(parca), os::to_text(asil_.filename()), neden,
                                parca.net_kg ? fmt::format(", katısı {} kg", num::grouped_tr(*parca.net_kg, 3)) : "")});
}

}  // namespace morvel::stepparca
