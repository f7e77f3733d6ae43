// Reads the tagged entities of a cutting file.
#include "cutting/cutaudit/okuma.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "cutting/cutdoc/cutdoc.h"

namespace morvel::cutaudit {
namespace {

using dxffile::HAlign;
using dxffile::VAlign;

constexpr double kHassasiyetMm = 0.3;

const std::string& etiket_metni(const Json& etiket, std::string_view alan) {
  return json::as_text(json::at(etiket, alan));
}

int etiket_sayisi(const Json& etiket, std::string_view alan) {
  const Json& deger = json::at(etiket, alan);
  if (!deger.is_number_integer())
    throw InvalidValue("Kesim etiketinde '{}' tam sayı değil: {}", alan, json::repr(deger));
  return json::to_int(deger);
}

LevhaAnahtari levhasi(const Json& etiket) { return {etiket_metni(etiket, "g"), etiket_sayisi(etiket, "l")}; }

Box2 levha_kutusu(const dxffile::Entity& varlik) {
  const Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm);
  if (noktalar.empty()) throw InvalidValue("Levha etiketi taşıyan {} öğesinin dış hattı yok", varlik.type);
  return Box2::of(noktalar);
}

void parcaya_ekle(const dxffile::Entity& varlik, DenetimParcasi& parca) {
  if (const auto* yazi = varlik.as<dxffile::Text>()) {
    parca.yazilar.push_back(*yazi);
    const bool notu = varlik.layer == cutdoc::katman::BUKUM && !yazi->content.starts_with(cutdoc::BUKUM_OZETI_BASI);
    parca.bukum_notu.push_back(notu);
    parca.etiketli |= !notu;
    return;
  }
  if (varlik.layer == cutdoc::katman::BUKUM) {
    if (Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm); noktalar.size() >= 2)
      parca.bukum_cizgileri.push_back(std::move(noktalar));
    return;
  }
  // A piece that the outline check refused is not cut, but it keeps its place, which is held as any other's.
  const bool kesim = varlik.layer == cutdoc::katman::PARCA || varlik.layer == cutdoc::katman::KESILMEZ;
  if (!kesim && varlik.layer != cutdoc::katman::DELIK) return;
  Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm);
  if (noktalar.size() >= 2) (kesim ? parca.kesim_cizgileri : parca.delik_cizgileri).push_back(std::move(noktalar));
}

}  // namespace

KesimDosyasi etiketlileri_oku(const dxffile::Document& doc) {
  KesimDosyasi dosya;
  OrderedMap<std::pair<LevhaAnahtari, int>, DenetimParcasi> parcalar;
  for (const dxffile::Entity& varlik : doc.entities) {
    const Json etiket = cutdoc::etiket_oku(varlik);
    if (!json::truthy(etiket)) continue;
    const Json& tur = json::get(json::as_object(etiket), "t");
    if (tur == "L") {
      dosya.levhalar.set(levhasi(etiket), levha_kutusu(varlik));
    } else if (tur == "P") {
      LevhaAnahtari levha = levhasi(etiket);
      DenetimParcasi& parca = parcalar[{levha, etiket_sayisi(etiket, "i")}];
      parca.levha = std::move(levha);
      parca.oid = etiket_metni(etiket, "o");
      parcaya_ekle(varlik, parca);
    }
  }
  dosya.parcalar = std::move(parcalar).values();
  return dosya;
}

std::array<Vec2, 4> yazi_koseleri(const dxffile::Text& yazi) {
  const auto [en, boy, inis] = dxffile::measure_text(yazi.content, yazi.height, yazi.width_factor);
  const double sol = yazi.halign == HAlign::left ? 0 : yazi.halign == HAlign::right ? -en : -en / 2;
  const double taban = yazi.valign == VAlign::middle ? -boy / 2 : yazi.valign == VAlign::top ? -boy : 0;
  const auto yerine = dxffile::Transform::rotation(yazi.rotation).then(dxffile::Transform::translation(yazi.position));
  return {yerine({sol, taban - inis}), yerine({sol + en, taban - inis}), yerine({sol + en, taban + boy}),
          yerine({sol, taban + boy})};
}

}  // namespace morvel::cutaudit
