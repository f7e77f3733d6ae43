// The three tables of the list sheet, and their ruling. Sizes are in paper mm.
#include "cad/drawing/kovexdraft/compose/liste.h"

#include "cad/drawing/kovexdraft/compose/antet.h"

#include <algorithm>
#include <map>

#include "base/clock.h"
#include "base/number.h"
#include "base/order.h"
#include "cad/kernel/kovexcore/holes/standart_tablolari.h"

namespace morvel::kovexdraft {
namespace {

using std::to_string;

/// The left edge of the tables, and how far above the title block they stop.
constexpr double SOL = 28;
constexpr double ANTET_PAYI = 6;
constexpr double SATIR_BOYU = 7;
/// From a table's title down to its top, and from its bottom to the next title.
constexpr double BASLIK_ARALIGI = 4;
constexpr double TABLO_ARALIGI = 12;
/// From a cell's side and its bottom to its text.
constexpr Vec2 HUCRE_PAYI{2, 2.2};

constexpr double SAYFA_BASLIGI_H = 4.5;
constexpr double TARIH_H = 2.8;
constexpr double DEVAM_H = 2.4;
constexpr double TABLO_BASLIGI_H = 3.4;
constexpr double KOLON_BASLIGI_H = 2.2;
constexpr double HUCRE_H = 2.7;

struct Kolon {
  Etiket baslik;
  double en = 0;
  Hiza hiza = Hiza::sag;
};

constexpr Kolon PARCA_KOLONLARI[] = {
    {ETIKET.sira, 14},     {ETIKET.parca_no, 50, Hiza::sol},  {ETIKET.parca_adi, 80, Hiza::sol},
    {ETIKET.adet, 16},     {ETIKET.malzeme_s, 32, Hiza::sol}, {ETIKET.birim_kg, 24},
    {ETIKET.toplam_kg, 26}};
constexpr Kolon KESIM_KOLONLARI[] = {
    {ETIKET.sira, 14}, {ETIKET.profil, 70, Hiza::sol}, {ETIKET.boy, 30}, {ETIKET.uc1, 24}, {ETIKET.uc2, 24},
    {ETIKET.adet, 18}, {ETIKET.toplam_kg, 28}};
constexpr Kolon KAYNAK_KOLONLARI[] = {{ETIKET.sira, 14}, {ETIKET.kaynak, 110, Hiza::sol}, {ETIKET.dikis, 24}};

/// One text for each column.
using Satir = std::vector<std::string>;

struct Tablo {
  Etiket baslik;
  std::span<const Kolon> kolonlar;
  std::vector<Satir> satirlar;
  Satir toplam;

  std::string sonraki_sira() const { return to_string(satirlar.size() + 1); }
};

/// A standard part's name, with its kind in the sheet's language.
std::string adi(const std::string& ic, Dil dil) {
  if (dil != Dil::en) return ic;
  return kovexcore::std_ingilizce_ad(ic).value_or(ic);
}

Tablo parca_tablosu(const ResimEki& ek, const ResimAyari& ayar) {
  Tablo tablo{ETIKET.parca_listesi, PARCA_KOLONLARI};
  for (const ParcaSatiri& parca : ek.parcalar) {
    const bool numarali = !parca.ad.empty();
    const std::string ic = adi(parca.ic, ayar.dil);
    tablo.satirlar.push_back({tablo.sonraki_sira(), numarali ? parca.ad : ic, numarali ? ic : "", to_string(parca.adet),
                              parca.malzeme.empty() ? yoksa_tire(ayar.malzeme) : parca.malzeme,
                              sayi(parca.kg / std::max(parca.adet, 1)), sayi(parca.kg)});
  }
  const int adet = order::sum(ek.parcalar, &ParcaSatiri::adet);
  const double kg = order::sum(ek.parcalar, &ParcaSatiri::kg);
  tablo.toplam = {"", ETIKET.toplam(ayar.dil), "", to_string(adet), "", "", sayi(kg)};
  return tablo;
}

Tablo kesim_tablosu(const ResimEki& ek, Dil dil) {
  Tablo tablo{ETIKET.kesim_listesi, KESIM_KOLONLARI};
  double toplam_mm = 0;
  double toplam_kg = 0;
  int adet = 0;
  for (const auto& [kimlik, iskelet] : ek.iskelet) {
    for (const kovexcore::KesimSatiri& kesim : iskelet.liste) {
      const double kg = iskelet.kg_m * kesim.boy * kesim.adet / 1000;
      tablo.satirlar.push_back({tablo.sonraki_sira(), iskelet.profil, sayi(kesim.boy), sayi(kesim.a1), sayi(kesim.a2),
                                to_string(kesim.adet), sayi(kg)});
      toplam_mm += kesim.boy * kesim.adet;
      toplam_kg += kg;
      adet += kesim.adet;
    }
  }
  tablo.toplam = {"", ETIKET.toplam(dil), sayi(toplam_mm), "", "", to_string(adet), sayi(toplam_kg)};
  return tablo;
}

/// One row for each size and length of seam, the smallest first, with the count of such seams: a row that summed the
/// lengths of its seams would read as that many seams of the sum.
Tablo kaynak_tablosu(const ResimEki& ek, Dil dil) {
  std::map<std::pair<double, double>, std::size_t> dikisler;
  for (const kovexcore::KaynakKaydi& kaynak : ek.kaynaklar) ++dikisler[{kaynak.a, num::round(kaynak.boy_mm, 2)}];

  Tablo tablo{ETIKET.kaynak_listesi, KAYNAK_KOLONLARI};
  double toplam_mm = 0;
  for (const auto& [olcu, adet] : dikisler) {
    const auto [a, boy] = olcu;
    tablo.satirlar.push_back(
        {tablo.sonraki_sira(), fmt::format("{}: a{:g} × {} mm", ETIKET.kaynak(dil), a, sayi(boy)), to_string(adet)});
    toplam_mm += boy * static_cast<double>(adet);
  }
  tablo.toplam = {"", fmt::format("{}: {} mm", ETIKET.toplam(dil), sayi(toplam_mm)), to_string(ek.kaynaklar.size())};
  return tablo;
}

/// Draws tables one below the other, as far as they find room.
class TabloCizici {
 public:
  TabloCizici(Pafta& pafta, Dil dil, double y, double taban) : pafta_(pafta), dil_(dil), y_(y), taban_(taban) {}

