// The audit of one cutting file.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>

#include "base/append.h"
#include "base/geometry.h"
#include "base/order.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutaudit/okuma.h"
#include "cutting/cutaudit/saklama.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutverify/cokgen.h"
#include "geometry/cutgeom/malzeme.h"
#include "geometry/rasterfit/cokgen.h"

namespace morvel::cutaudit {
namespace {

using cutverify::Seviye;
using enum Seviye;
using Satirlar = std::vector<DenetimSatiri>;

constexpr double kKapanmaMm = 0.05;     // Between the ends of an entity that is closed by itself.
constexpr double kZincirlemeMm = 0.6;   // Between the ends of entities that follow each other.
constexpr double kKapsamaOrani = 0.98;  // Of the width and height of a piece's entities, which its outline must span.
constexpr std::size_t kAlintiUzunlugu = 30;

/// A piece with the outlines and the holes that its entities form: one outline, or each of the rings that stand
/// apart where its drawing holds several parts.
struct KonturluParca {
  const DenetimParcasi* parca;
  std::vector<Points2> dislar;
  std::vector<Points2> delikler;
};

DenetimSatiri satir(Seviye seviye, const DenetimParcasi& parca, const char* kontrol, std::string aciklama) {
  return {seviye, parca.levha.first, parca.levha.second, parca.oid, kontrol, std::move(aciklama)};
}

/// The lines that are closed by themselves, then the rings that the others form together.
std::vector<Points2> halkalar(std::span<const Points2> cizgiler) {
  std::vector<Points2> kapalilar;
  std::vector<Points2> aciklar;
  for (const Points2& cizgi : cizgiler) {
    const bool kapali = cizgi.size() >= 3 && cizgi.front().distance(cizgi.back()) < kKapanmaMm;
    (kapali ? kapalilar : aciklar).push_back(cizgi);
  }
  append(kapalilar, rasterfit::zincirle(aciklar, kZincirlemeMm));
  return kapalilar;
}

/// How far the loneliest end of the lines is from any other end.
double en_buyuk_aciklik(std::span<const Points2> cizgiler) {
  Points2 uclar;
  for (const Points2& cizgi : cizgiler) uclar.insert(uclar.end(), {cizgi.front(), cizgi.back()});
  double aciklik = 0;
  for (const Vec2& uc : uclar) {
    double en_yakin = kInfinity;
    for (const Vec2& diger : uclar) {
      if (&diger != &uc) en_yakin = std::min(en_yakin, uc.distance(diger));
    }
    aciklik = std::max(aciklik, en_yakin);
  }
  return aciklik;
}

bool kapsar(const Box2& kutu, const Box2& tumu) {
  return kutu.width() >= kKapsamaOrani * tumu.width() && kutu.height() >= kKapsamaOrani * tumu.height();
}

/// The rings that lie inside no other, largest first.
std::vector<Points2> distakiler(std::vector<Points2> adaylar) {
  std::ranges::stable_sort(adaylar, std::greater<>{}, [](const Points2& aday) { return geom::area(aday); });
  std::vector<Points2> dislar;
  for (Points2& aday : adaylar) {
    const auto icinde = [&](const Points2& dis) { return geom::inside(aday.front(), dis); };
    if (std::ranges::none_of(dislar, icinde)) dislar.push_back(std::move(aday));
  }
  return dislar;
}

/// The largest ring of a piece that has cut lines. Where it does not stand for the whole piece, the rings that stand
/// apart, each an outline of its own, so that a gap is measured between outlines, not boxes; where those do not
/// cover the piece either, or no ring closes, something that covers it.
std::vector<Points2> dis_konturlar(const DenetimParcasi& parca, Satirlar& satirlar) {
  Points2 tum_noktalar;
  for (const Points2& cizgi : parca.kesim_cizgileri) append(tum_noktalar, cizgi);

  std::vector<Points2> dislar = distakiler(halkalar(parca.kesim_cizgileri));
  if (dislar.empty()) {
    satirlar.push_back(
        satir(kUyari, parca, "KONTUR",
              fmt::format("kaynak DXF dış hattı kapalı değil (en büyük açıklık {:.2f} mm) — CAM'de kontur kapatılmalı",
                          en_buyuk_aciklik(parca.kesim_cizgileri))));
    return {rasterfit::dis_bukey_zarf(tum_noktalar)};
  }
  const Box2 tumu = Box2::of(tum_noktalar);
  if (kapsar(Box2::of(dislar.front()), tumu)) return {std::move(dislar.front())};
  Box2 kutu;
  for (const Points2& dis : dislar) kutu.add(Box2::of(dis));
  if (kapsar(kutu, tumu)) {
    satirlar.push_back(
        satir(kUyari, parca, "KONTUR",
              fmt::format("dış hat tek zincir değil: {} ayrı dış hat ayrı ayrı denetlendi", dislar.size())));
    return dislar;
  }
  satirlar.push_back(satir(kUyari, parca, "KONTUR", "dış hat tek zincir değil; kutu kontrolü yapıldı"));
  return {tumu.corners()};
}

Box2 kutusu(const KonturluParca& konturlu) {
  Box2 kutu;
  for (const Points2& dis : konturlu.dislar) kutu.add(Box2::of(dis));
  return kutu;
}

bool malzemede(Vec2 nokta, const KonturluParca& konturlu) {
  return std::ranges::any_of(
      konturlu.dislar, [&](const Points2& dis) { return cutgeom::nokta_malzemede(nokta, dis, konturlu.delikler); });
}

/// Pieces from which a file's are audited side by side, each with its findings, which are then listed in their order.
constexpr std::size_t kYanYanaParca = 16;

void her_parca(std::size_t sayi, const std::function<void(std::size_t)>& is) {
  if (sayi < kYanYanaParca) {
    for (std::size_t i = 0; i < sayi; ++i) is(i);
  } else {
    os::for_each_parallel(sayi, os::worker_count(), is);
  }
}

std::vector<KonturluParca> konturlari_kur(std::span<const DenetimParcasi> parcalar, Satirlar& satirlar) {
  std::vector<std::optional<KonturluParca>> kurulan(parcalar.size());
  std::vector<Satirlar> bulunan(parcalar.size());
  her_parca(parcalar.size(), [&](std::size_t i) {
    const DenetimParcasi& parca = parcalar[i];
    if (parca.kesim_cizgileri.empty()) {
      bulunan[i].push_back(
          satir(kHata, parca, "KONTUR", "parçanın dış kesim konturu yok (yalnız iç kontur/yazı çizilmiş)"));
    } else {
      kurulan[i] = KonturluParca{&parca, dis_konturlar(parca, bulunan[i]), halkalar(parca.delik_cizgileri)};
    }
  });
  std::vector<KonturluParca> konturlular;
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    append(satirlar, std::move(bulunan[i]));
    if (kurulan[i]) konturlular.push_back(std::move(*kurulan[i]));
  }
  return konturlular;
}

/// A line of the label that lies on a bend line or on a bend's note, beyond the tolerance of the drawing check.
void bukumlerin_uzerindekiler(const DenetimParcasi& parca, Satirlar& satirlar) {
  std::vector<Points2> bukumler = parca.bukum_cizgileri;
  for (std::size_t i = 0; i < parca.yazilar.size(); ++i) {
    if (!parca.bukum_notu[i]) continue;
    const std::array<Vec2, 4> koseler = yazi_koseleri(parca.yazilar[i]);
    bukumler.emplace_back(koseler.begin(), koseler.end());
  }
  for (std::size_t i = 0; i < parca.yazilar.size(); ++i) {
    if (parca.bukum_notu[i]) continue;
    const std::array<Vec2, 4> koseler = yazi_koseleri(parca.yazilar[i]);
    const Box2 kutu = Box2::of(koseler).grown(-cutverify::TOLERANS_MM);
    const bool uzerinde = std::ranges::any_of(
        bukumler, [&](const Points2& cizgi) { return geom::polyline_meets_box(cizgi, cizgi.size() > 2, kutu); });
    if (uzerinde) {
      satirlar.push_back(satir(kUyari, parca, "YAZI",
                               fmt::format("'{}' büküm çizgisinin ya da büküm yazısının üzerinde",
                                           text::left(parca.yazilar[i].content, kAlintiUzunlugu))));
    }
  }
}

void yazilari_denetle(const KonturluParca& konturlu, Satirlar& satirlar) {
  const DenetimParcasi& parca = *konturlu.parca;
  const std::string numara = cutdoc::dxf_metni(cutdoc::etiket_satiri(parca.oid));
  // A bend note names its bend and not the part, so a part with notes alone is one whose label found no room.
  if (!parca.etiketli) {
    satirlar.push_back(satir(kUyari, parca, "YAZI", "parça üzerinde yazı yok"));
  } else if (std::ranges::none_of(parca.yazilar,
                                  [&](const auto& yazi) { return text::contains(yazi.content, numara); })) {
    satirlar.push_back(satir(kHata, parca, "YAZI", "parça numarası yazılmamış"));
  }
  for (const dxffile::Text& yazi : parca.yazilar) {
    const auto disari =
        std::ranges::count_if(yazi_koseleri(yazi), [&](Vec2 kose) { return !malzemede(kose, konturlu); });
    if (disari == 0) continue;
    satirlar.push_back(satir(kHata, parca, "YAZI",
                             fmt::format("'{}' malzeme dışına taşıyor ({} köşe, h={:.1f})",
                                         text::left(yazi.content, kAlintiUzunlugu), disari, yazi.height)));
  }
  bukumlerin_uzerindekiler(parca, satirlar);
}

void parcayi_denetle(const KonturluParca& konturlu, const KesimDosyasi& dosya, double kenar, Satirlar& satirlar) {
  const Box2* levha = dosya.levhalar.find(konturlu.parca->levha);
  if (!levha) {
    satirlar.push_back(satir(kHata, *konturlu.parca, "LEVHA", "parçanın levhası dosyada yok"));
    return;
  }
  if (cutverify::kenar_payini_asar(kutusu(konturlu), *levha, kenar)) {
    satirlar.push_back(satir(kHata, *konturlu.parca, "SINIR", "parça levha kenar payı dışına taşıyor"));
  }
  yazilari_denetle(konturlu, satirlar);
}

void ciftleri_denetle(std::span<const KonturluParca> konturlular, double bosluk, Satirlar& satirlar) {
  /// The outlines of the pieces on one sheet, each with the piece that it is of.
  struct Levhadakiler {
    std::vector<const DenetimParcasi*> parcalar;
    std::vector<std::span<const Vec2>> konturlar;
  };
  OrderedMap<LevhaAnahtari, Levhadakiler> levhalar;
  for (const KonturluParca& konturlu : konturlular) {
    Levhadakiler& levha = levhalar[konturlu.parca->levha];
    for (const Points2& dis : konturlu.dislar) {
      levha.parcalar.push_back(konturlu.parca);
      levha.konturlar.emplace_back(dis);
    }
  }
  for (const auto& [anahtar, levha] : levhalar) {
    // Of two pieces, the first fault found between their outlines: an overlap, or else the narrowest gap.
    OrderedMap<std::pair<const DenetimParcasi*, const DenetimParcasi*>, cutverify::YakinCift> ciftler;
    for (const cutverify::YakinCift& cift : cutverify::yakin_ciftler(levha.konturlar, bosluk)) {
      const auto ikili = std::pair{levha.parcalar[cift.ilk], levha.parcalar[cift.ikinci]};
      if (ikili.first == ikili.second) continue;
      auto [yer, yeni] = ciftler.try_emplace(ikili, cift);
      if (!yeni && !yer->second.ust_uste && (cift.ust_uste || cift.mesafe < yer->second.mesafe)) yer->second = cift;
    }
    for (const auto& [parcalar, cift] : ciftler) {
      const DenetimParcasi& parca = *parcalar.first;
      const std::string& komsu = parcalar.second->oid;
      satirlar.push_back(cift.ust_uste ? satir(kHata, parca, "ÇAKIŞMA", komsu + " ile üst üste")
                                       : satir(kHata, parca, "BOŞLUK",
                                               fmt::format("{} ile {:.1f} mm (< {:g})", komsu, cift.mesafe, bosluk)));
    }
  }
}

void adetleri_denetle(std::span<const DenetimParcasi> parcalar, const Adetler& beklenenler, Satirlar& satirlar) {
  const auto ekle = [&](const std::pair<std::string, std::string>& anahtar, std::string aciklama) {
    satirlar.push_back({kHata, anahtar.first, {}, anahtar.second, "ADET", std::move(aciklama)});
  };
  Adetler bulunanlar;
  for (const DenetimParcasi& parca : parcalar) ++bulunanlar[{parca.levha.first, parca.oid}];
  for (const auto& [anahtar, beklenen] : beklenenler) {
    const int bulunan = bulunanlar.value_or(anahtar, 0);
    if (bulunan != beklenen) ekle(anahtar, fmt::format("beklenen {}, dosyada {}", beklenen, bulunan));
  }
  for (const auto& [anahtar, bulunan] : bulunanlar) {
    if (!beklenenler.contains(anahtar)) ekle(anahtar, fmt::format("BOM'da olmayan parça dosyada ({} adet)", bulunan));
  }
}

}  // namespace

