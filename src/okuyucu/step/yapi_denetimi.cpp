// Tells the files whose product structure does not list all of their parts.
#include <fmt/core.h>

#include <algorithm>

#include "base/os/files.h"
#include "base/text.h"
#include "okuyucu/step/parametre.h"
#include "okuyucu/step/step.h"
#include "okuyucu/step/varliklar.h"

namespace morvel::step {

std::string yapi_eksik(const std::filesystem::path& dosya) {
  const auto tablo = varliklar_oku(dosya);
  const auto basvuru_sayisi = [&](const Varlik& varlik, std::string_view tip) {
    return std::ranges::count_if(refler(varlik.param), [&](VarlikNo no) { return tablo->tip(no) == tip; });
  };

  // Typically a welded group that was exported as one part.
  const auto cok_katili = std::ranges::count_if(*tablo, [&](const Varlik& varlik) {
    return varlik.tip.ends_with("SHAPE_REPRESENTATION") && basvuru_sayisi(varlik, "MANIFOLD_SOLID_BREP") > 1;
  });
  if (cok_katili > 0) return fmt::format("{} üründe birden çok katı var", cok_katili);

  const auto cozulemeyen = std::ranges::count_if(*tablo, [&](const Varlik& varlik) {
    return varlik.tip == "NEXT_ASSEMBLY_USAGE_OCCURRENCE" && basvuru_sayisi(varlik, "PRODUCT_DEFINITION") < 2;
  });
  if (cozulemeyen > 0) return fmt::format("{} montaj ilişkisi çözülemedi", cozulemeyen);
  return "";
}

namespace {

bool kati_temsili(const VarlikTablosu& tablo, const Varlik& varlik) {
  if (!varlik.tip.ends_with("SHAPE_REPRESENTATION")) return false;
  return std::ranges::any_of(refler(varlik.param), [&](VarlikNo no) {
    return text::is_one_of(tablo.tip(no), {"MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS"});
  });
}

}  // namespace

bool katilar_adsiz(const std::filesystem::path& dosya) {
  const auto tablo = varliklar_oku(dosya);
  int katili = 0;
  for (const Varlik& varlik : *tablo) {
    if (!kati_temsili(*tablo, varlik)) continue;
    if (!text::trim_view(varlik.param).starts_with("''")) return false;
    ++katili;
  }
  return katili > 1;
}

namespace {

/// The text of the instance with this number, white space removed; empty when there is none.
std::string varlik_metni(std::string_view metin, VarlikNo no) {
  const std::string etiket = fmt::format("#{}=", no);
  const std::size_t bas = metin.find(etiket);
  if (bas == std::string_view::npos) return "";
  std::string varlik(metin.substr(bas, metin.find(';', bas) - bas));
  std::erase_if(varlik, [](unsigned char c) { return std::isspace(c); });
  return varlik;
}

}  // namespace

bool uzunluklar_mm(const std::filesystem::path& dosya) {
  // Units and contexts are complex instances, which the entity table leaves out, so they are read from the text.
  // Keywords of the exchange format are upper case.
  const std::string metin = os::read_file(dosya);
  for (std::size_t yer = metin.find("GLOBAL_UNIT_ASSIGNED_CONTEXT"); yer != std::string::npos;
       yer = metin.find("GLOBAL_UNIT_ASSIGNED_CONTEXT", yer + 1)) {
    const std::size_t bas = metin.find('(', yer);
    const std::size_t son = metin.find(';', yer);
    if (bas == std::string::npos || son == std::string::npos || son < bas) continue;
    for (const VarlikNo no : refler(std::string_view(metin).substr(bas, son - bas))) {
      const std::string birim = varlik_metni(metin, no);
      if (text::contains(birim, "LENGTH_UNIT") && !text::contains(birim, "SI_UNIT(.MILLI.,.METRE.)")) return false;
    }
  }
  return true;
}

}  // namespace morvel::step
