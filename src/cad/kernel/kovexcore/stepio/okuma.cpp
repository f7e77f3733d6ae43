// The STEP import: from memory, else from the disk cache, else from the file.
#include "cad/kernel/kovexcore/stepio/okuma.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "base/file_stamp.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {
namespace {

constexpr std::size_t STEP_ONBELLEK_SINIRI = 8;

struct DiskYeri {
  fs::path dizin;
  std::string anahtar;
  std::uintmax_t sinir_bayt = STEP_DISK_BAYT;
};

struct Aktarim {
  std::shared_ptr<const StepIcerigi> icerik;
  std::optional<DiskYeri> agsiz_kayit;  ///< Its disk record, for as long as that has no triangulation.
};

/// The files read last, by the digest of their bytes; the first in is the first out.
class StepOnbellegi {
 public:
  std::shared_ptr<const StepIcerigi> bul(const std::string& dosya) {
    const std::lock_guard kilit(kilit_);
    return aktarimlar_.value_or(dosya, {}).icerik;
  }

  /// Gives what is held for the file from now on, which is another thread's import if that came first.
  std::shared_ptr<const StepIcerigi> koy(const std::string& dosya, Aktarim aktarim) {
    const std::lock_guard kilit(kilit_);
    auto icerik = aktarimlar_.try_emplace(dosya, std::move(aktarim)).first->second.icerik;
    if (aktarimlar_.size() > STEP_ONBELLEK_SINIRI) aktarimlar_.erase(aktarimlar_.begin()->first);
    return icerik;
  }

  /// The imports of `govde` whose disk record has no triangulation. Each is given out only once.
  std::vector<Aktarim> agsizlari_al(const TopoDS_Shape& govde) {
    const std::lock_guard kilit(kilit_);
    std::vector<Aktarim> sonuc;
    for (auto& [dosya, aktarim] : aktarimlar_) {
      if (!aktarim.agsiz_kayit || !aktarim.icerik->sekil.IsSame(govde)) continue;
      sonuc.push_back(aktarim);
      aktarim.agsiz_kayit.reset();
    }
    return sonuc;
  }

 private:
  std::mutex kilit_;
  OrderedMap<std::string, Aktarim> aktarimlar_;  // By the digest of the file's bytes.
};

StepOnbellegi& step_onbellegi() {
  static StepOnbellegi onbellek;
  return onbellek;
}

std::optional<DiskYeri> disk_yeri(const fs::path& yol, const DiskSecimi& secim, std::string_view ozet) {
  if (!secim.acik) return std::nullopt;
  const std::optional<fs::path> dizin = secim.dizin.empty() ? step_onbellek_dizini(yol) : secim.dizin;
  if (!dizin) return std::nullopt;
  return DiskYeri{*dizin, step_diskte_anahtar(ozet), secim.sinir_bayt};
}

/// The import, and whether it is of the bytes whose digest is `ozet`: the file is read again to parse it, and what
/// was saved over it meanwhile is no import of those bytes.
std::pair<Aktarim, bool> aktar(const fs::path& yol, const std::optional<DiskYeri>& disk, std::string_view ozet) {
  std::optional<StepDiskKaydi> kayit = disk ? step_diskten_oku(disk->dizin, disk->anahtar) : std::nullopt;
  bool ozetin = true;
  if (!kayit) {
    kayit = {.icerik = step_ayri_cozumle(yol)};
    const std::optional<ContentKey> parse_edilen = ContentKey::of(yol);
    ozetin = parse_edilen && parse_edilen->digest == ozet;
    if (disk && ozetin) step_diske_yaz(disk->dizin, disk->anahtar, *kayit, disk->sinir_bayt);
  }
  return {{std::make_shared<const StepIcerigi>(std::move(kayit->icerik)), kayit->mesh || !ozetin ? std::nullopt : disk},
          ozetin};
}

}  // namespace

std::shared_ptr<const StepIcerigi> step_oku(const fs::path& yol, const DiskSecimi& onbellek) {
  const std::string ad = os::to_text(yol.filename());
  if (const std::string_view neden = os::not_a_file_reason(yol); !neden.empty()) {
    throw KovexHata("STEP dosyası okunamadı: {} ({})", ad, neden);
  }
  // By what the file holds: a same-size edit whose time was put back is another file all the same.
  const std::string dosya = content_digest(yol);
  if (auto icerik = step_onbellegi().bul(dosya)) return icerik;

  const AsamaDurumu onceki = ilerleme_al();
  const std::optional<DiskYeri> disk = disk_yeri(yol, onbellek, dosya);
  ilerleme_ayarla(Asama::okuma, std::nullopt, "STEP okunuyor: " + ad);
  auto [aktarim, ozetin] = aktar(yol, disk, dosya);
  ilerleme_ayarla(onceki);
  if (!ozetin) return aktarim.icerik;
  return step_onbellegi().koy(dosya, std::move(aktarim));
}

void step_mesh_kaydet(const TopoDS_Shape& govde, double sapma) {
  const std::lock_guard ucgenler(ag_kilidi());
  for (const Aktarim& aktarim : step_onbellegi().agsizlari_al(govde)) {
    const DiskYeri& yer = *aktarim.agsiz_kayit;
    step_diske_yaz(yer.dizin, yer.anahtar, {*aktarim.icerik, sapma}, yer.sinir_bayt);
  }
}

}  // namespace morvel::kovexcore
