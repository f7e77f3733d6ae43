// The download: streamed into a part file and through the digest at once, and renamed only when both agree.
#include "base/digest.h"
#include "base/encoding.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/http/http.h"
#include "updater/guncelle/guncelle.h"

namespace morvel::guncelle {
namespace {

// The first request is not counted: up to 11 requests go out, and a redirect in the eleventh
// answer is reported as a server error.
constexpr int kEnCokYonlendirme = 10;
constexpr char kYaridaKesildi[] = "İndirme yarıda kesildi.";

// Brings the caller's digest to trimmed lower case, because `indir` compares it as text with the
// computed one. Anything but exactly 64 hex digits throws before the disk is touched.
std::string beklenen_ozet(std::string_view sha256) {
  static const Regex kOzet("[0-9a-f]{64}");
  std::string ozet = text::lower(text::trim(sha256));
  if (!kOzet.full_match(ozet)) throw GuncellemeHatasi("Güncelleme özeti (SHA-256) geçersiz.");
  return ozet;
}

// The last segment of the address, reduced to what is harmless in a file name.
std::string dosya_adi(std::string_view url) {
  // Group 1 is the path alone, without scheme, host, query and fragment.
  static const Regex kYol(R"((?:[^/?#]*//[^/?#]*)?([^?#]*))");
  static const Regex kGuvensiz("[^A-Za-z0-9._-]");
  std::string son;
  for (const std::string& dilim : text::split(kYol.match(url)[1], "/")) {
    // The last usable segment wins, so "a/b/" gives "b".
    if (!dilim.empty() && dilim != ".") son = dilim;
  }
  // Decoding comes before the replacement, so an encoded slash also ends up as "_". For example
  // "My%20App.dmg" becomes "My_App.dmg", and ".." loses its dots and falls back to the fixed name.
  const std::string ad = text::trim_left(kGuvensiz.replace(text::percent_decode(son), "_"), ".");
  return ad.empty() ? "guncelleme.bin" : ad;
}

// Follows redirects by hand, so that each target is vetted before it is contacted.
http::Response baglan(const std::string& url, const Ortam& ortam) {
  http::Request istek{.url = url,
                      .headers = {{"user-agent", "Brevit-Guncelleme"}},
                      .wait_limit_s = ZAMAN_ASIMI,
                      .ca_file = ortam.ca_dosyasi};
  for (int yonlendirme = 0;; ++yonlendirme) {
    http::Response yanit = http::send(istek);
    if (yanit.ok()) return yanit;
    const std::optional<std::string> hedef = yanit.redirect_target();
    // The first address was checked by `indir`; this check covers each later one, before the loop
    // sends the next request.
    if (hedef && !text::starts_with_any(*hedef, {ortam.izinli_onek, "https://"})) {
      throw GuncellemeHatasi("İndirme adresi güvenli olmayan bir yere yönlendirildi.");
    }
    if (!hedef || yonlendirme == kEnCokYonlendirme) {
      throw GuncellemeHatasi("Sunucu hatası {}: güncelleme indirilemedi.", yanit.status());
    }
    istek.url = *hedef;
  }
}

// Writes the body to `parca_yolu` and gives its digest.
std::string govdeyi_al(http::Response yanit, const fs::path& parca_yolu, const Ilerleme& ilerleme, const Iptal& iptal) {
  os::OutputFile dosya(parca_yolu);
  digest::Sha256 ozet;
  const std::uint64_t toplam = yanit.content_length().value_or(0);
  std::uint64_t alinan = 0;
  while (true) {
    // Asked once per block, so a cancellation takes effect only after the read in progress
    // returns.
    if (iptal && iptal()) throw GuncellemeHatasi("İndirme iptal edildi.");
    const std::string blok = yanit.read(PARCA);
    // An empty block marks the end of the body.
    if (blok.empty()) break;
    dosya.write(blok);
    ozet.update(blok);
    alinan += blok.size();
    if (ilerleme) ilerleme(alinan, toplam);
  }
  // Closed before the caller renames the part file, which Windows can refuse while a file is open.
  dosya.close();
  // A total of 0 means that no length was announced. The check is then skipped, and a shortened
  // body shows up as a digest mismatch in `indir`.
  if (toplam != 0 && alinan != toplam) throw GuncellemeHatasi(kYaridaKesildi);
  if (alinan == 0) throw GuncellemeHatasi("İndirilen dosya boş.");
  return ozet.hex();
}

}  // namespace

fs::path indir(const std::string& url, std::string_view sha256, const fs::path& hedef_klasor, const Ilerleme& ilerleme,
               const Iptal& iptal, const Ortam& ortam) {
  if (!url.starts_with(ortam.izinli_onek)) throw GuncellemeHatasi("İndirme adresi izinli değil.");
  const std::string beklenen = beklenen_ozet(sha256);
  const fs::path hedef = os::make_dirs(hedef_klasor) / dosya_adi(url);
  // The part file lies in the same folder as the target, so the commit needs no copy across
  // volumes.
  os::StagedFile parca(hedef, os::with_appended(hedef, ".parca"));
  os::remove(parca.path());
  // An earlier download of the same name goes first, so after a failure no old file can pass for
  // the new one.
  os::remove(hedef);

  try {
    if (govdeyi_al(baglan(url, ortam), parca.path(), ilerleme, iptal) != beklenen) {
      throw GuncellemeHatasi("İndirilen dosyanın özeti uyuşmuyor; güvenlik için kurulum yapılmadı.");
    }
    parca.commit();
  } catch (const GuncellemeHatasi&) {
    throw;
  } catch (const http::CutShort&) {
    std::throw_with_nested(GuncellemeHatasi(kYaridaKesildi));
  } catch (const std::exception& hata) {
    std::throw_with_nested(GuncellemeHatasi("Güncelleme indirilemedi: {}", hata.what()));
  }
  return hedef;
}

}  // namespace morvel::guncelle
