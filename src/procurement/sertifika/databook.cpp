// The data book: the certificates of one project, copied, numbered, indexed and merged for the customer.
#include <tuple>

#include "base/json_records.h"
#include "base/order.h"
#include "base/os/file_copy.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "formats/pdf/merge.h"
#include "model/sayfa/yazici.h"
#include "procurement/sertifika/ekler.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/sertifika/web_sayfasi.h"

namespace morvel::sertifika {
namespace {

using ceviri::Dil;
using ceviri::IkiDilli;

// Builds the book in one pass over the certificates in use: each gets a number, a copy where it
// has a document, and an index row. The index is written next, as workbook and page from the same
// rows, and the merged PDF comes last, made from the copies. The numbering follows the sorted
// order of the entries, so file names and index rows agree. These headings stand in the order of
// the cells that dizin_satiri gives.
constexpr IkiDilli DIZIN_BASLIKLARI[] = {
    {"Sıra", "No"},
    {"Sertifika no", "Certificate no"},
    {"Tür", "Type"},
    {"Döküm no", "Heat no"},
    {"Malzeme", "Material"},
    {"İlgili parçalar", "Related parts"},
    {"Dosya adı", "File name"},
};
constexpr IkiDilli DOSYA_YOK{"— dosya eklenmemiş", "— no file attached"};
constexpr IkiDilli YAPRAK_ADI{"Dizin", "Index"};
constexpr IkiDilli PENCERE_ADI{"Sertifika dosyası", "Certificate data book"};
constexpr IkiDilli BASLIK{"Sertifika dosyası (data book)", "Certificate data book"};

struct Madde {
  SertifikaKaydi kayit;
  std::vector<std::string> parcalar = {};  ///< One for each row that uses it: "4711 (L3)" for a part on plate 3.
};

/// The certificates that the rows use and the register still holds, in the order of the book.
std::vector<Madde> kullanilanlar(const IzlenebilirlikSonucu& sonuc) {
  // Keyed by id, so that the register is read once and not for each row.
  OrderedMap<std::string, SertifikaKaydi> kayitlar;
  for (const SertifikaKaydi& kayit : liste()) kayitlar.set(kayit.id, kayit);

  OrderedMap<std::string, Madde> maddeler;
  for (const IzlenebilirlikSatiri& satir : sonuc.satirlar) {
    // Rows without a certificate, and rows whose certificate has left the register, add nothing to
    // the book.
    const SertifikaKaydi* kayit = satir.eksik() ? nullptr : kayitlar.find(satir.sertifika_id);
    if (!kayit) continue;
    // The first row that uses a certificate makes its entry; later ones only add their part, so a
    // certificate used by five rows is copied once.
    Madde& madde = maddeler.try_emplace(kayit->id, Madde{*kayit}).first->second;
    madde.parcalar.push_back(satir.levha_no ? fmt::format("{} (L{})", satir.parca_no, *satir.levha_no)
                                            : satir.parca_no);
  }
  return order::sorted(std::move(maddeler).values(),
                       [](const Madde& madde) { return std::tie(madde.kayit.no, madde.kayit.dokum); });
}

/// "03_3.1-2024_117_A_55.pdf"
std::string kopya_adi(int sira, const SertifikaKaydi& kayit, const fs::path& ek) {
  // An empty heat number must be left out here, since guvenli would turn it into "dosya". With
  // number "3.1-2024/117" and heat "A/55", the third entry becomes "03_3.1-2024_117_A_55". The
  // leading number keeps apart certificates whose number and heat are the same.
  const std::string dokum = kayit.dokum.empty() ? "" : "_" + guvenli(kayit.dokum);
  return os::fit_name(fmt::format("{:02}_{}{}", sira, guvenli(kayit.no), dokum), os::lower_extension(ek));
}

// A type that tur_adi has no name for is shown as it is stored. Grade and thickness share one
// cell, without a stray space when either is empty.
Row dizin_satiri(int sira, const Madde& madde, std::string_view dosya_adi) {
  const SertifikaKaydi& kayit = madde.kayit;
  return {sira,
          kayit.no,
          tur_adi(kayit.tur).value_or(kayit.tur),
          kayit.dokum,
          text::join_non_empty({kayit.kalite, kayit.kalinlik}, " "),
          text::join(madde.parcalar, ", "),
          dosya_adi};
}

void dizinleri_yaz(const DatabookSonucu& kitap, const tedarik::Proje& proje, std::span<const Row> satirlar, Dil dil) {
  const std::vector<std::string> basliklar = ceviri::metinler(DIZIN_BASLIKLARI, dil);
  xlsx::Workbook dizin;
  morvel::sayfa::yaz(dizin, std::string(YAPRAK_ADI[dil]), basliklar, satirlar);
  dizin.save(kitap.dizin_xlsx);

  const auto satir_html = [](const Row& satir) { return html::format("<tr>{}</tr>", html_hucreleri(satir)); };
  const WebSayfasi web{.dil = dil,
                       .pencere_adi = std::string(PENCERE_ADI[dil]),
                       .baslik = BASLIK[dil],
                       .alt_baslik = proje_satiri(proje),
                       .sutunlar = basliklar,
                       .satirlar = html::each(satirlar, satir_html)};
  os::write_atomic(kitap.dizin_html, web.metin());
}

/// The copies and the index are a usable book without the merged file, so a failure here is only noted.
void pdfleri_birlestir(DatabookSonucu& kitap, std::span<const pdf::MergeSource> pdfler) {
  // With nothing to merge, both the path and the note stay empty, which tells this case from a
  // failed merge.
  if (pdfler.empty()) return;
  const fs::path hedef = kitap.klasor / "Sertifika_Dosyasi.pdf";
  try {
    pdf::merge(pdfler, hedef);
    // Set only once the merge has returned, so a failed one never reports a path.
    kitap.birlesik_pdf = hedef;
  } catch (const std::exception& hata) {
    kitap.pdf_not = fmt::format("PDF birleştirilemedi: {}", hata.what());
  }
}

}  // namespace

DatabookSonucu databook_yaz(const fs::path& klasor, const tedarik::Proje& proje, const IzlenebilirlikSonucu& sonuc,
                            std::string_view dil_kodu) {
  const Dil dil = ceviri::dil_sec(dil_kodu);
  const std::vector<Madde> maddeler = kullanilanlar(sonuc);
  const fs::path kopyalar = os::make_dirs(klasor / "Sertifikalar");
  DatabookSonucu kitap{
      .klasor = klasor, .dizin_html = klasor / "Sertifika_Dizini.html", .dizin_xlsx = klasor / "Sertifika_Dizini.xlsx"};

  std::vector<Row> dizin;
  std::vector<pdf::MergeSource> pdfler;
  for (const Madde& madde : maddeler) {
    const SertifikaKaydi& kayit = madde.kayit;
    // Counted before the document is looked for, so a certificate without one still takes a
    // number. If the second of three has none, the copies begin with 01 and 03, and the index
    // shows all three.
    const int sira = ++kitap.sertifika;
    const auto ek = dosya_yolu(kayit);
    // Empty both when the record names no document and when the named file is not on disk.
    if (!ek) {
      kitap.dosyasiz.push_back(kayit.no);
      dizin.push_back(dizin_satiri(sira, madde, DOSYA_YOK[dil]));
      continue;
    }
    const std::string ad = kopya_adi(sira, kayit, *ek);
    const fs::path kopya = kopyalar / os::to_path(ad);
    os::copy_atomic(*ek, kopya);
    ++kitap.kopyalanan;
    // Images are copied and indexed but not merged. The bookmark reads "number / heat"; with an
    // empty heat the trim takes off the " / " left at the end.
    if (os::lower_extension(*ek) == ".pdf") pdfler.push_back({kopya, text::trim(kayit.no + " / " + kayit.dokum, " /")});
    dizin.push_back(dizin_satiri(sira, madde, ad));
  }
  // The index is written before the merge, so it is there even when merging fails.
  dizinleri_yaz(kitap, proje, dizin, dil);
  pdfleri_birlestir(kitap, pdfler);
  return kitap;
}

void to_json(Json& cikti, const DatabookSonucu& sonuc) {
  cikti = {{"klasor", os::to_text(sonuc.klasor)},
           {"dizin_html", os::to_text(sonuc.dizin_html)},
           {"dizin_xlsx", os::to_text(sonuc.dizin_xlsx)},
           {"birlesik_pdf", sonuc.birlesik_pdf ? Json(os::to_text(*sonuc.birlesik_pdf)) : Json()},
           {"pdf_not", sonuc.pdf_not},
           {"sertifika", sonuc.sertifika},
           {"kopyalanan", sonuc.kopyalanan},
           {"dosyasiz", sonuc.dosyasiz}};
}

}  // namespace morvel::sertifika
