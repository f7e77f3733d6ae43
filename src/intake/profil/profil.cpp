// Builds a profile from its document, and applies it to the cells of single rows.
#include "intake/profil/profil.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/number.h"
#include "base/text.h"

namespace morvel::profil {
namespace {

// Turns a profile's JSON document into typed settings with compiled patterns, then uses them to
// interpret the cells of single rows. The constructor does the reading once, through the small
// readers below, which put a default in place of many absent or null keys. The const methods
// afterwards only consult those fields: they give a row's level, unit and category, and tell
// whether a part is bought, assembled or cut from raw material. Faults in the rule lists wait
// until the rule is used, while other faults stop the construction.
constexpr char VARSAYILAN_SEVIYE_DESENI[] = R"(^\.*(\d+)$)";
constexpr char VARSAYILAN_LEVHA_ADI[] = "Metal plate EN 10029-{kalinlik} - {kalite}";
constexpr char VARSAYILAN_CUBUK_ADI[] = "{tip} {kesit} - {kalite}";

// Used only when the profile names no category. The patterns are anchored, so "Kaufteil" is
// SATINALMA but "Zukauf" gets no class.
constexpr std::pair<std::string_view, std::string_view> VARSAYILAN_KATEGORI[] = {
    {"URETIM", "^(make|fertig|üretim|uretim|fabriqu|manufactur)"},
    {"SATINALMA", "^(buy|kauf|satın|satin|achet|purchas)"},
};

constexpr std::pair<std::string_view, SeviyeTuru> SEVIYE_TURLERI[] = {
    {"girinti", SeviyeTuru::girinti},
    {"duz", SeviyeTuru::duz},
    {"ebeveyn", SeviyeTuru::ebeveyn},
};

// "desen" is missing from the table because it is the fallback, for an absent key as well as for
// an unknown word.
SeviyeTuru seviye_turu_oku(const Json& veri) {
  const std::string sozcuk = json::if_not_null(veri, "seviye_turu").text_or("desen");
  for (const auto& [ad, tur] : SEVIYE_TURLERI) {
    if (ad == sozcuk) return tur;
  }
  return SeviyeTuru::desen;
}

std::vector<std::string> metinler(const Json& kayit, std::string_view anahtar) {
  return json::to_texts(json::if_not_null(kayit, anahtar).value_or(json::empty_list()));
}

MetinEslemi metin_eslemi(const Json& kayit, std::string_view anahtar) {
  MetinEslemi eslem;
  for (const auto& [ad, deger] : json::if_truthy(kayit, anahtar).object().items()) {
    // A null counts as not given, so a later look-up of that key falls back to its default.
    if (!deger.is_null()) eslem.set(ad, json::to_text(deger));
  }
  return eslem;
}

// Built at once, without `Ertelenmis`, so a fault in one of these patterns keeps the whole profile
// from being built.
std::vector<Regex> desenler(const Json& kayit, std::string_view anahtar) {
  std::vector<Regex> derlenmis;
  for (const std::string& desen : metinler(kayit, anahtar)) derlenmis.emplace_back(desen, Regex::kIgnoreCase);
  return derlenmis;
}

// The default number format differs by caller: "de" for spreadsheets, "en" for PDF lists.
Duzen duzen(const Json& blok, std::string_view varsayilan_bicim) {
  return {metinler(blok, "tanima"), metin_eslemi(blok, "esanlam"),
          json::if_not_null(blok, "sayi_bicimi").text_or(varsayilan_bicim)};
}

ExcelDuzeni excel_duzeni(const Json& blok) {
  ExcelDuzeni excel{duzen(blok, "de"), metin_eslemi(blok, "kolonlar"), json::if_truthy(blok, "sayfa").text_or("")};
  // A draft copies header cells with their stray blanks, but a file's headers are compared without them.
  for (std::string& baslik : excel.tanima) baslik = text::trim(baslik);
  for (auto& [alan, baslik] : excel.kolonlar) baslik = text::trim(baslik);
  return excel;
}

PdfDuzeni pdf_duzeni(const Json& blok) {
  OrderedMap<std::string, Bant> kolonlar;
  for (const auto& [alan, bant] : json::if_truthy(blok, "kolonlar").object().items()) {
    // A band is written as a pair, left edge first: [300, 340] gives sol 300 and sag 340.
    kolonlar.set(alan, {json::to_real(json::item(bant, 0)), json::to_real(json::item(bant, 1))});
  }
  return {duzen(blok, "en"), std::move(kolonlar), json::if_not_null(blok, "baslik_alt").real(),
          json::if_not_null(blok, "altbilgi_ust").real()};
}

std::set<std::string> hammadde_birimleri(const Json& siniflama) {
  // Only an absent or null list brings the defaults; an empty list means that no unit counts. The
  // units are raised to upper case because `birim` returns unmapped units that way.
  if (!json::if_not_null(siniflama, "hammadde_birimler")) return {"M2", "M", "KG"};
  std::set<std::string> birimler;
  for (const std::string& birim : metinler(siniflama, "hammadde_birimler")) birimler.insert(text::upper(birim));
  return birimler;
}

OrderedMap<std::string, std::vector<Regex>> kategoriler(const Json& siniflama) {
  OrderedMap<std::string, std::vector<Regex>> sonuc;
  const Json& verilen = json::if_truthy(siniflama, "kategori").object();
  for (const std::string& sinif : json::keys(verilen)) sonuc.set(sinif, desenler(verilen, sinif));
  // The profile's categories replace the defaults rather than adding to them: one that names only
  // MONTAJ no longer knows URETIM or SATINALMA.
  if (!sonuc.empty()) return sonuc;
  for (const auto& [sinif, desen] : VARSAYILAN_KATEGORI) sonuc[sinif].emplace_back(desen, Regex::kIgnoreCase);
  return sonuc;
}

TuretmeKurali turetme_kurali(const Json& kural) {
  // Exactly "M" makes a bar rule; another unit, or none, makes a plate rule. This also selects the
  // default kind and name template.
  const bool cubuk = json::get(kural, "birim") == "M";
  const auto kalite_deseni = json::if_truthy(kural, "kalite_deseni").text();
  return {
      .desen = Regex(json::text(kural, "desen")),
      .kalite_deseni = kalite_deseni ? std::optional(Regex(*kalite_deseni)) : std::nullopt,
      .cubuk = cubuk,
      .tur = json::if_not_null(kural, "tur").text_or(cubuk ? "Profil" : "Sac"),
      .yogunluk_kg_dm3 = json::if_present(kural, "yogunluk_kg_dm3").real(),
      .ad_kalibi = json::if_not_null(kural, "ad_kalibi").text_or(cubuk ? VARSAYILAN_CUBUK_ADI : VARSAYILAN_LEVHA_ADI),
  };
}

// Case matters in this pattern and in those of `turetme_kurali`, unlike in `baglanti_turu`.
MalzemeDeseni malzeme_deseni(const Json& kural) {
  return {Regex(json::text(kural, "desen")), json::text(kural, "tur")};
}

BaglantiTuru baglanti_turu(const Json& kural) {
  return {Regex(json::text(kural, "desen"), Regex::kIgnoreCase), json::text(kural, "tur"), json::text(kural, "tip")};
}

template <class Kural>
std::vector<Ertelenmis<Kural>> kurallar(const Json& veri, std::string_view anahtar, Kural (*kur)(const Json&)) {
  std::vector<Ertelenmis<Kural>> liste;
  // The lambda may capture by reference because `Ertelenmis` calls it inside its constructor and
  // does not keep it.
  for (const Json& kural : json::if_truthy(veri, anahtar).list()) liste.emplace_back([&] { return kur(kural); });
  return liste;
}

bool biri_bulur(const std::vector<Regex>& desenler, std::string_view metin) {
  return std::ranges::any_of(desenler, [&](const Regex& desen) { return desen.contains(metin); });
}

/// `yazilan` counted from the root. Saturates, so that an absurd level is refused by the tree rather than wrapping.
int kokten_say(std::int64_t yazilan, int kok_seviyesi) {
  using Sinir = std::numeric_limits<int>;
  const auto sinirla = [](std::int64_t deger) { return std::clamp<std::int64_t>(deger, Sinir::min(), Sinir::max()); };
  // The inner clamp keeps the subtraction from overflowing 64 bits. With a root level of -1, a
  // huge level becomes 2147483647, then 2147483648, and the outer clamp brings it back into int.
  return static_cast<int>(sinirla(sinirla(yazilan) - kok_seviyesi));
}

std::int64_t seviye_sayisi(const std::string& rakamlar) {
  if (const auto deger = num::parse_int64(rakamlar)) return *deger;
  // Digits too long for 64 bits become the maximum, which `kokten_say` then saturates. A profile's
  // own pattern may capture something other than digits; that is left to `to_int64`.
  return text::all_digits(rakamlar) ? std::numeric_limits<std::int64_t>::max() : num::to_int64(rakamlar);
}

}  // namespace

Match TuretmeKurali::eslestir(std::string_view ad, std::string_view malzeme) const {
  Match eslesme = desen.search(ad);
  // The material is trimmed so that a grade pattern anchored with ^ still fits " S355". A rule
  // without a grade pattern accepts any material.
  if (eslesme && kalite_deseni && !kalite_deseni->contains(text::trim_view(malzeme))) return {};
  return eslesme;
}

// The level pattern is compiled even for a profile whose level type does not use it. The document
// is copied into shared constant storage, so later changes to `veri` do not reach the profile.
Profil::Profil(const Json& veri)
    : ad(json::text(json::as_object(veri), "ad")),
      excel(excel_duzeni(json::get(veri, "excel"))),
      pdf(pdf_duzeni(json::get(veri, "pdf"))),
      seviye_deseni(json::if_not_null(veri, "seviye_deseni").text_or(VARSAYILAN_SEVIYE_DESENI)),
      seviye_turu(seviye_turu_oku(veri)),
      kok_seviyesi(json::if_present(veri, "kok_seviyesi").integer_or(0)),
      girinti_adim(json::if_present(veri, "girinti_adim").integer_or(1)),
      kok_tanim(metin_eslemi(veri, "kok")),
      hammadde_turetme(kurallar(veri, "hammadde_turetme", turetme_kurali)),
      malzeme_desenleri(kurallar(veri, "malzeme_desenleri", malzeme_deseni)),
      baglanti_turleri(kurallar(veri, "baglanti_turleri", baglanti_turu)),
      cizim_kaliplari(metin_eslemi(veri, "cizim_kaliplari")),
      veri_(std::make_shared<const Json>(veri)) {
  // Keys are raised to upper case because `birim` does the same to the cell: "Stk" is looked up as
  // "STK".
  for (const auto& [yazilan, birim] : metin_eslemi(veri, "birimler")) birimler.set(text::upper(yazilan), birim);

  const Json& siniflama = json::get(veri, "siniflama");
  hammadde_birimler = hammadde_birimleri(siniflama);
  satinalma_desenler = desenler(siniflama, "satinalma_desenler");
  satinalma_malzeme_desenleri = desenler(siniflama, "satinalma_malzeme_desenleri");
  montaj_desenleri = desenler(siniflama, "montaj_desenleri");
  for (std::string& tip : metinler(siniflama, "uretim_dokuman_tipleri")) uretim_dokuman_tipleri.insert(std::move(tip));
  uretim_cizim_no = json::flag(siniflama, "uretim_cizim_no");
  kategori_desenleri = kategoriler(siniflama);
}

std::optional<int> Profil::seviye(const Cell& metin) const {
  // Only the right side is trimmed, since leading blanks carry the level in an indented list.
  const std::string yazilan = text::trim_right(metin.text_or_empty());
  if (yazilan.empty()) return std::nullopt;
  // Any text marks the row as an item. The root level is not subtracted here.
  if (seviye_turu == SeviyeTuru::duz || seviye_turu == SeviyeTuru::ebeveyn) return 1;

  if (seviye_turu == SeviyeTuru::girinti) {
    static const Regex GIRINTI(R"(^([.\-\s]*)(\S.*)$)");
    const Match eslesme = GIRINTI.match(yazilan);
    if (!eslesme) return std::nullopt;
    // Characters are counted, not bytes. With a step of 2, four or five leading blanks give 4 / 2
    // + 1 = 3, and no indent gives 1, before the root level is taken off. The lower bound of 1
    // prevents a division by zero.
    return kokten_say(std::ssize(text::code_points(eslesme[1])) / std::max(girinti_adim, 1) + 1, kok_seviyesi);
  }

  // With the default pattern "..2" gives 2, or 1 when the root level is 1. "2.0" does not match it
  // and so has no level, which is why a draft for such lists brings its own pattern.
  const Match eslesme = seviye_deseni.match(text::trim_view(yazilan));
  if (!eslesme) return std::nullopt;
  return kokten_say(seviye_sayisi(eslesme[1]), kok_seviyesi);
}

std::string Profil::birim(const Cell& metin) const {
  const std::string yazilan = text::upper(text::trim_view(metin.text_or_empty()));
  return birimler.value_or(yazilan, yazilan);
}

std::optional<std::string> Profil::kategori_sinifi(std::string_view kategori) const {
  if (kategori.empty()) return std::nullopt;
  // The first class with a hit wins, so order matters: with the draft's words, "purchased
  // assembly" fits both SATINALMA and MONTAJ.
  for (const auto& [sinif, sinif_desenleri] : kategori_desenleri) {
    if (biri_bulur(sinif_desenleri, kategori)) return sinif;
  }
  return std::nullopt;
}

bool Profil::hammadde_kesimi_mi(std::string_view parca_adi, std::string_view malzeme) const {
  // Using a rule raises its deferred fault here. The search ends at the first hit, so a faulty
  // rule behind it stays silent.
  return std::ranges::any_of(hammadde_turetme,
                             [&](const auto& kural) { return static_cast<bool>(kural->eslestir(parca_adi, malzeme)); });
}

bool Profil::satinalma_mi(std::string_view parca_adi, std::string_view malzeme) const {
  return biri_bulur(satinalma_desenler, parca_adi) || biri_bulur(satinalma_malzeme_desenleri, malzeme);
}

bool Profil::montaj_mi(std::string_view parca_adi) const { return biri_bulur(montaj_desenleri, parca_adi); }

// The shop's settings win key by key over a copy of the profile's: {a: 1, b: 2} with {b: 3} gives
// {a: 1, b: 3}. A null or empty `dukkan` changes nothing.
Json Profil::hammadde_ayari(const Json& dukkan) const {
  Json ayar = json::if_present(veri(), "hammadde_ayarlari").object();
  if (json::truthy(dukkan)) ayar.update(json::as_object(dukkan));
  return ayar;
}

}  // namespace morvel::profil
