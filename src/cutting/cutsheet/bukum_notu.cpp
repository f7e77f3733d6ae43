// Words the bend notes and fits them along their lines.
#include "cutting/cutsheet/bukum_notu.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "base/geometry.h"
#include "base/number.h"
#include "base/text.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutgeom/etiket.h"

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

// In text heights: from the line to the note, and from there to the rows of points that must be in the material.
constexpr double kCizgidenUzaklik = 0.35;
constexpr std::array kEnineOrnekler{-0.32, 0.5, 1.05};
constexpr std::array kBoyunaOrnekler{-0.5, -0.25, 0.0, 0.25, 0.5};  // In text widths.

double okuma_acisi(Vec2 yon) {
  // Rounded, or the last bit of an upright line would turn its note upside down.
  return geom::upright_degrees(num::round(num::degrees(yon.angle()), 6));
}

bool malzemede_kalir(const BukumEtiketi& etiket, double genislik, const std::function<bool(Vec2)>& malzemede) {
  const Vec2 boyunca = Vec2::polar(1, num::radians(etiket.aci));
  for (const double boyuna : kBoyunaOrnekler) {
    for (const double enine : kEnineOrnekler) {
      const Vec2 kayma = boyunca * (boyuna * genislik) + boyunca.perpendicular() * (enine * etiket.yukseklik);
      if (!malzemede(etiket.konum + kayma)) return false;
    }
  }
  return true;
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
                                          const std::function<bool(Vec2)>& malzemede) {
  const double aci = okuma_acisi(b - a);
  const Vec2 yukari = Vec2::polar(1, num::radians(aci)).perpendicular();
  const double ilk_yukseklik = std::clamp(kisa / kKenarYaziOrani, kIlkYukseklikEnAzMm, kIlkYukseklikEnCokMm);
  for (const std::string_view aday : {metin, metin.substr(0, metin.find(' '))}) {
    const double birim_genislik = cutgeom::metin_genisligi(cutdoc::ascii(aday));
    for (double yukseklik = ilk_yukseklik; yukseklik >= kEnKucukYukseklikMm; yukseklik *= kKuculme) {
      const double genislik = birim_genislik * yukseklik;
      if (genislik > kCizgiPayi * a.distance(b)) continue;
      BukumEtiketi etiket{std::string(aday), (a + b) / 2 + yukari * (kCizgidenUzaklik * yukseklik), yukseklik, aci};
      if (!malzemede || malzemede_kalir(etiket, genislik, malzemede)) return etiket;
    }
  }
  return std::nullopt;
}

}  // namespace morvel::cutsheet
