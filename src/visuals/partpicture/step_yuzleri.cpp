// Links the shape representations of a file as parents and children and walks them, accumulating the placements.
#include "visuals/partpicture/step_yuzleri.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/affine.h"
#include "base/error.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "geometry/sheetgeom/brep.h"
#include "intake/step/parametre.h"

namespace morvel::partpicture {
namespace {

using sheetgeom::Okuyucu;
using step::VarlikNo;

constexpr std::size_t AZAMI_DERINLIK = 12;
constexpr std::size_t AZAMI_ZIYARET = 1'000'000;
constexpr std::size_t AZAMI_NOKTA = 20'000'000;

/// Which representation holds which, and where.
struct Baglar {
  struct Cocuk {
    VarlikNo temsil;
    Affine3 yerlesim;  ///< From the child's coordinates into the parent's.
  };

  void ekle(VarlikNo ebeveyn, VarlikNo cocuk, const Affine3& yerlesim) {
    cocuklar[ebeveyn].push_back({cocuk, yerlesim});
    ebeveynliler.insert(cocuk);
  }

  std::unordered_map<VarlikNo, std::vector<Cocuk>> cocuklar;
  std::unordered_set<VarlikNo> ebeveynliler;
};

/// Placements are complex instances, which the entity table leaves out, so they are looked for in the text.
std::vector<Match> yerlesim_iliskileri(std::string_view metin) {
  static const Regex ILISKI(R"(REPRESENTATION_RELATIONSHIP\s*\((?:\s*(?:'[^']*'|\$)\s*,){2}\s*#\d+\s*,\s*#\d+\s*\)\s*)"
                            R"(REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION\s*\(\s*#\d+\s*\))",
                            Regex::kBytes);
  return ILISKI.find_all(metin);
}

Affine3 matris(const sheetgeom::Cerceve& cerceve) { return {cerceve.x, cerceve.y(), cerceve.z, cerceve.konum}; }

Affine3 yerlesim(const Okuyucu& ok, VarlikNo donusum) {
  const std::span<const VarlikNo> eksenler = ok.refs(donusum);
  if (ok.tip(donusum) != "ITEM_DEFINED_TRANSFORMATION" || eksenler.size() < 2) return {};
  return matris(ok.eksen(eksenler[0])).rigid_inverse().then(matris(ok.eksen(eksenler[1])));
}

Baglar baglari_kur(const step::VarlikTablosu& tablo, const Okuyucu& ok, const std::vector<Match>& iliskiler) {
  Baglar baglar;
  for (const Match& iliski : iliskiler) {
    const std::vector<VarlikNo> ref = step::refler(iliski[0]);
    if (ref.size() == 3) baglar.ekle(ref[1], ref[0], yerlesim(ok, ref[2]));
  }
  // The link from a part to the representation that holds its solid names the parent first, unlike a placement.
  for (const step::Varlik& varlik : tablo) {
    if (varlik.tip != "SHAPE_REPRESENTATION_RELATIONSHIP") continue;
    const std::vector<VarlikNo> ref = step::refler(varlik.param);
    if (ref.size() >= 2) baglar.ekle(ref[0], ref[1], {});
  }
  return baglar;
}

bool brep_mi(std::string_view tip) {
  return tip == "ADVANCED_BREP_SHAPE_REPRESENTATION" || tip == "MANIFOLD_SURFACE_SHAPE_REPRESENTATION";
}

/// A solid, also one with closed cavities inside: the cavities lie within its outer shell and are never seen.
bool kati_mi(std::string_view tip) { return tip == "MANIFOLD_SOLID_BREP" || tip == "BREP_WITH_VOIDS"; }

/// The representations without a parent; when cycles leave none, all that hold solids.
std::vector<VarlikNo> kokler(const step::VarlikTablosu& tablo, const Baglar& baglar) {
  std::vector<VarlikNo> ebeveynsizler;
  std::vector<VarlikNo> brepler;
  for (const step::Varlik& varlik : tablo) {
    if (brep_mi(varlik.tip)) brepler.push_back(varlik.no);
    const bool temsil = brep_mi(varlik.tip) || varlik.tip == "SHAPE_REPRESENTATION";
    if (temsil && !baglar.ebeveynliler.contains(varlik.no)) ebeveynsizler.push_back(varlik.no);
  }
  return order::sorted(ebeveynsizler.empty() ? brepler : ebeveynsizler);
}

/// The loop that the file marks as outer, or else the one that spreads the most; empty when no loop is a polygon.
Points3 dis_halka(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Points3> adaylar;
  for (const VarlikNo sinir : sheetgeom::sinirlar(ok, yuz)) {
    Points3 noktalar = sheetgeom::cokgen(sheetgeom::halka(ok, ok.ilk_ref(sinir)));
    if (noktalar.size() < 3) continue;
    if (ok.tip(sinir) == "FACE_OUTER_BOUND") return noktalar;
    adaylar.push_back(std::move(noktalar));
  }
  Points3* en_genis = order::first_max(adaylar, [](const Points3& noktalar) {
    const Vec3 yayilim = Box3::of(noktalar).size();
    return yayilim.x + yayilim.y + yayilim.z;
  });
  return en_genis ? std::move(*en_genis) : Points3{};
}

/// Newell's method, which also serves a polygon that is not flat.
Vec3 cokgen_normali(const Points3& noktalar) {
  Vec3 normal;
  for (std::size_t i = 0; i < noktalar.size(); ++i) {
    const Vec3 sonraki = noktalar[(i + 1) % noktalar.size()];
    const Vec3 fark = noktalar[i] - sonraki;
    const Vec3 toplam = noktalar[i] + sonraki;
    normal += {fark.y * toplam.z, fark.z * toplam.x, fark.x * toplam.y};
  }
  const double boy = normal.length();
  return boy > 0 && std::isfinite(boy) ? normal / boy : Vec3{};
}

/// The state of one walk over the representations.
class Gezgin {
 public:
  Gezgin(const Okuyucu& ok, const Baglar& baglar, std::vector<YuzCokgeni>& yuzler)
      : ok_(ok), baglar_(baglar), yuzler_(yuzler) {}

