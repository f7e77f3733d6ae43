// kovex kur MODEL.kovex [-o FILE]...
// Builds a model, prints its error records and mass properties as JSON, and writes each FILE by its extension.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "base/os/files.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/solid/kutle.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

struct Bicim {
  std::string_view uzanti;
  void (*yaz)(const KurulanModel&, const fs::path&);
};

void step_yaz(const KurulanModel& kurulan, const fs::path& yol) {
  kovexcore::step_yaz(kurulan.cikti.govde, yol, kurulan.ad, kurulan.cikti.govdeler, kurulan.cikti.yuzeyler);
}

constexpr Bicim BICIMLER[] = {
    {".step", step_yaz},
    {".stp", step_yaz},
};

const Bicim* bicim_bul(const std::string& dosya) {
  const std::string uzanti = text::lower(os::to_text(os::to_path(dosya).extension()));
  const auto bicim = std::ranges::find(BICIMLER, uzanti, &Bicim::uzanti);
  return bicim == std::end(BICIMLER) ? nullptr : bicim;
}

struct Secenekler {
  std::string model;
  std::vector<std::string> dosyalar;
};

int kur(const Secenekler& secenekler) {
  const KurulanModel kurulan = model_dosyasini_kur(os::to_path(secenekler.model));
  const kovexcore::KurCiktisi& cikti = kurulan.cikti;

  Json ozet = {{"hatalar", cikti.hatalar}, {"kutle", nullptr}};
  if (!cikti.govde.IsNull()) ozet["kutle"] = kovexcore::kutle_ozellikleri(cikti.govde);
  std::cout << json::write(ozet, json::Layout::kIndent2) << std::endl;

  for (const std::string& dosya : secenekler.dosyalar) bicim_bul(dosya)->yaz(kurulan, os::to_path(dosya));
  return cikti.hatasiz() ? BASARILI : BASARISIZ;
}

}  // namespace

Calistirici kur_komutu(CLI::App& komut) {
  const auto secenekler = std::make_shared<Secenekler>();
  komut.add_option("MODEL", secenekler->model, "Model dosyası (.kovex)")->required();
  komut.add_option("-o,--cikti", secenekler->dosyalar, "Yazılacak dosya; biçimini uzantısı belirler")
      ->allow_extra_args(false)
      ->check([](const std::string& dosya) { return bicim_bul(dosya) ? "" : "Bilinmeyen dosya biçimi: " + dosya; });
  return [secenekler] { return kur(*secenekler); };
}

}  // namespace morvel::kovex
