// The solids that no record of the model describes: told by the sheet facts of their faces, as plates or bars by the
// kernel, bought as fasteners, or marked as no sheet part with the kernel's volume, from which the analysis weighs
// them.
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <set>
#include <variant>

#include "base/geometry.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlayici.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {
namespace {

constexpr double LEVHA_KALINLIK_ALT = 8;  // mm: thinner plates are not cut from thick stock
constexpr std::string_view KUTU_PROFIL = "Kutu profil";
constexpr std::string_view TANINMAYAN = "levha, boru ya da çubuk olarak tanınmadı";

/// Why a plate that the kernel found is no sheet part, by the one rule that the faces of a STEP are held to.
std::string levha_sac_degil(const DuzLevha& levha, double hacim) {
  if (!levha.cep.empty()) return levha.cep;
  return sheetgeom::sac_degil(levha.kalinlik, levha.en, levha.boy, levha_net_alani(levha), 0, hacim,
                              levha.delik_celigi_mm3);
}

/// A solid that is no sheet part, with the kernel's volume, from which the analysis weighs it.
Json sac_degil_kaydi(std::string_view neden, double v) {
  return {{"sac_degil", neden}, {"hacim_mm3", num::round(v, 1)}};
}

}  // namespace

/// A plate cut from its own outline; false when it is none, or when the rule of sheet parts refuses it (a block as
/// thick as a bar is bought, not cut; a plate whose faces show a pocket is milled). A drawing that cannot be written
/// fails the preparation: the plate would else go on as no plate.
bool Hazirlik::levha_olarak(const std::string& ad, const std::optional<DuzLevha>& levha, double hacim,
                            std::string_view aciklama) {
  if (!levha || cepliler_.contains(ad)) return false;
  if (const std::string neden = levha_sac_degil(*levha, hacim); !neden.empty()) {
    if (!levha->cep.empty()) cepli_levhalar_.try_emplace(ad, levha->cep);
    return false;
  }
  std::filesystem::path yol;
  kovexbase::yazarken_korumali(fmt::format("{} levhasının DXF'i yazılamadı", ad),
                               [&] { yol = levha_dxf(*levha, dxf_yolu(ad)); });
  dxf_yazildi(yol);
  Json parca = Json::object();
  if (!aciklama.empty()) parca["aciklama"] = aciklama;
  parca["sac"] = levha_bilgisi(*levha, yol);
  yan_.parcalar.set(ad, std::move(parca));
  return true;
}

/// A bar is bought as its stock, and weighs what its solid weighs: a hole, a slot or a turned end takes steel that its
/// length of bar still holds.
void Hazirlik::profil_olarak(const std::string& ad, const ProfilKaydi& profil, double hacim) {
  yan_.parcalar.set(ad, {{"profil", profil}, {"kg", num::round(hacim * kg_mm3(), KG_BASAMAGI)}});
  ++profil_sayisi_;
}

void Hazirlik::kayitsizlari_tani() {
  const SacBilgileri& bilgiler = sac_bilgileri(bukum_k_);
  for (const auto& [ad, parca] : yan_.parcalar) {
    const Json* sac = json::find(parca, "sac");
    if (sac && sac->is_object() && json::truthy(json::get(*sac, "kalinlik"))) {
      levha_kalinliklari_.insert(json::to_real(json::get(*sac, "kalinlik")));
    }
  }
  std::set<std::string> gorulen;
  for (std::size_t i = 0; i < katilar_.size(); ++i) {
    const std::string& ad = katilar_[i].ad;
    if (!gorulen.insert(ad).second || yan_.parcalar.contains(ad)) continue;
    if (katilar_[i].standart) {
      standart_parca(ad, katilar_[i].sekil);
    } else {
      parcayi_tani(ad, i, bilgiler);
    }
  }
}

