// Bend lines from a contour DXF: those on bend layers, and construction lines that cross the part.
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

std::optional<std::string> en_dolu_kontur_katmani(std::span<const Entity> varliklar) {
  OrderedMap<std::string, int> sayilar;
  for (const Entity& varlik : varliklar) {
    if (katman_turu(varlik.layer) == KatmanTuru::kontur) ++sayilar[varlik.layer];
  }
  const auto* en_dolu = order::first_max(sayilar, [](const auto& katman) { return katman.second; });
  return en_dolu ? std::optional(en_dolu->first) : std::nullopt;
}

std::optional<Box2> kontur_kutusu(const dxffile::Document& cizim, const std::string& istenen_katman) try {
  const auto katman = istenen_katman.empty() ? en_dolu_kontur_katmani(cizim.entities) : istenen_katman;
  std::vector<const Entity*> varliklar;
  for (const Entity& varlik : cizim.entities) {
    if (!katman || varlik.layer == *katman) varliklar.push_back(&varlik);
  }
  return dxffile::bounding_box(cizim, varliklar);
} catch (const InvalidValue&) {
  return std::nullopt;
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

bool parcayi_geciyor(const dxffile::Line& cizgi, const Box2& kutu) {
  const double uzunluk = cizgi.length();
  const Vec2 yon = (cizgi.end - cizgi.start) / uzunluk;
  const auto kenarda = [&](std::size_t eksen) {
    const double yer = cizgi.start[eksen];
    return std::abs(yon[eksen]) < kEksenSapmasi &&
           (std::abs(yer - kutu.min[eksen]) < kKenarPayiMm || std::abs(yer - kutu.max[eksen]) < kKenarPayiMm);
  };
  const double aciklik = std::abs(yon.x) * kutu.width() + std::abs(yon.y) * kutu.height();
  return uzunluk >= kGecisOrani * aciklik && uzunluk >= kEnKisaAdayMm && !kenarda(0) && !kenarda(1);
}

DxfBukumu oku(const std::filesystem::path& dosya, const std::string& kontur_katmani) {
  const auto cizim = dxffile::read_shared(dosya);
  DxfBukumu sonuc{.kutu = cizim ? kontur_kutusu(*cizim, kontur_katmani) : std::nullopt};
  if (!sonuc.kutu) return sonuc;
  for (const Entity& varlik : cizim->entities) {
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
  static Cache<std::pair<std::optional<FileStamp>, std::string>, DxfBukumu> sonuclar(kSaklananDosyalar);
  return sonuclar.get_or_compute({FileStamp::of(dosya), kontur_katmani}, [&] { return oku(dosya, kontur_katmani); });
}

}  // namespace morvel::bukum
