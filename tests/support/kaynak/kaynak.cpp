// Writes containers and drawings the plainest way that the readers accept.
#include "support/kaynak/kaynak.h"

#include <fmt/core.h>

#include "base/deflate.h"

namespace morvel::test {

// Builds test inputs in memory. Model and instance elements go into the tree section, which is
// packed into the binary layout here, as a property list is. The drawing helper instead places a
// title block and a parts list on a PdfBuilder page, and the last helper turns items into one line
// of text.
std::string cad_bolumu(std::string_view ad, std::string_view icerik) {
  const std::string sik = deflate::compress(icerik, deflate::Framing::kRaw);
  // The length is passed because the literal holds zero bytes, and a plain conversion would stop
  // at the first.
  std::string bolum("\x14\x00\x06\x00\x08\x00????????", 14);
  for (const std::size_t boy : {sik.size(), icerik.size(), ad.size()}) {
    // Each size takes four bytes, lowest first: 300 becomes 2C 01 00 00.
    for (const int kaydirma : {0, 8, 16, 24}) bolum += static_cast<char>(boy >> kaydirma);
  }
  // Swaps the two halves of each byte, so 0x73 is stored as 0x37. The unsigned type keeps bytes
  // above 127 from giving negative remainders.
  for (const unsigned char harf : ad) bolum += static_cast<char>(harf % 16 * 16 + harf / 16);
  return bolum + sik;
}

std::string cad_ozellikleri(const text::Pairs& ozellikler, std::string_view bolum) {
  const std::string ogeler = text::join(ozellikler, "", [](const auto& ozellik) {
    // Names and values go in as they stand, so markup characters must already be escaped.
    return fmt::format(R"(<property name="{}"><FPVals>0</FPVals><v:text>{}</v:text></property>)", ozellik.first,
                       ozellik.second);
  });
  return cad_bolumu(bolum, fmt::format(R"(<Properties xmlns="urn:p" xmlns:v="urn:v">{}</Properties>)", ogeler));
}

std::string cad_agaci(std::string_view ogeler) {
  return cad_bolumu("swXmlContents/COMPINSTANCETREE", fmt::format(R"(<tree xmlns="urn:t">{}</tree>)", ogeler));
}

std::string cad_modeli(std::string_view ad, std::string_view tur, std::string_view ornekler, std::string_view kutu) {
  return fmt::format(R"(<swFile id="{0}" swDocType="{1}" swPath="C:\Is\{0}-eski.SLDPRT"/>)"
                     R"(<swModel id="{0}" swName="{0}" swFileRef="{0}" swBoundingBox="{3}">{2}</swModel>)",
                     ad, tur, ornekler, kutu);
}

// The copies are identical: with "A" and 3, all three are named "A-1".
std::string cad_ornekleri(std::string_view ad, int adet, std::string_view nitelikler) {
  return text::repeat(fmt::format(R"(<swReference swModelRef="{0}" swName="{0}-1" {1}/>)", ad, nitelikler), adet);
}

PdfBuilder paket_cizimi(const PaketCizimi& cizim, PdfBuilder pdf) {
  constexpr double SOL = 450, BOYUT = 8;
  constexpr std::string_view BASLIK = "ITEM  ITEM ID           REVISION  ITEM NAME             WEIGHT      QTY";
  // Where each column's title begins, in characters.
  constexpr std::size_t SUTUNLAR[] = {0, 6, 24, 34, 56, 68};
  const auto yaz = [&](double y, std::string_view satir) { pdf.text_below({SOL, y}, satir, BOYUT); };
  const auto hucreler = [&](double y, std::string_view satir) {
    const std::vector<std::string> bolumler = text::split(satir, "|");
    for (std::size_t i = 0; i < bolumler.size() && i < std::size(SUTUNLAR); ++i) {
      // The second column starts at 450 + 6 * 0.6 * 8 = 478.8.
      const double x = SOL + static_cast<double>(SUTUNLAR[i]) * PdfBuilder::kCharacterWidth * BOYUT;
      // A blank cell draws nothing, yet later cells keep their columns because x comes from the
      // index.
      if (!text::is_blank(bolumler[i])) pdf.text_below({x, y}, text::trim(bolumler[i]), BOYUT);
    }
  };
  double y = 470;
  if (!cizim.liste.empty()) yaz(y, BASLIK);
  for (const std::string& satir : cizim.liste) {
    // y grows downward, so the first row stands at 460, above the header at 470.
    y -= 10;
    text::contains(satir, "|") ? hucreler(y, satir) : yaz(y, satir);
  }
  yaz(500, "NAME ID REVISION");
  yaz(515, cizim.kimlik);
  yaz(530, "DO NOT SCALE " + cizim.malzeme_ve_kod);
  yaz(545, "2024-03-18 " + cizim.tur_ve_kg);
  return pdf;
}

std::string seviye_listesi(std::span<const Kalem> kalemler) {
  return text::join(kalemler, " ", [](const Kalem& kalem) {
    return fmt::format("{}:{}:{}×{:g}", kalem.seviye, kalem.pos, kalem.objekt_id, kalem.miktar);
  });
}

}  // namespace morvel::test
