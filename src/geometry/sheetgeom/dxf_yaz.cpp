// The flat-pattern DXF. Bend detection reads the extended data of its bend lines back.
#include <fmt/core.h>

#include "base/cache_file.h"
#include "base/digest.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::sheetgeom {
namespace {

constexpr char BUKUM_KATMANI[] = "BUKUM";
constexpr char UYGULAMA[] = "QVT";
constexpr int MACENTA = 6;
constexpr int XDATA_METNI = 1000;

std::string bukum_verisi(const AcinimBukumu& cizgi, const BukumEki& ek) {
  std::string veri = fmt::format("aci={:g};r={:g}", cizgi.aci, cizgi.r);
  if (ek.yon) veri += fmt::format(";yon={}", yon_metni(*ek.yon));
  if (ek.ba != 0) veri += fmt::format(";ba={:g}", ek.ba);
  return veri;
}

/// A path of two half turns the same way is a circle, which the laser cuts as one.
void yol_ciz(dxffile::Document& belge, const Yol& yol) {
  if (const auto daire = tam_daire(yol)) {
    belge.add(dxffile::Circle{daire->first, daire->second});
    return;
  }
  dxffile::Polyline cizgi{.closed = true};
  for (const Kose& kose : yol) cizgi.vertices.push_back({kose.nokta, kose.bukey});
  belge.add(std::move(cizgi));
}

}  // namespace

std::string dxf_metni(const SacGeometri& g) {
  dxffile::Document belge;
  belge.layers.push_back({.name = BUKUM_KATMANI, .color = MACENTA});
  belge.applications.emplace_back(UYGULAMA);
  if (!g.dis_yol.empty() && g.delik_yollari.size() == g.delikler.size()) {
    yol_ciz(belge, g.dis_yol);
    for (const Yol& delik : g.delik_yollari) yol_ciz(belge, delik);
  } else {
    belge.add_polyline(g.poli, /*closed=*/true);
    for (const Points2& delik : g.delikler) belge.add_polyline(delik, /*closed=*/true);
  }
  for (std::size_t i = 0; i < g.bukum_cizgileri.size(); ++i) {
    const AcinimBukumu& cizgi = g.bukum_cizgileri[i];
    const BukumEki ek = i < g.bukum_ek.size() ? g.bukum_ek[i] : BukumEki{};
    belge.add(dxffile::Line{cizgi.bas, cizgi.son}, BUKUM_KATMANI)
        .set_xdata(UYGULAMA, {{XDATA_METNI, bukum_verisi(cizgi, ek)}});
  }
  return dxffile::serialize(belge);
}

std::filesystem::path dxf_yaz(const SacGeometri& g, const std::filesystem::path& hedef) {
  os::make_dirs(hedef.parent_path());
  // Flat patterns are readings that a job keeps in the data directory's cache, or in a folder of its own.
  os::write_cache_file(hedef, dxf_metni(g));
  return hedef;
}

std::filesystem::path dxf_onbellege_yaz(const SacGeometri& g, const std::filesystem::path& onbellek,
                                        const std::filesystem::path& dosya) {
  const std::string metin = dxf_metni(g);
  // Named by what it holds, not by the file it was read from: the flat of one model differs with the K factor, the
  // side file and the settings, and two jobs that read it at once must not cut each other's.
  // A cache that cannot take it leaves the file with the job: a flat pattern is a reading, never the part's damage.
  return cache_file::write(onbellek / digest::cache_name(fmt::format("acinim|{}", content_digest_of(metin))) / dosya,
                           metin);
}

}  // namespace morvel::sheetgeom
