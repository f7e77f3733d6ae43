// The check of one part: its paths joined into rings at the laser's own tolerance, then the rings held to each other.
#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "base/append.h"
#include "base/geometry.h"
#include "base/order.h"
#include "base/ordered_map.h"
#include "base/point_grid.h"
#include "base/rings.h"
#include "cutting/hatdenetim/hatdenetim.h"
#include "cutting/hatdenetim/yollar.h"

namespace morvel::hatdenetim {
namespace {

// Chords stray from curves by a fifth of the tolerance, so that what they show of two paths is what the paths are.
constexpr double kKirisMm = KAPANMA_MM / 5;

std::string yer_metni(Vec2 yer) { return fmt::format("({:.2f}, {:.2f})", yer.x, yer.y); }

/// The faults of one kind: how many, and where the first is.
class Sayac {
 public:
  void ekle(Vec2 yer) {
    if (sayi_++ == 0) ilk_ = yer;
  }
  /// "kesim yolu kapanmıyor (12.30, 4.00)", or "kesim yolu kapanmıyor: 3 yerde, ilki (12.30, 4.00)".
  void bildir(std::vector<Hata>& hatalar, std::string_view mesaj) const {
    if (sayi_ == 1) hatalar.push_back({ilk_, fmt::format("{} {}", mesaj, yer_metni(ilk_)), std::string(mesaj)});
    if (sayi_ > 1) {
      hatalar.push_back(
          {ilk_, fmt::format("{}: {} yerde, ilki {}", mesaj, sayi_, yer_metni(ilk_)), std::string(mesaj)});
    }
  }

 private:
  int sayi_ = 0;
  Vec2 ilk_;
};

/// Where an entity is that has no path of its own.
Vec2 yeri(const dxffile::Entity& varlik) {
  if (const auto* yazi = varlik.as<dxffile::Text>()) return yazi->position;
  if (const auto* dolgu = varlik.as<dxffile::Solid>()) return dolgu->corners.front();
  if (const auto* blok = varlik.as<dxffile::Insert>()) return blok->placement.origin;
  if (const auto* nokta = varlik.as<dxffile::Point>()) return nokta->location;
  if (const auto* diger = varlik.as<dxffile::Other>(); diger && !diger->extent.empty()) return diger->extent.front();
  return {};
}

bool egri_mi(const dxffile::Entity& varlik) {
  const auto* cizgi = varlik.as<dxffile::Polyline>();
  return varlik.as<dxffile::Line>() || varlik.as<dxffile::Arc>() || varlik.as<dxffile::Circle>() ||
         varlik.as<dxffile::Ellipse>() || varlik.as<dxffile::Spline>() ||
         (cizgi && cizgi->kind == dxffile::Polyline::Kind::planar);
}

/// A ring, and the layer of the paths that make it.
struct Halka {
  Points2 noktalar;
  std::string_view katman;
};

/// Joins the open paths end to end. Ends are one node when they lie within the tolerance; a node that is not met by
/// exactly two ends is no part of a ring, and its paths are left out of the rings.
class Dugumler {
 public:
  Dugumler(std::vector<Points2> yollar, std::vector<std::string_view> katmanlar)
      : yollar_(std::move(yollar)), katmanlar_(std::move(katmanlar)) {
    PointGrid<Vec2> uclar(KAPANMA_MM);
    for (const Points2& yol : yollar_) {
      uclar.add(yol.front());
      uclar.add(yol.back());
    }
    kok_.resize(uclar.size());
    std::iota(kok_.begin(), kok_.end(), std::size_t{0});
    for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
      for (const std::size_t diger : uclar.within(uclar[uc], KAPANMA_MM)) {
        if (uclar[uc].distance(uclar[diger]) < KAPANMA_MM) kok_[bul(uc)] = bul(diger);
      }
    }
    for (std::size_t uc = 0; uc < kok_.size(); ++uc) dugumdekiler_[bul(uc)].push_back(uc);
    for (const auto& [dugum, uclari] : dugumdekiler_) {
      const Vec2 yer = uclar[uclari.front()];
      if (uclari.size() == 1) acik_uclar.ekle(yer);
      if (uclari.size() > 2) dallar.ekle(yer);
    }
  }

  /// The rings that the paths make where every node on the way has two ends.
  std::vector<Halka> halkalar() {
    std::vector<Halka> sonuc;
    std::vector<bool> alindi(yollar_.size());
    for (std::size_t ilk = 0; ilk < yollar_.size(); ++ilk) {
      if (alindi[ilk]) continue;
      if (auto halka = yuru(ilk, alindi)) sonuc.push_back(std::move(*halka));
    }
    return sonuc;
  }

  Sayac acik_uclar;
  Sayac dallar;

 private:
  std::size_t bul(std::size_t uc) {
    while (kok_[uc] != uc) uc = kok_[uc] = kok_[kok_[uc]];
    return uc;
  }

