// Audits a weld-log workbook against its parts list. The shop may have edited the file, so nothing in it is trusted.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "documents/fabtrack/duzen.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/fabtrack/unite.h"
#include "formats/xlsx/reader.h"

namespace morvel::fabtrack {
namespace {

using namespace sutun;
using xlsx::Address;

constexpr double kHucreToleransi = 1e-6;  // For a quantity and for a weight in kg.
// The larger of the two limits applies to the total: 0.5 kg up to a production weight of 500 kg,
// and a thousandth above it, so 2 kg for 2000 kg.
constexpr double kToplamToleransiKg = 0.5;
constexpr double kToplamToleransOrani = 0.001;
// For the total that the office suite worked out, compared with the one computed here.
constexpr double kHesapToleransiKg = 0.05;

/// How the heading in each of these cells must begin.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kBaslikBaslari{{
    {"F1", "İMALAT VE KAYNAK TAKİP FORMU"},
    {"F5", "ÜRETİM PARÇA KODLARI"},
    {"M5", "KESİM / CUTTING"},
    {"O5", "ÜRETİM / PRODUCTION"},
    {"T5", "KAYNAK / WELDING"},
    {"Z5", "ÖN MONTAJ-BOYA / PAINTING"},
    {"A7", "Project No"},
    {"B7", "No"},
    {"F7", "Part Name"},
    {"G7", "Unit"},
    {"H7", "X"},
    {"I7", "Y"},
    {"J7", "Z"},
    {"K7", "Unit Weight"},
    {"L7", "Total Weight"},
    {"M7", "Cutting Status"},
    {"N7", "Cutting Finished"},
    {"O7", "Manufacturer No"},
    {"P7", "Product (Üretim) Start"},
    {"Q7", "Product Finish"},
    {"R7", "Manufacturing Status"},
    {"S7", "Manufacture Finished"},
    {"T7", "Welder No"},
    {"U7", "Welding (Kaynak) Start"},
    {"V7", "Welding Finish"},
    {"W7", "Welding Status"},
    {"X7", "Welding Finished"},
    {"Y7", "WPS No"},
    {"Z7", "Painting Status"},
    {"AA7", "Painting Finished"},
    {"AB7", "Report No"},
    {"AD7", "Delivery Date"},
}};

// Each must be among the form's merged ranges exactly as written; a wider or narrower merge counts
// as missing.
constexpr std::array<std::string_view, 8> kBirlesikAlanlar{"F1:AA4", "F5:L6",  "M5:N6", "O5:S6",
                                                           "T5:Y6",  "Z5:AA6", "C7:D8", "AB7:AC8"};

// The limit itself still passes. A value that is not a number compares false and so is reported as
// a difference.
bool yakin(double a, double b, double tolerans) { return std::abs(a - b) <= tolerans; }

bool uretilen(const Kalem& kalem) { return kalem.sinif == MONTAJ || kalem.sinif == URETIM; }

/// A workbook stores the empty text as an empty cell. A number never equals a text.
bool ayni_metin(const Cell& hucre, const std::string& metin) {
  return metin.empty() ? hucre.is_empty() : hucre == metin;
}

/// A unit and the row of the main sheet in which it belongs.
struct Satir {
  int no;
  const Kalem& unite;
};

// Computes from the BOM what the form should hold and compares it cell by cell. The constructor
// fixes the row of each unit; the checks then rely on those rows and not on each other's results,
// and add their findings to one list instead of stopping. The BOM and the sheets are held by
// reference and must outlive the object.
class Denetim {
 public:
  /// `sayfalar` has at least two. They are taken by their position, whatever they are called.
  Denetim(const Bom& bom, std::span<const xlsx::Sheet> sayfalar)
      : kok_(*bom.kok), dizin_(bom), sayfalar_(sayfalar), ozet_(sayfalar[0]), form_(sayfalar[1]) {
    // Units take consecutive rows from kIlkSatir in the order of the index. The counter ends one
    // past the last, which is the total row: three units fill kIlkSatir to kIlkSatir + 2, and the
    // total stands in kIlkSatir + 3.
    for (const Kalem* unite : dizin_.uniteler()) satirlar_.push_back({toplam_satiri_++, *unite});
  }

