// The primitives of the canvas. Coordinates are rounded here, as they are stored, and nowhere before.
#include "cad/drawing/kovexdraft/sheet/pafta.h"

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/views/tarama.h"
#include "formats/font/font.h"

namespace morvel::kovexdraft {
namespace {

// Appends lines, circles and texts to the sheet's record in the order of the calls. The overloads
// that take an `Esleme` first carry model points to paper, then hand over to the plain ones, which
// round and store. Arrowheads, the frame and hatching also end up as ordinary polylines.
constexpr double OK_YARI_ENI = 0.6;
constexpr double TARAMA_ARALIGI = 2.5;

}  // namespace

Vec2 yuvarla(Vec2 nokta, int basamak) { return {num::round(nokta.x, basamak), num::round(nokta.y, basamak)}; }

double yazi_eni(std::string_view metin) {
  try {
    // Catches `Error` alone, so other exceptions pass through. The estimate for "M8" is 2 * 0.52 =
    // 1.04, or about 3.33 mm at a height of 3.2.
    return font::default_font().advance(metin) * EM_ORANI;
  } catch (const Error&) {  // No font to measure by; a fault of the engine's own is no missing font.
    return static_cast<double>(text::length(metin)) * TAHMINI_HARF_ENI;
  }
}

Pafta::Pafta(Kagit kagit) : sozluk_{.kagit = kagit_boyu(kagit).boyut, .boyut = kagit} {}

void Pafta::cizgi(Sinif sinif, Points2 noktalar) {
  for (Vec2& nokta : noktalar) nokta = yuvarla(nokta);
  sozluk_.cizgi.push_back({sinif, std::move(noktalar)});
}

void Pafta::daire(Sinif sinif, Vec2 merkez, double yaricap) {
  sozluk_.daire.push_back({sinif, yuvarla(merkez), num::round(yaricap, KAGIT_BASAMAGI)});
}

// Returns the anchor as given, while the record holds the rounded one.
Vec2 Pafta::yazi(Vec2 yer, std::string metin, double h, Hiza hiza, double aci) {
  sozluk_.yazi.push_back({yuvarla(yer), std::move(metin), h, hiza, aci});
  return yer;
}

Vec2 Pafta::sigan_yazi(Vec2 yer, std::string metin, double en, double h, Hiza hiza) {
  const double eni = yazi_eni(metin) * h;
  // Width grows linearly with height, so one factor fits the text: 25 mm wide in a 20 mm cell, 3.2
  // becomes 2.56. An `en` of zero or less sets no limit.
  if (en > 0 && eni > en) h *= en / eni;
  return yazi(yer, std::move(metin), h, hiza);
}

// Adds two separate lines whatever the direction; `delik_notunu_tasi` relies on that when it
// overwrites a callout's lines in place.
void Pafta::ok(Vec2 uc, Vec2 yon) {
  for (const double yan : {OK_YARI_ENI, -OK_YARI_ENI}) {
    cizgi(Sinif::olcu, {uc, uc - yon * OK_BOYU + yon.perpendicular() * yan});
  }
}

void Pafta::cerceve_ciz() {
  Points2 koseler = cerceve(sozluk_.boyut).corners();
  // A polyline is not closed by itself, so the first corner is repeated.
  koseler.push_back(koseler.front());
  cizgi(Sinif::cerceve, std::move(koseler));
}

void Pafta::cizgi(Sinif sinif, Points2 noktalar, const Esleme& esleme) {
  for (Vec2& nokta : noktalar) nokta = esleme(nokta);
  cizgi(sinif, std::move(noktalar));
}

void Pafta::parcalar(Sinif sinif, std::span<const GorunusParcasi> parcalar, const Esleme& esleme) {
  for (const GorunusParcasi& parca : parcalar) {
    if (parca.t == ParcaTuru::daire) {
      daire(sinif, esleme(parca.c), parca.r * esleme.s);
    } else {
      cizgi(sinif, parca.nok, esleme);
    }
  }
}

void Pafta::gorunus_ciz(const GorunusSonucu& gorunus, const Esleme& esleme) {
  parcalar(Sinif::gizli, gorunus.gizli, esleme);
  parcalar(Sinif::teget, gorunus.teget, esleme);
  parcalar(Sinif::gorunen, gorunus.gorunen, esleme);
}

void Pafta::tara(Sinif sinif, std::span<const geos::Geometry> alanlar, const Esleme& esleme) {
  // `tarama` works in model mm, so the spacing is divided by the scale: at 1:5 it is 12.5, which
  // comes out as 2.5 on paper.
  for (Points2& uclar : tarama(alanlar, TARAMA_ARALIGI / esleme.s)) cizgi(sinif, std::move(uclar), esleme);
}

}  // namespace morvel::kovexdraft
