// Moving, rounding and renumbering a block on its way into the package.
#include "cad/kernel/kovexcore/mesh/paket_yazici.h"

#include <cmath>
#include <limits>

namespace morvel::kovexcore {
namespace {

// Copies placed blocks into the typed sections of a package, one behind the other.
// PaketYazici::yaz writes the faces, then the edges, and only then adds the block to yazilan_,
// which until then gives the position where the block starts in each section. Vectors pass through
// koy, which rounds them to a decimal scale. The sections are indexed without a bounds check, so
// the totals given to the constructor must count every instance that is written.
constexpr double on_ussu(int basamak) { return basamak == 0 ? 1 : 10 * on_ussu(basamak - 1); }

constexpr double NOKTA_OLCEGI = on_ussu(AG_NOKTA_BASAMAGI);
constexpr double YON_OLCEGI = on_ussu(AG_YON_BASAMAGI);

constexpr double TANIMSIZ = std::numeric_limits<double>::quiet_NaN();
constexpr Vec3 TANIMSIZ_VEKTOR = {TANIMSIZ, TANIMSIZ, TANIMSIZ};
// NaN passes through the scaling and rounding of koy unchanged, so curved faces need no path of
// their own.
constexpr AgDuzlemi DUZLEMSIZ = {TANIMSIZ_VEKTOR, TANIMSIZ_VEKTOR, TANIMSIZ_VEKTOR};

/// Stores the vector as the triple number `sira` of a section. Scaling is far cheaper than the exact `num::round`,
/// from which it differs only next to a tie.
template <class Oge>
void koy(std::span<Oge> bolum, std::size_t sira, const Vec3& vektor, double olcek = NOKTA_OLCEGI) {
  for (std::size_t eksen = 0; eksen < 3; ++eksen) {
    // With a scale of 1000, 1.23456 becomes 1234.56, then 1235, then 1.235. The cast to the
    // element type comes last, so the arithmetic is done in double.
    bolum[3 * sira + eksen] = static_cast<Oge>(std::nearbyint(vektor[eksen] * olcek) / olcek);
  }
}

}  // namespace

AgSayilari& operator+=(AgSayilari& sayilar, const Blok& blok) {
  sayilar.yuz += blok.yuzler.duzlemler.size();
  sayilar.ucgen += blok.yuzler.ucgenler.size();
  sayilar.kose += blok.yuzler.dugumler.size();
  sayilar.kenar += blok.kenarlar.ortalar.size();
  // A line of n points has n - 1 segments, so the edges' count comes off the points: edges of 3
  // and 5 points give 8 - 2 = 6.
  sayilar.parca += blok.kenarlar.noktalar.size() - blok.kenarlar.ortalar.size();
  return sayilar;
}

void PaketYazici::yaz(const Blok& blok, const Affine3& yer, bool ters, int govde) {
  yuzleri_yaz(blok.yuzler, yer, ters, govde);
  kenarlari_yaz(blok.kenarlar, yer, govde);
  yazilan_ += blok;
}

void PaketYazici::yuzleri_yaz(const BlokYuzleri& blok, const Affine3& yer, bool ters, int govde) {
  std::size_t kose = yazilan_.kose;
  for (const Vec3& dugum : blok.dugumler) koy(bolumler_.konum, kose++, yer(dugum));

  std::size_t indeks = 3 * yazilan_.ucgen;
  for (const Ucgen& ucgen : blok.ucgenler) {
    for (const std::uint32_t dugum : cevir(ucgen, ters)) {
      // A block numbers its vertices from 0: after 100 written vertices, its vertex 7 becomes 107.
      bolumler_.indeks[indeks++] = static_cast<std::uint32_t>(yazilan_.kose + dugum);
    }
  }

  for (std::size_t sira = 0; sira < blok.duzlemler.size(); ++sira) {
    const std::size_t yuz = yazilan_.yuz + sira;
    bolumler_.yuz_kose[yuz] = static_cast<std::uint32_t>(yazilan_.kose + blok.kose_bas[sira]);
    // Block starts count triangles, the table counts positions in `indeks`: 20 triangles written
    // and a start of 4 give 3 * 24 = 72.
    bolumler_.yuz_bas[yuz] = static_cast<std::uint32_t>(3 * (yazilan_.ucgen + blok.ucgen_bas[sira]));
    bolumler_.yuz_g[yuz] = govde;
    const AgDuzlemi duzlem = blok.duzlemler[sira] ? blok.duzlemler[sira]->tasi(yer, ters) : DUZLEMSIZ;
    // The nine numbers of a face are three triples, so face 2 fills triples 6, 7 and 8.
    koy(bolumler_.yuz_duzlem, 3 * yuz, duzlem.o);
    koy(bolumler_.yuz_duzlem, 3 * yuz + 1, duzlem.n, YON_OLCEGI);
    koy(bolumler_.yuz_duzlem, 3 * yuz + 2, duzlem.x, YON_OLCEGI);
  }
}

void PaketYazici::kenarlari_yaz(const BlokKenarlari& blok, const Affine3& yer, int govde) {
  std::size_t parca = yazilan_.parca;
  for (std::size_t sira = 0; sira < blok.ortalar.size(); ++sira) {
    const std::size_t kenar = yazilan_.kenar + sira;
    bolumler_.kenar_bas[kenar] = static_cast<std::uint32_t>(parca);
    bolumler_.kenar_g[kenar] = govde;
    koy(bolumler_.kenar_orta, kenar, yer(blok.ortalar[sira]));
    // Pairs each point with the one before it: starts of 4 and 8 give the pairs 4-5, 5-6 and 6-7.
    // `nokta_bas` therefore needs an entry after the last edge, and `parca` runs on from edge to
    // edge.
    for (std::size_t uc = blok.nokta_bas[sira] + 1; uc < blok.nokta_bas[sira + 1]; ++uc, ++parca) {
      koy(bolumler_.kenar, 2 * parca, yer(blok.noktalar[uc - 1]));
      koy(bolumler_.kenar, 2 * parca + 1, yer(blok.noktalar[uc]));
    }
  }
}

}  // namespace morvel::kovexcore
