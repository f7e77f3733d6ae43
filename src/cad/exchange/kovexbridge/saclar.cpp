// Sheets: those the model bent itself, unfolded from their own flat patterns where these are their solids' blanks, and
// the flat patterns that the faces of the STEP written give.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlayici.h"
#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexbridge {
namespace {

constexpr double BOLGE_TOLERANSI = 0.0001;  // mm, a sheet region's point against a solid
/// The points of a region asked, along each of its sides: a hole or a notch takes some of them, the sheet the most.
constexpr int BOLGE_NOKTALARI = 5;

}  // namespace

/// The solid that holds the most of a region's points halfway through its thickness, of those that no record took
/// yet. A hole drilled where the region's middle is (a bracket's centred hole) holds none of the sheet's steel, and
/// may hold a bolt of the assembly, so one point cannot tell.
std::optional<std::size_t> Hazirlik::bolgenin_katisi(const kovexcore::BolgeKaydi& b) {
  const auto aday = [&](std::size_t i) {
    return katilar_[i].uyeler.empty() && !yan_.parcalar.contains(katilar_[i].ad);
  };
  for (const double isaret : {1.0, -1.0}) {
    std::vector<Vec3> noktalar;
    for (int u = 0; u < BOLGE_NOKTALARI; ++u) {
      for (int v = 0; v < BOLGE_NOKTALARI; ++v) {
        const double fu = (u + 0.5) / BOLGE_NOKTALARI;
        const double fv = (v + 0.5) / BOLGE_NOKTALARI;
        noktalar.push_back(b.o + b.ex * (b.lu * fu) + b.ey * (b.lv * fv) + b.nz * (isaret * b.t / 2));
      }
    }
    if (const std::optional<std::size_t> bulunan = en_cok_tutan(noktalar, BOLGE_TOLERANSI, aday)) return bulunan;
  }
  return std::nullopt;
}

/// Sheets that the model bent itself are unfolded from their own flat patterns.
void Hazirlik::saclar() {
  for (const auto& [id, kayit] : cikti_.sacveri) {
    const kovexcore::SacAcinimi* acinim = cikti_.sac.find(id);
    if (!acinim || acinim->sekiller.empty() || kayit.bolgeler.empty()) continue;
    const kovexcore::BolgeKaydi& b = kayit.bolgeler.front();
    const std::optional<std::size_t> bulunan = bolgenin_katisi(b);
    if (!bulunan) continue;
    const Kati& kati = katilar_[*bulunan];
    AcinimDosyasi dosya;
    const double t = acinim->kalinlik != 0 ? acinim->kalinlik : b.t;
    try {
      dosya = acinim_dxf(*acinim, kayit.veri.r, dxf_yolu(kati.ad));
    } catch (const InvalidValue&) {
      continue;  // The records hold nothing that is drawn: the solid is unfolded from its faces as any other.
    } catch (const SystemError& hata) {
      throw kovexbase::KovexHata("{} açınımının DXF'i yazılamadı ({})", kati.ad, hata.what());
    }
    // A flat pattern that is not the solid's, or that was unfolded by another K factor than the job's, is left, and
    // the solid is unfolded from its faces as any other.
    std::string neden = kati_tutmuyor(kati.sekil, dosya, t, kayit.veri.k);
    if (neden.empty() && kayit.veri.k != kovexcore::IsK{bukum_k_}.bukum(kayit.veri.r, t)) {
      neden = fmt::format("modelin K'sı {} işinkinden başka", num::general(kayit.veri.k));
    }
    if (!neden.empty()) {
      os::remove(dosya.yol);
      yuzlerden(kati.ad, kati.sekil, neden);
      continue;
    }
    dxf_yazildi(dosya.yol);
    const std::string tx = num::general(t);
    const double hacim = kovexbase::hacim(kati.sekil);
    yan_.parcalar.set(kati.ad, {{"aciklama", (dosya.bukum != 0 ? "Bükümlü sac " : "Sac ") + tx + " mm"},
                                {"sac",
                                 {{"kalinlik", t},
                                  {"en", dosya.en},
                                  {"boy", dosya.boy},
                                  {"alan_mm2", num::round(hacim / t, 1)},
                                  {"hacim_mm3", num::round(hacim, 3)},
                                  {"bukum", dosya.bukum},
                                  {"k", kayit.veri.k},
                                  {"dxf", os::to_text(dosya.yol)}}}});
  }
}

