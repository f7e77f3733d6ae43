// Loads the built-in and the user's profiles, and finds the one that fits a name or a file's headers.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/log.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "intake/profil/profil.h"
#include "services/depo/depo.h"

namespace morvel::profil {
namespace {

// Each lookup reads the profile folders anew, one JSON document at a time, into a map keyed by
// profile name, and then walks the map's values in order. Recognition reduces the header cells to
// a set of trimmed texts and takes the first profile whose expected texts are all found there. The
// order of folders and files therefore decides between profiles that fit the same headers.
constexpr Logger GUNLUK("pelmora.profil");

/// How many of an unrecognised file's headers its message lists.
constexpr std::size_t MESAJDAKI_BASLIK_SAYISI = 20;

using BaslikKumesi = std::set<std::string>;

void klasoru_yukle(const fs::path& klasor, OrderedMap<std::string, ProfilPtr>& profiller) {
  for (const fs::path& dosya : os::list_dir(klasor)) {
    // The comparison is case-sensitive: a name ending in .JSON is passed over without a log entry.
    if (!os::to_text(dosya.filename()).ends_with(".json")) continue;
    try {
      const auto profil = std::make_shared<const Profil>(json::read_user_file(dosya));
      // The key is the name inside the document, not the file name.
      profiller.set(profil->ad, profil);
    } catch (const Error& hata) {
      GUNLUK.warning("Profil okunamadı {}: {}", os::to_text(dosya), hata.what());
    }
  }
}

BaslikKumesi baslik_kumesi(std::span<const Cell> basliklar) {
  BaslikKumesi kume;
  for (const Cell& baslik : basliklar) {
    if (baslik.truthy()) kume.insert(text::trim(baslik.to_text()));
  }
  return kume;
}

bool tanir(const Profil& profil, const BaslikKumesi& basliklar, std::string_view tur) {
  const Duzen& duzen = tur == "excel" ? static_cast<const Duzen&>(profil.excel) : profil.pdf;
  // all_of is true for an empty list, so without this check a profile with no `tanima` would claim
  // every file.
  if (duzen.tanima.empty()) return false;

  BaslikKumesi karsiliklar;
  for (const std::string& baslik : basliklar) karsiliklar.insert(duzen.karsiligi(baslik));
  if (tur == "excel") {
    return std::ranges::all_of(duzen.tanima, [&](const std::string& aranan) { return karsiliklar.contains(aranan); });
  }
  // Joined in the set's sorted order, not the page's, and searched for substrings: "Ad" is also
  // found within "Adet".
  const std::string hepsi = text::join(karsiliklar, " ");
  return tur == "pdf" &&
         std::ranges::all_of(duzen.tanima, [&](const std::string& aranan) { return text::contains(hepsi, aranan); });
}

}  // namespace

fs::path profil_klasoru() { return os::resource("profiller"); }

std::vector<ProfilPtr> profilleri_yukle(const fs::path& klasor, bool kullanici) {
  OrderedMap<std::string, ProfilPtr> profiller;
  klasoru_yukle(klasor, profiller);
  if (kullanici) klasoru_yukle(depo::kullanici_profil_dizini(), profiller);
  return std::move(profiller).values();
}

ProfilPtr profil_bul(std::string_view ad, const fs::path& klasor) {
  std::vector<std::string> adlar;
  for (const ProfilPtr& profil : profilleri_yukle(klasor)) {
    if (profil->ad == ad) return profil;
    adlar.push_back(profil->ad);
  }
  throw InvalidValue("Profil bulunamadı: {}. Mevcut: {}", ad, text::quoted_list(adlar));
}

ProfilPtr taniyan_profil(std::span<const ProfilPtr> profiller, std::span<const Cell> basliklar, std::string_view tur) {
  const BaslikKumesi kume = baslik_kumesi(basliklar);
  const auto bulunan = std::ranges::find_if(profiller, [&](const ProfilPtr& aday) { return tanir(*aday, kume, tur); });
  return bulunan == profiller.end() ? nullptr : *bulunan;
}

ProfilPtr profil_tani(std::span<const Cell> basliklar, std::string_view tur, const fs::path& klasor) {
  // The loaded list is a temporary; the returned pointer shares ownership and keeps its profile
  // alive after the list is gone.
  if (ProfilPtr profil = taniyan_profil(profilleri_yukle(klasor), basliklar, tur)) return profil;

  const BaslikKumesi kume = baslik_kumesi(basliklar);
  std::vector<std::string> gosterilen(kume.begin(), kume.end());
  // The minimum keeps resize from padding a shorter list with empty strings: 7 headers stay 7.
  gosterilen.resize(std::min(gosterilen.size(), MESAJDAKI_BASLIK_SAYISI));
  throw TaninmayanFormat("Hiçbir profil bu {} dosyasını tanımadı. Bulunan başlıklar: {}", tur,
                         text::quoted_list(gosterilen));
}

}  // namespace morvel::profil
