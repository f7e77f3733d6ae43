// A model's reading as bytes for a disk cache: lists in the order of each record's members, every real as its 64 bits,
// so that what is read back is what was worked out, to the last bit.
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <exception>

#include "base/json.h"
#include "base/os/files.h"
#include "geometry/sheetgeom/saklama.h"

namespace morvel::sheetgeom {
namespace {

// Turns a ModelKatilari into compact JSON text and back. okuma_yazisi writes a list of five
// entries, and writer and reader helpers in pairs handle the nested records, down to bitleri and
// bitlerden for single reals. Entries are found by position, with no member names in the text, so
// both halves of a pair have to change together. The readers throw on a wrong length, type or enum
// value, and okuma_yazisindan turns that into an empty result.
Json bitleri(double deger) { return std::bit_cast<std::uint64_t>(deger); }
// Infinities, NaN and negative zero come back unchanged too, which plain JSON numbers could not
// carry. For example, 1.0 is stored as 4607182418800017408 and the same 64 bits are restored here.
double bitlerden(const Json& deger) { return std::bit_cast<double>(deger.get<std::uint64_t>()); }

// Null marks an absent value. A present real is stored as an integer, even when it is NaN, so the
// two cannot be confused.
Json secimli(const std::optional<double>& deger) { return deger ? bitleri(*deger) : Json(); }
std::optional<double> secimliden(const Json& deger) {
  return deger.is_null() ? std::nullopt : std::optional(bitlerden(deger));
}

// An empty text is stored as an empty string and an absent one as null, so the difference survives
// the round trip.
Json metinli(const std::optional<std::string>& metin) { return metin ? Json(*metin) : Json(); }
std::optional<std::string> metinliden(const Json& deger) {
  return deger.is_null() ? std::nullopt : std::optional(deger.get<std::string>());
}

/// The list's elements, checked to be `uzunluk` of them.
const Json::array_t& liste(const Json& deger, std::size_t uzunluk) {
  // Throws when the value is not a list. The reference points into the parsed document, which has
  // to outlive it.
  const Json::array_t& elemanlar = deger.get_ref<const Json::array_t&>();
  // Callers index the result by constants straight away, and operator[] on a vector does not check
  // its bounds.
  if (elemanlar.size() != uzunluk) throw std::invalid_argument("okuma kaydı bozuk");
  return elemanlar;
}

/// Points as x, y, x, y, ...
Json noktalar(const Points2& poli) {
  // Made a list up front: a default Json is null, so an empty polygon would be written as null and
  // refused by get_ref on the way back.
  Json sonuc = Json::array();
  for (const Vec2 nokta : poli) {
    sonuc.push_back(bitleri(nokta.x));
    sonuc.push_back(bitleri(nokta.y));
  }
  return sonuc;
}
Points2 noktalardan(const Json& deger) {
  const Json::array_t& sayilar = deger.get_ref<const Json::array_t&>();
  // The loop takes numbers in twos: with 7 of them, the step at i = 6 would read index 7, past the
  // end. An empty list passes and gives an empty polygon.
  if (sayilar.size() % 2 != 0) throw std::invalid_argument("okuma kaydı bozuk");
  Points2 poli;
  for (std::size_t i = 0; i < sayilar.size(); i += 2)
    poli.push_back({bitlerden(sayilar[i]), bitlerden(sayilar[i + 1])});
  return poli;
}

/// Corners as x, y, bulge, ...
Json yol(const Yol& koseler) {
  Json sonuc = Json::array();
  for (const Kose& kose : koseler) {
    for (const double sayi : {kose.nokta.x, kose.nokta.y, kose.bukey}) sonuc.push_back(bitleri(sayi));
  }
  return sonuc;
}
Yol yoldan(const Json& deger) {
  const Json::array_t& sayilar = deger.get_ref<const Json::array_t&>();
  // Three numbers make a corner: 6 give two corners, while 7 would have the loop read indexes 7
  // and 8, past the end.
  if (sayilar.size() % 3 != 0) throw std::invalid_argument("okuma kaydı bozuk");
  Yol koseler;
  for (std::size_t i = 0; i < sayilar.size(); i += 3)
    koseler.push_back({{bitlerden(sayilar[i]), bitlerden(sayilar[i + 1])}, bitlerden(sayilar[i + 2])});
  return koseler;
}

template <class T, class Yaz>
Json her_biri(const std::vector<T>& ogeler, Yaz yaz) {
  Json sonuc = Json::array();
  for (const T& oge : ogeler) sonuc.push_back(yaz(oge));
  return sonuc;
}
// The vector's element type follows from what oku returns. The count is not checked, since these
// lists vary in length; an exception from oku ends the whole reading.
template <class Oku>
auto her_birinden(const Json& deger, Oku oku) {
  std::vector<std::invoke_result_t<Oku&, const Json&>> sonuc;
  for (const Json& oge : deger.get_ref<const Json::array_t&>()) sonuc.push_back(oku(oge));
  return sonuc;
}

Json bukum_yazisi(const AcinimBukumu& b) {
  return Json::array(
      {bitleri(b.bas.x), bitleri(b.bas.y), bitleri(b.son.x), bitleri(b.son.y), bitleri(b.aci), bitleri(b.r)});
}
AcinimBukumu bukumden(const Json& deger) {
  const Json::array_t& s = liste(deger, 6);
  return {{bitlerden(s[0]), bitlerden(s[1])}, {bitlerden(s[2]), bitlerden(s[3])}, bitlerden(s[4]), bitlerden(s[5])};
}

Json ek_yazisi(const BukumEki& ek) {
  return Json::array({ek.yon ? Json(static_cast<int>(*ek.yon)) : Json(), bitleri(ek.ba)});
}
BukumEki ekten(const Json& deger) {
  const Json::array_t& s = liste(deger, 2);
  std::optional<BukumYonu> yon;
  if (!s[0].is_null()) {
    const int sayi = s[0].get<int>();
    // A cast from int to an enum accepts numbers that name no enumerator, so the value is compared
    // first. A new direction has to be added here too, or records holding it are refused.
    if (sayi != static_cast<int>(BukumYonu::yukari) && sayi != static_cast<int>(BukumYonu::asagi))
      throw std::invalid_argument("okuma kaydı bozuk");
    yon = static_cast<BukumYonu>(sayi);
  }
  return {yon, bitlerden(s[1])};
}

// An entry's position here is the index sacdan reads: kesit is s[14]. Swapping two entries of one
// kind, such as en and boy, keeps the length at 23, so texts written earlier would still be
// accepted and fill the wrong members.
Json sac_yazisi(const SacGeometri& g) {
  // Bound member by member, so that a member added to the record does not build until it is written here too.
  const auto& [ad, kalinlik, en, boy, alan_mm2, poli, delikler, dis_yol, delik_yollari, bukum, bukum_cizgileri,
               yaklasik, notlar, tur, kesit, uzunluk, bukum_ek, acinim_alani_mm2, hacim_mm3, keskin_bukum, cidar_ekseni,
               cep, delik_celigi_mm3] = g;
  return Json::array({ad,
                      bitleri(kalinlik),
                      bitleri(en),
                      bitleri(boy),
                      bitleri(alan_mm2),
                      noktalar(poli),
                      her_biri(delikler, noktalar),
                      yol(dis_yol),
                      her_biri(delik_yollari, yol),
                      bukum,
                      her_biri(bukum_cizgileri, bukum_yazisi),
                      yaklasik,
                      notlar,
                      static_cast<int>(tur),
                      kesit,
                      bitleri(uzunluk),
                      her_biri(bukum_ek, ek_yazisi),
                      secimli(acinim_alani_mm2),
                      secimli(hacim_mm3),
                      keskin_bukum,
                      cidar_ekseni,
                      cep,
                      bitleri(delik_celigi_mm3)});
}

SacGeometri sacdan(const Json& deger) {
  // Has to equal the number of entries sac_yazisi writes. A text cached with a different count is
  // refused here.
  const Json::array_t& s = liste(deger, 23);
  SacGeometri g;
  // These are references into g, so the assignments below fill the record that is returned.
  auto& [ad, kalinlik, en, boy, alan_mm2, poli, delikler, dis_yol, delik_yollari, bukum, bukum_cizgileri, yaklasik,
         notlar, tur, kesit, uzunluk, bukum_ek, acinim_alani_mm2, hacim_mm3, keskin_bukum, cidar_ekseni, cep,
         delik_celigi_mm3] = g;
  ad = s[0].get<std::string>();
  kalinlik = bitlerden(s[1]);
  en = bitlerden(s[2]);
  boy = bitlerden(s[3]);
  alan_mm2 = bitlerden(s[4]);
  poli = noktalardan(s[5]);
  delikler = her_birinden(s[6], noktalardan);
  dis_yol = yoldan(s[7]);
  delik_yollari = her_birinden(s[8], yoldan);
  bukum = s[9].get<int>();
  bukum_cizgileri = her_birinden(s[10], bukumden);
  yaklasik = s[11].get<bool>();
  notlar = s[12].get<std::vector<std::string>>();
  const int turu = s[13].get<int>();
  if (turu != static_cast<int>(KatiTuru::sac) && turu != static_cast<int>(KatiTuru::boru))
    throw std::invalid_argument("okuma kaydı bozuk");
  tur = static_cast<KatiTuru>(turu);
  kesit = s[14].get<std::string>();
  uzunluk = bitlerden(s[15]);
  bukum_ek = her_birinden(s[16], ekten);
  acinim_alani_mm2 = secimliden(s[17]);
  hacim_mm3 = secimliden(s[18]);
  keskin_bukum = s[19].get<int>();
  cidar_ekseni = s[20].get<int>();
  cep = s[21].get<std::string>();
  delik_celigi_mm3 = bitlerden(s[22]);
  return g;
}

}  // namespace

std::string okuma_yazisi(const ModelKatilari& okuma) {
  const auto& [katilar, hasar, saglam, cekirdekle, acinimlar] = okuma;
  Json katilari = Json::array();
  // A name without a solid is kept with null beside it, so the reader restores the entry instead
  // of losing the name.
  for (const auto& [ad, kati] : katilar) katilari.push_back(Json::array({ad, kati ? sac_yazisi(*kati) : Json()}));
  Json acinimlari = Json::array();
  for (const auto& [ad, yol] : acinimlar) acinimlari.push_back(Json::array({ad, os::to_text(yol)}));
  // saglam is written last although it is the third member, so the reader takes it from s[4] and
  // cekirdekle from s[2].
  return json::write(
      Json::array({std::move(katilari), metinli(hasar), metinli(cekirdekle), std::move(acinimlari), saglam}),
      json::Layout::kCompact);
}

// The try block spans the whole body, so a failure in parsing or in a nested record ends in the
// same handler. okuma is local, so nothing half filled reaches the caller.
std::optional<ModelKatilari> okuma_yazisindan(std::string_view yazi) try {
  const Json belge = json::parse(yazi);
  const Json::array_t& s = liste(belge, 5);
  ModelKatilari okuma;
  auto& [katilar, hasar, saglam, cekirdekle, acinimlar] = okuma;
  for (const Json& kati : s[0].get_ref<const Json::array_t&>()) {
    const Json::array_t& cift = liste(kati, 2);
    katilar.set(cift[0].get<std::string>(), cift[1].is_null() ? std::nullopt : std::optional(sacdan(cift[1])));
  }
  hasar = metinliden(s[1]);
  saglam = s[4].get<bool>();
  cekirdekle = metinliden(s[2]);
  for (const Json& acinim : s[3].get_ref<const Json::array_t&>()) {
    const Json::array_t& cift = liste(acinim, 2);
    acinimlar.set(cift[0].get<std::string>(), os::to_path(cift[1].get<std::string>()));
  }
  return okuma;
} catch (const std::exception&) {
  return std::nullopt;  // Torn, or written by hand: read again.
}

}  // namespace morvel::sheetgeom
