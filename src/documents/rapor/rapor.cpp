// Puts the report together: the steps, then the sheets in their order, then the language.
#include "documents/rapor/rapor.h"

#include <algorithm>
#include <array>
#include <future>
#include <set>

#include "analysis/analiz/analiz.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "documents/fark/fark.h"
#include "documents/rapor/hesap.h"
#include "documents/rapor/sayfalar.h"
#include "documents/workorder/workorder.h"
#include "procurement/tedarik/belgeler.h"
#include "services/ceviri/ceviri.h"

namespace morvel::rapor {
namespace {

std::vector<Sayfa> standart_sayfalar(const Girdi& g, const Sonuclar& s) {
  // The two sheets with a row for each of a long list's items are made beside the others, in their places below.
  os::Pending<Sayfa> agac = os::in_parallel([&g] { return agac_sayfasi(g.bom); });
  os::Pending<Sayfa> satinalma = os::in_parallel([&s] { return satinalma_sayfasi(s.satinalma); });
  std::array govde{
      Sayfa{},
      hammadde_ozet_sayfasi(g.bom, g.ha),
      sac_sayfasi(g.ha),
      levha_ihtiyaci_sayfasi(g.ha),
      nesting_sayfasi(s.levhalar, g.secenekler.stok),
      kesim_kontrol_sayfasi(s.levhalar.kontrol),
      profil_kesim_sayfasi(g.ha),
      profil_nest_sayfasi(s.cubuklar),
      hammadde_ayrinti_sayfasi(g.bom, g.ha),
      Sayfa{},
      civata_sayfasi(s.civatalar),
      uretim_sayfasi(s.uretim),
      cizim_kontrol_sayfasi(s.cizimler),
      is_emri_sayfasi(s.is_emirleri),
      weld_log_sayfasi(s.weld_log),
      operasyon_sayfasi(s),
      maliyet_sayfasi(s),
      teklif_sayfasi(s),
      gantt_sayfasi(s.gorevler, g.secenekler),
      uyari_sayfasi(g.bom),
  };
  govde[0] = agac.get();
  govde[9] = satinalma.get();
  std::vector<Sayfa> sayfalar{ozet_sayfasi(g.bom, govde)};
  std::ranges::move(govde, std::back_inserter(sayfalar));
  return sayfalar;
}

std::string ok_metni(double eski, double yeni, int basamak) {
  return fmt::format("{} → {} ({})", num::general(num::round(eski, basamak)), num::general(num::round(yeni, basamak)),
                     num::general_signed(num::round(yeni - eski, basamak)));
}

int levha_sayisi(const Sonuclar& s) {
  return order::sum(s.levhalar.gruplar, [](const GrupSonucu& grup) { return static_cast<int>(grup.levhalar.size()); });
}

/// The older revision priced and nested as this one is, from its own folder, so that the revision's effect on the
/// price and the sheets is stated beside its changes. What that finds in the older list is not its warnings to keep.
std::vector<Row> revizyon_etkisi(Bom& eski, const Sonuclar& yeni, const RaporSecenekleri& secenekler) {
  if (!eski.profil) return {};
  const std::vector<Uyari> uyarilar = eski.uyarilar;
  try {
    RaporSecenekleri eski_secenekler = secenekler;
    eski_secenekler.karsilastirma = nullptr;
    eski_secenekler.ha = nullptr;
    eski_secenekler.siparisler = {};
    const std::optional<std::filesystem::path> klasor =
        eski.kaynak_dosya.has_parent_path() ? std::optional(eski.kaynak_dosya.parent_path()) : std::nullopt;
    const analiz::HammaddeAnalizi ha =
        analiz::analiz_et(eski, *eski.profil, klasor, eski_secenekler.hammadde_ayarlari, eski_secenekler.model_tanigi);
    const Sonuclar onceki = hesapla({eski, ha, *eski.profil, klasor, eski_secenekler});
    eski.uyarilar = uyarilar;
    return {{"Teklif fiyatı", ok_metni(onceki.teklif.teklif, yeni.teklif.teklif, 2)},
            {"Toplam maliyet", ok_metni(onceki.teklif.toplam_maliyet, yeni.teklif.toplam_maliyet, 2)},
            {"Levha sayısı", ok_metni(levha_sayisi(onceki), levha_sayisi(yeni), 0)}};
  } catch (const std::exception& hata) {
    eski.uyarilar = uyarilar;
    return {{"Eski revizyon fiyatlanamadı", hata.what()}};
  }
}

void basliklari_cevir(Sayfa& sayfa, std::string_view dil) {
  const auto tabloyu_cevir = [dil](std::string& ad, std::vector<std::string>& basliklar) {
    ad = ceviri::cevir(ad, dil);
    for (std::string& baslik : basliklar) baslik = ceviri::cevir(baslik, dil);
  };
  tabloyu_cevir(sayfa.ad, sayfa.basliklar);
  tabloyu_cevir(sayfa.ek_baslik, sayfa.ek_basliklar);
  tabloyu_cevir(sayfa.ek2_baslik, sayfa.ek2_basliklar);
  for (EkTablo& tablo : sayfa.ekler) tabloyu_cevir(tablo.baslik, tablo.basliklar);
}

}  // namespace

Rapor rapor_kur(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& cizim_klasoru,
                const RaporSecenekleri& secenekler) {
  if (!bom.kok) throw InvalidValue("Parça listesinde hiç kalem yok.");
  std::optional<analiz::HammaddeAnalizi> kendi_analizi;
  if (!secenekler.ha) {
    kendi_analizi =
        analiz::analiz_et(bom, profil, cizim_klasoru, secenekler.hammadde_ayarlari, secenekler.model_tanigi);
  }
  const Girdi girdi{bom, secenekler.ha ? *secenekler.ha : *kendi_analizi, profil, cizim_klasoru, secenekler};

  Sonuclar sonuclar = hesapla(girdi);
  std::vector<Sayfa> sayfalar = standart_sayfalar(girdi, sonuclar);
  // The optional sheets go before the warnings.
  if (secenekler.karsilastirma) {
    std::vector<Row> etki = revizyon_etkisi(*secenekler.karsilastirma, sonuclar, secenekler);
    sayfalar.insert(sayfalar.end() - 1, revizyon_sayfasi(*secenekler.karsilastirma, bom, std::move(etki)));
  }
  if (auto siparisler = tedarik::siparis_sayfasi(secenekler.siparisler))
    sayfalar.insert(sayfalar.end() - 1, std::move(*siparisler));
  for (Sayfa& sayfa : sayfalar) basliklari_cevir(sayfa, secenekler.dil);
  return {std::move(sayfalar), std::move(sonuclar)};
}

Sayfa kesim_kontrolu(const cutverify::Satirlar& kontrol, std::string_view dil) {
  Sayfa yeni = kesim_kontrol_sayfasi(kontrol);
  basliklari_cevir(yeni, dil);
  return yeni;
}

namespace {

/// A column whose cells hold the engine's own words, and the place whose English they take ("operasyon": "Kaynak" is
/// welding there). Where the column holds the list's names, only its total row is the engine's.
struct Sutun {
  constexpr Sutun(std::size_t no, std::string_view baglam = {}) : no(no), baglam(baglam) {}  // NOLINT: a column number.
  std::size_t no;
  std::string_view baglam;
};

constexpr std::string_view HAMMADDE = "hammadde";
constexpr std::string_view OPERASYON = "operasyon";
/// A column of notes, each joined to the next by "; ": the engine's beside the list's own.
constexpr std::string_view NOTLAR = "notlar";
/// A column of cited files, the list's names, of which only the mark of one that could not be read is ours.
constexpr std::string_view BELGE = "belge";
/// The sheet of the changes since an older revision.
constexpr std::string_view DEGISIKLIKLER = "Revizyon Farkı";
/// The quotation's row of the items that have no price: its note lists raw materials by the names the engine gives
/// them, and the list's own bought items, one after the other. Each is translated alone, so that no sentence takes the
/// rest of the list for its value.
constexpr std::string_view TEKLIF = "Teklif";
constexpr std::string_view FIYATSIZLAR = "Fiyatı girilmemiş kalemler";
constexpr std::size_t TEKLIF_NOTU = 5;
constexpr std::string_view NOT_AYRACI = "; ";
/// A column of item names, of which those that the engine made are ours: as they stand, indented by their level in
/// the item tree, or each followed by its quantity and unit and joined by "; " (a part's raw materials).
constexpr std::string_view AD = "ad";
constexpr std::string_view AGACTAKI_AD = "agactaki ad";
constexpr std::string_view MIKTARLI_ADLAR = "miktarli adlar";
/// This column and every one after it, as many as the sheet has: the plate counts, one for each of the user's sheet
/// sizes, of which a count that no such sheet can hold says so ("3 (sığmaz)").
constexpr std::string_view VE_SONRAKILER = "ve sonrakiler";
/// A column of the list's or the shop's names, in which only "TOPLAM" and the stand-in for a name not given are ours.
constexpr std::string_view YALNIZ_TOPLAM = "TOPLAM";
constexpr std::array<std::string_view, 2> ADLAR_ARASINDA_KENDI{YALNIZ_TOPLAM, "(tedarikçi girilmedi)"};

/// The columns of a sheet's tables whose cells hold the engine's own words (a class, a kind, a label, a finding), by
/// the sheet's Turkish name: of the main table, the second, the third and each further one in order.
struct CevrilenSutunlar {
  std::string_view sayfa;
  std::initializer_list<Sutun> sutunlar;
  std::initializer_list<Sutun> ek_sutunlar = {};
  std::initializer_list<Sutun> ek2_sutunlar = {};
  std::initializer_list<std::initializer_list<Sutun>> ekler = {};
};

const CevrilenSutunlar CEVRILENLER[] = {
    {"BOM Ağacı", {{0, AGACTAKI_AD}, 5, {14, NOTLAR}}},
    {"Hammadde Özet", {{0, HAMMADDE}, {12, AD}}},
    {"Sac Parçaları", {17, 18, 19}},
    {"Levha İhtiyacı", {{10, VE_SONRAKILER}}},
    {"Nesting", {1, 6}, {1, 4, 11}, {}, {{1, 4}, {0, 2, 6, 7}, {{0, YALNIZ_TOPLAM}, 1}}},
    {"Profil Kesim", {{0, HAMMADDE}, 4, 5, 12}},
    {"Profil Nest", {{0, HAMMADDE}, 3, 4, 7, 11}, {{0, HAMMADDE}, 9}, {{0, HAMMADDE}, 7}},
    {"Hammadde Ayrıntı", {{0, HAMMADDE}, {3, AD}}},
    {"Satınalma", {3}, {0}, {{0, YALNIZ_TOPLAM}}},
    {"Cıvata Listesi", {0, 1}},
    {"Üretim Parçaları", {3, {8, MIKTARLI_ADLAR}, 13, {10, BELGE}}},
    {"İş Emirleri", {{1, OPERASYON}, 2, 4, 6, {8, BELGE}, 9}, {{1, OPERASYON}, 2}},
    {"Operasyonlar", {{0, OPERASYON}}, {11}, {{4, OPERASYON}}},
    {"Özet", {0, {1, AD}}},
    {"Maliyet", {0, 1}, {0, 3, {2, YALNIZ_TOPLAM}}},
    {"Gantt", {0}},
    {TEKLIF, {0, 5}},
    {"Uyarılar", {0, {2, AD}, 3}},
    {DEGISIKLIKLER, {{0, HAMMADDE}, 1}, {0, 8}, {2}},
    {"Kesim Kontrol", {0, 2, 5, 6}},
    {"Çizim Kontrol", {2}},
};

/// The language, and the names that the engine gave items and the list gave none.
struct Cevirme {
  std::string_view kod;
  const std::set<std::string>& turetilmis_adlar;

