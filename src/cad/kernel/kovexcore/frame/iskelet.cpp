// The frame feature: its record, the solids of its members, and the records that it leaves.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <gp_Pln.hxx>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/frame/aralik.h"
#include "cad/kernel/kovexcore/frame/birlesim.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "cad/kernel/kovexcore/frame/kesim_listesi.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

constexpr std::size_t EN_COK_CIZGI = 400;
/// How far off square a cut may be and still be made by building the member shorter.
constexpr double DIK_KESIM_PAYI = 1e-12;

/// EN 10219 lets the outer size of a hollow section stray by 1 %, and by no less than 0.5 mm.
constexpr double DIS_OLCU_PAYI_ORANI = 0.01;
constexpr double DIS_OLCU_PAYI_MM = 0.5;

constexpr OlcuAlani BOSLUK{.ad = "Kaynak boşluğu (mm)", .ust = 100, .alt_dahil = true};
constexpr OlcuAlani UZATMA_PAYI{.ad = "T birleşim uzatma payı (mm)", .ust = 1000, .alt_dahil = true};

EskizSekilleri kesit_oku(Deger profil) {
  // A catalogue's name alone is no section: the front end and the assistant put the catalogue's record in its place.
  if (profil.ham().is_string()) {
    throw KovexHata("İskeletin profili ('profil') bir kesit kaydı olmalı (ad ve sekiller); '{}' yalnızca bir ad",
                    profil.ham().get<std::string>());
  }
  EskizSekilleri kesit = sekilleri_oku(profil.dolu("sekiller"));
  std::erase_if(kesit, [](const EskizSekli& sekil) { return sekil.yapi; });
  if (kesit.empty()) throw KovexHata("İskelet için bir profil seçin");
  return kesit;
}

BirlesimTuru birlesim_turu(Deger tur, BirlesimTuru yoksa) {
  if (!tur.var()) return yoksa;
  if (tur == "gonye") return BirlesimTuru::gonye;
  if (tur == "alin1") return BirlesimTuru::alin1;
  if (tur == "alin2") return BirlesimTuru::alin2;
  throw KovexHata("Köşe birleştirme gönye, alın 1 geçer ya da alın 2 geçer olmalı");
}

OzelBirlesim ozel_birlesim_oku(Deger kayit, const Birlesim& varsayilan) {
  const Vec2 nokta =
      korumali("Köşeye özel birleştirmede nokta [x, y] ve tür gerekir", [&] { return kayit["nokta"].vec2(); });
  const double bosluk = aralik(kayit["bosluk"], BOSLUK, varsayilan.bosluk);
  return {nokta, {birlesim_turu(kayit.dolu("tur"), varsayilan.tur), bosluk}};
}

BirlesimAyari birlesim_ayari_oku(Deger oz) {
  BirlesimAyari ayar{
      .varsayilan = {birlesim_turu(oz.dolu("birlesim"), BirlesimTuru::gonye), aralik(oz["bosluk"], BOSLUK)},
      .uzat = aralik(oz["uzat"], UZATMA_PAYI),
      .gonye = oz["gonye"].ham() != false};
  for (const Deger kayit : oz.dolu("birlesimler").liste())
    ayar.ozel.push_back(ozel_birlesim_oku(kayit, ayar.varsayilan));
  return ayar;
}

std::vector<YolCizgisi> yol_cizgileri(Deger eskiz) {
  std::vector<YolCizgisi> cizgiler;
  for (const Deger kayit : eskiz.dolu("sekiller").liste()) {
    if (kayit.bayrak("yapi")) continue;
    if (kayit["t"] == "cizgi") {
      const EskizSekli cizgi = sekil_oku(kayit);
      if (!yakin(cizgi.a, cizgi.b, TOL)) cizgiler.push_back({cizgi.a, cizgi.b});
    } else if (kayit["t"] == "dikdortgen") {
      for (const EskizSekli& kenar : dikdortgen_kenarlari(sekil_oku(kayit))) cizgiler.push_back({kenar.a, kenar.b});
    }
  }
  if (cizgiler.empty()) throw KovexHata("Yol çiziminde çizgi yok: iskelet düz çizgiler boyunca kurulur");
  if (cizgiler.size() > EN_COK_CIZGI) throw KovexHata("Yol çiziminde çok fazla çizgi var (en çok {})", EN_COK_CIZGI);
  return cizgiler;
}

TopoDS_Shape ucunu_kes(const TopoDS_Shape& kati, const KesmeDuzlemi& kesme) {
  const TopoDS_Face duzlem = BRepBuilderAPI_MakeFace(gp_Pln(pnt(kesme.nokta), dir(kesme.normal)));
  const auto kalan = fark(kati, BRepPrimAPI_MakeHalfSpace(duzlem, pnt(kesme.nokta - kesme.normal)).Solid());
  if (!kalan) throw KovexHata("Gönye kesimi yapılamadı");
  return *kalan;
}

