// The blocks and rules of a customer profile, as typed records with their patterns compiled.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/ordered_map.h"
#include "base/regex.h"
#include "model/kalite/kalite.h"

namespace morvel::profil {

using MetinEslemi = OrderedMap<std::string, std::string>;

/// The density of steel in kg/dm³, used where a profile names none.
using kalite::CELIK_YOGUNLUGU;

/// What the spreadsheet and the PDF layout have in common.
struct Duzen {
  std::vector<std::string> tanima;  ///< Header texts that recognise a file; without any, none is recognised.
  MetinEslemi esanlam;              ///< A header of the file → the text it counts as.
  std::string sayi_bicimi;          ///< "de" or "en"; see `sayi`.

  /// `baslik` after `esanlam`.
  std::string karsiligi(const std::string& baslik) const { return esanlam.value_or(baslik, baslik); }
};

struct ExcelDuzeni : Duzen {
  MetinEslemi kolonlar;  ///< Item field → header text.
  std::string sayfa;     ///< The worksheet to read; empty for the first that fits.
};

/// A column of a PDF list, in points from the left page edge.
struct Bant {
  double sol = 0;
  double sag = 0;
};

struct PdfDuzeni : Duzen {
  OrderedMap<std::string, Bant> kolonlar;  ///< By item field.
  std::optional<double> baslik_alt;        ///< The header's lower edge, in points from the top.
  std::optional<double> altbilgi_ust;      ///< The footer's upper edge.
};

/// How the level column reads.
enum class SeviyeTuru {
  desen,    ///< A number that `seviye_deseni` captures.
  girinti,  ///< The count of leading dots, hyphens and blanks.
  duz,      ///< A flat list.
  ebeveyn,  ///< Each row names its parent.
};

/// Reads a raw-material description. The pattern's groups are kalinlik, kesit, kesit2, kesit3, kalite and norm.
struct MalzemeDeseni {
  Regex desen;
  std::string tur;
};

/// Names a fastener that no general rule knows.
struct BaglantiTuru {
  Regex desen;
  std::string tur;
  std::string tip;
};

/// Finds a part's raw material in its name. A plate rule captures kalinlik, en, boy and cap; a bar rule tip, kesit
/// and boy.
struct TuretmeKurali {
  Regex desen;
  std::optional<Regex> kalite_deseni;
  bool cubuk = false;  ///< A bar rule; otherwise a plate rule.
  std::string tur;
  std::optional<double> yogunluk_kg_dm3;  ///< kg/dm³; without one, that of the part's grade.
  std::string ad_kalibi;

  /// The hit in a part's name, when the rule also accepts its material text; otherwise a miss.
  Match eslestir(std::string_view ad, std::string_view malzeme) const;
};

/// A rule that is built with its profile but reports its fault only when it is used, so that one bad rule does not
/// keep the profile from opening the files that never reach it.
template <class Kural>
class Ertelenmis {
 public:
  template <class Kurucu>
  explicit Ertelenmis(const Kurucu& kur) {
    try {
      kural_.emplace(kur());
    } catch (const Error&) {
      hata_ = std::current_exception();
    }
  }

  const Kural& operator*() const {
    if (hata_) std::rethrow_exception(hata_);
    return *kural_;
  }
  const Kural* operator->() const { return &**this; }

 private:
  std::optional<Kural> kural_;
  std::exception_ptr hata_;
};

}  // namespace morvel::profil
