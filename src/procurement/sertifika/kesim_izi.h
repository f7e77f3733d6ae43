// What a job was cut from, kept when it is cut: the plates and bars that its trail leads to, whatever the stock, the
// remnants and the next nesting of the same list make of them after.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "procurement/sertifika/cubuk.h"
#include "procurement/sertifika/levha.h"

namespace morvel::sertifika {

/// One cut of a project, as the plates and bars of its plan.
struct KesimIzi {
  std::string tarih = {};  ///< "2026-12-30"
  std::vector<LevhaKaydi> levhalar = {};
  std::vector<CubukKaydi> cubuklar = {};

  bool operator==(const KesimIzi&) const = default;
};

/// The store, kesim_izleri.json in the data directory.
std::filesystem::path kesim_izi_dosyasi();

/// Keeps a cut of the project `proje` after its earlier ones, which stay: each batch was cut from its own steel.
void kesim_izi_kaydet(std::string_view proje, const KesimIzi& iz);

/// Takes back the latest cut of the project that equals `iz`, as when the cut that it was kept for was refused after.
/// Tells whether there was one.
bool kesim_izi_geri_al(std::string_view proje, const KesimIzi& iz);

/// The cuts of the project, oldest first; none where it was never recorded as cut. Throws InvalidValue for a store
/// that holds something other than such records.
std::vector<KesimIzi> kesim_izleri(std::string_view proje);

}  // namespace morvel::sertifika
