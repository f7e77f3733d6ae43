// The check of a cutting file: its pieces found by their tags, each checked alone.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "base/digest.h"
#include "base/disk_cache.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "base/os/thread.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/hatdenetim/hatdenetim.h"
#include "cutting/hatdenetim/yollar.h"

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

struct Saklanan {
  std::mutex kilit;
  std::shared_ptr<const DiskCache> onbellek;
};

Saklanan& saklanan() {
  static Saklanan saklanan;
  return saklanan;
}

std::shared_ptr<const DiskCache> onbellek() {
  Saklanan& s = saklanan();
  const std::lock_guard kilit(s.kilit);
  return s.onbellek;
}

/// Everything the check of a file reads: each piece's tag, which names it in the findings, and its paths as read.
std::string denetim_anahtari(std::span<const std::string* const> anahtarlar, std::span<const std::vector<Yol>> yollar) {
  digest::Sha256 ozet;
  ozet.update(katman::PARCA);
  for (std::size_t i = 0; i < anahtarlar.size(); ++i) {
    const std::uint64_t uzunluk = anahtarlar[i]->size();
    ozet.update({reinterpret_cast<const char*>(&uzunluk), sizeof uzunluk});
    ozet.update(*anahtarlar[i]);
    ozete_ekle(ozet, yollar[i]);
  }
  return "hatdenetim|" + ozet.hex();
}

/// A place to the last bit.
Json sayi(double deger) { return std::bit_cast<std::uint64_t>(deger); }
double sayisi(const Json& deger) { return std::bit_cast<double>(deger.get<std::uint64_t>()); }

std::string yazili(const std::vector<Bulgu>& bulgular) {
  Json liste = Json::array();
  for (const Bulgu& b : bulgular) {
    liste.push_back(Json::array({b.grup, b.levha ? Json(*b.levha) : Json(), b.objekt_id, sayi(b.hata.yer.x),
                                 sayi(b.hata.yer.y), b.hata.aciklama, b.hata.tur}));
  }
  return json::write(liste);
}

/// None where the bytes are no such list: a cache from a build of another mind is asked again.
std::optional<std::vector<Bulgu>> okunan(const std::string& metin) try {
  std::vector<Bulgu> bulgular;
  for (const Json& b : json::parse(metin)) {
    bulgular.push_back({b.at(0).get<std::string>(),
                        b.at(1).is_null() ? std::nullopt : std::optional(b.at(1).get<int>()),
                        b.at(2).get<std::string>(),
                        {{sayisi(b.at(3)), sayisi(b.at(4))}, b.at(5).get<std::string>(), b.at(6).get<std::string>()}});
  }
  return bulgular;
} catch (const std::exception&) {
  return std::nullopt;
}

}  // namespace

void denetimleri_sakla(std::shared_ptr<const DiskCache> onbellek) {
  Saklanan& s = saklanan();
  const std::lock_guard kilit(s.kilit);
  s.onbellek = std::move(onbellek);
}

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
  std::vector<const std::string*> anahtarlar;
  std::vector<const Parca*> sirali;
  for (const auto& [anahtar, parca] : parcalar) {
    anahtarlar.push_back(&anahtar);
    sirali.push_back(&parca);
  }
  const auto her_parca = [&](const auto& is) {
    if (sirali.size() < kYanYanaParca) {
      for (std::size_t i = 0; i < sirali.size(); ++i) is(i);
    } else {
      os::for_each_parallel(sirali.size(), os::worker_count(), is);
    }
  };
  std::vector<std::vector<Yol>> yollar(sirali.size());
  her_parca([&](std::size_t i) { yollar[i] = yollari_oku(sirali[i]->yollar); });
  // Such a file is kept with what was found in it, so that a job run again does not check its pieces again.
  const std::shared_ptr<const DiskCache> saklayan = sirali.size() >= kYanYanaParca ? onbellek() : nullptr;
  const std::string anahtar = saklayan ? denetim_anahtari(anahtarlar, yollar) : "";
  if (saklayan) {
    if (const auto metin = saklayan->find(anahtar)) {
      if (std::optional<std::vector<Bulgu>> bilinen = okunan(*metin)) return *std::move(bilinen);
    }
  }
  std::vector<std::vector<Hata>> hatalar(sirali.size());
  her_parca([&](std::size_t i) { hatalar[i] = yollari_denetle(yollar[i], katman::PARCA); });
  std::vector<Bulgu> bulgular;
  for (std::size_t i = 0; i < sirali.size(); ++i) {
    for (Hata& hata : hatalar[i])
      bulgular.push_back({sirali[i]->grup, sirali[i]->levha, sirali[i]->objekt_id, std::move(hata)});
  }
  if (saklayan) saklayan->put(anahtar, yazili(bulgular));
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
