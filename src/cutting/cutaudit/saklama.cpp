// The findings of a cutting file kept on disk by its bytes and what it was audited against, for the next job that
// writes the same file.
#include "cutting/cutaudit/saklama.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <memory>

#include "base/digest.h"
#include "base/disk_cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/json.h"
#include "base/os/files.h"

namespace morvel::cutaudit {
namespace {

DiskCacheSlot& saklanan() {
  static DiskCacheSlot yer;
  return yer;
}

std::shared_ptr<const DiskCache> onbellek() { return saklanan().get(); }

std::string anahtari(const DenetimGirdisi& girdi) {
  // Bound member by member, so that a member added to the record does not build until it is in the key too.
  const auto& [icerik, kenar, bosluk, beklenen] = girdi;
  digest::FieldDigest ozet;
  ozet.text(icerik);
  ozet.real(kenar);
  ozet.real(bosluk);
  if (*beklenen) {
    ozet.number((*beklenen)->size());
    for (const auto& [parca, adet] : **beklenen) {
      ozet.text(parca.first);
      ozet.text(parca.second);
      ozet.number(static_cast<std::uint64_t>(adet));
    }
  }
  return "kesimdenetimi|" + ozet.hex();
}

std::string yazili(const std::vector<DenetimSatiri>& satirlar) {
  Json liste = Json::array();
  for (const DenetimSatiri& satir : satirlar) {
    const auto& [seviye, grup, levha, objekt_id, kontrol, aciklama] = satir;
    liste.push_back(
        Json::array({static_cast<int>(seviye), grup, levha ? Json(*levha) : Json(), objekt_id, kontrol, aciklama}));
  }
  return json::write(liste, json::Layout::kCompact);
}

/// None where the bytes are no such findings.
std::optional<std::vector<DenetimSatiri>> bulgular(const std::string& metin) try {
  const Json belge = json::parse(metin);
  std::vector<DenetimSatiri> satirlar;
  for (const Json& kayit : belge.get_ref<const Json::array_t&>()) {
    const Json::array_t& s = kayit.get_ref<const Json::array_t&>();
    if (s.size() != 6) return std::nullopt;
    const int seviye = s[0].get<int>();
    using enum cutverify::Seviye;
    if (seviye != static_cast<int>(kHata) && seviye != static_cast<int>(kUyari) && seviye != static_cast<int>(kBilgi))
      return std::nullopt;
    satirlar.push_back({static_cast<cutverify::Seviye>(seviye), s[1].get<std::string>(),
                        s[2].is_null() ? std::nullopt : std::optional(s[2].get<int>()), s[3].get<std::string>(),
                        s[4].get<std::string>(), s[5].get<std::string>()});
  }
  return satirlar;
} catch (const std::exception&) {
  return std::nullopt;  // Torn, or written by hand: audited again.
}

/// Files above this size are left to the reader, which refuses the largest in its own words.
constexpr std::uint64_t kEnBuyukDosya = std::uint64_t{1} << 30;

/// A file's bytes with their digest, and whether its system record held still while they were read.
struct Okunan {
  ContentRead icerik;
  bool duragan = false;
};

/// None where the file is missing, no regular file (a pipe would hold the audit for ever), too large or unreadable.
std::optional<Okunan> okunabilirse(const std::filesystem::path& dosya) {
  if (!os::is_file(dosya)) return std::nullopt;
  const std::optional<FileStamp> once = FileStamp::of(dosya);
  if (!once || once->size > kEnBuyukDosya) return std::nullopt;
  try {
    Okunan okunan{read_content(dosya)};
    if (okunan.icerik.bytes.size() > kEnBuyukDosya) return std::nullopt;
    okunan.duragan = okunan.icerik.bytes.size() == once->size && FileStamp::of(dosya) == once;
    return okunan;
  } catch (const Error&) {
    return std::nullopt;  // Gone or unreadable since it was looked at.
  }
}

}  // namespace

std::vector<DenetimSatiri> dxf_denetle(const std::filesystem::path& dosya, double kenar, double bosluk,
                                       const std::optional<Adetler>& beklenen) {
  const std::shared_ptr<const DiskCache> saklayan = onbellek();
  // A file that cannot be read fails in the audit's own words.
  std::optional<Okunan> okunan = saklayan ? okunabilirse(dosya) : std::nullopt;
  if (!okunan) return dosyayi_denetle(dosya, kenar, bosluk, beklenen);
  const std::string anahtar = anahtari({okunan->icerik.digest, kenar, bosluk, &beklenen});
  if (const std::optional<std::string> metin = saklayan->find(anahtar)) {
    if (std::optional<std::vector<DenetimSatiri>> bilinen = bulgular(*metin)) return *std::move(bilinen);
  }
  // The findings are of the very bytes that the key was made of, which are read once, and as they are gathered: the
  // file of all groups of a large job is the largest drawing that it reads.
  const KesimDosyasi icerik = etiketlileri_oku(okunan->icerik.bytes);
  okunan->icerik.bytes = {};
  std::vector<DenetimSatiri> satirlar = icerigi_denetle(icerik, kenar, bosluk, beklenen);
  // Bytes read while the file changed are kept under no key; findings whose texts are not UTF-8 would not read back
  // as they are.
  if (!okunan->duragan) return satirlar;
  const std::string metin = yazili(satirlar);
  if (bulgular(metin) == satirlar) saklayan->put(anahtar, metin);
  return satirlar;
}

void bulgulari_sakla(std::shared_ptr<const DiskCache> onbellek) { saklanan().set(std::move(onbellek)); }

}  // namespace morvel::cutaudit
