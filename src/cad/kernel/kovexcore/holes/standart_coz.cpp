// Checking a request against the fastener tables, and naming the result.
#include "cad/kernel/kovexcore/holes/standart_coz.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/text.h"

namespace morvel::kovexcore {
namespace {

/// The four forms of a designation: "ISO 7089 10", "DIN 127 B10", "ISO 4017 M10×50" and "ISO 4032 M10".
enum class AdBicimi { pul, yayli, boyutlu, boyutsuz };

// `katalog_turu` sends these strings out as "ad_bicim". A form without a pair here would be
// written as the first one, "pul", with no error.
NLOHMANN_JSON_SERIALIZE_ENUM(AdBicimi, {{AdBicimi::pul, "pul"},
                                        {AdBicimi::yayli, "yayli"},
                                        {AdBicimi::boyutlu, "boyutlu"},
                                        {AdBicimi::boyutsuz, "boyutsuz"}})

AdBicimi ad_bicimi(const StandartTuru& tur) {
  // The kind is tested before the category, or a spring washer filed under washers would get the
  // form with a space before its size.
  if (tur.tip == StandartTip::yayli) return AdBicimi::yayli;
  if (tur.kat == StandartKategori::pul) return AdBicimi::pul;
  return tur.boylu() ? AdBicimi::boyutlu : AdBicimi::boyutsuz;
}

const StandartTuru& tur_oku(Deger oz) {
  if (const StandartTuru* tur = std_tur_bul(oz["tip"].metin())) return *tur;
  throw KovexHata("Standart parça tipi seçilmeli: {}", text::join(STD_TUR, ", ", std::mem_fn(&StandartTuru::anahtar)));
}

std::vector<double> olcu_bul(const StandartTuru& tur, const MetrikBoyut& boyut) {
  const OlcuSatiri* satir = tur.satir(boyut.ad);
  if (!satir) {
    throw KovexHata("{} için {} boyutu standartta yok; geçerli boyutlar: {}", tur.tr, boyut.ad,
                    text::join(tur.tablo, ", ", std::mem_fn(&OlcuSatiri::boyut)));
  }
  // Copies only as many values as the kind has names, so that a position in `alan` is also the
  // position in `olcu`.
  return {satir->olcu.begin(), satir->olcu.begin() + tur.alan.size()};
}

// Asks the same function that `std_ince_hatve` checks with, so the message lists no size that
// would be refused again.
std::string ince_disli_boyutlar() {
  std::vector<std::string_view> adlar;
  for (const MetrikBoyut& boyut : METRIK_DIS) {
    if (!std_ince_hatveler(boyut).empty()) adlar.push_back(boyut.ad);
  }
  return text::join(adlar, ", ");
}

double std_ince_hatve(const StandartTuru& tur, const MetrikBoyut& boyut, Deger oz) {
  if (!tur.ince) throw KovexHata("{} için ince diş seçeneği yok (yalnız cıvata, imbus ve altı köşe somun)", tur.tr);
  const std::vector<double> secenekler = std_ince_hatveler(boyut);
  if (secenekler.empty()) {
    throw KovexHata("{} için ince diş hatvesi tanımlı değil; ince dişli boyutlar: {}", boyut.ad, ince_disli_boyutlar());
  }
  const Deger istenen = oz.belirli("hatve");
  // The first pitch listed for the size is the default. The list is not empty at this point.
  if (!istenen.var() || istenen == "") return secenekler.front();
  const double hatve = istenen.sayi();
  // The comparison is exact, so a pitch has to be given just as the table has it: 1.2 does not
  // pass for 1.25.
  if (std::ranges::count(secenekler, hatve) != 0) return hatve;
  throw KovexHata("{} için ince hatve {:g} geçersiz; seçenekler: {:g}", boyut.ad, hatve, fmt::join(secenekler, ", "));
}

double boy_oku(const StandartTuru& tur, const MetrikBoyut& boyut, Deger oz) {
  const std::string_view parca = tur.kat == StandartKategori::setuskur ? "Parça" : "Cıvata";
  const std::optional<double> boy = json::try_real(oz["boy"].ham());
  if (!boy) throw KovexHata("{} boyu girilmeli (mm)", parca);
  if (std::ranges::count(tur.boylar, *boy) == 0) {
    throw KovexHata("{} boyu {:g} mm standart dizide yok; geçerli boylar: {}", parca, *boy,
                    fmt::join(tur.boylar, ", "));
  }
  // Being in the series is not enough: a length below the nominal diameter is refused, such as 8
  // mm for M10, and so is one above the kind's own limit.
  if (*boy < boyut.d) {
    throw KovexHata("{} {} için {:g} mm boy çok kısa (en az {:g} mm)", boyut.ad, text::lower(parca), *boy, boyut.d);
  }
  if (*boy > tur.ust) throw KovexHata("{} için {:g} mm boy çok uzun (en çok {} mm)", tur.tr, *boy, tur.ust);
  return *boy;
}

std::string standart_no(const StandartTuru& tur, bool ince, Deger oz) {
  const auto secenekler = std_ek_standartlar(tur);
  std::string no(tur.standart);
  // Only a kind with alternatives reads "standart" from the record; for the others the member is
  // ignored.
  if (!secenekler.empty()) {
    no = oz.dolu("standart").metin(no);
    if (std::ranges::count(secenekler, no) == 0) {
      throw KovexHata("Altı köşe cıvata standardı ISO 4014 (kısmi diş) ya da ISO 4017 (tam diş) olmalı");
    }
  }
  // The fine number is looked up from the standard just chosen, so this must come after the
  // choice. A standard without an entry keeps its number for fine threads too.
  const auto ince_no = std::ranges::find(STD_INCE_NO, no, &InceStandart::kaba);
  return ince && ince_no != STD_INCE_NO.end() ? std::string(ince_no->ince) : no;
}

// Needs `standart`, `dis` and, for kinds with a length, `boy` to be set; `value()` throws if the
// length is missing. A fine thread brings its pitch along in `dis`, as in "M10×1.25×50".
std::string kisa_ad(const StandartParca& parca) {
  switch (ad_bicimi(*parca.tur)) {
    case AdBicimi::pul:
      return fmt::format("{} {:g}", parca.standart, parca.d);
    case AdBicimi::yayli:
      return fmt::format("{}{:g}", parca.standart, parca.d);
    case AdBicimi::boyutlu:
      return fmt::format("{} {}×{:g}", parca.standart, parca.dis, parca.boy.value());
    case AdBicimi::boyutsuz:
      break;
  }
  return fmt::format("{} {}", parca.standart, parca.dis);
}

/// Written as customers' parts lists do: no part number of the standard, the letter x and a decimal comma.
std::string uzun_ad(const StandartParca& parca) {
  const StandartTuru& tur = *parca.tur;
  // Cuts the number at its first hyphen, so "ISO 7380-1" would become "ISO 7380"; one without a
  // hyphen stays whole. The plain size is used instead of `dis` because the pitch is added
  // separately: "M10x1,25x50".
  std::string ad = fmt::format("{} {} {}", tur.ic_ad.empty() ? tur.tr : tur.ic_ad,
                               parca.standart.substr(0, parca.standart.find('-')), parca.boyut);
  if (parca.ince) ad += "x" + num::general_comma(parca.hatve);
  if (parca.boy) ad += "x" + num::general(*parca.boy);
  return ad;
}

// Runs over the names, not the values, so it takes both a part's trimmed list and a table row with
// spare columns. `olcu` must have at least as many values as `alan` has names.
Json adli_olculer(const StandartTuru& tur, std::span<const double> olcu) {
  Json olculer = Json::object();
  for (std::size_t sutun = 0; sutun < tur.alan.size(); ++sutun) olculer[tur.alan[sutun]] = olcu[sutun];
  return olculer;
}

Json katalog_boyutu(const StandartTuru& tur, const OlcuSatiri& satir) {
  // Every row of a kind's table must name a size of `METRIK_DIS`; one that does not makes the
  // whole catalogue throw.
  const MetrikBoyut& boyut = metrik_dis(satir.boyut);
  return {{"boyut", boyut.ad},
          {"d", boyut.d},
          {"hatve", boyut.hatve},
          {"olcu", adli_olculer(tur, satir.olcu)},
          {"boylar", std_boy_araligi(tur, boyut)},
          {"ince", tur.ince ? std_ince_hatveler(boyut) : std::vector<double>()}};
}

Json katalog_turu(const StandartTuru& tur) {
  const auto ek_standartlar = std_ek_standartlar(tur);
  Json ince_no = Json::object();
  for (const auto& [kaba, ince] : STD_INCE_NO) {
    // Lists the fine numbers for the kind's own standard and its alternatives, and leaves the
    // object empty for a kind without fine threads.
    if (tur.ince && (kaba == tur.standart || std::ranges::count(ek_standartlar, kaba) != 0)) ince_no[kaba] = ince;
  }
  Json boyutlar = Json::array();
  for (const OlcuSatiri& satir : tur.tablo) boyutlar.push_back(katalog_boyutu(tur, satir));
  // The category found is used at once, so each kind's category needs a row in `STD_KATEGORILER`.
  // "boy_ust" is null for kinds without a length.
  return {{"tip", tur.anahtar},
          {"kategori", std::ranges::find(STD_KATEGORILER, tur.kat, &KategoriAdi::kat)->id},
          {"standart", tur.standart},
          {"ad_tr", tur.tr},
          {"ad_en", tur.en},
          {"alanlar", tur.alan},
          {"boylu", tur.boylu()},
          {"ince", tur.ince},
          {"ad_bicim", ad_bicimi(tur)},
          {"ince_no", ince_no},
          {"boy_dizisi", tur.boylar},
          {"boy_ust", tur.boylu() ? Json(tur.ust) : Json()},
          {"boyutlar", boyutlar},
          {"ek_standart", ek_standartlar}};
}

}  // namespace

// The name's column in the kind's `alan` is the index into this part's `olcu`.
double StandartParca::alan(std::string_view alan_adi) const {
  const auto sutun = std::ranges::find(tur->alan, alan_adi);
  if (sutun == tur->alan.end()) throw InvalidValue("{} için {} ölçüsü yok", tur->tr, alan_adi);
  return olcu.at(sutun - tur->alan.begin());
}

// Spring washers have their thickness under "t", the other washers under "h".
double StandartParca::pul_kalinligi() const { return alan(tur->tip == StandartTip::yayli ? "t" : "h"); }

// The dimensions go out twice: "olcu" is the bare list in column order, "alanlar" the same values
// by name.
void to_json(Json& json, const StandartParca& parca) {
  json = {{"tip", parca.tur->anahtar},
          {"boyut", parca.boyut},
          {"boy", json::or_null(parca.boy)},
          {"standart", parca.standart},
          {"ad", parca.ad},
          {"ic", parca.ic},
          {"d", parca.d},
          {"olcu", parca.olcu},
          {"hatve", parca.hatve},
          {"ince", parca.ince},
          {"dis", parca.dis},
          {"alanlar", adli_olculer(*parca.tur, parca.olcu)}};
}

StandartParca standart_coz(Deger oz) {
  const StandartTuru& tur = tur_oku(oz);
  const MetrikBoyut& boyut = metrik_boyut(oz["boyut"], "Boyut");

  StandartParca parca;
  // The part keeps only a pointer, so the kind's row has to outlive it.
  parca.tur = &tur;
  parca.boyut = boyut.ad;
  parca.d = boyut.d;
  parca.olcu = olcu_bul(tur, boyut);
  parca.ince = oz.bayrak("ince");
  // A "hatve" in the record counts only together with "ince"; otherwise the coarse pitch is taken
  // without a check.
  parca.hatve = parca.ince ? std_ince_hatve(tur, boyut, oz) : boyut.hatve;
  if (tur.boylu()) parca.boy = boy_oku(tur, boyut, oz);
  parca.standart = standart_no(tur, parca.ince, oz);
  parca.dis = parca.ince ? fmt::format("{}×{:g}", boyut.ad, parca.hatve) : parca.boyut;
  // The names come last because they are put together from the standard, thread, pitch and length
  // set above.
  parca.ad = kisa_ad(parca);
  parca.ic = uzun_ad(parca);
  return parca;
}

Json standart_katalog() {
  Json kategoriler = Json::array();
  for (const auto& [kat, id, tr, en] : STD_KATEGORILER) kategoriler.push_back({{"id", id}, {"tr", tr}, {"en", en}});
  Json turler = Json::array();
  for (const StandartTuru& tur : STD_TUR) turler.push_back(katalog_turu(tur));
  // This "boy_dizisi" is the general series of bolt lengths; each kind also carries its own under
  // the same key.
  return {{"kategoriler", kategoriler}, {"turler", turler}, {"boy_dizisi", CIVATA_BOYLARI}};
}

}  // namespace morvel::kovexcore
