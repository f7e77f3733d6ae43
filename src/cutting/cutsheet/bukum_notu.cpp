// Words the bend notes and fits them along their lines.
#include "cutting/cutsheet/bukum_notu.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "base/geometry.h"
#include "base/number.h"
#include "base/text.h"
#include "cutting/cutdoc/cutdoc.h"
#include "geometry/cutgeom/etiket.h"
#include "geometry/cutgeom/malzeme.h"

namespace morvel::cutsheet {
namespace {

constexpr int kOzettekiNotlar = 3;

// The first height tried follows the part's shorter side, within limits.
constexpr double kKenarYaziOrani = 25;
constexpr double kIlkYukseklikEnAzMm = 3.5;
constexpr double kIlkYukseklikEnCokMm = 10;
constexpr double kEnKucukYukseklikMm = 2;
constexpr double kKuculme = 0.8;
constexpr double kCizgiPayi = 0.95;  // The share of its line that a note may take.

// In text heights: from the line to the note, and from there to the lower and upper edges that must be in the material.
constexpr double kCizgidenUzaklik = 0.35;
constexpr double kAltPay = -0.32;
constexpr double kUstPay = 1.05;

double okuma_acisi(Vec2 yon) {
  // Rounded, or the last bit of an upright line would turn its note upside down.
  return geom::upright_degrees(num::round(num::degrees(yon.angle()), 6));
}

/// The material turned so that the note's baseline runs along the X axis.
struct DonukZemin {
  explicit DonukZemin(const NotZemini& zemin, double aci) : donme(-num::radians(aci)) {
    for (const Vec2 p : zemin.dis) dis.push_back(p.rotated(donme));
    for (const Points2& delik : zemin.delikler) {
      Points2& donuk = delikler.emplace_back();
      for (const Vec2 p : delik) donuk.push_back(p.rotated(donme));
    }
  }

  double donme;
  Points2 dis;
  std::vector<Points2> delikler;
};

/// The whole box of the note, with room below for descenders and above for accents: a hole of a perforated sheet
/// slips easily between points sampled along it.
bool malzemede_kalir(const BukumEtiketi& etiket, double genislik, const DonukZemin& zemin) {
  const Vec2 orta = etiket.konum.rotated(zemin.donme);
  const Box2 kutu{orta + Vec2{-genislik / 2, kAltPay * etiket.yukseklik},
                  orta + Vec2{genislik / 2, kUstPay * etiket.yukseklik}};
  return cutgeom::dikdortgen_malzemede(kutu, zemin.dis, zemin.delikler);
}

}  // namespace

std::string bukum_ozeti(const BukumBilgisi& bukum) {
  const std::string notlar = text::join(
      bukum.notlar | std::views::take(kOzettekiNotlar), ", ",
      [](const BukumNotu& notu) { return text::trim(fmt::format("R{:g} {:g}deg {}", notu.r, notu.aci, notu.yon)); });
  return fmt::format("{}{}x{}{}{}", cutdoc::BUKUM_OZETI_BASI, bukum.sayi(), notlar.empty() ? "" : " ", notlar,
                     bukum.kesin ? "" : " (olasi)");
}

std::string bukum_metni(int no, const BukumCizgisi& cizgi, const BukumBilgisi& bukum) {
  const BukumNotu kendi{cizgi.yaricap.value_or(0), cizgi.aci.value_or(0), cizgi.yon};
  const BukumNotu* notu = cizgi.aci ? &kendi : bukum.ortak_not();
  if (!notu) return fmt::format("B{}", no);
  return text::join_non_empty(
      {fmt::format("B{} {:g}deg", no, notu->aci), notu->yon, notu->r != 0 ? fmt::format("R{:g}", notu->r) : ""}, " ");
}

std::optional<BukumEtiketi> bukum_etiketi(std::string_view metin, Vec2 a, Vec2 b, double kisa,
                                          const std::optional<NotZemini>& zemin) {
  const double aci = okuma_acisi(b - a);
  const std::optional<DonukZemin> donuk = zemin ? std::optional<DonukZemin>(std::in_place, *zemin, aci) : std::nullopt;
  const Vec2 yukari = Vec2::polar(1, num::radians(aci)).perpendicular();
  const double ilk_yukseklik = std::clamp(kisa / kKenarYaziOrani, kIlkYukseklikEnAzMm, kIlkYukseklikEnCokMm);
  for (const std::string_view aday : {metin, metin.substr(0, metin.find(' '))}) {
    const double birim_genislik = cutgeom::metin_genisligi(cutdoc::ascii(aday));
    for (double yukseklik = ilk_yukseklik; yukseklik >= kEnKucukYukseklikMm; yukseklik *= kKuculme) {
      const double genislik = birim_genislik * yukseklik;
      if (genislik > kCizgiPayi * a.distance(b)) continue;
      BukumEtiketi etiket{std::string(aday), (a + b) / 2 + yukari * (kCizgidenUzaklik * yukseklik), yukseklik, aci};
      if (!donuk || malzemede_kalir(etiket, genislik, *donuk)) return etiket;
    }
  }
  return std::nullopt;
}

}  // namespace morvel::cutsheet
