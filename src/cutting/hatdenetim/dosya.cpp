// The check of a cutting file: its pieces found by their tags, each checked alone.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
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

DiskCacheSlot& saklanan() {
  static DiskCacheSlot yer;
  return yer;
}

std::shared_ptr<const DiskCache> onbellek() { return saklanan().get(); }

/// A piece of one of the files checked together.
struct Girdi {
  std::size_t dosya = 0;
  const std::string* anahtar = nullptr;  ///< Its whole tag, or empty.
  const Parca* parca = nullptr;
};

/// What the check reads of a piece: its tag, which names it in the findings, and what its paths are read from.
std::string parca_ozeti(const Girdi& girdi) {
  digest::Sha256 ozet;
  const std::uint64_t uzunluk = girdi.anahtar->size();
  ozet.update({reinterpret_cast<const char*>(&uzunluk), sizeof uzunluk});
  ozet.update(*girdi.anahtar);
  ozete_ekle(ozet, girdi.parca->yollar);
  return ozet.hex();
}

/// Everything the check of the files reads: how many pieces each holds, and what it reads of each piece.
std::string denetim_anahtari(std::span<const OrderedMap<std::string, Parca>> dosyalar,
                             std::span<const std::string> ozetler) {
  digest::FieldDigest ozet;
  ozet.raw(katman::PARCA);
  ozet.number(dosyalar.size());
  for (const OrderedMap<std::string, Parca>& parcalar : dosyalar) ozet.number(parcalar.size());
  for (const std::string& parcanin : ozetler) ozet.raw(parcanin);
  return "hatdenetim|" + ozet.hex();
}

/// A place to the last bit.
Json bitleri(double deger) { return std::bit_cast<std::uint64_t>(deger); }
double bitlerden(const Json& deger) { return std::bit_cast<double>(deger.get<std::uint64_t>()); }

std::string yazili(const std::vector<std::vector<Bulgu>>& dosyalar) {
  Json liste = Json::array();
  for (const std::vector<Bulgu>& bulgular : dosyalar) {
    Json dosya = Json::array();
    for (const Bulgu& b : bulgular) {
      dosya.push_back(Json::array({b.grup, b.levha ? Json(*b.levha) : Json(), b.objekt_id, bitleri(b.hata.yer.x),
                                   bitleri(b.hata.yer.y), b.hata.aciklama, b.hata.tur}));
    }
    liste.push_back(std::move(dosya));
  }
  return json::write(liste);
}

/// None where the bytes are no such list of `sayi` files.
std::optional<std::vector<std::vector<Bulgu>>> okunan(const std::string& metin, std::size_t sayi) try {
  std::vector<std::vector<Bulgu>> dosyalar;
  for (const Json& dosya : json::parse(metin)) {
    std::vector<Bulgu>& bulgular = dosyalar.emplace_back();
    for (const Json& b : dosya) {
      bulgular.push_back(
          {b.at(0).get<std::string>(),
           b.at(1).is_null() ? std::nullopt : std::optional(b.at(1).get<int>()),
           b.at(2).get<std::string>(),
           {{bitlerden(b.at(3)), bitlerden(b.at(4))}, b.at(5).get<std::string>(), b.at(6).get<std::string>()}});
    }
  }
  if (dosyalar.size() != sayi) return std::nullopt;
  return dosyalar;
} catch (const std::exception&) {
  return std::nullopt;
}

/// The file's pieces on the cutting layers, keyed by the whole tag, which also numbers the piece on its sheet.
/// The tags of a long file are read side by side, in pieces of this many entities.
constexpr std::size_t kEtiketParcasi = 4096;

