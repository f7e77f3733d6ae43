// A STEP file as a parts list: its product structure, with the material of each part taken from the side file that the
// CAD bridge writes beside it and from the file's own faces.
//
// The structure alone names parts but holds no material, so without the two a STEP job has nothing to nest. The side
// file wins where both know a part; the faces are always read, since the bridge records nothing of the sheets and tubes
// that they show. A file whose structure cannot be trusted goes through the bridge first, in a cache folder.
#include <fmt/core.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "base/log.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "host/oku/oku.h"
#include "host/oku/okuyucu.h"
#include "host/oku/step_kopru.h"
#include "intake/siniflayici/siniflayici.h"
#include "model/kalite/kalite.h"
#include "okuyucu/step/step.h"

namespace morvel::oku {
namespace {

constexpr Logger kLog("oku");

/// A density in kg/dm³ times this is one in kg/mm³.
constexpr double KG_DM3_BASINA_KG_MM3 = 1e-6;
/// Where the closing keyword of a STEP file is looked for, in bytes from its end.
constexpr std::size_t SON_BOLUM = 4096;

std::string anahtar(std::string_view ad) { return text::lower(text::trim(ad)); }

/// What the CAD bridge knows of a file's parts, by the lower-cased name.
struct YanBilgi {
  std::string kok, kok_no, ad, kalite;
  OrderedMap<std::string, Json> parcalar;          ///< What describes each part, where anything does.
  OrderedMap<std::string, std::string> numaralar;  ///< The numbers that the model gives parts, where it gives one.
  fs::path acinim_klasoru;                         ///< Where its DXF files lie.
};

std::optional<YanBilgi> yan_bilgi_oku(const fs::path& step, std::vector<std::string>& notlar) {
  const fs::path yol = yan_dosya(step);
  if (!os::exists(yol)) return std::nullopt;
  try {
    const Json belge = json::parse(os::read_file(yol));
    if (!belge.is_object()) throw InvalidValue("bir JSON nesnesi değil");
    YanBilgi bilgi{.kok = json::if_truthy(belge, "kok").text_or(""),
                   .kok_no = json::if_truthy(belge, "kok_no").text_or(""),
                   .ad = json::if_truthy(belge, "ad").text_or(""),
                   .kalite = text::trim(json::if_truthy(belge, "kalite").text_or("")),
                   .acinim_klasoru = step.parent_path() / (os::to_text(step.stem()) + "-acinim")};
    for (const auto& [ad, girdi] : json::if_truthy(belge, "parcalar").object().items()) {
      if (!girdi.is_object()) continue;
      Json parca = girdi;
      if (std::string no = step::ad_temizle(json::if_truthy(parca, "no").text_or("")); !no.empty()) {
        bilgi.numaralar.try_emplace(anahtar(ad), std::move(no));
      }
      // A number alone describes nothing: the faces then tell what the part is.
      parca.erase("no");
      if (!parca.empty()) bilgi.parcalar.try_emplace(anahtar(ad), std::move(parca));
    }
    return bilgi;
  } catch (const std::exception& hata) {
    notlar.push_back(fmt::format("Yan bilgi dosyası okunamadı ({}): {}", os::to_text(yol.filename()), hata.what()));
    return std::nullopt;
  }
}

/// The file name of a part, in the portable form that the bridge gives its own.
std::string dosya_adi(std::string_view ad) {
  std::string dosya = os::portable_name(ad);
  return text::trim(dosya, ".").empty() ? "parca" : dosya;
}

using Geometriler = OrderedMap<std::string, std::optional<sheetgeom::SacGeometri>>;

/// The solids of a file by their lower-cased name, of equal names the first, and what their faces cannot vouch for.
struct Okunan {
  Geometriler katilar;
  OrderedMap<std::string, sheetgeom::Kefilsiz> kefilsiz;  ///< Why, by the same names.
  std::vector<std::string> hasarlar;                      ///< The damaged records of the file.
};

Okunan geometriler(const fs::path& step) {
  sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(step);
  Okunan sonuc{.hasarlar = std::move(okunan.hasarlar)};
  for (auto& [ad, geometri] : okunan.katilar) sonuc.katilar.try_emplace(anahtar(ad), std::move(geometri));
  for (auto& [ad, kefilsiz] : okunan.kefilsiz) sonuc.kefilsiz.try_emplace(anahtar(ad), std::move(kefilsiz));
  return sonuc;
}

/// The entry of `harita` for an item: by its name, else by its part number; the only entry for a file of one part.
template <class Harita>
auto eslesen(Harita& harita, const Kalem& kalem, bool tek_parca) -> decltype(harita.find("")) {
  for (const std::string& ad : {anahtar(kalem.ad), anahtar(kalem.objekt_id)}) {
    if (auto* bulunan = harita.find(ad)) return bulunan;
  }
  for (auto& [ad, deger] : harita) {
    if (!ad.empty() && step::parca_no(ad).no == kalem.objekt_id) return &deger;
  }
  if (tek_parca && harita.size() == 1) return &harita.begin()->second;
  return nullptr;
}

/// The sheet facts that a part and its raw-material line are made of.
struct SacOlculeri {
  double kalinlik = 0, en = 0, boy = 0, alan_mm2 = 0;
  int bukum = 0;
  fs::path dxf;
  /// The solid's own, where known. A counterbore or a blind hole takes steel that the outline's area still counts.
  std::optional<double> hacim_mm3;
  bool yaklasik = false;  ///< The outline is not known to be the blank's.
};

/// Builds a part's raw-material lines below it, one level down.
class HammaddeYazici {
 public:
  HammaddeYazici(Kalem& parca, std::string kalite, std::vector<Kalem>& alt)
      : parca_(parca), kalite_(std::move(kalite)), yogunluk_(kalite::yogunluk_kg_dm3(kalite_)), alt_(alt) {
    parca_.kategori = "Make";
    parca_.norm = kalite_;
  }

