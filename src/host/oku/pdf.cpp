// Reads a parts list from a PDF, where a word's place on the page tells its column.
#include "formats/pdf/pdf.h"

#include <algorithm>

#include "base/text.h"
#include "host/oku/satir.h"
#include "host/tablo/tablo.h"

namespace morvel::oku {
namespace {

using profil::PdfDuzeni;
using profil::ProfilPtr;

/// A profile may look for single words, with their synonyms, or for a phrase; so both words and lines are offered.
ProfilPtr profili_tani(const pdf::Page& ilk_sayfa) {
  Row basliklar;
  for (const tablo::PdfSatiri& satir : tablo::satirlara_bol(ilk_sayfa.words(tablo::KELIME_ARALIGI))) {
    basliklar.emplace_back(text::join(satir, " ", [](const pdf::Word& kelime) { return kelime.text; }));
    for (const pdf::Word& kelime : satir) basliklar.emplace_back(kelime.text);
  }
  return profil::profil_tani(basliklar, "pdf");
}

std::vector<tablo::PdfSatiri> liste_satirlari(const pdf::Page& sayfa, const PdfDuzeni& duzen) {
  std::vector<pdf::Word> kelimeler = sayfa.words(tablo::KELIME_ARALIGI);
  std::erase_if(kelimeler, [&](const pdf::Word& kelime) {
    return kelime.top < duzen.baslik_alt.value_or(0) || kelime.top >= duzen.altbilgi_ust.value_or(sayfa.height);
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

/// When the level is the part number's indentation, the wizard parts that one column into two touching bands, and a
/// line's text falls into only one of them.
bool seviye_numarada(const std::vector<Satir>& satirlar, const profil::Profil& profil) {
  const profil::Bant* seviye = profil.pdf.kolonlar.find("seviye");
  const profil::Bant* numara = profil.pdf.kolonlar.find("objekt_id");
  if (!seviye || !numara) return false;
  if (seviye->sol == numara->sol) return true;
  const bool bitisik = seviye->sag == numara->sol || numara->sag == seviye->sol;
  const auto ikisi_de_dolu = [](const Satir& satir) { return !satir.seviye.is_none() && !satir.objekt_id.is_none(); };
  return profil.seviye_turu == profil::SeviyeTuru::girinti && bitisik && std::ranges::none_of(satirlar, ikisi_de_dolu);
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
  const ProfilPtr profil = istek.profil ? istek.profil : profili_tani(belge.pages.front());
  const PdfDuzeni& duzen = profil->pdf;
  if (duzen.kolonlar.empty()) throw InvalidValue("'{}' profilinde PDF sütunları tanımlı değil", profil->ad);

  std::vector<Satir> satirlar;
  for (const pdf::Page& sayfa : belge.pages) {
    for (const tablo::PdfSatiri& kelimeler : liste_satirlari(sayfa, duzen)) {
      satirlar.push_back(alanlara_ayir(kelimeler, duzen));
      satirlar.back().no = static_cast<int>(satirlar.size());
    }
  }

  const ListeBicimi bicim{.sayi_bicimi = duzen.sayi_bicimi,
                          .birim_sutunu_var = duzen.kolonlar.contains("birim"),
                          .malzeme_sutunu_var = duzen.kolonlar.contains("malzeme"),
                          .seviye_numarada = seviye_numarada(satirlar, *profil)};
  if (bicim.seviye_numarada) {
    for (Satir& satir : satirlar)
      satir.seviye = satir.objekt_id = satir.seviye.is_none() ? satir.objekt_id : satir.seviye;
  }
  return kalemleri_oku(adlari_birlestir(std::move(satirlar), bicim, *profil), bicim, profil);
}

}  // namespace morvel::oku