/// A fastener is bought as it is named, never cut: the side file carries only what one weighs, as steel whatever the
/// model is made of, and its volume, by which the analysis weighs it at the shop's steel.
void Hazirlik::standart_parca(const std::string& ad, const TopoDS_Shape& sekil) {
  const double hacim = kovexbase::hacim(sekil);
  yan_.parcalar.set(ad, {{"aciklama", "Standart parça"},
                         {"standart",
                          {{"kg", num::round(hacim * kalite::CELIK_YOGUNLUGU / kalite::DM3_BASINA_MM3, KG_BASAMAGI)},
                           {"hacim_mm3", num::round(hacim, 1)}}}});
}

void Hazirlik::parcayi_tani(const std::string& ad, std::size_t i, const SacBilgileri& bilgiler) {
  const TopoDS_Shape& sekil = katilar_[i].sekil;
  const std::string anahtar = text::lower(text::trim(ad));
  const std::optional<sheetgeom::SacGeometri>* bulunan = bilgiler.katilar.find(anahtar);
  std::optional<sheetgeom::SacGeometri> sg = bulunan ? *bulunan : std::nullopt;
  // The plate and the bar are looked for in the same measures of the solid.
  const KatiOlculeri olculer(sekil);
  const double v = olculer.hacim();
  hacimler_[ad] = v;
  // Facts that the faces cannot vouch for are taken only where the kernel finds no plate or bar.
  const std::string* kefilsiz = bilgiler.kefilsiz.find(anahtar);
  const bool supheli = sg && kefilsiz;
  if (sg && !supheli && !sg->cep.empty()) cepliler_.insert(ad);
  std::string uyumsuz;
  std::string sac_degil_nedeni;
  if (sg && sg->tur == sheetgeom::KatiTuru::sac) {
    uyumsuz = sheetgeom::hacim_uyusmazligi(*sg, v);
    sac_degil_nedeni = sheetgeom::sac_degil(*sg, v);
  }
  if (sg && uyumsuz.empty() && sg->tur == sheetgeom::KatiTuru::sac && !sg->yaklasik && !supheli) {
    levha_kalinliklari_.insert(sg->kalinlik);
  }
  // What the faces show to be more than one tube or no open sheet, as the analysis asks of them: a welded frame is
  // looked for in it.
  const std::string kapali = sg ? sheetgeom::kapali_kesit(*sg) : "";
  if (sg && uyumsuz.empty() && sg->tur == sheetgeom::KatiTuru::boru && !supheli && kapali.empty()) return;
  if (sg && uyumsuz.empty() && sg->bukum != 0) {
    // A sheet bent of one thickness holds no more steel than half its skin times that thickness: a box milled from
    // the block, its walls thicker than its floor, holds more, whatever its faces unfold to.
    if (const std::string neden = sheetgeom::sacin_celigi_degil(sg->kalinlik, v, kovexbase::yuzey_alani(sekil));
        !neden.empty()) {
      sac_olmayanlar_.set(ad, neden);
      adaylar_.push_back({ad, i, false});
      return;
    }
    // The sheet solver unrolls a closed box section as a sheet bent three times; the shop buys it as a tube. A
    // section whose every bend has a sharp heel was rolled, and is bought as the profile it is, or as the members of
    // a frame welded of such sections.
    const std::optional<ProfilKaydi> profil =
        kovexbase::tanima_denemesi("çubuk tanıma", ad, [&] { return profil_tani(olculer, yan_.agirlik_yogunlugu); });
    const bool haddelenmis = sg->keskin_bukum == sg->bukum;
    if (profil && (profil->tur == KUTU_PROFIL || haddelenmis)) {
      profil_olarak(ad, *profil, v);
      return;
    }
    if (!kapali.empty() && iskelet_olarak(ad, katilar_[i].no, sekil)) return;
    if (supheli) yuz_acinimi(ad, *sg, v, *kefilsiz);
    return;
  }
  if (!sg || !uyumsuz.empty() || sg->yaklasik || supheli) {
    std::optional<DuzLevha> levha = kovexbase::tanima_denemesi("levha tanıma", ad, [&] { return duz_levha(olculer); });
    if (levha_olarak(ad, levha, v)) {
      levha_kalinliklari_.insert(levha->kalinlik);
      return;
    }
  }
  if (!uyumsuz.empty()) {
    yan_.parcalar.set(ad, sac_degil_kaydi(uyumsuz, v));
    sg.reset();
  }
  // A flat bar that is a sheet part is cut from plate; a bar or a block is bought as one.
  const std::optional<ProfilKaydi> profil =
      kovexbase::tanima_denemesi("çubuk tanıma", ad, [&] { return profil_tani(olculer, yan_.agirlik_yogunlugu); });
  if (profil && !(profil->tur == "Lama" && sg && sac_degil_nedeni.empty())) {
    profil_olarak(ad, *profil, v);
    return;
  }
  if (sg && supheli && sac_degil_nedeni.empty()) {
    yuz_acinimi(ad, *sg, v, *kefilsiz);
    return;
  }
  // A welded frame that comes without the records of its members is bought as the members that its solid shows.
  if (sg && sac_degil_nedeni.empty()) sac_degil_nedeni = kapali;
  if ((!sg || sg->yaklasik || !sac_degil_nedeni.empty()) && iskelet_olarak(ad, katilar_[i].no, sekil)) return;
  if (!sg) {
    ++sac_disi_;
    adaylar_.push_back({ad, i, true});
  } else if (sg->yaklasik || !sac_degil_nedeni.empty()) {
    adaylar_.push_back({ad, i, false});
  }
  // Several tubes welded together are no one tube that the faces could buy.
  if (sg && !sac_degil_nedeni.empty()) sac_olmayanlar_.set(ad, sac_degil_nedeni);
}

