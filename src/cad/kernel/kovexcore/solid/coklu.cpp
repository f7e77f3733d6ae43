// Choosing where and how a many-tool boolean runs.
#include "cad/kernel/kovexcore/solid/coklu.h"

#include <mutex>

#include "base/digest.h"
#include "base/os/files.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexcore {
namespace {

/// Up to this many tools go one by one, and up to this many stay in the calling process.
constexpr std::size_t BIRER_BIRER_SINIRI = 2;
constexpr std::size_t YERINDE_SINIRI = 8;

constexpr double ZAMAN_SINIRI_S = 30;
constexpr const char* ZAMAN_MESAJI =
    "Çoğaltma çok uzun sürdü ve durduruldu. Kopyalar üst üste biniyor olabilir: aralığı, açıyı ve adedi denetleyin";

enum class Yontem { toplu, birer_birer };

TopoDS_Shape birlestir_coklu_ic(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar, Islem islem,
                                Yontem yontem) {
  if (yontem == Yontem::toplu) {
    if (const std::optional<TopoDS_Shape> sonuc = toplu_birlestir(govde, katilar, islem)) return *sonuc;
  }
  return birer_birer_birlestir(govde, katilar, islem);
}

TopoDS_Shape isciye_gonder(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar, Islem islem,
                           Yontem yontem) {
  const std::string baytlar = brep_baytlari(kap(katilar));

  // Every call uses the same file, which must stay ours until the job has read it.
  static std::mutex arac_dosyasi_kilidi;
  const std::lock_guard kilit(arac_dosyasi_kilidi);
  const fs::path yol = kovexworker::gecici_dosya("araclar.brep");
  os::write_file(yol, baytlar);

  // The job does not read the digest; it tells tool sets apart in the cache of results.
  const Json oz = {{"islem", islem_adi(islem)},
                   {"toplu", yontem == Yontem::toplu},
                   {"araclar", os::to_text(yol)},
                   {"ozet", digest::sha1(baytlar)}};
  return std::get<TopoDS_Shape>(kovexworker::calistir({"coklu", coklu_iscide}, govde, oz,
                                                      {.zaman = ZAMAN_SINIRI_S, .zaman_mesaji = ZAMAN_MESAJI}));
}

}  // namespace

TopoDS_Shape birlestir_coklu(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar, Islem islem,
                             GecerlilikBellegi& gecerlilik, bool ele) {
  if (govde.IsNull() || katilar.empty()) return birer_birer_birlestir(govde, katilar, islem);
  if (islem == Islem::bilesen) return bilesik_cok(govde, katilar);

  if (std::optional<OnEleme> eleme = ele ? on_ele(govde, katilar) : std::nullopt) {
    if (!eleme->dokunan.empty()) {
      const TopoDS_Shape sonuc = birlestir_coklu(kap(eleme->dokunan), katilar, islem, gecerlilik, /*ele=*/false);
      return ele_birlestir(std::move(eleme->dokunmayan), sonuc);
    }
    if (islem == Islem::kes) return govde;
  }

  const auto calistir = katilar.size() > YERINDE_SINIRI && !kovexworker::kapali() ? isciye_gonder : birlestir_coklu_ic;
  if (katilar.size() > BIRER_BIRER_SINIRI) {
    // Analysing a perforated face takes longer than cutting it. Done here, it counts against no time limit, and the
    // build's own check of the new body finds the answer remembered.
    const TopoDS_Shape sonuc = calistir(govde, katilar, islem, Yontem::toplu);
    if (dene([&] { return gecerlilik.gecerli(sonuc); }).value_or(false)) return sonuc;
  }
  return calistir(govde, katilar, islem, Yontem::birer_birer);
}

IsSonucu coklu_iscide(const TopoDS_Shape& govde, const Json& oz) {
  const TopoDS_Shape araclar = brep_oku(os::read_file(os::to_path(json::text(oz, "araclar"))));
  if (araclar.IsNull()) throw InvalidValue("Araç dosyası okunamadı");
  return birlestir_coklu_ic(govde, cocuklar(araclar), islem_oku(oz),
                            json::flag(oz, "toplu") ? Yontem::toplu : Yontem::birer_birer);
}

}  // namespace morvel::kovexcore
