// Unfolding. A flange is turned about its bend's axis into the plane of the face before it, which puts the two tangent
// lines on each other, pushed outwards by the bend allowance, and then carried along with that face.
#include "geometry/sheetgeom/acinim.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <span>
#include <tuple>

#include "base/geometry.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

/// A bend's axis lies within about 17.5° of its faces.
constexpr double EKSEN_EGIMI_SIN = 0.3;
/// Radius over thickness below which a cylinder is a rounded edge.
constexpr double EN_KUCUK_BUKUM_ORANI = 0.4;
constexpr double PARALEL_COS = 0.999999;
constexpr double ES_DUZLEM_COS = 0.99;
/// How far beside the tangent line we probe for material.
constexpr double YOKLAMA_MM = 2.0;
/// The share of a flange's points that may land on the face before it.
constexpr double BINME_SINIRI = 0.2;
constexpr std::size_t BINME_ORNEGI = 60;

/// How far from a tangent line a straight edge of its bend may lie and still be a piece of it.
constexpr double AYNI_DOGRU_MM = 0.01;
/// How far the other skin may lie from where the measured thickness puts it.
constexpr double AYNI_KALINLIK_MM = 0.01;

bool dogru_uzerinde(Vec3 p, const Dogru& dogru) {
  return dik_bilesen(p - dogru.bas, birim(dogru.son - dogru.bas)).length() < AYNI_DOGRU_MM;
}

/// A tangent line that notches or reliefs cut into pieces, taken over all of them; the pieces are collected.
Dogru butun_teget(const Silindir& silindir, const Dogru& parca, const Yuz& yuz, std::vector<TegetParcasi>& parcalar) {
  const Vec3 yon = birim(parca.son - parca.bas);
  double bas = 0;
  double son = (parca.son - parca.bas).dot(yon);
  for (const auto& [kenar, dogru] : silindir.dogru_kenarlar) {
    if (!dogru_uzerinde(dogru.bas, parca) || !dogru_uzerinde(dogru.son, parca)) continue;
    for (const Vec3 p : {dogru.bas, dogru.son}) {
      bas = std::min(bas, (p - parca.bas).dot(yon));
      son = std::max(son, (p - parca.bas).dot(yon));
    }
    parcalar.push_back({kenar, dogru, &yuz});
  }
  return {parca.bas + yon * bas, parca.bas + yon * son};
}

/// The mean of the points of a face's outer edges.
Vec3 agirlik(const Yuz& yuz) {
  Points3 noktalar;
  for (const HalkaKenari& kenar : yuz.dis)
    noktalar.insert(noktalar.end(), kenar.noktalar.begin(), kenar.noktalar.end());
  return geom::mean(noktalar);
}

std::optional<Dogru> dogru_kenar(const HalkaKenari& kenar) {
  if (kenar.tip != "LINE" || kenar.noktalar.size() < 2) return std::nullopt;
  return Dogru{kenar.noktalar.front(), kenar.noktalar.back()};
}

/// From a straight edge of a face into it, in its plane.
Vec3 yuze_dogru(const Yuz& yuz, const Dogru& kenar) {
  return birim(dik_bilesen(agirlik(yuz) - kenar.bas, birim(kenar.son - kenar.bas)));
}

/// Whether two faces that meet at a straight edge hold the material in more than a half turn about it, as the inner
/// skin of a bend does.
bool icbukey(const Yuz& a, const Yuz& b, const Dogru& kenar) { return yuze_dogru(b, kenar).dot(a.normal) > 0; }

/// The first straight edge along `yon` that two faces share.
std::optional<Dogru> ortak_dogru(const Yuz& a, const Yuz& b, Vec3 yon) {
  const auto ara = [&](const Halka& halka) -> std::optional<Dogru> {
    for (const HalkaKenari& kenar : halka) {
      const std::optional<Dogru> dogru = dogru_kenar(kenar);
      if (dogru && b.kenarlar.contains(kenar.id) && paralel(dogru->son - dogru->bas, yon)) return dogru;
    }
    return std::nullopt;
  };
  std::optional<Dogru> ortak = ara(a.dis);
  for (auto ic = a.icler.begin(); !ortak && ic != a.icler.end(); ++ic) ortak = ara(*ic);
  return ortak;
}

/// The axis about which a sharp bend turns: its inner crease, or the axis of a round inside it.
struct KoseEkseni {
  Dogru eksen;
  double r = 0;
};