  /// The other end at the node of `uc`, when the node has just two.
  std::optional<std::size_t> karsi(std::size_t uc) {
    const auto& uclari = dugumdekiler_.at(bul(uc));
    if (uclari.size() != 2) return std::nullopt;
    return uclari[0] == uc ? uclari[1] : uclari[0];
  }

  /// The ring through path `ilk`, walked from its first point on; none when it meets a node without two ends.
  std::optional<Halka> yuru(std::size_t ilk, std::vector<bool>& alindi) {
    Halka halka{{}, katmanlar_[ilk]};
    std::size_t giris = 2 * ilk;  // Paths are entered at an end: 2k at their first point, 2k + 1 at their last.
    for (std::size_t adim = 0; adim <= yollar_.size(); ++adim) {
      const std::size_t yol = giris / 2;
      alindi[yol] = true;
      const Points2& noktalar = yollar_[yol];
      const std::size_t atla = halka.noktalar.empty() ? 0 : 1;  // The node's point is there already.
      if (giris % 2 == 0) {
        halka.noktalar.insert(halka.noktalar.end(), noktalar.begin() + atla, noktalar.end());
      } else {
        halka.noktalar.insert(halka.noktalar.end(), noktalar.rbegin() + atla, noktalar.rend());
      }
      const auto sonraki = karsi(giris % 2 == 0 ? giris + 1 : giris - 1);
      if (!sonraki) return std::nullopt;
      if (*sonraki == 2 * ilk) {
        halka.noktalar.pop_back();
        return halka;
      }
      if (alindi[*sonraki / 2]) return std::nullopt;
      giris = *sonraki;
    }
    return std::nullopt;
  }

  std::vector<Points2> yollar_;
  std::vector<std::string_view> katmanlar_;
  std::vector<std::size_t> kok_;
  OrderedMap<std::size_t, std::vector<std::size_t>> dugumdekiler_;
};

/// The rings simple and apart, the largest on the outline's layer and the others inside it on another.
void halkalari_denetle(const std::vector<Halka>& halkalar, std::string_view dis_katman, std::vector<Hata>& hatalar) {
  std::vector<Points2> noktalar;
  for (const Halka& halka : halkalar) noktalar.push_back(halka.noktalar);
  const geom::RingFaults bulunan = geom::ring_faults(noktalar, KAPANMA_MM);
  Sayac kesisen;
  Sayac sivri;
  Sayac degen;
  for (const geom::RingFault& hata : bulunan.faults) {
    using enum geom::RingFault::Kind;
    (hata.kind == crossing ? kesisen : hata.kind == spike ? sivri : degen).ekle(hata.at);
  }
  kesisen.bildir(hatalar, "kesim yolu kendini kesiyor");
  sivri.bildir(hatalar, "kesim yolunda genişliği olmayan sivri uç");
  degen.bildir(hatalar, "iki kesim yolu birbirine değiyor ya da üst üste (iki kez kesilir)");
  if (!bulunan.complete) {
    hatalar.push_back({{}, "kesim yolları denetlenemeyecek kadar çok", "kesim yolları denetlenemeyecek kadar çok"});
  }

  if (std::ranges::none_of(halkalar, [&](const Halka& halka) { return halka.katman == dis_katman; })) {
    // Holes whose outline is not cut fall out as discs.
    Sayac dissiz;
    for (const Halka& halka : halkalar) dissiz.ekle(halka.noktalar.front());
    dissiz.bildir(hatalar, fmt::format("delik, çevresinde {} katmanında dış hat yok", dis_katman));
    return;
  }
  const Halka* dis = order::first_max(halkalar, [](const Halka& halka) { return geom::area(halka.noktalar); });
  if (dis->katman != dis_katman) {
    const std::string tur = fmt::format("dış hat {} katmanında, {} katmanında değil", dis->katman, dis_katman);
    hatalar.push_back({dis->noktalar.front(), fmt::format("{} {}", tur, yer_metni(dis->noktalar.front())), tur});
  }
  Sayac disarida;
  Sayac dis_katmanda;
  for (const Halka& halka : halkalar) {
    if (&halka == dis) continue;
    if (!geom::inside(halka.noktalar.front(), dis->noktalar)) disarida.ekle(halka.noktalar.front());
    if (halka.katman == dis_katman) dis_katmanda.ekle(halka.noktalar.front());
  }
  disarida.bildir(hatalar, "kesim yolu dış hattın dışında");
  dis_katmanda.bildir(hatalar, fmt::format("iç kontur dış hat katmanında ({})", dis_katman));
}

}  // namespace

std::vector<Yol> yollari_oku(std::span<const dxffile::Entity* const> varliklar) {
  std::vector<Yol> yollar;
  yollar.reserve(varliklar.size());
  for (const dxffile::Entity* varlik : varliklar) {
    Yol& yol = yollar.emplace_back(Yol{.egri = egri_mi(*varlik), .tur = varlik->type, .katman = varlik->layer});
    if (yol.egri) {
      yol.noktalar = dxffile::flatten(*varlik, kKirisMm);
    } else {
      yol.yer = yeri(*varlik);
    }
  }
  return yollar;
}

