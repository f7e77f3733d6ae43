// The kovex program: the CAD component's commands, and its worker process.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "base/os/process.h"
#include "cad/drawing/kovexdraft/views/isler.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexcore/build/ozellikler.h"
#include "cad/kovexworker/kovexworker.h"
#include "komutlar.h"
#include "visuals/glbview/donusturucu.h"

namespace morvel::kovex {
namespace {

// Runs either one command or the loop of a worker process, which main chooses before any argument
// is parsed. For a command, each table row becomes a subcommand whose declaring function returns
// its runner, and the runner of the parsed subcommand gives the exit status. An exception that
// leaves it ends as a message on stderr and BASARISIZ.
struct Komut {
  const char* ad;
  const char* aciklama;
  Calistirici (*tanimla)(CLI::App&);
};

constexpr Komut KOMUTLAR[] = {
    {"kur", "Modeli kurar; hatalarını ve kütle özelliklerini yazar", kur_komutu},
    {"cizim", "Modelin teknik resmini PDF ya da DXF olarak yazar", cizim_komutu},
    {"kopru", "Modeli ya da STEP dosyasını parça listesi analizine hazırlar", kopru_komutu},
};

kovexbase::IsTablosu isci_isleri() {
  kovexbase::IsTablosu isler = kovexcore::isci_isleri();
  // The braced list deduces one element type, so a function added here needs the same signature as
  // the others.
  for (auto tablo : {kovexdraft::isci_isleri, kovexformats::isci_isleri, glbview::isci_isleri}) {
    for (kovexbase::IsKaydi& is : tablo()) isler.push_back(std::move(is));
  }
  return isler;
}

int komutu_calistir(int argc, char** argv) {
  CLI::App program("Kovex: parametrik 3B CAD", "kovex");
  program.set_version_flag("--version", MORVEL_VERSION);
  program.require_subcommand(1);
  std::map<const CLI::App*, Calistirici> calistiricilar;
  for (const Komut& komut : KOMUTLAR) {
    CLI::App* alt = program.add_subcommand(komut.ad, komut.aciklama);
    calistiricilar[alt] = komut.tanimla(*alt);
  }

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& hata) {
    // CLI11 throws for --help and --version too, with exit code 0; its other codes all become 2.
    return program.exit(hata) == 0 ? BASARILI : YANLIS_KULLANIM;
  }
  // require_subcommand(1) makes front() valid here, and the runner reads options that only parse
  // has filled.
  return calistiricilar.at(program.get_subcommands().front())();
}

}  // namespace
}  // namespace morvel::kovex

int main(int argc, char** argv) {
  using namespace morvel;
  os::end_with_parent();
  if (argc == 2 && argv[1] == kovexworker::ISCI_ANAHTARI) return kovexworker::isci_dongu(kovex::isci_isleri());

  try {
    return kovex::komutu_calistir(argc, argv);
  } catch (const std::exception& hata) {
    std::cerr << "kovex: " << hata.what() << '\n';
  } catch (...) {
    std::cerr << "kovex: " << kovexbase::is_hata_metni() << '\n';
  }
  return kovex::BASARISIZ;
}
