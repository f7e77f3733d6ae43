// Reads a parts list from a workbook: finds the profile, the sheet and the header row, then sorts cells into fields.
#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

#include "base/order.h"
#include "base/text.h"
#include "host/oku/oku.h"
#include "host/oku/satir.h"
#include "host/tablo/tablo.h"
#include "intake/otomatik/otomatik.h"

namespace morvel::oku {
namespace {

using profil::ExcelDuzeni;
using profil::ProfilPtr;

/// One row, or two read as one, that may be a sheet's header.
struct Baslik {
  tablo::MetinSatiri metinler;  ///< Trimmed.
  std::size_t ilk_veri_satiri = 0;

  std::optional<std::size_t> sutun(const std::string& aranan, const ExcelDuzeni& duzen) const {
    for (std::size_t i = 0; i < metinler.size() && !aranan.empty(); ++i) {
      if (metinler[i] == aranan || duzen.karsiligi(metinler[i]) == aranan) return i;
    }
    return std::nullopt;
  }
};

/// The row by itself, then joined with the next one where that can be part of a header.
std::vector<Baslik> baslik_adaylari(const tablo::Satirlar& satirlar, std::size_t sira) {
  if (sira >= satirlar.size() || satirlar[sira].empty()) return {};
  std::vector<Baslik> adaylar{{tablo::metin_satiri(satirlar[sira]), sira + 1}};
  if (sira + 1 < satirlar.size()) {
    auto birlesik = otomatik::iki_satirli_baslik(adaylar.front().metinler, tablo::metin_satiri(satirlar[sira + 1]));
    if (birlesik) adaylar.push_back({std::move(*birlesik), sira + 2});
  }
  for (std::string& metin : adaylar.front().metinler) metin = text::trim(metin);
  return adaylar;
}

ProfilPtr profili_tani(const tablo::Sayfalar& sayfalar) {
  const std::vector<ProfilPtr> profiller = profil::profilleri_yukle();
  Row en_dolu;
  const auto metin_sayisi = [](const Row& satir) { return std::ranges::count_if(satir, &Cell::is_text); };
  for (const auto& [ad, satirlar] : sayfalar) {
    for (std::size_t sira = 0; sira < std::min(satirlar.size(), otomatik::ONIZLEME_SATIRI); ++sira) {
      for (const Baslik& aday : baslik_adaylari(satirlar, sira)) {
        const Row hucreler(aday.metinler.begin(), aday.metinler.end());
        if (ProfilPtr taniyan = profil::taniyan_profil(profiller, hucreler, "excel")) return taniyan;
      }
      if (metin_sayisi(satirlar[sira]) > metin_sayisi(en_dolu)) en_dolu = satirlar[sira];
    }
  }
  // This fails too, with a message that quotes the likeliest header.
  return profil::profil_tani(en_dolu, "excel");
}

/// The texts that mark the header row. A profile that is only ever chosen by hand may have no `tanima`.
std::vector<std::string> aranan_basliklar(const ExcelDuzeni& duzen) {
  if (!duzen.tanima.empty()) return duzen.tanima;
  std::vector<std::string> basliklar = duzen.kolonlar.values();
  std::erase(basliklar, "");
  return basliklar;
}

std::optional<Baslik> baslik_bul(const tablo::Satirlar& satirlar, const ExcelDuzeni& duzen) {
  const std::vector<std::string> arananlar = aranan_basliklar(duzen);
  if (arananlar.empty()) return std::nullopt;
  const auto uymaz = [&](const Baslik& aday) {
    return !std::ranges::all_of(arananlar,
                                [&](const std::string& metin) { return aday.sutun(metin, duzen).has_value(); });
  };
  const auto bulunan_kolon = [&](const Baslik& aday) {
    return std::ranges::count_if(duzen.kolonlar,
                                 [&](const auto& kolon) { return aday.sutun(kolon.second, duzen).has_value(); });
  };

  for (std::size_t sira = 0; sira < satirlar.size(); ++sira) {
    std::vector<Baslik> adaylar = baslik_adaylari(satirlar, sira);
    if (std::ranges::all_of(adaylar, uymaz)) continue;
    // A title joined with the header below it can fit too, while spoiling the columns that it stands over.
    std::ranges::move(baslik_adaylari(satirlar, sira + 1), std::back_inserter(adaylar));
    std::erase_if(adaylar, uymaz);
    return *order::first_max(adaylar, bulunan_kolon);
  }
  return std::nullopt;
}

/// A sheet's rows below its header.
struct Liste {
  std::vector<Satir> satirlar;
  OrderedMap<std::string, std::size_t> sutunlar;  ///< By item field, for the columns that the sheet has.
};

Liste listeyi_al(const tablo::Satirlar& satirlar, const Baslik& baslik, const ExcelDuzeni& duzen) {
  Liste liste;
  std::vector<std::pair<Alan, std::size_t>> alanlar;
  for (const auto& [anahtar, metin] : duzen.kolonlar) {
    const auto sutun = baslik.sutun(metin, duzen);
    if (!sutun || !alan_bul(anahtar)) continue;
    liste.sutunlar.set(anahtar, *sutun);
    alanlar.emplace_back(alan_bul(anahtar), *sutun);
  }
  for (std::size_t sira = baslik.ilk_veri_satiri; sira < satirlar.size(); ++sira) {
    // Printed exports repeat their header on every page.
    if (satirlar[sira].empty() || satirlar[sira] == satirlar[baslik.ilk_veri_satiri - 1]) continue;
    Satir& satir = liste.satirlar.emplace_back();
    satir.no = static_cast<int>(sira + 1);
    for (const auto& [alan, sutun] : alanlar) satir.*alan = cell_at(satirlar[sira], sutun);
  }
  return liste;
}

/// The rows of the sheets that carry the header, one after the other.
struct Sayfali {
  Liste liste;
  std::vector<std::string> okunanlar;     ///< The sheets read, in order.
  std::vector<std::string> okunmayanlar;  ///< Sheets that carry the header too, but that the layout does not name.
};

void sona_ekle(Liste& liste, Liste sayfanin) {
  std::ranges::move(sayfanin.satirlar, std::back_inserter(liste.satirlar));
  for (const auto& [alan, sutun] : sayfanin.sutunlar) liste.sutunlar.try_emplace(alan, sutun);
}

/// From the sheet that the layout names. A list often goes on, under the same header, on the sheets after the first,
/// so without a name every sheet that carries the header is read, in workbook order.
Sayfali liste_bul(const tablo::Sayfalar& sayfalar, const ExcelDuzeni& duzen) {
  const bool adli = sayfalar.contains(duzen.sayfa);
  Sayfali bulunan;
  std::size_t okunan = 0;
  for (const auto& [ad, satirlar] : sayfalar) {
    if (adli && ad != duzen.sayfa) {
      if (baslik_bul(satirlar, duzen)) bulunan.okunmayanlar.push_back(ad);
      continue;
    }
    const auto baslik = baslik_bul(satirlar, duzen);
    if (!baslik) continue;
    Liste liste = listeyi_al(satirlar, *baslik, duzen);
    bulunan.okunanlar.push_back(ad);
    if (++okunan > 1) {
      for (Satir& satir : liste.satirlar) satir.sayfa = ad;
    }
    sona_ekle(bulunan.liste, std::move(liste));
  }
  if (okunan == 0) {
    throw InvalidValue("Başlık satırı bulunamadı; aranan başlıklar: {}", text::quoted_list(aranan_basliklar(duzen)));
  }
  return bulunan;
}

ListeBicimi bicimi(const Liste& liste, const ExcelDuzeni& duzen) {
  const std::size_t* seviye = liste.sutunlar.find("seviye");
  const std::size_t* numara = liste.sutunlar.find("objekt_id");
  const std::string* agirlik = duzen.kolonlar.find("net_kg");
  return {.sayi_bicimi = duzen.sayi_bicimi,
          .birim_sutunu_var = liste.sutunlar.contains("birim"),
          .malzeme_sutunu_var = liste.sutunlar.contains("malzeme"),
          .seviye_numarada = seviye && numara && *seviye == *numara,
          .agirlik_basligi = agirlik && liste.sutunlar.contains("net_kg") ? *agirlik : ""};
}

/// Fills each row's missing columns from the first row of the linked sheet that has its part number.
void bagdan_doldur(Liste& liste, const ListeBicimi& bicim, const tablo::Sayfalar& sayfalar,
                   const otomatik::SayfaBagi& bag) {
  ExcelDuzeni duzen;
  duzen.sayfa = bag.sayfa;
  duzen.kolonlar.set("objekt_id", text::trim(bag.anahtar));
  for (const auto& [anahtar, metin] : bag.kolonlar) duzen.kolonlar.set(anahtar, text::trim(metin));

  std::unordered_map<std::string, Satir> parcalar;
  for (Satir& parca : liste_bul(sayfalar, duzen).liste.satirlar) {
    // The two sheets may write numbers differently. A weight that this sheet's style cannot read is left as written,
    // to be read, or named, with the list's own.
    if (const auto agirlik = profil::hucre_sayisi(parca.net_kg, bag.sayi_bicimi).deger) parca.net_kg = *agirlik;
    if (const std::string numara = metni(parca.objekt_id); !numara.empty())
      parcalar.try_emplace(numara, std::move(parca));
  }
  for (Satir& satir : liste.satirlar) {
    const auto parca = parcalar.find(bicim.parca_no(satir.objekt_id));
    if (parca == parcalar.end()) continue;
    for (const auto& [anahtar, metin] : bag.kolonlar) {
      if (const Alan alan = alan_bul(anahtar)) satir.*alan = parca->second.*alan;
    }
  }
}

/// A row that the workbook hides is often one that was cancelled, and is read all the same: the user is told once.
void gizlileri_say(const Liste& liste, std::span<const std::string> okunanlar, const tablo::GizliSatirlar& gizli,
                   Okuma& okuma) {
  std::vector<std::string> satirlar;
  for (const Satir& satir : liste.satirlar) {
    const std::string& sayfa = satir.sayfa.empty() ? okunanlar.front() : satir.sayfa;
    const std::vector<int>* saklanan = gizli.find(sayfa);
    if (saklanan && std::ranges::find(*saklanan, satir.no) != saklanan->end()) {
      satirlar.push_back(satir.sayfa.empty() ? std::to_string(satir.no) : fmt::format("{} ({})", satir.no, sayfa));
    }
  }
  if (satirlar.empty()) return;
  okuma.uyarilar.push_back({std::string(GIZLI_SATIR), "", "",
                            fmt::format("Listenin {} satırı Excel'de gizli, ama okundu ve hesaba katıldı: satır {}",
                                        satirlar.size(), text::join(satirlar, ", "))});
}

Okuma kitabi_oku(const Istek& istek, const otomatik::SayfaBagi* bag) {
  tablo::GizliSatirlar gizli;
  const tablo::Sayfalar sayfalar = tablo::sayfalari_oku(istek.yol, &gizli);
  const ProfilPtr profil = istek.profil ? istek.profil : profili_tani(sayfalar);
  auto [liste, okunanlar, okunmayanlar] = liste_bul(sayfalar, profil->excel);
  const ListeBicimi bicim = bicimi(liste, profil->excel);
  if (bag) bagdan_doldur(liste, bicim, sayfalar, *bag);
  Okuma okuma = kalemleri_oku(liste.satirlar, bicim, profil);
  gizlileri_say(liste, okunanlar, gizli, okuma);
  for (const std::string& ad : okunmayanlar) {
    okuma.uyarilar.push_back({"OKUMA", "", "",
                              fmt::format("'{}' sayfası da listenin başlığını taşıyor ama okunmadı: profil yalnız '{}' "
                                          "sayfasını okur",
                                          ad, profil->excel.sayfa)});
  }
  return okuma;
}

}  // namespace

Okuma excel_oku(const Istek& istek) { return kitabi_oku(istek, nullptr); }

Okuma bagli_excel_oku(const Istek& istek, const otomatik::SayfaBagi& bag) { return kitabi_oku(istek, &bag); }

}  // namespace morvel::oku
