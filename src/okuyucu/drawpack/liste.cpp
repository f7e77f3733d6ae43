// The parts table of an assembly drawing. Its rows stand above the header and are told by their shape, not by rules:
//
//   1     PN100    A           BASE PLATE  12.5 kg  2
//   ITEM  ITEM ID  [REVISION]  ITEM NAME   WEIGHT   QTY
//
// A cell is known by the column whose title it stands under: an empty revision cell leaves the name's first word to
// the name. The figures are read as the lists' figures are, in the style the tables are printed in.
#include <fmt/core.h>

#include <map>

#include "base/cell.h"
#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "intake/profil/profil.h"
#include "okuyucu/drawpack/cizim.h"

namespace morvel::drawpack {
namespace {

constexpr double YAN_PAY_PT = 25;
constexpr double BASLIK_PAYI_PT = 2;
constexpr std::size_t EN_AZ_KELIME = 5;  // Item, part number, weight, "kg", quantity.
// The tables print a point as the decimal sign and a comma between thousands: "12.5 kg", "1,250".
constexpr std::string_view SAYI_BICIMI = "en";

/// Where the revision's cells stand: between the middles of the gaps that part its title from its neighbours'.
struct Aralik {
  double sol;
  double sag;
};

struct Tablo {
  double sol;
  double sag;
  double alt;
  bool rev_var;
  std::optional<Aralik> rev_sutunu;
  std::optional<Aralik> id_sutunu;
};

using Satir = std::vector<const pdf::Word*>;

const pdf::Word* bul(std::span<const pdf::Word* const> baslik, std::string_view metin) {
  const auto* bulunan = order::first_where(baslik, [&](const pdf::Word* kelime) { return kelime->text == metin; });
  return bulunan ? *bulunan : nullptr;
}

/// The revision column, where the header shows the titles beside it: ITEM ID, REVISION, ITEM NAME.
std::optional<Aralik> rev_sutunu(const Satir& baslik) {
  const pdf::Word* id = bul(baslik, "ID");
  const pdf::Word* rev = bul(baslik, "REVISION");
  const pdf::Word* name = bul(baslik, "NAME");
  if (!id || !rev || !name) return std::nullopt;
  const pdf::Word* item = nullptr;  // Of ITEM NAME: the last ITEM before NAME.
  for (const pdf::Word* kelime : baslik) {
    if (kelime->text == "ITEM" && kelime->x0 < name->x0 && (!item || kelime->x0 > item->x0)) item = kelime;
  }
  if (!item || !(id->x1 < rev->x0 && rev->x1 < item->x0)) return std::nullopt;
  return Aralik{(id->x1 + rev->x0) / 2, (rev->x1 + item->x0) / 2};
}

/// The part-number column, where the header shows the titles beside it: ITEM, ITEM ID and the one after. A part number
/// may have a space in it ("SPR-V1 1000.03"), so its cells are known by where they stand, not by being one word.
std::optional<Aralik> id_sutunu(const Satir& baslik) {
  const auto id = std::ranges::find_if(baslik, [](const pdf::Word* kelime) { return kelime->text == "ID"; });
  if (id == baslik.end() || id - baslik.begin() < 2 || id + 1 == baslik.end()) return std::nullopt;
  const pdf::Word *ilk = *(id - 2), *item = *(id - 1), *sonraki = *(id + 1);
  if (ilk->text != "ITEM" || item->text != "ITEM") return std::nullopt;
  return Aralik{(ilk->x1 + item->x0) / 2, ((*id)->x1 + sonraki->x0) / 2};
}

/// The table whose header ends in `qty`, if that line is a header.
std::optional<Tablo> tablo_bul(const pdf::Word& qty, std::span<const pdf::Word> kelimeler) {
  Satir baslik;
  for (const pdf::Word& kelime : kelimeler) {
    if (std::abs(kelime.top - qty.top) < SATIR_YUKSEKLIGI_PT) baslik.push_back(&kelime);
  }
  baslik = order::sorted(baslik, &pdf::Word::x0);
  const pdf::Word* item = bul(baslik, "ITEM");
  if (!item || !bul(baslik, "WEIGHT")) return std::nullopt;
  const bool rev_var = bul(baslik, "REVISION") != nullptr;
  return Tablo{item->x0 - YAN_PAY_PT,
               qty.x1 + YAN_PAY_PT,
               qty.top - BASLIK_PAYI_PT,
               rev_var,
               rev_var ? rev_sutunu(baslik) : std::nullopt,
               id_sutunu(baslik)};
}

/// The words of each line above the header, from the header upward, each line from the left.
std::vector<Satir> yazi_satirlari(const Tablo& tablo, std::span<const pdf::Word> kelimeler) {
  std::map<double, Satir, std::greater<>> yuksekliktekiler;
  for (const pdf::Word& kelime : kelimeler) {
    if (kelime.top < tablo.alt && tablo.sol <= kelime.x0 && kelime.x0 <= tablo.sag) {
      yuksekliktekiler[num::round(kelime.top / SATIR_YUKSEKLIGI_PT, 0)].push_back(&kelime);
    }
  }
  std::vector<Satir> satirlar;
  for (const auto& [yukseklik, satirdakiler] : yuksekliktekiler) {
    satirlar.push_back(order::sorted(satirdakiler, &pdf::Word::x0));
  }
  return satirlar;
}

bool tam_sayi(std::string_view kelime) {
  static const Regex SATIR(R"(^\d+$)");
  return SATIR.contains(kelime);
}

bool sayi_gibi(std::string_view kelime) {
  static const Regex SAYI(R"(^[-+]?[\d.,]*\d$)");
  return SAYI.contains(kelime);
}

bool cizgi(std::string_view kelime) { return kelime == "-"; }

/// The frame of a sheet names its zones A to H, and one of those letters may stand beside a row.
std::span<const pdf::Word* const> cerceve_harfsiz(std::span<const pdf::Word* const> satir) {
  const auto harf = [](const pdf::Word* kelime) {
    return kelime->text.size() == 1 && kelime->text[0] >= 'A' && kelime->text[0] <= 'H';
  };
  if (satir.size() > EN_AZ_KELIME && harf(satir.back())) satir = satir.first(satir.size() - 1);
  if (satir.size() > EN_AZ_KELIME && harf(satir.front())) satir = satir.subspan(1);
  return satir;
}

/// A weight: none where the table shows a dash, as for a part it has not weighed.
profil::HucreSayisi agirlik(std::string_view kelime) {
  if (cizgi(kelime)) return {0.0};
  profil::HucreSayisi okunan = profil::hucre_sayisi(Cell(std::string(kelime)), SAYI_BICIMI);
  if (okunan.deger && *okunan.deger < 0) return {std::nullopt, fmt::format("'{}' okunmadı: eksi", kelime)};
  return okunan;
}

/// A quantity, which counts pieces.
profil::HucreSayisi adet(std::string_view kelime) {
  profil::HucreSayisi okunan = profil::hucre_sayisi(Cell(std::string(kelime)), SAYI_BICIMI);
  if (okunan.deger && (*okunan.deger < 0 || !num::is_whole(*okunan.deger)))
    return {std::nullopt, fmt::format("'{}' okunmadı: bir adet sayısı değil", kelime)};
  return okunan;
}

bool sutunda(const pdf::Word& kelime, const Aralik& sutun) {
  const double orta = (kelime.x0 + kelime.x1) / 2;
  return sutun.sol <= orta && orta <= sutun.sag;
}

/// One past the part number's last word, which begins the row after its item. A row whose cells do not stand under
/// their titles has a part number of one word.
std::size_t id_sonu(std::span<const pdf::Word* const> satir, const Tablo& tablo) {
  std::size_t son = 2;
  if (!tablo.id_sutunu || !sutunda(*satir[1], *tablo.id_sutunu)) return son;
  // The weight, its unit and the quantity are never the part number's.
  while (son + 3 < satir.size() && sutunda(*satir[son], *tablo.id_sutunu)) ++son;
  return son;
}

std::optional<ListeSatiri> satir_oku(std::span<const pdf::Word* const> satir, const Tablo& tablo) {
  const auto metin = [&](std::size_t i) -> std::string_view { return satir[i]->text; };
  if (satir.size() < EN_AZ_KELIME || !tam_sayi(metin(0)) || !sayi_gibi(metin(satir.size() - 1))) return std::nullopt;
  const std::string_view kg = metin(satir.size() - 3), birim = metin(satir.size() - 2),
                         miktar = metin(satir.size() - 1);
  if (text::lower(birim) != "kg" || !(sayi_gibi(kg) || cizgi(kg))) return std::nullopt;
  const std::optional<int> item = num::parse_int(metin(0));
  if (!item) return std::nullopt;

  const std::size_t id_bitisi = id_sonu(satir, tablo);
  ListeSatiri sonuc{.item = *item, .id = text::join(satir.subspan(1, id_bitisi - 1), " ", [](const pdf::Word* kelime) {
                                     return kelime->text;
                                   })};
  const profil::HucreSayisi okunan_kg = agirlik(kg), okunan_adet = adet(miktar);
  sonuc.kg = okunan_kg.deger.value_or(0);
  sonuc.kg_payi = okunan_kg.deger && !cizgi(kg) ? yuvarlama_payi(kg) : 0;
  sonuc.adet = okunan_adet.deger.value_or(0);
  std::vector<std::string> sorunlar;
  if (!okunan_kg.deger) sorunlar.push_back(fmt::format("ağırlık {}; listedeki ağırlık sayılmadı", okunan_kg.sorun));
  if (!okunan_adet.deger) sorunlar.push_back(fmt::format("miktar {}; 0 sayıldı", okunan_adet.sorun));
  sonuc.sorun = text::join(sorunlar, "; ");

  auto orta = satir.subspan(id_bitisi, satir.size() - 3 - id_bitisi);
  const bool rev = tablo.rev_var && !orta.empty() &&
                   (tablo.rev_sutunu ? sutunda(*orta.front(), *tablo.rev_sutunu)
                                     : orta.size() > 1 && revizyon_mu(orta.front()->text));
  if (rev) {
    sonuc.rev = orta.front()->text;
    orta = orta.subspan(1);
  }
  sonuc.ad = text::join(orta, " ", [](const pdf::Word* kelime) { return kelime->text; });
  return sonuc;
}

}  // namespace

std::vector<ListeSatiri> parca_listesi(std::span<const pdf::Word> kelimeler) {
  std::vector<ListeSatiri> satirlar;
  for (const pdf::Word& kelime : kelimeler) {
    const std::optional<Tablo> tablo = kelime.text == "QTY" ? tablo_bul(kelime, kelimeler) : std::nullopt;
    if (!tablo) continue;
    for (const Satir& yazi : yazi_satirlari(*tablo, kelimeler)) {
      if (auto satir = satir_oku(cerceve_harfsiz(yazi), *tablo)) satirlar.push_back(*std::move(satir));
    }
  }
  return satirlar;
}

}  // namespace morvel::drawpack