/// The line of a face over a bend's axis, as long as the crease that `kirisim` gives.
Dogru tegete(const Dogru& kirisim, const Dogru& eksen, const Yuz& yuz) {
  const Vec3 yon = birim(eksen.son - eksen.bas);
  const Vec3 ayak = eksen.bas - yuz.normal * (eksen.bas - yuz.konum).dot(yuz.normal);
  return {ayak + yon * (kirisim.bas - ayak).dot(yon), ayak + yon * (kirisim.son - ayak).dot(yon)};
}

/// The part of a segment before the tangent line of a sharp bend. A segment along the line is the inner crease, one
/// beyond it lies in the corner; neither is kept.
std::optional<Dogru> kose_oncesi(const Dogru& parca, const KoseSiniri& sinir) {
  const double bas = sinir.otede(parca.bas);
  const double son = sinir.otede(parca.son);
  if (std::min(bas, son) >= -AYNI_DOGRU_MM) return std::nullopt;
  if (std::max(bas, son) <= AYNI_DOGRU_MM) return parca;
  const Vec3 kesisim = parca.bas + (parca.son - parca.bas) * (bas / (bas - son));
  return bas > 0 ? Dogru{kesisim, parca.son} : Dogru{parca.bas, kesisim};
}

/// A sharp bend's tangent line as far as the face's cut outline reaches it.
Dogru teget_araligi(const Acinim& acinim, const Yuz& yuz, const KoseSiniri& sinir, const Dogru& teget) {
  const Vec3 yon = birim(teget.son - teget.bas);
  const double boy = (teget.son - teget.bas).dot(yon);
  std::optional<std::pair<double, double>> aralik;
  for (const HalkaKenari& kenar : yuz.dis) {
    for (std::size_t i = 1; i < kenar.noktalar.size(); ++i) {
      const std::optional<Dogru> parca = acinim.kesilen(yuz, {kenar.noktalar[i - 1], kenar.noktalar[i]});
      if (!parca) continue;
      for (const Vec3 p : {parca->bas, parca->son}) {
        if (std::abs(sinir.otede(p)) > AYNI_DOGRU_MM) continue;
        const double u = (p - teget.bas).dot(yon);
        // Along its own crease only: another crease on the same line, past a slot, is a bend of its own.
        if (u < -AYNI_DOGRU_MM || u > boy + AYNI_DOGRU_MM) continue;
        aralik = aralik ? std::pair(std::min(aralik->first, u), std::max(aralik->second, u)) : std::pair(u, u);
      }
    }
  }
  if (!aralik) return teget;
  return {teget.bas + yon * aralik->first, teget.bas + yon * aralik->second};
}

/// A bend as seen from the face before it.
struct BukumCercevesi {
  explicit BukumCercevesi(const Serit& serit)
      : orta((serit.onceki_teget.bas + serit.onceki_teget.son) * 0.5),
        boyuna(birim(serit.onceki_teget.son - serit.onceki_teget.bas)),
        enine(birim(boyuna.cross(serit.onceki->normal))),
        iceri(yuze(*serit.onceki)) {}

  /// The shortest way from the tangent line to `p`.
  Vec3 cizgiden(Vec3 p) const { return dik_bilesen(p - orta, boyuna); }

  /// From the tangent line into the face: to the side on which the face holds material beside the line's middle, or
  /// where both sides or neither do, towards its mean point. A face may reach past the line at both its ends, as the
  /// ears beside an inset flange do, and its mean point then lies beyond it.
  Vec3 yuze(const Yuz& yuz) const {
    const Points2 poli = yuz.iki(yuz.dis);
    const auto dolu = [&](double taraf) { return geom::inside(yuz.iki(orta + enine * (YOKLAMA_MM * taraf)), poli); };
    if (dolu(1) != dolu(-1)) return enine * (dolu(1) ? 1.0 : -1.0);
    return cizgiden(agirlik(yuz));
  }

  Vec3 orta;    ///< The middle of the tangent line.
  Vec3 boyuna;  ///< Along it.
  Vec3 enine;   ///< Across it, in the face.
  Vec3 iceri;   ///< From it towards the face's mean point.
};

