// The matching of two item trees in four passes, and the rows of what one side alone has.
//
// An item's full key is its parent path of ObjektIds with its Pos, its ObjektId and its place among the children of
// its own parent that share the two. Each pass pairs only what the earlier ones left over: the same place; the same
// path and ObjektId (a new position); the same path and Pos (another part there); a top-most leftover whose ObjektId
// is unique on both sides (it moved).
#include "documents/fark/eslestirme.h"

#include <fmt/core.h>
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/os/files.h"

namespace morvel::fark {
namespace detail {

double kg(const Kalem& k) { return k.toplam_kg().value_or(0); }

namespace {

double cocuklarin_kg(const Kalem& k) {
  double toplam = 0;
  for (const Kalem* cocuk : k.cocuklar) toplam += yaprak_kg(*cocuk);
  return toplam;
}

}  // namespace

double yaprak_kg(const Kalem& k) {
  const double cocuklar = cocuklarin_kg(k);
  return cocuklar != 0 ? cocuklar : kg(k);
}

bool agirligi_kendinde(const Kalem& k) { return cocuklarin_kg(k) == 0; }

int alt_sayi(const Kalem& k) {
  int sayi = 0;
  for (const Kalem* cocuk : k.cocuklar) sayi += 1 + alt_sayi(*cocuk);
  return sayi;
}

// Adding zero turns the -0 of a change that weighs nothing into 0, which a spreadsheet would show as "-0".
double dkg(double kg) { return num::round(kg, 2) + 0.0; }

const Kalem& kok(const Bom& bom) {
  if (!bom.kok) throw InvalidValue("Parça listesinde hiç kalem yok.");
  return *bom.kok;
}

std::string dosya_adi(const Bom& bom) {
  const std::string yol = os::to_text(bom.kaynak_dosya);
  const std::size_t bolu = yol.rfind('/');
  return bolu == std::string::npos ? yol : yol.substr(bolu + 1);
}

Baglam::Baglam(const Kalem& k)
    : pos(k.pos),
      objekt_id(k.objekt_id),
      ad(k.ad),
      ebeveyn(k.ebeveyn ? k.ebeveyn->ad : ""),
      yol(k.yol()),
      sinif(sinif_adi(k.sinif)) {}

FarkSatiri Baglam::satir(std::string_view tur, Cell eski, Cell yeni, double delta_kg) const {
  return {tur, pos, objekt_id, ad, std::move(eski), std::move(yeni), ebeveyn, yol, sinif, dkg(delta_kg)};
}

}  // namespace detail

namespace {

using namespace detail;

/// Appends a text to a key so that no two sequences of texts give the same key.
void ekle(std::string& anahtar, std::string_view parca) {
  anahtar += std::to_string(parca.size());
  anahtar += ':';
  anahtar += parca;
}

struct Giris {
  const Kalem* kalem;  ///< The last item of the key.
  std::string tam;     ///< Path, Pos, ObjektId and the place among equal siblings.
  std::string yol_id;  ///< Path and ObjektId.
  std::string yol_pos;
  bool kalan = true;  ///< Not paired yet.
};

/// One side: its items by full key, one entry per key at the place of the first, holding the last.
class Taraf {
 public:
  explicit Taraf(const Bom& bom) {
    for (const Kalem* k : bom.kalemler()) {
      std::string yol;
      if (k->ebeveyn)
        yol = yollar_.at(k->ebeveyn) + [&] {
          std::string oge;
          ekle(oge, k->ebeveyn->objekt_id);
          return oge;
        }();
      yollar_.emplace(k, yol);
      if (k->seviye <= 0) continue;

      std::string yol_id = yol + '|';
      ekle(yol_id, k->objekt_id);
      std::string yol_pos = yol + '#';
      ekle(yol_pos, k->pos);
      std::string kardes = std::to_string(reinterpret_cast<std::uintptr_t>(k->ebeveyn)) + '/';
      ekle(kardes, k->pos);
      ekle(kardes, k->objekt_id);
      const int sira = kardes_sirasi_[kardes]++;
      std::string tam = yol_pos + '|';
      ekle(tam, k->objekt_id);
      tam += '/' + std::to_string(sira);

      anahtarlar_.emplace(k, tam);
      const auto [yer, yeni] = dizin_.try_emplace(tam, girisler.size());
      if (yeni) {
        girisler.push_back({k, std::move(tam), std::move(yol_id), std::move(yol_pos)});
      } else {
        girisler[yer->second].kalem = k;
      }
    }
  }

