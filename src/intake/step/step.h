// The product structure of a STEP (AP203/AP214) file as parts-list items, read without a modelling kernel.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "intake/step/varliklar.h"
#include "model/kalem/kalem.h"

namespace morvel::step {

/// What a product name says about its part.
struct ParcaNo {
  std::string no;
  std::string rev;  ///< Two digits, or empty.

  bool operator==(const ParcaNo&) const = default;
};

/// The name without the CAD configuration at its end ("_Default", " Varsayılan"), trimmed.
std::string ad_temizle(std::string_view ad);

/// Part number and revision of a name that begins with both, such as "KX40021ugm000~02"; otherwise no value.
std::optional<ParcaNo> revizyonlu_ad(std::string_view ad);

/// Part number and revision of a product name. A name without a revision gives its first word.
ParcaNo parca_no(std::string_view ad);

/// The number that a product's id gives (`urun_adi`), beside its name where the file gives one apart from the id
/// (`urun_ismi`). Where the file names the product apart from its id, the id is the number as written, and digits at
/// its end are no revision: "DP-21" named "Dayanma plakası" is part DP-21. A product of a name and no id has no
/// number, and is numbered by its whole name: "Support tube", never "Support". A product whose id is all its name is
/// numbered by parca_no, unless a standard's designation begins it. An id or a name that is an absolute path to a
/// file stands for that file's stem.
ParcaNo urun_numarasi(std::string_view urun_adi, std::string_view urun_ismi);

/// The number and revision that a file's name gives what it holds, as step_oku numbers a file's root: files are named
/// "part number_revision_...", so the number is the stem up to its first "_", and a revision of two digits may follow.
/// What the stem does not say is taken from `urun`.
ParcaNo dosya_adindan(std::string_view dosya_koku, ParcaNo urun = {});

/// How yapi_eksik ends where products hold several solids, after their count.
inline constexpr std::string_view COK_KATILI_URUN = "üründe birden çok katı var";

/// Why step_oku would miss parts of this file (a product with several solids, a relation that leads nowhere), as a
/// short text for the user; empty when it would not. Throws when the file cannot be read.
std::string yapi_eksik(const std::filesystem::path& dosya);

/// The products that a damaged file lost their shapes for, as "#17 ürünü (Braket) hiçbir şekle bağlı değil": every
/// product definition that no shape representation is given for, where it is a part (no assembly relation makes it a
/// parent) or an assembly whose shape is defined. A writer gives every part it writes a shape, so only a deleted or
/// damaged record leaves one without.
std::vector<std::string> sekilsiz_parcalar(const VarlikTablosu& tablo);

/// A part whose shape holds no solid: a product given a shape of a placement or of curves alone, in which the kernel
/// finds no solid either. Nothing can be cut or weighed for it.
struct KatisizParca {
  VarlikNo tanim = 0;  ///< Its product definition.
  std::string urun_adi;
  std::string neden;  ///< For the user, as "#17 ürününün (Braket) şeklinde katı yok".
};

std::vector<KatisizParca> katisiz_parcalar(const VarlikTablosu& tablo);

/// Whether the file has several solids and names none of their shapes, so that no reader can tell its parts apart.
bool katilar_adsiz(const std::filesystem::path& dosya);

/// Whether the file's lengths are millimetres: no length unit is declared other than that (birimler in okuma.h).
bool uzunluklar_mm(const std::filesystem::path& dosya);

/// step_oku with the product definition behind each item, in the order of the items: none for a root that stands
/// for the file, nor for the one part of a file that holds no product. A part's solids are found by it
/// (urun_sekilleri), never by a name.
struct StepYapisi {
  OkumaSonucu okuma;
  std::vector<std::optional<VarlikNo>> tanimlar;
};

StepYapisi step_yapisi(const std::filesystem::path& dosya);

/// The assembly as a level list, each parent before its children and quantities per parent, with notes for the user.
/// Throws when the file cannot be read, or nests or unfolds beyond what any real assembly does.
OkumaSonucu step_oku(const std::filesystem::path& dosya);

}  // namespace morvel::step
