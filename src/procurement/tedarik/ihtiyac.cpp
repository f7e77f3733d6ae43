// Requirement lines from four sheets of the report. Cells are taken by position, since headings may be translated.
#include "procurement/tedarik/ihtiyac.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "base/json_records.h"
#include "base/number.h"
#include "base/regex.h"

namespace morvel::tedarik {
namespace {

// The columns of each table, from 0.
namespace alim {
// An enumerator without a value follows the one before it: kKategori is column 3 and kBirim column
// 7. Inserting a name in the middle would shift those after it.
enum Sutun { kObjektId = 0, kAd = 2, kKategori, kNorm, kKaplama, kAdet, kBirim, kFiyat = 10, kTedarikci = 12 };
}
namespace yerlesim {
enum Sutun { kKalinlik, kKalite, kLevhaNo, kEbat, kKaynak };
}
namespace tahmin {
// From kIlkEbat on, each column stands for one sheet size and holds the number of sheets needed of
// it.
enum Sutun { kKalinlik, kKalite, kIlkEbat = 10 };
}
namespace cubuk {
// kTur to kAdet are columns 0 to 5. A row that reaches kAdet therefore has all of them, which
// `cubuklar` relies on.
enum Sutun { kTur, kKesit, kKalite, kNorm, kBoy, kAdet, kKgM = 7, kNot = 9 };
}

constexpr std::string_view AYIRAC = " · ";

/// Empty for none, 0 and "".
std::string dolu_metin(const Cell& hucre) { return hucre.truthy() ? hucre.to_text() : ""; }
double dolu_sayi(const Cell& hucre) { return hucre.truthy() ? hucre.to_real() : 0; }

/// The lines of one table. Rows that come to the same key are one thing to buy: their quantities add up in the first.
class Kalemler {
 public:
  // Only the quantity is added. Name, price and the rest stay those of the first row with the key,
  // so rows of 3 and 2 become one line of 5.
  void ekle(IhtiyacKalemi kalem) {
    const auto [yer, yeni] = kalemler_.try_emplace(kalem.anahtar, kalem);
    if (!yeni) yer->second.miktar += kalem.miktar;
  }

  // Callable only on an object that is given up, because the lines are moved out. It is the last
  // step of each function that collects lines.
  std::vector<IhtiyacKalemi> liste() && { return std::move(kalemler_).values(); }

 private:
  OrderedMap<std::string, IhtiyacKalemi> kalemler_;
};

std::vector<IhtiyacKalemi> satin_alinan_parcalar(std::span<const Row> satirlar) {
  Kalemler kalemler;
  for (const Row& satir : satirlar) {
    const auto metin = [&](alim::Sutun sutun) { return dolu_metin(cell_at(satir, sutun)); };
    const std::string kod = metin(alim::kObjektId);
    // The key is made from the id, so a row without one cannot become a line.
    if (kod.empty()) continue;
    const Cell& kategori = cell_at(satir, alim::kKategori);
    const std::string birim = metin(alim::kBirim);
    // Any category other than the one named here counts as "satinalma". The original text of the
    // category is kept in `meta`.
    kalemler.ekle({.anahtar = fmt::format("{}{}", PARCA_ON_EKI, kod),
                   .kategori = kategori == "Bağlantı elemanı" ? "baglanti" : "satinalma",
                   .ad = metin(alim::kAd),
                   .kod = kod,
                   .spec = text::join_non_empty({metin(alim::kNorm), metin(alim::kKaplama)}, AYIRAC),
                   .miktar = dolu_sayi(cell_at(satir, alim::kAdet)),
                   .birim = birim.empty() ? VARSAYILAN_BIRIM : birim,
                   .ref_fiyat = cell_at(satir, alim::kFiyat).number(),
                   .meta = {{"kategori_ad", kategori}, {"tedarikci", metin(alim::kTedarikci)}}});
  }
  return std::move(kalemler).liste();
}

/// A number of sheets of one size, in mm.
struct LevhaAlimi {
  int en = 0;
  int boy = 0;
  double adet = 0;