/// Decides which way about its axis a flange is turned. The axis' sense in the file is arbitrary, so both are tried.
class DonmeSecici {
 public:
  DonmeSecici(const Acinim& acinim, const Serit& serit, const BukumCercevesi& cerceve)
      : acinim_(acinim),
        serit_(serit),
        cerceve_(cerceve),
        onceki_don_(acinim.don.at(serit.onceki)),
        onceki_poli_(acinim.duzle(onceki_don_, serit.onceki->dis)) {}

  Donme sec() const {
    const Donme arti{serit_.eksen_nokta, serit_.eksen_yon, serit_.aci};
    const Donme eksi{serit_.eksen_nokta, serit_.eksen_yon, -serit_.aci};
    return puan(eksi) > puan(arti) ? eksi : arti;
  }

 private:
  /// The criteria in falling order of weight.
  std::tuple<bool, bool, bool, bool, double> puan(const Donme& donme) const {
    const Vec3 normal = serit_.onceki->normal;
    const Vec3 donen_normal = donme.uygula(donme.eksen_nokta + serit_.flans->normal) - donme.eksen_nokta;
    const Vec3 donen_merkez = donme.uygula(agirlik(*serit_.flans));
    const Vec3 flansa = cerceve_.cizgiden(donen_merkez);
    const int flans_tarafi = flansa.dot(cerceve_.enine) > 0 ? 1 : -1;

    const bool es_duzlem = std::abs(birim(donen_normal).dot(normal)) > ES_DUZLEM_COS;
    const bool yerel_dogru = !malzeme_var(flans_tarafi) || malzeme_var(-flans_tarafi);
    const bool uzak = flansa.dot(cerceve_.iceri) < 0;
    const double duzlem_sapma = std::abs((donen_merkez - cerceve_.orta).dot(normal));
    return {es_duzlem, yerel_dogru, binme_orani(donme) < BINME_SINIRI, uzak, -duzlem_sapma};
  }

  bool oncekinde(const Donusum& donusum, Vec3 p) const { return geom::inside(acinim_.duzle(donusum, p), onceki_poli_); }

  /// Whether the face before the bend lies on that side (+1 or -1) of the tangent line.
  bool malzeme_var(int taraf) const {
    return oncekinde(onceki_don_, cerceve_.orta + cerceve_.enine * (YOKLAMA_MM * taraf));
  }

  /// The share of the turned flange's outline that lands on the face before it.
  double binme_orani(const Donme& donme) const {
    const Donusum deneme = onceki_don_.ekle_once(donme);
    Points3 noktalar = cokgen(serit_.flans->dis);
    // The corner of the outer skin at a sharp bend reaches back over the face before it, but is no part of the flange.
    if (serit_.kose) {
      std::erase_if(noktalar, [&](Vec3 p) { return serit_.kose->second.otede(p) > AYNI_DOGRU_MM; });
    }
    const std::size_t adim = std::max<std::size_t>(1, noktalar.size() / BINME_ORNEGI);
    double binen = 0;
    double bakilan = 0;
    for (std::size_t i = 0; i < noktalar.size(); i += adim, ++bakilan) binen += oncekinde(deneme, noktalar[i]);
    return bakilan > 0 ? binen / bakilan : 0;
  }

  const Acinim& acinim_;
  const Serit& serit_;
  const BukumCercevesi& cerceve_;
  const Donusum& onceki_don_;
  Points2 onceki_poli_;
};

/// The state of one walk over a solid.
class Acici {
 public:
  Acici(const Yuzler& yuzler, double kalinlik, std::optional<double> k_sabit)
      : duzlemler_(yuzler.duzlem), silindirler_(yuzler.silindir), kalinlik_(kalinlik), k_sabit_(k_sabit) {
    for (const Yuz& yuz : yuzler.duzlem) {
      for (const VarlikNo kenar : yuz.kenarlar) kenarin_yuzleri_.emplace_back(kenar, &yuz);
    }
    // By edge, and the faces of an edge in the order of the plane faces.
    std::ranges::stable_sort(kenarin_yuzleri_, {}, &std::pair<VarlikNo, const Yuz*>::first);
  }

