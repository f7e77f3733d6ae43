// There is no directory: a section is found by its marker, wherever that stands.
//
//   marker (6 bytes) | flags | check sum | packed size | plain size | name length | name | raw DEFLATE
//
// The five numbers are 32-bit little-endian. The flags and the check sum are not used.
#include "okuyucu/nativecad/bolumler.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "base/deflate.h"
#include "base/encoding.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "okuyucu/nativecad/nativecad.h"

namespace morvel::nativecad {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view ISARET = "\x14\x00\x06\x00\x08\x00"sv;
constexpr std::string_view OLE_IMZA = "\xD0\xCF\x11\xE0";

constexpr std::size_t SIK_BOY_YERI = 14;
constexpr std::size_t ACIK_BOY_YERI = 18;
constexpr std::size_t AD_BOYU_YERI = 22;
constexpr std::size_t BASLIK_BOYU = 26;
constexpr std::size_t EN_UZUN_AD = 400;
// DEFLATE packs up to about a thousand to one, which no real section comes near. What a file may unpack, all its
// sections together, is bounded by its size and by a cap, so that its headers cannot choose an allocation.
constexpr std::size_t ACILMA_ORANI = 100;
constexpr std::size_t EN_COK_ACILAN = std::size_t{256} << 20;

struct HamBolum {
  std::string ad;
  std::string_view sik;
  std::size_t acik_boy;
};

std::size_t sozcuk(std::string_view veri, std::size_t yer) {
  std::size_t deger = 0;
  for (std::size_t i = 0; i < 4; ++i) deger |= std::size_t{static_cast<unsigned char>(veri[yer + i])} << (8 * i);
  return deger;
}

/// A name is ISO 8859-1 with the halves of each byte exchanged.
std::string ad_coz(std::string_view ham) {
  std::string ad;
  for (const unsigned char bayt : ham) ad += static_cast<char>(bayt << 4 | bayt >> 4);
  return text::decode(ad, text::Charset::kLatin1);
}

/// The name of the section whose header `veri` begins with, when the header and the name are whole and sound.
std::optional<std::string> bolum_adi(std::string_view veri) {
  if (veri.size() < BASLIK_BOYU) return std::nullopt;
  const std::size_t sik_boy = sozcuk(veri, SIK_BOY_YERI), ad_boyu = sozcuk(veri, AD_BOYU_YERI);
  if (ad_boyu == 0 || ad_boyu > EN_UZUN_AD || sik_boy == 0 || ad_boyu > veri.size() - BASLIK_BOYU) return std::nullopt;
  std::string ad = ad_coz(veri.substr(BASLIK_BOYU, ad_boyu));
  if (!std::ranges::all_of(text::code_points(ad), text::is_printable)) return std::nullopt;
  return ad;
}

/// The section that `veri` begins with. The marker also turns up by chance in compressed data; few of those get past
/// here.
std::optional<HamBolum> ham_bolum(std::string_view veri) {
  std::optional<std::string> ad = bolum_adi(veri);
  if (!ad) return std::nullopt;
  const std::size_t sik_boy = sozcuk(veri, SIK_BOY_YERI), ad_boyu = sozcuk(veri, AD_BOYU_YERI);
  const std::string_view govde = veri.substr(BASLIK_BOYU);
  if (ad_boyu + sik_boy > govde.size()) return std::nullopt;
  return HamBolum{*std::move(ad), govde.substr(ad_boyu, sik_boy), sozcuk(veri, ACIK_BOY_YERI)};
}

bool saglam(const HamBolum& bolum) {
  return deflate::inflated_size(bolum.sik, deflate::Framing::kRaw, bolum.acik_boy) == bolum.acik_boy;
}

std::optional<std::string> ac(const HamBolum& bolum) {
  std::optional<std::string> acik = deflate::inflate(bolum.sik, deflate::Framing::kRaw, bolum.acik_boy);
  if (acik && acik->size() != bolum.acik_boy) return std::nullopt;
  return acik;
}

bool okunan_bolum(std::string_view ad) {
  static const Regex KONFIG_BOLUMU(R"(docProps/Config-\d{1,9}-Properties\.xml)");
  return ad == AGAC_BOLUMU || order::contains(OZELLIK_BOLUMLERI, ad) || KONFIG_BOLUMU.full_match(ad);
}

std::string dosyayi_oku(const fs::path& dosya) try { return os::read_file(dosya); } catch (const SystemError& hata) {
  throw NativecadHatasi("Nativecad dosyası okunamadı ({}): {}", os::to_text(dosya.filename()), hata.what());
}

}  // namespace

std::string konfig_bolumu(std::string_view no) { return fmt::format("docProps/Config-{}-Properties.xml", no); }

std::size_t acilabilir(std::size_t dosya_boyu) {
  return dosya_boyu > EN_COK_ACILAN / ACILMA_ORANI ? EN_COK_ACILAN : dosya_boyu * ACILMA_ORANI;
}

Bolumler bolumler(std::string_view veri, bool (*gerekli)(std::string_view)) {
  Bolumler sonuc;
  // Each section that is inflated draws on it, sound or not: a file of overlapping false sections costs no more.
  std::size_t kalan = acilabilir(veri.size());
  for (std::size_t yer = veri.find(ISARET); yer != veri.npos; yer = veri.find(ISARET, yer + 1)) {
    const std::optional<HamBolum> bolum = ham_bolum(veri.substr(yer));
    if (!bolum || sonuc.contains(bolum->ad) || bolum->acik_boy > kalan) continue;
    kalan -= bolum->acik_boy;
    if (gerekli && !gerekli(bolum->ad)) {
      if (saglam(*bolum)) sonuc.set(bolum->ad, {});
    } else if (std::optional<std::string> acik = ac(*bolum)) {
      sonuc.set(bolum->ad, *std::move(acik));
    }
  }
  return sonuc;
}

std::optional<std::string> kesik_bolum(std::string_view veri) {
  // Only the last header decides: a marker that turned up by chance earlier has whole sections after it.
  for (std::size_t yer = veri.rfind(ISARET); yer != veri.npos;
       yer = yer == 0 ? veri.npos : veri.rfind(ISARET, yer - 1)) {
    std::optional<std::string> ad = bolum_adi(veri.substr(yer));
    if (!ad) continue;
    if (ham_bolum(veri.substr(yer))) return std::nullopt;
    return ad;
  }
  return std::nullopt;
}

Bolumler bolumleri_oku(const fs::path& dosya, std::optional<std::string>* hasar) {
  const std::string ad = os::to_text(dosya.filename());
  const std::string veri = dosyayi_oku(dosya);
  if (hasar) *hasar = kesik_bolum(veri);
  if (veri.starts_with(OLE_IMZA)) {
    throw NativecadHatasi(
        "{} eski Nativecad biçiminde (2015 öncesi, OLE2); doğrudan okunamaz. Nativecad'te Dosya → Farklı Kaydet → "
        "STEP (*.stp) ile dışa aktarıp STEP dosyasını açın.",
        ad);
  }
  Bolumler sonuc = bolumler(veri, okunan_bolum);
  // A file cut short in its first section is still damage to name, not a file of another kind.
  if (sonuc.empty() && !(hasar && *hasar)) {
    throw NativecadHatasi("{} geçerli bir Nativecad dosyası gibi görünmüyor ya da bozuk (okunabilir bölüm bulunamadı).",
                          ad);
  }
  return sonuc;
}

}  // namespace morvel::nativecad
