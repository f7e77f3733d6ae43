// Reading and checking mates.
#include "cad/kernel/kovexcore/assembly/mate_kaydi.h"

#include <algorithm>
#include <cmath>

namespace morvel::kovexcore {
namespace {

constexpr double EN_BUYUK_ACI = 180;

/// The least cosine between the two faces of a width.
constexpr double PARALEL_KOSINUS = 0.999999;

/// A kind of mate and the kinds of element that it relates.
struct OgeCifti {
  std::string_view ad;
  MateTuru tur;
  std::string_view a;
  std::string_view b;
};

// A width shares its MateTuru with a coincidence, so after the lookup only `ad` tells them apart.
// The sides are not interchangeable: a tangent needs its axis on the component and its plane on
// the fixed side.
constexpr OgeCifti OGE_CIFTLERI[] = {
    {"cakisik", MateTuru::cakisik, "duzlem", "duzlem"},
    {"mesafe", MateTuru::mesafe, "duzlem", "duzlem"},
    {"aci", MateTuru::aci, "duzlem", "duzlem"},
    {"paralel", MateTuru::paralel, "duzlem", "duzlem"},
    {"dik", MateTuru::dik, "duzlem", "duzlem"},
    {"esmerkez", MateTuru::esmerkez, "eksen", "eksen"},
    {"teget", MateTuru::teget, "eksen", "duzlem"},
    {"eksenustu", MateTuru::eksenustu, "nokta", "eksen"},
    {"genislik", MateTuru::cakisik, "duzlem2", "duzlem2"},
};

struct Oge {
  Vec3 nokta;
  Vec3 yon;
};

// The absolute cosine lets the two normals point the same way or opposite ways, up to about 0.08°
// from parallel. The mid-plane lies halfway between the points, at z = 5 for faces at z = 0 and z
// = 10, and takes its facing from `n1`.
Oge mate_orta(Deger genislik) {
  const Vec3 normal = mate_vn(genislik["n1"].vec3());
  if (std::abs(normal.dot(mate_vn(genislik["n2"].vec3()))) < PARALEL_KOSINUS) {
    throw MateGecersiz("Genişlik için seçilen iki yüz paralel değil");
  }
  return {(genislik["p1"].vec3() + genislik["p2"].vec3()) / 2, normal};
}

Oge oge_oku(Deger oge) {
  if (oge["g"] == "duzlem2") return mate_orta(oge);
  // The direction stays zero, which suits "eksenustu", since istenen_aci asks nothing of it.
  if (oge["g"] == "nokta") return {.nokta = oge["p"].vec3()};
  return {oge["p"].vec3(), mate_vn(oge[oge["g"] == "duzlem" ? "n" : "d"].vec3())};
}

double sinir_oku(Deger sinir, double yoksa) {
  if (sinir.var() && !json::try_real(sinir.ham())) throw MateGecersiz("En az / en çok değerleri sayı olmalı");
  return sinir.sayi(yoksa);
}

// One limit is enough, and the other then takes the end of the range: a distance with `encok` 20
// gets 0 to 20, an angle with `enaz` 30 gets 30 to 180. Limits on other kinds of mate are ignored
// without being checked.
std::optional<MateSiniri> mate_sinir(Deger iliski, MateTuru tur) {
  const Deger enaz = iliski.belirli("enaz");
  const Deger encok = iliski.belirli("encok");
  if ((tur != MateTuru::mesafe && tur != MateTuru::aci) || (!enaz.var() && !encok.var())) return std::nullopt;

  const double en_buyuk = tur == MateTuru::aci ? EN_BUYUK_ACI : kInfinity;
  const MateSiniri sinir{sinir_oku(enaz, 0), sinir_oku(encok, en_buyuk)};
  if (sinir.enaz > sinir.encok) throw MateGecersiz("En az değer en çok değerden büyük olamaz");
  if (sinir.enaz < 0 || sinir.encok > en_buyuk) {
    throw MateGecersiz(tur == MateTuru::aci ? "Açı sınırları 0–180 arasında olmalı" : "Mesafe sınırı eksi olamaz");
  }
  return sinir;
}

// Reads `t` and `sinir` from the mate, so both must be set before the call. A mate with limits but
// no value of its own starts from the lower limit. For a tangent the result is the cylinder's
// radius, whatever `deger` says.
double degeri_oku(Deger iliski, const MateKaydi& mate) {
  const double deger = mate.sinir && !iliski.belirli("deger").var() ? mate.sinir->enaz : iliski.dolu("deger").sayi(0);
  if (mate.t == MateTuru::mesafe && deger < 0) throw InvalidValue("mesafe eksi olamaz");
  if (mate.t == MateTuru::aci && (deger < 0 || deger > EN_BUYUK_ACI)) throw InvalidValue("açı 0–180 olmalı");
  if (mate.t != MateTuru::teget) return deger;

  const double yaricap = iliski["a"].dolu("r").sayi(0);
  if (yaricap <= 0) throw InvalidValue("silindir yarıçapı yok");
  return yaricap;
}

MateKaydi mate_oku(Deger iliski, const Affine3& baslangic) {
  const auto cift = std::ranges::find(OGE_CIFTLERI, iliski["t"].metin(), &OgeCifti::ad);
  if (cift == std::end(OGE_CIFTLERI)) throw InvalidValue("Bilinmeyen ilişki türü: {}", iliski["t"].metin());
  const std::optional<MateSiniri> sinir = mate_sinir(iliski, cift->tur);
  // This must come before oge_oku, which picks the fields to read by "g" and takes any kind it
  // does not test for as an axis.
  if (iliski["a"]["g"] != cift->a || iliski["b"]["g"] != cift->b) throw InvalidValue("öğe türü ilişkiye uymuyor");

  const Oge a = oge_oku(iliski["a"]);
  const Oge b = oge_oku(iliski["b"]);
  const bool yonu_kalir = cift->ad == "genislik" && !iliski.belirli("ayni").var();
  // A width without `ayni` keeps the side it already faces, so solving does not flip the
  // component. Mid-plane normals with a cosine of -0.5 in the start placement give s = -1; exactly
  // perpendicular ones count as agreeing.
  const bool ayni = yonu_kalir ? baslangic.direction(a.yon).dot(b.yon) >= 0 : iliski.bayrak("ayni");
  MateKaydi mate{.t = cift->tur,
                 .pa = a.nokta,
                 .va = a.yon,
                 .pb = b.nokta,
                 .vb = b.yon,
                 .s = ayni ? 1.0 : -1.0,
                 .ters = iliski.bayrak("ters"),
                 .sinir = sinir};
  mate.deger = degeri_oku(iliski, mate);
  return mate;
}

}  // namespace

std::vector<MateKaydi> mate_hazirla(Deger iliskiler, const Affine3& baslangic) {
  std::vector<MateKaydi> mateler;
  // A suppressed mate is skipped before it is read, so its contents cannot throw. An error in any
  // other mate ends the whole reading, and no partial list is returned.
  for (const Deger iliski : iliskiler.liste()) {
    if (!iliski.bayrak("bastir")) mateler.push_back(mate_oku(iliski, baslangic));
  }
  return mateler;
}

}  // namespace morvel::kovexcore