  Acinim ac(const Yuz& taban) && {
    sonuc_.taban = &taban;
    sonuc_.don[&taban] = Donusum{};
    std::unordered_set<VarlikNo> kullanilan;
    std::unordered_set<VarlikNo> kullanilan_kirisim;
    std::unordered_set<VarlikNo> kapanan;
    for (std::queue<const Yuz*> kuyruk({&taban}); !kuyruk.empty(); kuyruk.pop()) {
      for (const Silindir& silindir : silindirler_) {
        if (kullanilan.contains(silindir.id)) continue;
        std::optional<Serit> serit = bukum_bul(*kuyruk.front(), silindir);
        if (!serit) serit = uc_bukumu_bul(*kuyruk.front(), silindir);
        if (!serit) continue;
        if (!serit->flans) {
          kullanilan.insert(silindir.id);
          bukumu_ac(*serit);
          continue;
        }
        // A flange may hang on several bends along one line, with slots between them: each is a strip of its own.
        // A bend that would put a face where it does not already lie closes a ring, as a box section's seam does.
        const bool yerlesik = sonuc_.don.contains(serit->flans);
        if (yerlesik && !ayni_yere_koyar(*serit)) {
          kapanan.insert(silindir.id);
          continue;
        }
        kullanilan.insert(silindir.id);
        if (!yerlesik) kuyruk.push(serit->flans);
        bukumu_ac(*serit);
      }
      for (const HalkaKenari& kenar : kuyruk.front()->dis) {
        std::optional<Serit> serit = keskin_bukum_bul(*kuyruk.front(), kenar);
        if (!serit || !kullanilan_kirisim.insert(kenar.id).second) continue;
        const bool yerlesik = sonuc_.don.contains(serit->flans);
        if (yerlesik && !ayni_yere_koyar(*serit)) {
          kapanan.insert(kenar.id);
          continue;
        }
        if (!yerlesik) kuyruk.push(serit->flans);
        bukumu_ac(*serit);
      }
    }
    sonuc_.halka_kapanisi = static_cast<int>(kapanan.size());
    // A face may end at several sharp bends, and each cuts its outline where the others meet it.
    for (Serit& serit : sonuc_.seritler) {
      if (!serit.kose) continue;
      serit.onceki_teget = teget_araligi(sonuc_, *serit.onceki, serit.kose->first, serit.onceki_teget);
      serit.flans_teget = teget_araligi(sonuc_, *serit.flans, serit.kose->second, serit.flans_teget);
    }
    return std::move(sonuc_);
  }

 private:
  /// The faces and tangent lines of the bend that `silindir` makes from `yuz` to a new flange, if it is one.
  std::optional<Serit> bukum_bul(const Yuz& yuz, const Silindir& silindir) const {
    if (std::abs(silindir.yon.dot(yuz.normal)) > EKSEN_EGIMI_SIN) return std::nullopt;
    // A round thinner than that is a bend only where the outer skin turns behind it: about the same axis one thickness
    // further out, as round a closed hem's does, or at a sharp crease.
    const bool ince = silindir.r < EN_KUCUK_BUKUM_ORANI * kalinlik_;
    const bool yuvarlatma = ince && !dis_kabugu_var(silindir);
    const auto ortak = std::ranges::find_if(silindir.dogru_kenarlar,
                                            [&](const auto& kenar) { return yuz.kenarlar.contains(kenar.first); });
    if (ortak == silindir.dogru_kenarlar.end()) return std::nullopt;

    // A face not yet placed comes first; one already placed may be reached again over a second bend.
    std::optional<Serit> yerlesige;
    for (const auto& [kenar, teget] : silindir.dogru_kenarlar) {
      if (kenar == ortak->first) continue;
      for (const auto& [_, komsu] : yuzleri(kenar)) {
        if (komsu == &yuz || (yerlesige && sonuc_.don.contains(komsu))) continue;
        if (!flans_mi(*komsu, teget, yuz, ortak->second, silindir)) continue;
        const Dogru eksen{silindir.loc, silindir.loc + silindir.yon};
        if (yuvarlatma && !karsi_kirisim(yuz, *komsu, eksen, /*ic=*/true)) continue;
        Serit serit{.onceki = &yuz,
                    .flans = komsu,
                    .silindir = &silindir,
                    .eksen_nokta = silindir.loc,
                    .eksen_yon = silindir.yon,
                    .dis_keskin = yuvarlatma};
        serit.onceki_teget = butun_teget(silindir, ortak->second, yuz, serit.parcalar);
        serit.flans_teget = butun_teget(silindir, teget, *komsu, serit.parcalar);
        if (!sonuc_.don.contains(komsu)) return serit;
        yerlesige = std::move(serit);
      }
    }
    return yerlesige;
  }

