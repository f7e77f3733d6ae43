// The caches of face and edge records, and joining records into blocks.
#include "cad/kernel/kovexcore/mesh/blok.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include "cad/kernel/kovexbase/onbellek.h"

namespace morvel::kovexcore {
namespace {

constexpr std::size_t YUZ_ONBELLEK_SINIRI = 160000;
constexpr std::size_t KENAR_ONBELLEK_SINIRI = 420000;

/// Null if the face has none. It lies in the frame of the face without its placement.
const Poly_Triangulation* ucgenlemesi(const TopoDS_Face& yuz) {
  // The placement is asked for because the kernel's call demands it, then dropped: `yuzu_ekle`
  // applies the face's own location later. The pointer returned owns nothing and holds only while
  // the face keeps its triangulation.
  TopLoc_Location konum;
  return BRep_Tool::Triangulation(yuz, konum).get();
}

YuzImzasi imzasi(const Poly_Triangulation& ucgenleme) {
  return {ucgenleme.NbNodes(), ucgenleme.NbTriangles(), ucgenleme.Deflection()};
}

std::shared_ptr<const YuzKaydi> yuz_kaydi(const TopoDS_Face& yuz) {
  static SekilOnbellegi<std::shared_ptr<const YuzKaydi>, YuzImzasi> onbellek(YUZ_ONBELLEK_SINIRI);
  const Poly_Triangulation* ucgenleme = ucgenlemesi(yuz);
  if (!ucgenleme) return nullptr;
  // Mesh and measures are both taken without placement, so that one record serves the face
  // wherever it is placed. The signature goes in beside the key because the same face can carry
  // another triangulation after it is meshed anew.
  const TopoDS_Face yerel = TopoDS::Face(konumsuz(yuz));
  const auto oku = [&] { return std::make_shared<const YuzKaydi>(YuzKaydi{yuz_agi(*ucgenleme), yuz_olc(yerel)}); };
  return onbellek.al_yoksa(yerel, oku, imzasi(*ucgenleme));
}

/// Null, and remembered as that, for an edge that cannot be sampled.
std::shared_ptr<const KenarKaydi> sakli_kenar_kaydi(const TopoDS_Edge& kenar, double sapma) {
  // The deflection goes in beside the key, since the same edge sampled for another deflection has
  // other points.
  static SekilOnbellegi<std::shared_ptr<const KenarKaydi>, double> onbellek(KENAR_ONBELLEK_SINIRI);
  const auto ornekle = [&] {
    std::optional<KenarKaydi> kayit = kenar_kaydi(kenar, sapma);
    return kayit ? std::make_shared<const KenarKaydi>(std::move(*kayit)) : nullptr;
  };
  return onbellek.al_yoksa(kenar, ornekle, sapma);
}

void yuzu_ekle(const TopoDS_Face& yuz, const YuzKaydi& kayit, KonumHavuzu& havuz, BlokYuzleri& blok) {
  const std::size_t konum = havuz.kimlik(yuz.Location());
  const Affine3 yer = afin(havuz.matris(konum));
  const bool ters = yuz.Orientation() == TopAbs_REVERSED;

  // Must be read before the nodes are appended, as it shifts the face's own numbers to the
  // block's. With 100 nodes already there, triangle {0, 1, 2} becomes {100, 101, 102}, or {100,
  // 102, 101} on a reversed face.
  const auto ilk = static_cast<std::uint32_t>(blok.dugumler.size());
  for (const Vec3& dugum : kayit.ag.dugumler) blok.dugumler.push_back(yer(dugum));
  for (const auto& [a, b, c] : kayit.ag.ucgenler) blok.ucgenler.push_back(cevir({ilk + a, ilk + b, ilk + c}, ters));
  // Each entry is the end of this face and the start of the next: faces of 4 and 6 nodes give {0,
  // 4, 10}.
  blok.kose_bas.push_back(blok.dugumler.size());
  blok.ucgen_bas.push_back(blok.ucgenler.size());

  // Areas and directions do not survive scaling or mirroring, so such a face is measured where it lies.
  const bool tasinir = havuz.rijit(konum);
  const YuzOlcusu olcu = tasinir ? kayit.olcu : yuz_olc(yuz);
  blok.alan += olcu.alan;
  // A face measured where it lies is already in place, so it gets the identity instead of `yer`,
  // which would move it twice. The normal still has to be turned, because `yuz_olc` ignores
  // orientation.
  blok.duzlemler.push_back(olcu.duzlem ? std::optional(olcu.duzlem->tasi(tasinir ? yer : Affine3(), ters))
                                       : std::nullopt);
}

}  // namespace

AgImzasi ag_imza(std::span<const TopoDS_Shape> sekiller) {
  AgImzasi imza;
  for (const TopoDS_Shape& sekil : sekiller) {
    for (const TopoDS_Face& yuz : yuzler(sekil)) {
      const Poly_Triangulation* ucgenleme = ucgenlemesi(yuz);
      // The empty entry keeps positions aligned with the faces, so that a face gaining or losing
      // its triangulation changes the signature.
      imza.push_back(ucgenleme ? std::optional(imzasi(*ucgenleme)) : std::nullopt);
    }
  }
  return imza;
}

std::vector<KayitliYuz> yuz_kayitlari(const TopoDS_Shape& sekil) {
  std::vector<KayitliYuz> kayitlar;
  for (const TopoDS_Face& yuz : yuzler(sekil)) kayitlar.push_back({yuz, yuz_kaydi(yuz)});
  return kayitlar;
}

BlokYuzleri yuzleri_topla(std::span<const KayitliYuz> kayitlar, KonumHavuzu& havuz) {
  BlokYuzleri blok;
  blok.yuz_say = kayitlar.size();
  for (const auto& [yuz, kayit] : kayitlar) {
    if (kayit) {
      yuzu_ekle(yuz, *kayit, havuz, blok);
    } else {
      // Such a face gets no entry in the start tables or in `duzlemler`, but its area still
      // counts, as it does in `yuz_say`.
      blok.alan += yuzey_alani(yuz);
    }
  }
  return blok;
}

std::vector<KayitliKenar> kenar_kayitlari(const TopoDS_Shape& sekil, double sapma, KonumHavuzu& havuz) {
  std::vector<KayitliKenar> kayitlar;
  for (const TopoDS_Edge& kenar : tekil_kenarlar(sekil)) {
    const std::size_t konum = havuz.kimlik(kenar.Location());
    const bool tasinir = havuz.rijit(konum);
    // A rigidly placed edge is sampled without placement and keeps the id for later. Any other is
    // sampled where it lies and gets id 0, which has to leave points unmoved, or `kenarlari_topla`
    // would place it a second time.
    auto kayit = sakli_kenar_kaydi(tasinir ? TopoDS::Edge(konumsuz(kenar)) : kenar, sapma);
    if (kayit) kayitlar.push_back({std::move(kayit), tasinir ? konum : 0});
  }
  return kayitlar;
}

BlokKenarlari kenarlari_topla(std::span<const KayitliKenar> kayitlar, const KonumHavuzu& havuz) {
  BlokKenarlari blok;
  for (const auto& [kayit, konum] : kayitlar) {
    // Records are shared between placements, so the points are moved while being copied and the
    // record stays as it was.
    const Affine3 yer = afin(havuz.matris(konum));
    for (const Vec3& nokta : kayit->noktalar) blok.noktalar.push_back(yer(nokta));
    blok.nokta_bas.push_back(blok.noktalar.size());
    blok.ortalar.push_back(yer(kayit->orta));
  }
  return blok;
}

Blok blok_kur(const TopoDS_Shape& sekil, double sapma, KonumHavuzu& havuz) {
  // The shape must already be meshed, for instance by `ag_uret`: faces are read from the
  // triangulation they carry, and one without it adds only its area. Edges are sampled from their
  // curves and need no mesh.
  return {yuzleri_topla(yuz_kayitlari(sekil), havuz), kenarlari_topla(kenar_kayitlari(sekil, sapma, havuz), havuz)};
}

}  // namespace morvel::kovexcore
