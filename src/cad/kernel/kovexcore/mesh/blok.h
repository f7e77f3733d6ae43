// Mesh blocks: the display mesh of one geometry, made once however often it is placed. The caller holds `ag_kilidi`.
#pragma once

#include <memory>
#include <span>

#include "cad/kernel/kovexcore/mesh/ag_kayitlari.h"

namespace morvel::kovexcore {

/// What tells one triangulation of a face from another.
struct YuzImzasi {
  int dugum = 0;
  int ucgen = 0;
  double sapma = 0;

  bool operator==(const YuzImzasi&) const = default;
};

/// One entry for each face of the shapes, absent where it has no triangulation. It changes when they are meshed anew.
using AgImzasi = std::vector<std::optional<YuzImzasi>>;

AgImzasi ag_imza(std::span<const TopoDS_Shape> sekiller);

/// The triangulated faces of a shape, in the frame in which it lies. A start table ends with the total.
struct BlokYuzleri {
  Points3 dugumler;
  std::vector<Ucgen> ucgenler;  ///< Numbered over the whole block, and wound as their faces are oriented.
  std::vector<std::size_t> kose_bas{0};
  std::vector<std::size_t> ucgen_bas{0};
  std::vector<std::optional<AgDuzlemi>> duzlemler;

  std::size_t yuz_say = 0;  ///< Of all faces, also those without a triangulation;
  double alan = 0;          ///< likewise.
};

/// The sampled edges of a shape, each once, in the frame in which it lies.
struct BlokKenarlari {
  Points3 noktalar;
  std::vector<std::size_t> nokta_bas{0};
  Points3 ortalar;
};

struct Blok {
  BlokYuzleri yuzler;
  BlokKenarlari kenarlar;
};

/// The block of a shape that was meshed with the deflection `sapma`.
Blok blok_kur(const TopoDS_Shape& sekil, double sapma, KonumHavuzu& havuz);

// The steps of `blok_kur`, for a caller that times them. Records are made without placement and cached, so that a
// rebuilt body costs kernel work only for the faces and edges that changed.

struct YuzKaydi {
  YuzAgi ag;
  YuzOlcusu olcu;
};

struct KayitliYuz {
  TopoDS_Face yuz;
  std::shared_ptr<const YuzKaydi> kayit;  ///< Null without a triangulation.
};

struct KayitliKenar {
  std::shared_ptr<const KenarKaydi> kayit;
  std::size_t konum = 0;  ///< The placement that is still to be applied.
};

std::vector<KayitliYuz> yuz_kayitlari(const TopoDS_Shape& sekil);
BlokYuzleri yuzleri_topla(std::span<const KayitliYuz> kayitlar, KonumHavuzu& havuz);

/// An edge that cannot be sampled is left out.
std::vector<KayitliKenar> kenar_kayitlari(const TopoDS_Shape& sekil, double sapma, KonumHavuzu& havuz);
BlokKenarlari kenarlari_topla(std::span<const KayitliKenar> kayitlar, const KonumHavuzu& havuz);

}  // namespace morvel::kovexcore
