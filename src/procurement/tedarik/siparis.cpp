// The life of a purchase order: drafted, edited, placed, received, and perhaps cancelled or deleted.
#include "procurement/tedarik/siparis.h"

#include <algorithm>
#include <cmath>

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "base/random.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalite/kalite.h"
#include "procurement/sertifikadepo/sertifikadepo.h"
#include "procurement/sertifikadepo/uygunluk.h"
#include "procurement/tedarik/kayit_deposu.h"
#include "procurement/tedarik/talep.h"
#include "procurement/tedarik/tedarikci.h"

namespace morvel::tedarik {
namespace {

using enum SiparisDurumu;

// Carries a purchase order through its changes, from a draft typed by hand or made from a supplier
// request to its placing, its deliveries, and its cancelling or deletion. A change to a stored
// order takes the store's lock, reads the order, checks and alters that copy in memory, and saves
// it last, so a throw on the way leaves the stored order as it was. The received quantity and the
// partly or fully received states are worked out from the delivery entries, so code that adds or
// removes an entry must sum the line again before it saves. Certificates are checked against the
// steel of the line and against the weight of the deliveries that name them.
constexpr std::string_view SIPARIS_TARIHI = "Sipariş tarihi";
constexpr std::string_view TESLIM_TARIHI = "Teslim tarihi";

// The text is read first, so a date that `tarih` refuses still throws; the fallback stands in for
// a blank one only.
std::string tarih_veya(const Cell& deger, std::string_view ad, const std::string& bos_ise) {
  const std::string okunan = tarih(deger, ad);
  return okunan.empty() ? bos_ise : okunan;
}

double gecerli_fiyat(std::optional<double> fiyat) {
  // An absent price counts as 0 here and passes.
  if (fiyat.value_or(0) < 0) throw InvalidValue("Birim fiyat negatif olamaz");
  // An empty optional compares less than any number, so no price and a price of 0 both give 0, and
  // the dereference is reached only with a value.
  return fiyat > 0 ? *fiyat : 0;
}

// Turns one line of input into an order line. The received quantity and the deliveries are not
// taken from the input, so a new line starts with none.
SiparisKalemi yeni_kalem(const Json& giris) {
  const double miktar = sayi(giris, "miktar").value_or(0);
  const auto fiyat = sayi(giris, "fiyat");
  const std::string anahtar = json::text(giris, "anahtar");
  const std::string ad = json::text_or_empty(giris, "ad");
  // The message names the line by its key when it has no name.
  if (miktar <= 0) throw InvalidValue("Miktar sıfırdan büyük olmalı: {}", ad.empty() ? anahtar : ad);
  return {.anahtar = anahtar,
          .ad = ad,
          .kod = json::text_or_empty(giris, "kod"),
          .spec = json::text_or_empty(giris, "spec"),
          .miktar = miktar,
          .birim = json::if_truthy(giris, "birim").text_or(VARSAYILAN_BIRIM),
          .fiyat = gecerli_fiyat(fiyat),
          .meta = json::if_truthy(giris, "meta").object()};
}

/// The lines that are bought from one supplier in one currency.
struct SiparisGrubu {
  Json kalemler = Json::array();
  int en_uzun_termin = 0;
};

/// The order number of each line of the request that an order made from it holds, unless that order was cancelled: a
/// second call must not buy the same steel again.
OrderedMap<std::string, std::string> siparisteki_kalemler(const TeklifTalebi& talep) {
  // Drafts count as well as placed orders. `try_emplace` keeps the first number found for a line,
  // so with the list running oldest first the message in `siparis_tekliften` names the oldest
  // order.
  OrderedMap<std::string, std::string> siparisteki;
  for (const SiparisKaydi& siparis : siparis_liste()) {
    if (siparis.talep_id != talep.id || siparis.durum == kIptal) continue;
    for (const SiparisKalemi& kalem : siparis.kalemler) siparisteki.try_emplace(kalem.anahtar, siparis.no);
  }
  return siparisteki;
}

// Groups the chosen lines by supplier and currency, because an order has one of each. If lines A
// and B are both chosen from one supplier, A quoted in EUR and B in USD, two groups result.
OrderedMap<std::pair<std::string, std::string>, SiparisGrubu> secim_gruplari(
    const TeklifTalebi& talep, const OrderedMap<std::string, std::string>& siparisteki) {
  OrderedMap<std::pair<std::string, std::string>, SiparisGrubu> gruplar;
  for (const IhtiyacKalemi& kalem : talep.kalemler) {
    const std::string secilen = talep.secim.value_or(kalem.anahtar, "");
    // Skipped before the group is looked up, since `gruplar[...]` creates the group that it does
    // not find; so no group is ever without lines.
    if (secilen.empty() || siparisteki.contains(kalem.anahtar)) continue;
    const TeklifSatiri& satir = talep.secilen_satir(secilen, kalem.anahtar);
    SiparisGrubu& grup = gruplar[{secilen, satir.para}];
    // The requirement line becomes JSON and takes the quoted price, which `yeni_kalem` later reads
    // back from `fiyat`.
    grup.kalemler.emplace_back(kalem)["fiyat"] = satir.fiyat;
    // The group waits for its slowest line: lead times of 30 and 45 days give 45. A quote without
    // a lead time counts as 0.
    grup.en_uzun_termin = std::max(grup.en_uzun_termin, satir.termin.value_or(0));
  }
  return gruplar;
}

/// So many times what was ordered no consignment brings: a slip of the keyboard, which would close the line.
constexpr double AZAMI_FAZLA_TESLIM = 100;

/// Units that count whole pieces.
bool adetle_sayilir(std::string_view birim) { return text::is_one_of(text::casefold(birim), {"pc", "adet", "levha"}); }

void teslim_miktarini_denetle(const SiparisKalemi& kalem, double gelen) {
  // 2.5 is refused for "Adet" and accepted for "kg".
  if (adetle_sayilir(kalem.birim) && gelen != std::floor(gelen))
    throw InvalidValue("Teslim miktarı {} birimiyle tam sayı olmalı: {}", kalem.birim, num::general(gelen));
  // The limit covers what was received before as well. With 5 ordered and 480 received, 20 more
  // makes 500 and passes, while 21 more is refused.
  if (kalem.teslim_alinan + gelen > AZAMI_FAZLA_TESLIM * kalem.miktar)
    throw InvalidValue("Teslim miktarı {} siparişin ({} {}) çok üstünde", num::general(gelen),
                       num::general(kalem.miktar), kalem.birim);
}

/// Goods are received when they arrive, never ahead. (An order is at times written after the goods came, so a date
/// before the order's is taken.)
void teslim_tarihini_denetle(const std::string& gun, const Bugun& bugun) {
  // Comparing text compares dates here only because both are in ISO form, year first with fixed
  // widths.
  if (gun > bugun.gun().iso()) throw InvalidValue("Teslim tarihi ({}) bugünden sonra olamaz", gun);
}

// Changes the line in place, price before quantity. A member that is absent leaves its figure
// alone, whereas a quantity that is present but blank reads as 0 and is refused. The price may
// already be changed by then, which does no harm while the caller saves only after all lines have
// passed.
void kalemi_degistir(SiparisKalemi& kalem, const Json& degisiklik) {
  if (json::has(degisiklik, "fiyat")) kalem.fiyat = gecerli_fiyat(sayi(degisiklik, "fiyat"));
  if (!json::has(degisiklik, "miktar")) return;
  kalem.miktar = sayi(degisiklik, "miktar").value_or(0);
  if (kalem.miktar <= 0) throw InvalidValue("Miktar sıfırdan büyük olmalı");
}

// Looks at the summed quantity and not at the entries, so `teslim_alinan` must be up to date when
// this is called.
bool teslim_alinmis(const SiparisKaydi& siparis) {
  return std::ranges::any_of(siparis.kalemler, [](const SiparisKalemi& kalem) { return kalem.teslim_alinan > ESIK; });
}

// Gives a pointer into `siparis.kalemler`, or null when no line has the key. It holds only while
// that vector is neither resized nor moved.
SiparisKalemi* kalem_bul(SiparisKaydi& siparis, std::string_view anahtar) {
  return order::first_where(siparis.kalemler, [&](const SiparisKalemi& kalem) { return kalem.anahtar == anahtar; });
}

// Must follow each change to the number or quantity of the entries, and `kalem` must be a line of
// `siparis`. The sum comes first because the state is derived from it. The rounding is the one
// that the store applies on reading, so a saved order reads back with the same figure.
void teslimleri_topla(SiparisKaydi& siparis, SiparisKalemi& kalem) {
  kalem.teslim_alinan = num::round(order::sum(kalem.teslimler, &TeslimGirisi::miktar), MIKTAR_BASAMAGI);
  durum_yeniden(siparis);
}

/// The steel that a delivery of the line brings; a line of a malformed key is known by its grade alone.
sertifikadepo::BagliMalzeme teslim_malzemesi(const SiparisKalemi& kalem) {
  return kalem_malzemesi(kalem.anahtar, kalem.meta, "sipariş kalemi", kalem.ad)
      .value_or(sertifikadepo::BagliMalzeme{.ne = "sipariş kalemi",
                                            .kalite = to_cell(json::get(kalem.meta, "kalite")).text_or_empty()});
}

/// The nominal kg of one unit of the line: a plate line's sheet, a bar line's bar at its kg a metre (or else at its
/// section's), a line counted in kg; none where the line does not tell.
std::optional<double> birim_kg(const SiparisKalemi& kalem) {
  if (text::lower(kalem.birim) == "kg") return 1.0;
  const std::vector<std::string> alanlar =
      text::split(kalem.anahtar.substr(std::min<std::size_t>(kalem.anahtar.size(), 2)), "|");
  const auto sayi = [](std::string_view metin) { return num::parse_finite(text::trim(metin)); };
  if (kalem.anahtar.starts_with(LEVHA_ON_EKI) && alanlar.size() >= 3) {
    // For "L:10|S355|J2|1500x3000" the fields are 10, S355, J2 and 1500x3000: thickness 10, width
    // 1500, length 3000. The grade is whatever lies between the first and last field, here
    // "S355|J2", since a grade may contain the separator.
    const auto ebat = text::split_first(alanlar.back(), "x");
    const auto kalinlik = sayi(alanlar.front());
    if (!ebat || !kalinlik) return std::nullopt;
    const auto en = sayi(ebat->first);
    const auto boy = sayi(ebat->second);
    const std::string kalite = text::join(std::span(alanlar).subspan(1, alanlar.size() - 2), "|");
    if (en && boy) return sertifikadepo::levha_kg(*en, *boy, *kalinlik, kalite);
  } else if (kalem.anahtar.starts_with(CUBUK_ON_EKI) && alanlar.size() >= 4) {
    const auto boy = sayi(alanlar.back());
    auto kg_m = to_cell(json::get(kalem.meta, "kg_m")).try_real();
    if (!kg_m || *kg_m <= 0) {
      // The key is "tür|kesit|kalite|boy", the grade being all between the section and the length.
      const std::string kalite = text::join(std::span(alanlar).subspan(2, alanlar.size() - 3), "|");
      // The area in mm² times the density in kg/dm³, divided by 1000, is kg per metre: 1000 mm² at
      // 7.85 gives 7.85.
      if (const auto alan = malzeme::kesit_alani_mm2(alanlar[0], alanlar[1]))
        kg_m = *alan * kalite::kalite_bilgisi(kalite, std::nullopt, json::null()).yogunluk_kg_dm3 / 1000;
    }
    // The length is in mm, so 6000 at 7.85 kg a metre gives 6 * 7.85 = 47.1 kg.
    if (boy && kg_m && *kg_m > 0) return *boy / 1000 * *kg_m;
  }
  return std::nullopt;
}

/// A certificate weighs for all the deliveries that it came with, on any order: each brought steel of its own.
void teslim_kutlesini_denetle(const SiparisKaydi& siparis, std::string_view sertifika_id) {
  // An empty id would otherwise match every delivery that has no certificate.
  if (sertifika_id.empty()) return;
  double kg = 0;
  const auto topla = [&](const SiparisKaydi& kayit) {
    for (const SiparisKalemi& kalem : kayit.kalemler) {
      const std::optional<double> birim = birim_kg(kalem);
      // A line whose unit weight is unknown adds nothing to the total, so its deliveries do not
      // count against the certificate.
      if (!birim) continue;
      for (const TeslimGirisi& teslim : kalem.teslimler) {
        if (teslim.sertifika_id == sertifika_id) kg += teslim.miktar * *birim;
      }
    }
  };
  // The order in hand is weighed from memory because it holds a change that is not saved yet. Its
  // stored copy is skipped below, or it would count twice: with 300 kg stored and 500 kg in
  // memory, this order adds 500 and not 800.
  topla(siparis);
  for (const SiparisKaydi& diger : siparis_liste()) {
    if (diger.id != siparis.id) topla(diger);
  }
  sertifikadepo::kutleye_sigar(sertifika_id, kg, "teslimatı");
}

}  // namespace

void durum_yeniden(SiparisKaydi& siparis) {
  // A draft or cancelled order keeps its state whatever its lines hold; only `siparis_durum` moves
  // an order out of those two.
  if (!siparis.gecerli()) return;
  // With 10 ordered on the only line, 4 received gives `kKismi` and 10 gives `kTeslim`; taking all
  // of it back gives `kVerildi`. A second line still open holds the order at `kKismi`.
  if (std::ranges::all_of(siparis.kalemler, &SiparisKalemi::tamamlandi)) {
    siparis.durum = kTeslim;
  } else {
    siparis.durum = teslim_alinmis(siparis) ? kKismi : kVerildi;
  }
}

std::optional<sertifikadepo::BagliMalzeme> kalem_malzemesi(std::string_view anahtar, const Json& meta,
                                                           std::string_view ne, std::string_view ad) {
  using Bicim = sertifikadepo::BagliMalzeme::Bicim;
  const auto alan = [&](std::string_view ad_) { return to_cell(json::get(meta, ad_)).text_or_empty(); };
  // The grade from `meta` is a first value; a sheet or bar key replaces it with its own below.
  sertifikadepo::BagliMalzeme malzeme{
      .ne = std::string(ne), .kalite = alan("kalite"), .tanim = std::string(ad.empty() ? anahtar : ad)};
  // A grade may hold the separator itself, so the fields are taken from both ends.
  const std::vector<std::string> alanlar = text::split(anahtar.substr(std::min<std::size_t>(anahtar.size(), 2)), "|");
  // Joins the fields left after dropping `bas` at the front and `son` at the back. The sizes are
  // unsigned, so the callers check the field count first; too few would wrap to a huge length. For
  // a bar key with fields tür, kesit, S355, J2 and 6000, `orta(2, 1)` gives "S355|J2".
  const auto orta = [&](std::size_t bas, std::size_t son) {
    return text::join(std::span(alanlar).subspan(bas, alanlar.size() - bas - son), "|");
  };
  if (anahtar.starts_with(LEVHA_ON_EKI)) {
    if (alanlar.size() < 3) return std::nullopt;
    malzeme.bicim = Bicim::kSac;
    malzeme.kalinlik = num::parse_typed(alanlar[0]);
    malzeme.kalite = orta(1, 1);
  } else if (anahtar.starts_with(CUBUK_ON_EKI)) {
    if (alanlar.size() < 4) return std::nullopt;
    malzeme.bicim = Bicim::kCubuk;
    malzeme.kesit = alanlar[1];
    malzeme.kalite = orta(2, 1);
  } else if (anahtar.starts_with(PARCA_ON_EKI)) {
    malzeme.bicim = Bicim::kParca;
  } else if (json::get(meta, "tur") == "Sac") {
    malzeme.bicim = Bicim::kSac;
    malzeme.kalinlik = to_cell(json::get(meta, "kalinlik")).try_real();
  } else if (json::truthy(json::get(meta, "kesit"))) {
    malzeme.bicim = Bicim::kCubuk;
    malzeme.kesit = alan("kesit");
  }
  return malzeme;
}

SiparisKaydi siparis_olustur(const Proje& proje, std::string_view tedarikci_id, const Json& kalemler,
                             const SiparisSecenekleri& secenekler) {
  // The supplier and the lines are checked before the store is opened and a number drawn.
  const TedarikciKaydi tedarikci = tedarikci_getir(tedarikci_id);
  auto satirlar = json::read_each(elle_kalemler(kalemler), yeni_kalem);
  if (satirlar.empty()) throw InvalidValue("Siparişte en az bir kalem olmalı");
  // Keys must be unique because `kalem_bul` takes the first match, so a second line of the same
  // key could never receive a delivery.
  if (order::distinct(satirlar, &SiparisKalemi::anahtar).size() < satirlar.size())
    throw InvalidValue("Aynı kalem siparişte birden fazla");

  const std::string bugun = secenekler.bugun.gun().iso();
  KayitDeposu depo = siparis_deposu();
  SiparisKaydi siparis{.id = random_hex(),
                       .no = depo.yeni_no("PO-"),
                       .proje = proje,
                       .tedarikci_id = tedarikci.id,
                       .tedarikci_ad = tedarikci.ad,
                       .talep_id = secenekler.talep_id,
                       .para = para(secenekler.para, VARSAYILAN_PARA),
                       .tarih = tarih_veya(secenekler.siparis_tarihi, SIPARIS_TARIHI, bugun),
                       .teslim_tarihi = tarih(secenekler.teslim_tarihi, TESLIM_TARIHI),
                       .notlar = secenekler.notlar,
                       .kalemler = std::move(satirlar),
                       .olusturma = bugun};
  depo.kaydet(siparis);
  return siparis;
}

std::vector<SiparisKaydi> siparis_tekliften(std::string_view tid, Bugun bugun) {
  const TeklifTalebi talep = talep_getir(tid);
  const auto siparisteki = siparisteki_kalemler(talep);
  const auto gruplar = secim_gruplari(talep, siparisteki);
  // Two reasons for having nothing to buy are told apart: lines of the request are already on
  // orders, or nothing has been chosen yet. The first is tested before the second so that the user
  // sees the order numbers.
  if (gruplar.empty() && !siparisteki.empty()) {
    throw InvalidValue("Teklif talebinin seçili kalemleri zaten siparişte: {}",
                       text::join(order::distinct(siparisteki.values()), ", "));
  }
  if (gruplar.empty()) throw InvalidValue("Önce kalemler için tedarikçi seçin");

  std::vector<SiparisKaydi> siparisler;
  // Each order is saved as it is made. If a later one is refused, a repeated call finds the lines
  // of the earlier ones in `siparisteki` and goes on with the rest.
  for (const auto& [kimden, grup] : gruplar) {
    const auto& [tedarikci_id, para_birimi] = kimden;
    // No lead time in the group means no promised date, rather than one due today.
    const std::string teslim = grup.en_uzun_termin == 0 ? "" : bugun.gun().plus_days(grup.en_uzun_termin).iso();
    siparisler.push_back(siparis_olustur(talep.proje, tedarikci_id, grup.kalemler,
                                         {.teslim_tarihi = teslim,
                                          .para = para_birimi,
                                          .notlar = "Teklif talebi " + talep.no,
                                          .talep_id = talep.id,
                                          .bugun = bugun}));
  }
  return siparisler;
}

SiparisKaydi siparis_guncelle(std::string_view sid, const Json& alanlar) {
  const os::FileLock kilit = siparis_kilidi();
  SiparisKaydi siparis = siparis_getir(sid);
  // A blank value that is present clears the promised date; an absent one leaves it.
  if (const Json* gun = json::find(alanlar, "teslim_tarihi"))
    siparis.teslim_tarihi = tarih(to_cell(*gun), TESLIM_TARIHI);
  if (json::has(alanlar, "notlar")) siparis.notlar = json::text_or_empty(alanlar, "notlar");
  // The present date is the fallback, so unlike the promised date the order date cannot be
  // cleared.
  siparis.tarih = tarih_veya(to_cell(json::get(alanlar, "tarih")), SIPARIS_TARIHI, siparis.tarih);
  if (json::has(alanlar, "kalemler")) {
    if (siparis.durum != kTaslak) throw InvalidValue("Kalem miktar/fiyatı yalnız taslak siparişte değiştirilebilir");
    const Json& degisiklikler = json::if_truthy(alanlar, "kalemler").object();
    // Runs over the lines of the order, so a key in the changes that matches no line is ignored.
    for (SiparisKalemi& kalem : siparis.kalemler)
      kalemi_degistir(kalem, json::if_truthy(degisiklikler, kalem.anahtar).object());
  }
  return siparis_kaydet(std::move(siparis));
}

SiparisKaydi siparis_durum(std::string_view sid, std::string_view durum, Bugun bugun) {
  const os::FileLock kilit = siparis_kilidi();
  SiparisKaydi siparis = siparis_getir(sid);
  switch (durum_oku(durum)) {
    case kKismi:
    case kTeslim:
      throw InvalidValue("Kısmi/tam teslim durumu teslim girilerek belirlenir");
    case kVerildi:
      if (siparis.durum == kIptal) throw InvalidValue("İptal edilen sipariş önce taslağa alınmalı");
      // The date is set only on the way out of a draft; asking for "verildi" again keeps the first
      // one.
      if (siparis.durum == kTaslak) siparis.verildi_tarih = bugun.gun().iso();
      siparis.durum = kVerildi;
      // Puts back `kKismi` or `kTeslim` when the lines have deliveries, so asking for "verildi"
      // does not hide what was received.
      durum_yeniden(siparis);
      break;
    case kIptal:
      if (teslim_alinmis(siparis)) throw InvalidValue("Teslim alınmış kalemi olan sipariş iptal edilemez");
      siparis.durum = kIptal;
      break;
    case kTaslak:
      if (teslim_alinmis(siparis)) throw InvalidValue("Teslim alınmış kalemi olan sipariş taslağa alınamaz");
      siparis.durum = kTaslak;
      // Cleared so that the next placing records its own day.
      siparis.verildi_tarih.clear();
      break;
  }
  return siparis_kaydet(std::move(siparis));
}

bool siparis_sil(std::string_view sid) {
  KayitDeposu depo = siparis_deposu();
  const auto siparis = depo.bul(sid, siparis_oku);
  // An order that is not found passes this check, and `sil` then gives the result.
  if (siparis && siparis->gecerli()) throw InvalidValue("Yalnız taslak ya da iptal edilmiş sipariş silinebilir");
  return depo.sil(sid);
}

SiparisKaydi siparis_teslim(std::string_view sid, std::string_view anahtar, const Cell& miktar,
                            const Cell& teslim_tarihi, Bugun bugun, std::string_view sertifika_id) {
  const os::FileLock kilit = siparis_kilidi();
  SiparisKaydi siparis = siparis_getir(sid);
  if (!siparis.gecerli()) throw InvalidValue("Teslim girmek için sipariş 'verildi' durumunda olmalı");
  SiparisKalemi* kalem = kalem_bul(siparis, anahtar);
  if (!kalem) throw InvalidValue("Kalem siparişte yok");
  const double gelen = sayi(miktar).value_or(0);
  if (gelen <= 0) throw InvalidValue("Teslim miktarı sıfırdan büyük olmalı");
  teslim_miktarini_denetle(*kalem, gelen);
  const std::string gun = tarih_veya(teslim_tarihi, TESLIM_TARIHI, bugun.gun().iso());
  teslim_tarihini_denetle(gun, bugun);
  sertifikadepo::baglanti_denetle(sertifika_id);
  sertifikadepo::malzemeye_uyar(sertifika_id, teslim_malzemesi(*kalem));

  // The entry goes in before the weight check, which counts the entries of this copy, and the sum
  // and state follow. A refusal throws before the save, so the entry is lost with the copy.
  kalem->teslimler.push_back({.tarih = gun, .miktar = gelen, .sertifika_id = std::string(sertifika_id)});
  teslim_kutlesini_denetle(siparis, sertifika_id);
  teslimleri_topla(siparis, *kalem);
  return siparis_kaydet(std::move(siparis));
}

SiparisKaydi siparis_teslim_sertifika(std::string_view sid, std::string_view anahtar, const Cell& indeks,
                                      std::string_view sertifika_id) {
  const os::FileLock kilit = siparis_kilidi();
  SiparisKaydi siparis = siparis_getir(sid);
  SiparisKalemi* kalem = kalem_bul(siparis, anahtar);
  const int sira = indeks.to_int();
  // The line is tested before its deliveries are touched, and `ssize` keeps the comparison signed.
  // With two deliveries, 0 and 1 are accepted.
  if (!kalem || sira < 0 || sira >= std::ssize(kalem->teslimler)) throw InvalidValue("Teslim girişi bulunamadı");
  sertifikadepo::baglanti_denetle(sertifika_id);
  sertifikadepo::malzemeye_uyar(sertifika_id, teslim_malzemesi(*kalem));
  kalem->teslimler[sira].sertifika_id = sertifika_id;
  // Weighed after the link is set, so this delivery counts for the new certificate. The quantities
  // are unchanged, so neither sum nor state needs working out again.
  teslim_kutlesini_denetle(siparis, sertifika_id);
  return siparis_kaydet(std::move(siparis));
}

SiparisKaydi siparis_teslim_geri(std::string_view sid, std::string_view anahtar) {
  const os::FileLock kilit = siparis_kilidi();
  SiparisKaydi siparis = siparis_getir(sid);
  SiparisKalemi* kalem = kalem_bul(siparis, anahtar);
  if (!kalem || kalem->teslimler.empty()) throw InvalidValue("Geri alınacak teslim yok");
  // Undoes by order of entry, not by date. After entries of 4 and 6 on a single line of 10, one
  // call leaves 4 and `kKismi`, and a second leaves `kVerildi`.
  kalem->teslimler.pop_back();
  teslimleri_topla(siparis, *kalem);
  return siparis_kaydet(std::move(siparis));
}

}  // namespace morvel::tedarik
