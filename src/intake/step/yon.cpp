// The directions of a file's surfaces and curves that point nowhere.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

#include "base/error.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

/// A surface or curve that stands on an axis placement, and the attribute that names it: the kernel builds the surface
/// or curve along the placement's axis and reference direction. A line's direction is its vector's.
struct Yerlesimli {
  std::string_view tip;
  std::size_t sira;
};
constexpr Yerlesimli YERLESIMLILER[] = {{"PLANE", 1},
                                        {"CYLINDRICAL_SURFACE", 1},
                                        {"CONICAL_SURFACE", 1},
                                        {"SPHERICAL_SURFACE", 1},
                                        {"TOROIDAL_SURFACE", 1},
                                        {"DEGENERATE_TOROIDAL_SURFACE", 1},
                                        {"CIRCLE", 1},
                                        {"ELLIPSE", 1},
                                        {"PARABOLA", 1},
                                        {"HYPERBOLA", 1},
                                        {"SURFACE_OF_REVOLUTION", 2}};

/// The references of one attribute of a record; none where it has fewer.
std::vector<VarlikNo> niteligin(std::string_view param, std::size_t sira) {
  const std::vector<std::string_view> n = nitelikler(param);
  return sira < n.size() ? refler(n[sira]) : std::vector<VarlikNo>{};
}

/// The directions that the surfaces and curves of the file are built along.
std::unordered_set<VarlikNo> geometri_yonleri(const VarlikTablosu& tablo) {
  std::unordered_set<VarlikNo> sonuc;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip == "VECTOR") {
      for (const VarlikNo yon : niteligin(varlik.param, 1)) sonuc.insert(yon);
      continue;
    }
    const auto yerlesimli = std::ranges::find(YERLESIMLILER, varlik.tip, &Yerlesimli::tip);
    if (yerlesimli == std::end(YERLESIMLILER)) continue;
    for (const VarlikNo yerlesim : niteligin(varlik.param, yerlesimli->sira)) {
      // The location point stands before the directions: those are what follow it.
      const std::vector<std::string_view> n = nitelikler(tablo.param(yerlesim));
      for (std::size_t i = 2; i < n.size(); ++i) {
        for (const VarlikNo yon : refler(n[i])) sonuc.insert(yon);
      }
    }
  }
  return sonuc;
}

}  // namespace

std::vector<DosyaHasari> yonsuz_yonler(const VarlikTablosu& tablo) {
  const std::unordered_set<VarlikNo> yonler = geometri_yonleri(tablo);
  std::vector<DosyaHasari> sonuc;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "DIRECTION" || !yonler.contains(varlik.no)) continue;
    std::array<std::string_view, 2> nitelik;
    if (nitelikleri_al(varlik.param, nitelik) != 2) continue;  // A record that does not fit its kind is damage already.
    std::array<double, 3> oranlar{};
    std::size_t adet = 0;
    try {
      adet = sayilari_al(nitelik[1], oranlar);
    } catch (const Error&) {
      continue;  // So is a number that cannot be read.
    }
    const auto okunan = std::span(oranlar).first(std::min(adet, oranlar.size()));
    if (adet > 0 && std::ranges::all_of(okunan, [](double oran) { return oran == 0; }))
      sonuc.push_back({HasarTuru::bicimsiz, varlik.no, fmt::format("#{} yönü sıfır uzunlukta", varlik.no)});
  }
  return sonuc;
}

}  // namespace morvel::step
