// A PDF 1.4 file written by hand: catalog, page tree, a page and its content for each sheet, then the font.
#include "cad/drawing/kovexdraft/output/pdf.h"

#include <fmt/format.h>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/output/pdf_yazi_tipi.h"
#include "cad/kernel/kovexbase/hata.h"

namespace morvel::kovexdraft {
namespace {

// PDF measures in points, 72 to the inch of 25.4 mm, so 210 mm come to about 595.28 points.
constexpr double MM_BASINA_PUNTO = 72 / 25.4;
/// The handle length of a cubic Bézier curve that follows a quarter of the unit circle.
constexpr double CEYREK_KOLU = 0.5522847498;
// Objects 1 and 2 are the catalog and the page tree. Sheet i, counted from 0, then has its page at
// 3 + 2i and its content at 4 + 2i.
constexpr std::size_t ILK_SAYFA_NESNESI = 3;

std::string punto(double mm) { return num::fixed_trimmed(mm * MM_BASINA_PUNTO, 3); }
std::string punto(Vec2 mm) { return punto(mm.x) + ' ' + punto(mm.y); }

// Widths and dashes are in paper mm, like the coordinates. An empty pattern gives `[]`, which is a
// solid line.
std::string kalem_satiri(const Kalem& kalem) {
  const std::string desen = text::join(kalem.desen, " ", [](double boy) { return punto(boy); });
  return fmt::format("{} w [{}] 0 d\n", punto(kalem.kalinlik), desen);
}

std::string cizgi_satiri(const CizgiKaydi& cizgi) {
  std::string satir;
  // `satir` is still empty only while the first point is being written, so that one moves the pen
  // and the others draw to it.
  for (const Vec2 nokta : cizgi.nok) satir += punto(nokta) + (satir.empty() ? " m " : " l ");
  return satir + "S\n";
}

// Four Bézier quarters, since PDF has no circle operator. `bas` and `son` are the radii to a
// quarter's start and end; each end becomes the next start, so the fourth closes the ring. With a
// radius of 10 the handles are about 5.523 long.
std::string daire_satiri(const DaireKaydi& daire) {
  Vec2 bas{daire.r, 0};
  std::string satir = punto(daire.c + bas) + " m ";
  for (int ceyrek = 0; ceyrek < 4; ++ceyrek) {
    const Vec2 son = bas.perpendicular();
    satir += fmt::format("{} {} {} c ", punto(daire.c + bas + son * CEYREK_KOLU),
                         punto(daire.c + son + bas * CEYREK_KOLU), punto(daire.c + son));
    bas = son;
  }
  return satir + "S\n";
}

std::string yazi_satiri(const YaziKaydi& yazi, const std::optional<font::Subset>& alt_kume) {
  const PdfMetni metin = pdf_metni(yazi.m, alt_kume);
  // The share of the text's width that lies behind its anchor. PDF sets text from its start only,
  // so the start is moved back along the writing direction: a centred text of width 4 per unit of
  // height, 5 mm high, starts 10 mm before `yazi.p`.
  const double gerideki_pay = yazi.hiza == Hiza::orta ? 0.5 : yazi.hiza == Hiza::sag ? 1 : 0;
  const Vec2 yon = Vec2::polar(1, num::radians(yazi.aci));
  const Vec2 bas = yazi.p - yon * (gerideki_pay * metin.genislik * yazi.h);
  // `yazi.h` is a capital height, while `Tf` wants the em size, hence `EM_ORANI`. The first four
  // numbers of the matrix are a pure rotation and stay unscaled; only the place is turned into
  // points.
  return fmt::format("BT /F1 {} Tf {:.5f} {:.5f} {:.5f} {:.5f} {} Tm {} Tj ET\n", punto(yazi.h * EM_ORANI), yon.x,
                     yon.y, -yon.y, yon.x, punto(bas), metin.dizgi);
}

/// The strokes pen by pen, then the texts.
std::string icerik(const PaftaSozlugu& sayfa, const std::optional<font::Subset>& alt_kume) {
  std::string akis = "1 J 1 j\n";  // Round caps and joins.
  // Going class by class sets each pen once and fixes what covers what: later classes are painted
  // over earlier ones, and texts over all strokes.
  for (const CizgiSinifi& sinif : SINIFLAR) {
    std::string yollar;
    for (const CizgiKaydi& cizgi : sayfa.cizgi) {
      if (cizgi.k == sinif.sinif && cizgi.nok.size() >= 2) yollar += cizgi_satiri(cizgi);
    }
    for (const DaireKaydi& daire : sayfa.daire) {
      if (daire.k == sinif.sinif) yollar += daire_satiri(daire);
    }
    if (!yollar.empty()) akis += kalem_satiri(sinif.kalem) + yollar;
  }
  for (const YaziKaydi& yazi : sayfa.yazi) akis += yazi_satiri(yazi, alt_kume);
  return akis;
}

std::string sayfa_agaci(std::size_t sayfa_sayisi) {
  std::vector<std::string> sayfalar;
  // Must follow the numbering in `pdf_baytlari`: three sheets give pages 3, 5 and 7.
  for (std::size_t i = 0; i < sayfa_sayisi; ++i) sayfalar.push_back(fmt::format("{} 0 R", ILK_SAYFA_NESNESI + 2 * i));
  return fmt::format("<< /Type /Pages /Kids [{}] /Count {} >>", text::join(sayfalar, " "), sayfa_sayisi);
}

std::string sayfa_nesnesi(Vec2 kagit, std::size_t icerik_no, std::size_t yazi_tipi_no) {
  return fmt::format(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {:.2f} {:.2f}] /Contents {} 0 R /Resources << /Font << /F1 {} 0 R "
      ">> >> >>",
      kagit.x * MM_BASINA_PUNTO, kagit.y * MM_BASINA_PUNTO, icerik_no, yazi_tipi_no);
}

/// Numbers the objects from 1, which is the catalog.
std::string dosya(const std::vector<std::string>& nesneler) {
  std::string baytlar = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::string dizin = fmt::format("xref\n0 {}\n0000000000 65535 f \n", nesneler.size() + 1);
  for (std::size_t i = 0; i < nesneler.size(); ++i) {
    // The offset is taken before the object is appended, so it points at its first byte. An entry
    // must be exactly 20 bytes long, which is why a space stands before the line break.
    dizin += fmt::format("{:010} 00000 n \n", baytlar.size());
    baytlar += fmt::format("{} 0 obj\n{}\nendobj\n", i + 1, nesneler[i]);
  }
  // The table follows the objects directly, so the length of `baytlar` is also its offset. The
  // size counts the free entry 0 as well.
  return fmt::format("{}{}trailer\n<< /Size {} /Root 1 0 R >>\nstartxref\n{}\n%%EOF\n", baytlar, dizin,
                     nesneler.size() + 1, baytlar.size());
}

}  // namespace