  /// The bend from `yuz` that ends the solid, if `silindir` is one: a round of the skin, with the other skin's round
  /// about the same axis one thickness away, that turns from its tangent line on `yuz` to a straight edge bordered by
  /// the sheet's end. That end lies on a plane through the axis and reaches from one round to the other, as a cut
  /// square across a bent sheet does; a rounded edge of a plate ends at a face that touches its round instead.
  std::optional<Serit> uc_bukumu_bul(const Yuz& yuz, const Silindir& silindir) const {
    if (std::abs(silindir.yon.dot(yuz.normal)) > EKSEN_EGIMI_SIN || silindir.r < EN_KUCUK_BUKUM_ORANI * kalinlik_)
      return std::nullopt;
    const auto ortak = std::ranges::find_if(silindir.dogru_kenarlar,
                                            [&](const auto& kenar) { return yuz.kenarlar.contains(kenar.first); });
    if (ortak == silindir.dogru_kenarlar.end() || !teget_mi(silindir, yuz, ortak->second)) return std::nullopt;
    const Silindir* karsi = karsi_kabuk(silindir);
    if (!karsi) return std::nullopt;
    const Vec3 eksen = birim(silindir.yon);
    const Vec3 sifir = dik_bilesen(ortak->second.bas - silindir.loc, eksen);
    for (const auto& [kenar, uc] : silindir.dogru_kenarlar) {
      if (dogru_uzerinde(uc.bas, ortak->second) && dogru_uzerinde(uc.son, ortak->second)) continue;
      const auto sac_ucu = [&](const auto& komsu) { return sac_ucu_mu(*komsu.second, silindir, *karsi, uc); };
      if (!std::ranges::any_of(yuzleri(kenar), sac_ucu)) continue;
      const double aci = aradaki_aci(sifir, dik_bilesen(uc.bas - silindir.loc, eksen));
      // The round turns the short way from the one line to the other, as far as the end and no further.
      const double pay = AYNI_DOGRU_MM / silindir.r;
      const bool arada = std::ranges::all_of(silindir.kenar_noktalari, [&](Vec3 p) {
        return aradaki_aci(sifir, dik_bilesen(p - silindir.loc, eksen)) <= aci + pay;
      });
      if (!arada) continue;
      Serit serit{
          .onceki = &yuz, .silindir = &silindir, .eksen_nokta = silindir.loc, .eksen_yon = silindir.yon, .aci = aci};
      serit.onceki_teget = butun_teget(silindir, ortak->second, yuz, serit.parcalar);
      std::vector<TegetParcasi> uctakiler;  // Cut edges of the end, which the strip's own edges give.
      serit.flans_teget = butun_teget(silindir, uc, yuz, uctakiler);
      return serit;
    }
    return std::nullopt;
  }

  /// The round of the other skin of a bend: about the same axis, one thickness wider or narrower.
  const Silindir* karsi_kabuk(const Silindir& silindir) const {
    const auto karsi = std::ranges::find_if(silindirler_, [&](const Silindir& aday) {
      return paralel(aday.yon, silindir.yon) &&
             dik_bilesen(aday.loc - silindir.loc, birim(silindir.yon)).length() < AYNI_KALINLIK_MM &&
             std::abs(std::abs(aday.r - silindir.r) - kalinlik_) < AYNI_KALINLIK_MM;
    });
    return karsi == silindirler_.end() ? nullptr : &*karsi;
  }

  /// Whether a face beside the straight edge `uc` of a bend's round is the sheet's end: on a plane through the axis,
  /// and between the two rounds.
  static bool sac_ucu_mu(const Yuz& yuz, const Silindir& silindir, const Silindir& karsi, const Dogru& uc) {
    const Vec3 eksen = birim(silindir.yon);
    const auto eksende = [&](Vec3 p) { return silindir.loc + eksen * (p - silindir.loc).dot(eksen); };
    for (const Vec3 p : {eksende(uc.bas), eksende(uc.son)}) {
      if (std::abs((p - yuz.konum).dot(yuz.normal)) > AYNI_DOGRU_MM) return false;
    }
    const auto [ic, dis] = std::minmax(silindir.r, karsi.r);
    return std::ranges::all_of(cokgen(yuz.dis), [&](Vec3 p) {
      const double r = dik_bilesen(p - silindir.loc, eksen).length();
      return r > ic - AYNI_KALINLIK_MM && r < dis + AYNI_KALINLIK_MM;
    });
  }

