// The grid model: every part on its largest side, in about as many rows as a row has parts.
#include "visuals/glbview/izgara.h"

#include <algorithm>

#include "base/cache_file.h"
#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "formats/glb/glb.h"
#include "visuals/glbview/uretim.h"

namespace morvel::glbview {
namespace {

constexpr char DUGUM_ONEKI = 'P';
constexpr double BOSLUK_ORANI = 0.15;
constexpr double EN_AZ_BOSLUK_MM = 50;

constexpr Affine3 METREDEN_MM{{1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}};
constexpr Affine3 X_ETRAFINDA_CEYREK{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
constexpr Affine3 Y_ETRAFINDA_CEYREK{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
constexpr Affine3 Z_ETRAFINDA_CEYREK{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};

struct Parca {
  glb::Node dugum;
  Vec3 olcu;

  /// A part lies with its longest side along X.
  double uzunluk() const { return olcu.x; }
};

/// Empty for a file that cannot be converted.
glb::Mesh parca_agi(const fs::path& stp) {
  try {
    return glb::merged_mesh(os::read_file(glb_uret(stp)));
  } catch (const Error& hata) {
    GUNLUK.warning("3B: {} dönüştürülemedi: {}", os::to_text(stp.filename()), hata.what());
    return {};
  }
}

/// Turns the thinnest size upright and the longest along X, and centres the part on the origin.
void yatir(glb::Mesh& ag) {
  const Vec3 ayakta = ag.bounds().size();
  if (ayakta.x <= ayakta.y && ayakta.x <= ayakta.z) {
    ag.transform(Z_ETRAFINDA_CEYREK);
  } else if (ayakta.z < ayakta.y) {
    ag.transform(X_ETRAFINDA_CEYREK);
  }
  if (const Vec3 yatik = ag.bounds().size(); yatik.z > yatik.x) ag.transform(Y_ETRAFINDA_CEYREK);
  ag.transform({.origin = -ag.bounds().center()});
}

std::vector<Parca> yatik_parcalar(std::span<const ParcaStepi> ciftler) {
  std::vector<Parca> parcalar;
  for (std::size_t i = 0; i < ciftler.size(); ++i) {
    glb::Mesh ag = parca_agi(ciftler[i].yol);
    if (ag.empty()) continue;
    ag.transform(METREDEN_MM);
    yatir(ag);
    const Vec3 olcu = ag.bounds().size();
    parcalar.push_back({{.name = fmt::format("{}{}", DUGUM_ONEKI, i), .mesh = std::move(ag)}, olcu});
  }
  return parcalar;
}

std::vector<glb::Node> satirlara_diz(std::vector<Parca> parcalar) {
  order::sort_descending(parcalar, &Parca::uzunluk);
  const double en_uzun = parcalar.front().uzunluk();
  const double bosluk = BOSLUK_ORANI * en_uzun + EN_AZ_BOSLUK_MM;
  const double toplam = order::sum(parcalar, [&](const Parca& parca) { return parca.uzunluk() + bosluk; });
  const double satir_gen = std::max(toplam / num::round_int(std::sqrt(parcalar.size())), en_uzun + bosluk);

  std::vector<glb::Node> dugumler;
  Vec3 kose;
  double satir_derin = 0;
  for (auto& [dugum, olcu] : parcalar) {
    if (kose.x > 0 && kose.x + olcu.x > satir_gen) kose = {0, 0, kose.z + std::exchange(satir_derin, 0) + bosluk};
    dugum.translation = kose + olcu / 2;
    dugumler.push_back(std::move(dugum));
    kose.x += olcu.x + bosluk;
    satir_derin = std::max(satir_derin, olcu.z);
  }
  return dugumler;
}

}  // namespace

std::vector<std::string> izgara_glb(std::span<const ParcaStepi> ciftler, const fs::path& hedef) {
  std::vector<Parca> parcalar = yatik_parcalar(ciftler);
  if (parcalar.empty()) return {};
  const std::vector<glb::Node> dugumler = satirlara_diz(std::move(parcalar));
  cache_file::keep(hedef, os::to_text(hedef.filename()), glb::write(dugumler));
  std::vector<std::string> adlar;
  for (const glb::Node& dugum : dugumler) adlar.push_back(dugum.name);
  return adlar;
}

const ParcaStepi& dugumun_parcasi(std::span<const ParcaStepi> ciftler, std::string_view dugum) {
  const std::optional<int> sira = dugum.starts_with(DUGUM_ONEKI) ? num::parse_int(dugum.substr(1)) : std::nullopt;
  if (!sira || *sira < 0 || *sira >= std::ssize(ciftler))
    throw InvalidValue("Izgara modelinde tanınmayan düğüm: {}", dugum);
  return ciftler[*sira];
}

}  // namespace morvel::glbview
