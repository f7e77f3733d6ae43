// Welded frames: each member goes to the solid that holds it, and the frame is one group whose cut list buys its bars.
#include <fmt/format.h>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlayici.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/vektor.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {

/// Whether the solid is one of the frame's plates (a gusset or an end cap), which holds no member.
bool Hazirlik::levha_govdesi(const TopoDS_Shape& sekil) const {
  return std::ranges::any_of(cikti_.govdeler, [&](const kovexcore::GovdeKaydi& kayit) {
    return kayit.sac_levha && kayit.sekil.IsSame(sekil);
  });
}

namespace {

/// The points asked along each direction of each face of a member: along its length and around its section, so that
/// a hole, a slot or a cope takes some of them and the member's own steel holds the most.
constexpr int UYE_YUZ_NOKTALARI = 3;

/// Points on the faces of the member as it was before it was fused into the body, or its one point without them.
std::vector<Vec3> uye_noktalari(const kovexcore::IskeletUyesi& uye) {
  if (uye.sekil.IsNull()) return {uye.nokta};
  std::vector<Vec3> noktalar;
  for (TopExp_Explorer e(uye.sekil, TopAbs_FACE); e.More(); e.Next()) {
    const TopoDS_Face& yuz = TopoDS::Face(e.Current());
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(yuz, u0, u1, v0, v1);
    const BRepAdaptor_Surface yuzey(yuz);
    for (int i = 0; i < UYE_YUZ_NOKTALARI; ++i) {
      for (int j = 0; j < UYE_YUZ_NOKTALARI; ++j) {
        const gp_Pnt2d uv(u0 + (u1 - u0) * (i + 0.5) / UYE_YUZ_NOKTALARI,
                          v0 + (v1 - v0) * (j + 0.5) / UYE_YUZ_NOKTALARI);
        if (BRepClass_FaceClassifier(yuz, uv, UYE_TOLERANSI).State() != TopAbs_IN) continue;
        noktalar.push_back(kovexbase::vec3(yuzey.Value(uv.X(), uv.Y())));
      }
    }
  }
  if (noktalar.empty()) noktalar.push_back(uye.nokta);
  return noktalar;
}

}  // namespace

/// Each frame member goes to the solid that holds the most of its faces, gussets and end caps aside.
void Hazirlik::uyeleri_yerlestir() {
  if (cikti_.iskelet_uyeler.empty()) return;
  std::vector<bool> levha(katilar_.size());
  for (std::size_t i = 0; i < katilar_.size(); ++i) levha[i] = levha_govdesi(katilar_[i].sekil);
  for (const kovexcore::IskeletUyesi& uye : cikti_.iskelet_uyeler) {
    const std::vector<Vec3> noktalar = uye_noktalari(uye);
    const std::optional<std::size_t> bulunan =
        en_cok_tutan(noktalar, UYE_TOLERANSI, [&](std::size_t i) { return !levha[i]; });
    if (bulunan) katilar_[*bulunan].uyeler.push_back(&uye);
  }
}

/// What a member weighs as sawn, which a mitre makes less than its length of bar; no value without its solid.
std::optional<double> Hazirlik::uye_kg(const kovexcore::IskeletUyesi& uye) const {
  if (uye.sekil.IsNull()) return std::nullopt;
  return num::round(kovexbase::hacim(uye.sekil) * kg_mm3(), KG_BASAMAGI);
}

/// What the build warned of the frames that the group's members come from, such as a profile named for another
/// section than the one drawn: the job buys the bars by those names.
std::string Hazirlik::iskelet_uyarilari(const Kati& kati) const {
  std::vector<std::string> uyarilar;
  for (const kovexcore::KurHatasi& hata : cikti_.hatalar) {
    const bool grubun = std::ranges::any_of(kati.uyeler, [&](const auto* uye) { return uye->oz == hata.id; });
    if (hata.uyari && grubun && !order::contains(uyarilar, hata.mesaj)) uyarilar.push_back(hata.mesaj);
  }
  return text::join(uyarilar, "; ");
}

/// The density of the model's material in kg/mm³.
double Hazirlik::kg_mm3() const { return yan_.agirlik_yogunlugu / kalite::DM3_BASINA_MM3; }

std::optional<ProfilKaydi> uye_cubugu(std::span<const kovexcore::IskeletUyesi> uyeler, std::string_view profil,
                                      double yogunluk_kg_dm3) {
  // A member too short to read as a bar leaves it to the next; a section of its own shows itself in a few.
  constexpr int EN_COK_DENEME = 3;
  int deneme = 0;
  for (const kovexcore::IskeletUyesi& uye : uyeler) {
    if (uye.profil != profil || uye.sekil.IsNull()) continue;
    const std::optional<ProfilKaydi> taninan =
        kovexbase::tanima_denemesi("profil tanıma", profil, [&] { return profil_tani(uye.sekil, yogunluk_kg_dm3); });
    if (taninan && stok_kesiti(*taninan)) return taninan;
    if (++deneme == EN_COK_DENEME) break;
  }
  return std::nullopt;
}

/// The bar of each of the model's frame profiles, read once.
std::optional<ProfilKaydi> Hazirlik::uye_cubugu(const std::string& profil) {
  const auto [yer, yeni] = uye_cubuklari_.try_emplace(profil);
  if (yeni) yer->second = kovexbridge::uye_cubugu(cikti_.iskelet_uyeler, profil, yan_.agirlik_yogunlugu);
  return yer->second;
}