  void sac(const SacOlculeri& s) {
    parca_.ebat_mm = std::pair{std::min(s.en, s.boy), std::max(s.en, s.boy)};
    parca_.net_kg = s.hacim_mm3.value_or(s.alan_mm2 * s.kalinlik) * yogunluk_ * KG_DM3_BASINA_KG_MM3;
    if (s.bukum > 0) not_ekle(fmt::format("{} büküm", s.bukum));
    parca_.dxf_yolu = s.dxf;
    parca_.acinim_yaklasik = s.yaklasik;
    ekle(parca_.seviye, parca_.objekt_id, "Sac " + num::general(s.kalinlik) + " mm", "M2", s.alan_mm2 / 1e6,
         s.kalinlik * yogunluk_);
  }

  void profil(const Json& p) { profil(parca_.seviye, parca_.objekt_id, p); }

  void boru(const sheetgeom::SacGeometri& g) {
    const double metre = g.uzunluk / 1000;
    ekle(parca_.seviye, parca_.objekt_id, "Boru " + g.kesit + " mm", "M", metre,
         metre > 0 ? std::optional(g.kg(yogunluk_ * KG_DM3_BASINA_KG_MM3) / metre) : std::nullopt);
  }

  /// The members of a welded group, each with its bar.
  void kesimler(std::span<const Json> satirlar) {
    for (const Json& satir : satirlar) {
      Kalem uye{.seviye = parca_.seviye + 1,
                .objekt_id = json::if_truthy(satir, "no").text_or(""),
                .ad = json::if_truthy(satir, "ad").text_or(""),
                .miktar = json::if_truthy(satir, "adet").real_or(1),
                .birim = "PC",
                .kategori = "Make",
                .norm = kalite_};
      // The stock length weighs more than the member once its mitres are sawn off.
      if (const double kg = json::if_truthy(satir, "kg").real_or(0); kg > 0) uye.net_kg = kg;
      const std::string no = uye.objekt_id;
      alt_.push_back(std::move(uye));
      if (const Json& p = json::get(satir, "profil"); p.is_object()) profil(parca_.seviye + 1, no, p);
    }
  }

  void not_ekle(std::string_view not_) {
    if (not_.empty()) return;
    parca_.notlar = parca_.notlar.empty() ? std::string(not_) : parca_.notlar + "; " + std::string(not_);
  }

 private:
  void profil(int seviye, const std::string& no, const Json& p) {
    const double metre = json::if_truthy(p, "boy").real_or(0) / 1000;
    ekle(seviye, no, json::if_truthy(p, "ad").text_or("Profil"), "M", metre, json::if_truthy(p, "kg_m").real());
  }

  void ekle(int ust_seviye, const std::string& ust_no, std::string ad, std::string birim, double miktar,
            std::optional<double> kg) {
    if (!kalite_.empty()) ad += " - " + kalite_;
    alt_.push_back({.seviye = ust_seviye + 1,
                    .objekt_id = "RM-" + ust_no,
                    .ad = std::move(ad),
                    .miktar = num::round(miktar, 6),
                    .birim = std::move(birim),
                    .net_kg = kg});
  }

