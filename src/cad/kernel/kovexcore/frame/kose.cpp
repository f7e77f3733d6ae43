// From a point of the path sketch to a node, its two members, and the corner between their sides.
#include "cad/kernel/kovexcore/frame/kose.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/order.h"
#include "cad/kernel/kovexcore/frame/birlesim.h"

namespace morvel::kovexcore {
namespace {

// Points into the context's frame records, which must stay in place while a candidate is in use.
struct KoseAdayi {
  const UyeBilgisi* uye = nullptr;
  const IskeletBilgisi* iskelet = nullptr;
  Vec3 yon;  ///< From the node into the member.

  // Takes the box of the candidate's own frame, as the two members may belong to frames with
  // different sections.
  double erim(Vec3 dogrultu) const { return profil_erimi(iskelet->kesit_kutusu, *uye, dogrultu); }
};

// Searches in the coordinates of the path sketch but returns the node's point in space. The
// nearest node counts only within the tolerance; otherwise its distance goes into the message.
Vec3 dugum_bul(const IskeletBilgisi& iskelet, Deger oz, std::string_view ad) {
  const Vec2 nokta = korumali(fmt::format("{}: köşe noktası [x, y] gerekir", ad), [&] { return oz["nokta"].vec2(); });
  const auto uzaklik = [&](const auto& dugum) { return dugum.first.distance(nokta); };
  const auto* en_yakin = order::first_min(iskelet.dugum, uzaklik);
  if (!en_yakin) throw KovexHata("{}: iskelette köşe yok", ad);
  if (uzaklik(*en_yakin) > DUGUM_TOLERANSI_MM) {
    throw KovexHata("{}: verilen noktada iskeletin bir köşesi yok (en yakın köşe {:.1f} mm uzakta)", ad,
                    uzaklik(*en_yakin));
  }
  return en_yakin->second;
}

/// The way into a member that starts at the node, ends there or runs through it.
std::optional<Vec3> dugumden_iceri(const UyeBilgisi& uye, Vec3 dugum, bool gecen_ters) {
  if (uye.a3.distance(dugum) <= DUGUM_TOLERANSI_MM) return uye.u3;
  if (uye.b3.distance(dugum) <= DUGUM_TOLERANSI_MM) return -uye.u3;
  // The node's distance along the axis from `a3`. A member runs through the node when this falls
  // between its ends and the point there on the axis is close enough to the node.
  const double yol = (dugum - uye.a3).dot(uye.u3);
  const bool uclari_arasinda = DUGUM_TOLERANSI_MM < yol && yol < uye.a3.distance(uye.b3) - DUGUM_TOLERANSI_MM;
  if (!uclari_arasinda || dugum.distance(uye.a3 + uye.u3 * yol) > DUGUM_TOLERANSI_MM) return std::nullopt;
  return gecen_ters ? -uye.u3 : uye.u3;
}

// Entries after the second are ignored; a list with fewer than two fails with the same message as
// one that holds no integers.
std::array<int, 2> secilen_cizgiler(Deger cizgiler, std::string_view ad) {
  if (cizgiler.ham().is_object()) throw InvalidValue("Çizgi sıraları bir liste olmalı");
  return korumali(fmt::format("{}: çizgi sıraları iki tam sayı olmalı", ad), [&] {
    const std::vector<Deger> siralar = cizgiler.liste();
    return std::array{siralar.at(0).tam(), siralar.at(1).tam()};
  });
}

std::array<KoseAdayi, 2> iskelet_dugum_uyeleri(const Baglam& o, Deger oz, const IskeletBilgisi& secilen, Vec3 dugum,
                                               std::string_view ad) {
  const bool gecen_ters = oz.dolu("yon2").sayi(1) < 0;
  std::vector<KoseAdayi> adaylar;
  for (const auto& [kimlik, iskelet] : o.iskelet_bilgi) {
    for (const UyeBilgisi& uye : iskelet.uyeler) {
      if (const auto yon = dugumden_iceri(uye, dugum, gecen_ters)) adaylar.push_back({&uye, &iskelet, *yon});
    }
  }
  if (oz.bayrak("cizgiler")) {
    const std::array<int, 2> cizgiler = secilen_cizgiler(oz["cizgiler"], ad);
    // Positions count within one frame, so members of other frames drop out as well. Naming the
    // same position twice leaves one candidate, which the next check refuses.
    std::erase_if(adaylar, [&](const KoseAdayi& aday) {
      return aday.iskelet != &secilen || !order::contains(cizgiler, aday.uye->cizgi);
    });
  }
  if (adaylar.size() < 2) throw KovexHata("{}: bu köşede iki profil buluşmuyor", ad);
  if (adaylar.size() > 2) {
    throw KovexHata(
        "{}: bu köşede ikiden çok profil var; hangi iki profilin arasına konacağını \"cizgiler\" ile (iskelet çizgi "
        "sıraları) belirtin",
        ad);
  }
  return {adaylar[0], adaylar[1]};
}

double kose_boyu(Vec3 dugum, const KoseAdayi& aday) {
  // For a member that runs through the node this is the part on the chosen side: with the node 400
  // along a 1000 mm member, 600 along `u3` and 400 against it.
  return dugum.distance(aday.yon.dot(aday.uye->u3) > 0 ? aday.uye->b3 : aday.uye->a3);
}

/// From the node along `oteki` to the side of `aday` that faces it.
Vec3 yanina_kadar(const KoseAdayi& aday, const KoseAdayi& oteki) {
  // `enine` is square to `aday`, on the side of `oteki`. Dividing by the cosine turns the reach
  // across into a distance along `oteki`: a reach of 20 gives 20 at a right angle and about 28.3
  // at 45°.
  const Vec3 enine = (oteki.yon - aday.yon * aday.yon.dot(oteki.yon)).normalized();
  return oteki.yon * (aday.erim(enine) / oteki.yon.dot(enine));
}

IcKoseKaydi kose_ic(Vec3 dugum, const KoseAdayi& bir, const KoseAdayi& iki, std::string_view ad) {
  // Must come first: for parallel members both the cross product and `enine` would have no
  // direction to normalize.
  if (std::abs(bir.yon.dot(iki.yon)) > AYNI_DOGRULTU_KOSINUSU) {
    throw KovexHata("{}: iki profil aynı doğrultuda; köşe oluşturmuyor", ad);
  }
  const Vec3 n = bir.yon.cross(iki.yon).normalized();
  // Each step reaches the side of one member by moving along the other, so their sum lies on both
  // sides. The narrower reach sets the width: symmetric reaches of 20 and 30 give `lo` -20 and
  // `hi` 20.
  return {.c = dugum + yanina_kadar(iki, bir) + yanina_kadar(bir, iki),
          .d1 = bir.yon,
          .d2 = iki.yon,
          .n = n,
          .lo = -std::min(bir.erim(-n), iki.erim(-n)),
          .hi = std::min(bir.erim(n), iki.erim(n)),
          .boy1 = kose_boyu(dugum, bir),
          .boy2 = kose_boyu(dugum, iki)};
}

}  // namespace

// The named frame supplies only the node; its members are then sought in all frames, so a corner
// between two frames is found too.
IcKoseKaydi ic_kose(const Baglam& o, Deger oz, std::string_view ad) {
  const IskeletBilgisi* iskelet = o.iskelet_bilgi.find(oz["iskelet"].kimlik());
  if (!iskelet)
    throw KovexHata("{}: profil iskeleti seçilmemiş ya da kurulamadı (önce bir Profil iskeleti ekleyin)", ad);
  const Vec3 dugum = dugum_bul(*iskelet, oz, ad);
  const auto [bir, iki] = iskelet_dugum_uyeleri(o, oz, *iskelet, dugum, ad);
  return kose_ic(dugum, bir, iki, ad);
}

}  // namespace morvel::kovexcore
