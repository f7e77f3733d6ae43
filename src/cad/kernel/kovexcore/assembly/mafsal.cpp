// Picking out components and joints, and a joint's pose in closed form.
#include "cad/kernel/kovexcore/assembly/mafsal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

/// The records among a list's elements that lack the flag. Joints are read before any feature is guarded, so what is
/// malformed is passed over here and reported by its feature.
std::vector<Deger> bastirilmayanlar(Deger liste, std::string_view bayrak) {
  if (!liste.ham().is_array()) return {};
  std::vector<Deger> kayitlar = liste.liste();
  std::erase_if(kayitlar, [&](Deger kayit) { return !kayit.ham().is_object() || kayit.bayrak(bayrak); });
  return kayitlar;
}

struct Eksen {
  Vec3 p;
  Vec3 d;
  Vec3 u;

  /// The frame at `p` whose X is the axis and whose Y is the part of `u` square to it.
  Affine3 cerceve() const {
    const Vec3 dik = mate_vn(u - d * u.dot(d));
    return {d, dik, d.cross(dik), p};
  }
};

Eksen eksen_oku(Deger oge) {
  const Vec3 d = mate_vn(oge["d"].vec3());
  return {oge["p"].vec3(), d, oge.belirli("u").var() ? mate_vn(oge["u"].vec3()) : mate_dik_eksen(d)};
}

YerlesimListesi mafsal_yerlesimi(Deger mafsal, double deger, const Affine3& ana_hareketi) {
  const Eksen a = eksen_oku(mafsal["a"]);
  const Eksen b = eksen_oku(mafsal["b"]);
  const Eksen tasinan{ana_hareketi(b.p), ana_hareketi.direction(mafsal.bayrak("ters") ? -b.d : b.d),
                      ana_hareketi.direction(b.u)};

  const double oteleme = mafsal.dolu("oteleme").sayi(0);
  const auto [aci, kayma] = mafsal["t"] == "mentese" ? std::pair(deger, oteleme) : std::pair(oteleme, deger);
  Affine3 eksende = mate_rot({num::radians(aci), 0, 0});
  eksende.origin.x = kayma;
  return yerlesim_listesi(a.cerceve().rigid_inverse().then(eksende).then(tasinan.cerceve()));
}

}  // namespace

bool mafsal_mi(Deger iliski) { return std::ranges::count(MAFSAL_TURLERI, iliski["t"].metin()) > 0; }

bool baglama_mi(Deger iliski) { return std::ranges::count(BAGLAMA_TURLERI, iliski["t"].metin()) > 0; }

std::vector<Deger> bilesenler(Deger model) {
  std::vector<Deger> ozellikler = bastirilmayanlar(json::get(model.ham(), "ozellikler"), "bastirildi");
  std::erase_if(ozellikler, [](Deger oz) { return oz["tur"] != "parca"; });
  return ozellikler;
}

std::vector<Deger> etkin_iliskiler(Deger bilesen) { return bastirilmayanlar(bilesen["iliskiler"], "bastir"); }

std::string bilesen_adi(Deger bilesen) { return bilesen.dolu("ad").metin(bilesen["id"].metin()); }

std::string mk_anahtar(Deger bilesen, Deger mafsal) {
  return mafsal.dolu("kimlik").metin(bilesen["id"].metin() + ":" + mafsal["id"].metin());
}

Deger mk_aktif_mafsal(Deger bilesen) {
  const std::vector<Deger> iliskiler = etkin_iliskiler(bilesen);
  const auto mafsal = std::ranges::find_if(iliskiler, mafsal_mi);
  return mafsal == iliskiler.end() ? Deger() : *mafsal;
}

BilesenPozu mafsal_pozu(Deger mafsal, double deger, double ilk_deger, const BilesenPozu* ana) {
  const Affine3 ana_hareketi = ana ? bagil_hareket(poz_yap(ana->ilk), poz_yap(ana->simdiki)) : Affine3();
  return {mafsal_yerlesimi(mafsal, deger, ana_hareketi), mafsal_yerlesimi(mafsal, ilk_deger, {})};
}

}  // namespace morvel::kovexcore
