// Reads a contour DXF once for all its readers, with its blocks placed.
#include "model/bukumkayit/kontur_cizimi.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "model/bukumkayit/dis_hat.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/pafta.h"

namespace morvel::bukumkayit {
namespace {

constexpr std::size_t kSaklananCizimler = 64;

struct Okunan {
  std::shared_ptr<const dxffile::Document> cizim;
  Pafta pafta;
  std::optional<KesilenCizim> kesilen;  ///< Where there is a drawing.
};

/// The code of $INSUNITS for millimetres, which the drawing holds once its entities are scaled to them.
constexpr std::string_view kMilimetreKodu = "4";

/// Pieces of an edge whose points stray less than this from one straight line are that line: no laser tells them
/// apart, and files write coordinates finer.
constexpr double kDogrusalPayiMm = 0.001;

/// However far from its origin a part is drawn, in millimetres: a thousand kilometres. A drawing that reaches beyond
/// (a circle at 1e308, a reference scaled 1e300) is no part, and every figure made of it would be infinite or none.
constexpr double kEnUzakNoktaMm = 1e9;

/// Refuses a drawing whose placed entities reach beyond any part, naming the file and the point.
void uzagi_reddet(const dxffile::Document& cizim, const std::filesystem::path& dosya) {
  const std::optional<Box2> kutu = dxffile::bounding_box(cizim, cizim.entities);
  if (!kutu) return;
  for (const double deger : {kutu->min.x, kutu->min.y, kutu->max.x, kutu->max.y}) {
    if (std::isfinite(deger) && std::abs(deger) <= kEnUzakNoktaMm) continue;
    throw InvalidValue("{}: çizim {:.3g} mm'ye uzanıyor, hiçbir parça {:g} km'yi aşmaz; çizimden bir şey kesilmedi",
                       os::to_text(dosya.filename()), deger, kEnUzakNoktaMm / 1e6);
  }
}

/// The entities placed, scaled and laid flat, with each straight edge drawn in pieces one line.
std::vector<dxffile::Entity> milimetreye_yerlesen(const dxffile::Document& cizim, double mm) {
  std::vector<dxffile::Entity> yerlesen = dxffile::placed_model_space(cizim);
  if (mm != 1) {
    const auto olcek = dxffile::Transform::scaling(mm, mm);
    for (dxffile::Entity& varlik : yerlesen) varlik = dxffile::transformed(std::move(varlik), olcek);
  }
  for (dxffile::Entity& varlik : yerlesen) {
    // A 3D polyline at one height is the path in the plan that it draws, as a 2D polyline at that elevation is.
    auto* cizgi = std::get_if<dxffile::Polyline>(&varlik.shape);
    if (cizgi && cizgi->kind == dxffile::Polyline::Kind::spatial && cizgi->level) {
      cizgi->kind = dxffile::Polyline::Kind::planar;
    }
  }
  return dxffile::merged_collinear(std::move(yerlesen), UC_PAYI_MM, kDogrusalPayiMm);
}

/// The entities placed, in millimetres, with each straight edge drawn in pieces one line, and the ends that meet one
/// point: every reader then finds the same joins, and the laser too.
std::vector<dxffile::Entity> milimetrede(const dxffile::Document& cizim, double mm) {
  const auto yatirilir = [](const dxffile::Entity& varlik) {
    const auto* cizgi = varlik.as<dxffile::Polyline>();
    return cizgi && cizgi->kind == dxffile::Polyline::Kind::spatial && cizgi->level;
  };
  // Where nothing is placed, scaled or laid flat, only what stays of the drawing is copied.
  std::vector<dxffile::Entity> yerlesen =
      mm == 1 && dxffile::placed_as_drawn(cizim) && std::ranges::none_of(cizim.entities, yatirilir)
          ? dxffile::merged_collinear_of(cizim.entities, UC_PAYI_MM, kDogrusalPayiMm)
          : milimetreye_yerlesen(cizim, mm);
  std::vector<dxffile::Entity*> yollar;
  for (dxffile::Entity& varlik : yerlesen) yollar.push_back(&varlik);
  dxffile::join_ends(yollar, UC_PAYI_MM);
  return yerlesen;
}

Okunan oku(const std::filesystem::path& dosya) try {
  const auto cizim = dxffile::read_shared(dosya);
  if (!cizim) return {};
  // Everything of the drawing but its entities, which are replaced: a drawing of a million lines is not copied.
  auto okunan = std::make_shared<dxffile::Document>(dxffile::Document{.header = cizim->header,
                                                                      .layers = cizim->layers,
                                                                      .linetypes = cizim->linetypes,
                                                                      .applications = cizim->applications,
                                                                      .blocks = cizim->blocks,
                                                                      .view = cizim->view});
  okunan->header.insert_or_assign("$INSUNITS", std::vector<dxffile::Tag>{{70, std::string(kMilimetreKodu)}});
  try {
    okunan->entities = milimetrede(*cizim, dxffile::drawing_unit(*cizim).millimetres);
    uzagi_reddet(*okunan, dosya);
  } catch (const InvalidValue& birimsiz) {
    // Nothing of a drawing whose size is unknown is cut, and the check names why.
    okunan->entities.clear();
    return {okunan, {.not_ = birimsiz.what(), .reddedildi = true}, KesilenCizim(okunan)};
  }
  Pafta pafta = paftayi_ayikla(okunan->entities);
  parcayi_ayikla(okunan->entities, pafta);
  KesilenCizim kesilen(okunan, std::exchange(pafta.yollar, std::nullopt));
  return {okunan, std::move(pafta), std::move(kesilen)};
} catch (const InvalidValue&) {
  return {};
}

std::shared_ptr<const Okunan> okunan(const std::filesystem::path& dosya) {
  static Cache<ContentKey, std::shared_ptr<const Okunan>> cizimler(kSaklananCizimler);
  const auto damga = ContentKey::of(dosya);
  if (!damga) return std::make_shared<const Okunan>();
  return cizimler.get_or_compute(*damga, [&] { return std::make_shared<const Okunan>(oku(dosya)); });
}

}  // namespace

KesilenCizim::KesilenCizim(std::shared_ptr<const dxffile::Document> cizim, std::optional<KesimYollari> bilinen)
    : cizim_(std::move(cizim)) {
  if (bilinen) {
    yollar_ = *std::move(bilinen);
    return;
  }
  try {
    yollar_ = kesim_yollari(cizim_->entities);
  } catch (const Error&) {
    hata_ = std::current_exception();  // Each reader meets the failure where it asks for the paths.
  }
}

const KesimYollari& KesilenCizim::yollar() const {
  if (hata_) std::rethrow_exception(hata_);
  return yollar_;
}

std::shared_ptr<const dxffile::Document> kontur_cizimi(const std::filesystem::path& dosya) {
  return okunan(dosya)->cizim;
}

std::shared_ptr<const KesilenCizim> kesilen_cizim(const std::filesystem::path& dosya) {
  std::shared_ptr<const Okunan> bulunan = okunan(dosya);
  if (!bulunan->kesilen) return nullptr;
  return {bulunan, &*bulunan->kesilen};
}

std::optional<PaftaNotu> pafta_notu(const std::filesystem::path& dosya) {
  const auto bulunan = okunan(dosya);
  const Pafta& pafta = bulunan->pafta;
  if (pafta.not_.empty()) return std::nullopt;
  return PaftaNotu{pafta.not_, pafta.reddedildi};
}

}  // namespace morvel::bukumkayit