  void sayfalari_denetle();
  void basliklari_denetle();
  void satirlari_denetle();
  void toplamlari_denetle();
  void gorselleri_denetle(const Gorseller& gorseller);
  void ozeti_denetle();
  void hesabi_denetle(const HesaplananHucreler& hesaplanmis);

  // Moves the list out, so it can be called only on an object that is being given up, after the
  // last check.
  std::vector<FabtrackDenetimSatiri> bulgular() && { return std::move(bulgular_); }

 private:
  void satiri_denetle(const Satir& satir);
  void adedi_denetle(const Satir& satir);
  void agirligi_denetle(const Satir& satir);
  void durumlari_denetle(const Satir& satir);
  /// What is wrong with a cell that must hold exactly `beklenen`, if anything.
  std::optional<std::string> formul_farki(Address yer, const xlsx::Value& beklenen) const;

  /// The weight of all rows; with `yazildigi_gibi` from the rounded quantities that the form holds.
  double form_agirligi(bool yazildigi_gibi = false) const;
  double uretim_agirligi() const;

  Cell hucre(Address yer) const { return xlsx::to_cell(form_.value(yer)); }

  /// A finding about the workbook as a whole, and the two about a unit.
  void hata(Cell yer, std::string kontrol, std::string aciklama) {
    bulgular_.push_back({Seviye::hata, std::move(yer), "", std::move(kontrol), std::move(aciklama)});
  }
  void hata(const Satir& satir, std::string kontrol, std::string aciklama) {
    bulgular_.push_back({Seviye::hata, satir.no, satir.unite.objekt_id, std::move(kontrol), std::move(aciklama)});
  }
  void uyari(const Satir& satir, std::string kontrol, std::string aciklama) {
    bulgular_.push_back({Seviye::uyari, satir.no, satir.unite.objekt_id, std::move(kontrol), std::move(aciklama)});
  }

  const Kalem& kok_;
  const UniteDizini dizin_;
  const std::span<const xlsx::Sheet> sayfalar_;
  const xlsx::Sheet& ozet_;
  const xlsx::Sheet& form_;
  std::vector<Satir> satirlar_;
  int toplam_satiri_ = kIlkSatir;
  std::vector<FabtrackDenetimSatiri> bulgular_;
};

void Denetim::sayfalari_denetle() {
  // The second sheet's name is not tested here, only that there are exactly two sheets and what
  // the first is called. Any deviation gives a single finding that lists all the names.
  if (sayfalar_.size() == 2 && ozet_.name == kOzetSayfasi) return;
  std::vector<std::string> adlar;
  for (const xlsx::Sheet& sayfa : sayfalar_) adlar.push_back(sayfa.name);
  hata("", "SAYFA", "sayfalar " + text::quoted_list(adlar));
}

void Denetim::basliklari_denetle() {
  for (const auto& [yer, beklenen] : kBaslikBaslari) {
    const Cell baslik = hucre(xlsx::address(yer));
    // Only the beginning is compared, so text after it is free. A cell that holds no text counts
    // as empty and fails.
    if (!baslik.text_or_empty().starts_with(beklenen))
      hata(yer, "BAŞLIK", fmt::format("{} = '{}', beklenen '{}…'", yer, baslik.to_text(), beklenen));
  }
  for (const std::string_view alan : kBirlesikAlanlar) {
    if (!order::contains(form_.merged, xlsx::range(alan)))
      hata(alan, "BAŞLIK", fmt::format("birleşik hücre {} yok", alan));
  }
}

