// Reading a JSON store over its defaults, and replacing it without ever losing what it held.
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

// Reads JSON stores over their defaults and replaces them by way of a lock file and a staging
// file. oku_json falls back to the caller's defaults when the stored text cannot be read, while
// okunabilen_json returns nothing. yaz_json puts the new text beside the store, sets a broken old
// file aside under a .bozuk name and only then commits.
constexpr Logger GUNLUK(GUNLUK_ADI);

Json uyarip_varsayilani_ver(const fs::path& yol, const Json& varsayilan) {
  GUNLUK.warning("Bozuk JSON, varsayılan kullanıldı: {}", os::to_text(yol));
  return varsayilan;
}

std::string depo_metni(const Json& veri) {
  const std::string metin = json::write(veri, json::Layout::kIndent2);
  return os::kPlatform == os::Platform::kWindows ? text::replace(metin, "\n", "\r\n") : metin;
}

bool bozuk_mu(const fs::path& yol, const Json& yeni, const std::function<bool(const Json&)>& saglam) {
  // With no file there is nothing to set aside, so a first write goes straight to the commit.
  if (!os::is_file(yol)) return false;
  const auto eski = okunabilen_json(yol);
  // Readable text can still count as broken: a stored list where an object is about to be written,
  // or content that the caller's `saglam` turns down.
  return !eski || eski->type() != yeni.type() || (saglam && !saglam(*eski));
}

fs::path bozuk_adi(const fs::path& yol, int sira) {
  // For stok.json the names run stok.json.bozuk, stok.json.bozuk.2, stok.json.bozuk.3.
  return os::with_appended(yol, sira == 1 ? ".bozuk" : fmt::format(".bozuk.{}", sira));
}

fs::path bos_bozuk_adi(const fs::path& yol) {
  // Looks for an unused name, so that the rename does not land on an earlier broken copy.
  int sira = 1;
  while (os::exists(bozuk_adi(yol, sira))) ++sira;
  return bozuk_adi(yol, sira);
}

void kenara_al(const fs::path& yol) {
  const fs::path bozuk = bos_bozuk_adi(yol);
  os::rename(yol, bozuk);
  GUNLUK.warning("Bozuk dosya {} olarak saklandı, yerine yenisi yazıldı: {}", os::to_text(bozuk.filename()),
                 os::to_text(yol));
}

}  // namespace

Json oku_json(const fs::path& yol, const Json& varsayilan) {
  // A store not yet written is normal and gives the defaults without a warning.
  if (!os::exists(yol)) return varsayilan;
  Json kayitli;
  try {
    kayitli = json::read_user_file(yol);
  } catch (const json::SyntaxError&) {
    return uyarip_varsayilani_ver(yol, varsayilan);
  } catch (const json::EncodingError&) {
    return uyarip_varsayilani_ver(yol, varsayilan);
  } catch (const SystemError&) {
    return uyarip_varsayilani_ver(yol, varsayilan);
  }
  // Starting from the defaults keeps each key that the file lacks.
  Json sonuc = varsayilan;
  birlestir(sonuc, kayitli);
  return sonuc;
}

std::optional<Json> okunabilen_json(const fs::path& yol) {
  try {
    return json::try_parse(json::user_file_text(yol));
  } catch (const SystemError&) {
    return std::nullopt;
  } catch (const json::SyntaxError&) {
    return std::nullopt;  // Too long to read.
  }
}

std::vector<fs::path> bozuk_kopyalar(const fs::path& yol) {
  std::vector<fs::path> kopyalar;
  // Counts up as bos_bozuk_adi does and ends at the first number that has no file.
  for (int sira = 1; os::exists(bozuk_adi(yol, sira)); ++sira) kopyalar.push_back(bozuk_adi(yol, sira));
  return kopyalar;
}

fs::path kilit_dosyasi(const fs::path& yol) { return os::with_appended(yol, ".kilit"); }

double kilit_bekleme_sn() {
  const std::optional<std::string> ayar = os::env(KILIT_BEKLEME_DEGISKENI);
  // Unset and empty both mean the lock's own limit; a text that is no number, or one out of range,
  // throws instead of being replaced by it. 0 is accepted.
  if (!ayar || ayar->empty()) return os::FileLock::kTimeLimitS;
  const std::optional<double> sn = num::parse_finite(*ayar);
  if (!sn || *sn < 0 || *sn > AZAMI_KILIT_BEKLEME_SN) {
    throw InvalidValue("{} 0 ile {:g} arasında bir saniye sayısı olmalı: {}", KILIT_BEKLEME_DEGISKENI,
                       AZAMI_KILIT_BEKLEME_SN, *ayar);
  }
  return *sn;
}

os::FileLock kilit(const fs::path& yol) { return os::FileLock(kilit_dosyasi(yol), kilit_bekleme_sn()); }

OkumaKilidi::OkumaKilidi(const fs::path& yol) {
  try {
    kilit_.emplace(kilit_dosyasi(yol), kilit_bekleme_sn());
  } catch (const os::LockTimeout&) {
    throw;  // A holder that does not let go may be in the middle of a change.
  } catch (const SystemError& hata) {
    // For other failures to take the lock, kilit_ stays empty and the reading goes on without it.
    GUNLUK.info("Kilitsiz okundu: {}", hata.what());
  }
}

void yaz_json(const fs::path& yol, const Json& veri, const std::function<bool(const Json&)>& saglam) {
  os::make_dirs(yol.parent_path());
  const std::string metin = depo_metni(veri);
  degistir(yol, [&] {
    // Every writer stages under this lock, so a staging file found now is one of a writer that was killed.
    for (const fs::path& kalan : os::StagedFile::left_behind(yol)) os::discard(kalan);
    // A staging file of its own: a fixed name would let two writers mix their texts in one file.
    os::StagedFile yeni(yol);
    os::write_file(yeni.path(), metin);
    // The new text is already written in full at this point, so a failed write leaves the old
    // store under its own name.
    if (bozuk_mu(yol, veri, saglam)) kenara_al(yol);
    yeni.commit();
  });
}

Json& birlestir(Json& taban, const Json& ust) {
  for (const auto& [anahtar, deger] : json::as_object(ust).items()) {
    Json& yer = json::set_default(taban, anahtar, json::null());
    // Only two objects are merged key by key: {"a": {"x": 1, "y": 2}} under {"a": {"x": 5}} keeps
    // y and takes x as 5. Otherwise the upper value replaces the lower one whole, lists and null
    // included.
    if (yer.is_object() && deger.is_object()) {
      birlestir(yer, deger);
    } else {
      yer = deger;
    }
  }
  return taban;
}

}  // namespace morvel::depo