  Kalem& parca_;
  std::string kalite_;
  double yogunluk_;  ///< kg/dm³ of the grade, which is also what a square metre weighs per millimetre.
  std::vector<Kalem>& alt_;
};

SacOlculeri yan_sac(const Json& sac, const YanBilgi& yan) {
  const std::string dxf = json::if_truthy(sac, "dxf").text_or("");
  // Only the file's name is taken: the side file comes with the customer's STEP, and must not point elsewhere.
  return {.kalinlik = json::if_truthy(sac, "kalinlik").real_or(0),
          .en = json::if_truthy(sac, "en").real_or(0),
          .boy = json::if_truthy(sac, "boy").real_or(0),
          .alan_mm2 = json::if_truthy(sac, "alan_mm2").real_or(0),
          .bukum = json::if_truthy(sac, "bukum").integer_or(0),
          .dxf = dxf.empty() ? fs::path() : yan.acinim_klasoru / os::to_path(dxf).filename(),
          .yaklasik = json::flag(sac, "yaklasik")};
}

/// The flat pattern is written on every reading: one left from an earlier reading of the same file would keep the
/// outline of whatever reader made it.
SacOlculeri yuz_sac(const sheetgeom::SacGeometri& g, const fs::path& step, std::string_view ad) {
  fs::path dxf = onbellek(step, "acinim") / os::to_path(os::fit_name(dosya_adi(ad), ".dxf"));
  sheetgeom::dxf_yaz(g, dxf);
  return {.kalinlik = g.kalinlik,
          .en = g.en,
          .boy = g.boy,
          .alan_mm2 = g.alan_mm2,
          .bukum = g.bukum,
          .dxf = dxf,
          .hacim_mm3 = g.hacim_mm3,
          .yaklasik = g.yaklasik};
}

/// How far the faces' area may stray from the kernel's and still be the same blank: the steel that countersinks and
/// chamfers take off is in the one and not in the other.
constexpr double AYNI_ALAN_PAYI = 0.05;
/// How far apart two readings of one sheet's thickness may be.
constexpr double AYNI_KALINLIK_MM = 0.01;
/// How far apart two readings of one blank's sides may be, which are written to one decimal.
constexpr double AYNI_KENAR_MM = 0.15;

/// Whether faces that followed every edge show the same blank as the kernel's sheet: the same thickness, sides and
/// bends, and about its area.
bool ayni_sac(const sheetgeom::SacGeometri& g, const SacOlculeri& cekirdek) {
  const auto yakin = [](double a, double b, double pay) { return std::abs(a - b) <= pay; };
  return g.tur == sheetgeom::KatiTuru::sac && !g.yaklasik && g.bukum == cekirdek.bukum &&
         yakin(g.kalinlik, cekirdek.kalinlik, AYNI_KALINLIK_MM) &&
         yakin(std::min(g.en, g.boy), std::min(cekirdek.en, cekirdek.boy), AYNI_KENAR_MM) &&
         yakin(std::max(g.en, g.boy), std::max(cekirdek.en, cekirdek.boy), AYNI_KENAR_MM) &&
         yakin(g.alan_mm2, cekirdek.alan_mm2, AYNI_ALAN_PAYI * cekirdek.alan_mm2);
}

/// The flat pattern's outline stays what it was, so the user has to know that its area is not the outline's.
std::string hacimden_alan_notu(std::string_view ad, const sheetgeom::SacGeometri& g) {
  return fmt::format(
      "{}: açınım alanı {:.3f} m², katının hacmi ÷ kalınlık {:.3f} m²; açınım tutmadı, alan ve ağırlık "
      "hacimden alındı, açınım dış hattı yaklaşık",
      ad, g.acinim_alani_mm2.value_or(0) / 1e6, g.alan_mm2 / 1e6);
}

/// A part that the model buys as it is, such as a fastener. Its name is its designation, so the whole name numbers it,
/// and it is weighed as the model weighed it.
void satin_alinan(Kalem& parca, const Json& standart) {
  parca.kategori = "Buy";
  parca.objekt_id = parca.cizim_no = step::ad_temizle(parca.ad);
  parca.rev = parca.cizim_rev = "";
  if (const double kg = json::if_truthy(standart, "kg").real_or(0); kg > 0) parca.net_kg = kg;
}

bool yaprak_mi(std::span<const Kalem> kalemler, std::size_t i) {
  return i + 1 == kalemler.size() || kalemler[i + 1].seviye <= kalemler[i].seviye;
}

/// What describes the parts of one STEP file: its side file, and the faces of its solids.
struct Tanimlar {
  std::optional<YanBilgi> yan;
  Okunan yuzler;
  fs::path step;  ///< Whose faces `yuzler` holds, for the flat patterns drawn from them.
  /// Why the bridge could not prepare this file, where that is known already.
  std::optional<std::string> kopru_hatasi = {};

