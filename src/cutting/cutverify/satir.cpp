// Showing, counting and sorting check rows.
#include "cutting/cutverify/satir.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/order.h"
#include "base/text.h"

namespace morvel::cutverify {

std::string_view seviye_adi(Seviye seviye) {
  // In the order of `Seviye`, whose value is the index; `at` throws for a value beyond the three.
  static constexpr std::array kAdlar{"HATA", "UYARI", "BİLGİ"};
  return kAdlar.at(static_cast<std::size_t>(seviye));
}

std::string KontrolSatiri::levha_metni() const { return levha ? std::to_string(*levha) : ""; }

Row KontrolSatiri::hucreler() const {
  // The order must match BASLIKLAR. A row without a sheet still gets an empty cell, so later
  // columns do not shift.
  return {seviye_adi(seviye), kalinlik, kalite, levha ? Cell(*levha) : Cell(""), objekt_id, kontrol, aciklama};
}

Ozet ozet(std::span<const KontrolSatiri> satirlar) {
  const auto say = [&](Seviye seviye) {
    // Rows of level kBilgi enter neither count.
    return static_cast<int>(std::ranges::count(satirlar, seviye, &KontrolSatiri::seviye));
  };
  return {say(Seviye::kHata), say(Seviye::kUyari)};
}

void sirala(Satirlar& satirlar, KalinlikSirasi kalinlik_sirasi) {
  order::sort(satirlar, [&](const KontrolSatiri& satir) {
    // For kMetin this is empty in each row and decides nothing. For kSayi 2.0 comes before 10.0,
    // and thicknesses without a number come first within their level, ordered by their text.
    const auto sayi = kalinlik_sirasi == KalinlikSirasi::kSayi ? satir.kalinlik.number() : std::nullopt;
    return std::tuple(satir.seviye, sayi, satir.kalinlik.to_text(), std::string_view(satir.kalite), satir.levha_metni(),
                      std::string_view(satir.objekt_id));
  });
}

namespace {

/// The audit's checks that read back what a check of the drawing already found on the same part: a label that did not
/// fit is no text on the part.
constexpr std::pair<std::string_view, std::string_view> DENETIM_TEKRARLARI[] = {{"DXF YAZI", "YAZI"}};

using ParcaninKontrolu = std::tuple<std::string, std::string, std::string>;  ///< Group, part, check.

ParcaninKontrolu parcanin_kontrolu(const KontrolSatiri& satir, std::string_view kontrol) {
  // The line break keeps thickness and grade apart: "1" with "0X" would otherwise equal "10" with
  // "X".
  return {satir.kalinlik.to_text() + '\n' + satir.kalite, satir.objekt_id, std::string(kontrol)};
}

void tekrarlari_at(Satirlar& satirlar) {
  std::set<ParcaninKontrolu> bulunan;
  // Collected in full before anything is erased, so the order of the two rows does not matter.
  for (const KontrolSatiri& satir : satirlar) bulunan.insert(parcanin_kontrolu(satir, satir.kontrol));
  std::erase_if(satirlar, [&](const KontrolSatiri& satir) {
    return std::ranges::any_of(DENETIM_TEKRARLARI, [&](const auto& tekrar) {
      return satir.kontrol == tekrar.first && bulunan.contains(parcanin_kontrolu(satir, tekrar.second));
    });
  });
}

}  // namespace

void birlestir(Satirlar& satirlar) {
  // Repeats go first, while the rows are still whole; the loop below moves them out.
  tekrarlari_at(satirlar);
  using Anahtar = std::tuple<Seviye, std::string, std::string, std::string, std::string, std::string>;
  struct Toplam {
    std::size_t sira = 0;  ///< Of the first row, in the result.
    int parca = 0;
    std::vector<int> levhalar;
  };
  std::map<Anahtar, Toplam> toplamlar;
  Satirlar sonuc;
  for (KontrolSatiri& satir : satirlar) {
    // Also guards the dereferences of `levha` below.
    if (satir.objekt_id.empty() || !satir.levha) {
      sonuc.push_back(std::move(satir));
      continue;
    }
    // Leaves the sheet out, as that is what merged rows may differ in. It copies the texts, so it
    // stays valid after the row is moved.
    const Anahtar anahtar{satir.seviye,  satir.kalinlik.to_text(), satir.kalite, satir.objekt_id, satir.kontrol,
                          satir.aciklama};
    // The index that the row gets if it is pushed below; an index survives the growth of `sonuc`,
    // a pointer would not.
    auto [yer, yeni] = toplamlar.try_emplace(anahtar, Toplam{.sira = sonuc.size()});
    ++yer->second.parca;
    if (!order::contains(yer->second.levhalar, *satir.levha)) yer->second.levhalar.push_back(*satir.levha);
    if (yeni) sonuc.push_back(std::move(satir));
  }
  for (const auto& [anahtar, toplam] : toplamlar) {
    if (toplam.parca == 1) continue;
    KontrolSatiri& satir = sonuc[toplam.sira];
    if (toplam.levhalar.size() == 1) {
      // Three rows on sheet 2 become one that keeps sheet 2 and ends in " (3 parça)".
      satir.aciklama += fmt::format(" ({} parça)", toplam.parca);
      continue;
    }
    // Rows on sheets 1, 1 and 3 end in " (3 parça, levha 1, 3)"; no single number fits the sheet
    // column any more.
    satir.levha.reset();
    satir.aciklama += fmt::format(" ({} parça, levha {})", toplam.parca,
                                  text::join(toplam.levhalar, ", ", [](int no) { return std::to_string(no); }));
  }
  satirlar = std::move(sonuc);
}

}  // namespace morvel::cutverify