  void gez(VarlikNo temsil, const Affine3& konum) {
    if (++ziyaret_ > AZAMI_ZIYARET || nokta_sayisi_ > AZAMI_NOKTA)
      throw InvalidValue("STEP montajı çizilemeyecek kadar büyük");
    if (yol_.size() > AZAMI_DERINLIK || order::contains(yol_, temsil)) return;
    if (brep_mi(ok_.tip(temsil))) yerlestir(brep_yuzleri(temsil), konum);

    const auto cocuklar = baglar_.cocuklar.find(temsil);
    if (cocuklar == baglar_.cocuklar.end()) return;
    yol_.push_back(temsil);
    for (const auto& [cocuk, yerlesim] : cocuklar->second) gez(cocuk, yerlesim.then(konum));
    yol_.pop_back();
  }

 private:
  /// The polygons of a representation in its own coordinates, read once however often it is placed.
  const std::vector<Points3>& brep_yuzleri(VarlikNo temsil) {
    const auto [kayit, yeni] = okunanlar_.try_emplace(temsil);
    if (!yeni) return kayit->second;
    for (const VarlikNo kati : ok_.refs(temsil)) {
      if (!kati_mi(ok_.tip(kati))) continue;
      for (const VarlikNo yuz : sheetgeom::kati_yuzleri(ok_, kati)) {
        if (Points3 cokgen = dis_halka(ok_, yuz); !cokgen.empty()) kayit->second.push_back(std::move(cokgen));
      }
    }
    return kayit->second;
  }

  void yerlestir(const std::vector<Points3>& cokgenler, const Affine3& konum) {
    for (Points3 noktalar : cokgenler) {
      std::ranges::transform(noktalar, noktalar.begin(), konum);
      nokta_sayisi_ += noktalar.size();
      const Vec3 normal = cokgen_normali(noktalar);
      yuzler_.push_back({std::move(noktalar), normal});
    }
  }

  const Okuyucu& ok_;
  const Baglar& baglar_;
  std::vector<YuzCokgeni>& yuzler_;
  std::unordered_map<VarlikNo, std::vector<Points3>> okunanlar_;
  std::vector<VarlikNo> yol_;
  std::size_t ziyaret_ = 0;
  std::size_t nokta_sayisi_ = 0;
};

}  // namespace

std::vector<YuzCokgeni> step_yuzler(const fs::path& stp) {
  std::string metin = os::read_file(stp);
  const std::vector<Match> iliskiler = yerlesim_iliskileri(metin);
  const step::VarlikTablosu tablo = step::varliklar(std::move(metin));
  const Okuyucu ok(tablo);
  const Baglar baglar = baglari_kur(tablo, ok, iliskiler);

  std::vector<YuzCokgeni> yuzler;
  Gezgin gezgin(ok, baglar, yuzler);
  for (const VarlikNo kok : kokler(tablo, baglar)) gezgin.gez(kok, {});
  return yuzler;
}

}  // namespace morvel::partpicture
