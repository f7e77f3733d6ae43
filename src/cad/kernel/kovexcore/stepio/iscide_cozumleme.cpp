// Parsing a STEP file in the worker process, since a damaged file can crash the kernel's transfer.
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"
#include "cad/kernel/kovexcore/temel.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexcore {
namespace {

/// A large assembly takes half a minute on a slow machine; this is for a file on which the kernel never ends.
constexpr double STEP_ZAMAN_S = 300;

/// The parts travel as one compound, so that placements of one product still share their geometry.
KayitliSekil paketle(const StepIcerigi& icerik) {
  Sekiller parcalar;
  for (const AdliKati& parca : icerik.parcalar) parcalar.push_back(parca.kati);
  Json kayit = parca_kaydi(icerik);
  kayit["tek"] = false;
  return {kap(parcalar), std::move(kayit)};
}

StepIcerigi ac(const KayitliSekil& paket) {
  StepIcerigi icerik = parcalari_coz(paket.sekil, paket.kayit);
  if (icerik.parcalar.size() == 1) icerik.sekil = icerik.parcalar.front().kati;
  return icerik;
}

}  // namespace

IsSonucu step_isi(const TopoDS_Shape&, const Json& oz) {
  return paketle(step_cozumle(os::to_path(json::text(oz, "yol"))));
}

StepIcerigi step_ayri_cozumle(const fs::path& yol) {
  if (kovexworker::kapali()) return step_cozumle(yol);
  const std::string ad = os::to_text(yol.filename());
  // The digest is for the remembered crashes: a file that crashed the kernel is tried again once it changes.
  const Json oz = {{"yol", os::to_text(fs::absolute(yol))}, {"ozet", content_digest(yol)}};
  const std::string okunamadi = fmt::format("STEP dosyası okunamadı: {}", ad);
  const kovexworker::IsSecenekleri secenekler{
      .zaman = STEP_ZAMAN_S,
      .zaman_mesaji = okunamadi + " (okuma çok uzun sürdü ve durduruldu)",
      .kayip_mesaji = okunamadi,
      .sonucu_tut = false,
  };
  const IsSonucu sonuc = kovexworker::calistir({"step", step_isi}, kap({}), oz, secenekler);
  try {
    return ac(std::get<KayitliSekil>(sonuc));
  } catch (const InvalidValue&) {
    throw KovexHata(okunamadi);
  }
}

}  // namespace morvel::kovexcore
