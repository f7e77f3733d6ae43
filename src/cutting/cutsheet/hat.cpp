// Turns the findings of the outline check into rows of the cutting check.
#include "cutting/cutsheet/hat.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "base/number.h"
#include "base/text.h"
#include "cutting/hatdenetim/hatdenetim.h"

namespace morvel::cutsheet {
namespace {

// Runs the outline check on one drawing or on several together, takes the failing paths off the
// cutting layers and reports the faults as error rows. Both forms of hatlari_denetle end in
// satirlari, which changes the drawing, so they must run before it is saved. The check name below
// marks these rows, and yeni_parcalarinkini_ekle knows them again by it.
constexpr char kKontrol[] = "DXF KONTUR";

bool hat_satiri_mi(const cutverify::KontrolSatiri& satir) {
  return satir.kontrol == kKontrol && satir.seviye == cutverify::Seviye::kHata;
}

}  // namespace

cutverify::KontrolSatiri etiketli_satir(cutverify::Seviye seviye, std::string_view grup, std::optional<int> levha,
                                        std::string objekt_id, std::string kontrol, std::string aciklama) {
  // Splits at the first blank: "3 S235JR" gives the number 3 and the grade S235JR. Without a blank
  // the grade stays empty, and a thickness that is no number is kept as text.
  const auto [kalinlik, kalite] = text::split_first(grup, " ").value_or(std::pair{std::string(grup), ""});
  const auto sayi = num::parse_real(kalinlik);
  return {seviye,
          sayi ? Cell(*sayi) : Cell(kalinlik),
          kalite,
          levha,
          std::move(objekt_id),
          std::move(kontrol),
          std::move(aciklama)};
}

namespace {

cutverify::Satirlar satirlari(dxffile::Document& doc, const std::vector<hatdenetim::Bulgu>& bulgular,
                              const std::optional<HatParcasi>& parca) {
  cutverify::Satirlar satirlar;
  // Gets the full list, before repeats are dropped below, so that each faulty piece is handled and
  // not just the one that is named.
  hatdenetim::kesimden_al(doc, bulgular);
  // Every piece of a part is cut from one drawing, so a fault is named once for the part, at its first piece.
  std::set<std::tuple<std::string, std::string, std::string>> adlandi;
  for (const hatdenetim::Bulgu& bulgu : bulgular) {
    // The kind of fault is part of the key, so two different faults of one part give two rows.
    if (!adlandi.emplace(bulgu.grup, bulgu.objekt_id, bulgu.hata.tur).second) continue;
    if (parca) {
      satirlar.push_back({cutverify::Seviye::kHata, parca->kalinlik, std::string(parca->kalite), bulgu.levha,
                          std::string(parca->objekt_id), kKontrol, bulgu.hata.aciklama});
    } else {
      satirlar.push_back(etiketli_satir(cutverify::Seviye::kHata, bulgu.grup, bulgu.levha, bulgu.objekt_id, kKontrol,
                                        bulgu.hata.aciklama));
    }
  }
  return satirlar;
}

}  // namespace

cutverify::Satirlar hatlari_denetle(dxffile::Document& doc, const std::optional<HatParcasi>& parca) {
  return satirlari(doc, hatdenetim::dosya_denetle(doc), parca);
}

std::vector<cutverify::Satirlar> hatlari_denetle(std::span<dxffile::Document* const> dosyalar,
                                                 std::span<const std::optional<HatParcasi>> parcalar) {
  // The check only reads the drawings; they are changed afterwards, one by one, in satirlari.
  const std::vector<const dxffile::Document*> okunan(dosyalar.begin(), dosyalar.end());
  const std::vector<std::vector<hatdenetim::Bulgu>> bulgular = hatdenetim::dosyalari_denetle(okunan);
  std::vector<cutverify::Satirlar> satirlar;
  for (std::size_t sira = 0; sira < dosyalar.size(); ++sira) {
    // The list of parts may be shorter than that of files; a file past its end is read by its
    // tags.
    satirlar.push_back(
        satirlari(*dosyalar[sira], bulgular[sira], sira < parcalar.size() ? parcalar[sira] : std::nullopt));
  }
  return satirlar;
}

void yeni_parcalarinkini_ekle(cutverify::Satirlar& satirlar, cutverify::Satirlar ekler) {
  const auto adlandi = [&](const cutverify::KontrolSatiri& ek) {
    return std::ranges::any_of(satirlar, [&](const cutverify::KontrolSatiri& satir) {
      return hat_satiri_mi(satir) && satir.objekt_id == ek.objekt_id && satir.kalinlik == ek.kalinlik;
    });
  };
  // Dropping comes before adding, so new rows are compared with the old ones only and several
  // faults of one new part all stay.
  std::erase_if(ekler, adlandi);
  for (cutverify::KontrolSatiri& ek : ekler) satirlar.push_back(std::move(ek));
}

}  // namespace morvel::cutsheet
