// A model file as every command needs it: read and built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cad/kernel/kovexcore/model/cikti.h"

namespace morvel::kovex {

struct KurulanModel {
  Json model;      ///< As outputs are to name it: with the configuration's name, if the model asks for that.
  std::string ad;  ///< Its "ad", else the file's name without the extension.
  kovexcore::KurCiktisi cikti;
};

/// The K factor of the bend allowance of the job that a command runs: the one that the analysis hands the bridge it
/// runs (PELMORA_BUKUM_K), else that of the shop's stored settings; none for the automatic rule, also where the
/// settings cannot be read. Read once: every sheet that the command builds, draws or prepares is unfolded by it.
std::optional<double> is_k();

/// Imported STEP files are looked for in the folder "ice" beside the model, and every sheet is unfolded by the job's K
/// factor (is_k), as the analysis unfolds it. Throws when the file cannot be read or holds no model; failing features
/// are only records in the output.
KurulanModel model_dosyasini_kur(const std::filesystem::path& yol);

/// Writes the build's errors to stderr, one a line as "kovex: <id>: <message>", and its warnings, where asked, as
/// "kovex: uyarı: <id>: <message>".
void hatalari_yaz(const kovexcore::KurCiktisi& cikti, bool uyarilar);

}  // namespace morvel::kovex
