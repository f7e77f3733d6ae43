// Reads the report's sheets and the settings for the quotation.
#include "documents/quotedoc/girdiler.h"

#include <algorithm>
#include <array>

#include "base/error.h"
#include "base/order.h"
#include "base/text.h"
#include "documents/quotedoc/quotedoc.h"

namespace morvel::quotedoc {
namespace {

// Columns of the quotation sheet and of the tree sheet, from 0.
constexpr std::size_t kMiktarSutunu = 1;
constexpr std::size_t kTutarSutunu = 4;
constexpr std::size_t kNotSutunu = 5;
// From here on the columns belong to the tree sheet and those above to the quotation sheet, which
// is why two of them can both be 1.
constexpr std::size_t kSeviyeSutunu = 1;
constexpr std::size_t kPosSutunu = 2;
constexpr std::size_t kParcaNoSutunu = 3;

enum class Eslesme { bastan, tam };

/// How the row of one total is labelled, in either language.
struct TutarEtiketi {
  // Says which total the label fills, so that the reader needs no branch for each figure.
  double TeklifToplamlari::*tutar;
  std::string_view etiket;
  Eslesme eslesme = Eslesme::bastan;

  // The comparison is exact in case and accents: "Overhead 12%" fits the prefix "Overhead", but
  // "Labour hours" does not fit "Labour", which must match whole.
  bool uyar(std::string_view yazilan) const {
    return eslesme == Eslesme::tam ? yazilan == etiket : yazilan.starts_with(etiket);
  }
};

// The first entry that fits decides, and several labels may fill the same field. A label the
// report starts to use needs an entry here, or its total stays 0 without an error.
constexpr auto kTutarEtiketleri = std::to_array<TutarEtiketi>({
    {&TeklifToplamlari::hammadde, "Hammadde toplamı"},
    {&TeklifToplamlari::hammadde, "Raw material total"},
    {&TeklifToplamlari::satinalma, "Satınalma toplamı"},
    {&TeklifToplamlari::satinalma, "Purchased total"},
    {&TeklifToplamlari::satinalma, "Purchasing total"},
    {&TeklifToplamlari::iscilik, "İşçilik", Eslesme::tam},
    {&TeklifToplamlari::iscilik, "Labour", Eslesme::tam},
    {&TeklifToplamlari::ambalaj, "Ambalaj", Eslesme::tam},
    {&TeklifToplamlari::ambalaj, "Packaging", Eslesme::tam},
    {&TeklifToplamlari::nakliye, "Nakliye", Eslesme::tam},
    {&TeklifToplamlari::nakliye, "Freight", Eslesme::tam},
    {&TeklifToplamlari::genel_gider, "Genel gider"},
    {&TeklifToplamlari::genel_gider, "Overhead"},
    {&TeklifToplamlari::toplam_maliyet, "TOPLAM MALİYET"},
    {&TeklifToplamlari::toplam_maliyet, "TOTAL COST"},
    {&TeklifToplamlari::kar, "Kâr"},
    {&TeklifToplamlari::kar, "Margin"},
    {&TeklifToplamlari::kar, "Profit"},
    {&TeklifToplamlari::teklif, "TEKLİF FİYATI"},
    {&TeklifToplamlari::teklif, "QUOTATION PRICE"},
});

// Throws for a short row, so that a cut-off total is not printed as 0. The message counts from 1:
// index 4 in a row of three cells is reported as column 5.
const Cell& gerekli_hucre(const Row& satir, std::size_t sutun) {
  if (sutun >= satir.size()) throw InvalidValue("Rapor satırında {}. sütun yok", sutun + 1);
  return satir[sutun];
}

// A blank cell counts as 0 and is not converted.
int tam_sayi(const Cell& hucre) { return hucre.truthy() ? hucre.to_int() : 0; }

Cell tarihi_cevir(const Cell& hucre) {
  const std::string* metin = hucre.if_text();
  // Only the shape is checked, not the calendar: "2025-13-40" would become "40.13.2025". Any other
  // cell, text or not, comes back unchanged.
  if (!metin || !text::glob_match(*metin, "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")) return hucre;
  return text::join({metin->substr(8), metin->substr(5, 2), metin->substr(0, 4)}, ".");
}

}  // namespace

EtiketliDegerler kv(const Sayfa* sayfa) {
  EtiketliDegerler degerler;
  if (!sayfa) return degerler;
  for (const Row& satir : sayfa->satirlar)
    if (satir.size() >= 2) degerler.set(satir[0].text_or_empty(), satir[1]);
  return degerler;
}

Cell deger(const EtiketliDegerler& degerler, std::initializer_list<std::string_view> adlar) {
  // The names are the outer loop, so an earlier name wins over a later one even when its row
  // stands further down the sheet.
  for (const std::string_view ad : adlar)
    for (const auto& [etiket, hucre] : degerler)
      if (etiket.starts_with(ad)) return tarihi_cevir(hucre);
  return "";
}

TeklifToplamlari teklif_satirlari(const Sayfa* teklif) {
  TeklifToplamlari toplamlar;
  if (!teklif) return toplamlar;
  for (const Row& satir : teklif->satirlar) {
    const std::string etiket = cell_at(satir, 0).text_or_empty();
    // The totals are tried first; the two counts below are looked at only when no total fits the
    // label.
    if (const auto* uyan = order::first_where(kTutarEtiketleri, [&](const auto& e) { return e.uyar(etiket); })) {
      const Cell& tutar = gerekli_hucre(satir, kTutarSutunu);
      toplamlar.*uyan->tutar = tutar.truthy() ? tutar.to_real() : 0;
    } else if (text::starts_with_any(etiket, {"Fiyatı girilmemiş", "Unpriced"})) {
      toplamlar.fiyatsiz = tam_sayi(gerekli_hucre(satir, kMiktarSutunu));
    } else if (text::starts_with_any(etiket, {"Teklife girmeyen parçalar", "Parts left out of the quotation"})) {
      // The count must be there, as for the totals, but the list of names comes through `cell_at`,
      // so a row without a note is not refused here.
      toplamlar.yapilmayan = tam_sayi(gerekli_hucre(satir, kMiktarSutunu));
      toplamlar.yapilmayanlar = cell_at(satir, kNotSutunu).text_or_empty();
    }
  }
  return toplamlar;
}

TeklifKosullari kosullari_oku(const Json& blok) {
  const auto metin = [&](std::string_view anahtar) { return json::if_truthy(blok, anahtar).text_or(""); };
  // The fallback is read from a default-constructed object, so the default number of days stands
  // in one place, in the struct.
  const std::optional<int> gun = json::try_int(*json::if_truthy(blok, "gecerlilik_gun"));
  return {.musteri = metin("musteri"),
          .gecerlilik_gun = gun.value_or(TeklifKosullari().gecerlilik_gun),
          .teslim = metin("teslim"),
          .odeme = metin("odeme"),
          .notlar = metin("notlar"),
          .hazirlayan = metin("hazirlayan")};
}

// Keeps the path from the root to the row before as a stack and cuts it to the level of each new
// row. After A at level 0, B at 1 and C at 2, a row D at level 1 cuts the path to [A], so its
// identifier ends in "D|A".
std::vector<std::string> agac_kimlikleri(std::span<const Row> satirlar) {
  std::vector<std::string> kimlikler;
  std::vector<std::string> atalar;  // The part numbers from the root down to the row before.
  for (const Row& satir : satirlar) {
    // This is the highest of the three columns, so its check also covers the two unchecked
    // accesses below.
    std::string parca_no = gerekli_hucre(satir, kParcaNoSutunu).text_or_empty();
    const int seviye = tam_sayi(satir[kSeviyeSutunu]);
    // A negative level counts back from the row before.
    const std::ptrdiff_t derinlik = seviye < 0 ? std::ssize(atalar) + seviye : seviye;
    // The clamp keeps the path from growing: a jump from level 0 to level 3 leaves one ancestor,
    // the sizes then differ, and the parent's part stays empty. With three ancestors, level -1
    // cuts to two, but it too names no parent.
    atalar.resize(std::clamp<std::ptrdiff_t>(derinlik, 0, std::ssize(atalar)));

    const bool ebeveyni_var = seviye > 0 && std::ssize(atalar) == seviye;
    kimlikler.push_back(fmt::format("{}|{}|{}|{}", seviye, satir[kPosSutunu].text_or_empty(), parca_no,
                                    ebeveyni_var ? atalar.back() : ""));
    // Must come last, since the move empties `parca_no`, which the identifier above still reads.
    atalar.push_back(std::move(parca_no));
  }
  return kimlikler;
}

}  // namespace morvel::quotedoc
