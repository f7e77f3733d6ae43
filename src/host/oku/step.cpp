// A STEP file as a parts list: its product structure, with the material of each part taken from the side file that the
// CAD bridge writes beside it and from the file's own faces.
//
// The structure alone names parts but holds no material, so without the two a STEP job has nothing to nest. The side
// file wins where both know a part; the faces are always read, since the bridge records nothing of the sheets and tubes
// that they show. A file whose structure cannot be trusted goes through the bridge first, in a cache folder.
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "base/digest.h"
#include "base/file_stamp.h"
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
#include "intake/siniflayici/siniflayici.h"
#include "okuyucu/step/step.h"
#include "services/depo/depo.h"

namespace morvel::oku {
namespace {

constexpr Logger kLog("oku");

/// kg per mm³ of steel, and per m² of 1 mm sheet.
constexpr double CELIK_KG_MM3 = sheetgeom::YOGUNLUK;
constexpr double CELIK_KG_M2_MM = 7.85;
/// Where the closing keyword of a STEP file is looked for, in bytes from its end.
constexpr std::size_t SON_BOLUM = 4096;
/// The bridge builds every solid of an assembly, which takes a while for a large one.
constexpr double KOPRU_SURESI_S = 600;

std::string anahtar(std::string_view ad) { return text::lower(text::trim(ad)); }

/// What the CAD bridge knows of a file's parts, by the lower-cased name.
struct YanBilgi {
  std::string kok, kok_no, ad, kalite;
  OrderedMap<std::string, Json> parcalar;
  fs::path acinim_klasoru;  ///< Where its DXF files lie.
};

fs::path yan_dosya(const fs::path& step) {
  fs::path yan = step;
  return yan.replace_extension(".morvel.json");
}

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
    for (const auto& [ad, parca] : json::if_truthy(belge, "parcalar").object().items()) {
      if (parca.is_object()) bilgi.parcalar.try_emplace(anahtar(ad), parca);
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

/// The solids of the file by their lower-cased name; of equal names the first counts. Throws where the file is
/// damaged, since its parts would otherwise be cut as whatever the damage left of them.
Geometriler geometriler(const fs::path& step) {
  sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(step);
  for (const auto& [ad, kefilsiz] : okunan.kefilsiz) {
    if (kefilsiz.hasar) throw InvalidValue("{}: {}", ad.empty() ? "katı" : ad, kefilsiz.neden);
  }
  if (!okunan.hasarlar.empty())
    throw InvalidValue("{} bozuk kayıt: {}", okunan.hasarlar.size(), okunan.hasarlar.front());
  Geometriler sonuc;
  for (auto& [ad, geometri] : okunan.katilar) sonuc.try_emplace(anahtar(ad), std::move(geometri));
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
};

/// Builds a part's raw-material lines below it, one level down.
class HammaddeYazici {
 public:
  HammaddeYazici(Kalem& parca, std::string kalite, std::vector<Kalem>& alt)
      : parca_(parca), kalite_(std::move(kalite)), alt_(alt) {
    parca_.kategori = "Make";
    parca_.norm = kalite_;
  }

  void sac(const SacOlculeri& s) {
    parca_.ebat_mm = std::pair{std::min(s.en, s.boy), std::max(s.en, s.boy)};
    parca_.net_kg = s.hacim_mm3.value_or(s.alan_mm2 * s.kalinlik) * CELIK_KG_MM3;
    if (s.bukum > 0) not_ekle(fmt::format("{} büküm", s.bukum));
    parca_.dxf_yolu = s.dxf;
    ekle(parca_.seviye, parca_.objekt_id, "Sac " + num::general(s.kalinlik) + " mm", "M2", s.alan_mm2 / 1e6,
         s.kalinlik * CELIK_KG_M2_MM);
  }

  void profil(const Json& p) { profil(parca_.seviye, parca_.objekt_id, p); }

  void boru(const sheetgeom::SacGeometri& g) {
    const double metre = g.uzunluk / 1000;
    ekle(parca_.seviye, parca_.objekt_id, "Boru " + g.kesit + " mm", "M", metre,
         metre > 0 ? std::optional(g.kg() / metre) : std::nullopt);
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
          .dxf = dxf.empty() ? fs::path() : yan.acinim_klasoru / os::to_path(dxf).filename()};
}

/// The folder of what the reader makes of one file, which changes when the file does.
fs::path onbellek(const fs::path& step, std::string_view tur) {
  const FileStamp damga = FileStamp::require(step);
  const std::string ad = digest::cache_name(
      fmt::format("{}|{}|{}|{}", tur, os::to_text(fs::absolute(step)), damga.size, damga.modified_ns));
  return depo::veri_dizini() / "onbellek" / "step" / ad;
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
          .hacim_mm3 = g.hacim_mm3};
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

/// Gives each part that the side file or the faces know its material, as lines one level below it.
std::vector<Kalem> malzemeli(std::vector<Kalem> kalemler, std::optional<YanBilgi>& yan, Geometriler& katilar,
                             const fs::path& step, std::vector<std::string>& notlar) {
  std::size_t yapraklar = 0;
  for (std::size_t i = 0; i < kalemler.size(); ++i) yapraklar += yaprak_mi(kalemler, i) && kalemler[i].seviye > 0;
  const bool tek_parca = yapraklar <= 1;
  OrderedMap<std::string, Json> bos;
  OrderedMap<std::string, Json>& parcalar = yan ? yan->parcalar : bos;

  std::vector<Kalem> sonuc;
  sonuc.reserve(kalemler.size());
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    const bool yaprak = yaprak_mi(kalemler, i) && (kalemler[i].seviye > 0 || tek_parca);
    sonuc.push_back(std::move(kalemler[i]));
    if (!yaprak) continue;

    std::vector<Kalem> alt;
    Kalem& parca = sonuc.back();
    const Json* bilgi = eslesen(parcalar, parca, tek_parca);
    // What the model itself says it bought comes with its weight.
    if (const Json* standart = bilgi ? json::find(*bilgi, "standart") : nullptr; standart && standart->is_object()) {
      satin_alinan(parca, *standart);
      continue;
    }
    // A bought part's solid is no blank to cut, however flat it is: a belt, a switch, a screw.
    if (siniflayici::satinalma_adi_mi(parca.ad)) {
      parca.kategori = "Buy";
      parca.notlar =
          text::join_non_empty({parca.notlar, "adı satınalma parçası; katısından malzeme çıkarılmadı"}, "; ");
      continue;
    }
    const auto* geometri = eslesen(katilar, parca, tek_parca);
    if (!bilgi && !(geometri && *geometri)) continue;

    HammaddeYazici yazici(parca, yan ? yan->kalite : "", alt);
    if (bilgi) yazici.not_ekle(json::if_truthy(*bilgi, "aciklama").text_or(""));
    if (bilgi && json::find(*bilgi, "sac_degil")) {
      yazici.not_ekle(json::if_truthy(*bilgi, "sac_degil").text_or(""));
    } else if (const Json* sac = bilgi ? json::find(*bilgi, "sac") : nullptr; sac && sac->is_object()) {
      yazici.sac(yan_sac(*sac, *yan));
    } else if (const Json* profil = bilgi ? json::find(*bilgi, "profil") : nullptr; profil && profil->is_object()) {
      yazici.profil(*profil);
    } else if (bilgi && !json::if_truthy(*bilgi, "alt").list().empty()) {
      yazici.kesimler(json::if_truthy(*bilgi, "alt").list());
    } else if (geometri && *geometri) {
      const sheetgeom::SacGeometri& g = **geometri;
      const std::string& ad = parca.objekt_id.empty() ? parca.ad : parca.objekt_id;
      if (g.tur == sheetgeom::KatiTuru::boru) {
        yazici.boru(g);
      } else if (const std::string neden = sheetgeom::sac_degil(g, g.hacim_mm3); !neden.empty()) {
        yazici.not_ekle(neden);
        notlar.push_back(fmt::format("{}: sac parçası değil ({}); levhadan kesilmez", ad, neden));
      } else {
        yazici.sac(yuz_sac(g, step, ad));
        if (g.acinim_alani_mm2) notlar.push_back(hacimden_alan_notu(ad, g));
      }
    }
    std::ranges::move(alt, std::back_inserter(sonuc));
  }
  return sonuc;
}

/// Why the plain reading of a file without a side file would go wrong; empty when it would not.
std::string koprunun_nedeni(const fs::path& step) {
  if (std::string eksik = step::yapi_eksik(step); !eksik.empty()) return eksik;
  if (step::katilar_adsiz(step)) return "katıların adı yok";
  if (!step::uzunluklar_mm(step)) return "uzunluklar mm değil";
  return "";
}

/// The prepared STEP in a folder of the bridge, with its side file beside it.
std::optional<fs::path> hazir_step(const fs::path& klasor) {
  if (!os::exists(klasor)) return std::nullopt;
  for (const fs::path& dosya : os::list_dir(klasor)) {
    if (os::lower_extension(dosya) == ".step" && os::exists(yan_dosya(dosya))) return dosya;
  }
  return std::nullopt;
}

/// Why the bridge failed, and whether it was stopped or died rather than refused the file.
struct KopruHatasi {
  std::string metin;
  bool yarida = false;
};

std::string yarim_kalma_nedeni(const os::RunResult& sonuc) {
  if (sonuc.outcome == os::Outcome::kTimedOut) {
    return fmt::format("CAD köprüsü {:.0f} saniyede bitmedi ve durduruldu", KOPRU_SURESI_S);
  }
  if (sonuc.outcome == os::Outcome::kCrashed) return fmt::format("CAD köprüsü çöktü (sinyal {})", -sonuc.exit_code);
  return "CAD köprüsü başlatılamadı";
}

/// The file as the CAD bridge prepares it, with its side file; no value when that failed. The bridge writes aside, so
/// the cache holds only what it finished.
std::optional<fs::path> kopruden_gecir(const fs::path& step, KopruHatasi& hata) {
  const fs::path klasor = onbellek(step, "kopru");
  if (auto dosya = hazir_step(klasor)) return dosya;

  const os::TempDir gecici(".kopru-", os::make_dirs(klasor.parent_path()));
  const fs::path cikti = gecici / "hazir";
  const os::RunResult sonuc =
      os::run({os::sibling_program("kovex"), {"kopru", os::to_text(fs::absolute(step)), "-o", os::to_text(cikti)}},
              {.time_limit_s = KOPRU_SURESI_S, .max_output_bytes = 1 << 20});
  if (sonuc.succeeded() && hazir_step(cikti)) {
    os::discard(klasor);
    os::rename(cikti, klasor);
    return hazir_step(klasor);
  }
  if (sonuc.outcome != os::Outcome::kExited) {
    hata = {yarim_kalma_nedeni(sonuc), true};
    return std::nullopt;
  }
  hata.metin = text::collapse_spaces(text::trim(sonuc.err.empty() ? sonuc.out : sonuc.err));
  if (hata.metin.empty()) hata.metin = fmt::format("çıkış kodu {}", sonuc.exit_code);
  return std::nullopt;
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

Okuma dogrudan_oku(const fs::path& step, const fs::path& asil, const Istek& istek, std::vector<std::string> notlar,
                   bool geometri) {
  std::optional<YanBilgi> yan = yan_bilgi_oku(step, notlar);
  OkumaSonucu sonuc = step::step_oku(step);
  std::ranges::move(sonuc.notlar, std::back_inserter(notlar));

  Geometriler katilar;
  std::vector<Uyari> uyarilar;
  if (geometri) {
    try {
      katilar = geometriler(step);
    } catch (const std::exception& hata) {
      uyarilar.push_back(bozuk_dosya_uyarisi(asil, sonuc.kalemler, hata.what()));
    }
  }
  std::vector<Kalem> kalemler = malzemeli(std::move(sonuc.kalemler), yan, katilar, step, notlar);
  if (yan && !kalemler.empty() && kalemler.front().seviye == 0) {
    Kalem& kok = kalemler.front();
    if (const std::string no = yan->kok_no.empty() ? yan->kok : yan->kok_no; !no.empty()) kok.objekt_id = no;
    if (!yan->ad.empty()) kok.ad = yan->ad;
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
  if (const auto hazir = kopruden_gecir(step, hata)) return dogrudan_oku(*hazir, step, istek, {}, true);
  const bool mm = step::uzunluklar_mm(step);
  const std::string metin =
      fmt::format("STEP dosyası ({}) CAD köprüsünden geçirilemedi, yapısı olduğu gibi okundu{}: {}", neden,
                  mm ? "" : " ve geometrisi alınmadı", hata.metin);
  if (!hata.yarida) return dogrudan_oku(step, step, istek, {metin}, mm);
  // A bridge that never ended or died says nothing of the file, and what the plain reading lacks would go unseen.
  Okuma okuma = dogrudan_oku(step, step, istek, {}, mm);
  okuma.uyarilar.push_back(
      {.tur = std::string(BOZUK_DOSYA), .objekt_id = "", .ad = os::to_text(step.filename()), .aciklama = metin});
  return okuma;
}

}  // namespace morvel::oku
