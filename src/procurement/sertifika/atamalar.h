// The document of sertifika_atamalari.json, {"projeler": {project id: entry}}. Internal to this library.
// It stays JSON, so that a rewrite keeps the keys that we do not know.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/json.h"
#include "base/os/file_lock.h"

namespace morvel::sertifika {

std::filesystem::path atama_dosyasi();
Json atamalar();
void atama_yaz(const Json& belge);
/// Held from reading the document to writing it.
os::FileLock atama_kilidi();

/// The project's "levha" or "kalem" map; empty when it has none.
Json proje_atamalari(std::string_view proje, std::string_view tur);

}  // namespace morvel::sertifika
