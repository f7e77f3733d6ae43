// What a reader of one kind of file is asked and what it gives back. Internal to the library.
// A new reader is a source file of this folder, a declaration here, and a row of the table in oku.cpp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/oku/oku.h"
#include "intake/tablo/tablo.h"

namespace morvel::otomatik {
struct SayfaBagi;
}

namespace morvel::oku {

struct Istek {
  std::filesystem::path yol;
  profil::ProfilPtr profil;  ///< Null when the reader is to choose one.
  /// The shop's settings of the job, which its reader weighs and unfolds by: read once for the whole job.
  const Json& ayarlar;
  tablo::Kitaplar* kitaplar = nullptr;  ///< The workbooks that the job has read already; none for a reading alone.

  /// The raw-material settings that the file is read with: the shop's over those of `okunan`, its profile.
  Json hammadde_ayari(const profil::Profil& okunan) const;
  /// The K factor of the bend allowance that the file is unfolded with (sheetgeom::ayar_k).
  std::optional<double> bukum_k() const;
};

/// A row of a list that holds no item, and what it is instead: a total, a title, an empty row.
struct AtlananSatir {
  int no = 0;
  std::string sayfa;
  std::string tur;
};

struct Okuma {
  profil::ProfilPtr profil;  ///< The one it was read with; never null.
  /// In file order and not yet linked. When the first is not on level 0, a root is put before it.
  std::vector<Kalem> kalemler = {};
  std::vector<std::string> notlar = {};  ///< They become "BILGI" warnings on the root.
  std::vector<Uyari> uyarilar = {};
  std::vector<AtlananSatir> atlananlar = {};  ///< In the order of the list.
};

Okuma excel_oku(const Istek& istek);
/// The same, filling in from a second sheet.
Okuma bagli_excel_oku(const Istek& istek, const otomatik::SayfaBagi& bag);
Okuma pdf_oku(const Istek& istek);
Okuma cad_dosyasi_oku(const Istek& istek);
/// With the material of each part from the bridge's side file and from the faces of its solid.
Okuma step_dosyasi_oku(const Istek& istek);
/// A PDF that comes with a profile is that customer's parts list, whatever it looks like.
bool cizim_paketi_mi(const Istek& istek);
Okuma cizim_paketi_oku(const Istek& istek);

}  // namespace morvel::oku