  /// The entry under a full key that no pass has paired yet.
  Giris* kalan(const std::string& tam) {
    const auto yer = dizin_.find(tam);
    if (yer == dizin_.end() || !girisler[yer->second].kalan) return nullptr;
    return &girisler[yer->second];
  }

  /// Whether an ancestor of `k` has a key that is left over.
  bool ustu_kalan(const Kalem& k) {
    for (const Kalem* ata = k.ebeveyn; ata; ata = ata->ebeveyn) {
      if (const auto anahtar = anahtarlar_.find(ata); anahtar != anahtarlar_.end() && kalan(anahtar->second))
        return true;
    }
    return false;
  }

  /// The leftovers none of whose ancestors is left over, in list order.
  std::vector<Giris*> en_ustler() {
    std::vector<Giris*> ustler;
    for (Giris& giris : girisler) {
      if (giris.kalan && !ustu_kalan(*giris.kalem)) ustler.push_back(&giris);
    }
    return ustler;
  }

  std::vector<Giris> girisler;

 private:
  std::unordered_map<const Kalem*, std::string> yollar_;
  std::unordered_map<const Kalem*, std::string> anahtarlar_;
  std::unordered_map<std::string, int> kardes_sirasi_;
  std::unordered_map<std::string, std::size_t> dizin_;
};

using Cift = std::pair<const Kalem*, const Kalem*>;

/// The leftovers of a side grouped by a key of their entries, each group in list order.
template <class Anahtar>
std::unordered_map<std::string, std::deque<Giris*>> grupla(Taraf& taraf, Anahtar anahtar) {
  std::unordered_map<std::string, std::deque<Giris*>> gruplar;
  for (Giris& giris : taraf.girisler) {
    if (giris.kalan) gruplar[anahtar(giris)].push_back(&giris);
  }
  return gruplar;
}

/// Pairs each old leftover with the first new leftover of its group.
template <class Anahtar, class Kosul>
void grupla_esle(Taraf& eski, Taraf& yeni, Anahtar anahtar, Kosul uygun, std::vector<Cift>& ciftler) {
  auto gruplar = grupla(yeni, anahtar);
  for (Giris& giris : eski.girisler) {
    if (!giris.kalan || !uygun(*giris.kalem)) continue;
    const auto grup = gruplar.find(anahtar(giris));
    if (grup == gruplar.end() || grup->second.empty()) continue;
    Giris* aday = grup->second.front();
    grup->second.pop_front();
    giris.kalan = aday->kalan = false;
    ciftler.emplace_back(giris.kalem, aday->kalem);
  }
}

std::string miktar_metni(const Kalem& k) {
  std::string metin = num::general(k.miktar) + " " + k.birim;
  if (const int alt = alt_sayi(k)) metin += fmt::format(" · {} alt kalem", alt);
  return metin;
}

std::string parca_metni(const Kalem& k) { return k.objekt_id + " rev " + k.rev + " — " + k.ad; }

std::string yol_ya_da_kok(const Kalem& k) {
  std::string yol = k.yol();
  return yol.empty() ? "(kök)" : yol;
}

int sira(const Cell& tur) {
  const auto yer = std::ranges::find(TURLER, tur.text_or_empty());
  return yer == TURLER.end() ? 99 : static_cast<int>(yer - TURLER.begin());
}

void sirala(std::vector<FarkSatiri>& satirlar) {
  std::ranges::stable_sort(satirlar, [](const FarkSatiri& a, const FarkSatiri& b) {
    const int sa = sira(a[kTur]);
    const int sb = sira(b[kTur]);
    if (sa != sb) return sa < sb;
    const std::string ya = a[kYol].text_or_empty(), yb = b[kYol].text_or_empty();
    if (ya != yb) return ya < yb;  // UTF-8 bytes sort as their code points.
    return a[kPos].text_or_empty() < b[kPos].text_or_empty();
  });
}

}  // namespace

std::vector<FarkSatiri> karsilastir(const Bom& eski_bom, const Bom& yeni_bom) {
  Taraf eski(eski_bom);
  Taraf yeni(yeni_bom);
  std::vector<Cift> ciftler;

  for (Giris& giris : eski.girisler) {
    if (Giris* es = yeni.kalan(giris.tam); es && giris.kalan) {
      giris.kalan = es->kalan = false;
      ciftler.emplace_back(giris.kalem, es->kalem);
    }
  }
  const auto her_biri = [](const Kalem&) { return true; };
  grupla_esle(
      eski, yeni, [](const Giris& g) { return g.yol_id; }, her_biri, ciftler);
  std::vector<Cift> parca_no;
  grupla_esle(
      eski, yeni, [](const Giris& g) { return g.yol_pos; }, [](const Kalem& k) { return !k.pos.empty(); }, parca_no);

  std::vector<Cift> tasinan;
  {
    const auto id_gruplari = [](const std::vector<Giris*>& ustler) {
      OrderedMap<std::string, std::vector<Giris*>> gruplar;
      for (Giris* giris : ustler) gruplar[giris->kalem->objekt_id].push_back(giris);
      return gruplar;
    };
    const auto yeniler = id_gruplari(yeni.en_ustler());
    for (const auto& [id, eskiler] : id_gruplari(eski.en_ustler())) {
      const auto es = yeniler.find(id);
      if (eskiler.size() != 1 || !es || es->size() != 1) continue;
      eskiler.front()->kalan = es->front()->kalan = false;
      tasinan.emplace_back(eskiler.front()->kalem, es->front()->kalem);
    }
  }

  std::vector<FarkSatiri> satirlar;
  for (const Giris* giris : eski.en_ustler()) {
    const Kalem& k = *giris->kalem;
    satirlar.push_back(Baglam(k).satir("ÇIKTI", miktar_metni(k), "", -yaprak_kg(k)));
  }
  for (const Giris* giris : yeni.en_ustler()) {
    const Kalem& k = *giris->kalem;
    satirlar.push_back(Baglam(k).satir("EKLENDİ", "", miktar_metni(k), yaprak_kg(k)));
  }
  for (const auto& [a, b] : parca_no) {
    satirlar.push_back(Baglam(*b).satir("PARÇA NO", parca_metni(*a), parca_metni(*b), yaprak_kg(*b) - yaprak_kg(*a)));
    ciftler.emplace_back(a, b);
  }
  for (const auto& [a, b] : tasinan) {
    satirlar.push_back(Baglam(*b).satir("TAŞINDI", yol_ya_da_kok(*a), yol_ya_da_kok(*b)));
    ciftler.emplace_back(a, b);
  }
  // The product's own row changes too, its name, revision and documents: two lists of one product pair their roots. The
  // roots of two products are no revision of each other, which the summary says.
  if (eski_bom.kok && yeni_bom.kok && eski_bom.kok->objekt_id == yeni_bom.kok->objekt_id)
    ciftler.insert(ciftler.begin(), {eski_bom.kok, yeni_bom.kok});
  for (const auto& [a, b] : ciftler) alan_farklari(*a, *b, satirlar);
  cizim_farklari(eski_bom, yeni_bom, ciftler, satirlar);
  sirala(satirlar);
  return satirlar;
}

}  // namespace morvel::fark
