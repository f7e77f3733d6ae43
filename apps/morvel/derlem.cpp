// morvel derlem: the corpus of analysed parts lists checked again in batch.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/api/api.h"
#include "komutlar.h"
#include "projects/derlem/derlem.h"
#include "services/ceviri/ceviri.h"

namespace morvel::program {

Calistirici derlem_komutu(CLI::App& komut, std::string_view dil) {
  const auto istek = std::make_shared<derlem::Komut>();
  komut.add_flag("--tam", istek->tam, ceviri::cevir("kesim DXF ve Weld Log da üretilip denetlensin", dil));
  komut.add_option("--ekle", istek->ekle, ceviri::cevir("havuza dosya ekle", dil))->expected(0, -1);
  komut.add_flag("--taban", istek->taban, ceviri::cevir("son sonuçları taban yap", dil));
  return [istek](const Ortam&) {
    std::erase(istek->ekle, "");  // What the option gives when it names no file.
    return derlem::calistir(*istek, api::derlem_fabrikasi(), std::cout);
  };
}

}  // namespace morvel::program