  /// Whether a bend to a face already placed would put the face where it lies.
  bool ayni_yere_koyar(Serit serit) const {
    olc(serit);
    const Vec3 orta = agirlik(*serit.flans);
    const Vec3 yeni = yerlestirme(serit).uygula(orta);
    return yeni.distance(sonuc_.don.at(serit.flans).uygula(orta)) < AYNI_DOGRU_MM;
  }

  /// Whether a cylinder about the same axis, one thickness wider, holds the outer skin of a bend.
  bool dis_kabugu_var(const Silindir& ic) const {
    return std::ranges::any_of(silindirler_, [&](const Silindir& dis) {
      return paralel(dis.yon, ic.yon) && dik_bilesen(dis.loc - ic.loc, birim(ic.yon)).length() < AYNI_KALINLIK_MM &&
             std::abs(dis.r - ic.r - kalinlik_) < AYNI_KALINLIK_MM;
    });
  }

  /// The sharp bend from `yuz` across one of its straight outer edges to a new flange, if it is one. The other skins of
  /// the two flanges then meet one thickness away at a crease of the other kind, or inside the bend at a round, which
  /// the edge of a block or the cut face of a plate does not have.
  std::optional<Serit> keskin_bukum_bul(const Yuz& yuz, const HalkaKenari& kenar) const {
    const std::optional<Dogru> kirisim = dogru_kenar(kenar);
    const auto komsular = yuzleri(kenar.id);
    if (!kirisim || komsular.empty()) return std::nullopt;
    // A face not yet placed comes first; one already placed may be reached again across a second crease.
    std::optional<Serit> yerlesige;
    for (const auto& [_, flans] : komsular) {
      if (flans == &yuz || (yerlesige && sonuc_.don.contains(flans)) ||
          std::abs(flans->normal.dot(yuz.normal)) >= PARALEL_COS || kesim_yuzu_mu(*flans, *kirisim)) {
        continue;
      }
      const bool ic = icbukey(yuz, *flans, *kirisim);
      const std::optional<KoseEkseni> eksen = karsi_kirisim(yuz, *flans, *kirisim, ic);
      if (!eksen || !yan_yana(*kirisim, eksen->eksen)) continue;
      Serit serit = keskin_serit(yuz, *flans, *kirisim, ic ? KoseEkseni{*kirisim} : *eksen, ic);
      if (!sonuc_.don.contains(flans)) return serit;
      yerlesige = std::move(serit);
    }
    return yerlesige;
  }

  /// Whether the creases, or the crease and the round, of a sharp bend's two skins run beside each other: the end of a
  /// sheet beside a flange that is set back from it has the flange's inner skin and round behind it, but further on.
  static bool yan_yana(const Dogru& kirisim, const Dogru& karsi) {
    const Vec3 yon = birim(kirisim.son - kirisim.bas);
    const double a = (karsi.bas - kirisim.bas).dot(yon);
    const double b = (karsi.son - kirisim.bas).dot(yon);
    return std::min(std::max(a, b), (kirisim.son - kirisim.bas).dot(yon)) - std::max(std::min(a, b), 0.0) >
           AYNI_DOGRU_MM;
  }

  /// Whether a face reaches no further from a crease than the sheet is thick, as the cut face of a notch or a
  /// relief does; a flange reaches beyond.
  bool kesim_yuzu_mu(const Yuz& yuz, const Dogru& kirisim) const {
    const Vec3 yon = birim(kirisim.son - kirisim.bas);
    return std::ranges::all_of(cokgen(yuz.dis), [&](Vec3 p) {
      return dik_bilesen(p - kirisim.bas, yon).length() <= kalinlik_ + AYNI_KALINLIK_MM;
    });
  }

  /// Where the faces behind `yuz` and `flans` meet along `kirisim`: at a crease of the other kind, or, behind an outer
  /// crease, also at a round.
  std::optional<KoseEkseni> karsi_kirisim(const Yuz& yuz, const Yuz& flans, const Dogru& kirisim, bool ic) const {
    const Vec3 yon = kirisim.son - kirisim.bas;
    for (const Yuz* arka : arkasi(yuz)) {
      for (const Yuz* flans_arkasi : arkasi(flans)) {
        const std::optional<Dogru> karsi = ortak_dogru(*arka, *flans_arkasi, yon);
        if (karsi && icbukey(*arka, *flans_arkasi, *karsi) != ic) return KoseEkseni{*karsi};
        if (const std::optional<KoseEkseni> yuvarlak = ic ? std::nullopt : ic_yuvarlak(*arka, *flans_arkasi, yon)) {
          return yuvarlak;
        }
      }
    }
    return std::nullopt;
  }