void Denetim::satirlari_denetle() {
  // Views into the units' own texts, which stay in place for the whole audit.
  std::set<std::pair<std::string_view, std::string_view>> gorulenler;
  for (const Satir& satir : satirlar_) {
    const Kalem& unite = satir.unite;
    if (const Cell parca_no = hucre({satir.no, D}); !ayni_metin(parca_no, unite.objekt_id)) {
      // The row is another unit's, so whatever else differs in it says nothing.
      hata(satir, "SATIR",
           fmt::format("satır {} parça no '{}', beklenen '{}'", satir.no, parca_no.to_text(), unite.objekt_id));
      continue;
    }
    // The part number and the revision together make the key, so two revisions of one part are not
    // a repeat. Rows skipped above are not recorded here.
    if (!gorulenler.emplace(unite.objekt_id, unite.rev).second) hata(satir, "TEKRAR", "aynı ünite iki kez");
    satiri_denetle(satir);
  }
  // A part number in the row meant for the total shows that the form lists more units than the
  // BOM. Without units that row is the first one, and the test is left out.
  if (!satirlar_.empty() && !hucre({toplam_satiri_, D}).is_empty()) hata(toplam_satiri_, "SATIR", "fazladan satır");
}

void Denetim::satiri_denetle(const Satir& satir) {
  // The running number starts at 1 in row kIlkSatir.
  const int sira = satir.no - kIlkSatir + 1;
  if (const Cell yazilan = hucre({satir.no, B}); yazilan != sira)
    hata(satir, "NO", fmt::format("sıra no {}, beklenen {}", yazilan.to_text(), sira));
  if (!uretilen(satir.unite)) hata(satir, "SINIF", satir.unite.sinif + " weld log'a girmemeli");
  adedi_denetle(satir);
  agirligi_denetle(satir);
  // The workbook is read with formulas as text, so this compares the formulas themselves and not
  // their results.
  for (const auto& [no, formul] : kg_formulleri(satir.no))
    if (const auto fark = formul_farki({satir.no, no}, formul)) hata(satir, "FORMÜL", *fark);
  durumlari_denetle(satir);
  if (const Cell ad = hucre({satir.no, F}); !ayni_metin(ad, satir.unite.ad))
    hata(satir, "AD", fmt::format("F{} = '{}'", satir.no, ad.to_text()));
}

void Denetim::adedi_denetle(const Satir& satir) {
  const Cell yazilan = hucre({satir.no, G});
  // An empty cell reads as 0, so it passes where the BOM's quantity is 0 as well.
  const double okunan = yazilan.truthy() ? yazilan.to_real() : 0;
  const double adet = dizin_.unite_adedi(satir.unite);
  // The form may hold the full quantity or the one rounded to kAdetBasamagi digits; either is
  // accepted. The finding quotes the unrounded one.
  if (!yakin(okunan, adet, kHucreToleransi) && !yakin(okunan, num::round(adet, kAdetBasamagi), kHucreToleransi))
    hata(satir, "ADET", fmt::format("G{} = {}, BOM {:g}", satir.no, yazilan.to_text(), adet));
}

void Denetim::agirligi_denetle(const Satir& satir) {
  const std::optional<double> kg = dizin_.oz_agirlik(satir.unite).kg;
  const Cell yazilan = hucre({satir.no, K});
  // The order of the cases matters. Without a weight in the BOM there is nothing to compare, so
  // the cell is not examined. An empty cell is an error even for a weight of 0, and is tested
  // before it is read as a number. The warning about a computed weight comes only when the cell
  // agrees.
  if (!kg) {
    uyari(satir, "AĞIRLIK", "BOM'da ve alt parçalarda ağırlık yok; toplam ağırlık ve ilerleme kg'si 0");
  } else if (yazilan.is_empty() || !yakin(yazilan.to_real(), *kg, kHucreToleransi)) {
    hata(satir, "AĞIRLIK", fmt::format("K{} = {}, beklenen {}", satir.no, yazilan.to_text(), num::shortest(*kg)));
  } else if (dizin_.birim_agirlik(satir.unite).hesaplandi) {
    uyari(satir, "AĞIRLIK", fmt::format("BOM'da grup ağırlığı yok; alt parçalardan {:g} kg hesaplandı", *kg));
  }
}

