// Analyses a parts list through the engine's calls and prints the figures a shop quotes from.
#include "base/os/files.h"
#include "host/api/api.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  morvel::api::Api is;
  is.arsivle = false;
  const morvel::api::AnalizSonucu sonuc = is.analiz(morvel::os::to_path(argv[1]));
  if (!sonuc.ok) {
    fmt::print(stderr, "{}\n", sonuc.hata);
    return 1;
  }
  fmt::print("{} kalem, {} sac parçası, {} profil kesimi\n", is.bom.kalemler().size(), is.ha.sac_parcalar.size(),
             is.ha.kesimler.size());
  fmt::print("teklif {:.2f} {}\n", is.sonuclar.teklif.teklif, is.ayarlar.value("para_birimi", ""));
}
