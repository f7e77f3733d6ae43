// The client's side: starts the worker on demand, hands it one job at a time and remembers the outcomes.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>
#include <variant>

#include "base/cache.h"
#include "base/digest.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kovexworker/kovexworker.h"
#include "cad/kovexworker/protokol.h"

namespace morvel::kovexworker {
namespace {

using namespace kovexbase;
using Satir = os::Process::Line;

constexpr std::size_t ONBELLEK_SINIRI = 48;
constexpr double BASLAMA_SURESI_S = 60;

constexpr std::string_view ZAMAN_MESAJI =
    "Bu işlem çok uzun sürdü ve durduruldu; daha küçük bir değer ya da daha az kenar deneyin";
constexpr std::string_view KAYIP_MESAJI =
    "Bu kenarlarda bu değer hesaplanamıyor (geometri çekirdeği işlemi tamamlayamadı). Daha küçük bir değer deneyin ya "
    "da kenarları ayrı ayrı seçin";

/// The next marked line without its mark. Other lines do not extend the time.
Satir isaretli_satir(os::Process& surec, double sure_s) {
  using Saat = std::chrono::steady_clock;
  // The start is taken once, so noise uses up the time: with 45 seconds allowed and an unmarked
  // line after 30, the next read waits at most 15.
  const auto baslangic = Saat::now();
  for (double kalan = sure_s; kalan > 0;) {
    Satir satir = surec.read_line(kalan);
    if (satir.status != Satir::Status::kRead) return satir;
    if (satir.text.starts_with(ISARET)) return {satir.status, satir.text.substr(ISARET.size())};
    kalan = sure_s - std::chrono::duration<double>(Saat::now() - baslangic).count();
  }
  return {Satir::Status::kTimedOut, {}};
}

/// A worker that has said it is ready.
os::Process baslat(const os::Command& komut) {
  // Waiting here also uses up the worker's ready line; left unread, it would be taken for the
  // answer to the first job.
  os::Process surec(komut);
  if (isaretli_satir(surec, BASLAMA_SURESI_S).status != Satir::Status::kRead) {
    throw SystemError("Kovex işçisi başlatılamadı");
  }
  return surec;
}

IsSonucu sonucu_oku(const fs::path& yol, bool sonuc_json) {
  std::string baytlar = dene([&] { return os::read_file(yol); }).value_or("");
  if (sonuc_json) {
    if (auto kayit = json::try_parse(baytlar)) return IsSonucu(std::in_place_type<Json>, std::move(*kayit));
  } else if (const TopoDS_Shape sekil = brep_oku(std::move(baytlar)); !sekil.IsNull()) {
    return sekil;
  }
  throw KovexHata("İşlem sonucu okunamadı");
}

class Istemci {
 public:
  IsSonucu calistir(const IsKaydi& is, const TopoDS_Shape& govde, const Json& oz, const IsSecenekleri& secenekler) {
    // The lambda gives up ag_kilidi before kilit_ is taken, so a thread waiting for its turn at
    // the worker does not hold it meanwhile.
    const std::string girdi = [&] {
      const std::lock_guard ucgenler(ag_kilidi());
      return brep_baytlari(govde);
    }();
    // The digest follows the shape's content, and sorted keys make one job of parameters that
    // differ only in their order. The options are not part of the key, so a remembered loss
    // repeats the message of the call that met it.
    const std::string anahtar = is.ad + ' ' + digest::sha1(girdi) + json::write(oz, {.sort_keys = true});

    // Held for the whole job: the worker takes one at a time, and the file names are fixed.
    const std::lock_guard kilit(kilit_);
    std::optional<Akibet> akibet = onbellek_.find(anahtar);
    if (!akibet) {
      // Without a worker the job runs here, still under kilit_ but with no time limit, and its
      // result is not stored.
      if (!isci_hazir()) return is.is(govde, oz);
      akibet = iscide_calistir(is.ad, girdi, oz, secenekler);
      // A loss is stored even when sonucu_tut is false, so that the same input does not cost a
      // second worker. A KovexHata from iscide_calistir skips this line, and the job is run anew
      // when asked again.
      if (akibet->kayip || secenekler.sonucu_tut) onbellek_.put(anahtar, *akibet);
    }
    if (akibet->kayip) throw KovexHata(*akibet->kayip);
    return akibet->sonuc;
  }

  void komut_ayarla(std::optional<os::Command> komut) {
    const std::lock_guard kilit(kilit_);
    komut_ = std::move(komut);
    surec_.reset();
    onbellek_.clear();
  }

