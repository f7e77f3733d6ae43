// Attaching, finding and removing a certificate's document. Only its extension is checked; it is never opened.
#include "procurement/sertifika/ekler.h"

#include "base/order.h"
#include "base/os/file_copy.h"
#include "base/os/files.h"
#include "base/text.h"
#include "procurement/sertifika/sertifika.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

constexpr std::string_view KLASOR = "sertifikalar";
constexpr std::size_t AZAMI_AD_UZUNLUGU = 80;

/// The id keeps apart the copies of files that have the same name.
std::string kopya_adi(const SertifikaKaydi& kayit, const fs::path& kaynak) {
  const std::string ad = kayit.id + "_" + guvenli(os::to_text(kaynak.filename()));
  // A safe name can lose the extension, by which viewers and the data book tell a PDF.
  return os::lower_extension(os::to_path(ad)) == os::lower_extension(kaynak) ? ad
                                                                             : ad + os::to_text(kaynak.extension());
}

}  // namespace

std::string guvenli(std::string_view ad) {
  std::string sonuc;
  bool onceki_atildi = false;
  for (const char32_t harf : text::code_points(ad)) {
    const bool kalir = text::is_alnum(harf) || harf == '_' || harf == '.' || harf == '-';
    if (kalir || !onceki_atildi) text::append_utf8(sonuc, kalir ? harf : U'_');
    onceki_atildi = !kalir;
  }
  sonuc = text::left(text::trim(sonuc, "._"), AZAMI_AD_UZUNLUGU);
  return sonuc.empty() ? "dosya" : sonuc;
}

std::optional<fs::path> dosya_yolu(const SertifikaKaydi& kayit) {
  if (kayit.dosya.empty()) return std::nullopt;
  fs::path yol = depo::veri_dizini() / os::to_path(kayit.dosya);
  return os::exists(yol) ? std::optional(std::move(yol)) : std::nullopt;
}

void dosya_kopyala(SertifikaKaydi& kayit, const fs::path& kaynak, const std::function<void()>& sakla) {
  if (!os::is_file(kaynak)) throw InvalidValue("Dosya bulunamadı: {}", os::to_text(kaynak));
  if (!order::contains(DOSYA_UZANTILARI, os::lower_extension(kaynak)))
    throw InvalidValue("Yalnız PDF, JPG ya da PNG dosyası eklenebilir");

  const std::string ad = kopya_adi(kayit, kaynak);
  const fs::path hedef = os::make_dirs(depo::veri_dizini() / KLASOR) / os::to_path(ad);
  kayit.dosya = fmt::format("{}/{}", KLASOR, ad);
  kayit.dosya_ad = os::to_text(kaynak.filename());

  // The copy waits beside its place until the record is stored, since it may be about to overwrite the earlier one.
  const os::TempDir bekleyen("ek-", hedef.parent_path());
  os::copy_atomic(kaynak, bekleyen / "kopya");
  sakla();
  os::rename(bekleyen / "kopya", hedef);
}

void dosya_sil(const SertifikaKaydi& eski, const SertifikaKaydi& yeni) {
  const auto silinecek = dosya_yolu(eski);
  const auto kalacak = dosya_yolu(yeni);
  if (silinecek && !(kalacak && os::same_file(*silinecek, *kalacak))) os::remove(*silinecek);
}

}  // namespace morvel::sertifika
