// The check of a cutting file: its pieces found by their tags, each checked alone.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/os/thread.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/hatdenetim/hatdenetim.h"

namespace morvel::hatdenetim {
namespace {

namespace katman = cutdoc::katman;

/// A piece as its tag names it, and what it has on the cutting layers.
struct Parca {
  std::string grup;
  std::optional<int> levha;
  std::string objekt_id;
  std::vector<const dxffile::Entity*> yollar;
};

/// Pieces from which a file's are checked side by side.
constexpr std::size_t kYanYanaParca = 16;

// Orange and dashed, so that what is not cut shows apart from the outlines and the red holes.
constexpr int kKesilmezRengi = 30;

bool kesim_katmani(std::string_view ad) { return ad == katman::PARCA || ad == katman::DELIK; }

/// The piece's tag; an entity without one, or with a tag of a sheet, belongs to the piece of no name.
Parca kimligi(const Json& etiket) {
  if (!etiket.is_object() || json::get(etiket, "t") != "P") return {};
  const auto metin = [&](std::string_view alan) {
    const Json& deger = json::get(etiket, alan);
    return deger.is_string() ? deger.get<std::string>() : std::string();
  };
  const Json& levha = json::get(etiket, "l");
  return {metin("g"), levha.is_number_integer() ? std::optional(levha.get<int>()) : std::nullopt, metin("o"), {}};
}

/// The part that a piece of this tag is of: its group and number, both empty for a piece of no name.
std::pair<std::string, std::string> parcasi(const Json& etiket) {
  const Parca parca = kimligi(etiket);
  return {parca.grup, parca.objekt_id};
}

}  // namespace

std::vector<Bulgu> dosya_denetle(const dxffile::Document& doc) {
  // Keyed by the whole tag, which also numbers the piece on its sheet.
  OrderedMap<std::string, Parca> parcalar;
  for (const dxffile::Entity& varlik : doc.entities) {
    if (!kesim_katmani(varlik.layer)) continue;
    const Json etiket = cutdoc::etiket_oku(varlik);
    const std::string anahtar = etiket.is_object() && json::get(etiket, "t") == "P" ? json::write(etiket) : "";
    auto [yer, yeni] = parcalar.try_emplace(anahtar, Parca{});
    if (yeni) yer->second = kimligi(etiket);
    yer->second.yollar.push_back(&varlik);
  }
  // A file of all the job's sheets holds hundreds of pieces, each checked alone: side by side, the findings in the
  // order of the pieces. A flat pattern's file is checked where it is asked, since a thread costs more than its piece.
  std::vector<const Parca*> sirali;
  for (const auto& [anahtar, parca] : parcalar) sirali.push_back(&parca);
  std::vector<std::vector<Hata>> hatalar(sirali.size());
  const auto denetle = [&](std::size_t i) { hatalar[i] = parca_denetle(sirali[i]->yollar, katman::PARCA); };
  if (sirali.size() < kYanYanaParca) {
    for (std::size_t i = 0; i < sirali.size(); ++i) denetle(i);
  } else {
    os::for_each_parallel(sirali.size(), os::worker_count(), denetle);
  }
  std::vector<Bulgu> bulgular;
  for (std::size_t i = 0; i < sirali.size(); ++i) {
    for (Hata& hata : hatalar[i])
      bulgular.push_back({sirali[i]->grup, sirali[i]->levha, sirali[i]->objekt_id, std::move(hata)});
  }
  return bulgular;
}

void kesimden_al(dxffile::Document& doc, std::span<const Bulgu> bulgular) {
  std::set<std::pair<std::string, std::string>> reddedilenler;
  for (const Bulgu& bulgu : bulgular) reddedilenler.emplace(bulgu.grup, bulgu.objekt_id);
  if (reddedilenler.empty()) return;
  for (dxffile::Entity& varlik : doc.entities) {
    if (kesim_katmani(varlik.layer) && reddedilenler.contains(parcasi(cutdoc::etiket_oku(varlik)))) {
      varlik.layer = katman::KESILMEZ;
    }
  }
  if (std::ranges::none_of(doc.layers, [](const dxffile::Layer& layer) { return layer.name == katman::KESILMEZ; })) {
    doc.layers.push_back({katman::KESILMEZ, kKesilmezRengi, "DASHED"});
  }
}

}  // namespace morvel::hatdenetim