OrderedMap<std::string, Parca> parcalari(const dxffile::Document& doc) {
  // Each entity's whole tag alone, or empty for one of no piece's tag; none off the cutting layers.
  const std::vector<dxffile::Entity>& varliklar = doc.entities;
  std::vector<std::optional<std::string>> anahtarlar(varliklar.size());
  const auto oku = [&](std::size_t parca) {
    // A piece's entities follow each other under one tag, so a tag's text is read once for the run of them.
    const std::string* onceki = nullptr;
    std::size_t onceki_sira = 0;
    for (std::size_t i = parca * kEtiketParcasi; i < std::min((parca + 1) * kEtiketParcasi, varliklar.size()); ++i) {
      if (!kesim_katmani(varliklar[i].layer)) continue;
      const std::string* metin = cutdoc::etiket_metni(varliklar[i]);
      if (metin && onceki && *metin == *onceki) {
        anahtarlar[i] = anahtarlar[onceki_sira];
        continue;
      }
      const Json etiket = cutdoc::etiket_oku(varliklar[i]);
      anahtarlar[i] = etiket.is_object() && json::get(etiket, "t") == "P" ? json::write(etiket) : "";
      onceki = metin;
      onceki_sira = i;
    }
  };
  const std::size_t parca_sayisi = (varliklar.size() + kEtiketParcasi - 1) / kEtiketParcasi;
  if (parca_sayisi < 2) {
    for (std::size_t parca = 0; parca < parca_sayisi; ++parca) oku(parca);
  } else {
    os::for_each_parallel(parca_sayisi, os::worker_count(), oku);
  }
  OrderedMap<std::string, Parca> parcalar;
  for (std::size_t i = 0; i < varliklar.size(); ++i) {
    if (!anahtarlar[i]) continue;
    auto [yer, yeni] = parcalar.try_emplace(*anahtarlar[i], Parca{});
    if (yeni && !anahtarlar[i]->empty()) yer->second = kimligi(json::parse(*anahtarlar[i]));
    yer->second.yollar.push_back(&varliklar[i]);
  }
  return parcalar;
}

}  // namespace

void denetimleri_sakla(std::shared_ptr<const DiskCache> onbellek) { saklanan().set(std::move(onbellek)); }

std::vector<std::vector<Bulgu>> dosyalari_denetle(std::span<const dxffile::Document* const> belgeler) {
  std::vector<OrderedMap<std::string, Parca>> dosyalar(belgeler.size());
  const auto ayir = [&](std::size_t sira) { dosyalar[sira] = parcalari(*belgeler[sira]); };
  if (belgeler.size() == 1) {
    ayir(0);
  } else {
    os::for_each_parallel(belgeler.size(), os::worker_count(), ayir);
  }
  std::vector<Girdi> girdiler;
  for (std::size_t dosya = 0; dosya < dosyalar.size(); ++dosya) {
    for (const auto& [anahtar, parca] : dosyalar[dosya]) girdiler.push_back({dosya, &anahtar, &parca});
  }
  // The files of all the job's sheets hold hundreds of pieces, each checked alone: side by side, the findings in the
  // order of the pieces. A few pieces are checked where they are asked, since a thread costs more than its piece.
  const auto her_parca = [&](const auto& is) {
    if (girdiler.size() < kYanYanaParca) {
      for (std::size_t i = 0; i < girdiler.size(); ++i) is(i);
    } else {
      os::for_each_parallel(girdiler.size(), os::worker_count(), is);
    }
  };
  // Many pieces are kept with what was found in them, so that a job run again does not check them again. A piece is
  // known by the entities that its paths are read from, so that its curves are flattened only where it is checked, and
  // no more than a piece's paths are held at a time.
  const std::shared_ptr<const DiskCache> saklayan = girdiler.size() >= kYanYanaParca ? onbellek() : nullptr;
  std::string anahtar;
  if (saklayan) {
    std::vector<std::string> ozetler(girdiler.size());
    her_parca([&](std::size_t i) { ozetler[i] = parca_ozeti(girdiler[i]); });
    anahtar = denetim_anahtari(dosyalar, ozetler);
    if (const auto metin = saklayan->find(anahtar)) {
      if (auto bilinen = okunan(*metin, belgeler.size())) return *std::move(bilinen);
    }
  }
  std::vector<std::vector<Hata>> hatalar(girdiler.size());
  her_parca(
      [&](std::size_t i) { hatalar[i] = yollari_denetle(yollari_oku(girdiler[i].parca->yollar), katman::PARCA); });
  std::vector<std::vector<Bulgu>> bulgular(belgeler.size());
  for (std::size_t i = 0; i < girdiler.size(); ++i) {
    const Parca& parca = *girdiler[i].parca;
    for (Hata& hata : hatalar[i])
      bulgular[girdiler[i].dosya].push_back({parca.grup, parca.levha, parca.objekt_id, std::move(hata)});
  }
  if (saklayan) saklayan->put(anahtar, yazili(bulgular));
  return bulgular;
}

std::vector<Bulgu> dosya_denetle(const dxffile::Document& doc) {
  const dxffile::Document* const belge = &doc;
  return std::move(dosyalari_denetle(std::span(&belge, 1)).front());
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
