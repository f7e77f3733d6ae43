// What a STEP file's part is made of, written onto it as raw-material lines one level below it. Internal to the
// library.
#pragma once

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/number.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"
#include "model/kalite/kalite.h"
#include "okuyucu/stepparca/yan_bilgi.h"

namespace morvel::stepparca {

/// A density in kg/dm³ times this is one in kg/mm³.
inline constexpr double KG_DM3_BASINA_KG_MM3 = 1e-6;

/// The file name of a part, in the portable form that the bridge gives its own.
std::string dosya_adi(std::string_view ad);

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
  /// `yan_yogunlugu` is the density at which the side file weighed its bars and members, which are weighed again at
  /// the part's own.
  HammaddeYazici(Kalem& parca, const kalite::KaliteBilgisi& malzeme, std::string kalite, double yan_yogunlugu,
                 std::vector<Kalem>& alt)
      : parca_(parca),
        kalite_(std::move(kalite)),
        yogunluk_(malzeme.yogunluk_kg_dm3),
        carpan_(yan_yogunlugu > 0 ? yogunluk_ / yan_yogunlugu : 1),
        alt_(alt) {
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

  /// A bar bought as its stock, weighing `kg`, its solid's weight in the side file, where that is known.
  void profil(const Json& p, std::optional<double> kg) {
    if (kg && *kg > 0) parca_.net_kg = *kg * carpan_;
    profil(parca_.seviye, parca_.objekt_id, p);
  }

  /// A tube bought as its stock, weighing its solid where the faces' volume is known.
  void boru(const sheetgeom::SacGeometri& g) {
    if (g.hacim_mm3) parca_.net_kg = *g.hacim_mm3 * yogunluk_ * KG_DM3_BASINA_KG_MM3;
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
      if (const double kg = json::if_truthy(satir, "kg").real_or(0); kg > 0) uye.net_kg = kg * carpan_;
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
    const std::optional<double> kg_m = json::if_truthy(p, "kg_m").real();
    ekle(seviye, no, json::if_truthy(p, "ad").text_or("Profil"), "M", metre,
         kg_m ? std::optional(num::round(*kg_m * carpan_, 3)) : std::nullopt);
  }

  void ekle(int ust_seviye, const std::string& ust_no, std::string ad, std::string birim, double miktar,
            std::optional<double> kg) {
    if (!kalite_.empty()) ad += " - " + kalite_;
    alt_.push_back({.seviye = ust_seviye + 1,
                    .objekt_id = "RM-" + ust_no,
                    .ad = std::move(ad),
                    .miktar = num::round(miktar, 6),
                    .birim = std::move(birim),
                    .net_kg = kg,
                    .ad_turetilmis = true});
  }

  Kalem& parca_;
  std::string kalite_;
  double yogunluk_;  ///< kg/dm³ of the grade, which is also what a square metre weighs per millimetre.
  double carpan_;    ///< What the side file's weights are multiplied by.
  std::vector<Kalem>& alt_;
};

/// The sheet that the side file describes. Its DXF is looked for in the folder beside the STEP file alone.
SacOlculeri yan_sac(const Json& sac, const YanBilgi& yan);

/// The sheet that the faces show, with its flat pattern written into the reader's cache folder.
SacOlculeri yuz_sac(const sheetgeom::SacGeometri& g, const fs::path& step, std::string_view ad);

/// Whether faces that followed every edge show the same blank as the kernel's sheet: the same thickness, sides and
/// bends, and about its area.
bool ayni_sac(const sheetgeom::SacGeometri& g, const SacOlculeri& cekirdek);

/// The flat pattern's outline stays what it was, so the user has to know that its area is not the outline's.
std::string hacimden_alan_notu(std::string_view ad, const sheetgeom::SacGeometri& g);

/// A part that the model buys as it is, such as a fastener. Its name is its designation, so the whole name numbers it,
/// and it is steel, weighed at `celik_yogunlugu` (kg/dm³, the shop's) by its volume, as the same part of a STEP file
/// without a side file is; where the side file gives no volume, as the model weighed it.
void satin_alinan(Kalem& parca, const Json& standart, double celik_yogunlugu);

}  // namespace morvel::stepparca
