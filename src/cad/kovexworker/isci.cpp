// The worker's side. No signal is caught here: a memory fault must end the process, which is what it is for.
#include <iostream>
#include <optional>

#include "base/order.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kovexworker/kovexworker.h"
#include "cad/kovexworker/protokol.h"

namespace morvel::kovexworker {
namespace {

using namespace kovexbase;

/// Writes the result, and gives the record that goes with a shape.
std::optional<Json> isi_yap(const Json& istek, const IsTablosu& isler) {
  const std::string ad = json::text(istek, "is");
  const IsKaydi* kayit = order::first_where(isler, [&](const IsKaydi& aday) { return aday.ad == ad; });
  if (!kayit) throw InvalidValue("Bilinmeyen iş: {}", ad);

  const TopoDS_Shape govde = brep_oku(os::read_file(os::to_path(json::text(istek, "girdi"))));
  if (govde.IsNull()) throw InvalidValue("İşin girdisi okunamadı");

  IsSonucu sonuc = kayit->is(govde, json::at(istek, "oz"));
  const fs::path cikti = os::to_path(json::text(istek, "cikti"));
  if (const Json* deger = std::get_if<Json>(&sonuc)) {
    os::write_file(cikti, json::write(*deger));
    return std::nullopt;
  }
  if (KayitliSekil* kayitli = std::get_if<KayitliSekil>(&sonuc)) {
    os::write_file(cikti, brep_baytlari(kayitli->sekil));
    return std::move(kayitli->kayit);
  }
  os::write_file(cikti, brep_baytlari(std::get<TopoDS_Shape>(sonuc)));
  return std::nullopt;
}

Json yanitla(std::string_view satir, const IsTablosu& isler) {
  try {
    Json yanit = {{"ok", true}};
    if (std::optional<Json> kayit = isi_yap(json::parse(satir), isler)) yanit["kayit"] = std::move(*kayit);
    return yanit;
  } catch (...) {
    return {{"ok", false}, {"hata", is_hata_metni()}};
  }
}

/// On a fresh line, since the kernel may have left one unfinished.
void gonder(const Json& ileti) { std::cout << '\n' << ISARET << json::write(ileti) << std::endl; }

}  // namespace

int isci_dongu(const IsTablosu& isler) {
  os::use_binary_stdio();
  gonder({{"hazir", true}});
  for (std::string satir; std::getline(std::cin, satir);) {
    if (!text::is_blank(satir)) gonder(yanitla(text::trim_view(satir), isler));
  }
  return 0;
}

}  // namespace morvel::kovexworker
