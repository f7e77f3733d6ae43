// The in-app updater: whether this installation can replace itself, the verified download, and the hand-over to a
// script that installs once the application has closed. Closing it is the caller's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/build.h"
#include "base/error.h"

namespace morvel::guncelle {

/// Every failure that the updater reports itself. The failure it stands for, if any, is nested in it.
class GuncellemeHatasi : public Error {
 public:
  using Error::Error;
  std::string_view kind() const noexcept override { return "GuncellemeHatasi"; }
};

/// The maker's download folder, fixed when the engine is built.
extern const std::string_view IZINLI_ONEK;
/// Seconds for connecting and for each read.
inline constexpr int ZAMAN_ASIMI = 30;
/// Bytes of one read.
inline constexpr std::size_t PARCA = 256 * 1024;
/// How many steps of about a second the scripts give the application to close.
inline constexpr int KAPANIS_BEKLEME = 60;

/// "mac", "win", or empty on any other system.
std::string platform_adi();
/// The certificate authorities shipped with the application, `arayuz/lib/cacert.pem`; empty when there are none.
std::filesystem::path yetkili_listesi();

/// What the updater takes for granted about this installation. Only code can change it, never the environment.
struct Ortam {
  std::string izinli_onek{IZINLI_ONEK};
  std::filesystem::path ca_dosyasi = yetkili_listesi();
  std::string platform = platform_adi();
  bool paketli = is_packaged_build();
};

// Checks. They change nothing, and a refusal is a result.

struct Kurulabilirlik {
  bool olur = false;
  std::string neden;  ///< For the user; empty when `olur`.
};

/// Whether the application at that path, by default the running one, can update itself.
Kurulabilirlik kurulabilir(const std::filesystem::path& uygulama_yolu = {}, const Ortam& ortam = {});
/// The outermost application bundle (a folder *.app) that is or holds `yol`.
std::optional<std::filesystem::path> mac_paket_yolu(const std::filesystem::path& yol);
/// The team that signed the bundle at or around that path; no value when there is none to be had, or off macOS.
std::optional<std::string> ekip_kimligi(const std::filesystem::path& uygulama_yolu, const Ortam& ortam = {});

// Download

/// Told the bytes received so far and the announced total, which is 0 when unknown.
using Ilerleme = std::function<void(std::uint64_t alinan, std::uint64_t toplam)>;
/// Asked before each read whether the user has cancelled.
using Iptal = std::function<bool()>;

/// Fetches `url` into the folder and gives the file, which takes its name only once its length and SHA-256 are right.
/// The address must lie in the maker's folder and may redirect to any HTTPS address. A failure leaves no file.
std::filesystem::path indir(const std::string& url, std::string_view sha256, const std::filesystem::path& hedef_klasor,
                            const Ilerleme& ilerleme = {}, const Iptal& iptal = {}, const Ortam& ortam = {});

// Hand-over. Both return as soon as their script runs.

struct Devir {
  bool yeniden_ac = true;       ///< Start the application again afterwards.
  std::optional<int> pid = {};  ///< The process to wait for; by default this one.
};

/// Copies the one bundle of the disk image beside the installed one and starts the script that swaps them.
/// The signature is checked only when `beklenen_ekip` is given.
void kur_mac(const std::filesystem::path& dmg_yolu, const std::filesystem::path& uygulama_yolu,
             std::string_view beklenen_ekip = {}, const Devir& devir = {}, const Ortam& ortam = {});
/// The shell script that swaps `hedef` for `yeni`, and rolls back through `eski` when that fails.
std::string mac_betik_metni(int pid, const std::filesystem::path& hedef, const std::filesystem::path& yeni,
                            const std::filesystem::path& eski, bool yeniden_ac = true,
                            const std::filesystem::path& betik_yolu = {});

/// Starts the script that runs the setup program silently.
void kur_win(const std::filesystem::path& setup_yolu, const std::filesystem::path& exe_yolu, const Devir& devir = {});
/// That script. It installs even if the application outlasts the wait, since the setup program closes it.
std::string win_betik_metni(int pid, const std::filesystem::path& setup_yolu, const std::filesystem::path& exe_yolu,
                            bool yeniden_ac = true);

}  // namespace morvel::guncelle
