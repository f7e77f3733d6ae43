// Where the holes are, how thick the wall is there, the cut, and the records.
#include "cad/kernel/kovexcore/holes/delik.h"

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <algorithm>
#include <gp_Lin.hxx>

#include "base/number.h"
#include "cad/kernel/kovexcore/holes/delik_araci.h"
#include "cad/kernel/kovexcore/holes/delik_coz.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

/// The ray that measures a wall starts this far above the plane, and ignores crossings this close below it, in mm.
constexpr double ISIN_PAYI = 1;
constexpr double YUZEY_PAYI = 0.0001;

constexpr const char* CAP_SIFIR = "Delik çapı sıfırdan büyük olmalı";

struct Daire {
  Vec2 merkez;
  double cap = 0;
};

/// The holes of one feature.
struct DelikListesi {
  std::vector<Daire> daireler;  ///< Never empty.
  Duzlem dz;
};

DelikListesi eskizdeki_delikler(Deger eskiz) {
  std::vector<Daire> daireler;
  for (const Deger sekil : eskiz.dolu("sekiller").liste()) {
    if (sekil["t"] != "daire" || sekil.bayrak("yapi")) continue;
    const double r = sekil.dolu("r").sayi(0);
    if (r <= TOL) throw KovexHata(CAP_SIFIR);
    daireler.push_back({sekil["c"].vec2(), 2 * r});
  }
  if (daireler.empty()) throw KovexHata("Çizimde delinecek daire yok");
  return {std::move(daireler), Duzlem(eskiz.dolu("duzlem"))};
}

DelikListesi duzlemdeki_delik(Deger oz) {
  const double cap = oz.dolu("cap").sayi(0);
  if (cap <= TOL) throw KovexHata(CAP_SIFIR);
  return {{{oz.dolu("konum").vec2({0, 0}), cap}}, Duzlem(oz.dolu("duzlem"))};
}

/// Measures walls. Loading a body is dear, so one gauge serves all holes of a feature.
class KalinlikOlcer {
 public:
  explicit KalinlikOlcer(const TopoDS_Shape& govde) : govde_(govde) {}

  /// The distance from the plane, against its normal, to the next face; nothing if there is none or the kernel fails.
  std::optional<double> delik_kalinlik(const Duzlem& dz, Vec2 konum) {
    const gp_Lin isin(dz.p(konum).Translated(gp_Vec(dz.n()) * ISIN_PAYI), dz.n().Reversed());
    const double uzaklik = dene([&] { return ilk_kesisim(isin); }).value_or(kInfinity);
    if (uzaklik == kInfinity) return std::nullopt;
    return num::round(uzaklik - ISIN_PAYI, DELIK_KONUM_BASAMAGI);
  }

 private:
  double ilk_kesisim(const gp_Lin& isin) {
    if (!yuklendi_) {
      kesisim_.Load(govde_, TOL);
      yuklendi_ = true;
    }
    kesisim_.Perform(isin, 0, SAYI_SINIRI);
    double en_yakin = kInfinity;
    for (int sira = 1; sira <= kesisim_.NbPnt(); ++sira) {
      const double uzaklik = kesisim_.WParameter(sira);
      if (uzaklik > ISIN_PAYI + YUZEY_PAYI) en_yakin = std::min(en_yakin, uzaklik);
    }
    return en_yakin;
  }

  TopoDS_Shape govde_;
  IntCurvesFace_ShapeIntersector kesisim_;
  bool yuklendi_ = false;
};

