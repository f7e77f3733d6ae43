// What the archive tells of its projects: the previous revision, the table, the customers, the lessons of actual
// figures and the dashboard.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/clock.h"
#include "base/number.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "projects/projeler/projeler.h"

namespace morvel::projeler {
namespace {

constexpr char MUSTERISIZ[] = "(müşteri girilmedi)";
/// The heaviest recent projects on the dashboard.
constexpr std::size_t EN_BUYUK = 6;
constexpr std::array<std::string_view, 12> BUYUK_ALANLAR{
    "id", "objekt_id", "rev", "ad", "musteri", "net_kg", "uretim_kg", "adam_gun", "teklif", "para", "durum", "dosya"};

/// Present, and neither null, false, zero, empty text nor an empty list or map.
bool verili(const Json* deger) {
  // The type is asked before each get, as reading a JSON value as the wrong type throws.
  if (!deger || deger->is_null()) return false;
  if (deger->is_boolean()) return deger->get<bool>();
  if (deger->is_number()) return deger->get<double>() != 0;
  if (deger->is_string() || deger->is_array() || deger->is_object()) return !deger->empty();
  return true;
}
bool verili(const Json& kayit, std::string_view alan) { return verili(json::find(kayit, alan)); }

/// A given number; a text that reads as one counts, NaN never does.
double sayisi(const Json& kayit, std::string_view alan) {
  if (!verili(kayit, alan)) return 0;
  const std::optional<double> deger = sayi(to_cell(json::get(kayit, alan)));
  return deger && std::isfinite(*deger) ? *deger : 0;
}

// Anything but text reads as empty, so a null or a number in a text field compares as "" and does
// not throw.
std::string metni(const Json& kayit, std::string_view alan) {
  const Json& deger = json::get(kayit, alan);
  return deger.is_string() ? deger.get<std::string>() : "";
}

bool kazanildi(const std::string& durum) { return std::ranges::find(KAZANILAN, durum) != KAZANILAN.end(); }

/// The state, "analiz" when the record has none.
std::string durumu(const Json& kayit) {
  const Json* durum = json::find(kayit, "durum");
  // A state that is not text gives "", which matches no step of the funnel; only a missing one
  // counts as "analiz".
  return !durum ? "analiz" : durum->is_string() ? durum->get<std::string>() : "";
}

/// Only analysed: a record without a state is counted as quoted, though the funnel has it as analysed.
bool yalniz_analiz(const Json& kayit) { return metni(kayit, "durum") == "analiz"; }

// The day of the first recording, or of the last change where that is missing: the first 10
// characters of the ISO time, as in YYYY-MM-DD.
std::string tarihi(const Json& kayit) {
  for (const char* alan : {"tarih", "guncelleme"}) {
    if (verili(kayit, alan)) return metni(kayit, alan).substr(0, 10);
  }
  return "";
}

/// A sum over nothing stays the whole number 0.
Json yuvarla(double deger, int basamak) {
  if (deger == 0) return 0;
  return num::round(deger, basamak);
}

// The workload of a set of records. Missing figures add 0, but "proje" counts the record all the
// same. Rounding comes after the sum, so small shares are not lost one by one.
Json yuk(const std::vector<const Json*>& kayitlar) {
  double kalem = 0, net = 0, uretim = 0, gun = 0, teklif = 0;
  for (const Json* k : kayitlar) {
    kalem += sayisi(*k, "kalem");
    net += sayisi(*k, "net_kg");
    uretim += sayisi(*k, "uretim_kg");
    gun += sayisi(*k, "adam_gun");
    teklif += sayisi(*k, "teklif");
  }
  return {{"proje", kayitlar.size()},        {"kalem", yuvarla(kalem, 9)},  {"net_kg", yuvarla(net, 1)},
          {"uretim_kg", yuvarla(uretim, 1)}, {"adam_gun", yuvarla(gun, 1)}, {"teklif", yuvarla(teklif, 2)}};
}

// The production weight where it is given and not zero, else the net weight: 0 and 850 give 850.
double agirligi(const Json& kayit) {
  return verili(kayit, "uretim_kg") ? sayisi(kayit, "uretim_kg") : sayisi(kayit, "net_kg");
}

// The currency that most quoted records use, for the one currency label of the dashboard. "EUR"
// when no record has a quotation.
std::string para_birimi(const Json& kayitlar) {
  OrderedMap<std::string, int> sayilar;
  for (const Json& k : kayitlar) {
    if (verili(k, "teklif")) ++sayilar[metni(k, "para")];
  }
  std::string en_cok = "EUR";
  int azami = 0;
  for (const auto& [para, sayi] : sayilar) {
    // Strictly greater, so on a tie the currency met first stays.
    if (sayi > azami) std::tie(en_cok, azami) = std::tuple(para, sayi);
  }
  return en_cok;
}

// Twelve entries from the oldest month to the current one. A month without records is there with
// zeros, so the series has no gaps.
Json aylar(const Json& kayitlar, const Date& bugun) {
  Json sonuc = Json::array();
  for (int i = 11; i >= 0; --i) {
    // In month 3 with i = 11 this gives -8, which becomes month 4 of the year before.
    int yil = bugun.year, ay = bugun.month - i;
    while (ay <= 0) ay += 12, --yil;
    const std::string anahtar = fmt::format("{:04}-{:02}", yil, ay);
    int sayi = 0;
    double teklif = 0, kazanilan = 0;
    for (const Json& k : kayitlar) {
      // Compares the YYYY-MM part. A record without a date gives "" and falls in no month.
      if (tarihi(k).substr(0, 7) != anahtar) continue;
      ++sayi;
      // The won amount is a part of the quoted one: a won record adds to both sums.
      if (!yalniz_analiz(k)) teklif += sayisi(k, "teklif");
      if (kazanildi(durumu(k))) kazanilan += sayisi(k, "teklif");
    }
    sonuc.push_back(
        {{"ay", anahtar}, {"analiz", sayi}, {"teklif", yuvarla(teklif, 2)}, {"kazanilan", yuvarla(kazanilan, 2)}});
  }
  return sonuc;
}

// Adds up the material lists of all projects not lost, one entry for each material. `projeli` is
// only ever incremented, so the caller has to start it at 0.
Json malzeme_karisimi(const Json& kayitlar, int& projeli) {
  OrderedMap<std::string, Json> girdiler;
  for (const Json& k : kayitlar) {
    if (durumu(k) == "kaybedildi" || !verili(k, "malzeme") || !json::get(k, "malzeme").is_array()) continue;
    ++projeli;
    // The amounts in a list are multiplied by the number of pieces, and a missing or zero number
    // counts as 1: 2.5 with `adet` 4 adds 10.
    const double adet = verili(k, "adet") ? json::to_real(json::get(k, "adet")) : 1;
    for (const Json& satir : json::get(k, "malzeme")) {
      // Lines are merged by code, or by name when they have none.
      const std::string anahtar = verili(satir, "kod") ? json::to_text(json::get(satir, "kod")) : metni(satir, "ad");
      // The first line met under a key settles the code, name, unit and kind shown; later ones add
      // only to the amounts.
      Json& girdi = girdiler
                        .try_emplace(anahtar, Json{{"kod", json::get(satir, "kod")},
                                                   {"ad", json::get(satir, "ad")},
                                                   {"birim", json::get(satir, "birim")},
                                                   {"tur", json::get(satir, "tur")},
                                                   {"miktar", 0.0},
                                                   {"proje", 0}})
                        .first->second;
      const double miktar = verili(satir, "miktar") ? json::to_real(json::get(satir, "miktar")) : 0;
      girdi["miktar"] = girdi["miktar"].get<double>() + miktar * adet;
      girdi["proje"] = girdi["proje"].get<int>() + 1;
    }
  }
  std::vector<Json> liste;
  for (auto& [_, girdi] : girdiler) {
    // Rounded once the sums are complete, and before the sort, which thus orders by the numbers
    // shown.
    girdi["miktar"] = num::round(girdi["miktar"].get<double>(), 1);
    liste.push_back(std::move(girdi));
  }
  // Amounts in different units do not compare, so kilograms come first: 5 kg stands before 900 m.
  // Within each group the larger amount leads, and equal ones keep the order they were met in.
  std::ranges::stable_sort(liste, [](const Json& a, const Json& b) {
    const bool ka = a["birim"] == "kg", kb = b["birim"] == "kg";
    if (ka != kb) return ka;
    return a["miktar"].get<double>() > b["miktar"].get<double>();
  });
  return liste;
}

}  // namespace

// Narrows in two steps: records of the root from other existing files, then those of another
// revision. If the second step leaves none, the first set is used.
std::optional<Json> onceki_revizyon(std::string_view objekt_id, std::string_view rev, std::string_view dosya) {
  const Json kayitlar = yukle();
  std::vector<const Json*> adaylar;
  for (const Json& k : kayitlar) {
    // The disk is asked last, so only files of the same root are looked up.
    if (metni(k, "objekt_id") == objekt_id && metni(k, "dosya") != dosya && os::exists(os::to_path(metni(k, "dosya"))))
      adaylar.push_back(&k);
  }
  std::vector<const Json*> baska_rev;
  std::ranges::copy_if(adaylar, std::back_inserter(baska_rev), [&](const Json* k) { return metni(*k, "rev") != rev; });
  const std::vector<const Json*>& kalan = baska_rev.empty() ? adaylar : baska_rev;
  const Json* en_yeni = nullptr;
  for (const Json* k : kalan) {
    // ISO times compare as text. On a tie the record that stands first in the archive stays.
    if (!en_yeni || metni(*k, "guncelleme") > metni(*en_yeni, "guncelleme")) en_yeni = k;
  }
  return en_yeni ? std::optional(*en_yeni) : std::nullopt;
}

Json ozet_tablosu() {
  Json kayitlar = yukle();
  std::vector<Json> liste(kayitlar.begin(), kayitlar.end());
  // The sort is stable, so records of the same time keep their order in the archive.
  std::ranges::stable_sort(liste, std::greater{}, [](const Json& k) { return metni(k, "guncelleme"); });
  return liste;
}

std::vector<Row> musteri_ozeti() {
  // The slots are: 0 projects, 1 won, 2 lost, 3 quoted amount, 4 won amount, 5 net weight. Counts
  // are held as doubles too and turned back into whole numbers in the rows.
  OrderedMap<std::string, std::array<double, 6>> musteriler;
  for (const Json& k : yukle()) {
    const std::string musteri = verili(k, "musteri") ? metni(k, "musteri") : MUSTERISIZ;
    // The second test catches a customer that is present but not text, which metni reads as empty.
    std::array<double, 6>& s = musteriler[musteri.empty() ? MUSTERISIZ : musteri];
    const double teklif = sayisi(k, "teklif");
    s[0] += 1;
    if (kazanildi(durumu(k))) s[1] += 1, s[4] += teklif;
    if (durumu(k) == "kaybedildi") s[2] += 1;
    s[3] += teklif;
    s[5] += sayisi(k, "net_kg");
  }
  std::vector<Row> satirlar;
  for (const auto& [musteri, s] : musteriler) {
    satirlar.push_back({musteri, static_cast<int>(s[0]), static_cast<int>(s[1]), static_cast<int>(s[2]),
                        num::round(s[3], 2), num::round(s[4], 2), num::round(s[5], 1)});
  }
  return satirlar;
}

// Writes all fields of GERCEK_ALANLAR each time, so one that is not given is cleared and not kept
// from before. Keys outside that list are dropped.
std::optional<Json> gercek_kaydet(std::string_view pid, const Json& gercek) {
  Json degerler = Json::object();
  for (const std::string_view alan : GERCEK_ALANLAR) {
    const Json* deger = json::find(gercek, alan);
    // The two text fields are trimmed and become "" when not given. A value that is not text is
    // kept if it holds something.
    if (alan == "teslim_tarihi" || alan == "not") {
      degerler[alan] = deger && deger->is_string() ? Json(text::trim(deger->get<std::string>()))
                       : verili(deger)             ? *deger
                                                   : Json("");
    } else {
      // A text that is not a number ends as null and raises no error.
      const std::optional<double> sayi_ = deger ? sayi(to_cell(*deger)) : std::nullopt;
      degerler[alan] = sayi_ ? Json(*sayi_) : Json();
    }
  }
  // Going through guncelle means that the record's `guncelleme` is renewed and its state checked
  // as well.
  return guncelle(pid, {{"gercek", std::move(degerler)}});
}

Json ogrenilen_katsayilar() {
  double w1 = 0, gun = 0, w2 = 0, saat = 0;
  std::vector<double> fireler;
  Json sapmalar = Json::array();
  int proje = 0;
  for (const Json& p : yukle()) {
    const Json g = verili(p, "gercek") ? json::get(p, "gercek") : Json::object();
    // A project teaches something only if one of these four actuals is given and not zero; the
    // others do not count towards "proje".
    if (!verili(g, "adam_gun") && !verili(g, "kaynak_saat") && !verili(g, "fire_orani") && !verili(g, "toplam_maliyet"))
      continue;
    ++proje;
    const double kg = agirligi(p);
    // Weight and time are added together or not at all, so both sums are over the same projects.
    // The result is a ratio of sums: 1000 kg in 10 days and 3000 kg in 20 give 133.3, not the 125
    // that averaging 100 and 150 would.
    if (verili(g, "adam_gun") && kg != 0) w1 += kg, gun += sayisi(g, "adam_gun");
    if (verili(g, "kaynak_saat") && kg != 0) w2 += kg, saat += sayisi(g, "kaynak_saat");
    // Here a zero counts, as a job without scrap is a real result: 0 and 6 average to 3.
    if (const Json* fire = json::find(g, "fire_orani"); fire && fire->is_number())
      fireler.push_back(fire->get<double>());
    // Positive means dearer than estimated: 12000 against an estimate of 10000 gives 20.
    if (verili(g, "toplam_maliyet") && verili(p, "maliyet")) {
      const double tahmin = sayisi(p, "maliyet"), gercek = sayisi(g, "toplam_maliyet");
      sapmalar.push_back({json::get(p, "objekt_id"), json::find(p, "rev") ? json::get(p, "rev") : Json(""),
                          json::get(p, "maliyet"), json::get(g, "toplam_maliyet"),
                          num::round((gercek - tahmin) / tahmin * 100, 1), json::get(p, "adam_gun"),
                          json::get(g, "adam_gun")});
    }
  }
  // Null when there is nothing to divide by, so that no data does not look like a rate of 0.
  const auto oran = [](double pay, double payda) { return payda != 0 ? Json(num::round(pay / payda, 1)) : Json(); };
  double sapma_toplami = 0;
  // Cell 4 of a row is the deviation, so the order of the cells above matters here. Each project
  // weighs the same, whatever its cost.
  for (const Json& satir : sapmalar) sapma_toplami += satir[4].get<double>();
  double fire_toplami = 0;
  for (const double fire : fireler) fire_toplami += fire;
  // `sapmalar` is moved in the last entry because the entry before it still needs its size, and a
  // braced list is evaluated in order.
  return {{"proje", proje},
          {"kg_gun", oran(w1, gun)},
          {"kaynak_kg_saat", oran(w2, saat)},
          {"fire_orani", oran(fire_toplami, static_cast<double>(fireler.size()))},
          {"maliyet_sapma", oran(sapma_toplami, static_cast<double>(sapmalar.size()))},
          {"sapma_listesi", std::move(sapmalar)}};
}

// Gathers the whole dashboard from one time `an`, so the months and both windows end on the same
// day. A caller that gives `simdi` gets a fixed day to count from.
Json panel_verisi(std::optional<DateTime> simdi) {
  const DateTime an = simdi.value_or(clock::now());
  const Json kayitlar = yukle();
  Json huni = Json::object();
  for (const std::string_view durum : DURUMLAR) {
    // Each state gets its entry even when the count is 0, so the reads by name below find a
    // number.
    huni[durum] = std::ranges::count_if(kayitlar, [&](const Json& k) { return durumu(k) == durum; });
  }
  const int acik_teklif = huni["teklif"].get<int>();
  int kazanilan = 0;
  for (const std::string_view durum : KAZANILAN) kazanilan += huni[durum].get<int>();
  // Only decided projects count for the win rate: 3 won and 1 lost give 75, however many
  // quotations are open.
  const int karar = kazanilan + huni["kaybedildi"].get<int>();

  double teklif_toplam = 0, kazanilan_tutar = 0;
  for (const Json& k : kayitlar) {
    if (verili(k, "teklif") && !yalniz_analiz(k)) teklif_toplam += sayisi(k, "teklif");
    if (kazanildi(durumu(k))) kazanilan_tutar += sayisi(k, "teklif");
  }
  // The records from `gun` days ago on, that day included. The pointers lead into `kayitlar`,
  // which therefore has to stay unchanged while they are used.
  const auto pencere = [&](int gun) {
    const std::string sinir = an.date.plus_days(-gun).iso();
    std::vector<const Json*> icindekiler;
    for (const Json& k : kayitlar) {
      if (!tarihi(k).empty() && tarihi(k) >= sinir) icindekiler.push_back(&k);
    }
    return icindekiler;
  };
  std::vector<const Json*> son90 = pencere(90);
  // Heaviest first by agirligi, so a project with only a net weight can still take a place.
  std::ranges::stable_sort(son90, std::greater{}, [](const Json* k) { return agirligi(*k); });
  Json en_buyuk = Json::array();
  for (std::size_t i = 0; i < std::min(son90.size(), EN_BUYUK); ++i) {
    Json girdi = Json::object();
    for (const std::string_view alan : BUYUK_ALANLAR) girdi[alan] = json::get(*son90[i], alan);
    en_buyuk.push_back(std::move(girdi));
  }
  Json musteriler = Json::array();
  for (const Row& satir : musteri_ozeti()) musteriler.push_back(Json(satir));
  // Filled by the call below, which is a statement of its own so that the count is ready before
  // the result is put together.
  int malzemeli = 0;
  Json malzeme = malzeme_karisimi(kayitlar, malzemeli);
  // `huni` is moved here, so the numbers drawn from it were copied out above. The win rate is null
  // while nothing is decided.
  return {{"ok", true},
          {"toplam", kayitlar.size()},
          {"huni", std::move(huni)},
          {"kazanma_orani", karar ? Json(num::round_int(100.0 * kazanilan / karar)) : Json()},
          {"acik_teklif", acik_teklif},
          {"para", para_birimi(kayitlar)},
          {"teklif_toplam", yuvarla(teklif_toplam, 2)},
          {"kazanilan_tutar", yuvarla(kazanilan_tutar, 2)},
          {"aylar", aylar(kayitlar, an.date)},
          {"yuk30", yuk(pencere(30))},
          {"yuk90", yuk(pencere(90))},
          {"en_buyuk", std::move(en_buyuk)},
          {"musteriler", std::move(musteriler)},
          {"malzeme", std::move(malzeme)},
          {"malzemeli_proje", malzemeli}};
}

}  // namespace morvel::projeler
