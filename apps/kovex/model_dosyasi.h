// A model file as every command needs it: read and built.
#pragma once

#include <filesystem>
#include <string>

#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovex {

struct KurulanModel {
  Json model;      ///< As outputs are to name it: with the configuration's name, if the model asks for that.
  std::string ad;  ///< Its "ad", else the file's name without the extension.
  kovexcore::KurCiktisi cikti;
};

/// Imported STEP files are looked for in the folder "ice" beside the model. Throws when the file cannot be read or
/// holds no model; failing features are only records in the output.
KurulanModel model_dosyasini_kur(const std::filesystem::path& yol);

/// Writes the build's errors to stderr, one a line as "kovex: <id>: <message>", and its warnings, where asked, as
/// "kovex: uyarı: <id>: <message>".
void hatalari_yaz(const kovexcore::KurCiktisi& cikti, bool uyarilar);

}  // namespace morvel::kovex
