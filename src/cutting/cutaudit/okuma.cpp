// Reads the tagged entities of a cutting file.
#include "cutting/cutaudit/okuma.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <span>
#include <vector>

#include "base/json.h"
#include "base/os/thread.h"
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

/// Whether the piece keeps the entity's path, which is then read ahead of it.
bool yolu_okunur(const dxffile::Entity& varlik) {
  namespace katman = cutdoc::katman;
  return !varlik.as<dxffile::Text>() && (varlik.layer == katman::BUKUM || varlik.layer == katman::PARCA ||
                                         varlik.layer == katman::KESILMEZ || varlik.layer == katman::DELIK);
}

void parcaya_ekle(const dxffile::Entity& varlik, Points2 noktalar, DenetimParcasi& parca) {
  if (const auto* yazi = varlik.as<dxffile::Text>()) {
    parca.yazilar.push_back(*yazi);
    const bool notu = varlik.layer == cutdoc::katman::BUKUM && !yazi->content.starts_with(cutdoc::BUKUM_OZETI_BASI);
    parca.bukum_notu.push_back(notu);
    parca.etiketli |= !notu;
    return;
  }
  if (varlik.layer == cutdoc::katman::BUKUM) {
    if (noktalar.size() >= 2) parca.bukum_cizgileri.push_back(std::move(noktalar));
    return;
  }
  // A piece that the outline check refused is not cut, but it keeps its place, which is held as any other's.
  const bool kesim = varlik.layer == cutdoc::katman::PARCA || varlik.layer == cutdoc::katman::KESILMEZ;
  if (!kesim && varlik.layer != cutdoc::katman::DELIK) return;
  if (noktalar.size() >= 2) (kesim ? parca.kesim_cizgileri : parca.delik_cizgileri).push_back(std::move(noktalar));
}

/// What one entity's tag says, and its path: each read alone, so that a long file's are read side by side.
struct Okunan {
  enum class Tur { kYok, kLevha, kParca } tur = Tur::kYok;
  LevhaAnahtari levha;
  int sira = 0;
  std::string oid;
  Box2 kutu;  ///< Of a sheet.
  Points2 noktalar;
};

Okunan okunan(const dxffile::Entity& varlik, const Json& etiket) {
  if (!json::truthy(etiket)) return {};
  const Json& tur = json::get(json::as_object(etiket), "t");
  if (tur == "L") {
    Okunan levha{.tur = Okunan::Tur::kLevha, .kutu = levha_kutusu(varlik)};
    levha.levha = levhasi(etiket);
    return levha;
  }
  if (tur != "P") return {};
  Okunan parca{.tur = Okunan::Tur::kParca, .levha = levhasi(etiket), .sira = etiket_sayisi(etiket, "i")};
  parca.oid = etiket_metni(etiket, "o");
  if (yolu_okunur(varlik)) parca.noktalar = dxffile::flatten(varlik, kHassasiyetMm);
  return parca;
}

/// Entities read side by side in pieces of this many.
constexpr std::size_t kYanYanaOkunan = 4096;

/// Gathers the sheets and pieces of a file from its entities, a run of them at a time in file order.
class Toplayici {
 public:
  /// Throws at the first fault, as etiketlileri_oku does.
  void topla(std::span<const dxffile::Entity> varliklar) {
    std::vector<Okunan> okunanlar(varliklar.size());
    const std::size_t parca_sayisi = (varliklar.size() + kYanYanaOkunan - 1) / kYanYanaOkunan;
    // Each piece stops at its first fault, and the fault of the first piece that has one is thrown, as a reading from
    // the first entity to the last would.
    const auto oku = [&](std::size_t parca) {
      // A piece's entities follow each other under one tag, so a tag's text is read once for the run of them.
      Json etiket;
      const std::string* onceki = nullptr;
      for (std::size_t i = parca * kYanYanaOkunan; i < std::min((parca + 1) * kYanYanaOkunan, varliklar.size()); ++i) {
        const std::string* metin = cutdoc::etiket_metni(varliklar[i]);
        if (!metin || !onceki || *metin != *onceki) etiket = cutdoc::etiket_oku(varliklar[i]);
        onceki = metin;
        okunanlar[i] = okunan(varliklar[i], etiket);
      }
    };
    if (parca_sayisi < 2) {
      for (std::size_t parca = 0; parca < parca_sayisi; ++parca) oku(parca);
    } else {
      os::for_each_parallel(parca_sayisi, os::worker_count(), oku);
    }

    for (std::size_t i = 0; i < varliklar.size(); ++i) {
      Okunan& bu = okunanlar[i];
      if (bu.tur == Okunan::Tur::kLevha) {
        dosya_.levhalar.set(bu.levha, bu.kutu);
      } else if (bu.tur == Okunan::Tur::kParca) {
        DenetimParcasi& parca = parcalar_[{bu.levha, bu.sira}];
        parca.levha = std::move(bu.levha);
        parca.oid = std::move(bu.oid);
        parcaya_ekle(varliklar[i], std::move(bu.noktalar), parca);
      }
    }
  }

  KesimDosyasi bitir() && {
    dosya_.parcalar = std::move(parcalar_).values();
    return std::move(dosya_);
  }

 private:
  KesimDosyasi dosya_;
  OrderedMap<std::pair<LevhaAnahtari, int>, DenetimParcasi> parcalar_;
};

/// Entities of a file that is read as it is audited, gathered at a time: enough to be read side by side.
constexpr std::size_t kBirlikteToplanan = 16 * kYanYanaOkunan;

}  // namespace

KesimDosyasi etiketlileri_oku(const dxffile::Document& doc) {
  Toplayici toplayici;
  toplayici.topla(doc.entities);
  return std::move(toplayici).bitir();
}

KesimDosyasi etiketlileri_oku(std::string_view bytes) {
  Toplayici toplayici;
  // A fault in the tags is given only once the file has been read, so that a file that cannot be read fails as such.
  std::exception_ptr hata;
  dxffile::parse_in_runs(bytes, kBirlikteToplanan, [&](std::vector<dxffile::Entity>& varliklar) {
    if (hata) return;
    try {
      toplayici.topla(varliklar);
    } catch (...) {
      hata = std::current_exception();
    }
  });
  if (hata) std::rethrow_exception(hata);
  return std::move(toplayici).bitir();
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