/// What no step described and the rule for sheet parts refuses is marked, so that no reader of the side file cuts
/// it from the sheet facts of its faces.
void Hazirlik::sac_olmayanlari_isaretle() {
  for (const auto& [ad, neden] : sac_olmayanlar_) {
    if (yan_.parcalar.contains(ad)) continue;
    yan_.parcalar.set(ad, sac_degil_kaydi(neden, hacimler_.at(ad)));
    ++sac_disi_;
  }
  // What neither the faces nor the kernel recognised is still a part of the job, and weighs its volume.
  for (const Aday& aday : adaylar_) {
    if (!aday.sayildi || yan_.parcalar.contains(aday.ad)) continue;
    const auto cep = cepli_levhalar_.find(aday.ad);
    yan_.parcalar.set(aday.ad,
                      sac_degil_kaydi(cep != cepli_levhalar_.end() ? cep->second : TANINMAYAN, hacimler_.at(aday.ad)));
  }
}

/// Thick solids that no other test described, taken as cut from a plate of a thickness already in the model.
void Hazirlik::levhadan_kesimler() {
  for (const Aday& aday : adaylar_) {
    if (yan_.parcalar.contains(aday.ad) || levha_kalinliklari_.empty()) continue;
    std::vector<double> kalinliklar;
    for (const double k : levha_kalinliklari_) {
      if (k >= LEVHA_KALINLIK_ALT) kalinliklar.push_back(k);
    }
    const TopoDS_Shape& sekil = katilar_[aday.kati].sekil;
    const std::optional<DuzLevha> levha =
        kovexbase::tanima_denemesi("levha tanıma", aday.ad, [&] { return duz_levha(sekil, kalinliklar); });
    if (!levha) continue;
    const std::string aciklama = "Levhadan kesim " + num::general(levha->kalinlik) + " mm";
    if (!levha_olarak(aday.ad, levha, kovexbase::hacim(sekil), aciklama)) continue;
    if (aday.sayildi) --sac_disi_;
  }
}

}  // namespace morvel::kovexbridge
