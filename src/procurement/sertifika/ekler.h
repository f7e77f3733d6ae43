// Our copies of the documents that are attached to certificates. Internal to this library.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "procurement/sertifikadepo/sertifikadepo.h"

namespace morvel::sertifika {

/// A name that is safe in any folder: letters and digits of any script, "_", "." and "-", and at most 80 of them.
std::string guvenli(std::string_view ad);

/// Copies `kaynak` into the data directory and names the copy in `kayit`, which `sakla` then stores. When either fails,
/// the folder holds what it held before.
void dosya_kopyala(sertifikadepo::SertifikaKaydi& kayit, const std::filesystem::path& kaynak,
                   const std::function<void()>& sakla);

/// Deletes the copy that `eski` names, unless `yeni` names it too. One that has gone already is no error.
void dosya_sil(const sertifikadepo::SertifikaKaydi& eski, const sertifikadepo::SertifikaKaydi& yeni = {});

}  // namespace morvel::sertifika