std::vector<Hata> yollari_denetle(std::span<const Yol> yollar, std::string_view dis_katman) {
  std::vector<Hata> hatalar;
  OrderedMap<std::string, Sayac> yabancilar;
  Sayac okunamayan;
  std::vector<Halka> halkalar;
  std::vector<Points2> acik_yollar;
  std::vector<std::string_view> acik_katmanlar;
  for (const Yol& yol : yollar) {
    if (!yol.egri) {
      yabancilar[yol.tur].ekle(yol.yer);
      continue;
    }
    const Points2& noktalar = yol.noktalar;
    if (noktalar.empty() || !std::ranges::all_of(noktalar, &Vec2::finite)) {
      okunamayan.ekle(yol.yer);
    } else if (noktalar.size() > 2 && noktalar.front().distance(noktalar.back()) < KAPANMA_MM) {
      halkalar.push_back({noktalar, yol.katman});
    } else {
      acik_yollar.push_back(noktalar);
      acik_katmanlar.push_back(yol.katman);
    }
  }
  for (const auto& [tur, sayac] : yabancilar) {
    sayac.bildir(hatalar, fmt::format("kesim katmanında {}", tur));
  }
  okunamayan.bildir(hatalar, "yolu okunamayan kesim öğesi");
  Dugumler dugumler(std::move(acik_yollar), std::move(acik_katmanlar));
  dugumler.acik_uclar.bildir(hatalar, "kesim yolu kapanmıyor, açık uç");
  dugumler.dallar.bildir(hatalar, "kesim yolları dallanıyor ya da iki kez çizilmiş");
  append(halkalar, dugumler.halkalar());
  halkalari_denetle(halkalar, dis_katman, hatalar);
  return hatalar;
}

namespace {

/// Writes the fields of a curve, all that its path is flattened from.
class SekilYazici {
 public:
  explicit SekilYazici(std::string& kayit) : kayit_(kayit) {}

  void operator()(const dxffile::Line& cizgi) { sayilar(0, cizgi.start, cizgi.end, cizgi.start_z, cizgi.end_z); }
  void operator()(const dxffile::Circle& cember) { sayilar(1, cember.center, cember.radius); }
  void operator()(const dxffile::Arc& yay) {
    sayilar(2, yay.center, yay.radius, yay.start_angle, yay.end_angle, yay.reversed);
  }
  void operator()(const dxffile::Ellipse& elips) {
    sayilar(3, elips.center, elips.major_axis, elips.ratio, elips.start_param, elips.end_param, elips.reversed);
  }
  void operator()(const dxffile::Polyline& cizgi) {
    sayilar(4, cizgi.closed, cizgi.kind, cizgi.level, cizgi.vertices.size());
    for (const dxffile::Polyline::Vertex& kose : cizgi.vertices) sayilar(kose.point, kose.bulge);
  }
  void operator()(const dxffile::Spline& egri) {
    sayilar(5, egri.degree, egri.closed, egri.control_points.size(), egri.knots.size(), egri.weights.size(),
            egri.fit_points.size());
    for (const Vec2 nokta : egri.control_points) sayilar(nokta);
    for (const double dugum : egri.knots) sayilar(dugum);
    for (const double agirlik : egri.weights) sayilar(agirlik);
    for (const Vec2 nokta : egri.fit_points) sayilar(nokta);
  }
  /// No other shape is read as a curve.
  void operator()(const auto&) { sayilar(-1); }

 private:
  template <class... Degerler>
  void sayilar(const Degerler&... degerler) {
    (sayi(degerler), ...);
  }
  void sayi(Vec2 nokta) { sayilar(nokta.x, nokta.y); }
  template <class Deger>
  void sayi(Deger deger) {
    kayit_.append(reinterpret_cast<const char*>(&deger), sizeof deger);
  }

  std::string& kayit_;
};

}  // namespace

void ozete_ekle(digest::Sha256& ozet, std::span<const dxffile::Entity* const> varliklar) {
  std::string kayit;
  const auto sayi = [&](auto deger) { kayit.append(reinterpret_cast<const char*>(&deger), sizeof deger); };
  const auto metin = [&](std::string_view deger) {
    sayi(deger.size());
    kayit += deger;
  };
  sayi(varliklar.size());
  for (const dxffile::Entity* varlik : varliklar) {
    const bool egri = egri_mi(*varlik);
    sayi(egri);
    metin(varlik->type);
    metin(varlik->layer);
    if (egri) {
      std::visit(SekilYazici(kayit), varlik->shape);
    } else {
      const Vec2 yer = yeri(*varlik);
      sayi(yer.x);
      sayi(yer.y);
    }
    ozet.update(kayit);
    kayit.clear();
  }
}

std::vector<Hata> parca_denetle(std::span<const dxffile::Entity* const> yollar, std::string_view dis_katman) {
  return yollari_denetle(yollari_oku(yollar), dis_katman);
}

}  // namespace morvel::hatdenetim
