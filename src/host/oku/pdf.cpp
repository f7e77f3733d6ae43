// Reads a parts list from a PDF, where a word's place on the page tells its column.
#include "formats/pdf/pdf.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "base/number.h"
#include "base/text.h"
#include "host/oku/satir.h"
#include "intake/tablo/tablo.h"

namespace morvel::oku {
namespace {

using profil::PdfDuzeni;
using profil::ProfilPtr;

/// Rows that stand this much closer than the list's rows do are still apart; a wrapped line stands closer still.
constexpr double SATIR_ARALIGI_PAYI_PT = 1;
/// Where the rows' spacing cannot be seen, a line this many line heights below another still belongs to its row.
constexpr double YEDEK_ARALIK_ORANI = 2;

/// A profile may look for single words, with their synonyms, or for a phrase; so both words and lines are offered.
Row basliklar(const pdf::Page& sayfa) {
  Row metinler;
  for (const tablo::PdfSatiri& satir : tablo::satirlara_bol(sayfa.words(tablo::KELIME_ARALIGI))) {
    metinler.emplace_back(text::join(satir, " ", [](const pdf::Word& kelime) { return kelime.text; }));
    for (const pdf::Word& kelime : satir) metinler.emplace_back(kelime.text);
  }
  return metinler;
}

/// Many lists print their header on the first page only; the rows of the other pages begin where it would stand.
/// A profile that names no header texts has it on the first page.
bool basligi_var(const pdf::Page& sayfa, bool ilk_sayfa, const ProfilPtr& profil) {
  if (profil->pdf.tanima.empty()) return ilk_sayfa;
  return profil::taniyan_profil(std::span(&profil, 1), basliklar(sayfa), "pdf") != nullptr;
}

std::vector<tablo::PdfSatiri> liste_satirlari(const pdf::Page& sayfa, const PdfDuzeni& duzen, bool baslikli) {
  const double ust = baslikli ? duzen.baslik_alt.value_or(0) : 0;
  std::vector<pdf::Word> kelimeler = sayfa.words(tablo::KELIME_ARALIGI);
  std::erase_if(kelimeler, [&](const pdf::Word& kelime) {
    return kelime.top < ust || kelime.top >= duzen.altbilgi_ust.value_or(sayfa.height);
  });
  return tablo::satirlara_bol(std::move(kelimeler));
}

void ekle(Cell& hucre, std::string_view metin) { hucre = text::join_non_empty({hucre.text_or_empty(), metin}, " "); }

/// A line of the list, and where it stands on its page.
struct Cizgi {
  Satir satir;
  int sayfa = 0;
  double top = 0;
  double alt = 0;
};

Cizgi cizgi_yap(const tablo::PdfSatiri& kelimeler, const PdfDuzeni& duzen) {
  Cizgi cizgi{.top = kelimeler.front().top, .alt = kelimeler.front().bottom};
  for (const pdf::Word& kelime : kelimeler) {
    cizgi.top = std::min(cizgi.top, kelime.top);
    cizgi.alt = std::max(cizgi.alt, kelime.bottom);
  }
  for (const auto& [anahtar, bant] : duzen.kolonlar) {
    const Alan alan = alan_bul(anahtar);
    for (const pdf::Word& kelime : kelimeler) {
      if (alan && kelime.x0 >= bant.sol && kelime.x0 < bant.sag) ekle(cizgi.satir.*alan, kelime.text);
    }
  }
  return cizgi;
}

/// How many of the level's and the part number's bands hold words of their own: a profile may give both one band.
int dolu_alan(const Satir& satir) {
  if (metni(satir.seviye) == metni(satir.objekt_id)) return satir.seviye.is_none() ? 0 : 1;
  return int{!satir.seviye.is_none()} + int{!satir.objekt_id.is_none()};
}

/// When the level is the part number's indentation, or a flat list has none but the number, the wizard parts that one
/// column into two touching bands, and an item's text falls into only one of them. A line with words in both, such as a
/// title, does not decide the file.
bool seviye_numarada(const std::vector<Cizgi>& cizgiler, const profil::Profil& profil) {
  const profil::Bant* seviye = profil.pdf.kolonlar.find("seviye");
  const profil::Bant* numara = profil.pdf.kolonlar.find("objekt_id");
  if (!seviye || !numara) return false;
  if (seviye->sol == numara->sol) return true;
  const bool bitisik = seviye->sag == numara->sol || numara->sag == seviye->sol;
  const auto dolu = [&](int adet) {
    return std::ranges::count_if(cizgiler, [&](const Cizgi& cizgi) { return dolu_alan(cizgi.satir) == adet; });
  };
  const bool numaradan =
      profil.seviye_turu == profil::SeviyeTuru::girinti || profil.seviye_turu == profil::SeviyeTuru::duz;
  return numaradan && bitisik && dolu(2) < dolu(1);
}

/// Takes the part number for the level, and leaves out with a warning each line that holds words in both bands.
std::vector<Cizgi> seviyeyi_numaradan_al(std::vector<Cizgi> cizgiler, const PdfDuzeni& duzen,
                                         std::vector<Uyari>& uyarilar) {
  const bool seviye_solda = duzen.kolonlar.at("seviye").sol < duzen.kolonlar.at("objekt_id").sol;
  std::vector<Cizgi> okunan;
  for (Cizgi& cizgi : cizgiler) {
    Satir& satir = cizgi.satir;
    if (dolu_alan(satir) == 2) {
      const std::string sol = metni(seviye_solda ? satir.seviye : satir.objekt_id);
      const std::string yazilan = sol + " " + metni(seviye_solda ? satir.objekt_id : satir.seviye);
      uyarilar.push_back({"OKUMA", yazilan, metni(satir.ad),
                          fmt::format("Satır {}: seviye okunamadı ('{}'); satır atlandı", satir.no, yazilan)});
      continue;
    }
    satir.seviye = satir.objekt_id = satir.seviye.is_none() ? satir.objekt_id : satir.seviye;
    okunan.push_back(std::move(cizgi));
  }
  return okunan;
}

/// How far apart the rows of the list stand: item lines with nothing between them show it, and else any two item lines
/// of one page. None for a list of one row a page.
std::optional<double> satir_araligi(std::span<const Cizgi> cizgiler, std::span<const std::size_t> kalemler) {
  std::vector<double> bitisik, hepsi;
  for (std::size_t i = 1; i < kalemler.size(); ++i) {
    const Cizgi& ust = cizgiler[kalemler[i - 1]];
    const Cizgi& alt = cizgiler[kalemler[i]];
    if (ust.sayfa != alt.sayfa) continue;
    hepsi.push_back(alt.top - ust.top);
    if (kalemler[i] == kalemler[i - 1] + 1) bitisik.push_back(alt.top - ust.top);
  }
  if (!bitisik.empty()) return num::median(std::move(bitisik));
  if (!hepsi.empty()) return num::median(std::move(hepsi));
  return std::nullopt;
}

/// Of the lines `ara` between the item lines `ust` and `alt` (either may be missing), how many at the top are the
/// rest of the row above and how many at the bottom the beginning of the row below. A line belongs to a row only
/// closer to it than the rows stand apart; a title between two groups of the list stands a row apart from both. Where
/// both rows reach over every line, they part at the widest gap.
std::pair<std::size_t, std::size_t> paylas(std::span<const Cizgi> ara, const Cizgi* ust, const Cizgi* alt,
                                           double sinir) {
  const std::size_t n = ara.size();
  std::size_t kuyruk = 0, bas = 0;
  for (const Cizgi* onceki = ust; onceki && kuyruk < n && ara[kuyruk].top - onceki->top < sinir; ++kuyruk) {
    onceki = &ara[kuyruk];
  }
  for (const Cizgi* sonraki = alt; sonraki && bas < n && sonraki->top - ara[n - 1 - bas].top < sinir; ++bas) {
    sonraki = &ara[n - 1 - bas];
  }
  if (kuyruk + bas <= n) return {kuyruk, bas};
  const auto bosluk = [&](std::size_t k) {
    return (k < n ? ara[k].top : alt->top) - (k > 0 ? ara[k - 1].top : ust->top);
  };
  std::size_t bolum = kuyruk;
  for (std::size_t k = kuyruk; k-- > n - bas;) {
    if (bosluk(k) > bosluk(bolum)) bolum = k;
  }
  return {bolum, n - bolum};
}

/// The lines that open an item: those with a level, and those that look like an item that lost its level.
std::vector<std::size_t> kalem_cizgileri(std::span<const Cizgi> cizgiler, const ListeBicimi& bicim,
                                         const profil::Profil& profil) {
  std::vector<std::size_t> kalemler;
  for (std::size_t i = 0; i < cizgiler.size(); ++i) {
    const Satir& satir = cizgiler[i].satir;
    if (profil.seviye(satir.seviye) || kaleme_benzer(satir, bicim)) kalemler.push_back(i);
  }
  return kalemler;
}

/// How close to a row's line another must stand to be part of that row.
double bant_siniri(std::span<const Cizgi> cizgiler, std::span<const std::size_t> kalemler) {
  std::vector<double> yukseklikler;
  for (const Cizgi& cizgi : cizgiler) yukseklikler.push_back(cizgi.alt - cizgi.top);
  const double yedek = yukseklikler.empty() ? 0 : YEDEK_ARALIK_ORANI * num::median(std::move(yukseklikler));
  return satir_araligi(cizgiler, kalemler).value_or(yedek) - SATIR_ARALIGI_PAYI_PT;
}

std::string adlari(std::span<const Cizgi> cizgiler) {
  std::vector<std::string> adlar;
  for (const Cizgi& cizgi : cizgiler) adlar.push_back(metni(cizgi.satir.ad));
  return text::join_non_empty(adlar, " ");
}

/// A long name goes on over the lines below its item's line, and where a row's cells stand in the middle of its
/// height, it begins on the lines above. A line without a level is such a part of a name, unless it looks like an item
/// that lost its level, only where it lies within its row's band; others, such as the titles of groups, are no part of
/// any item. Rows do not go on over a page break.
std::vector<Satir> adlari_birlestir(std::vector<Cizgi> cizgiler, const ListeBicimi& bicim,
                                    const profil::Profil& profil) {
  const std::vector<std::size_t> kalemler = kalem_cizgileri(cizgiler, bicim, profil);
  const double sinir = bant_siniri(cizgiler, kalemler);
  std::vector<std::string> onunde(cizgiler.size()), ardinda(cizgiler.size());
  const auto ayni_sayfada = [&](std::size_t i, std::size_t j) { return cizgiler[i].sayfa == cizgiler[j].sayfa; };
  for (std::size_t k = 0, ilk = 0; k <= kalemler.size(); ilk = k < kalemler.size() ? kalemler[k] + 1 : 0, ++k) {
    const std::size_t son = k < kalemler.size() ? kalemler[k] : cizgiler.size();
    // The lines between two item lines, taken a page at a time.
    for (std::size_t i = ilk, j = ilk; i < son; i = j) {
      while (j < son && ayni_sayfada(i, j)) ++j;
      const Cizgi* ust = i == ilk && k > 0 && ayni_sayfada(kalemler[k - 1], i) ? &cizgiler[kalemler[k - 1]] : nullptr;
      const Cizgi* alt = j == son && k < kalemler.size() && ayni_sayfada(son, i) ? &cizgiler[son] : nullptr;
      const std::span<const Cizgi> ara(cizgiler.data() + i, j - i);
      const auto [kuyruk, bas] = paylas(ara, ust, alt, sinir);
      if (ust) ardinda[kalemler[k - 1]] = adlari(ara.first(kuyruk));
      if (alt) onunde[son] = adlari(ara.last(bas));
    }
  }

  std::vector<Satir> birlesik;
  for (const std::size_t i : kalemler) {
    Satir& satir = birlesik.emplace_back(std::move(cizgiler[i].satir));
    satir.ad = text::join_non_empty({onunde[i], metni(satir.ad), ardinda[i]}, " ");
  }
  return birlesik;
}

}  // namespace

Okuma pdf_oku(const Istek& istek) {
  const pdf::Document belge = pdf::read(istek.yol, {.content = pdf::Content::kText});
  if (belge.pages.empty()) throw InvalidValue("PDF dosyasında sayfa yok");
  const ProfilPtr profil = istek.profil ? istek.profil : profil::profil_tani(basliklar(belge.pages.front()), "pdf");
  const PdfDuzeni& duzen = profil->pdf;
  if (duzen.kolonlar.empty()) {
    throw InvalidValue(
        "'{}' profilinde PDF sütunları tanımlı değil: profilin \"pdf\" bölümü, \"kolonlar\" altında her "
        "alanın sayfadaki sol ve sağ sınırını (PDF biriminde) tutmalı; sihirbaz bunu listenin önizlemesinde "
        "seçilen başlıklardan yazar",
        profil->ad);
  }

  std::vector<Cizgi> cizgiler;
  for (int no = 0; const pdf::Page& sayfa : belge.pages) {
    const bool baslikli = basligi_var(sayfa, no == 0, profil);
    for (const tablo::PdfSatiri& kelimeler : liste_satirlari(sayfa, duzen, baslikli)) {
      Cizgi& cizgi = cizgiler.emplace_back(cizgi_yap(kelimeler, duzen));
      cizgi.sayfa = no;
      cizgi.satir.no = static_cast<int>(cizgiler.size());
    }
    ++no;
  }

  const ListeBicimi bicim{.sayi_bicimi = duzen.sayi_bicimi,
                          .birim_sutunu_var = duzen.kolonlar.contains("birim"),
                          .malzeme_sutunu_var = duzen.kolonlar.contains("malzeme"),
                          .seviye_numarada = seviye_numarada(cizgiler, *profil)};
  std::vector<Uyari> atlananlar;
  if (bicim.seviye_numarada) cizgiler = seviyeyi_numaradan_al(std::move(cizgiler), duzen, atlananlar);
  Okuma okuma = kalemleri_oku(adlari_birlestir(std::move(cizgiler), bicim, *profil), bicim, profil);
  okuma.uyarilar.insert(okuma.uyarilar.begin(), atlananlar.begin(), atlananlar.end());
  return okuma;
}

}  // namespace morvel::oku