  /// The cylinder that joins two faces of the inner skin along `yon`, curving about an axis outside the material.
  std::optional<KoseEkseni> ic_yuvarlak(const Yuz& a, const Yuz& b, Vec3 yon) const {
    for (const Silindir& silindir : silindirler_) {
      if (!paralel(silindir.yon, yon)) continue;
      const auto sinirlar = [&](const Yuz& yuz) {
        return std::ranges::any_of(silindir.dogru_kenarlar,
                                   [&](const auto& k) { return yuz.kenarlar.contains(k.first); });
      };
      if (sinirlar(a) && sinirlar(b) && (silindir.loc - a.konum).dot(a.normal) > 0) {
        // The axis as far as the round reaches along it.
        const Vec3 eksen = birim(silindir.yon);
        double bas = kInfinity;
        double son = -kInfinity;
        for (const auto& [kenar, dogru] : silindir.dogru_kenarlar) {
          for (const Vec3 p : {dogru.bas, dogru.son}) {
            bas = std::min(bas, (p - silindir.loc).dot(eksen));
            son = std::max(son, (p - silindir.loc).dot(eksen));
          }
        }
        return KoseEkseni{{silindir.loc + eksen * bas, silindir.loc + eksen * son}, silindir.r};
      }
    }
    return std::nullopt;
  }

  /// The faces of the other skin, one thickness behind `yuz`.
  std::vector<const Yuz*> arkasi(const Yuz& yuz) const {
    std::vector<const Yuz*> arkalar;
    for (const Yuz& aday : duzlemler_) {
      const double derinlik = -(aday.konum - yuz.konum).dot(yuz.normal);
      if (aday.normal.dot(yuz.normal) < 0 && paralel(aday.normal, yuz.normal) &&
          std::abs(derinlik - kalinlik_) < AYNI_KALINLIK_MM) {
        arkalar.push_back(&aday);
      }
    }
    return arkalar;
  }

  /// A sharp bend turns about its inner crease, or the axis of the round inside it. Each tangent line lies over that
  /// axis, and on the outer skin the faces reach past them to the crease.
  Serit keskin_serit(const Yuz& yuz, const Yuz& flans, const Dogru& kirisim, const KoseEkseni& eksen, bool ic) const {
    Serit serit{.onceki = &yuz,
                .flans = &flans,
                .eksen_nokta = eksen.eksen.bas,
                .eksen_yon = birim(eksen.eksen.son - eksen.eksen.bas),
                .onceki_teget = tegete(kirisim, eksen.eksen, yuz),
                .flans_teget = tegete(kirisim, eksen.eksen, flans),
                .r_ic = eksen.r,
                .ic_mi = ic,
                .dis_keskin = true};
    serit.kose = std::pair(KoseSiniri{serit.onceki_teget.bas, -yuze_dogru(yuz, serit.onceki_teget)},
                           KoseSiniri{serit.flans_teget.bas, -yuze_dogru(flans, serit.flans_teget)});
    return serit;
  }

  /// A bend's cylinder touches both its flanges, whose edges it rounds. A rounded edge of a plate touches one skin
  /// only and meets the other square, however thick the round; a hem or a half turn, which brings its flange back
  /// parallel to the face, touches both.
  bool flans_mi(const Yuz& aday, const Dogru& aday_teget, const Yuz& onceki, const Dogru& onceki_teget,
                const Silindir& silindir) const {
    // Behind a rounded edge of the sheet lies its cut face, a strip no wider than the sheet is thick; a flange as
    // short has its other skin one thickness behind it.
    const double kesim_yuzu_mm2 = std::max(kalinlik_, 1.0) * std::max(silindir.uz, 1.0);
    if (aday.alan < kesim_yuzu_mm2 && arkasi(aday).empty()) return false;
    if (!teget_mi(silindir, onceki, onceki_teget) || !teget_mi(silindir, aday, aday_teget)) return false;
    const double cos = aday.normal.dot(onceki.normal);
    return std::abs(cos) < PARALEL_COS || cos < 0;
  }