/// Read once for each K factor, when first asked.
const Hazirlik::SacBilgileri& Hazirlik::sac_bilgileri(std::optional<double> k) {
  const auto [yer, yeni] = sac_bilgileri_.try_emplace(k);
  SacBilgileri& bilgiler = yer->second;
  if (!yeni) return bilgiler;
  // The faces of the file written here are read as the analysis will read them; where they cannot be, every solid
  // would be told by the kernel alone, and the preparation fails instead.
  sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(yol_, k);
  for (auto& [ad, bilgi] : okunan.katilar) bilgiler.katilar.try_emplace(text::lower(text::trim(ad)), bilgi);
  for (auto& [ad, neden] : okunan.kefilsiz) bilgiler.kefilsiz.try_emplace(text::lower(text::trim(ad)), neden.neden);
  return bilgiler;
}

/// A sheet of the model whose records' flat pattern is not its solid's blank, or not by the job's K factor, takes that
/// of its faces by the job's, marked approximate where they cannot vouch for it. Without one it is left to the steps
/// for every other solid.
void Hazirlik::yuzlerden(const std::string& ad, const TopoDS_Shape& sekil, std::string_view neden) {
  const SacBilgileri& bilgiler = sac_bilgileri(bukum_k_);
  const std::string anahtar = text::lower(text::trim(ad));
  const std::optional<sheetgeom::SacGeometri>* sg = bilgiler.katilar.find(anahtar);
  if (!sg || !*sg || (*sg)->tur != sheetgeom::KatiTuru::sac) return;
  const double v = kovexbase::hacim(sekil);
  const bool kefilli =
      !(*sg)->yaklasik && !bilgiler.kefilsiz.contains(anahtar) && sheetgeom::sac_degil(**sg, v).empty();
  yuz_acinimi(ad, **sg, v, kefilli ? std::nullopt : std::optional(neden));
}

/// The faces' flat pattern with the area that the kernel's volume gives; approximate, for `neden`, where it is
/// not known to be the blank.
void Hazirlik::yuz_acinimi(const std::string& ad, const sheetgeom::SacGeometri& sg, double v,
                           std::optional<std::string_view> neden) {
  if (sg.kalinlik <= 0) return;
  std::filesystem::path yol;
  kovexbase::yazarken_korumali(fmt::format("{} açınımının DXF'i yazılamadı", ad),
                               [&] { yol = sheetgeom::dxf_yaz(sg, dxf_yolu(ad)); });
  dxf_yazildi(yol);
  std::string aciklama = (sg.bukum != 0 ? "Bükümlü sac " : "Sac ") + num::general(sg.kalinlik) + " mm";
  if (neden) aciklama += "; alan çekirdeğin hacminden, açınım yaklaşık (" + std::string(*neden) + ")";
  Json sac = {{"kalinlik", sg.kalinlik},
              {"en", sg.en},
              {"boy", sg.boy},
              {"alan_mm2", num::round(v / sg.kalinlik, 1)},
              {"hacim_mm3", num::round(v, 3)},
              {"bukum", sg.bukum},
              {"k", json::or_null(bukum_k_)},
              {"dxf", os::to_text(yol)}};
  if (neden) sac["yaklasik"] = true;
  yan_.parcalar.set(ad, {{"aciklama", aciklama}, {"sac", std::move(sac)}});
}

}  // namespace morvel::kovexbridge