void Denetim::durumlari_denetle(const Satir& satir) {
  for (const int no : kDurumSutunlari) {
    const Address yer{satir.no, no};
    const Cell durum = hucre(yer);
    // A status not yet filled in is no finding.
    if (durum.is_empty()) continue;
    // Written as a negation so that a value that is not a number is reported too. Progress is a
    // fraction: 0.5 passes, while a typed 50 does not.
    if (const double oran = durum.to_real(); !(oran >= 0 && oran <= 1))
      hata(satir, "DURUM", fmt::format("{} = {} (0–%100 dışında)", xlsx::to_string(yer), durum.to_text()));
  }
}

std::optional<std::string> Denetim::formul_farki(Address yer, const xlsx::Value& beklenen) const {
  // Compares the stored value as a whole, so a number typed over a formula is reported even if it
  // equals the formula's result.
  if (form_.value(yer) == beklenen) return std::nullopt;
  return fmt::format("{} = {}, beklenen {}", xlsx::to_string(yer), hucre(yer).to_text(),
                     xlsx::to_cell(beklenen).to_text());
}

double Denetim::form_agirligi(bool yazildigi_gibi) const {
  // Sums weight times quantity over the units of the index; a unit without a weight adds 0, in
  // line with the warning in agirligi_denetle.
  return order::sum(dizin_.uniteler(), [&](const Kalem* unite) {
    const double adet = dizin_.unite_adedi(*unite);
    return dizin_.oz_agirlik(*unite).kg.value_or(0) * (yazildigi_gibi ? num::round(adet, kAdetBasamagi) : adet);
  });
}

double Denetim::uretim_agirligi() const {
  // Reaches the production weight by another route, which does not use the list of units: only
  // direct children of the root count, each with its unit weight times its effective quantity, and
  // only in the two produced classes.
  return order::sum(kok_.cocuklar, [&](const Kalem* kalem) {
    return uretilen(*kalem) ? dizin_.birim_agirlik(*kalem).kg.value_or(0) * kalem->etkin_miktar : 0;
  });
}

void Denetim::toplamlari_denetle() {
  const double form_kg = form_agirligi();
  const double uretim_kg = uretim_agirligi();
  // Both sums come from the BOM, so this tests whether the units of the form cover the production
  // weight. The total cells of the sheet are tested below by formula, and their result in
  // hesabi_denetle. A production weight of 0 gives nothing to compare with.
  if (uretim_kg != 0 && !yakin(form_kg, uretim_kg, std::max(kToplamToleransOrani * uretim_kg, kToplamToleransiKg))) {
    hata(toplam_satiri_, "TOPLAM",
         fmt::format("weld log toplamı {:.1f} kg, BOM üretim ağırlığı {:.1f} kg", form_kg, uretim_kg));
  }
  for (const int no : kKgSutunlari) {
    if (const auto fark = formul_farki({toplam_satiri_, no}, toplam_hucresi(no, toplam_satiri_)))
      hata(toplam_satiri_, "TOPLAM", *fark);
  }
}

void Denetim::gorselleri_denetle(const Gorseller& gorseller) {
  std::map<int, int> satirdakiler;
  for (const Address& yer : form_.pictures) {
    // Counted before the column is tested, so a picture in the wrong column gives one finding and
    // is not also reported as missing from its row.
    ++satirdakiler[yer.row];
    if (yer.column != E) hata(yer.row, "GÖRSEL", "görsel E sütununda değil");
  }
  for (const Satir& satir : satirlar_) {
    const int sayi = satirdakiler[satir.no];
    // No entry and an entry with an empty path both mean that the unit has no picture. The warning
    // then comes in either case, and a picture found in the row is an error besides.
    if (gorseller.value_or(satir.unite.objekt_id, {}).empty()) {
      if (sayi != 0) hata(satir, "GÖRSEL", "görseli olmayan ünitede görsel var");
      uyari(satir, "GÖRSEL", "çizim/STEP bulunamadı; görsel yok");
    } else if (sayi != 1) {
      hata(satir, "GÖRSEL", fmt::format("satırda {} görsel (1 beklenir)", sayi));
    }
  }
  // Goes over the entries themselves, which need not belong to a unit of the form, so the finding
  // names the part but no row.
  for (const auto& [objekt_id, dosya] : gorseller) {
    if (!dosya.empty() && !os::exists(dosya))
      bulgular_.push_back({Seviye::hata, "", objekt_id, "GÖRSEL", "görsel dosyası yok: " + os::to_text(dosya)});
  }
}