/// A solid that looks like a welded frame but cannot be welded of its members' bars: no sheet part, weighing its
/// solid, so that the job names it and cuts none of it.
void Hazirlik::iskelet_degil(const std::string& ad, std::string_view neden, double hacim) {
  if (!yan_.parcalar.contains(ad)) ++sac_disi_;
  yan_.parcalar.set(ad, {{"sac_degil", neden}, {"hacim_mm3", num::round(hacim, 1)}});
}

namespace {

/// The steel in mm³ that two of the members' solids both hold, which their records count twice and the fused solid
/// once: where two members lie closer than their sections reach, as a rung under a rail whose angle's flanges
/// overlap. A common piece within the tolerance of its faces is the two touching, as at a mitre.
double ust_uste(std::span<const kovexcore::IskeletUyesi* const> uyeler, double tol) {
  std::vector<Bnd_Box> kutular;
  for (const kovexcore::IskeletUyesi* uye : uyeler) {
    Bnd_Box kutu;
    if (!uye->sekil.IsNull()) BRepBndLib::Add(uye->sekil, kutu);
    kutular.push_back(kutu);
  }
  double toplam = 0;
  for (std::size_t i = 0; i < uyeler.size(); ++i) {
    for (std::size_t j = i + 1; j < uyeler.size(); ++j) {
      if (kutular[i].IsVoid() || kutular[j].IsVoid() || kutular[i].IsOut(kutular[j])) continue;
      BRepAlgoAPI_Common ortak(uyeler[i]->sekil, uyeler[j]->sekil);
      if (!ortak.IsDone()) continue;
      const double v = kovexbase::hacim(ortak.Shape());
      if (v > tol * kovexbase::yuzey_alani(ortak.Shape())) toplam += v;
    }
  }
  return toplam;
}

}  // namespace

/// The frame as one group, with the cut list of its members. Where its members' records hold steel twice, the solid
/// holds less than the bars that they buy, and no shop can weld it of them: it is no frame that the job can make.
void Hazirlik::kaynakli_grup(const Kati& kati) {
  const double hacim = kovexbase::hacim(kati.sekil);
  // The copies of a frame placed many times are one frame of one name, whose members share as much.
  const auto [cift, yeni] = ust_ustler_.try_emplace(kati.ad);
  if (yeni) cift->second = ust_uste(kati.uyeler, kati_toleransi(kati.sekil));
  if (cift->second > 0) {
    iskelet_degil(kati.ad,
                  fmt::format("kaynaklı iskelet, ama üyelerinin çeliği iç içe: kayıtları {} cm³ çeliği iki kez "
                              "sayıyor (katısı {} cm³), çubuklarından kaynatılamaz",
                              num::grouped_tr(cift->second / 1000, 1), num::grouped_tr(hacim / 1000, 1)),
                  hacim);
    return;
  }
  std::vector<KesimUyesi> uyeler;
  for (const kovexcore::IskeletUyesi* uye : kati.uyeler) {
    const std::optional<ProfilKaydi> cubuk = uye_cubugu(uye->profil);
    uyeler.push_back({.profil = cubuk ? cubuk->tur + " " + cubuk->kesit : uye->profil,
                      .boy = uye->boy,
                      .a1 = uye->a1,
                      .a2 = uye->a2,
                      .kg_m = num::round(uye->kg_m * yan_.agirlik_yogunlugu / kalite::CELIK_YOGUNLUGU, 3),
                      .kg = uye_kg(*uye),
                      .cubuk = cubuk});
  }
  Json grup = {{"aciklama", "Kaynaklı iskelet"}, {"alt", kesim_listesi(kati.no.empty() ? kati.ad : kati.no, uyeler)}};
  if (!yan_.kaynaklar.empty()) grup["kaynak"] = yan_.kaynaklar;
  if (std::string uyari = iskelet_uyarilari(kati); !uyari.empty()) grup["uyari"] = std::move(uyari);
  yan_.parcalar.set(kati.ad, std::move(grup));
}

/// A frame that its solid alone shows, as a STEP file brings it: bought as the members that the solid is welded of,
/// numbered after the part's number, where its name is not that.
bool Hazirlik::iskelet_olarak(const std::string& ad, const std::string& no, const TopoDS_Shape& sekil) {
  std::string neden;
  const std::optional<std::vector<TaninanUye>> taninan = kovexbase::tanima_denemesi(
      "iskelet tanıma", ad, [&] { return iskelet_tani(sekil, yan_.agirlik_yogunlugu, &neden); });
  if (!taninan && !neden.empty()) {
    // Welded of members that hold each other's steel: the job can make it neither as a frame nor as a sheet.
    const auto hacim = hacimler_.find(ad);
    iskelet_degil(ad, neden, hacim != hacimler_.end() ? hacim->second : kovexbase::hacim(sekil));
    return true;
  }
  if (!taninan) return false;
  std::vector<KesimUyesi> uyeler;
  for (const TaninanUye& uye : *taninan) {
    uyeler.push_back({.profil = uye.profil.tur + " " + uye.profil.kesit,
                      .boy = uye.profil.boy,
                      .a1 = uye.a1,
                      .a2 = uye.a2,
                      .kg_m = uye.profil.kg_m,
                      .kg = num::round(uye.kg, KG_BASAMAGI),
                      .cubuk = uye.profil});
  }
  yan_.parcalar.set(ad, {{"aciklama", "Kaynaklı iskelet"}, {"alt", kesim_listesi(no.empty() ? ad : no, uyeler)}});
  return true;
}

}  // namespace morvel::kovexbridge
