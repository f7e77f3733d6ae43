// The solids of a STEP file, each recognised as a tube or a plate, and their weights.
#include "geometry/sheetgeom/sheetgeom.h"

#include <numbers>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "geometry/sheetgeom/tanima.h"
#include "okuyucu/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

bool sekil_temsili_mi(std::string_view tip) {
  return tip == "ADVANCED_BREP_SHAPE_REPRESENTATION" || tip == "SHAPE_REPRESENTATION" ||
         tip == "MANIFOLD_SURFACE_SHAPE_REPRESENTATION";
}

/// CAD programs append the body's number to the name, after a hyphen.
std::string temsil_adi(const step::Varlik& temsil) {
  const std::vector<std::string> ad = step::dizeler(step::nitelikler(temsil.param).front());
  if (ad.empty()) return fmt::format("#{}", temsil.no);
  return text::trim(std::string_view(ad.front()).substr(0, ad.front().rfind('-')));
}

/// One solid that cannot be measured does not cost the others their facts.
std::optional<SacGeometri> tani(const std::string& ad, const Yuzler& yuzler, std::optional<double> k) {
  try {
    if (auto sac = boru(ad, yuzler)) return sac;
    return levha(ad, yuzler, k);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view yon_metni(BukumYonu yon) { return yon == BukumYonu::yukari ? "UP" : "DOWN"; }

double SacGeometri::kg() const {
  if (tur == KatiTuru::sac) return alan_mm2 * kalinlik * YOGUNLUK;
  const std::vector<std::string> olculer = text::split(kesit, "x");
  if (olculer.size() != 2) throw InvalidValue("Boru kesiti okunamadı: {}", kesit);
  const double cap = num::to_real(olculer[0]);
  const double et = num::to_real(olculer[1]);
  return std::numbers::pi * (cap - et) * et * uzunluk * YOGUNLUK;
}

Katilar katilar(const std::filesystem::path& dosya, std::optional<double> k) {
  if (!k) k = ayar_k();
  const auto tablo = step::varliklar_oku(dosya);
  const Okuyucu ok(*tablo);
  Katilar sonuc;
  for (const step::Varlik& temsil : *tablo) {
    if (!sekil_temsili_mi(temsil.tip)) continue;
    const std::string ad = temsil_adi(temsil);
    for (const VarlikNo kati : ok.refs(temsil.no, "MANIFOLD_SOLID_BREP")) {
      const Yuzler okunan = yuzler(ok, kati_yuzleri(ok, kati));
      std::optional<SacGeometri>& kayit = sonuc[ad];
      if (!kayit) kayit = tani(ad, okunan, k);
    }
  }
  return sonuc;
}

}  // namespace morvel::sheetgeom