  // The order of preference: total area first, then the sizes and the count, so that equal areas
  // always give the same choice. `adet` is a double and comes first, so the product is worked out
  // in double and cannot overflow an int.
  auto sira() const { return std::tuple(adet * en * boy, en, boy, adet); }
};

// Builds the line for both placed and estimated sheets. The key is the same for both; only `spec`
// and "kaynak" tell them apart.
IhtiyacKalemi levha_kalemi(const Cell& kalinlik, const Cell& kalite, const LevhaAlimi& alim, bool tahmini) {
  const double mm = kalinlik.to_real();
  // "{:g}" drops needless zeros, so 10 and 10.0 give the same key, as in "10|S355|1500x3000" after
  // the prefix.
  return {.anahtar = fmt::format("{}{:g}|{}|{}x{}", LEVHA_ON_EKI, mm, kalite.text_or_empty(), alim.en, alim.boy),
          .kategori = "sac",
          .ad = fmt::format("Sac levha {:g} mm {}", mm, kalite.text_or_empty()),
          .spec = fmt::format("{}x{}{}", alim.en, alim.boy, tahmini ? " mm (alan tahmini)" : " mm"),
          .miktar = std::trunc(alim.adet),
          .birim = "levha",
          .meta = {{"tur", "Sac"},
                   {"kalinlik", kalinlik},
                   {"kalite", kalite},
                   {"en", alim.en},
                   {"boy", alim.boy},
                   {"kaynak", tahmini ? "tahmin" : "nesting"}}};
}

/// The standard and made-to-order sheets that carry a part. Stock sheets and remnants are not bought.
std::vector<IhtiyacKalemi> yerlesen_levhalar(std::span<const Row> yerlesimler) {
  // The sheets of one thickness, grade and size. The pointer leads into the caller's rows, which
  // outlive the groups, and its cells supply the values for the line.
  struct Grup {
    const Row* ilk_satir = nullptr;
    std::set<std::string> levha_nolari;
  };
  // A sorted map, so the groups are visited by thickness, grade and size, whatever the order of
  // the rows.
  std::map<std::tuple<double, std::string, std::string>, Grup> gruplar;
  for (const Row& satir : yerlesimler) {
    const auto metin = [&](yerlesim::Sutun sutun) { return cell_at(satir, sutun).text_or_empty(); };
    // kKaynak is the last of the five columns. A row that passes this test has the four before it,
    // so they can be indexed directly.
    if (!text::starts_with_any(metin(yerlesim::kKaynak), {"standart", "özel"})) continue;
    Grup& grup = gruplar[{satir[yerlesim::kKalinlik].to_real(), metin(yerlesim::kKalite), metin(yerlesim::kEbat)}];
    if (!grup.ilk_satir) grup.ilk_satir = &satir;
    // Several rows may name the same sheet, and the set counts it once: rows for sheets 1, 1 and 2
    // mean two sheets to buy.
    grup.levha_nolari.insert(metin(yerlesim::kLevhaNo));
  }

  Kalemler kalemler;
  for (const auto& [anahtar, grup] : gruplar) {
    const Row& satir = *grup.ilk_satir;
    const std::string ebat = satir[yerlesim::kEbat].to_text();
    const auto kenarlar = text::split_first(ebat, "x");
    // A size without an "x" stops the whole reading, so no sheet drops out of the purchase
    // unnoticed.
    if (!kenarlar) throw InvalidValue("Levha ebadı anlaşılamadı: {}", ebat);
    const LevhaAlimi alim{num::to_int(kenarlar->first), num::to_int(kenarlar->second),
                          static_cast<double>(grup.levha_nolari.size())};
    kalemler.ekle(levha_kalemi(satir[yerlesim::kKalinlik], satir[yerlesim::kKalite], alim, /*tahmini=*/false));
  }
  return std::move(kalemler).liste();
}

/// The sheet sizes that the count columns of the plate requirement stand for.
std::vector<LevhaAlimi> standart_ebatlar(std::span<const std::string> basliklar) {
  // Static, so the pattern is compiled once.
  static const Regex EBAT(R"((\d+)x(\d+))");
  std::vector<LevhaAlimi> ebatlar;
  for (std::size_t sutun = tahmin::kIlkEbat; sutun < basliklar.size(); ++sutun) {
    // A heading without a size adds nothing to the list. `en_kucuk_alim` steps through the columns
    // in the order of this list, so the size headings must stand side by side from kIlkEbat on.
    if (const Match ebat = EBAT.search(basliklar[sutun]))
      ebatlar.push_back({num::to_int(ebat[1]), num::to_int(ebat[2])});
  }
  return ebatlar;
}

/// The size that buys the least area. A size that the largest part does not fit has a text in place of its count.
std::optional<LevhaAlimi> en_kucuk_alim(const Row& satir, std::span<const LevhaAlimi> ebatlar) {
  std::optional<LevhaAlimi> en_iyi;
  std::size_t sutun = tahmin::kIlkEbat;
  for (LevhaAlimi aday : ebatlar) {
    // The column moves on with each size, also when the size is not usable. A text in the cell has
    // no number, becomes 0 and is passed over below.
    aday.adet = cell_at(satir, sutun++).number().value_or(0);
    // Three sheets of 1500x3000 are 13.5 m² and two of 2000x4000 are 16 m², so the three are
    // chosen although they are more sheets.
    if (aday.adet > 0 && (!en_iyi || aday.sira() < en_iyi->sira())) en_iyi = aday;
  }
  return en_iyi;
}

/// The thicknesses that nesting placed nothing of, estimated by area. One that it put wholly on stock needs no
/// purchase.
std::vector<IhtiyacKalemi> tahmini_levhalar(const Sayfa& ihtiyac, std::span<const Row> yerlesimler) {
  // Holds the thickness of every placed row, whatever its source. A sheet taken from stock thus
  // also keeps its thickness out of the estimate.
  std::set<std::optional<double>> yerlesen_kalinliklar;
  for (const Row& satir : yerlesimler) {
    // An empty row has no first cell to index.
    if (!satir.empty()) yerlesen_kalinliklar.insert(satir[yerlesim::kKalinlik].number());
  }
  const auto ebatlar = standart_ebatlar(ihtiyac.basliklar);
  Kalemler kalemler;
  for (const Row& satir : ihtiyac.satirlar) {
    const Cell& kalinlik = cell_at(satir, tahmin::kKalinlik);
    // Only the thickness is compared, not the grade.
    if (yerlesen_kalinliklar.contains(kalinlik.number())) continue;
    // If no size has a count above 0, the row gives no line. A count found means that the row
    // reaches column 10 or beyond, so the grade can be indexed directly.
    if (const auto alim = en_kucuk_alim(satir, ebatlar))
      kalemler.ekle(levha_kalemi(kalinlik, satir[tahmin::kKalite], *alim, /*tahmini=*/true));
  }
  return std::move(kalemler).liste();
}

}  // namespace

// The length is rounded to whole millimetres, so 6000.4 and 6000 give one key. Everything that
// looks up a bar by key must build it here, or the keys will not match.
std::string cubuk_anahtari(std::string_view tur, std::string_view kesit, std::string_view kalite, double boy) {
  return fmt::format("{}{}|{}|{}|{:g}", CUBUK_ON_EKI, tur, kesit, kalite, num::round(boy, 0));
}

namespace {

std::vector<IhtiyacKalemi> cubuklar(std::span<const Row> satirlar) {
  Kalemler kalemler;
  for (const Row& satir : satirlar) {
    // Skips rows without a number of bars. It also ensures that columns 0 to 5 exist, so they are
    // indexed directly below, while the later ones go through `cell_at`.
    if (!cell_at(satir, cubuk::kAdet).truthy()) continue;
    const auto metin = [&](cubuk::Sutun sutun) { return satir[sutun].text_or_empty(); };
    const double boy = dolu_sayi(satir[cubuk::kBoy]);
    // Without a length the text stays empty, and `join_non_empty` then leaves out its separator as
    // well.
    const std::string boy_metni = boy == 0 ? "" : fmt::format("{:g} mm", boy);
    kalemler.ekle({.anahtar = cubuk_anahtari(metin(cubuk::kTur), metin(cubuk::kKesit), metin(cubuk::kKalite), boy),
                   .kategori = "profil",
                   .ad = text::trim(metin(cubuk::kTur) + " " + metin(cubuk::kKesit)),
                   .spec = text::join_non_empty({metin(cubuk::kKalite), metin(cubuk::kNorm), boy_metni}, AYIRAC),
                   .miktar = satir[cubuk::kAdet].to_real(),
                   .birim = "çubuk",
                   .meta = {{"tur", satir[cubuk::kTur]},
                            {"kesit", satir[cubuk::kKesit]},
                            {"kalite", satir[cubuk::kKalite]},
                            {"boy", boy == 0 ? Cell(0) : satir[cubuk::kBoy]},
                            {"kg_m", cell_at(satir, cubuk::kKgM)},
                            {"not", cell_at(satir, cubuk::kNot).text_or_empty()}}});
  }
  return std::move(kalemler).liste();
}

}  // namespace

void to_json(Json& cikti, const IhtiyacKalemi& kalem) {
  cikti = {{"anahtar", kalem.anahtar}, {"kategori", kalem.kategori},
           {"ad", kalem.ad},           {"kod", kalem.kod},
           {"spec", kalem.spec},       {"miktar", kalem.miktar},
           {"birim", kalem.birim},     {"ref_fiyat", json::or_null(kalem.ref_fiyat)},
           {"meta", kalem.meta}};
}

// Reads the sheets in a fixed order: bought parts, placed sheets, estimated sheets, bars. A sheet
// that the report lacks counts as empty and is no error.
std::vector<IhtiyacKalemi> ihtiyac_kalemleri(std::span<const Sayfa> sayfalar, std::string_view kategori) {
  // Declared out here because the lambda returns a reference to it, which has to last until the
  // function ends.
  const Sayfa eksik_sayfa;
  const auto sayfa_veya_bos = [&](std::initializer_list<std::string_view> adlar) -> const Sayfa& {
    const Sayfa* bulunan = sayfa::bul(sayfalar, adlar);
    return bulunan ? *bulunan : eksik_sayfa;
  };
  std::vector<IhtiyacKalemi> kalemler;
  const auto ekle = [&](std::vector<IhtiyacKalemi> yeniler) {
    for (IhtiyacKalemi& kalem : yeniler) {
      // An empty `kategori` keeps every line. The filter runs after the lines are built, so an
      // unreadable size throws even when sheets were not asked for.
      if (kategori.empty() || kalem.kategori == kategori) kalemler.push_back(std::move(kalem));
    }
  };

  // Used twice: to list the sheets to buy, and to tell the estimate which thicknesses are already
  // dealt with.
  const std::vector<Row>& yerlesimler = sayfa_veya_bos({"Nesting"}).ek_satirlar;
  ekle(satin_alinan_parcalar(sayfa_veya_bos({"Satınalma", "Purchasing"}).satirlar));
  ekle(yerlesen_levhalar(yerlesimler));
  ekle(tahmini_levhalar(sayfa_veya_bos({"Levha İhtiyacı", "Plate Requirement"}), yerlesimler));
  ekle(cubuklar(sayfa_veya_bos({"Profil Nest", "Profile Nest"}).ek_satirlar));
  return kalemler;
}

IhtiyacKalemi kalem_temiz(const Json& kalem) {
  // A stored quantity has a point for its decimal sign, so "2,5" is refused here, unlike what a user types.
  const Json& verilen = json::get(json::as_object(kalem), "miktar");
  // A value that is given but unreadable becomes NaN, so that the one test below refuses it
  // together with infinities. A missing or empty quantity is 0.
  const double miktar = json::truthy(verilen) ? json::try_real(verilen).value_or(NAN) : 0;
  if (!std::isfinite(miktar)) throw InvalidValue("Sayı anlaşılamadı: {}", json::to_text(verilen));
  // Missing texts become empty, but the category and the unit fall back to defaults.
  return {.anahtar = json::text_or_empty(kalem, "anahtar"),
          .kategori = json::if_truthy(kalem, "kategori").text_or("satinalma"),
          .ad = json::text_or_empty(kalem, "ad"),
          .kod = json::text_or_empty(kalem, "kod"),
          .spec = json::text_or_empty(kalem, "spec"),
          .miktar = miktar,
          .birim = json::if_truthy(kalem, "birim").text_or(VARSAYILAN_BIRIM),
          .meta = json::if_truthy(kalem, "meta").object()};
}

std::vector<Json> elle_kalemler(const Json& kalemler) {
  if (!json::truthy(kalemler)) return {};
  // Advances only for lines that come without a key: of three lines where the second has one, the
  // first gets number 1 and the third number 2. The count starts again with each call.
  int sira = 0;
  return json::read_each(json::as_list(kalemler), [&](const Json& verilen) {
    // A copy, so that adding the key leaves the caller's JSON as it was.
    Json kalem = json::as_object(verilen);
    if (!json::flag(kalem, "anahtar")) kalem["anahtar"] = fmt::format("{}{}", ELLE_ON_EKI, ++sira);
    return kalem;
  });
}

}  // namespace morvel::tedarik
