// Material certificates: the register with its attached documents, and the links from material to a certificate.
//
// A certificate is named by its id in stock rows, remnants, deliveries and the assignments of projects. Wherever an
// operation links one, an empty id unlinks and an unknown one is refused. A refusal is an InvalidValue and writes
// nothing. No store is locked, so changing calls are made one at a time.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "procurement/sertifika/belgeler.h"
#include "procurement/sertifika/izlenebilirlik.h"
#include "procurement/sertifika/kesim_izi.h"
#include "procurement/sertifika/levha.h"
#include "procurement/sertifikadepo/sertifikadepo.h"

namespace morvel::sertifika {

using sertifikadepo::bul;
using sertifikadepo::liste;
using sertifikadepo::SertifikaKaydi;

/// The types of inspection document in EN 10204.
inline constexpr std::array<std::string_view, 4> TURLER = {"2.1", "2.2", "3.1", "3.2"};
inline constexpr std::array<std::string_view, 2> BIRIMLER = {"kg", "adet"};
inline constexpr std::array<std::string_view, 4> DOSYA_UZANTILARI = {".pdf", ".jpg", ".jpeg", ".png"};

/// "EN 10204 3.1"; no value for a code that is not among TURLER.
std::optional<std::string> tur_adi(std::string_view tur);

// The register

/// Adds a certificate or, when `giris` has an `id`, edits one: a field that is left out then keeps its value. A number
/// may occur twice only with different heat numbers. `ek` is a document to attach in place of any earlier one, and
/// `dosya_kaldir` removes that. The earlier document is lost only once everything else has succeeded.
SertifikaKaydi kaydet(const Json& giris, const std::filesystem::path& ek = {}, bool dosya_kaldir = false);

/// The certificates that have `sorgu` in one of their texts, in any letter case; all for a blank.
std::vector<SertifikaKaydi> ara(std::string_view sorgu = {});

/// Deletes a certificate with its document; false when there is none. One that is in use is refused unless `zorla`,
/// which first unlinks it everywhere. Should that fail half-way, calling again finishes the work.
bool sil(std::string_view sid, bool zorla = false);

/// Our copy of the attached document; no value when there is none or it has gone.
std::optional<std::filesystem::path> dosya_yolu(const SertifikaKaydi& kayit);

// Links

/// Links the stock row at `indeks`, from 0, of "levhalar" or "cubuklar", and gives the row as it was saved.
Json stok_bagla(std::string_view tur, const Cell& indeks, std::string_view sid);
/// False when there is no such remnant.
bool artik_bagla(const Json& artik_id, std::string_view sid);

/// How often each kind of place names a certificate.
struct SertifikaKullanimi {
  int levha_atama = 0;
  int kalem_atama = 0;
  int stok = 0;
  int artik = 0;
  int teslim = 0;

  int toplam() const { return levha_atama + kalem_atama + stok + artik + teslim; }
  bool operator==(const SertifikaKullanimi&) const = default;
};

void to_json(Json& cikti, const SertifikaKullanimi& kullanim);

SertifikaKullanimi kullanim(std::string_view sid);

// The assignments of a project, which is named by `tedarik::proje_kimligi`. A change gives back the project's entry:
// {"levha": {plate key: {"sertifika_id", "iz"}}, "kalem": {line key: certificate id}}.

bool atama_var(std::string_view proje);
/// Assigns to the plate of `levhalar` with that key, for as long as its fingerprint stays the same.
Json levha_ata(std::string_view proje, std::span<const LevhaKaydi> levhalar, std::string_view anahtar,
               std::string_view sid);
/// Assigns to a requirement line, in preference to what its deliveries brought.
Json kalem_ata(std::string_view proje, std::string_view anahtar, std::string_view sid);

}  // namespace morvel::sertifika
