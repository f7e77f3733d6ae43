// Customer profiles: how one customer's parts lists are laid out, and how their rows read and classify.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "intake/profil/kurallar.h"

namespace morvel::profil {

/// A profile document with its defaults filled in and its patterns compiled. Hold it const: it may then be used from
/// several threads at once.
class Profil {
 public:
  /// Throws InvalidValue for a document without `ad`, a bad level or classification pattern, or a level setting that
  /// is no whole number.
  explicit Profil(const Json& veri);

  /// The whole document, with the keys that no field below holds, such as `hammadde_ayarlari`.
  const Json& veri() const { return *veri_; }
  /// The raw-material settings that a job reads this profile's lists with: the profile's own `hammadde_ayarlari`,
  /// under the keys of the shop's (`dukkan`, the `hammadde_ayarlari` of the job's settings), which win.
  Json hammadde_ayari(const Json& dukkan) const;

  /// The level that a level cell stands for; no value when it stands for none. The real 3.0 is no level.
  std::optional<int> seviye(const Cell& metin) const;
  /// The unit that a unit cell stands for: its entry in `birimler`, else the text trimmed and in upper case.
  std::string birim(const Cell& metin) const;
  /// The class word of the first entry of `kategori_desenleri` that finds something in a make-or-buy text.
  std::optional<std::string> kategori_sinifi(std::string_view kategori) const;
  /// Whether a rule of `hammadde_turetme` applies to a part with this name and material text.
  bool hammadde_kesimi_mi(std::string_view ad, std::string_view malzeme = {}) const;
  /// Whether the name or the material text marks a purchased part.
  bool satinalma_mi(std::string_view ad, std::string_view malzeme = {}) const;
  /// Whether the name marks an assembly or a welded group.
  bool montaj_mi(std::string_view ad) const;

  std::string ad;
  ExcelDuzeni excel;
  PdfDuzeni pdf;

  Regex seviye_deseni;
  SeviyeTuru seviye_turu = SeviyeTuru::desen;
  int kok_seviyesi = 0;   ///< The number that the file gives its top level.
  int girinti_adim = 1;   ///< Indent marks for one level.
  MetinEslemi kok_tanim;  ///< objekt_id, rev, ad and cizim_no of a root that the list does not hold.
  MetinEslemi birimler;   ///< The keys are in upper case.

  std::set<std::string> hammadde_birimler;
  std::vector<Regex> satinalma_desenler;
  std::vector<Regex> satinalma_malzeme_desenleri;
  std::vector<Regex> montaj_desenleri;
  std::set<std::string> uretim_dokuman_tipleri;  ///< Document kinds that count as a drawing of the item's own.
  bool uretim_cizim_no = false;                  ///< Whether a real drawing number counts as one too.
  OrderedMap<std::string, std::vector<Regex>> kategori_desenleri;

  std::vector<Ertelenmis<TuretmeKurali>> hammadde_turetme;
  std::vector<Ertelenmis<MalzemeDeseni>> malzeme_desenleri;
  std::vector<Ertelenmis<BaglantiTuru>> baglanti_turleri;
  MetinEslemi cizim_kaliplari;  ///< Drawing kind → file-name template.

 private:
  std::shared_ptr<const Json> veri_;
};

using ProfilPtr = std::shared_ptr<const Profil>;

// Numbers

/// Reads a number as customers write it. In the style "de" points group thousands and the comma is the decimal sign;
/// in any other, commas group thousands. A numeric cell is taken as it is; what does not read gives no value.
std::optional<double> sayi(const Cell& metin, std::string_view bicim = "de");

/// A number of a list's cell, and why a number written there was refused.
struct HucreSayisi {
  std::optional<double> deger;
  std::string sorun = {};  ///< Empty when the cell was read, or holds no number at all.
};

/// The one reader of a list's numeric cells. A numeric cell is taken as it is. A text is read in the style's decimal
/// sign ("de": comma; any other: point) and refused, with the reason, where a sign cannot mean what the style says: a
/// grouping sign that is not followed by groups of three digits ("2,0" in the style "en", "4.0" and "0.8095" in "de"),
/// one within the decimals, or two decimal signs. A text that is no number at all ("12 mm") gives neither.
HucreSayisi hucre_sayisi(const Cell& hucre, std::string_view bicim);

/// Reads a number written among words, where both decimal signs occur: "2,5" and "2.5" are 2.5 in either style. A sign
/// that can group thousands does so as the style says: "1.250" is 1250 in the style "de" and 1.25 in any other.
std::optional<double> olcu_sayisi(std::string_view metin, std::string_view bicim = "de");

/// What the named group of a profile's pattern captured; empty also when the pattern has no such group.
std::string yakalanan(const Regex& desen, const Match& eslesme, std::string_view grup);

// Loading and recognition. Nothing is cached: every call sees the files as they are.

/// No profile recognises the file; one has to be made, by the wizard or by the automatic recognition.
class TaninmayanFormat : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
  TaninmayanFormat() : InvalidValue("Hiçbir profil dosyayı tanımadı; sihirbaz gerekir.") {}
  std::string_view kind() const noexcept override { return "TaninmayanFormat"; }
};

/// The folder of the built-in profiles.
std::filesystem::path profil_klasoru();

/// The profiles of `klasor`, then the user's, each by file name. A later one of the same name replaces the earlier in
/// its place. A file that gives no profile is logged and passed over.
std::vector<ProfilPtr> profilleri_yukle(const std::filesystem::path& klasor = profil_klasoru(), bool kullanici = true);

/// The profile of exactly this name. Throws InvalidValue, listing the names there are.
ProfilPtr profil_bul(std::string_view ad, const std::filesystem::path& klasor = profil_klasoru());

/// The first profile whose `tanima` texts are all among the header cells (`tur` "excel") or all occur somewhere in
/// them ("pdf"). Throws TaninmayanFormat.
ProfilPtr profil_tani(std::span<const Cell> basliklar, std::string_view tur,
                      const std::filesystem::path& klasor = profil_klasoru());

/// The same among loaded profiles, for trying many rows; null when none recognises the headers.
ProfilPtr taniyan_profil(std::span<const ProfilPtr> profiller, std::span<const Cell> basliklar, std::string_view tur);

}  // namespace morvel::profil
