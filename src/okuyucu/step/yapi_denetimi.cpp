// Tells the files whose product structure does not list all of their parts.
#include <fmt/core.h>

#include <algorithm>

#include "okuyucu/step/parametre.h"
#include "okuyucu/step/step.h"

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

}  // namespace morvel::step