 private:
  /// What is remembered of a job: its result, or why it cost a worker its life.
  struct Akibet {
    IsSonucu sonuc;
    // When set, it decides the outcome, and sonuc holds just its default value.
    std::optional<std::string> kayip;
  };

  // Call with kilit_ held. A worker that has ended since the last job is replaced here. A failed
  // start leaves surec_ empty, so the next job that is not remembered tries again.
  bool isci_hazir() {
    if (surec_ && surec_->running()) return true;
    surec_ = dene([&] {
      return baslat(komut_.value_or(os::Command{os::sibling_program("kovex"), {std::string(ISCI_ANAHTARI)}}));
    });
    return surec_.has_value();
  }

  /// Throws for the failures that are not remembered.
  Akibet iscide_calistir(const std::string& ad, std::string_view girdi, const Json& oz,
                         const IsSecenekleri& secenekler) {
    const fs::path girdi_yolu = gecici_dosya("girdi.brep");
    const fs::path cikti_yolu = gecici_dosya("cikti.brep");
    os::write_file(girdi_yolu, girdi);
    // Clears the previous job's result from the fixed name. If the worker then said "ok" without
    // writing a file, sonucu_oku would fail instead of returning the old shape.
    os::remove(cikti_yolu);

    const Json istek = {{"is", ad}, {"girdi", os::to_text(girdi_yolu)}, {"cikti", os::to_text(cikti_yolu)}, {"oz", oz}};
    // The line break ends the request, so the JSON must stay on one line. A write that fails
    // counts as a closed worker below and gets the message for a lost one.
    const bool gitti = surec_->write(json::write(istek, {.ascii = true}) + '\n', secenekler.zaman);
    const Satir satir = gitti ? isaretli_satir(*surec_, secenekler.zaman) : Satir{Satir::Status::kClosed, {}};
    if (satir.status != Satir::Status::kRead) {
      // A worker that overran is dropped too: its late answer would otherwise be read as the
      // answer to the next job.
      surec_.reset();
      if (satir.status == Satir::Status::kClosed) return {.kayip = ya_da(secenekler.kayip_mesaji, KAYIP_MESAJI)};
      return {.kayip = ya_da(secenekler.zaman_mesaji, ZAMAN_MESAJI)};
    }

    Json yanit = json::parse(satir.text);
    if (!json::flag(yanit, "ok")) throw KovexHata(json::if_truthy(yanit, "hata").text_or("İşlem yapılamadı"));
    IsSonucu sonuc = sonucu_oku(cikti_yolu, secenekler.sonuc_json);
    const auto kayit = yanit.find("kayit");
    // A record is attached just to a shape; with sonuc_json the result is already a record, and
    // "kayit" is ignored.
    if (kayit != yanit.end() && std::holds_alternative<TopoDS_Shape>(sonuc)) {
      sonuc = KayitliSekil{std::get<TopoDS_Shape>(sonuc), std::move(*kayit)};
    }
    return {.sonuc = std::move(sonuc)};
  }

  static std::string ya_da(const std::string& mesaj, std::string_view genel) {
    return mesaj.empty() ? std::string(genel) : mesaj;
  }

  // Guards the three members below.
  std::mutex kilit_;
  std::optional<os::Command> komut_;
  std::optional<os::Process> surec_;
  Cache<std::string, Akibet> onbellek_{ONBELLEK_SINIRI, Eviction::kFirstInFirstOut};
};

Istemci& istemci() {
  static Istemci tek;
  return tek;
}

}  // namespace

IsSonucu calistir(const IsKaydi& is, const TopoDS_Shape& govde, const Json& oz, const IsSecenekleri& secenekler) {
  return istemci().calistir(is, govde, oz, secenekler);
}

void komut_ayarla(std::optional<os::Command> komut) { istemci().komut_ayarla(std::move(komut)); }

bool kapali() { return os::env("PELMORA_ISCI") == "0"; }

fs::path gecici_dosya(std::string_view ad) {
  // Chosen once per process, so the same name gives the same path and a second file under it
  // replaces the first. "girdi.brep" and "cikti.brep" are taken by the client itself.
  static const fs::path klasor = os::resolve(os::TempDir("kovex-isci-").release());
  // The system may clear its temporary folder under an application that stays open for days.
  return os::make_dirs(klasor) / os::to_path(ad);
}

std::string dosya_ozeti(const fs::path& yol) { return digest::sha1(os::read_file(yol)); }

}  // namespace morvel::kovexworker
