// kovex kur MODEL.kovex
// Builds a model, prints its error records and mass properties as JSON.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "base/os/files.h"
#include "cad/kernel/kovexcore/solid/kutle.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

struct Secenekler {
  std::string model;
};

int kur(const Secenekler& secenekler) {
  const KurulanModel kurulan = model_dosyasini_kur(os::to_path(secenekler.model));
  const kovexcore::KurCiktisi& cikti = kurulan.cikti;

  Json ozet = {{"hatalar", cikti.hatalar}, {"kutle", nullptr}};
  if (!cikti.govde.IsNull()) ozet["kutle"] = kovexcore::kutle_ozellikleri(cikti.govde);
  std::cout << json::write(ozet, json::Layout::kIndent2) << std::endl;

  return cikti.hatasiz() ? BASARILI : BASARISIZ;
}

}  // namespace

Calistirici kur_komutu(CLI::App& komut) {
  const auto secenekler = std::make_shared<Secenekler>();
  komut.add_option("MODEL", secenekler->model, "Model dosyası (.kovex)")->required();
  return [secenekler] { return kur(*secenekler); };
}

}  // namespace morvel::kovex
