// The morvel program: it stands in for the desktop front end on the parts-list side.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/text.h"
#include "komutlar.h"
#include "services/ceviri/ceviri.h"
#include "services/depo/depo.h"

namespace morvel::program {
namespace {

struct Komut {
  const char* ad;
  const char* aciklama;
  Calistirici (*tanimla)(CLI::App&, std::string_view dil);
};

constexpr Komut KOMUTLAR[] = {
    {"analiz", "Parça listesinden rapor, kesim dosyaları, teklif ve iş emirleri üretir", analiz_komutu},
    {"derlem", "BOM havuzu toplu kontrol", derlem_komutu},
};

/// The language that `--dil` names on the command line, read before the line is parsed; without it, that of the saved
/// settings.
std::string secilen_dil(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--dil") return argv[i + 1];
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--dil=")) return std::string(std::string_view(argv[i]).substr(6));
  return depo::kayitli_dil();
}

int komutu_calistir(int argc, char** argv) {
  // The help and a wrong use are told in the language that the run will speak, before the line is parsed.
  const std::string dil = secilen_dil(argc, argv);
  CLI::App program(ceviri::cevir("Morvel: parça listesi analizi", dil), "morvel");
  program.set_version_flag("--version", MORVEL_VERSION);
  program.require_subcommand(1);
  std::map<const CLI::App*, Calistirici> calistiricilar;
  for (const Komut& komut : KOMUTLAR) {
    CLI::App* alt = program.add_subcommand(komut.ad, ceviri::cevir(komut.aciklama, dil));
    calistiricilar[alt] = komut.tanimla(*alt, dil);
  }

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& hata) {
    if (hata.get_exit_code() == 0 || dil == "tr") return program.exit(hata) == 0 ? BASARILI : YANLIS_KULLANIM;
    std::cerr << ceviri::cevir(hata.what(), dil) << '\n';
    return YANLIS_KULLANIM;
  }
  // A data directory that is not there yet is made by the first call that needs it; the summary says so.
  const Ortam ortam{.veri_dizini = depo::veri_dizini_yolu(), .veri_dizini_yeni = !os::exists(depo::veri_dizini_yolu())};
  // A user who may only read the data directory still gets the documents, and is told what the log lost.
  std::string gunluk_hatasi;
  try {
    depo::gunluk_kur();
  } catch (const SystemError& hata) {
    gunluk_hatasi = hata.what();
  }
  // A run that waits for another's lock says so, with the holder, at once and not only in the log.
  const logging::Listener kilit_bildirimi([](LogLevel, std::string_view gunluk, std::string_view mesaj) {
    if (gunluk == os::LOCK_LOG) std::cerr << "morvel: " << mesaj << '\n';
  });
  const int sonuc = calistiricilar.at(program.get_subcommands().front())(ortam);
  if (gunluk_hatasi.empty()) return sonuc;
  std::cerr << "morvel: Günlük tutulamadı: " << gunluk_hatasi << '\n';
  return sonuc == YANLIS_KULLANIM ? sonuc : BASARISIZ;
}

}  // namespace
}  // namespace morvel::program

int main(int argc, char** argv) {
  using namespace morvel;
  os::end_with_parent();
  try {
    return program::komutu_calistir(argc, argv);
  } catch (const std::exception& hata) {
    std::cerr << "morvel: " << text::collapse_spaces(hata.what()) << '\n';
    return program::BASARISIZ;
  }
}
