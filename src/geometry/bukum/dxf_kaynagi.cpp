// Bend lines from a contour DXF: those on bend layers, and construction lines that cross the part.
#include <algorithm>
#include <cmath>
#include <map>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/bukum/bukum.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::bukum {
namespace {

using bukumkayit::katman_turu;
using bukumkayit::KatmanTuru;
using dxffile::Entity;

constexpr std::size_t kSaklananDosyalar = 256;
constexpr double kEnKisaCizgiMm = 0.001;
// A construction line may be a bend when it is this long, spans this share of the part and is not one of its edges.
constexpr double kEnKisaAdayMm = 20;
constexpr double kGecisOrani = 0.8;
constexpr double kKenarPayiMm = 0.5;
constexpr double kEksenSapmasi = 1e-6;

/// The box of what is cut, or of the layer that the caller names.
std::optional<Box2> kontur_kutusu(const bukumkayit::KesilenCizim& kesilen, const std::string& istenen_katman) try {
  const dxffile::Document& cizim = kesilen.cizim();
  if (istenen_katman.empty()) return dxffile::bounding_box(cizim, kesilen.yollar().kesilen);
  std::vector<const Entity*> varliklar;
  for (const Entity& varlik : cizim.entities) {
    if (varlik.layer == istenen_katman) varliklar.push_back(&varlik);
  }
  return dxffile::bounding_box(cizim, varliklar);
} catch (const InvalidValue&) {
  return std::nullopt;
}

/// The length of the line's piece within the box.
double kutudaki_uzunluk(const dxffile::Line& cizgi, const Box2& kutu) {
  const Vec2 fark = cizgi.end - cizgi.start;
  double bas = 0;
  double son = 1;
  for (std::size_t eksen = 0; eksen < 2; ++eksen) {
    if (std::abs(fark[eksen]) < kEksenSapmasi) {
      if (cizgi.start[eksen] < kutu.min[eksen] || cizgi.start[eksen] > kutu.max[eksen]) return 0;
      continue;
    }
    const auto [t1, t2] = std::minmax(
        {(kutu.min[eksen] - cizgi.start[eksen]) / fark[eksen], (kutu.max[eksen] - cizgi.start[eksen]) / fark[eksen]});
    bas = std::max(bas, t1);
    son = std::min(son, t2);
  }
  return son > bas ? (son - bas) * cizgi.length() : 0;
}

/// Takes over one "aci=90;r=2;yon=UP;ba=4.712". Throws InvalidValue where it is malformed, and keeps what came before.
void bukum_verisini_al(std::string_view metin, BukumCizgisi& cizgi) {
  std::map<std::string, std::string> degerler;
  for (const std::string& parca : text::split(metin, ";")) {
    const auto cift = text::split(parca, "=");
    if (cift.size() > 2) throw InvalidValue("Büküm verisi okunamadı: {}", parca);
    if (cift.size() == 2) degerler[cift[0]] = cift[1];
  }
  const auto sayi = [&](const std::string& anahtar) -> std::optional<double> {
    if (!degerler.contains(anahtar)) return std::nullopt;
    const auto deger = num::parse_finite(degerler[anahtar]);
    if (!deger) throw InvalidValue("Büküm verisi okunamadı: {}", anahtar);
    return *deger == 0 ? std::nullopt : deger;
  };
  std::tie(cizgi.aci, cizgi.yaricap) = std::pair{sayi("aci"), sayi("r")};
  cizgi.ba = sayi("ba");
  cizgi.yon = degerler["yon"];
}

void xdata_oku(const Entity& varlik, BukumCizgisi& cizgi) try {
  const auto* etiketler = varlik.find_xdata("QVT");
  if (!etiketler) return;
  for (const dxffile::Tag& etiket : *etiketler) {
    if (etiket.code == 1000) bukum_verisini_al(etiket.value, cizgi);
  }
} catch (const InvalidValue&) {
  // It is a bend line all the same.
}

bool kesikli(const Entity& varlik) {
  return text::is_one_of(text::upper(varlik.linetype), {"DASHDOT", "CENTER", "HIDDEN", "PHANTOM", "DASHED"});
}

/// Whether the line runs across the part, and not beside it as a title block's frame does.
bool parcayi_geciyor(const dxffile::Line& cizgi, const Box2& kutu) {
  const double uzunluk = kutudaki_uzunluk(cizgi, kutu);
  const Vec2 yon = (cizgi.end - cizgi.start) / cizgi.length();
  const auto kenarda = [&](std::size_t eksen) {
    const double yer = cizgi.start[eksen];
    return std::abs(yon[eksen]) < kEksenSapmasi &&
           (std::abs(yer - kutu.min[eksen]) < kKenarPayiMm || std::abs(yer - kutu.max[eksen]) < kKenarPayiMm);
  };
  const double aciklik = std::abs(yon.x) * kutu.width() + std::abs(yon.y) * kutu.height();
  return uzunluk >= kGecisOrani * aciklik && uzunluk >= kEnKisaAdayMm && !kenarda(0) && !kenarda(1);
}

DxfBukumu oku(const std::filesystem::path& dosya, const std::string& kontur_katmani) {
  const auto kesilen = bukumkayit::kesilen_cizim(dosya);
  DxfBukumu sonuc{.kutu = kesilen ? kontur_kutusu(*kesilen, kontur_katmani) : std::nullopt};
  if (!sonuc.kutu) return sonuc;
  for (const Entity& varlik : kesilen->cizim().entities) {
    const auto* cizgi = varlik.as<dxffile::Line>();
    if (!cizgi || cizgi->length() < kEnKisaCizgiMm) continue;
    const auto ekle = [&](CizgiKaynagi kaynak) -> BukumCizgisi& {
      return sonuc.cizgiler.emplace_back(cizgi->start.x, cizgi->start.y, cizgi->end.x, cizgi->end.y, kaynak);
    };
    const KatmanTuru tur = katman_turu(varlik.layer);
    if (tur == KatmanTuru::bukum) {
      xdata_oku(varlik, ekle(CizgiKaynagi::katman));
    } else if ((tur == KatmanTuru::kontur_disi || kesikli(varlik)) && parcayi_geciyor(*cizgi, *sonuc.kutu)) {
      ekle(CizgiKaynagi::geometri);
    }
  }
  return sonuc;
}

}  // namespace

DxfBukumu dxf_bukum(const std::filesystem::path& dosya, const std::string& kontur_katmani) {
  static Cache<std::pair<std::optional<ContentKey>, std::string>, DxfBukumu> sonuclar(kSaklananDosyalar);
  return sonuclar.get_or_compute({ContentKey::of(dosya), kontur_katmani}, [&] { return oku(dosya, kontur_katmani); });
}

}  // namespace morvel::bukum
