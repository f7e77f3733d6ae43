// Matching requirement lines to order lines by key, in time that grows with their sum and not their product.
#include "procurement/tedarik/hazirlik.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/number.h"
#include "base/order.h"

namespace morvel::tedarik {
namespace {

using enum HazirlikDurumu;

constexpr int ORAN_BASAMAGI = 4;

/// In the order of HazirlikUyarisi::Tur.
constexpr std::string_view UYARI_TURLERI[] = {"siparis_yok", "gec_teslim",    "geciken",
                                              "eslesmeyen",  "fazla_siparis", "siparisten_once_teslim"};

/// What all orders together hold of one line key.
struct Karsilik {
  // Holds quantities of orders past the draft stage only. Drafts are summed apart in `taslakta`,
  // because they do not count as ordered.
  double siparis_edilen = 0;
  double taslakta = 0;
  double teslim_alinan = 0;
  // A set, so an order that has the same line twice is listed once, and the numbers come out
  // sorted.
  std::set<std::string> siparisler;
  // Compared as text. ISO dates sort by time that way, and an empty date sorts before all others.
  std::string teslim_tarihi;
  bool geciken = false;

  // Adds one order line. The caller has already dropped cancelled orders, so the only case told
  // apart here is the draft.
  void ekle(const SiparisKaydi& siparis, const SiparisKalemi& kalem, bool gecikmis) {
    siparisler.insert(siparis.no);
    geciken = geciken || gecikmis;
    // The number and the lateness are noted above for a draft too, but its quantity stays out of
    // the ordered and received sums, and its promised date is not used.
    if (siparis.durum == SiparisDurumu::kTaslak) {
      taslakta += kalem.miktar;
      return;
    }
    siparis_edilen += kalem.miktar;
    teslim_alinan += kalem.teslim_alinan;
    // A line that is complete no longer waits for a date, so only the others can move the latest
    // delivery.
    if (!kalem.tamamlandi()) teslim_tarihi = std::max(teslim_tarihi, siparis.teslim_tarihi);
  }

