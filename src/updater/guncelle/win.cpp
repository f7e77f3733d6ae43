// The hand-over on Windows: a command script that waits for the application and runs the setup program silently.
#include "base/os/system.h"
#include "base/text.h"
#include "updater/guncelle/guncelle.h"
#include "updater/guncelle/ortak.h"

namespace morvel::guncelle {
namespace {

// `ping` stands in for a pause, since `timeout` needs a console. The last line lets the script delete itself.
constexpr std::string_view kKurulumBetigi = R"cmd(@echo off
chcp 65001 >nul 2>&1
set "GLOG=%TEMP%\brevit-guncelleme.log"
echo [%date% %time%] basladi, beklenen surec {pid} > "%GLOG%"
set /a n=0
:bekle
echo [%time%] tur %n% >> "%GLOG%"
tasklist /FI "PID eq {pid}" /NH 2>nul | findstr /R /C:" {pid} " >nul
if errorlevel 1 goto hazir
set /a n+=1
if %n% GEQ {bekleme} goto hazir
ping -n 2 127.0.0.1 >nul
goto bekle
:hazir
echo [%date% %time%] bekleme bitti, tur %n% >> "%GLOG%"
start "" /wait {setup} /VERYSILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /LOG="%TEMP%\brevit-kurulum.log"
echo [%date% %time%] kurulum cikis kodu %errorlevel% >> "%GLOG%"
{yeniden_ac}(goto) 2>nul & del "%~f0"
)cmd";

std::string cmd_tirnak(const fs::path& yol) {
  const std::string metin = os::to_text(yol);
  if (text::contains_any(metin, {"\"", "\n", "\r"})) throw GuncellemeHatasi("Yolda desteklenmeyen karakter var.");
  return '"' + text::replace(metin, "%", "%%") + '"';
}

}  // namespace

std::string win_betik_metni(int pid, const fs::path& setup_yolu, const fs::path& exe_yolu, bool yeniden_ac) {
  const std::string acma_satiri = yeniden_ac ? fmt::format("start \"\" {}\n", cmd_tirnak(exe_yolu)) : "";
  const std::string betik = text::fill(kKurulumBetigi, {{"pid", std::to_string(pid)},
                                                        {"bekleme", std::to_string(KAPANIS_BEKLEME)},
                                                        {"setup", cmd_tirnak(setup_yolu)},
                                                        {"yeniden_ac", acma_satiri}});
  return text::replace(betik, "\n", "\r\n");
}

void kur_win(const fs::path& setup_yolu, const fs::path& exe_yolu, const Devir& devir) {
  if (!os::is_file(setup_yolu)) throw GuncellemeHatasi("Kurulum dosyası bulunamadı.");
  const fs::path betik = betik_klasoru() / "kur.cmd";
  os::write_file(betik, win_betik_metni(devir.pid.value_or(os::process_id()), setup_yolu, exe_yolu, devir.yeniden_ac));
  betigi_baslat({"cmd.exe", {"/d", "/c", os::to_text(betik)}});
}

}  // namespace morvel::guncelle
