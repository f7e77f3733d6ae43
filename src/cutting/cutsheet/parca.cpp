// Copies a part's entities to their place, and marks and labels it.
#include "cutting/cutsheet/parca.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "base/cache.h"
#include "base/number.h"
#include "base/text.h"
#include "cutting/cutsheet/bukum_notu.h"
#include "cutting/cutsheet/kaynak.h"
#include "geometry/cutgeom/malzeme.h"
#include "geometry/cutgeom/yerlesim.h"

namespace morvel::cutsheet {
namespace {

using cutdoc::Hiza;
using cutgeom::EtiketYeri;
using dxffile::Document;
namespace katman = cutdoc::katman;

constexpr std::size_t kAdUzunlugu = 40;
constexpr double kAltSatirOrani = 0.65;  // Of the first line's height.
constexpr double kSatirKaldirma = 0.12;  // In line heights, to leave the descenders room.
constexpr std::size_t kSaklananEtiketler = 8192;

/// A part in its turn, before it is moved anywhere.
struct Durus {
  std::shared_ptr<const KaynakCizim> kaynak;  ///< Null without a contour.
  Vec2 ebat;
  bool dondu = false;

  /// From the contour's coordinates, or without one from those of the unturned rectangle, to the box at `konum`.
  cutgeom::NoktaDonusumu donusum(Vec2 konum) const {
    const Box2 dikdortgen{{0, 0}, dondu ? Vec2{ebat.y, ebat.x} : ebat};
    return {kaynak ? kaynak->geometri->kutu : dikdortgen, konum, dondu};
  }
};

Durus durusu(const ParcaBilgisi& parca, const ParcaYeri& yer) {
  auto kaynak = parca.kaynak ? kaynak_cizim(*parca.kaynak) : nullptr;
  if (!kaynak) return {nullptr, yer.ebat, yer.dondu};
  const Vec2 ebat = kaynak->geometri->kutu.size();
  return {std::move(kaynak), yer.dondu ? Vec2{ebat.y, ebat.x} : ebat, yer.dondu};
}

/// False when nothing could be copied.
bool kesimleri_kopyala(Document& doc, const KaynakCizim& kaynak, const ParcaYeri& yer) {
  const auto donusum = cutgeom::matris(*kaynak.geometri, yer.konum.x, yer.konum.y, yer.dondu);
  bool kopyalandi = false;
  for (const auto& [varlik, delik] : kaynak.kesimler) {
    dxffile::Entity* kopya = doc.add_copy(*kaynak.doc, *varlik, donusum);
    if (!kopya) continue;
    kopya->layer = delik ? katman::DELIK : yer.layer_kontur;
    // On our layers the colour tells holes from outlines, so a designer's own colour must not hide it.
    kopya->color.reset();
    kopya->true_color.reset();
    cutdoc::damgala(*kopya, yer.kimlik);
    kopyalandi = true;
  }
  return kopyalandi;
}

/// The outline and the holes of the part at `konum`.
ParcaCizimi malzemesi(const Durus& durus, Vec2 konum, bool dxf) {
  ParcaCizimi cizim{.dxf = dxf};
  if (durus.kaynak) {
    cizim.dis = durus.kaynak->geometri->dis;
    cizim.delikler = durus.kaynak->geometri->delikler;
    const auto donusum = durus.donusum(konum);
    std::ranges::transform(cizim.dis, cizim.dis.begin(), donusum);
    for (Points2& delik : cizim.delikler) std::ranges::transform(delik, delik.begin(), donusum);
  }
  if (!dxf) cizim.dis = Box2{konum, konum + durus.ebat}.corners();
  return cizim;
}

/// The box of a note, turned with it, from the middle of its lower edge.
Points2 not_hatti(const BukumEtiketi& notu) {
  const Vec2 boyuna = Vec2::polar(1, num::radians(notu.aci));
  const Vec2 yukari = boyuna.perpendicular() * (notu.yukseklik * cutgeom::SATIR_ARALIK);
  const Vec2 yarim = boyuna * (cutgeom::metin_genisligi(cutdoc::ascii(notu.metin)) * notu.yukseklik / 2);
  return {notu.konum - yarim, notu.konum + yarim, notu.konum + yarim + yukari, notu.konum - yarim + yukari};
}

/// What the label must keep clear of, in the frame of the part's box at the origin: the bend lines and their notes.
std::vector<Points2> etiket_engelleri(const ParcaCizimi& cizim, Vec2 konum) {
  std::vector<Points2> engeller;
  for (const CizilenBukum& cizgi : cizim.bukum_yan) engeller.push_back({cizgi.bas - konum, cizgi.son - konum});
  for (const Points2& notu : cizim.bukum_notlari) {
    Points2& hat = engeller.emplace_back(notu);
    for (Vec2& nokta : hat) nokta -= konum;
  }
  return engeller;
}

void bukumleri_ciz(Document& doc, const BukumBilgisi& bukum, const Durus& durus, const ParcaYeri& yer,
                   ParcaCizimi& cizim) {
  const auto donusum = durus.donusum(yer.konum);
  const NotZemini zemin{cizim.dis, cizim.delikler};
  for (int no = 0; const BukumCizgisi& cizgi : bukum.cizgiler) {
    const Vec2 bas = donusum(cizgi.bas());
    const Vec2 son = donusum(cizgi.son());
    cutdoc::damgala(doc.add(dxffile::Line{bas, son}, katman::BUKUM), yer.kimlik).linetype = "DASHDOT";
    cizim.bukum_yan.push_back({bas, son, cizgi});

    const auto notu =
        bukum_etiketi(bukum_metni(++no, cizgi, bukum), bas, son, std::min(durus.ebat.x, durus.ebat.y), zemin);
    if (notu) {
      cutdoc::yazi(doc, notu->metin, notu->yukseklik, notu->konum, {Hiza::kAltOrta, katman::BUKUM, notu->aci},
                   yer.kimlik);
      cizim.bukum_notlari.push_back(not_hatti(*notu));
    }
    cizim.bukum_yazi.push_back(notu.has_value());
  }
}

std::vector<std::string> etiket_satirlari(const ParcaBilgisi& parca, const ParcaYeri& yer, Vec2 ebat) {
  std::vector<std::string> satirlar{yer.etiket};
  const std::string ad = text::left(parca.ad, kAdUzunlugu);
  if (yer.olcu_yaz) {
    satirlar.push_back(fmt::format("{} mm {}", ebat_metni(ebat, parca.kalinlik), ad));
  } else if (!ad.empty()) {
    satirlar.push_back(ad);
  }
  if (parca.bukum) satirlar.push_back(bukum_ozeti(*parca.bukum));
  for (std::string& satir : satirlar) satir = cutdoc::etiket_satiri(satir);
  return satirlar;
}

/// The label's place when the part's box starts at the origin. The fit is the costly step of drawing a part, and one
/// serves every piece of it that has the same turn and text.
std::optional<EtiketYeri> etiketi_sigdir(const Durus& durus, bool dxf, const std::vector<std::string>& satirlar,
                                         const std::vector<Points2>& engeller) {
  using Anahtar = std::tuple<std::optional<ContentKey>, std::string, bool, std::vector<std::string>, std::string>;
  static Cache<Anahtar, std::optional<EtiketYeri>> yerler(kSaklananEtiketler);

  if (std::ranges::all_of(satirlar, &std::string::empty)) return std::nullopt;
  const std::string engel_metni = text::join(engeller, ";", [](const Points2& hat) {
    return text::join(hat, " ", [](Vec2 nokta) { return fmt::format("{:.2f},{:.2f}", nokta.x, nokta.y); });
  });
  const Anahtar anahtar{durus.kaynak ? std::optional(durus.kaynak->damga) : std::nullopt,
                        fmt::format("{:.1f}x{:.1f}", durus.ebat.x, durus.ebat.y), durus.dondu, satirlar, engel_metni};
  return yerler.get_or_compute(anahtar, [&] {
    std::vector<double> oranlar(satirlar.size(), kAltSatirOrani);
    oranlar.front() = 1;
    const ParcaCizimi malzeme = malzemesi(durus, {0, 0}, dxf);
    return cutgeom::etiket_yeri(malzeme.dis, malzeme.delikler, satirlar, oranlar, engeller);
  });
}

void etiketi_ciz(Document& doc, const EtiketYeri& etiket, const cutdoc::KesimEtiketi& kimlik) {
  const Vec2 yukari = etiket.aci == 90 ? Vec2{-1, 0} : Vec2{0, 1};
  double ust = etiket.blok().y / 2;
  for (std::size_t sira = 0; sira < etiket.satirlar.size(); ++sira) {
    const std::string& satir = etiket.satirlar[sira];
    const double yukseklik = etiket.h * etiket.oranlar[sira];
    const double aralik = yukseklik * cutgeom::SATIR_ARALIK;
    const Vec2 konum = Vec2{etiket.cx, etiket.cy} + yukari * (ust - aralik / 2 + yukseklik * kSatirKaldirma);
    const char* layer = satir.starts_with(cutdoc::BUKUM_OZETI_BASI) ? katman::BUKUM : katman::YAZI;
    cutdoc::yazi(doc, satir, yukseklik, konum, {Hiza::kOrta, layer, etiket.aci}, kimlik);
    ust -= aralik;
  }
}

}  // namespace

ParcaBilgisi parca_bilgisi(const analiz::SacParca& sac, std::optional<std::filesystem::path> kaynak) {
  return {std::move(kaynak), sac.parca->ad, sac.malzeme.kalinlik, sac.bukumlu() ? &*sac.bukum : nullptr};
}

std::string ebat_metni(Vec2 ebat, std::optional<double> kalinlik) {
  std::string metin = fmt::format("{:.0f} x {:.0f}", ebat.x, ebat.y);
  if (kalinlik.value_or(0) != 0) metin += fmt::format(" x {:g}", *kalinlik);
  return metin;
}

ParcaCizimi parcayi_yerlestir(Document& doc, const ParcaBilgisi& parca, const ParcaYeri& yer) {
  const Durus durus = durusu(parca, yer);
  ParcaCizimi cizim = malzemesi(durus, yer.konum, durus.kaynak && kesimleri_kopyala(doc, *durus.kaynak, yer));
  if (!cizim.dxf) cutdoc::damgala(doc.add_polyline(cizim.dis, true, yer.layer_kontur), yer.kimlik).linetype = "DASHED";
  if (parca.bukum) bukumleri_ciz(doc, *parca.bukum, durus, yer, cizim);

  cizim.etiket =
      etiketi_sigdir(durus, cizim.dxf, etiket_satirlari(parca, yer, durus.ebat), etiket_engelleri(cizim, yer.konum));
  if (cizim.etiket) {
    cizim.etiket->cx += yer.konum.x;
    cizim.etiket->cy += yer.konum.y;
    etiketi_ciz(doc, *cizim.etiket, yer.kimlik);
  }
  return cizim;
}

}  // namespace morvel::cutsheet
