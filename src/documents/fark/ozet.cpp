// The label and value rows that sum a revision up.
#include <map>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "documents/fark/eslestirme.h"

namespace morvel::fark {
namespace {

/// More material groups than this are left to the table of changes.
constexpr std::size_t GOSTERILEN_GRUP = 30;

std::string bom_metni(const Bom& bom) {
  const Kalem& kok = detail::kok(bom);
  return kok.objekt_id + " rev " + kok.rev + " — " + detail::dosya_adi(bom);
}

/// "120.5 → 118 (-2.5)"
std::string ok_metni(const Row& satir) {
  // Cells 1 to 3 must be numbers: the old figure, the new one and the difference, as the impact
  // rows hold them behind their label in cell 0.
  return num::general(satir[1].to_real()) + " → " + num::general(satir[2].to_real()) + " (" +
         num::general_signed(satir[3].to_real()) + ")";
}

}  // namespace

std::optional<std::string> baska_urun(const Bom& eski, const Bom& yeni) {
  const Kalem &a = detail::kok(eski), &b = detail::kok(yeni);
  // Only the part numbers decide, trimmed and without regard to case: " ab-10" and "AB-10" are one
  // product even when name or revision differ.
  if (text::casefold(text::trim(a.objekt_id)) == text::casefold(text::trim(b.objekt_id))) return std::nullopt;
  return fmt::format(
      "Eski liste başka bir ürünün: eski kök {} {} ({}), yeni kök {} {}; farklar iki ürün arasındadır, "
      "iki revizyon arasında değil",
      a.objekt_id, a.ad, detail::dosya_adi(eski), b.objekt_id, b.ad);
}

std::string goster(const Cell& deger) {
  if (deger.is_empty()) return "—";
  // Tested before the general number case, so that a whole number keeps its digits and does not go
  // through the %g form.
  if (deger.is_integer()) return deger.to_text();
  if (deger.is_number()) return num::general(deger.to_real());
  return deger.to_text();
}

std::vector<Row> fark_ozeti(const Bom& eski, const Bom& yeni, const std::vector<FarkSatiri>& satirlar,
                            const EtkiAnalizi& etki) {
  std::map<std::string, int> turler;
  // Rows are counted, not items: a part with a new revision and a new material counts once under
  // each kind.
  for (const FarkSatiri& satir : satirlar) ++turler[satir[kTur].text_or_empty()];

  std::vector<Row> ozet{
      {"Eski BOM", bom_metni(eski)},
      {"Yeni BOM", bom_metni(yeni)},
      {"Eski kalem sayısı", etki.kalem[0]},
      {"Yeni kalem sayısı", etki.kalem[1]},
      {"Eski toplam kg (hammadde + satınalma)", etki.toplam_kg[0]},
      {"Yeni toplam kg (hammadde + satınalma)", etki.toplam_kg[1]},
      {"Ağırlık farkı (kg)", etki.toplam_kg[2]},
      {"Toplam fark", std::ssize(satirlar)},
      {"Etkilenen üst grup", std::ssize(etki.ust_gruplar)},
      {"Yeniden kontrol edilecek çizim", std::ssize(etki.cizim)},
      {},
  };
  // Position 2 relies on the two list rows standing first, so the warning comes right below them
  // and before the counts.
  if (const auto uyari = baska_urun(eski, yeni)) ozet.insert(ozet.begin() + 2, {"Farklı ürün", *uyari});
  // Walking TURLER gives the kinds in their fixed order, where the map alone would give text
  // order; a kind without rows gets no line.
  for (const std::string_view tur : TURLER) {
    if (const auto sayi = turler.find(std::string(tur)); sayi != turler.end()) ozet.push_back({tur, sayi->second});
  }
  ozet.push_back({});
  ozet.push_back({"Sınıf bazında kg (eski → yeni → fark)", ""});
  for (const Row& satir : etki.sinif) ozet.push_back({satir[0], ok_metni(satir)});
  if (!etki.hammadde.empty()) {
    ozet.push_back({});
    ozet.push_back({"Hammadde grubu kg değişimi", ""});
    // The groups come in text order, so with 45 of them the first 30 by name are shown, not the 30
    // that moved most.
    for (std::size_t i = 0; i < std::min(etki.hammadde.size(), GOSTERILEN_GRUP); ++i)
      ozet.push_back({etki.hammadde[i][0], ok_metni(etki.hammadde[i])});
  }
  return ozet;
}

}  // namespace morvel::fark