void Denetim::ozeti_denetle() {
  for (const Satir& satir : satirlar_) {
    // Both sheets list the units in the same order, so the distance from the first row carries
    // over. The finding is given this row, not the one on the main sheet.
    const int no = satir.no - kIlkSatir + kIlkOzetSatiri;
    const Cell bag = xlsx::to_cell(ozet_.value({no, I}));
    // The sheet name before the "!" is left open. The "!" belongs to the test: without it, a link
    // to AF12 would pass for F12.
    if (!bag.text_or_empty().ends_with(fmt::format("!F{}", satir.no)))
      hata(Satir{no, satir.unite}, "ÖZET", fmt::format("ÜRETİM DURUMU I{} yanlış bağlı: {}", no, bag.to_text()));
  }
}

void Denetim::hesabi_denetle(const HesaplananHucreler& hesaplanmis) {
  // Empty means that there are no computed values to check, which is not an error.
  if (hesaplanmis.empty()) return;
  for (const auto& [yer, deger] : hesaplanmis) {
    // Spreadsheet errors show as text such as "#REF!" or, in LibreOffice, "Err:502".
    if (text::starts_with_any(deger, {"#", "Err:"})) hata(yer, "HESAP", fmt::format("{} formül hatası {}", yer, deger));
  }

  // The office suite writes its numbers in the user's locale.
  const std::string yer = xlsx::to_string(Address{toplam_satiri_, L});
  // The values are keyed by sheet name, "!" and cell. A missing key gives the empty text, which is
  // then reported as a total that could not be computed.
  const auto toplam = num::parse_typed(text::replace(hesaplanmis.value_or(form_.name + "!" + yer, ""), "%", ""));
  if (!toplam) return hata(yer, "HESAP", "toplam ağırlık hesaplanamadı");

  const double form_kg = form_agirligi();
  // The form may hold rounded quantities, as adedi_denetle allows, and its total then differs from
  // the exact one. Either total is accepted; the finding quotes the exact one.
  if (!yakin(*toplam, form_kg, kHesapToleransiKg) &&
      !yakin(*toplam, form_agirligi(/*yazildigi_gibi=*/true), kHesapToleransiKg))
    hata(yer, "HESAP", fmt::format("Excel toplamı {:g}, beklenen {:.2f}", *toplam, form_kg));
}

}  // namespace

Row FabtrackDenetimSatiri::hucreler() const {
  return {sev == Seviye::hata ? "HATA" : "UYARI", satir, oid, kontrol, ac};
}

std::vector<FabtrackDenetimSatiri> fabtrack_denetle(const Bom& bom, const fs::path& xlsx, const Gorseller& gorseller,
                                                    const HesaplananHucreler& hesaplanmis) {
  // The formula comparisons depend on this mode; with computed results in the cells they would all
  // fail.
  const std::vector<xlsx::Sheet> sayfalar = xlsx::read(xlsx, {.formulas = xlsx::Formulas::kAsText});
  // Must come before Denetim is built, since its constructor takes the first two sheets unchecked.
  // More than two sheets do not stop the audit and become a finding.
  if (sayfalar.size() < 2) throw InvalidValue("Takip formunda iki sayfa olmalı: {}", os::to_text(xlsx.filename()));

  Denetim denetim(bom, sayfalar);
  // The order of these calls is the order of the findings in the result.
  denetim.sayfalari_denetle();
  denetim.basliklari_denetle();
  denetim.satirlari_denetle();
  denetim.toplamlari_denetle();
  denetim.gorselleri_denetle(gorseller);
  denetim.ozeti_denetle();
  denetim.hesabi_denetle(hesaplanmis);
  return std::move(denetim).bulgular();
}

}  // namespace morvel::fabtrack
