// The stock list against what nesting took from it.
#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "base/ordered_map.h"
#include "base/text.h"
#include "cutting/cutverify/cutverify.h"
#include "cutting/nesting/kalite.h"

namespace morvel::cutverify {
namespace {

using enum Seviye;

/// A stock row whose numbers could be read; an empty one is 0.
struct StokOlculeri {
  double kalinlik = 0;
  std::string kalite;
  double en = 0;
  double boy = 0;
  int adet = 0;

  /// Equal for rows that describe the same sheet, its grade however written.
  std::tuple<double, std::string, double, double> kimlik() const {
    return {kalinlik, kalite::kalite_kimligi(kalite), std::min(en, boy), std::max(en, boy)};
  }
};

std::optional<StokOlculeri> olculeri_oku(const StokLevhaKaydi& kayit) {
  const auto sayi = [](const Cell& hucre) { return hucre.truthy() ? hucre.to_real() : 0.0; };
  try {
    // The count as nesting reads it, so that a row without one is the sheet that nesting took.
    return StokOlculeri{sayi(kayit.kalinlik), text::trim(kayit.kalite), sayi(kayit.en), sayi(kayit.boy),
                        kayit.levha_sayisi()};
  } catch (const InvalidValue&) {
    return std::nullopt;
  }
}

std::string grup_adi(const GrupSonucu& grup) { return fmt::format("{:g} mm {}", grup.kalinlik, grup.kalite); }

/// For each stock row that was used, the sheets that were cut from it.
OrderedMap<std::size_t, std::vector<std::string>> kullanimlar(std::span<const GrupSonucu> sonuclar) {
  OrderedMap<std::size_t, std::vector<std::string>> tablo;
  for (const GrupSonucu& grup : sonuclar) {
    for (int no = 0; const Levha& levha : grup.levhalar) {
      ++no;
      if (levha.kaynak != LevhaKaynagi::kStok || !levha.stok_no) continue;
      tablo[*levha.stok_no].push_back(fmt::format("{} levha {}", grup_adi(grup), no));
    }
  }
  return tablo;
}

std::vector<std::string> deger_hatalari(const StokOlculeri& stok) {
  std::vector<std::string> hatalar;
  if (stok.kalinlik <= 0) hatalar.emplace_back("kalınlık girilmemiş: stok levhası bir kalınlığa ait olmalı");
  if (stok.en <= 0 || stok.boy <= 0) hatalar.push_back(fmt::format("ölçü geçersiz ({:g}×{:g})", stok.en, stok.boy));
  // A row of no sheets is a sheet that the shop has run out of; only a use of it, checked below, is a fault.
  if (stok.adet < 0) hatalar.push_back(fmt::format("adet {}", stok.adet));
  return hatalar;
}

std::string kullanilmama_nedeni(const StokLevhaKaydi& kayit, std::span<const GrupSonucu> sonuclar) {
  std::vector<std::string> uygunlar;
  std::vector<std::string>
      ustunler;  // The grades of the groups that the row's thickness and family fit, but not its grade.
  for (const GrupSonucu& grup : sonuclar) {
    const bool parcali = !grup.levhalar.empty() || !grup.sigmayan.empty();
    if (!parcali) continue;
    if (nesting::stok_eslesir(kayit, grup.kalinlik, grup.kalite, grup.kaliteler)) {
      uygunlar.push_back(grup_adi(grup));
    } else if (nesting::stok_eslesir(kayit, grup.kalinlik, grup.kalite, {})) {
      ustunler.push_back(fmt::format("{:g} mm {}", grup.kalinlik, text::join(grup.kaliteler, ", ")));
    }
  }
  if (uygunlar.empty() && !ustunler.empty()) {
    return fmt::format("bu kalınlıktaki parçalar daha yüksek bir kalite istiyor ({})", text::join(ustunler, "; "));
  }
  if (uygunlar.empty()) return "bu BOM'da bu kalınlık/kalitede parça yok";
  return fmt::format("uygun grup var ({}) ama yerleşim standart levhada daha verimli değil/gerek kalmadı",
                     text::join(uygunlar, ", "));
}

std::string kullanim_bilgisi(const StokLevhaKaydi& kayit, const StokOlculeri& stok,
                             std::span<const std::string> kesilenler, std::span<const GrupSonucu> sonuclar) {
  const std::string levha = fmt::format("{:g} mm {} {:g}×{:g}", stok.kalinlik,
                                        stok.kalite.empty() ? "genel yapı çeliği" : stok.kalite, stok.en, stok.boy);
  if (kesilenler.empty()) {
    return fmt::format("{}: {}; 0/{} kullanıldı", levha, kullanilmama_nedeni(kayit, sonuclar), stok.adet);
  }
  return fmt::format("{}: {}/{} kullanıldı ({})", levha, kesilenler.size(), stok.adet, text::join(kesilenler, ", "));
}

}  // namespace

Satirlar stok_dogrula(std::span<const StokLevhaKaydi> stok, std::span<const GrupSonucu> sonuclar) {
  const auto kullanilanlar = kullanimlar(sonuclar);
  OrderedMap<decltype(StokOlculeri{}.kimlik()), std::string> ilk_etiketler;
  Satirlar satirlar;
  for (std::size_t sira = 0; sira < stok.size(); ++sira) {
    const StokLevhaKaydi& kayit = stok[sira];
    const std::string etiket = kayit.etiket.empty() ? fmt::format("stok {}", sira + 1) : kayit.etiket;
    const auto olculer = olculeri_oku(kayit);
    if (!olculer) {
      satirlar.push_back({kHata, "", kayit.kalite, {}, etiket, "STOK", "sayısal olmayan değer"});
      continue;
    }
    const auto ekle = [&](Seviye seviye, std::string aciklama) {
      satirlar.push_back({seviye, olculer->kalinlik, olculer->kalite, {}, etiket, "STOK", std::move(aciklama)});
    };

    for (std::string& hata : deger_hatalari(*olculer)) ekle(kHata, std::move(hata));
    if (const auto [ilk, yeni] = ilk_etiketler.try_emplace(olculer->kimlik(), etiket); !yeni) {
      ekle(kUyari, fmt::format("'{}' ile aynı levha; tek kayıtta adet artırılabilir", ilk->second));
    }
    const auto kesilenler = kullanilanlar.value_or(sira, {});
    if (std::ssize(kesilenler) > olculer->adet) {
      ekle(kHata, fmt::format("{} adet stokta, {} adet kullanıldı", olculer->adet, kesilenler.size()));
    }
    ekle(kBilgi, kullanim_bilgisi(kayit, *olculer, kesilenler, sonuclar));
  }
  return satirlar;
}

}  // namespace morvel::cutverify