std::optional<font::Subset> yazi_tipi(std::span<const PaftaSozlugu> sayfalar) {
  // The "?" must be in the subset whatever the texts hold, because `glif_metni` falls back on it.
  std::string harfler = "?";
  for (const PaftaSozlugu& sayfa : sayfalar) {
    for (const YaziKaydi& yazi : sayfa.yazi) harfler += yazi.m;
  }
  return kovexbase::dene([&] { return font::default_font().subset(harfler); });
}

std::string pdf_baytlari(std::span<const PaftaSozlugu> sayfalar, const std::optional<font::Subset>& alt_kume) {
  // Known before the font objects exist, since they come last: with two sheets the font is object
  // 7.
  const std::size_t yazi_tipi_no = ILK_SAYFA_NESNESI + 2 * sayfalar.size();
  std::vector<std::string> nesneler = {"<< /Type /Catalog /Pages 2 0 R >>", sayfa_agaci(sayfalar.size())};
  for (const PaftaSozlugu& sayfa : sayfalar) {
    const std::string akis = icerik(sayfa, alt_kume);
    // The page itself takes number `size() + 1`, and the content pushed right after it `size() +
    // 2`.
    nesneler.push_back(sayfa_nesnesi(sayfa.kagit, nesneler.size() + 2, yazi_tipi_no));
    nesneler.push_back(fmt::format("<< /Length {} >>\nstream\n{}endstream", akis.size(), akis));
  }
  for (std::string& nesne : yazi_tipi_nesneleri(alt_kume, yazi_tipi_no)) nesneler.push_back(std::move(nesne));
  return dosya(nesneler);
}

void pdf_yaz(std::span<const PaftaSozlugu> sayfalar, const fs::path& yol) {
  // Everything is composed before the disk is touched, so an exception up to here leaves an
  // existing file as it was.
  const std::string baytlar = pdf_baytlari(sayfalar, yazi_tipi(sayfalar));
  os::make_dirs(yol.parent_path());
  os::write_atomic(yol, baytlar);
}

}  // namespace morvel::kovexdraft
