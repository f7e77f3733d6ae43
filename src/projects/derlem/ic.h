// What the parts of the corpus share. Internal to the library.
#pragma once

#include <nlohmann/json.hpp>

#include "projects/derlem/derlem.h"
#include "services/depo/depo.h"

namespace morvel::derlem::detail {

/// A summary or baseline that holds nothing: absent, null or an empty map.
inline bool bos(const Json* deger) { return !deger || deger->is_null() || (deger->is_object() && deger->empty()); }

/// The corpus file in the data directory.
std::filesystem::path dosya();

/// What is said of a record that is not an object, naming the corpus file.
std::string bozuk_kayit();

/// Writes the whole corpus in one step. A broken file is set aside first.
void yaz(const Json& derlem);

/// Runs a read-change-write of the corpus under its lock, and gives what it returns.
template <class Degisiklik>
decltype(auto) degistir(Degisiklik&& degisiklik) {
  return depo::degistir(dosya(), std::forward<Degisiklik>(degisiklik));
}

/// Findings about parts that fit on no standard sheet become data findings, one per part; the summary of the
/// cutting check goes when detailed findings stand for it.
std::vector<Bulgu> veri_ayir(const std::vector<Bulgu>& bulgular);

}  // namespace morvel::derlem::detail