  const Json* bilgi(const Kalem& parca, bool tek_parca) {
    return yan ? eslesen(yan->parcalar, parca, tek_parca) : nullptr;
  }
  const std::optional<sheetgeom::SacGeometri>* geometri(const Kalem& parca, bool tek_parca) {
    return eslesen(yuzler.katilar, parca, tek_parca);
  }
  /// Why the faces of the part cannot vouch for their figures; none where they can.
  const sheetgeom::Kefilsiz* kefilsiz(const Kalem& parca, bool tek_parca) {
    return eslesen(yuzler.kefilsiz, parca, tek_parca);
  }
};

/// The reasons for which the faces of a part cannot settle it alone; empty where they can. A part is settled by its
/// faces when they vouch for their figures and show a tube or a sheet part; what is no sheet is bought as the bar
/// that only the kernel can recognise.
std::vector<std::string> tanik_nedenleri(Tanimlar& dosya, const Kalem& parca, bool tek_parca) {
  std::vector<std::string> nedenler;
  if (const sheetgeom::Kefilsiz* kefilsiz = dosya.kefilsiz(parca, tek_parca)) nedenler.push_back(kefilsiz->neden);
  const auto* geometri = dosya.geometri(parca, tek_parca);
  if (!geometri) {
    nedenler.emplace_back("katısı bulunamadı");
  } else if (!*geometri) {
    nedenler.emplace_back("yüzlerinden levha ya da boru olarak tanınmadı");
  } else if (nedenler.empty() && (*geometri)->tur == sheetgeom::KatiTuru::sac) {
    if (std::string neden = sheetgeom::sac_degil(**geometri, (*geometri)->hacim_mm3); !neden.empty()) {
      nedenler.push_back("sac parçası değil: " + neden);
    }
  }
  return nedenler;
}

/// How the material of the parts was found.
class Malzemeci {
 public:
  Malzemeci(Tanimlar& dosya, const fs::path& asil, std::vector<std::string>& notlar, std::vector<Uyari>& uyarilar)
      : dosya_(dosya), asil_(asil), notlar_(notlar), uyarilar_(uyarilar) {}

