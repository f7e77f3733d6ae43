// The parts table of an assembly drawing. Its rows stand above the header and are told by their shape, not by rules:
//
//   1     PN100    A           BASE PLATE  12.5 kg  2
//   ITEM  ITEM ID  [REVISION]  ITEM NAME   WEIGHT   QTY
#include <map>

#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "okuyucu/drawpack/cizim.h"

namespace morvel::drawpack {
namespace {

constexpr double YAN_PAY_PT = 25;
constexpr double BASLIK_PAYI_PT = 2;
constexpr std::size_t EN_AZ_KELIME = 5;  // Item, part number, weight, "kg", quantity.

struct Tablo {
  double sol;
  double sag;
  double alt;
  bool rev_var;
};

/// The table whose header ends in `qty`, if that line is a header.
std::optional<Tablo> tablo_bul(const pdf::Word& qty, std::span<const pdf::Word> kelimeler) {
  const pdf::Word* item = nullptr;
  bool agirlik_var = false, rev_var = false;
  for (const pdf::Word& kelime : kelimeler) {
    if (std::abs(kelime.top - qty.top) >= SATIR_YUKSEKLIGI_PT) continue;
    if (kelime.text == "ITEM" && (!item || kelime.x0 < item->x0)) item = &kelime;
    agirlik_var |= kelime.text == "WEIGHT";
    rev_var |= kelime.text == "REVISION";
  }
  if (!item || !agirlik_var) return std::nullopt;
  return Tablo{item->x0 - YAN_PAY_PT, qty.x1 + YAN_PAY_PT, qty.top - BASLIK_PAYI_PT, rev_var};
}

/// The words of each line above the header, from the header upward.
std::vector<std::vector<std::string_view>> yazi_satirlari(const Tablo& tablo, std::span<const pdf::Word> kelimeler) {
  std::map<double, std::vector<const pdf::Word*>, std::greater<>> yuksekliktekiler;
  for (const pdf::Word& kelime : kelimeler) {
    if (kelime.top < tablo.alt && tablo.sol <= kelime.x0 && kelime.x0 <= tablo.sag) {
      yuksekliktekiler[num::round(kelime.top / SATIR_YUKSEKLIGI_PT, 0)].push_back(&kelime);
    }
  }
  std::vector<std::vector<std::string_view>> satirlar;
  for (const auto& [yukseklik, satirdakiler] : yuksekliktekiler) {
    auto& satir = satirlar.emplace_back();
    for (const pdf::Word* kelime : order::sorted(satirdakiler, &pdf::Word::x0)) satir.push_back(kelime->text);
  }
  return satirlar;
}

bool tam_sayi(std::string_view kelime) {
  static const Regex SATIR(R"(^\d+$)");
  return SATIR.contains(kelime);
}

std::optional<double> agirlik(std::string_view kelime) {
  static const Regex SAYI(R"(^\d+(?:\.\d+)?$)");
  return SAYI.contains(kelime) ? num::parse_finite(kelime) : std::nullopt;
}

/// The frame of a sheet names its zones A to H, and one of those letters may stand beside a row.
std::span<const std::string_view> cerceve_harfsiz(std::span<const std::string_view> satir) {
  const auto harf = [](std::string_view kelime) { return kelime.size() == 1 && kelime[0] >= 'A' && kelime[0] <= 'H'; };
  if (satir.size() > EN_AZ_KELIME && harf(satir.back())) satir = satir.first(satir.size() - 1);
  if (satir.size() > EN_AZ_KELIME && harf(satir.front())) satir = satir.subspan(1);
  return satir;
}

std::optional<ListeSatiri> satir_oku(std::span<const std::string_view> satir, bool rev_var) {
  if (satir.size() < EN_AZ_KELIME || !tam_sayi(satir.front()) || !tam_sayi(satir.back())) return std::nullopt;
  const auto son = satir.last<3>();  // Weight, "kg", quantity.
  const std::optional<int> item = num::parse_int(satir.front());
  const std::optional<double> kg = agirlik(son[0]), adet = num::parse_finite(son[2]);
  if (!item || !kg || !adet || text::lower(son[1]) != "kg") return std::nullopt;

  ListeSatiri sonuc{.item = *item, .id = std::string(satir[1]), .kg = *kg, .adet = *adet};
  auto orta = satir.subspan(2, satir.size() - EN_AZ_KELIME);
  if (rev_var && orta.size() > 1 && revizyon_mu(orta.front())) {
    sonuc.rev = orta.front();
    orta = orta.subspan(1);
  }
  sonuc.ad = text::join(orta, " ");
  return sonuc;
}

}  // namespace

std::vector<ListeSatiri> parca_listesi(std::span<const pdf::Word> kelimeler) {
  std::vector<ListeSatiri> satirlar;
  for (const pdf::Word& kelime : kelimeler) {
    const std::optional<Tablo> tablo = kelime.text == "QTY" ? tablo_bul(kelime, kelimeler) : std::nullopt;
    if (!tablo) continue;
    for (const auto& yazi : yazi_satirlari(*tablo, kelimeler)) {
      if (auto satir = satir_oku(cerceve_harfsiz(yazi), tablo->rev_var)) satirlar.push_back(*std::move(satir));
    }
  }
  return satirlar;
}

}  // namespace morvel::drawpack