  /// Whether the cylinder touches the face along the line, its radius there square to the face.
  static bool teget_mi(const Silindir& silindir, const Yuz& yuz, const Dogru& teget) {
    return paralel(dik_bilesen(teget.bas - silindir.loc, birim(silindir.yon)), yuz.normal);
  }

  /// A bend's angle, side, inner radius and allowance.
  void olc(Serit& serit) const {
    const BukumCercevesi cerceve(serit);
    // A bend that ends the solid turns as far as its end, which its finder measured.
    if (serit.flans) serit.aci = std::acos(std::clamp(serit.onceki->normal.dot(serit.flans->normal), -1.0, 1.0));
    serit.iceri = birim(cerceve.iceri);
    // A sharp bend knows its side and its inner radius from its creases.
    if (serit.silindir) {
      serit.ic_mi = (serit.silindir->loc - cerceve.orta).dot(serit.onceki->normal) > 0;
      serit.r_ic = serit.ic_mi ? serit.silindir->r : std::max(serit.silindir->r - kalinlik_, 0.0);
    }
    serit.ba = serit.aci * (serit.r_ic + k_sabit_.value_or(otomatik_k(serit.r_ic, kalinlik_)) * kalinlik_);
  }

  /// The motion that the bend gives its flange: turned about the axis, pushed out by the allowance and carried along
  /// with the face before it.
  Donusum yerlestirme(const Serit& serit) const {
    const BukumCercevesi cerceve(serit);
    const Donme donme = DonmeSecici(sonuc_, serit, cerceve).sec();
    const Oteleme disari{-birim(cerceve.iceri) * serit.ba};
    return sonuc_.don.at(serit.onceki).ekle_once(disari).ekle_once(donme);
  }

  /// Measures a bend and places its flange, unless it lies already.
  void bukumu_ac(Serit serit) {
    olc(serit);
    if (serit.flans && !sonuc_.don.contains(serit.flans)) sonuc_.don[serit.flans] = yerlestirme(serit);
    sonuc_.seritler.push_back(serit);
  }

  std::span<const Yuz> duzlemler_;
  const std::vector<Silindir>& silindirler_;
  double kalinlik_;
  std::optional<double> k_sabit_;
  /// The plane faces that hold an edge.
  std::span<const std::pair<VarlikNo, const Yuz*>> yuzleri(VarlikNo kenar) const {
    const auto [bas, son] =
        std::ranges::equal_range(kenarin_yuzleri_, kenar, {}, &std::pair<VarlikNo, const Yuz*>::first);
    return {bas, son};
  }

  std::vector<std::pair<VarlikNo, const Yuz*>> kenarin_yuzleri_;  ///< By edge.
  Acinim sonuc_;
};

}  // namespace

Vec3 Donme::uygula(Vec3 p) const { return rot(p, eksen_nokta, eksen_yon, aci); }

Vec3 Donusum::uygula(Vec3 p) const {
  for (const Adim& adim : adimlar_) p = std::visit([p](const auto& hareket) { return hareket.uygula(p); }, adim);
  return p;
}

Donusum Donusum::ekle_once(const Adim& adim) const {
  Donusum yeni = *this;
  yeni.adimlar_.insert(yeni.adimlar_.begin(), adim);
  return yeni;
}

Points2 Acinim::duzle(const Donusum& donusum, const Halka& halka) const {
  Points2 poli;
  for (const Vec3 p : cokgen(halka)) poli.push_back(duzle(donusum, p));
  return poli;
}

std::optional<Dogru> Acinim::kesilen(const Yuz& yuz, Dogru parca) const {
  for (const Serit& serit : seritler) {
    if (!serit.kose) continue;
    for (const auto& [kesen, sinir] :
         {std::pair(serit.onceki, &serit.kose->first), std::pair(serit.flans, &serit.kose->second)}) {
      if (kesen != &yuz) continue;
      const std::optional<Dogru> kalan = kose_oncesi(parca, *sinir);
      if (!kalan) return std::nullopt;
      parca = *kalan;
    }
  }
  return parca;
}

Acinim acinim(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::optional<double> k_sabit) {
  return Acici(yuzler, kalinlik, k_sabit).ac(taban);
}

}  // namespace morvel::sheetgeom