/// The records of the holes, measured on the body before the cut.
std::vector<DelikBilgisi> delik_bilgileri(const TopoDS_Shape& govde, const DelikListesi& delikler, Deger oz) {
  DelikBilgisi bilgi;
  bilgi.n = yuvarla(vec3(delikler.dz.n()), DELIK_YON_BASAMAGI);
  bilgi.x = yuvarla(vec3(delikler.dz.x()), DELIK_YON_BASAMAGI);
  bilgi.tip = delik_tipi(oz.dolu("_tip"));
  if (oz.bayrak("_boyut")) bilgi.boyut = oz["_boyut"].metin();
  bilgi.derinlik = oz.belirli("derinlik").varsa_sayi();
  if (bilgi.tip == DelikTipi::kademe) bilgi.ust_derinlik = oz.dolu("ustDerinlik").sayi(0);
  if (bilgi.tip == DelikTipi::kademe || bilgi.tip == DelikTipi::havsa) bilgi.ust_cap = oz.dolu("ustCap").sayi(0);
  if (bilgi.tip == DelikTipi::havsa) bilgi.havsa_aci = havsa_acisi(oz);

  KalinlikOlcer olcer(govde);
  std::vector<DelikBilgisi> bilgiler;
  for (const Daire& daire : delikler.daireler) {
    bilgi.c = yuvarla(vec3(delikler.dz.p(daire.merkez)), DELIK_KONUM_BASAMAGI);
    bilgi.cap = daire.cap;
    bilgi.kalinlik = olcer.delik_kalinlik(delikler.dz, daire.merkez);
    bilgiler.push_back(bilgi);
  }
  return bilgiler;
}

void kaydet(const Kimlik& id, const DelikListesi& delikler, std::vector<DelikBilgisi> bilgiler,
            const std::optional<DisBilgisi>& dis, Baglam& o) {
  std::vector<DelikYeri> yerler;
  for (std::size_t sira = 0; sira < bilgiler.size(); ++sira) {
    const DelikBilgisi& bilgi = bilgiler[sira];
    yerler.push_back({delikler.dz, delikler.daireler[sira].merkez, bilgi.cap, bilgi.tip, bilgi.ust_derinlik});
    if (dis)
      o.dislidelikler.push_back({id, dis->boyut, dis->hatve, dis->derinlik, bilgi.cap, bilgi.c, bilgi.n, bilgi.x});
  }
  o.delikler.set(id, std::move(yerler));
  o.delikbilgi.set(id, std::move(bilgiler));
}

}  // namespace

TopoDS_Shape delik(const TopoDS_Shape& govde, Deger kayit, const Eskizler& eskizler, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Delik açılacak bir gövde yok");
  const Json cozulmus = delik_coz(kayit);
  const Deger oz = cozulmus;

  const bool eskizden = oz.bayrak("eskiz");
  const DelikListesi delikler =
      eskizden ? eskizdeki_delikler(eskizler.gerekli(oz["eskiz"], "Deliğin çizimi bulunamadı")) : duzlemdeki_delik(oz);
  const std::optional<double> kor_derinlik = oz.belirli("derinlik").varsa_sayi();
  const double derinlik = kor_derinlik ? *kor_derinlik : boydan_uzunlugu(govde, delikler.dz);
  if (derinlik <= TOL) throw KovexHata("Delik derinliği sıfırdan büyük olmalı");

  const double en_buyuk_cap = std::ranges::max(delikler.daireler, {}, &Daire::cap).cap;
  const std::optional<DisBilgisi> dis = delik_dis_bilgisi(oz, en_buyuk_cap, kor_derinlik);
  std::vector<DelikBilgisi> bilgiler = delik_bilgileri(govde, delikler, oz);

  // A sketch may lie on either side of the body, but a head belongs to one side.
  const bool iki_yon = eskizden && !kor_derinlik && oz.dolu("tip").metin("duz") == "duz";
  Sekiller araclar;
  for (const Daire& daire : delikler.daireler) {
    araclar.push_back(delik_araci(delikler.dz, daire.merkez, daire.cap, derinlik, oz, iki_yon));
  }
  TopoDS_Shape delinmis = uygula(govde, araclar, Islem::kes, oz, o);
  kaydet(oz["id"].kimlik(), delikler, std::move(bilgiler), dis, o);
  return delinmis;
}

}  // namespace morvel::kovexcore
