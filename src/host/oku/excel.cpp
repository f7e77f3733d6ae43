// Reads a parts list from a workbook: finds the profile, the sheet and the header row, then sorts cells into fields.
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "base/order.h"
#include "base/text.h"
#include "formats/xlsx/address.h"
#include "host/oku/oku.h"
#include "host/oku/satir.h"
#include "intake/otomatik/otomatik.h"
#include "intake/tablo/tablo.h"

namespace morvel::oku {
namespace {

using profil::ExcelDuzeni;
using profil::ProfilPtr;

/// One row, or two read as one, that may be a sheet's header.
struct Baslik {
  tablo::MetinSatiri metinler;  ///< Trimmed.
  std::size_t ilk_veri_satiri = 0;

  std::optional<std::size_t> sutun(const std::string& aranan, const ExcelDuzeni& duzen) const {
    const std::vector<std::size_t> bulunan = sutunlar(aranan, duzen);
    return bulunan.empty() ? std::nullopt : std::optional(bulunan.front());
  }

  /// Every column whose header is `aranan` or stands for it, from left to right.
  std::vector<std::size_t> sutunlar(const std::string& aranan, const ExcelDuzeni& duzen) const {
    std::vector<std::size_t> bulunan;
    for (std::size_t i = 0; i < metinler.size() && !aranan.empty(); ++i) {
      if (metinler[i] == aranan || duzen.karsiligi(metinler[i]) == aranan) bulunan.push_back(i);
    }
    return bulunan;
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
  std::vector<AtlananSatir> atlananlar = {};
};

/// Two columns that answer one field leave it open which of them the list means.
[[noreturn]] void iki_sutun(std::string_view sayfa, std::string_view anahtar, const Baslik& baslik,
                            std::span<const std::size_t> sutunlar) {
  const auto sutun_adi = [&](std::size_t sutun) {
    return fmt::format("{} ('{}')", xlsx::column_name(static_cast<int>(sutun) + 1), baslik.metinler[sutun]);
  };
  throw InvalidValue(
      "'{}' sayfasında '{}' alanını iki sütun karşılıyor: {} ve {}; hangisinin okunacağı belli değil, "
      "birini silin ya da başlığını değiştirin",
      sayfa, anahtar, sutun_adi(sutunlar[0]), sutun_adi(sutunlar[1]));
}

/// Empty rows, the header repeated on every printed page, and the rows that only rule the list off.
std::optional<std::string> veri_disi(const Row& satir, const Row& baslik_satiri) {
  if (std::ranges::all_of(satir, &Cell::is_empty)) return "boş";
  if (satir == baslik_satiri) return "tekrarlanan başlık";
  // A number or a truth value is written with digits or letters, which no ruling holds: most rows are told by that.
  const auto sayi_gibi = [](const Cell& hucre) { return !hucre.is_none() && !hucre.is_text(); };
  if (std::ranges::none_of(satir, sayi_gibi) && tablo::ayirici_mi(tablo::metin_satiri(satir))) return "ayırıcı";
  return std::nullopt;
}

Liste listeyi_al(const tablo::Satirlar& satirlar, const Baslik& baslik, const ExcelDuzeni& duzen,
                 const tablo::SayfaGorunumu* gorunum, std::string_view sayfa) {
  Liste liste;
  std::vector<std::tuple<std::string, Alan, std::size_t>> alanlar;
  for (const auto& [anahtar, metin] : duzen.kolonlar) {
    const std::vector<std::size_t> sutunlar = baslik.sutunlar(metin, duzen);
    if (sutunlar.empty() || !alan_bul(anahtar)) continue;
    if (sutunlar.size() > 1) iki_sutun(sayfa, anahtar, baslik, sutunlar);
    liste.sutunlar.set(anahtar, sutunlar.front());
    alanlar.emplace_back(anahtar, alan_bul(anahtar), sutunlar.front());
  }
  liste.satirlar.reserve(satirlar.size() - std::min(satirlar.size(), baslik.ilk_veri_satiri));
  for (std::size_t sira = baslik.ilk_veri_satiri; sira < satirlar.size(); ++sira) {
    const int no = static_cast<int>(sira + 1);
    if (const auto tur = veri_disi(satirlar[sira], satirlar[baslik.ilk_veri_satiri - 1])) {
      liste.atlananlar.push_back({no, "", *tur});
      continue;
    }
    Satir& satir = liste.satirlar.emplace_back();
    satir.no = no;
    satir.dolu_hucre = static_cast<int>(std::ranges::count_if(satirlar[sira], std::not_fn(&Cell::is_empty)));
    satir.toplam_yazili = std::ranges::any_of(satirlar[sira], [](const Cell& hucre) {
      const std::string* metin = hucre.if_text();
      return metin && toplam_sozcugu_mu(*metin);
    });
    for (const auto& [anahtar, alan, sutun] : alanlar) {
      satir.*alan = cell_at(satirlar[sira], sutun);
      if (auto neden = gorunum ? gorunum->degersiz(sira, sutun) : std::nullopt) satir.degersizler.set(anahtar, *neden);
    }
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
  if (liste.satirlar.empty()) std::swap(liste.satirlar, sayfanin.satirlar);
  std::ranges::move(sayfanin.satirlar, std::back_inserter(liste.satirlar));
  std::ranges::move(sayfanin.atlananlar, std::back_inserter(liste.atlananlar));
  for (const auto& [alan, sutun] : sayfanin.sutunlar) liste.sutunlar.try_emplace(alan, sutun);
}

/// From the sheet that the layout names. A list often goes on, under the same header, on the sheets after the first,
/// so without a name every sheet that carries the header is read, in workbook order. Hidden sheets are not among
/// `sayfalar`; where no other sheet carries the header, the message names them.
Sayfali liste_bul(const tablo::Sayfalar& sayfalar, const ExcelDuzeni& duzen, const tablo::Gorunum* gorunum) {
  // A profile for sources without a header row (STEP, CAD, drawing packages) names no column, and no row can fit it.
  if (aranan_basliklar(duzen).empty()) {
    throw InvalidValue(
        "Başlık satırı aranamadı: profil listenin hiçbir başlığını tanımlamıyor (excel.tanima ve "
        "excel.kolonlar boş); listenin sütunlarını tanıyan bir profil seçin");
  }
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
    Liste liste = listeyi_al(satirlar, *baslik, duzen, gorunum ? gorunum->sayfalar.find(ad) : nullptr, ad);
    bulunan.okunanlar.push_back(ad);
    if (++okunan > 1) {
      for (Satir& satir : liste.satirlar) satir.sayfa = ad;
      for (AtlananSatir& satir : liste.atlananlar) satir.sayfa = ad;
    }
    sona_ekle(bulunan.liste, std::move(liste));
  }
  if (okunan == 0) {
    const std::string gizli =
        gorunum && !gorunum->gizli_sayfalar.empty()
            ? fmt::format("; Excel'de gizli sayfalar okunmadı: {}", text::quoted_list(gorunum->gizli_sayfalar))
            : "";
    throw InvalidValue("Başlık satırı bulunamadı; aranan başlıklar: {}{}", text::quoted_list(aranan_basliklar(duzen)),
                       gizli);
  }
  return bulunan;
}

ListeBicimi bicimi(const Liste& liste, const ExcelDuzeni& duzen) {
  const std::size_t* seviye = liste.sutunlar.find("seviye");
  const std::size_t* numara = liste.sutunlar.find("objekt_id");
  const std::string* agirlik = duzen.kolonlar.find("net_kg");
  const std::string* birim = duzen.kolonlar.find("birim");
  return {.sayi_bicimi = duzen.sayi_bicimi,
          .birim_sutunu_var = liste.sutunlar.contains("birim"),
          .malzeme_sutunu_var = liste.sutunlar.contains("malzeme"),
          .seviye_numarada = seviye && numara && *seviye == *numara,
          .agirlik_basligi = agirlik && liste.sutunlar.contains("net_kg") ? *agirlik : "",
          .birim_basligi = birim ? *birim : ""};
}

/// Fills each row's missing columns from the first row of the linked sheet that has its part number.
void bagdan_doldur(Liste& liste, const ListeBicimi& bicim, const tablo::Sayfalar& sayfalar,
                   const otomatik::SayfaBagi& bag) {
  ExcelDuzeni duzen;
  duzen.sayfa = bag.sayfa;
  duzen.kolonlar.set("objekt_id", text::trim(bag.anahtar));
  for (const auto& [anahtar, metin] : bag.kolonlar) duzen.kolonlar.set(anahtar, text::trim(metin));

  std::unordered_map<std::string, Satir> parcalar;
  for (Satir& parca : liste_bul(sayfalar, duzen, nullptr).liste.satirlar) {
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
/// Hidden sheets and columns are not read, and are named.
void gizlileri_say(const Liste& liste, std::span<const std::string> okunanlar, const tablo::Gorunum& gorunum,
                   Okuma& okuma) {
  const auto not_ = [&](std::string metin) {
    okuma.uyarilar.push_back({std::string(GIZLI_SATIR), "", "", std::move(metin)});
  };
  std::vector<std::string> satirlar;
  for (const Satir& satir : liste.satirlar) {
    const std::string& sayfa = satir.sayfa.empty() ? okunanlar.front() : satir.sayfa;
    const tablo::SayfaGorunumu* saklanan = gorunum.sayfalar.find(sayfa);
    if (saklanan && order::contains(saklanan->gizli_satirlar, satir.no)) {
      satirlar.push_back(satir.sayfa.empty() ? std::to_string(satir.no) : fmt::format("{} ({})", satir.no, sayfa));
    }
  }
  if (!satirlar.empty()) {
    not_(fmt::format("Listenin {} satırı Excel'de gizli, ama okundu ve hesaba katıldı: satır {}", satirlar.size(),
                     text::join(satirlar, ", ")));
  }
  for (const std::string& sayfa : okunanlar) {
    const tablo::SayfaGorunumu* saklanan = gorunum.sayfalar.find(sayfa);
    if (!saklanan || saklanan->gizli_sutunlar.empty()) continue;
    not_(fmt::format("'{}' sayfasının Excel'de gizli sütunları okunmadı: {}", sayfa,
                     text::join(saklanan->gizli_sutunlar, ", ", [](int sutun) { return xlsx::column_name(sutun); })));
  }
  if (!gorunum.gizli_sayfalar.empty()) {
    not_(fmt::format("Excel'de gizli sayfalar okunmadı: {}", text::quoted_list(gorunum.gizli_sayfalar)));
  }
}

/// "2, 5-9, 12 (BOM (2))": runs of rows one after the other are written by their ends.
std::string araliklar(const std::vector<AtlananSatir>& satirlar) {
  std::vector<std::string> metinler;
  for (std::size_t bas = 0; bas < satirlar.size();) {
    std::size_t son = bas;
    while (son + 1 < satirlar.size() && satirlar[son + 1].sayfa == satirlar[bas].sayfa &&
           satirlar[son + 1].no == satirlar[son].no + 1)
      ++son;
    std::string metin =
        son == bas ? std::to_string(satirlar[bas].no) : fmt::format("{}-{}", satirlar[bas].no, satirlar[son].no);
    if (!satirlar[bas].sayfa.empty()) metin += fmt::format(" ({})", satirlar[bas].sayfa);
    metinler.push_back(std::move(metin));
    bas = son + 1;
  }
  return text::join(metinler, ", ");
}

/// The rows that hold no item, by what they are, each kind on one line.
void atlananlari_say(std::vector<AtlananSatir> atlananlar, std::span<const std::string> okunanlar, Okuma& okuma) {
  std::ranges::move(okuma.atlananlar, std::back_inserter(atlananlar));
  order::sort(atlananlar, [&](const AtlananSatir& satir) {
    return std::pair(satir.sayfa.empty() ? 0 : std::ranges::find(okunanlar, satir.sayfa) - okunanlar.begin(), satir.no);
  });
  for (const auto& [tur, satirlar] : order::group_by(atlananlar, &AtlananSatir::tur)) {
    okuma.uyarilar.push_back(
        {std::string(ATLANAN_SATIR), "", "",
         fmt::format("{} {} satırı okunmadı: satır {}", satirlar.size(), tur, araliklar(satirlar))});
  }
}

Okuma kitabi_oku(const Istek& istek, const otomatik::SayfaBagi* bag) {
  tablo::Kitaplar yalniz;
  const tablo::Kitap& kitap = (istek.kitaplar ? *istek.kitaplar : yalniz).oku(istek.yol);
  const tablo::Sayfalar& sayfalar = kitap.sayfalar;
  const tablo::Gorunum& gorunum = kitap.gorunumu();
  const ProfilPtr profil = istek.profil ? istek.profil : profili_tani(sayfalar);
  auto [liste, okunanlar, okunmayanlar] = liste_bul(sayfalar, profil->excel, &gorunum);
  const ListeBicimi bicim = bicimi(liste, profil->excel);
  if (bag) bagdan_doldur(liste, bicim, sayfalar, *bag);
  Okuma okuma = kalemleri_oku(liste.satirlar, bicim, profil);
  gizlileri_say(liste, okunanlar, gorunum, okuma);
  atlananlari_say(std::move(liste.atlananlar), okunanlar, okuma);
  // The list goes on there, or it is an old one: either way the figures would not be those of the workbook.
  for (const std::string& ad : okunmayanlar) {
    okuma.uyarilar.push_back({std::string(BOZUK_DOSYA), "", "",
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