/// The stretch of a member's extrusion, along its axis from its base.
struct Uzanti {
  double bas = 0;
  double son = 0;
};

/// Narrows the stretch by a cut square to the axis, which keeps the side that its normal points to; false for an
/// oblique cut. A ladder's rungs end square on its rails, and building them short spares two booleans each.
bool dik_kesim(const KesmeDuzlemi& kesme, Vec3 taban, Vec3 eksen, Uzanti& uzanti) {
  const double dik = kesme.normal.dot(eksen) / (kesme.normal.length() * eksen.length());
  if (std::abs(std::abs(dik) - 1) > DIK_KESIM_PAYI) return false;
  const double yer = (kesme.nokta - taban).dot(eksen) / eksen.length();
  if (dik > 0) {
    uzanti.bas = std::max(uzanti.bas, yer);
  } else {
    uzanti.son = std::min(uzanti.son, yer);
  }
  return true;
}

/// Adds a member to the frame's record and gives its solids, one for each face of the profile.
Sekiller uye_ekle(const IskeletYolu& yol, std::size_t sira, IskeletBilgisi& bilgi) {
  const YolCizgisi& cizgi = yol.cizgiler()[sira];
  const UyeCercevesi cerceve = yol.cerceve(sira);
  const auto [bas, son] = yol.uclar(sira);

  const Vec3 koken = yol.nokta(cizgi.a) - cerceve.u3 * bas.uzatma;
  Uzanti uzanti{0, cizgi.boy() + bas.uzatma + son.uzatma};
  const bool bas_dik = bas.kesme && dik_kesim(*bas.kesme, koken, cerceve.u3, uzanti);
  const bool son_dik = son.kesme && dik_kesim(*son.kesme, koken, cerceve.u3, uzanti);
  // A square cut that would leave nothing goes to the boolean, which tells of it.
  const bool kisa = (bas_dik || son_dik) && uzanti.son - uzanti.bas > TOL;
  if (!kisa) uzanti = {0, cizgi.boy() + bas.uzatma + son.uzatma};

  const Duzlem taban(koken + cerceve.u3 * uzanti.bas, cerceve.u3, cerceve.px);
  Sekiller uye_katilari;
  for (const TopoDS_Face& yuz : profil_yuzleri(bilgi.kesit, taban)) {
    TopoDS_Shape kati = prizma(yuz, taban.n(), uzanti.son - uzanti.bas);
    if (bas.kesme && !(kisa && bas_dik)) kati = ucunu_kes(kati, *bas.kesme);
    if (son.kesme && !(kisa && son_dik)) kati = ucunu_kes(kati, *son.kesme);
    // The fuse of all members and the analysis of the frame ask for these curves many times over.
    duzlem_egrilerini_sakla(kati);
    uye_katilari.push_back(kati);
  }

  bilgi.parcalar.push_back({num::round(cizgi.boy() + bas.boy_ek + son.boy_ek, 1), bas.uc_aci, son.uc_aci});
  bilgi.uyeler.push_back(
      {cerceve, static_cast<int>(sira), yol.nokta(cizgi.a), yol.nokta(cizgi.b), {bas.serbest, son.serbest}});
  return uye_katilari;
}

/// What all members have in common.
struct ProfilOzeti {
  std::string ad;
  double kg_m = 0;
  Vec2 nokta;  ///< The point of the profile that is nearest to the low corner of its box, which a round one misses.
};

ProfilOzeti profil_ozeti(Deger profil, const IskeletBilgisi& bilgi) {
  const std::vector<TopoDS_Face> parcalar = profil_yuzleri(bilgi.kesit, Duzlem());
  const TopoDS_Shape kesit = kap(Sekiller(parcalar.begin(), parcalar.end()));
  const BRepExtrema_DistShapeShape koseden(kesit,
                                           BRepBuilderAPI_MakeVertex(Duzlem().p(bilgi.kesit_kutusu.min)).Vertex());
  return {.ad = profil.dolu("ad").metin("Profil"),
          .kg_m = num::round(yuzey_alani(kesit) * YOGUNLUK * 1000, 3),
          .nokta = vec3(koseden.PointOnShape1(1)).xy()};
}

/// Words that begin the name of a round tube, which gives its diameter and then its wall: "BORU 42.4x3.2".
constexpr std::array<std::string_view, 4> BORU_SOZLERI = {"boru", "tube", "pipe", "rohr"};

bool boru_adi(std::string_view ad) {
  const std::string kucuk = text::lower(text::trim(ad));
  return std::ranges::any_of(BORU_SOZLERI, [&](std::string_view soz) { return kucuk.starts_with(soz); });
}