  // The tests run from the furthest stage back to the first, and the first that holds wins. For a
  // need of 10, 10 received is kTeslim, 4 received is kKismi, and 10 ordered with none received is
  // kSiparis. With a need of 0, goods received give kKismi.
  HazirlikDurumu durum(double gereken) const {
    // ESIK absorbs the error of adding fractions, so a sum a hair under the need still counts as
    // received.
    if (gereken > 0 && teslim_alinan >= gereken - ESIK) return kTeslim;
    if (teslim_alinan > ESIK) return kKismi;
    if (siparis_edilen > ESIK) return kSiparis;
    return taslakta > ESIK ? kTaslak : kAcik;
  }
};

HazirlikSatiri hazirlik_satiri(const IhtiyacKalemi& kalem, const Karsilik& karsilik) {
  // Capped at 1, so that a surplus on one line cannot make up for a shortage on another in the
  // mean. For a need of 10, 12 received gives 1 and 4 gives 0.4. A line without a need gives 0,
  // which also avoids the division.
  const double oran = kalem.miktar > 0 ? std::min(karsilik.teslim_alinan / kalem.miktar, 1.0) : 0;
  // The status is judged on the exact sums, while the quantities shown are rounded.
  return {.anahtar = kalem.anahtar,
          .ad = kalem.ad,
          .kod = kalem.kod,
          .kategori = kalem.kategori,
          .miktar = kalem.miktar,
          .birim = kalem.birim,
          .siparis_edilen = num::round(karsilik.siparis_edilen, MIKTAR_BASAMAGI),
          .taslakta = num::round(karsilik.taslakta, MIKTAR_BASAMAGI),
          .teslim_alinan = num::round(karsilik.teslim_alinan, MIKTAR_BASAMAGI),
          .durum = karsilik.durum(kalem.miktar),
          .oran = num::round(oran, ORAN_BASAMAGI),
          .siparisler = {karsilik.siparisler.begin(), karsilik.siparisler.end()},
          .teslim_tarihi = karsilik.teslim_tarihi,
          .geciken = karsilik.geciken};
}

/// The deliveries dated before the order that they are on, with those orders' numbers.
HazirlikUyarisi once_teslimler(std::span<const SiparisKaydi> siparisler) {
  HazirlikUyarisi uyari{.tur = HazirlikUyarisi::Tur::kOnceTeslim};
  for (const SiparisKaydi& siparis : siparisler) {
    if (siparis.durum == SiparisDurumu::kIptal || siparis.tarih.empty()) continue;
    int once = 0;
    for (const SiparisKalemi& kalem : siparis.kalemler) {
      // The dates are compared as ISO text. A delivery on the day of the order is not counted.
      once += static_cast<int>(std::ranges::count_if(
          kalem.teslimler, [&](const TeslimGirisi& teslim) { return teslim.tarih < siparis.tarih; }));
    }
    uyari.n += once;
    // An order is listed once however many such deliveries it has, so `n` can be larger than the
    // number of entries.
    if (once > 0) uyari.anahtarlar.push_back(siparis.no);
  }
  return uyari;
}

// Reads the counts, the latest delivery and the unmatched lines from `sonuc`, so it may run only
// after `proje_hazirlik` has filled them.
std::vector<HazirlikUyarisi> uyarilar(const HazirlikSonucu& sonuc, int geciken_siparis) {
  using Tur = HazirlikUyarisi::Tur;
  std::vector<HazirlikUyarisi> liste;
  // A line that is only in a draft has not been ordered yet, so it counts with the open ones.
  const int siparissiz = sonuc.sayim[static_cast<std::size_t>(kAcik)] + sonuc.sayim[static_cast<std::size_t>(kTaslak)];
  if (siparissiz > 0) liste.push_back({Tur::kSiparisYok, siparissiz});
  // An empty latest delivery is never greater than a start date, so `from_iso` below does not get
  // an empty text. Delivery on the very day of the start raises no warning; from 2024-05-03 to
  // 2024-05-06 gives 3 days.
  if (!sonuc.uretim_baslangic.empty() && sonuc.en_gec_teslim > sonuc.uretim_baslangic) {
    const int gun = Date::from_iso(sonuc.en_gec_teslim) - Date::from_iso(sonuc.uretim_baslangic);
    liste.push_back({Tur::kGecTeslim, gun, sonuc.en_gec_teslim, sonuc.uretim_baslangic});
  }
  if (geciken_siparis > 0) liste.push_back({Tur::kGeciken, geciken_siparis});
  if (!sonuc.eslesmeyen.empty()) liste.push_back({Tur::kEslesmeyen, static_cast<int>(sonuc.eslesmeyen.size())});
  // An order made twice, or one beyond the need, buys steel that no part takes.
  HazirlikUyarisi fazla{.tur = Tur::kFazla};
  for (const HazirlikSatiri& satir : sonuc.kalemler) {
    // Drafts count here as well, so that an excess shows before it is ordered: 8 ordered and 4 in
    // a draft against a need of 10 is reported. A negative need is taken as 0.
    if (satir.siparis_edilen + satir.taslakta > std::max(satir.miktar, 0.0) + ESIK)
      fazla.anahtarlar.push_back(satir.anahtar);
  }
  fazla.n = static_cast<int>(fazla.anahtarlar.size());
  if (fazla.n > 0) liste.push_back(std::move(fazla));
  return liste;
}

}  // namespace

// Gathers the orders by line key first, then turns each requirement into a row, and draws the
// totals and warnings from the finished rows.
HazirlikSonucu proje_hazirlik(std::span<const IhtiyacKalemi> ihtiyac, std::span<const SiparisKaydi> siparisler,
                              Bugun bugun, std::string_view uretim_baslangic) {
  HazirlikSonucu sonuc{.uretim_baslangic = std::string(uretim_baslangic)};
  // The keys are views into the strings of `ihtiyac`, which must stay unchanged while the map is
  // in use.
  std::unordered_map<std::string_view, Karsilik> karsiliklar;
  // Every needed key gets its entry before an order is read. A key not found in the loop below is
  // therefore one that the project does not need.
  for (const IhtiyacKalemi& kalem : ihtiyac) karsiliklar.try_emplace(kalem.anahtar);

  int geciken_siparis = 0;
  for (const SiparisKaydi& siparis : siparisler) {
    if (siparis.durum == SiparisDurumu::kIptal) continue;
    const bool gecikmis = gecikmis_mi(siparis, bugun);
    // Lateness is counted per order, not per line, and also when none of its lines is needed.
    if (gecikmis) ++geciken_siparis;
    for (const SiparisKalemi& kalem : siparis.kalemler) {
      if (const auto karsilik = karsiliklar.find(kalem.anahtar); karsilik != karsiliklar.end()) {
        karsilik->second.ekle(siparis, kalem, gecikmis);
      } else {
        sonuc.eslesmeyen.push_back({siparis.no, kalem.anahtar, kalem.ad, kalem.miktar});
      }
    }
  }

  for (const IhtiyacKalemi& kalem : ihtiyac) {
    // The reference is used only until the next round, as a further `emplace_back` may move the
    // rows.
    const HazirlikSatiri& satir = sonuc.kalemler.emplace_back(hazirlik_satiri(kalem, karsiliklar[kalem.anahtar]));
    ++sonuc.sayim[static_cast<std::size_t>(satir.durum)];
    sonuc.en_gec_teslim = std::max(sonuc.en_gec_teslim, satir.teslim_tarihi);
  }
  // Without requirements the percentage stays 0 and nothing is divided by zero. Two lines with
  // shares of 1 and 0.5 give 75.
  if (!ihtiyac.empty())
    sonuc.hazir_yuzde = num::round(100 * order::sum(sonuc.kalemler, &HazirlikSatiri::oran) / ihtiyac.size(), 1);
  // Passes the number of late orders separately, because the rows show only which lines are late.
  sonuc.uyarilar = uyarilar(sonuc, geciken_siparis);
  // Taken from the orders themselves, since the rows do not keep the dates of single deliveries.
  if (HazirlikUyarisi once = once_teslimler(siparisler); once.n > 0) sonuc.uyarilar.push_back(std::move(once));
  return sonuc;
}

void to_json(Json& cikti, const HazirlikSatiri& satir) {
  cikti = {{"anahtar", satir.anahtar},
           {"ad", satir.ad},
           {"kod", satir.kod},
           {"kategori", satir.kategori},
           {"miktar", satir.miktar},
           {"birim", satir.birim},
           {"siparis_edilen", satir.siparis_edilen},
           {"taslakta", satir.taslakta},
           {"teslim_alinan", satir.teslim_alinan},
           {"durum", HAZIRLIK_DURUMLARI[static_cast<std::size_t>(satir.durum)]},
           {"oran", satir.oran},
           {"siparisler", satir.siparisler},
           {"teslim_tarihi", satir.teslim_tarihi},
           {"geciken", satir.geciken}};
}

void to_json(Json& cikti, const EslesmeyenSatir& satir) {
  cikti = {{"siparis", satir.siparis}, {"anahtar", satir.anahtar}, {"ad", satir.ad}, {"miktar", satir.miktar}};
}

void to_json(Json& cikti, const HazirlikUyarisi& uyari) {
  const std::string_view tur = UYARI_TURLERI[static_cast<std::size_t>(uyari.tur)];
  // The members written depend on the kind of warning. For kGecTeslim the count is a number of
  // days and is named "gun"; the others call it "n".
  if (uyari.tur == HazirlikUyarisi::Tur::kGecTeslim) {
    cikti = {{"tur", tur}, {"teslim", uyari.teslim}, {"baslangic", uyari.baslangic}, {"gun", uyari.n}};
  } else if (uyari.tur == HazirlikUyarisi::Tur::kFazla) {
    cikti = {{"tur", tur}, {"n", uyari.n}, {"anahtarlar", uyari.anahtarlar}};
  } else if (uyari.tur == HazirlikUyarisi::Tur::kOnceTeslim) {
    // `anahtarlar` holds order numbers for this kind and line keys for kFazla, hence the different
    // name in the output.
    cikti = {{"tur", tur}, {"n", uyari.n}, {"siparisler", uyari.anahtarlar}};
  } else {
    cikti = {{"tur", tur}, {"n", uyari.n}};
  }
}

void to_json(Json& cikti, const HazirlikSonucu& sonuc) {
  Json sayim;
  // Every status is written, including those with a count of 0, so a reader finds all five names.
  for (std::size_t i = 0; i < HAZIRLIK_DURUMLARI.size(); ++i)
    sayim[std::string(HAZIRLIK_DURUMLARI[i])] = sonuc.sayim[i];
  cikti = {{"kalemler", sonuc.kalemler},
           {"sayim", std::move(sayim)},
           {"hazir_yuzde", sonuc.hazir_yuzde},
           {"en_gec_teslim", sonuc.en_gec_teslim},
           {"uretim_baslangic", sonuc.uretim_baslangic},
           {"uyarilar", sonuc.uyarilar},
           {"eslesmeyen", sonuc.eslesmeyen},
           {"kalem", sonuc.kalemler.size()}};
}

}  // namespace morvel::tedarik
