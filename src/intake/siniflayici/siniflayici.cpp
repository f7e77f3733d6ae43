// The chain of classification rules. The first rule that gives a class ends it.
#include "intake/siniflayici/siniflayici.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>
#include <unordered_map>

#include "base/text.h"
#include "intake/cizim/cizim.h"
#include "intake/profil/profil.h"

namespace morvel::siniflayici {
namespace {

/// Whether the folder holds a file of one of the drawing kinds `turler` for the item. Only a file of the item's own
/// revision counts.
bool dosyasi_var(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil,
                 std::span<const std::string_view> turler) {
  // Every kind's template is read, as the steps that take the files read them, without the table of all kinds that
  // they keep: a long list asks for each of its items.
  try {
    bool var = false;
    for (const auto& [tur, kalip] : profil.cizim_kaliplari) {
      const std::string dosya = cizim::cizim_secimi(kalem, klasor, kalip).girdi;
      if (std::ranges::find(turler, tur) != turler.end() && !dosya.empty() && !cizim::baska_rev_mi(dosya)) var = true;
    }
    return var;
  } catch (const Error&) {
    return false;  // A faulty template is for the steps that need the files to report.
  }
}

constexpr std::string_view KESIM_DOSYALARI[] = {"CON", "DXF"};

class Siniflayici {
 public:
  Siniflayici(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& klasor)
      : bom_(bom), profil_(profil), klasor_(klasor) {}

  /// The parent must have its class already. An item of a unit that is not known is counted in pieces from here on.
  std::string_view sinif(Kalem& kalem) {
    if (kalem.seviye == 0) return MONTAJ;
    if (kalem.ebeveyn && text::is_one_of(kalem.ebeveyn->sinif, {HAMMADDE, ALT_HAMMADDE})) return ALT_HAMMADDE;
    if (const auto beyan = beyan_edilen_sinif(kalem)) return *beyan;

    if (kalem.birim != "PC") {
      bom_.uyar("BIRIM", kalem, fmt::format("Tanınmayan birim '{}', PC varsayıldı", kalem.birim));
      kalem.birim = "PC";
    }
    if (!kalem.cocuklar.empty()) return altinda_yalniz_hammadde(kalem) ? URETIM : MONTAJ;
    return yaprak_sinifi(kalem);
  }

 private:
  bool hammadde_birimli(const Kalem& kalem) const { return profil_.hammadde_birimler.contains(kalem.birim); }

  bool altinda_yalniz_hammadde(const Kalem& kalem) const {
    return std::ranges::all_of(kalem.cocuklar, [&](const Kalem* cocuk) { return hammadde_birimli(*cocuk); });
  }

  /// What the list itself says by category and unit, where the item's children do not contradict it.
  std::optional<std::string_view> beyan_edilen_sinif(const Kalem& kalem) const {
    const std::string kategori = profil_.kategori_sinifi(kalem.kategori).value_or("");
    if (kategori == HAMMADDE) return HAMMADDE;
    if (hammadde_birimli(kalem) && !text::is_one_of(kategori, {SATINALMA, URETIM, MONTAJ})) return HAMMADDE;
    if (kategori == SATINALMA && kalem.cocuklar.empty()) return SATINALMA;
    if (kategori == MONTAJ && !kalem.cocuklar.empty()) return MONTAJ;
    if (kategori == URETIM && altinda_yalniz_hammadde(kalem)) return URETIM;
    return std::nullopt;
  }

  std::string_view yaprak_sinifi(const Kalem& kalem) {
    const bool cizimli = cizimi_var(kalem);
    if (hammadde_kesimi(kalem)) {
      // The rule read the name, but gave no raw material: the words alone make the part, which must not pass unsaid.
      if (!cizimli && kalem.net_kg.value_or(0) == 0) {
        bom_.uyar("SINIF", kalem,
                  "Adı hammadde kuralına uyuyor ama hammaddesi, ağırlığı ve çizimi yok; üretim sayıldı");
      }
      return URETIM;
    }

    if (adi_satinalma(kalem)) return satinalma_gorunenin_sinifi(kalem, cizimli);
    if (cizimli) return URETIM;
    if (profil_.montaj_mi(kalem.ad)) return MONTAJ;
    // The list names no drawing, but the folder holds the part's own: a CAD file's name is its drawing's too.
    if (dosyasi_var(kalem, {"DRW", "CON", "DXF"})) return URETIM;
    bom_.uyar("SINIF", kalem, "Alt kalemi, çizimi ve normu yok; satınalma varsayıldı");
    return SATINALMA;
  }

