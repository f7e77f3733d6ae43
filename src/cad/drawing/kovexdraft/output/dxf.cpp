// Sheet records to DXF entities, which take colour, linetype and weight from their layers.
#include "cad/drawing/kovexdraft/output/dxf.h"

#include "base/number.h"
#include "base/os/files.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::kovexdraft {
namespace {

// Free space between the right edge of one sheet and the left edge of the next.
constexpr double SAYFA_ARALIGI_MM = 50;
constexpr const char* YAZI_KATMANI = "YAZI";
/// In the order of `Hiza`.
constexpr dxffile::HAlign HIZALAR[] = {dxffile::HAlign::left, dxffile::HAlign::center, dxffile::HAlign::right};

std::string katman_adi(Sinif sinif) { return std::string(cizgi_sinifi(sinif).katman.ad); }

dxffile::Document bos_belge() {
  dxffile::Document belge;
  // A global factor on the dash lengths of the linetypes: they are drawn at a quarter of their
  // defined size.
  belge.header["$LTSCALE"] = {{40, "0.25"}};
  for (const CizgiSinifi& sinif : SINIFLAR) {
    // Entities find their layer by name, so this name and the one in `sayfa_ekle` must both come
    // from `katman_adi`. DXF counts line weights in hundredths of a millimetre: a pen of 0.35 mm
    // becomes 35.
    belge.layers.push_back({.name = katman_adi(sinif.sinif),
                            .color = sinif.katman.renk,
                            .linetype = std::string(sinif.katman.cizgi_tipi),
                            .lineweight = num::round_int(sinif.kalem.kalinlik * 100)});
  }
  belge.layers.push_back({.name = YAZI_KATMANI});
  return belge;
}

// Adds one sheet's records, moved by `kayma`. The points are shifted in a copy, as the record
// itself stays const.
void sayfa_ekle(dxffile::Document& belge, const PaftaSozlugu& sayfa, Vec2 kayma) {
  for (const CizgiKaydi& cizgi : sayfa.cizgi) {
    Points2 noktalar = cizgi.nok;
    for (Vec2& nokta : noktalar) nokta += kayma;
    // Two points make a plain line and more make an open polyline; a record with fewer draws
    // nothing.
    if (noktalar.size() == 2) belge.add(dxffile::Line{noktalar[0], noktalar[1]}, katman_adi(cizgi.k));
    if (noktalar.size() > 2) belge.add_polyline(noktalar, /*closed=*/false, katman_adi(cizgi.k));
  }
  for (const DaireKaydi& daire : sayfa.daire) belge.add(dxffile::Circle{daire.c + kayma, daire.r}, katman_adi(daire.k));
  for (const YaziKaydi& yazi : sayfa.yazi) {
    belge.add(dxffile::Text{.content = yazi.m,
                            .position = yazi.p + kayma,
                            .height = yazi.h,
                            .halign = HIZALAR[static_cast<std::size_t>(yazi.hiza)],
                            .rotation = yazi.aci},
              YAZI_KATMANI);
  }
}

}  // namespace

std::size_t dxf_yaz(std::span<const PaftaSozlugu> sayfalar, const fs::path& yol) {
  dxffile::Document belge = bos_belge();
  Vec2 kayma;
  std::size_t kayit_sayisi = 0;
  for (const PaftaSozlugu& sayfa : sayfalar) {
    sayfa_ekle(belge, sayfa, kayma);
    // The shift grows by each sheet's own width, so sizes may be mixed. Three sheets 297 mm wide
    // begin at x = 0, 347 and 694.
    kayma.x += sayfa.kagit.x + SAYFA_ARALIGI_MM;
    kayit_sayisi += sayfa.cizgi.size() + sayfa.daire.size() + sayfa.yazi.size();
  }
  os::make_dirs(yol.parent_path());
  dxffile::save(belge, yol);
  return kayit_sayisi;
}

}  // namespace morvel::kovexdraft
