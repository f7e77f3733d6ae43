// Reads a parts list from a PDF, where a word's place on the page tells its column.
#include "formats/pdf/pdf.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/text.h"
#include "host/oku/satir.h"
#include "host/tablo/tablo.h"

namespace morvel::oku {
namespace {

using profil::PdfDuzeni;
using profil::ProfilPtr;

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

Satir alanlara_ayir(const tablo::PdfSatiri& kelimeler, const PdfDuzeni& duzen) {
  Satir satir;
  for (const auto& [anahtar, bant] : duzen.kolonlar) {
    const Alan alan = alan_bul(anahtar);
    for (const pdf::Word& kelime : kelimeler) {
      if (alan && kelime.x0 >= bant.sol && kelime.x0 < bant.sag) ekle(satir.*alan, kelime.text);
    }
  }
  return satir;
}

/// How many of the level's and the part number's bands hold words of their own: a profile may give both one band.
int dolu_alan(const Satir& satir) {
  if (metni(satir.seviye) == metni(satir.objekt_id)) return satir.seviye.is_none() ? 0 : 1;
  return int{!satir.seviye.is_none()} + int{!satir.objekt_id.is_none()};
}

/// When the level is the part number's indentation, or a flat list has none but the number, the wizard parts that one
/// column into two touching bands, and an item's text falls into only one of them. A line with words in both, such as a
/// title, does not decide the file.
bool seviye_numarada(const std::vector<Satir>& satirlar, const profil::Profil& profil) {
  const profil::Bant* seviye = profil.pdf.kolonlar.find("seviye");
  const profil::Bant* numara = profil.pdf.kolonlar.find("objekt_id");
  if (!seviye || !numara) return false;
  if (seviye->sol == numara->sol) return true;
  const bool bitisik = seviye->sag == numara->sol || numara->sag == seviye->sol;
  const auto ikisi = std::ranges::count_if(satirlar, [](const Satir& satir) { return dolu_alan(satir) == 2; });
  const auto biri = std::ranges::count_if(satirlar, [](const Satir& satir) { return dolu_alan(satir) == 1; });
  const bool numaradan =
      profil.seviye_turu == profil::SeviyeTuru::girinti || profil.seviye_turu == profil::SeviyeTuru::duz;
  return numaradan && bitisik && ikisi < biri;
}

/// Takes the part number for the level, and leaves out with a warning each line that holds words in both bands.
std::vector<Satir> seviyeyi_numaradan_al(std::vector<Satir> satirlar, const PdfDuzeni& duzen,
                                         std::vector<Uyari>& uyarilar) {
  const bool seviye_solda = duzen.kolonlar.at("seviye").sol < duzen.kolonlar.at("objekt_id").sol;
  std::vector<Satir> okunan;
  for (Satir& satir : satirlar) {
    if (dolu_alan(satir) == 2) {
      const std::string sol = metni(seviye_solda ? satir.seviye : satir.objekt_id);
      const std::string yazilan = sol + " " + metni(seviye_solda ? satir.objekt_id : satir.seviye);
      uyarilar.push_back({"OKUMA", yazilan, metni(satir.ad),
                          fmt::format("Satır {}: seviye okunamadı ('{}'); satır atlandı", satir.no, yazilan)});
      continue;
    }
    satir.seviye = satir.objekt_id = satir.seviye.is_none() ? satir.objekt_id : satir.seviye;
    okunan.push_back(std::move(satir));
  }
  return okunan;
}

/// A line without a level is the rest of the name above it, unless it looks like an item that lost its level.
std::vector<Satir> adlari_birlestir(std::vector<Satir> satirlar, const ListeBicimi& bicim,
                                    const profil::Profil& profil) {
  std::vector<Satir> birlesik;
  for (Satir& satir : satirlar) {
    if (profil.seviye(satir.seviye) || kaleme_benzer(satir, bicim)) {
      birlesik.push_back(std::move(satir));
    } else if (!birlesik.empty()) {
      ekle(birlesik.back().ad, metni(satir.ad));
    }
  }
  return birlesik;
}

}  // namespace

Okuma pdf_oku(const Istek& istek) {
  const pdf::Document belge = pdf::read(istek.yol, {.content = pdf::Content::kText});
  if (belge.pages.empty()) throw InvalidValue("PDF dosyasında sayfa yok");
  const ProfilPtr profil = istek.profil ? istek.profil : profil::profil_tani(basliklar(belge.pages.front()), "pdf");
  const PdfDuzeni& duzen = profil->pdf;
  if (duzen.kolonlar.empty()) throw InvalidValue("'{}' profilinde PDF sütunları tanımlı değil", profil->ad);

  std::vector<Satir> satirlar;
  for (const pdf::Page& sayfa : belge.pages) {
    const bool baslikli = basligi_var(sayfa, &sayfa == &belge.pages.front(), profil);
    for (const tablo::PdfSatiri& kelimeler : liste_satirlari(sayfa, duzen, baslikli)) {
      satirlar.push_back(alanlara_ayir(kelimeler, duzen));
      satirlar.back().no = static_cast<int>(satirlar.size());
    }
  }

  const ListeBicimi bicim{.sayi_bicimi = duzen.sayi_bicimi,
                          .birim_sutunu_var = duzen.kolonlar.contains("birim"),
                          .malzeme_sutunu_var = duzen.kolonlar.contains("malzeme"),
                          .seviye_numarada = seviye_numarada(satirlar, *profil)};
  std::vector<Uyari> atlananlar;
  if (bicim.seviye_numarada) satirlar = seviyeyi_numaradan_al(std::move(satirlar), duzen, atlananlar);
  Okuma okuma = kalemleri_oku(adlari_birlestir(std::move(satirlar), bicim, *profil), bicim, profil);
  okuma.uyarilar.insert(okuma.uyarilar.begin(), atlananlar.begin(), atlananlar.end());
  return okuma;
}

}  // namespace morvel::oku