  /// Gives each part its material, as lines one level below it.
  std::vector<Kalem> malzemeli(std::vector<Kalem> kalemler, bool geometri) {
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

 private:
  /// The parts whose faces cannot settle them are read by the kernel, all at once, through the CAD bridge.
  void taniklari_bul(std::span<const Kalem> kalemler) {
    std::set<const sheetgeom::Kefilsiz*> eslenen;
    for (std::size_t i = 0; i < kalemler.size(); ++i) {
      const Kalem& parca = kalemler[i];
      const bool yaprak = yaprak_mi(kalemler, i) && (parca.seviye > 0 || tek_parca_);
      if (!yaprak || siniflayici::satinalma_adi_mi(parca.ad) || dosya_.bilgi(parca, tek_parca_)) continue;
      // A product that the structure gives no solid is no more than a name, unless its faces were found.
      if (!dosya_.geometri(parca, tek_parca_) && parca.kategori != "Make") continue;
      // Where the file is damaged, the kernel may read a part as something else: an 8 mm flange 472 mm tall.
      const sheetgeom::Kefilsiz* kefilsiz = dosya_.kefilsiz(parca, tek_parca_);
      eslenen.insert(kefilsiz);
      if (kefilsiz && kefilsiz->hasar) {
        kayiplar_.try_emplace(parca_adi(parca), kefilsiz->neden);
        continue;
      }
      std::vector<std::string> nedenler = tanik_nedenleri(dosya_, parca, tek_parca_);
      if (!nedenler.empty()) taniklar_.try_emplace(parca_adi(parca), std::move(nedenler));
    }
    // Damage under a solid that no part is known by costs some part its geometry all the same.
    for (const auto& [ad, kefilsiz] : dosya_.yuzler.kefilsiz) {
      if (!kefilsiz.hasar || eslenen.contains(&kefilsiz)) continue;
      uyar({.tur = std::string(BOZUK_DOSYA),
            .ad = os::to_text(asil_.filename()),
            .aciklama =
                fmt::format("STEP dosyası bozuk ({}): {} katısı okunamadı ({}); kesime alınmadı",
                            os::to_text(asil_.filename()), ad.empty() ? "adsız" : "'" + ad + "'", kefilsiz.neden)});
    }
    if (const std::vector<std::string>& hasarlar = dosya_.yuzler.hasarlar; !hasarlar.empty()) {
      uyar({.tur = std::string(BOZUK_DOSYA),
            .ad = os::to_text(asil_.filename()),
            .aciklama = fmt::format("STEP dosyası bozuk ({}): {} bozuk kayıt, örneğin {}; dosyanın yapısı eksik "
                                    "olabilir",
                                    os::to_text(asil_.filename()), hasarlar.size(), hasarlar.front())});
    }
    if (taniklar_.empty()) return;
    kLog.info("{}: {} parça geometri çekirdeğine soruluyor", os::to_text(asil_), taniklar_.size());
    KopruHatasi hata{.metin = dosya_.kopru_hatasi.value_or("")};
    if (dosya_.kopru_hatasi) {
      cekirdek_hatasi_ = hata.metin;
    } else if (const auto hazir = kopruden_gecir(dosya_.step, hata)) {
      std::vector<std::string> okunmadi;
      cekirdek_ = Tanimlar{.yan = yan_bilgi_oku(*hazir, okunmadi), .step = *hazir};
      try {
        cekirdek_->yuzler = geometriler(*hazir);
      } catch (const std::exception&) {  // Then only its side file tells.
      }
    } else {
      cekirdek_hatasi_ = hata.metin;
    }
  }

  static std::string parca_adi(const Kalem& parca) { return parca.objekt_id.empty() ? parca.ad : parca.objekt_id; }

  void parcayi_yaz(Kalem& parca, std::vector<Kalem>& alt) {
    const Json* bilgi = dosya_.bilgi(parca, tek_parca_);
    // What the model itself says it bought comes with its weight.
    if (const Json* standart = bilgi ? json::find(*bilgi, "standart") : nullptr; standart && standart->is_object()) {
      satin_alinan(parca, *standart);
      return;
    }
    // A bought part's solid is no blank to cut, however flat it is: a belt, a switch, a screw. A word of the name is
    // no standard, though: what the side file or the part's own faces vouch for as a sheet part or tube is made.
    if (siniflayici::satinalma_adi_mi(parca.ad)) {
      if (!siniflayici::standart_parca_adi_mi(parca.ad) && adina_karsin_yapilir(parca, alt, bilgi)) return;
      parca.kategori = "Buy";
      parca.notlar =
          text::join_non_empty({parca.notlar, "adı satınalma parçası; katısından malzeme çıkarılmadı"}, "; ");
      satin_alinanin_agirligi(parca, bilgi);
      return;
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

  /// Makes a part whose name reads as a bought one from a solid that is plainly a sheet part, bent as the side file or
  /// its own faces vouch, and says that the two disagree; false where nothing does. A flat plate or a tube may be what
  /// the model drew for a display, a belt or a hose, so there the name decides.
  bool adina_karsin_yapilir(Kalem& parca, std::vector<Kalem>& alt, const Json* bilgi) {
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

  /// The part's solid where its own faces vouch for it as a bent sheet part; none else.
  const sheetgeom::SacGeometri* kefilli_bukumlu_sac(const Kalem& parca) {
    const auto* geometri = dosya_.geometri(parca, tek_parca_);
    if (!geometri || !*geometri || dosya_.kefilsiz(parca, tek_parca_)) return nullptr;
    const sheetgeom::SacGeometri& g = **geometri;
    const bool sac = g.tur == sheetgeom::KatiTuru::sac && g.bukum > 0 && sheetgeom::sac_degil(g, g.hacim_mm3).empty();
    return sac ? &g : nullptr;
  }

  /// What the kernel made of a part; where it could not read it either, the part is lost to a damaged file.
  void tanikla_yaz(Kalem& parca, std::vector<Kalem>& alt, std::span<const std::string> nedenler) {
    const std::string ad = parca_adi(parca);
    const std::string neden = text::join(nedenler, "; ");
    const Json* bilgi = cekirdek_ ? cekirdek_->bilgi(parca, tek_parca_) : nullptr;
    const auto* geometri = cekirdek_ ? cekirdek_->geometri(parca, tek_parca_) : nullptr;
    if (bilgi) {
      yan_bilgiyle_yaz(parca, alt, *bilgi, *cekirdek_->yan, izlenen_hat(parca));
    } else if (geometri && *geometri && !cekirdek_->kefilsiz(parca, tek_parca_)) {
      yuzlerle_yaz(parca, alt, **geometri, cekirdek_->step);
    } else {
      kayip(parca, neden + "; " +
                       (cekirdek_ ? "geometri çekirdeği de bu parçayı vermedi"
                                  : "geometri çekirdeği de okuyamadı: " + cekirdek_hatasi_));
      return;
    }
    const std::string not_ = "yüzlerinden okunamadı (" + neden + "), geometri çekirdeğiyle okundu";
    parca.notlar = parca.notlar.empty() ? not_ : parca.notlar + "; " + not_;
    uyar({.tur = std::string(CEKIRDEKLE),
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .aciklama = fmt::format("{}: {}", ad, not_)});
  }

  /// A part lost to a damaged file: nothing is cut for it, and the run has not done its job.
  void kayip(const Kalem& parca, std::string_view neden) {
    uyar({.tur = std::string(BOZUK_DOSYA),
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .aciklama = fmt::format("STEP dosyası bozuk ({}): {} parçası okunamadı ({}); kesime alınmadı",
                                  os::to_text(asil_.filename()), parca_adi(parca), neden)});
  }

  /// Once for a part, however many assemblies list it.
  void uyar(Uyari uyari) {
    if (soylenen_.insert(uyari.tur + uyari.aciklama).second) uyarilar_.push_back(std::move(uyari));
  }

  /// The part's own faces where they followed every edge and only their volume was unknown; none else.
  const sheetgeom::SacGeometri* izlenen_hat(const Kalem& parca) {
    const sheetgeom::Kefilsiz* kefilsiz = dosya_.kefilsiz(parca, tek_parca_);
    const auto* geometri = dosya_.geometri(parca, tek_parca_);
    if (!kefilsiz || !kefilsiz->yalniz_hacim || !geometri || !*geometri) return nullptr;
    return &**geometri;
  }

  /// `hat` is what the part's own faces drew, taken where it is the blank of the side file's sheet: a hole
  /// countersunk on both faces is there cut at its bore, where the kernel's flat pattern cuts it at a skin.
  void yan_bilgiyle_yaz(Kalem& parca, std::vector<Kalem>& alt, const Json& bilgi, const YanBilgi& yan,
                        const sheetgeom::SacGeometri* hat = nullptr) {
    HammaddeYazici yazici(parca, yan.kalite, alt);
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
                  json::if_truthy(bilgi, "hacim_mm3").real(), yan.kalite);
    } else if (const Json* sac = json::find(bilgi, "sac"); sac && sac->is_object()) {
      SacOlculeri olculer = yan_sac(*sac, yan);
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
      yazici.profil(*profil);
    } else if (!json::if_truthy(bilgi, "alt").list().empty()) {
      yazici.kesimler(json::if_truthy(bilgi, "alt").list());
    }
  }

  void yuzlerle_yaz(Kalem& parca, std::vector<Kalem>& alt, const sheetgeom::SacGeometri& g, const fs::path& step) {
    const std::string kalite = dosya_.yan ? dosya_.yan->kalite : "";
    HammaddeYazici yazici(parca, kalite, alt);
    const std::string ad = parca_adi(parca);
    if (g.tur == sheetgeom::KatiTuru::boru) {
      yazici.boru(g);
    } else if (const std::string neden = sheetgeom::sac_degil(g, g.hacim_mm3); !neden.empty()) {
      hammaddesiz(parca, yazici, neden, g.hacim_mm3, kalite);
    } else {
      yazici.sac(yuz_sac(g, step, ad));
      // What the unfolder made of the outline is told beside the part, as a blank grown to its shadow; its bends are.
      for (const std::string& not_ : g.notlar) {
        if (!text::contains(not_, "büküm açıldı")) yazici.not_ekle(not_);
      }
      if (g.acinim_alani_mm2) notlar_.push_back(hacimden_alan_notu(ad, g));
    }
  }

  /// A bought fastener or bearing, steel through, still weighs its solid where the bridge or faces that vouch for it
  /// give the volume. A belt, a switch or a power supply is no block of the file's grade, so its solid weighs nothing.
  void satin_alinanin_agirligi(Kalem& parca, const Json* bilgi) {
    if (!siniflayici::celik_satinalma_adi_mi(parca.ad)) return;
    std::optional<double> hacim = bilgi ? json::if_truthy(*bilgi, "hacim_mm3").real() : std::nullopt;
    const auto* geometri = dosya_.geometri(parca, tek_parca_);
    if (!hacim && geometri && *geometri && !dosya_.kefilsiz(parca, tek_parca_)) hacim = (*geometri)->hacim_mm3;
    const std::string kalite = dosya_.yan ? dosya_.yan->kalite : "";
    if (hacim) parca.net_kg = *hacim * kalite::yogunluk_kg_dm3(kalite) * KG_DM3_BASINA_KG_MM3;
  }

  /// A part for which nothing is cut or bought still weighs its solid, and is named where the user looks, with the
  /// file that holds it, since a list's parts come from many files and a lone file's part from a word of its name.
  void hammaddesiz(Kalem& parca, HammaddeYazici& yazici, std::string_view neden, std::optional<double> hacim_mm3,
                   std::string_view kalite) {
    yazici.not_ekle(neden);
    if (hacim_mm3) parca.net_kg = *hacim_mm3 * kalite::yogunluk_kg_dm3(kalite) * KG_DM3_BASINA_KG_MM3;
    uyar({.tur = std::string(HAMMADDESIZ),
          .objekt_id = parca.objekt_id,
          .ad = parca.ad,
          .aciklama =
              fmt::format("{} ({}): sac parçası değil ({}); hammaddesi yok, ne kesilir ne satın "
                          "alınır{}",
                          parca_adi(parca), os::to_text(asil_.filename()), neden,
                          parca.net_kg ? fmt::format(", katısı {} kg", num::grouped_tr(*parca.net_kg, 3)) : "")});
  }

  Tanimlar& dosya_;
  const fs::path& asil_;
  std::vector<std::string>& notlar_;
  std::vector<Uyari>& uyarilar_;
  bool tek_parca_ = false;
  OrderedMap<std::string, std::vector<std::string>> taniklar_;  ///< By part, why its faces do not settle it.
  OrderedMap<std::string, std::string> kayiplar_;               ///< By part, the damage that it rests on.
  std::optional<Tanimlar> cekirdek_;                            ///< The bridge's reading of the file.
  std::string cekirdek_hatasi_;
  std::set<std::string> soylenen_;
};

/// The model's own numbers stand for those that the names would give, before anything is looked up by number.
void numarala(std::vector<Kalem>& kalemler, const YanBilgi& yan) {
  for (Kalem& kalem : kalemler) {
    if (const std::string* no = yan.numaralar.find(anahtar(kalem.ad))) {
      kalem.objekt_id = kalem.cizim_no = *no;
      kalem.rev = kalem.cizim_rev = "";
    }
  }
}

/// A file whose faces cannot be read gives its parts no geometry, so none of them is cut: that is no mere note.
Uyari bozuk_dosya_uyarisi(const fs::path& step, std::span<const Kalem> kalemler, std::string_view hata) {
  std::size_t parcalar = 0;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    const bool yaprak = i + 1 == kalemler.size() || kalemler[i + 1].seviye <= kalemler[i].seviye;
    if (yaprak && kalemler[i].seviye > 0) ++parcalar;
  }
  return {.tur = std::string(BOZUK_DOSYA),
          .objekt_id = "",
          .ad = os::to_text(step.filename()),
          .aciklama = fmt::format("STEP dosyası bozuk ({}): {} parçanın geometrisi okunamadı, hiçbiri kesime "
                                  "alınmadı ({})",
                                  os::to_text(step.filename()), parcalar, hata)};
}

/// The bridge reads a file with the kernel, which takes damage for geometry as well as it can and may so give a part
/// other figures. Its parts can no longer be told by the damaged solids' names, so damage that the faces show in the
/// original costs the run its clean exit, whatever the kernel made of it.
/// `sonra` says what became of the file, for the user.
std::optional<Uyari> kaynak_hasari(const fs::path& step, bool yuzleri_okundu, std::string_view sonra) {
  std::vector<std::string> nedenler = sheetgeom::kayit_hasarlari(step);
  if (!yuzleri_okundu) {
    const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(step);
    std::ranges::copy(okunan.hasarlar, std::back_inserter(nedenler));
    for (const auto& [ad, kefilsiz] : okunan.kefilsiz) {
      if (kefilsiz.hasar) nedenler.push_back(fmt::format("{}: {}", ad.empty() ? "adsız katı" : ad, kefilsiz.neden));
    }
  }
  if (nedenler.empty()) return std::nullopt;
  const std::string ad = os::to_text(step.filename());
  return Uyari{.tur = std::string(BOZUK_DOSYA),
               .objekt_id = "",
               .ad = ad,
               .aciklama = fmt::format("STEP dosyası bozuk ({}): {} bozuk yer, örneğin {}; {}", ad, nedenler.size(),
                                       nedenler.front(), sonra)};
}

Okuma dogrudan_oku(const fs::path& step, const fs::path& asil, const Istek& istek, std::vector<std::string> notlar,
                   bool geometri, std::optional<std::string> kopru_hatasi = std::nullopt) {
  Tanimlar dosya{.yan = yan_bilgi_oku(step, notlar), .step = step, .kopru_hatasi = std::move(kopru_hatasi)};
  OkumaSonucu sonuc = step::step_oku(step);
  std::ranges::move(sonuc.notlar, std::back_inserter(notlar));

  if (dosya.yan) numarala(sonuc.kalemler, *dosya.yan);
  std::vector<Uyari> uyarilar;
  if (geometri) {
    try {
      dosya.yuzler = geometriler(step);
    } catch (const std::exception& hata) {
      uyarilar.push_back(bozuk_dosya_uyarisi(asil, sonuc.kalemler, hata.what()));
      geometri = false;
    }
  }
  std::vector<Kalem> kalemler = Malzemeci(dosya, asil, notlar, uyarilar).malzemeli(std::move(sonuc.kalemler), geometri);
  if (dosya.yan && !kalemler.empty() && kalemler.front().seviye == 0) {
    Kalem& kok = kalemler.front();
    // The model's own number is whole: no revision is read out of it.
    if (const std::string no = dosya.yan->kok_no.empty() ? dosya.yan->kok : dosya.yan->kok_no; !no.empty()) {
      kok.objekt_id = no;
      kok.rev = "";
    }
    if (!dosya.yan->ad.empty()) kok.ad = dosya.yan->ad;
  }
  if (step != asil) kLog.info("{} köprüden geçirildi: {}", os::to_text(asil), os::to_text(step));
  return {.profil = istek.profil ? istek.profil : profil::profil_bul("genel"),
          .kalemler = std::move(kalemler),
          .notlar = std::move(notlar),
          .uyarilar = std::move(uyarilar)};
}

/// A file that is empty, of another kind or cut short would read as a list of nothing, and be priced as such.
void butun_mu(const fs::path& step) {
  const std::string metin = os::read_file(step);
  const std::string ad = os::to_text(step.filename());
  const std::string_view govde = text::trim_view(metin);
  if (govde.empty()) throw InvalidValue("STEP dosyası okunamadı ({}): dosya boş", ad);
  if (!govde.starts_with("ISO-10303-21") && !govde.starts_with("\xEF\xBB\xBFISO-10303-21"))
    throw InvalidValue("STEP dosyası okunamadı ({}): STEP biçiminde değil", ad);
  if (!text::contains(govde.substr(govde.size() - std::min(govde.size(), SON_BOLUM)), "END-ISO-10303-21"))
    throw InvalidValue("STEP dosyası okunamadı ({}): dosyanın sonu yok, yarıda kesilmiş olabilir", ad);
}

}  // namespace

Okuma step_dosyasi_oku(const Istek& istek) {
  const fs::path& step = istek.yol;
  butun_mu(step);
  if (os::exists(yan_dosya(step))) return dogrudan_oku(step, step, istek, {}, true);

  const std::string neden = koprunun_nedeni(step);
  if (neden.empty()) return dogrudan_oku(step, step, istek, {}, true);

  KopruHatasi hata;
  if (const auto hazir = kopruden_gecir(step, hata)) {
    Okuma okuma = dogrudan_oku(*hazir, step, istek, {}, true);
    if (auto uyari = kaynak_hasari(step, /*yuzleri_okundu=*/false,
                                   "CAD köprüsü dosyayı geometri çekirdeğiyle okudu, parçaları hasarın bıraktığı gibi "
                                   "olabilir"))
      okuma.uyarilar.push_back(std::move(*uyari));
    return okuma;
  }
  const bool mm = step::uzunluklar_mm(step);
  const std::string metin =
      fmt::format("STEP dosyası ({}) CAD köprüsünden geçirilemedi, yapısı olduğu gibi okundu{}: {}", neden,
                  mm ? "" : " ve geometrisi alınmadı", hata.metin);
  if (!hata.yarida) {
    Okuma okuma = dogrudan_oku(step, step, istek, {metin}, mm, hata.metin);
    // The reading says what the faces rest on; a number that they do not follow may be what failed the bridge.
    if (auto uyari = kaynak_hasari(step, /*yuzleri_okundu=*/mm, "dosya CAD köprüsünden geçirilemedi"))
      okuma.uyarilar.push_back(std::move(*uyari));
    // Without the geometry no part is cut: the whole list would be priced as nothing.
    if (!mm && std::ranges::none_of(okuma.uyarilar, [](const Uyari& u) { return u.tur == BOZUK_DOSYA; })) {
      okuma.uyarilar.push_back(
          {.tur = std::string(BOZUK_DOSYA), .objekt_id = "", .ad = os::to_text(step.filename()), .aciklama = metin});
    }
    return okuma;
  }
  // A bridge that never ended or died says nothing of the file, and what the plain reading lacks would go unseen.
  Okuma okuma = dogrudan_oku(step, step, istek, {}, mm, hata.metin);
  okuma.uyarilar.push_back(
      {.tur = std::string(BOZUK_DOSYA), .objekt_id = "", .ad = os::to_text(step.filename()), .aciklama = metin});
  return okuma;
}

}  // namespace morvel::oku