  /// A name in the reader's language where the engine made it; the list's own stays as written.
  std::string ad(const std::string& ad) const {
    return turetilmis_adlar.contains(ad) ? ceviri::cevir(ad, kod, HAMMADDE) : ad;
  }
};

/// The item tree's name, after the indent of its level.
std::string agactaki_ad(const std::string& metin, const Cevirme& dil) {
  const std::size_t bas = std::min(metin.find_first_not_of(' '), metin.size());
  return metin.substr(0, bas) + dil.ad(metin.substr(bas));
}

/// Names each followed by a quantity and a unit, which hold no space: "Sac 3 mm 0.039 M2; …".
std::string miktarli_adlar(const std::string& metin, const Cevirme& dil) {
  return text::join(text::split(metin, NOT_AYRACI), NOT_AYRACI, [&](const std::string& oge) {
    const std::size_t birim = oge.rfind(' ');
    const std::size_t miktar = birim == std::string::npos || birim == 0 ? std::string::npos : oge.rfind(' ', birim - 1);
    if (miktar == std::string::npos) return dil.ad(oge);
    return dil.ad(oge.substr(0, miktar)) + oge.substr(miktar);
  });
}

void hucreleri_cevir(std::vector<Row>& satirlar, std::initializer_list<Sutun> sutunlar, const Cevirme& dil) {
  for (Row& satir : satirlar) {
    for (const Sutun& sutun : sutunlar) {
      if (sutun.baglam == VE_SONRAKILER) {
        for (std::size_t no = sutun.no; no < satir.size(); ++no) {
          if (const std::string* metin = satir[no].if_text()) satir[no] = ceviri::cevir(*metin, dil.kod);
        }
        continue;
      }
      if (sutun.no >= satir.size() || !satir[sutun.no].if_text()) continue;
      const std::string& metin = *satir[sutun.no].if_text();
      if (sutun.baglam == AD) {
        satir[sutun.no] = dil.ad(metin);
      } else if (sutun.baglam == AGACTAKI_AD) {
        satir[sutun.no] = agactaki_ad(metin, dil);
      } else if (sutun.baglam == MIKTARLI_ADLAR) {
        satir[sutun.no] = miktarli_adlar(metin, dil);
      } else if (sutun.baglam == YALNIZ_TOPLAM) {
        if (std::ranges::find(ADLAR_ARASINDA_KENDI, metin) != ADLAR_ARASINDA_KENDI.end())
          satir[sutun.no] = ceviri::cevir(metin, dil.kod);
      } else if (sutun.baglam == BELGE) {
        const std::string isaret = workorder::belge_metni("", true);
        if (metin.ends_with(isaret))
          satir[sutun.no] = workorder::belge_metni(metin.substr(0, metin.size() - isaret.size()), true, dil.kod);
      } else if (sutun.baglam == NOTLAR) {
        satir[sutun.no] = ceviri::notu_cevir(metin, dil.kod);
      } else {
        satir[sutun.no] = ceviri::cevir(metin, dil.kod, sutun.baglam);
      }
    }
  }
}

/// The changes between two revisions whose old and new cells hold the engine's words beside the list's (a quantity
/// with the count of the items below it, or "(kök)" for the root's place), by kind. Every other change shows the
/// lists' own values, which stay as written.
constexpr std::array<std::string_view, 3> KENDI_DEGERLI_TURLER{"ÇIKTI", "EKLENDİ", "TAŞINDI"};

void fiyatsizlari_cevir(std::vector<Row>& satirlar, std::string_view dil) {
  for (Row& satir : satirlar) {
    if (cell_at(satir, 0) != FIYATSIZLAR || TEKLIF_NOTU >= satir.size() || !satir[TEKLIF_NOTU].if_text()) continue;
    satir[TEKLIF_NOTU] = text::join(text::split(*satir[TEKLIF_NOTU].if_text(), NOT_AYRACI), NOT_AYRACI,
                                    [&](const std::string& ad) { return ceviri::cevir(ad, dil, HAMMADDE); });
  }
}

void degisiklik_degerlerini_cevir(std::vector<Row>& satirlar, std::string_view dil) {
  for (Row& satir : satirlar) {
    const std::string tur = cell_at(satir, fark::kTur).text_or_empty();
    if (std::ranges::find(KENDI_DEGERLI_TURLER, tur) == KENDI_DEGERLI_TURLER.end()) continue;
    for (const std::size_t sutun : {fark::kEski, fark::kYeni}) {
      if (sutun >= satir.size() || !satir[sutun].if_text()) continue;
      // A moved item's place is a path of the list's names, of which only the root's stand-in is ours.
      if (tur == "TAŞINDI" && *satir[sutun].if_text() != "(kök)") continue;
      satir[sutun] = ceviri::cevir(*satir[sutun].if_text(), dil);
    }
  }
}

const CevrilenSutunlar* cevrilenler(const Sayfa& sayfa, std::string_view dil) {
  const auto* bulunan = std::ranges::find_if(
      CEVRILENLER, [&](const CevrilenSutunlar& c) { return ceviri::cevir(c.sayfa, dil) == sayfa.ad; });
  return bulunan == std::end(CEVRILENLER) ? nullptr : bulunan;
}

}  // namespace

bool metinleri_cevrilir(const Sayfa& sayfa, std::string_view dil) {
  return dil != "tr" && cevrilenler(sayfa, dil) != nullptr;
}

std::set<std::string> turetilmis_adlar(const Bom& bom) {
  std::set<std::string> turetilmis;
  std::set<std::string> listenin;
  for (const Kalem* kalem : bom.kalemler()) (kalem->ad_turetilmis ? turetilmis : listenin).insert(kalem->ad);
  // A name that the list also writes is the shop's word for it, and reads the same on every row.
  for (const std::string& ad : listenin) turetilmis.erase(ad);
  return turetilmis;
}

void metinleri_cevir(std::vector<Sayfa>& sayfalar, std::string_view dil_kodu,
                     const std::set<std::string>& turetilmis_adlar) {
  const Cevirme dil{dil_kodu, turetilmis_adlar};
  for (Sayfa& sayfa : sayfalar) {
    const CevrilenSutunlar* bulunan = cevrilenler(sayfa, dil.kod);
    if (!bulunan) continue;
    // Before the kinds in the first column are translated.
    if (bulunan->sayfa == DEGISIKLIKLER) degisiklik_degerlerini_cevir(sayfa.ek_satirlar, dil.kod);
    if (bulunan->sayfa == TEKLIF) fiyatsizlari_cevir(sayfa.satirlar, dil.kod);
    hucreleri_cevir(sayfa.satirlar, bulunan->sutunlar, dil);
    hucreleri_cevir(sayfa.ek_satirlar, bulunan->ek_sutunlar, dil);
    hucreleri_cevir(sayfa.ek2_satirlar, bulunan->ek2_sutunlar, dil);
    for (std::size_t i = 0; i < std::min(sayfa.ekler.size(), bulunan->ekler.size()); ++i)
      hucreleri_cevir(sayfa.ekler[i].satirlar, *(bulunan->ekler.begin() + i), dil);
  }
}

std::vector<Sayfa> rapor_verisi(Bom& bom, const profil::Profil& profil,
                                const std::optional<std::filesystem::path>& cizim_klasoru,
                                const RaporSecenekleri& secenekler) {
  return rapor_kur(bom, profil, cizim_klasoru, secenekler).sayfalar;
}

}  // namespace morvel::rapor
