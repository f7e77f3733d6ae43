// Whether a body is a sheet: it goes through a STEP file to the sheet reader, whose answer is then checked.
#include <algorithm>

#include "base/os/files.h"
#include "cad/kernel/kovexcore/sheet/saccevir.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexcore {
namespace {

constexpr const char* URUN_ADI = "SACGOVDE";

/// The true volume as a multiple of flat area × thickness.
constexpr double EN_KUCUK_HACIM_ORANI = 0.88;
constexpr double EN_BUYUK_HACIM_ORANI = 1.12;

/// An unbent body that is thicker than this share of its width is a block.
constexpr double BLOK_ORANI = 0.2;

constexpr double CM3_MM3 = 1000;

void govdeyi_denetle(const TopoDS_Shape& govde) {
  const std::size_t adet = kati_sayisi(govde);
  if (adet == 0) throw KovexHata("Saca çevrilecek bir katı gövde yok (yüzey gövdesi sac olarak çevrilemez)");
  if (adet > 1) {
    throw KovexHata(
        "Gövde {} ayrı katıdan oluşuyor; saca çevirme tek parça sac gövdede çalışır. Önce tek bir sac gövde bırakın",
        adet);
  }
  if (yuz_sayisi(govde) > SACCEVIR_YUZ_SINIRI) {
    throw KovexHata("Gövde sac olamayacak kadar ayrıntılı (çok sayıda yüz); saca çevrilemedi");
  }
}

sheetgeom::Katilar okuyucudan_gecir(const TopoDS_Shape& govde, std::optional<double> k) {
  try {
    const os::TempDir klasor("kovex_saccevir_");
    const MontajKatisi kati{URUN_ADI, govde};
    step_montaj_yaz({&kati, 1}, klasor / "govde.step", URUN_ADI);
    return sheetgeom::katilar(klasor / "govde.step", k);
  } catch (const KovexHata&) {
    throw;
  } catch (...) {
    throw KovexHata("Gövde sac olarak çözümlenemedi ({})", hata_turu());
  }
}

sheetgeom::SacGeometri ilk_taninan(const sheetgeom::Katilar& okunanlar) {
  for (const auto& [ad, geometri] : okunanlar) {
    if (geometri) return *geometri;
  }
  throw KovexHata(
      "Gövde sabit kalınlıklı sac olarak tanınamadı: karşılıklı iki paralel düz cilt yüzü ve silindirik büküm "
      "bölgeleri bulunamadı");
}

void kalinligi_denetle(const sheetgeom::SacGeometri& sac, double gercek_hacim) {
  const double sac_hacmi = sac.alan_mm2 * sac.kalinlik;
  if (sac_hacmi <= 0 || gercek_hacim / sac_hacmi < EN_KUCUK_HACIM_ORANI ||
      gercek_hacim / sac_hacmi > EN_BUYUK_HACIM_ORANI) {
    throw KovexHata(
        "Gövdenin kalınlığı sabit değil: hacim {:.1f} cm³, {:g} mm kalınlıklı sac olsaydı {:.1f} cm³ olurdu (işlenmiş "
        "blok, değişken kalınlık ya da kenar pahı olabilir)",
        gercek_hacim / CM3_MM3, sac.kalinlik, sac_hacmi / CM3_MM3);
  }
  const double genislik = std::min(sac.boy, sac.en);
  if (sac.bukum == 0 && sac.kalinlik > BLOK_ORANI * genislik) {
    throw KovexHata(
        "Gövde bükümsüz ve {:g} mm kalınlığı genişliğine ({:g} mm) göre fazla: sac değil, kalın blok görünüyor",
        sac.kalinlik, genislik);
  }
}

}  // namespace

sheetgeom::SacGeometri saccevir_tani(const TopoDS_Shape& govde, std::optional<double> k) {
  govdeyi_denetle(govde);
  sheetgeom::SacGeometri sac = ilk_taninan(okuyucudan_gecir(govde, k));
  if (sac.tur != sheetgeom::KatiTuru::sac) throw KovexHata("Gövde sac değil, boru/profil görünüyor; saca çevrilemez");
  if (sac.acinim_alani_mm2) {
    // A flat pattern that misses the body's steel is judged by its own area, which the kernel's volume explains best.
    sheetgeom::SacGeometri acilan = sac;
    acilan.alan_mm2 = *sac.acinim_alani_mm2;
    kalinligi_denetle(acilan, hacim(govde));
  }
  if (sac.yaklasik) {
    throw KovexHata(
        "Gövde sac olarak tanınamadı: kalınlık genişliğe yakın ya da gövde bir levha gibi düz değil (kalın blok, çubuk "
        "ya da kutu olabilir)");
  }
  kalinligi_denetle(sac, hacim(govde));
  return sac;
}

}  // namespace morvel::kovexcore
