// The comparable summary of one analysis, and the differences of two summaries.
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>

#include "base/number.h"
#include "base/ordered_map.h"
#include "projects/derlem/derlem.h"

namespace morvel::derlem {
namespace {

/// The weld log's column of a unit's total weight.
constexpr std::size_t TOPLAM_KG_SUTUNU = 10;
/// Differences below this are no change, however small the numbers.
constexpr double ASGARI_OLCEK = 1e-9;

// Takes the names that a sheet may have in either language. The callers below treat null as a
// sheet that isn't there.
const Sayfa* bul(std::span<const Sayfa> sayfalar, std::initializer_list<std::string_view> adlar) {
  return sayfa::bul(sayfalar, adlar);
}

// Matches by the start of the label, so whatever follows the prefix may vary. All labels are tried
// with the Turkish prefix before any is tried with the English one, and the first match wins.
// Without a match the member is null, not 0.
Json onekli(const OrderedMap<std::string, Cell>& etiketler, std::string_view tr, std::string_view en) {
  for (const std::string_view onek : {tr, en}) {
    for (const auto& [etiket, deger] : etiketler) {
      if (etiket.starts_with(onek)) return deger;
    }
  }
  return nullptr;
}

// Counts the rows whose first cell is the level. A missing sheet gives 0, just like a sheet with
// no such row.
int seviyeli(const Sayfa* sayfa, std::string_view seviye) {
  if (!sayfa) return 0;
  int sayi = 0;
  // The test for an empty row must come first, since `satir[0]` needs a cell.
  for (const Row& satir : sayfa->satirlar) sayi += !satir.empty() && satir[0] == seviye;
  return sayi;
}

/// As the summary lines show a value: Python's way, which the stored corpus files have always used.
std::string metin(const Json& deger, bool icinde = false) {
  if (deger.is_null()) return "None";
  if (deger.is_boolean()) return deger.get<bool>() ? "True" : "False";
  if (deger.is_number_integer()) return std::to_string(deger.get<std::int64_t>());
  if (deger.is_number_unsigned()) return std::to_string(deger.get<std::uint64_t>());
  if (deger.is_number_float()) return num::shortest(deger.get<double>());
  // Text is quoted only inside a map or list; a member that is itself text is shown bare.
  if (deger.is_string()) return icinde ? "'" + deger.get<std::string>() + "'" : deger.get<std::string>();
  std::string sonuc = deger.is_object() ? "{" : "[";
  bool ilk = true;
  if (deger.is_object()) {
    for (const auto& [ad, alt] : deger.items()) {
      // False only for the first element, so commas fall between elements: two classes give {'A':
      // 2, 'B': 1}.
      if (!std::exchange(ilk, false)) sonuc += ", ";
      sonuc += "'" + ad + "': " + metin(alt, true);
    }
  } else {
    for (const Json& alt : deger) {
      if (!std::exchange(ilk, false)) sonuc += ", ";
      sonuc += metin(alt, true);
    }
  }
  return sonuc + (deger.is_object() ? "}" : "]");
}

/// Equal as values: numbers by value, objects whatever their order.
bool esit(const Json& a, const Json& b) {
  // An integer and a float of the same value are equal here, 2 and 2.0 for example.
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.is_object() && b.is_object()) {
    // With equal sizes, finding each member of `a` in `b` is enough; no second pass from `b` is
    // needed.
    if (a.size() != b.size()) return false;
    for (const auto& [ad, deger] : a.items()) {
      const Json* karsi = json::find(b, ad);
      if (!karsi || !esit(deger, *karsi)) return false;
    }
    return true;
  }
  // Unlike members of an object, elements of a list must also agree in position.
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!esit(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

// The tolerance is a share of the larger number: 1000 and 1004 are close, as 4 is within 5.02, but
// 100 and 101 are not, as 1 exceeds 0.505. Values that aren't both numbers are never close, so
// counts inside a map such as `sinif` are compared exactly, by `esit`.
bool yakin(const Json& a, const Json& b) {
  if (!a.is_number() || !b.is_number()) return false;
  const double x = a.get<double>(), y = b.get<double>();
  // The floor keeps the allowance above zero near 0: against 0, a value of 1e-13 passes because
  // 5e-12 is allowed.
  return std::abs(x - y) <= std::max({std::abs(x), std::abs(y), ASGARI_OLCEK}) * SAYISAL_TOLERANS;
}

}  // namespace

// The member names are stored in the corpus and matched by name in `farklar`, so a renamed member
// would show up as a difference against older baselines. The bill must have a root, which is
// dereferenced without a test.
Json ozet_cikar(std::span<const Sayfa> sayfalar, const Bom& bom) {
  OrderedMap<std::string, Cell> etiketler;
  if (const Sayfa* ozet = bul(sayfalar, {"Özet", "Summary"})) {
    for (const Row& satir : ozet->satirlar) {
      // A row needs both a label and a value to count; shorter rows are passed over.
      if (satir.size() >= 2) etiketler.set(satir[0].to_text(), satir[1]);
    }
  }
  std::map<std::string, int> siniflar;
  for (const Kalem* k : bom.kalemler()) ++siniflar[k->sinif];
  std::map<std::string, int> uyarilar;
  for (const Uyari& uyari : bom.uyarilar) ++uyarilar[uyari.tur];

  const Sayfa* kesim = bul(sayfalar, {"Kesim Kontrol", "Cutting Check"});
  const Sayfa* weld = bul(sayfalar, {"Weld Log"});
  double weld_kg = 0;
  if (weld) {
    // A row whose weight cell gives no number adds 0 to the sum but still counts as a unit in
    // `fabtrack_unite`.
    for (const Row& satir : weld->satirlar) weld_kg += cell_at(satir, TOPLAM_KG_SUTUNU).number().value_or(0);
  }
  const Kalem& kok = *bom.kok;
  Json sinif = Json::object(), uyari_tur = Json::object();
  for (const auto& [ad, sayi] : siniflar) sinif[ad] = sayi;
  for (const auto& [ad, sayi] : uyarilar) uyari_tur[ad] = sayi;
  // A root without a weight is stored as null, which `farklar` tells apart from a weight of 0.
  return {{"kok", kok.objekt_id + " rev " + kok.rev},
          {"kalem", bom.kalemler().size()},
          {"sinif", std::move(sinif)},
          {"kok_kg", kok.net_kg ? Json(*kok.net_kg) : Json()},
          {"seviye1_kg", onekli(etiketler, "Seviye-1 kalemler toplam kg", "Level-1")},
          {"hammadde_satin_kg", onekli(etiketler, "Hammadde + satınalma toplam kg", "Raw material + purchased")},
          {"hammadde_grubu", onekli(etiketler, "Hammadde grubu", "Raw material group")},
          {"sac_parca", onekli(etiketler, "Sac parçası", "Sheet part")},
          {"satinalma", onekli(etiketler, "Satınalma kalemi", "Purchased item")},
          {"fabtrack_unite", weld ? weld->satirlar.size() : 0},
          {"fabtrack_kg", num::round(weld_kg, 1)},
          {"kesim_hata", seviyeli(kesim, "HATA")},
          {"kesim_uyari", seviyeli(kesim, "UYARI")},
          {"uyari_tur", std::move(uyari_tur)}};
}

std::vector<std::string> farklar(const Json& taban, const Json& son) {
  const auto bos = [](const Json& ozet) { return ozet.is_null() || ozet.empty(); };
  // With nothing to compare against, a first analysis reports no changes instead of listing every
  // member as new.
  if (bos(taban) || bos(son)) return {};
  // The union of both sides' names, so a member that only one summary has is looked at too; the
  // set also gives the lines a fixed, sorted order.
  std::set<std::string> adlar;
  for (const Json* ozet : {&taban, &son}) {
    for (const auto& [ad, _] : ozet->items()) adlar.insert(ad);
  }
  std::vector<std::string> satirlar;
  for (const std::string& ad : adlar) {
    const Json& a = json::get(taban, ad);
    const Json& b = json::get(son, ad);
    // Exact equality covers every type, and the tolerance then forgives small numeric drift. A
    // change of `kalem` from 12 to 14 passes neither test and gives "kalem: 12 → 14".
    if (esit(a, b) || yakin(a, b)) continue;
    satirlar.push_back(ad + ": " + metin(a) + " → " + metin(b));
  }
  return satirlar;
}

}  // namespace morvel::derlem
