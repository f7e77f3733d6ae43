// The output folder as the home of one job, and the list by which a run knows what the last one wrote.
#include "is_klasoru.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "base/json.h"
#include "base/log.h"
#include "base/os/files.h"
#include "services/depo/depo.h"

namespace morvel::program {
namespace {

constexpr Logger kLog("pelmora");

/// The name beside which the folder's lock lies, and the list of what the last run wrote.
constexpr char KILIT_ADI[] = ".morvel";
constexpr char LISTE_ADI[] = ".morvel.json";

fs::path liste_yolu(const fs::path& klasor) { return klasor / LISTE_ADI; }

/// The list that the last run left. One that cannot be read names nothing: what it would have named stays, and the
/// cutting folder's foreign files are said as any others.
OncekiIs listeyi_oku(const fs::path& klasor) {
  const std::optional<Json> liste = depo::okunabilen_json(liste_yolu(klasor));
  if (!liste || !liste->is_object()) return {};
  OncekiIs is{.kaynak = json::if_truthy(*liste, "kaynak").text_or("")};
  for (const Json& dosya : json::list(*liste, "dosyalar")) {
    if (!dosya.is_string()) continue;
    // Only a plain path below the folder: the list is a file that anyone may have edited.
    const fs::path yol = os::to_path(json::as_text(dosya)).lexically_normal();
    if (yol.empty() || yol.is_absolute() || yol.has_root_name() || *yol.begin() == "..") continue;
    is.dosyalar.push_back(yol);
  }
  return is;
}

void listeyi_yaz(const fs::path& klasor, const std::string& kaynak, const std::set<fs::path>& dosyalar) {
  Json liste = {{"kaynak", kaynak}, {"dosyalar", Json::array()}};
  for (const fs::path& dosya : dosyalar) liste["dosyalar"].push_back(os::to_text(dosya));
  os::write_atomic(liste_yolu(klasor), json::write(liste));
}

/// The first entry on the way from `klasor` to `dosya` that is a link, relative to `klasor`: a file moved or removed
/// through it would be moved or removed wherever it leads, outside the folder. The file itself may be one, since
/// renaming over a link replaces the link and removing a link removes only the link.
std::optional<fs::path> yoldaki_baglanti(const fs::path& klasor, const fs::path& dosya) {
  fs::path yol;
  for (auto adim = dosya.begin(); adim != dosya.end() && std::next(adim) != dosya.end(); ++adim) {
    yol /= *adim;
    if (os::link_target(klasor / yol)) return yol;
  }
  return std::nullopt;
}

/// A customer's archive unpacked into the job's folder can bring its links along ("out/kesim" leading elsewhere).
/// Writing through one would replace files outside the output folder, so the run writes nothing and names it.
[[noreturn]] void baglantiyi_reddet(const fs::path& baglanti) {
  throw Error(
      "{}: çıktı klasöründeki bu bağlantı {} konumuna gidiyor; çıktı klasörünün dışına yazılmaz, hiçbir dosya "
      "yazılmadı: bağlantıyı kaldırın ya da başka bir çıktı klasörü verin",
      os::to_text(baglanti), os::to_text(os::link_target(baglanti).value_or(fs::path())));
}

/// Removes the file, and the folders that it leaves empty up to `klasor`.
void kaldir(const fs::path& klasor, const fs::path& dosya) {
  fs::path yol = klasor / dosya;
  if (!os::is_file(yol)) return;
  os::remove(yol);
  std::error_code bos;
  for (yol = yol.parent_path(); yol != klasor && yol.has_relative_path(); yol = yol.parent_path()) {
    if (!fs::is_empty(yol, bos) || bos) break;
    fs::remove(yol, bos);
  }
}

}  // namespace

IsKlasoru::IsKlasoru(fs::path klasor) : klasor_(os::make_dirs(std::move(klasor))), kilit_(kilitle(klasor_)) {
  kalanlari_sil();
}

os::FileLock IsKlasoru::kilitle(const fs::path& klasor) {
  // Taking a lock creates its file, wherever a link of that name leads.
  const fs::path kilit = depo::kilit_dosyasi(klasor / KILIT_ADI);
  if (os::link_target(kilit)) baglantiyi_reddet(kilit);
  return depo::kilit(klasor / KILIT_ADI);
}

void IsKlasoru::kalanlari_sil() const {
  for (const fs::path& girdi : os::list_dir(klasor_)) {
    if (os::is_dir(girdi) && os::to_text(girdi.filename()).starts_with(TASLAK_ONEKI)) {
      kLog.info("Yarım kalmış bir çalıştırmanın taslağı silindi: {}", os::to_text(girdi));
      os::discard(girdi);
    }
  }
  for (const fs::path& kalan : os::StagedFile::left_behind(liste_yolu(klasor_))) os::discard(kalan);
}

OncekiIs IsKlasoru::yerlestir(const fs::path& taslak, const std::vector<fs::path>& dosyalar,
                              const std::string& kaynak) {
  for (const fs::path& dosya : dosyalar) {
    if (const std::optional<fs::path> baglanti = yoldaki_baglanti(klasor_, dosya))
      baglantiyi_reddet(klasor_ / *baglanti);
  }
  OncekiIs onceki = listeyi_oku(klasor_);
  // What the last run wrote through a link planted since then is not this folder's to remove.
  std::erase_if(onceki.dosyalar, [&](const fs::path& dosya) { return yoldaki_baglanti(klasor_, dosya).has_value(); });
  const std::set<fs::path> yeniler(dosyalar.begin(), dosyalar.end());
  std::set<fs::path> hepsi = yeniler;
  hepsi.insert(onceki.dosyalar.begin(), onceki.dosyalar.end());
  // Listed before they arrive, so that a run killed while it moves them leaves none unaccounted for.
  listeyi_yaz(klasor_, kaynak, hepsi);
  for (const fs::path& dosya : dosyalar) os::make_dirs((klasor_ / dosya).parent_path());
  for (const fs::path& dosya : dosyalar) os::rename(taslak / dosya, klasor_ / dosya);
  std::erase_if(onceki.dosyalar,
                [&](const fs::path& dosya) { return yeniler.contains(dosya) || !os::is_file(klasor_ / dosya); });
  for (const fs::path& dosya : onceki.dosyalar) kaldir(klasor_, dosya);
  listeyi_yaz(klasor_, kaynak, yeniler);
  return onceki;
}

}  // namespace morvel::program
