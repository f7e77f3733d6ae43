// The solids of a STEP file, each recognised as a tube or a plate, and their weights.
#include "geometry/sheetgeom/sheetgeom.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <numbers>
#include <unordered_set>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "geometry/sheetgeom/saklama.h"
#include "geometry/sheetgeom/tanima.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/step.h"
#include "intake/step/urun_sekli.h"

namespace morvel::sheetgeom {
namespace {

bool sekil_temsili_mi(std::string_view tip) {
  return tip == "ADVANCED_BREP_SHAPE_REPRESENTATION" || tip == "SHAPE_REPRESENTATION" ||
         tip == "MANIFOLD_SURFACE_SHAPE_REPRESENTATION";
}

/// CAD programs append the body's number to the name, after a hyphen.
std::string temsil_adi(const step::Varlik& temsil) {
  const std::vector<std::string> ad = step::dizeler(step::nitelikler(temsil.param).front());
  if (ad.empty()) return fmt::format("#{}", temsil.no);
  return text::trim(std::string_view(ad.front()).substr(0, ad.front().rfind('-')));
}

constexpr std::string_view HACIM_BULUNAMADI = "yüzlerinin sardığı hacim bulunamadı";

/// One solid: its facts where it is a tube or a plate, with what its reading could not vouch for noted in `ok`. One
/// that cannot be measured does not cost the others their facts.
std::optional<SacGeometri> tani(const Okuyucu& ok, VarlikNo kati, const std::string& ad, std::optional<double> k) try {
  const Yuzler okunan = yuzler(ok, kati_yuzleri(ok, kati));
  // A shell rolled through part of a turn has a tube's two long walls.
  std::optional<SacGeometri> sac = kabuk(ad, okunan, k);
  if (!sac) sac = boru(ad, okunan);
  if (!sac) sac = levha(ad, okunan, k);
  if (!okunan.hacim) ok.kusur(std::string(HACIM_BULUNAMADI));
  if (sac && sac->tur == KatiTuru::sac && !(sac->alan_mm2 > 0))
    ok.kusur(fmt::format("açınım alanı {:.0f} mm², pozitif değil", sac->alan_mm2));
  return sac;
} catch (const Error& hata) {
  ok.hasar(hata.what());
  return std::nullopt;
}

/// The solids of a shape representation that are read; any other kind of solid is noted under the name.
std::vector<VarlikNo> kati_kayitlari(const Okuyucu& ok, const step::Varlik& temsil,
                                     std::unordered_set<VarlikNo>& gorulen) {
  std::vector<VarlikNo> sonuc;
  for (const VarlikNo ref : step::refler(temsil.param)) {
    const std::string_view tip = ok.tip(ref);
    if (tip == "MANIFOLD_SOLID_BREP") sonuc.push_back(ref);
    if (tip == "MANIFOLD_SOLID_BREP" || tip == "BREP_WITH_VOIDS") gorulen.insert(ref);
    if (tip == "BREP_WITH_VOIDS" || tip == "FACETED_BREP") ok.kusur(fmt::format("#{} {} katısı okunmadı", ref, tip));
    // The items that an advanced B-rep representation may hold; anything else is a damaged name.
    const bool gecerli =
        text::is_one_of(tip, {"", "MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS", "MAPPED_ITEM", "AXIS2_PLACEMENT_3D"}) ||
        tip.find('(') != std::string_view::npos;
    if (temsil.tip == "ADVANCED_BREP_SHAPE_REPRESENTATION" && !gecerli)
      ok.hasar(fmt::format("#{} temsilinde bilinmeyen öğe: {}", temsil.no, tip));
  }
  return sonuc;
}

/// A solid that no representation read holds, as one whose representation's type name was damaged, would be lost
/// without a word.
std::vector<std::string> okunmayan_katilar(const step::VarlikTablosu& tablo,
                                           const std::unordered_set<VarlikNo>& okunan) {
  std::vector<std::string> sonuc;
  for (const step::Varlik& kati : tablo) {
    if ((kati.tip == "MANIFOLD_SOLID_BREP" || kati.tip == "BREP_WITH_VOIDS") && !okunan.contains(kati.no))
      sonuc.push_back(fmt::format("#{}: {} katısı okunan bir şekil temsilinde değil", kati.no, kati.tip));
  }
  return sonuc;
}

}  // namespace

std::string_view yon_metni(BukumYonu yon) { return yon == BukumYonu::yukari ? "UP" : "DOWN"; }

double SacGeometri::kg(double yogunluk) const {
  if (tur == KatiTuru::sac) return alan_mm2 * kalinlik * yogunluk;
  const std::vector<std::string> olculer = text::split(kesit, "x");
  if (olculer.size() != 2) throw InvalidValue("Boru kesiti okunamadı: {}", kesit);
  const double cap = num::to_real(olculer[0]);
  const double et = num::to_real(olculer[1]);
  return std::numbers::pi * (cap - et) * et * uzunluk * yogunluk;
}

namespace {

/// Of a file's damage, kayit_hasarlari tells this many and counts the rest.
constexpr std::size_t GOSTERILEN_HASAR = 6;

/// The damage of a table as kayit_hasarlari tells it.
std::vector<std::string> tablo_hasarlari(const step::Hasarlar& hasarlar) {
  std::vector<std::string> sonuc;
  for (const step::DosyaHasari& hasar : hasarlar.ilkler) sonuc.push_back(hasar.metin);
  if (hasarlar.toplam > sonuc.size()) sonuc.push_back(fmt::format("ve {} kusur daha", hasarlar.toplam - sonuc.size()));
  return sonuc;
}

/// The solids of a file in groups, each under its name: the representations that hold a group's solids.
struct KatiGrubu {
  std::string ad;
  std::vector<VarlikNo> temsiller;
};

/// The groups of katilari_oku: each representation under its own name.
std::vector<KatiGrubu> temsil_gruplari(const step::VarlikTablosu& tablo) {
  std::vector<KatiGrubu> sonuc;
  for (const step::Varlik& temsil : tablo) {
    if (sekil_temsili_mi(temsil.tip)) sonuc.push_back({temsil_adi(temsil), {temsil.no}});
  }
  return sonuc;
}

/// The groups of urun_katilari_oku: the representations of each product definition's shape under its key, and last
/// those of no product's shape under the empty text.
std::vector<KatiGrubu> urun_gruplari(const step::VarlikTablosu& tablo,
                                     const OrderedMap<VarlikNo, step::UrunSekli>& sekiller) {
  std::vector<KatiGrubu> sonuc;
  std::unordered_set<VarlikNo> urunlerin;
  for (const auto& [tanim, sekil] : sekiller) {
    sonuc.push_back({urun_anahtari(tanim), sekil.temsiller});
    urunlerin.insert(sekil.temsiller.begin(), sekil.temsiller.end());
  }
  KatiGrubu sahipsiz;
  for (const step::Varlik& temsil : tablo) {
    if (sekil_temsili_mi(temsil.tip) && !urunlerin.contains(temsil.no)) sahipsiz.temsiller.push_back(temsil.no);
  }
  if (!sahipsiz.temsiller.empty()) sonuc.push_back(std::move(sahipsiz));
  return sonuc;
}

/// Measures the solids of the groups, so that one reading of the file is read and digested once. Of several solids
/// under one name the first recognised one counts. The damage of the file is scanned beside the solids.
KatiOkumasi gruplarin_katilari(const std::shared_ptr<const step::VarlikTablosu>& okunan,
                               const std::vector<KatiGrubu>& gruplar, std::optional<double> k) {
  step::HasarTaramasi hasar_taramasi(okunan, GOSTERILEN_HASAR);
  const step::VarlikTablosu& tablo = *okunan;
  const Okuyucu ok(tablo);
  KatiOkumasi sonuc;
  OrderedMap<std::string, Kusurlar> kusurlar;
  std::unordered_set<VarlikNo> okunan_katilar;
  for (const KatiGrubu& grup : gruplar) {
    for (const VarlikNo temsil_no : grup.temsiller) {
      const step::Varlik* temsil = tablo.bul(temsil_no);
      if (!temsil || !sekil_temsili_mi(temsil->tip)) continue;
      for (const VarlikNo kati : kati_kayitlari(ok, *temsil, okunan_katilar)) {
        std::optional<SacGeometri> okunan = tani(ok, kati, grup.ad, k);
        kusurlar[grup.ad].ekle(ok.kusurlari_al());
        std::optional<SacGeometri>& kayit = sonuc.katilar[grup.ad];
        if (!kayit) kayit = std::move(okunan);
      }
      if (const Kusurlar temsilin = ok.kusurlari_al(); !temsilin.empty()) {
        kusurlar[grup.ad].ekle(temsilin);
        sonuc.katilar[grup.ad];
      }
    }
  }
  for (const auto& [ad, adin] : kusurlar) {
    if (adin.empty()) continue;
    const bool yalniz_hacim = adin.fazla == 0 && adin.nedenler.size() == 1 && adin.nedenler[0] == HACIM_BULUNAMADI;
    sonuc.kefilsiz[ad] = {.neden = kusur_metni(adin), .hasar = adin.hasar, .yalniz_hacim = yalniz_hacim};
  }
  sonuc.hasarlar = tablo_hasarlari(hasar_taramasi.al());
  std::ranges::move(okunmayan_katilar(tablo, okunan_katilar), std::back_inserter(sonuc.hasarlar));
  return sonuc;
}

KatiOkumasi tablonun_katilari(const std::shared_ptr<const step::VarlikTablosu>& tablo, std::optional<double> k) {
  return gruplarin_katilari(tablo, temsil_gruplari(*tablo), k);
}

}  // namespace

KatiOkumasi katilari_oku(const std::filesystem::path& dosya, std::optional<double> k) {
  return tablonun_katilari(step::varliklar_oku(dosya), k);
}

std::string urun_anahtari(VarlikNo tanim) { return fmt::format("#{}", tanim); }

UrunKatilari urun_katilari_oku(const std::filesystem::path& dosya, std::optional<double> k) {
  const auto tablo = step::varliklar_oku(dosya);
  const OrderedMap<VarlikNo, step::UrunSekli> sekiller = step::urun_sekilleri(*tablo);
  UrunKatilari sonuc{.okuma = gruplarin_katilari(tablo, urun_gruplari(*tablo, sekiller), k)};
  // In a file that holds no product at all, its solids are the file's one part.
  if (sekiller.empty()) return sonuc;
  for (const VarlikNo kati : step::sahipsiz_katilar(*tablo, sekiller)) {
    sonuc.sahipsizler.push_back(fmt::format("#{} {}", kati, tablo->tip(kati)));
  }
  return sonuc;
}

std::vector<std::string> kayit_hasarlari(const std::filesystem::path& dosya) {
  return tablo_hasarlari(step::hasarlar(*step::varliklar_oku(dosya), GOSTERILEN_HASAR));
}

ModelKatilari modeli_oku(const std::filesystem::path& dosya, std::optional<double> k, const ModelTanigi& tanik) {
  const auto tablo = step::varliklar_oku(dosya);
  KatiOkumasi okunan = tablonun_katilari(tablo, k);
  // A file with no record at all is no model, rather than a damaged one: it gives nothing, as before.
  if (tablo->size() == 0) return {};
  if (!okunan.hasarlar.empty()) return {.hasar = okunan.hasarlar.front()};
  // What a lone STEP file of the model would ask the kernel about, the list asks about too.
  const bool yetmez = std::ranges::any_of(okunan.katilar, [&](const auto& kati) {
    return !yuzler_yetmez(kati.second, okunan.kefilsiz.find(kati.first)).empty();
  });
  if (std::optional<ModelKatilari> okunan = tanik ? tanik(dosya, yetmez) : std::nullopt) {
    if (okunan->hasar) okunan->katilar = {};
    return *std::move(okunan);
  }
  ModelKatilari sonuc;
  for (auto& [ad, kati] : okunan.katilar) {
    const Kefilsiz* kefilsiz = okunan.kefilsiz.find(ad);
    if (kefilsiz && kefilsiz->hasar) {
      if (!sonuc.hasar) sonuc.hasar = ad.empty() ? kefilsiz->neden : ad + ": " + kefilsiz->neden;
      continue;
    }
    if (!kefilsiz) sonuc.katilar.try_emplace(ad, std::move(kati));
  }
  if (sonuc.hasar) sonuc.katilar = {};
  return sonuc;
}

Katilar katilar(const std::filesystem::path& dosya, std::optional<double> k) {
  return std::move(katilari_oku(dosya, k).katilar);
}

}  // namespace morvel::sheetgeom