Satirlar dosyayi_denetle(const std::filesystem::path& dosya, double kenar, double bosluk,
                         const std::optional<Adetler>& beklenen) {
  return cizimi_denetle(dxffile::read(dosya), kenar, bosluk, beklenen);
}

Satirlar cizimi_denetle(dxffile::Document okunan, double kenar, double bosluk, const std::optional<Adetler>& beklenen) {
  const KesimDosyasi icerik = etiketlileri_oku(okunan);
  // The audit holds what it read of the drawing, which a long file takes a while to let go: it does so meanwhile.
  const auto birakilan = os::in_parallel([okunan = std::move(okunan)]() mutable { okunan = {}; });
  return icerigi_denetle(icerik, kenar, bosluk, beklenen);
}

Satirlar icerigi_denetle(const KesimDosyasi& icerik, double kenar, double bosluk,
                         const std::optional<Adetler>& beklenen) {
  Satirlar satirlar;
  const auto konturlular = konturlari_kur(icerik.parcalar, satirlar);
  std::vector<Satirlar> parcalarin(konturlular.size());
  her_parca(konturlular.size(), [&](std::size_t i) { parcayi_denetle(konturlular[i], icerik, kenar, parcalarin[i]); });
  for (Satirlar& parcanin : parcalarin) append(satirlar, std::move(parcanin));
  ciftleri_denetle(konturlular, bosluk, satirlar);
  if (beklenen) adetleri_denetle(icerik.parcalar, *beklenen, satirlar);
  return satirlar;
}

}  // namespace morvel::cutaudit