/// The outer sizes that a profile's name gives, "Kutu 40x40x2" 40 and 40, "Boru Ø48.3x2.6" and "BORU 48.3x2.6" 48.3
/// twice, smaller first; none for a name without them ("IPE 100").
std::optional<std::pair<double, double>> addaki_dis_olcu(std::string_view ad) {
  static const Regex KESIT(R"((?:^|[^\d.,])(\d+(?:[.,]\d+)?)\s*[x×*]\s*(\d+(?:[.,]\d+)?))", Regex::kIgnoreCase);
  static const Regex CAP(R"([Øø∅]\s*(\d+(?:[.,]\d+)?))");
  const auto sayi = [](const std::string& metin) { return num::parse_real(text::replace(metin, ",", ".")); };
  if (const Match cap = CAP.search(ad)) {
    if (const auto d = sayi(cap[1])) return std::pair(*d, *d);
  }
  if (const Match kesit = KESIT.search(ad)) {
    const auto a = sayi(kesit[1]);
    const auto b = sayi(kesit[2]);
    if (a && b && boru_adi(ad)) return std::pair(*a, *a);
    if (a && b) return std::minmax({*a, *b});
  }
  return std::nullopt;
}

/// A profile named for one section and drawn as another is bought and weighed as drawn, so the user must hear of it.
void adi_kesitle_denetle(Deger oz, std::string_view ad, const Box2& kesit_kutusu, Baglam& o) {
  const auto adda = addaki_dis_olcu(ad);
  if (!adda) return;
  const auto [kisa, uzun] = std::minmax({kesit_kutusu.width(), kesit_kutusu.height()});
  const auto uyar_mi = [](double yazilan, double cizilen) {
    return std::abs(yazilan - cizilen) > std::max(DIS_OLCU_PAYI_MM, DIS_OLCU_PAYI_ORANI * yazilan);
  };
  if (!uyar_mi(adda->first, kisa) && !uyar_mi(adda->second, uzun)) return;
  o.uyar(oz, fmt::format("Profilin adı '{}' {} × {} mm diyor, çizilen kesit {} × {} mm; ağırlık ve kesim çizilen "
                         "kesitle yapıldı",
                         ad, num::general(adda->first), num::general(adda->second), num::general(num::round(kisa, 1)),
                         num::general(num::round(uzun, 1))));
}

/// Hands the frame to the build's output. `sekiller` has one solid for each member.
void yayimla(const Kimlik& kimlik, const ProfilOzeti& profil, const Sekiller& sekiller, Baglam& o) {
  IskeletBilgisi& bilgi = o.iskelet_bilgi.at(kimlik);
  for (UyeBilgisi& uye : bilgi.uyeler) {
    const KesimParcasi& parca = bilgi.parcalar[uye.cizgi];
    uye.uye = o.iskelet_uyeler.size();
    o.iskelet_uyeler.push_back({.sekil = sekiller[uye.cizgi],
                                .oz = kimlik,
                                .profil = profil.ad,
                                .nokta = (uye.a3 + uye.b3) / 2 + uye.kesitte(profil.nokta),
                                .boy = parca.boy,
                                .a1 = parca.a1,
                                .a2 = parca.a2,
                                .kg_m = profil.kg_m});
  }
  o.iskelet.set(kimlik, {.profil = profil.ad, .parca = static_cast<int>(bilgi.parcalar.size()), .kg_m = profil.kg_m});
  iskelet_liste_yenile(o, kimlik);
}

}  // namespace

TopoDS_Shape iskelet(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "İskeletin yol çizimi bulunamadı");
  const EskizSekilleri kesit = kesit_oku(oz.dolu("profil"));
  const BirlesimAyari ayar = birlesim_ayari_oku(oz);
  const std::vector<YolCizgisi> cizgiler = yol_cizgileri(eskiz);
  const Eksenler duzlem = eksenler(eskiz.dolu("duzlem"));
  const Box2 kesit_kutusu = sekil_kutusu(kesit);
  const IskeletYolu yol(cizgiler, duzlem, kesit_kutusu, num::radians(oz.dolu("aci").sayi(0)), ayar);

  const Kimlik kimlik = oz["id"].kimlik();
  IskeletBilgisi& bilgi =
      o.iskelet_bilgi.set(kimlik, {.dugum = yol.dugumler(), .kesit = kesit, .kesit_kutusu = kesit_kutusu});
  const ProfilOzeti profil = profil_ozeti(oz.dolu("profil"), bilgi);
  adi_kesitle_denetle(oz, profil.ad, kesit_kutusu, o);
  Sekiller araclar;
  Sekiller uye_sekilleri;
  for (std::size_t sira = 0; sira < cizgiler.size(); ++sira) {
    const Sekiller uye_katilari = uye_ekle(yol, sira, bilgi);
    araclar.insert(araclar.end(), uye_katilari.begin(), uye_katilari.end());
    uye_sekilleri.push_back(uye_katilari.back());
  }

  const TopoDS_Shape sonuc = uygula(govde, araclar, Islem::ekle, oz, o);
  yayimla(kimlik, profil, uye_sekilleri, o);
  return sonuc;
}

}  // namespace morvel::kovexcore
