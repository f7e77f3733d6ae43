// The morvel program: it stands in for the desktop front end on the parts-list side.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "base/os/process.h"
#include "base/text.h"
#include "komutlar.h"
#include "services/depo/depo.h"

namespace morvel::program {
namespace {

struct Komut {
  const char* ad;
  const char* aciklama;
  Calistirici (*tanimla)(CLI::App&);
};

constexpr Komut KOMUTLAR[] = {
    {"analiz", "Parça listesinden rapor, kesim dosyaları, teklif ve iş emirleri üretir", analiz_komutu},
    {"derlem", "BOM havuzu toplu kontrol", derlem_komutu},
};

int komutu_calistir(int argc, char** argv) {
  CLI::App program("Morvel: parça listesi analizi", "morvel");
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
    return program.exit(hata) == 0 ? BASARILI : YANLIS_KULLANIM;
  }
  depo::gunluk_kur();
  return calistiricilar.at(program.get_subcommands().front())();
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
