// The keys, records and pruning of the STEP disk cache.
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"

#include <Standard_Version.hxx>
#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "base/clock.h"
#include "base/digest.h"
#include "base/file_stamp.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {
namespace {

/// Raised whenever a reading would give a kept record other parts, names or numbers: records of an older reading are
/// read again.
constexpr int STEP_DISK_SURUM = 3;
constexpr std::size_t STEP_DISK_SINIR = 4;  ///< Records kept in a folder.

/// A temporary file older than this was left by a writer that died.
constexpr double GECICI_OMRU_S = 86400;

/// The threads of one process share their temporary names, and must not see each other's half-replaced pair.
std::mutex& disk_kilidi() {
  static std::mutex kilit;
  return kilit;
}

void yerine_yaz(const fs::path& yol, std::string_view baytlar) {
  os::write_atomic(yol, baytlar, os::with_appended(yol, fmt::format(".{}.tmp", os::process_id())));
}

std::string kayit_metni(const StepDiskKaydi& kayit, std::string_view brep) {
  Json metin = {{"surum", STEP_DISK_SURUM}};
  metin.update(parca_kaydi(kayit.icerik));
  metin.update(Json{{"mesh", json::or_null(kayit.mesh)}, {"boyut", brep.size()}, {"crc", digest::crc32(brep)}});
  return json::write(metin, {.ascii = true});
}

/// Throws when anything about the pair is amiss.
StepDiskKaydi kaydi_coz(const Json& kayit, std::string brep) {
  if (json::get(kayit, "surum") != STEP_DISK_SURUM || json::at(kayit, "boyut") != brep.size()) {
    throw InvalidValue("surum/boyut");
  }
  if (json::at(kayit, "crc") != digest::crc32(brep)) throw InvalidValue("crc");
  return {parcalari_coz(brep_oku(std::move(brep)), kayit), json::if_not_null(kayit, "mesh").real()};
}

std::vector<FileStamp> dosyalar(const fs::path& dizin, std::string_view uzanti) {
  std::vector<FileStamp> sonuc;
  for (const fs::path& yol : os::list_dir(dizin)) {
    if (yol.extension() == uzanti) sonuc.push_back(FileStamp::require(yol));
  }
  return sonuc;
}

void step_diski_temizle(const fs::path& dizin, const std::string& tutulacak) try {
  std::set<fs::path> kalanlar;
  for (const FileStamp& kayit : order::sorted_descending(dosyalar(dizin, ".json"), &FileStamp::modified_ns)) {
    if (kalanlar.size() < STEP_DISK_SINIR || kayit.path.stem() == tutulacak) {
      kalanlar.insert(kayit.path.stem());
    } else {
      os::remove(kayit.path);
    }
  }
  kalanlar.insert(tutulacak);
  for (const FileStamp& brep : dosyalar(dizin, ".brep")) {
    if (!kalanlar.contains(brep.path.stem())) os::remove(brep.path);
  }
  for (const FileStamp& gecici : dosyalar(dizin, ".tmp")) {
    if (clock::unix_seconds() - static_cast<double>(gecici.modified_ns) / 1e9 > GECICI_OMRU_S) os::remove(gecici.path);
  }
} catch (const SystemError&) {
  // The next write tries again.
}

}  // namespace

Json parca_kaydi(const StepIcerigi& icerik) {
  Json adlar = Json::array(), ornekler = Json::array(), adli = Json::array(), numaralar = Json::array();
  for (const AdliKati& parca : icerik.parcalar) {
    adlar.push_back(parca.ad);
    ornekler.push_back(parca.ornek);
    adli.push_back(parca.ornek != 0);
    numaralar.push_back(parca.no);
  }
  return {{"tek", adlar.size() == 1}, {"adlar", adlar},       {"ornek", ornekler}, {"adli", adli},
          {"numaralar", numaralar},   {"eksik", icerik.eksik}};
}

StepIcerigi parcalari_coz(TopoDS_Shape sekil, const Json& kayit) {
  if (sekil.IsNull()) throw InvalidValue("okunamadi");
  const Sekiller sekiller = json::truthy(json::at(kayit, "tek")) ? Sekiller{sekil} : cocuklar(sekil);
  const auto adlar = json::list(kayit, "adlar"), ornekler = json::list(kayit, "ornek"),
             adli = json::list(kayit, "adli"), numaralar = json::list(kayit, "numaralar");
  if (adlar.size() != sekiller.size() || ornekler.size() < adlar.size() || adli.size() < adlar.size() ||
      numaralar.size() < adlar.size()) {
    throw InvalidValue("parca sayisi");
  }
  StepIcerigi icerik{.sekil = std::move(sekil), .eksik = json::text(kayit, "eksik")};
  for (std::size_t i = 0; i < sekiller.size(); ++i) {
    icerik.parcalar.push_back({json::to_text(adlar[i]), sekiller[i],
                               json::truthy(adli[i]) ? json::to_int(ornekler[i]) : 0, json::to_text(numaralar[i])});
  }
  return icerik;
}

std::optional<fs::path> step_onbellek_dizini(const fs::path& yol) {
  if (yol.parent_path().filename() != "ice") return std::nullopt;
  return yol.parent_path() / "onbellek";
}

std::string step_diskte_anahtar(const fs::path& yol) {
  // Every byte counts: a change anywhere may be what makes the file unreadable, and hashing is far cheaper than
  // parsing. The name is this build's too: an import folder outlives updates, and another build may read otherwise.
  return digest::cache_name(fmt::format("step|{}|{}|{}", STEP_DISK_SURUM, OCC_VERSION_COMPLETE, content_digest(yol)));
}

bool step_diske_yaz(const fs::path& dizin, const std::string& anahtar, const StepDiskKaydi& kayit) try {
  const std::string brep = brep_baytlari(kayit.icerik.sekil);
  const std::lock_guard kilit(disk_kilidi());
  os::make_dirs(dizin);
  // The shape goes first: beside an older record it fails the check sum, and both are dropped.
  yerine_yaz(dizin / (anahtar + ".brep"), brep);
  yerine_yaz(dizin / (anahtar + ".json"), kayit_metni(kayit, brep));
  step_diski_temizle(dizin, anahtar);
  return true;
} catch (...) {
  return false;
}

std::optional<StepDiskKaydi> step_diskten_oku(const fs::path& dizin, const std::string& anahtar) {
  const fs::path kayit_yolu = dizin / (anahtar + ".json");
  const fs::path brep_yolu = dizin / (anahtar + ".brep");
  const std::lock_guard kilit(disk_kilidi());
  if (!os::is_file(kayit_yolu) || !os::is_file(brep_yolu)) return std::nullopt;

  auto kayit = dene([&] { return kaydi_coz(json::parse(os::read_file(kayit_yolu)), os::read_file(brep_yolu)); });
  if (!kayit) {
    os::discard(kayit_yolu);
    os::discard(brep_yolu);
  }
  return kayit;
}

}  // namespace morvel::kovexcore
