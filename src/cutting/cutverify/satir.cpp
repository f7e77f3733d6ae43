// Showing, counting and sorting check rows.
#include "cutting/cutverify/satir.h"

#include <algorithm>
#include <tuple>

#include "base/order.h"

namespace morvel::cutverify {

std::string_view seviye_adi(Seviye seviye) {
  static constexpr std::array kAdlar{"HATA", "UYARI", "BİLGİ"};
  return kAdlar.at(static_cast<std::size_t>(seviye));
}

std::string KontrolSatiri::levha_metni() const { return levha ? std::to_string(*levha) : ""; }

Row KontrolSatiri::hucreler() const {
  return {seviye_adi(seviye), kalinlik, kalite, levha ? Cell(*levha) : Cell(""), objekt_id, kontrol, aciklama};
}

Ozet ozet(std::span<const KontrolSatiri> satirlar) {
  const auto say = [&](Seviye seviye) {
    return static_cast<int>(std::ranges::count(satirlar, seviye, &KontrolSatiri::seviye));
  };
  return {say(Seviye::kHata), say(Seviye::kUyari)};
}

void sirala(Satirlar& satirlar, KalinlikSirasi kalinlik_sirasi) {
  order::sort(satirlar, [&](const KontrolSatiri& satir) {
    const auto sayi = kalinlik_sirasi == KalinlikSirasi::kSayi ? satir.kalinlik.number() : std::nullopt;
    return std::tuple(satir.seviye, sayi, satir.kalinlik.to_text(), std::string_view(satir.kalite), satir.levha_metni(),
                      std::string_view(satir.objekt_id));
  });
}

}  // namespace morvel::cutverify