  std::string_view satinalma_gorunenin_sinifi(const Kalem& kalem, bool cizimli) {
    if (!norm_kodu(kalem) && dosyasi_var(kalem, KESIM_DOSYALARI)) {
      bom_.uyar("SINIF", kalem, std::string(KESIM_DOSYALI_SATINALMA));
      return URETIM;
    }
    if (cizimli) bom_.uyar("SINIF", kalem, fmt::format("{} hem çizim belgesi var; satınalma varsayıldı", neden(kalem)));
    return SATINALMA;
  }

  /// What says that a drawn part is bought: the warning must not claim a norm for a power supply or a cable.
  std::string_view neden(const Kalem& kalem) {
    if (norm_kodu(kalem)) return "Hem norm (ISO/DIN)";
    if (profil_.satinalma_mi(kalem.ad, kalem.norm)) return "Hem satınalma deseni (malzeme/ad)";
    return "Hem adı satınalma parçası";
  }

  /// A list names many items alike, and the words of a name take many patterns to read, so each name and norm is
  /// read once.
  bool adi_satinalma(const Kalem& kalem) {
    std::string anahtar = kalem.ad + '\0' + kalem.norm;
    if (const auto bilinen = satinalma_adlari_.find(anahtar); bilinen != satinalma_adlari_.end())
      return bilinen->second;
    const bool satinalma = profil_.satinalma_mi(kalem.ad, kalem.norm) || satinalma_adi_mi(kalem.ad);
    satinalma_adlari_.emplace(std::move(anahtar), satinalma);
    return satinalma;
  }

  /// Read once for each name and norm too.
  bool hammadde_kesimi(const Kalem& kalem) {
    std::string anahtar = kalem.ad + '\0' + kalem.norm;
    if (const auto bilinen = hammadde_kesimleri_.find(anahtar); bilinen != hammadde_kesimleri_.end())
      return bilinen->second;
    const bool kesim = profil_.hammadde_kesimi_mi(kalem.ad, kalem.norm);
    hammadde_kesimleri_.emplace(std::move(anahtar), kesim);
    return kesim;
  }

  /// Whether the name or the norm names a standard, read once for each name and norm too.
  bool norm_kodu(const Kalem& kalem) {
    std::string anahtar = kalem.ad + '\0' + kalem.norm;
    if (const auto bilinen = norm_kodlari_.find(anahtar); bilinen != norm_kodlari_.end()) return bilinen->second;
    const bool var = norm_kodu_var(kalem.ad + " " + kalem.norm);
    norm_kodlari_.emplace(std::move(anahtar), var);
    return var;
  }

  bool cizimi_var(const Kalem& kalem) const {
    const auto uretim_belgesi = [&](const Dokuman& belge) {
      return profil_.uretim_dokuman_tipleri.contains(belge.tip);
    };
    return std::ranges::any_of(kalem.dokumanlar, uretim_belgesi) || (profil_.uretim_cizim_no && cizim_no_gercek(kalem));
  }

  /// Lists often fill the drawing column of a bought part with its name or its norm.
  bool cizim_no_gercek(const Kalem& kalem) const {
    static const Regex NORM(R"((DIN|ISO|EN)\s?\d{3,})", Regex::kIgnoreCase);
    return !kalem.cizim_no.empty() && !profil_.satinalma_mi(kalem.cizim_no) &&
           text::trim_view(kalem.cizim_no) != text::trim_view(kalem.ad) && !NORM.contains(kalem.cizim_no);
  }

  bool dosyasi_var(const Kalem& kalem, std::initializer_list<std::string_view> turler) {
    return dosyasi_var(kalem, std::span(turler.begin(), turler.size()));
  }
  bool dosyasi_var(const Kalem& kalem, std::span<const std::string_view> turler) {
    if (!liste_) liste_.emplace(klasor_);
    return siniflayici::dosyasi_var(kalem, *liste_, profil_, turler);
  }

  Bom& bom_;
  const profil::Profil& profil_;
  const std::optional<std::filesystem::path>& klasor_;
  std::optional<cizim::Klasor> liste_;                        ///< Listed when the first item needs it.
  std::unordered_map<std::string, bool> satinalma_adlari_;    ///< By name and norm.
  std::unordered_map<std::string, bool> hammadde_kesimleri_;  ///< By name and norm.
  std::unordered_map<std::string, bool> norm_kodlari_;        ///< By name and norm.
};

}  // namespace

bool kesim_dosyasi_var(const Kalem& kalem, const std::optional<std::filesystem::path>& klasor,
                       const profil::Profil& profil) {
  return dosyasi_var(kalem, cizim::Klasor(klasor), profil, KESIM_DOSYALARI);
}

void sinifla(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& klasor) {
  Siniflayici siniflayici(bom, profil, klasor);
  for (Kalem* kalem : bom.kalemler()) kalem->sinif = siniflayici.sinif(*kalem);
}

}  // namespace morvel::siniflayici
