// The keys and records of the STEP disk cache.
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"

#include <Standard_Version.hxx>
#include <algorithm>
#include <array>
#include <mutex>
#include <nlohmann/json.hpp>

#include "base/disk_cache.h"
#include "base/error.h"
#include "base/os/files.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {
namespace {

/// Raised whenever a reading would give a kept record other parts, names or numbers: records of an older reading are
/// read again.
constexpr int STEP_DISK_SURUM = 4;

/// The endings of the files that the records of an earlier build were kept in, two a record, and of their unfinished
/// writes: what is left of them goes when a record is next stored.
constexpr std::array<std::string_view, 3> ESKI_KAYIT_UZANTILARI = {".brep", ".json", ".tmp"};

/// The threads of one process write whole entries, but one must not drop another's old files as it writes.
std::mutex& disk_kilidi() {
  static std::mutex kilit;
  return kilit;
}

std::string kayit_metni(const StepDiskKaydi& kayit, std::string_view brep) {
  Json metin = parca_kaydi(kayit.icerik);
  metin["mesh"] = json::or_null(kayit.mesh);
  // One line: the shape follows its end.
  return json::write(metin, {.ascii = true}) + "\n" + std::string(brep);
}

/// Throws when anything about the record is amiss.
StepDiskKaydi kaydi_coz(std::string_view metin) {
  const std::size_t satir_sonu = metin.find('\n');
  if (satir_sonu == std::string_view::npos) throw InvalidValue("kayit");
  const Json kayit = json::parse(metin.substr(0, satir_sonu));
  return {parcalari_coz(brep_oku(std::string(metin.substr(satir_sonu + 1))), kayit),
          json::if_not_null(kayit, "mesh").real()};
}

void eski_kayitlari_sil(const fs::path& dizin) noexcept try {
  for (const fs::path& yol : os::list_dir(dizin)) {
    if (std::ranges::find(ESKI_KAYIT_UZANTILARI, os::lower_extension(yol)) != ESKI_KAYIT_UZANTILARI.end()) {
      os::discard(yol);
    }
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

std::string step_diskte_anahtar(std::string_view icerik_ozeti) {
  // Every byte counts: a change anywhere may be what makes the file unreadable, and hashing is far cheaper than
  // parsing. The cache's names are this build's too: an import folder outlives updates, and another build may read
  // otherwise.
  return fmt::format("step|{}|{}|{}", STEP_DISK_SURUM, OCC_VERSION_COMPLETE, icerik_ozeti);
}

void step_diske_yaz(const fs::path& dizin, const std::string& anahtar, const StepDiskKaydi& kayit,
                    std::uintmax_t sinir_bayt) try {
  const std::string metin = kayit_metni(kayit, brep_baytlari(kayit.icerik.sekil));
  const std::lock_guard kilit(disk_kilidi());
  DiskCache(dizin, sinir_bayt).put(anahtar, metin);
  eski_kayitlari_sil(dizin);
} catch (const std::exception&) {
  // A shape that cannot be written as BRep is parsed again next time.
}

std::optional<StepDiskKaydi> step_diskten_oku(const fs::path& dizin, const std::string& anahtar) {
  const std::optional<std::string> metin = DiskCache(dizin, STEP_DISK_BAYT).find(anahtar);
  if (!metin) return std::nullopt;
  return dene([&] { return kaydi_coz(*metin); });
}

}  // namespace morvel::kovexcore
