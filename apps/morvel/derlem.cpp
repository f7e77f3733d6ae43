// morvel derlem: the corpus of analysed parts lists checked again in batch.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/api/api.h"
#include "komutlar.h"
#include "projects/derlem/derlem.h"

namespace morvel::program {

Calistirici derlem_komutu(CLI::App& komut) {
  const auto istek = std::make_shared<derlem::Komut>();
  komut.add_flag("--tam", istek->tam, "kesim DXF ve Weld Log da üretilip denetlensin");
  komut.add_option("--ekle", istek->ekle, "havuza dosya ekle")->expected(0, -1);
  komut.add_flag("--taban", istek->taban, "son sonuçları taban yap");
  return [istek](const Ortam&) {
    std::erase(istek->ekle, "");  // What the option gives when it names no file.
    return derlem::calistir(*istek, api::derlem_fabrikasi(), std::cout);
  };
}

}  // namespace morvel::program