  /// Whether a table was shortened or left out.
  bool tasti() const { return tasti_; }

  void ciz(const Tablo& tablo) {
    if (y_ - 3 * SATIR_BOYU < taban_) {
      tasti_ = true;
      return;
    }
    pafta_.yazi({SOL, y_}, tablo.baslik(dil_), TABLO_BASLIGI_H);
    y_ -= BASLIK_ARALIGI;
    const double ust = y_;

    // The headings and the totals take a row each.
    const auto yer = static_cast<std::size_t>(std::max(num::trunc_int((y_ - taban_) / SATIR_BOYU) - 2, 0));
    const std::size_t sigan = std::min(tablo.satirlar.size(), yer);
    tasti_ |= sigan < tablo.satirlar.size();

    Satir basliklar;
    for (const Kolon& kolon : tablo.kolonlar) basliklar.push_back(kolon.baslik(dil_));
    satir_ciz(tablo.kolonlar, basliklar, KOLON_BASLIGI_H, Sinif::cerceve);
    for (std::size_t i = 0; i < sigan; ++i) satir_ciz(tablo.kolonlar, tablo.satirlar[i], HUCRE_H, Sinif::ince);
    satir_ciz(tablo.kolonlar, tablo.toplam, HUCRE_H, Sinif::cerceve);
    kolonlari_ciz(tablo.kolonlar, ust);
    y_ -= TABLO_ARALIGI;
  }

 private:
  void satir_ciz(std::span<const Kolon> kolonlar, const Satir& satir, double h, Sinif alt_cizgi) {
    y_ -= SATIR_BOYU;
    double x = SOL;
    for (std::size_t i = 0; i < kolonlar.size(); ++i) {
      const Kolon& kolon = kolonlar[i];
      const double pay = kolon.hiza == Hiza::sol ? HUCRE_PAYI.x : kolon.en - HUCRE_PAYI.x;
      pafta_.sigan_yazi({x + pay, y_ + HUCRE_PAYI.y}, satir[i], kolon.en - 2 * HUCRE_PAYI.x, h, kolon.hiza);
      x += kolon.en;
    }
    pafta_.cizgi(alt_cizgi, {{SOL, y_}, {x, y_}});
  }

  void kolonlari_ciz(std::span<const Kolon> kolonlar, double ust) {
    pafta_.cizgi(Sinif::cerceve, {{SOL, ust}, {SOL + order::sum(kolonlar, &Kolon::en), ust}});
    pafta_.cizgi(Sinif::cerceve, {{SOL, ust}, {SOL, y_}});
    double x = SOL;
    for (const Kolon& kolon : kolonlar) {
      x += kolon.en;
      pafta_.cizgi(&kolon == &kolonlar.back() ? Sinif::cerceve : Sinif::ince, {{x, ust}, {x, y_}});
    }
  }

  Pafta& pafta_;
  Dil dil_;
  double y_;
  double taban_;
  bool tasti_ = false;
};

}  // namespace

std::optional<PaftaSozlugu> liste_sayfasi(const Json& model, const ResimEki& ek, const ResimAyari& ayar) {
  std::vector tablolar = {parca_tablosu(ek, ayar), kesim_tablosu(ek, ayar.dil), kaynak_tablosu(ek, ayar.dil)};
  std::erase_if(tablolar, [](const Tablo& tablo) { return tablo.satirlar.empty(); });
  if (tablolar.empty()) return std::nullopt;

  Pafta pafta(ayar.kagit);
  pafta.sozluk().olcek = "—";
  pafta.cerceve_ciz();
  const Box2 dis = cerceve(ayar.kagit);
  const double sag = dis.max.x - 8;
  const double baslik_y = dis.max.y - 12;
  const double dip_y = dis.min.y + 4;
  const auto metin = [&](std::string_view anahtar) { return json::if_truthy(model, anahtar).text_or(""); };
  pafta.yazi({SOL, baslik_y}, yoksa_tire(metin("no")) + "  ·  " + metin("ad"), SAYFA_BASLIGI_H);
  pafta.yazi({sag, baslik_y}, clock::today().dotted(), TARIH_H, Hiza::sag);
  antet_cercevesi_ciz(pafta, ayar.kagit);

  TabloCizici cizici(pafta, ayar.dil, baslik_y - 10, antet_kutusu(ayar.kagit).max.y + ANTET_PAYI);
  for (const Tablo& tablo : tablolar) cizici.ciz(tablo);
  if (cizici.tasti()) pafta.yazi({SOL, dip_y}, ETIKET.devam(ayar.dil), DEVAM_H);
  // The weights are the list's own; the body's is on the sheet of its views.
  antet_ciz(pafta, model, ayar, {.agirlik = "", .olcek = "—"});
  return std::move(pafta.sozluk());
}

}  // namespace morvel::kovexdraft
