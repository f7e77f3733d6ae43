// The certificate register, its links, and the chain from a part to the data book.
#define POINTERHOLDER_TRANSITION 4  // Leaves out qpdf's deprecated smart pointer and its warning.

#include "procurement/sertifika/sertifika.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include "cutting/artik/artik.h"
#include "cutting/barfit/cikti.h"
#include "formats/xlsx/reader.h"
#include "services/depo/depo.h"
#include "support/atolye/atolye.h"
#include "support/nesting/is.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::sertifika {
namespace {

using tedarik::BORU;
using tedarik::PROJE;
using tedarik::RULMAN;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Two plates of 3 mm S355 with pieces of part 100, the first being the second row of the stock.
std::vector<LevhaKaydi> levhalar(std::size_t ilkinde = 3, const std::string& stok_sertifikasi = "") {
  // The name begins with an equals sign, as a formula would, so the workbook test can see that it
  // arrives in the cell as plain text.
  const Yerlesim parca{.objekt_id = "100", .ad = "=Flanş"};
  // The 1 is the stock row's index, counted from zero, and "a1" is the id of the remnant that the
  // plate is. A test can therefore certify this plate through the row, through the remnant or by
  // assignment, and see which one wins.
  const Levha stoktan{1500, 3000, LevhaKaynagi::kStok, "Raf", std::vector(ilkinde, parca), 1, "a1"};
  // The second plate names no stock row. Its width of 2000.9 is there for the fingerprint, which
  // drops the fraction and gives 2000x6000.
  const std::vector<GrupSonucu> gruplar = {
      {.kalinlik = 3,
       .kalite = "S355",
       .levhalar = {stoktan, {.en = 2000.9, .boy = 6000, .parcalar = {parca, parca}}}}};
  // The first stock row is left empty, so a plate matched to the wrong row would come out without
  // a certificate instead of passing by chance.
  return levha_kayitlari(gruplar, std::vector<StokLevhaKaydi>{{}, {.sertifika_id = stok_sertifikasi}});
}

// The fixture adds short cuts for making certificates and deliveries. The tests pass ids between
// free functions, and what those functions remember lies in the stores under data_dir, so the
// order of the calls in a test is part of its meaning.
class Sertifika : public tedarik::Atolye {
 protected:
  // The certificate states no grade, thickness or mass, so the checks of fit and weight have
  // nothing to compare. That is why the tests can link it to a plate, a bar, a remnant or a
  // bearing alike; tests of those checks make their certificates with kaydet instead.
  static SertifikaKaydi yeni(const char* no, const fs::path& ek = {}, const char* dokum = "") {
    return kaydet({{"no", no}, {"tur", "3.1"}, {"dokum", dokum}}, ek);
  }

  /// An order of bars with a delivery for each certificate.
  std::vector<tedarik::SiparisKaydi> teslim_al(std::initializer_list<std::string> sertifikalar) const {
    // The order is marked as placed before anything is delivered against it. Each id then brings
    // one bar in the order given, which matters where the last delivery decides; an empty id is a
    // delivery without a certificate.
    const std::string id = tedarik::siparis_olustur(PROJE, a.id, tedarik::ornek_ihtiyac()).id;
    tedarik::siparis_durum(id, "verildi");
    for (const std::string& sid : sertifikalar) tedarik::siparis_teslim(id, BORU, 1, {}, {}, sid);
    return tedarik::siparis_liste();
  }

  // Lists the folder of copied documents itself, not what the register says of it, so a copy left
  // behind by a replacement or a deletion shows up.
  std::vector<fs::path> kopyalar() const { return os::list_dir(data_dir / "sertifikalar"); }
};

TEST_F(Sertifika, AnEntryIsNormalisedAndAnEditKeepsWhatItLeavesOut) {
  // Each value is written as a person or a spreadsheet might give it: a number for the
  // certificate's number, the standard's name before the type, 1.250,5 with a decimal comma, and a
  // date with its day first.
  const std::string id = kaydet({{"no", 12345},
                                 {"tur", " EN 10204 3.1"},
                                 {"birim", "Adet"},
                                 {"miktar", "1.250,5"},
                                 {"tedarikci_id", a.id},
                                 {"tedarikci", "?"},
                                 {"kalite", "S355J2"},
                                 {"parti", "7"},
                                 {"tarih", "5/3/2024"},
                                 {"kimya", {{"C", "0,16"}, {"Cr", 1}}}})
                             .id;
  // The supplier's name comes from the supplier's record, not from the "?" typed in. The chromium
  // figure is not among what is kept, and 5/3/2024 is read as 5 March.
  const SertifikaKaydi beklenen{.id = id,
                                .no = "12345",
                                .tur = "3.1",
                                .tedarikci_id = a.id,
                                .tedarikci = a.ad,
                                .kalite = "S355J2",
                                .tarih = "2024-03-05",
                                .miktar = 1250.5,
                                .birim = "adet",
                                .kimya = {0.16}};
  yeni("B");
  // An empty value clears its field, while a key left out keeps what was stored, so the batch goes
  // and the grade stays. The document's path is not taken from the entry: it is set by attaching a
  // file, and the path given here must leave no mark.
  kaydet({{"id", id}, {"parti", ""}, {"dosya", "../ayarlar.json"}});
  EXPECT_EQ(liste().front(), beklenen);
  // The search ignores the leading space and the case, and finds S355J2 by its first part. B
  // states no grade and is not found.
  EXPECT_THAT(ara(" s355"), ElementsAre(beklenen));
  EXPECT_EQ(ara().size(), 2);
}

TEST_F(Sertifika, ARefusedSaveKeepsTheRecordAndItsDocument) {
  const std::string id = yeni("A", write("eski.pdf", "eski")).id;
  yeni("B");
  // Each case spoils one field of an otherwise good edit of A. In the last, " b " is the number of
  // B once it is trimmed and its case ignored; neither has a heat, which the message shows as a
  // dash.
  const std::pair<Json, const char*> durumlar[] = {
      {{{"id", "yok"}}, "Sertifika bulunamadı"},
      {{{"no", 0}}, "Sertifika numarası zorunludur"},
      {{{"tur", "3.1B"}}, "Sertifika türü EN 10204 2.1 / 2.2 / 3.1 / 3.2 olmalı"},
      {{{"birim", "ton"}}, "Miktar birimi kg ya da adet olmalı"},
      {{{"miktar", -1}}, "Miktar negatif olamaz"},
      {{{"tedarikci_id", "yok"}}, "Tedarikçi kaydı bulunamadı"},
      {{{"tarih", "Mart"}}, "Sertifika tarihi anlaşılamadı: Mart"},
      {{{"no", " b "}}, "Bu sertifika no ve döküm no zaten kayıtlı: b / -"}};
  for (auto [giris, mesaj] : durumlar) {
    // emplace leaves a key that is already there, so the first case keeps its unknown id while the
    // others get the id of A.
    giris.emplace("id", id);
    // An empty path together with true asks for the document to be taken off, so each refused call
    // also carries a change to the document that must not go through.
    EXPECT_RET(kaydet(giris, {}, true), mesaj);
  }
  EXPECT_RET(kaydet({{"id", id}}, dir / "yok.pdf", true), HasSubstr("Dosya bulunamadı: "));
  // A name that is nothing but a dot and letters has no extension to fs::path, so ".pdf" is
  // refused like a file of an unknown kind.
  EXPECT_RET(kaydet({{"id", id}}, write(".pdf", "x"), true), "Yalnız PDF, JPG ya da PNG dosyası eklenebilir");

  // The register can no longer be written, as its lock cannot be taken.
  os::remove(data_dir / "sertifikalar.json.kilit");
  // A folder cannot be opened as the lock file, and with another folder inside it a plain removal
  // does not clear it either. The lock file of the earlier saves has to go first, or the folder
  // could not be made in its place.
  os::make_dirs(data_dir / "sertifikalar.json.kilit" / "engel");
  const std::string onceki = depolar();
  // The new document has the name of the old one, so both copies would have the same path. A save
  // that copied first and then failed on the register would have to bring the old content back.
  EXPECT_THROW(kaydet({{"id", id}}, write("eski.pdf", "yeni")), SystemError);
  EXPECT_THROW(sil(id), SystemError);
  EXPECT_EQ(depolar(), onceki);
}

TEST_F(Sertifika, ACertificateHasOneCopyWhichKeepsItsExtension) {
  const std::string id = yeni("A").id;
  // A run of characters other than letters and digits becomes one underscore, so "#4471 (2)" gives
  // "_4471_2_", and Turkish letters stay. A stem with nothing usable becomes "pdf", and one of 96
  // characters is cut to 80. The repeated name checks a replacement whose copy has the same path
  // as before.
  const std::pair<std::string, std::string> adlar[] = {{"Döküm#4471 (2).JPG", "Döküm_4471_2_.JPG"},
                                                       {"###.pdf", "pdf.pdf"},
                                                       {"###.pdf", "pdf.pdf"},
                                                       {std::string(96, 'x') + ".PDF", std::string(80, 'x') + ".PDF"}};
  int sira = 0;
  for (const auto& [ad, kopya] : adlar) {
    // The running number is the file's content. Where the name repeats, it alone tells the new
    // copy from the old one.
    const SertifikaKaydi kayit = kaydet({{"id", id}}, write(ad, std::to_string(++sira)), true);
    EXPECT_EQ(kayit.dosya, "sertifikalar/" + id + "_" + kopya);
    EXPECT_EQ(kayit.dosya_ad, ad);
    EXPECT_THAT(kopyalar(), ElementsAre(dosya_yolu(kayit)));
    EXPECT_EQ(os::read_file(kopyalar().at(0)), std::to_string(sira));
  }
  EXPECT_EQ(kaydet({{"id", id}}, {}, true).dosya, "");
  EXPECT_THAT(kopyalar(), IsEmpty());
}

TEST_F(Sertifika, AForcedDeletionLeavesTheIdInNoStore) {
  const std::string id = yeni("A", write("a.pdf", "a")).id;
  const std::string kalan = yeni("B").id;
  // The keys raf and sayim are no part of a certificate's link. They are here to show that linking
  // and then deleting give the stock back exactly as it was.
  const Json stok = json::parse(R"({"levhalar": [], "cubuklar": [{"raf": 3}], "sayim": "mart"})");
  depo::stok_kaydet(stok);
  EXPECT_RET(stok_bagla("levha", 0, id), "Stok türü levhalar ya da cubuklar olmalı");
  EXPECT_RET(stok_bagla("cubuklar", 1, id), "Stok kaydı bulunamadı");
  EXPECT_RET(stok_bagla("cubuklar", 0, "yok"), "Sertifika bulunamadı");
  // A plate's key is its thickness, its grade and its number within that group, counted from 1.
  // There are two plates, so number 9 is refused, and the refusal must not leave an empty
  // assignment for P1.
  EXPECT_RET(levha_ata("P1", levhalar(), "3|S355|9", id), "Levha bu analizde yok");
  EXPECT_FALSE(atama_var("P1"));

  // The row's index may come as text as well as a number.
  stok_bagla("cubuklar", "0", id);
  EXPECT_TRUE(artik_bagla(artik::ekle({{"kalinlik", 3}, {"en", 500}, {"boy", 500}})["id"], id));
  levha_ata("P1", levhalar(), "3|S355|1", id);
  kalem_ata("P1", RULMAN, id);
  kalem_ata("P1", BORU, kalan);
  teslim_al({id, kalan, id});
  // One stock row, one remnant, one plate, one line and two deliveries: 1 + 1 + 1 + 1 + 2 are the
  // 6 places that the refusal below names.
  EXPECT_EQ(kullanim(id), (SertifikaKullanimi{1, 1, 1, 1, 2}));
  EXPECT_RET(sil(id), HasSubstr("Sertifika 6 yerde kullanılıyor"));

  EXPECT_TRUE(sil(id, /*zorla=*/true));
  EXPECT_THAT(depolar(), testing::Not(HasSubstr(id)));
  EXPECT_THAT(kopyalar(), IsEmpty());
  EXPECT_EQ(depo::stok_yukle(), stok);
  // The other certificate keeps its line and its delivery, though both lie in the same project and
  // the same order as links that were removed. A second deletion of the id reports false instead
  // of refusing.
  EXPECT_EQ(kullanim(kalan), (SertifikaKullanimi{.kalem_atama = 1, .teslim = 1}));
  EXPECT_TRUE(atama_var("P1"));
  EXPECT_FALSE(sil(id));
}

TEST_F(Sertifika, ACertificateOfAnotherGradeOrThicknessIsRefusedByNameEverywhere) {
  const std::string baska =
      kaydet({{"no", "C-7"}, {"tur", "3.1"}, {"kalite", "S355J2"}, {"kalinlik", "3 mm"}, {"dokum", "H2"}}).id;
  const std::string ayni = kaydet({{"no", "C-8"}, {"tur", "3.1"}, {"kalite", "S235"}, {"kalinlik", "10,0"}}).id;
  const std::string kalinliksiz = kaydet({{"no", "C-9"}, {"tur", "3.1"}, {"kalite", "S355J2+N"}}).id;
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"kalinlik": "10", "kalite": "S235JR", "en": 1000, "boy": 2000}],
                                    "cubuklar": [{"kesit": "NPU 80", "kalite": "S235JR"}]})"));
  const Json artik_id = artik::ekle({{"kalinlik", 10}, {"kalite", "S235JR"}, {"en", 500}, {"boy", 500}})["id"];
  // The snapshot is taken once the remnant and the stock are in place, so the comparison after the
  // refusals covers the links alone.
  const std::string onceki = depolar();

  EXPECT_RET(stok_bagla("levhalar", 0, baska),
             "Sertifika C-7 (S355J2, 3 mm, döküm H2) bu stok levhası ile uyuşmuyor (S235JR, 10 mm): kalite ve "
             "kalınlık farklı");
  EXPECT_RET(stok_bagla("cubuklar", 0, baska),
             HasSubstr("bu stok çubuğu ile uyuşmuyor (S235JR, NPU 80): kalite ve kesit farklı"));
  EXPECT_RET(artik_bagla(artik_id, baska), HasSubstr("bu artık ile uyuşmuyor (S235JR, 10 mm)"));
  EXPECT_RET(levha_ata("P1", levhalar(), "3|S355|1", ayni), HasSubstr("bu levha ile uyuşmuyor (S355, 3 mm)"));
  EXPECT_EQ(depolar(), onceki);

  const std::string siparis = tedarik::siparis_olustur(PROJE, a.id, tedarik::ornek_ihtiyac()).id;
  tedarik::siparis_durum(siparis, "verildi");
  EXPECT_RET(tedarik::siparis_teslim(siparis, tedarik::LEVHA, 1, {}, {}, baska),
             HasSubstr("bu sipariş kalemi ile uyuşmuyor (S235JR, 10 mm)"));
  tedarik::siparis_teslim(siparis, tedarik::LEVHA, 1, {}, {}, ayni);

  // S235 without its quality letters fits S235JR, and "10,0" equals both the "10" of the stock row
  // and the number 10 of the remnant.
  EXPECT_EQ(stok_bagla("levhalar", 0, ayni)["sertifika_id"], ayni);
  EXPECT_TRUE(artik_bagla(artik_id, ayni));
  levha_ata("P1", levhalar(), "3|S355|1", baska);  // S355J2 is S355 written in full.
  // A certificate that names no thickness is not held to one, and the +N after the grade does not
  // make it another grade.
  levha_ata("P1", levhalar(), "3|S355|2", kalinliksiz);

  // A remnant that nesting leaves on the sheet goes to the store with the sheet's certificate.
  const GrupArtigi kalan{.kalinlik = 10, .kalite = "S235JR", .en = 400, .boy = 400, .sertifika_id = ayni};
  const Json eklenen = artik::toplu_ekle(Json::array({kalan}), "MS-100");
  // The two are the remnant linked by hand above and the one that toplu_ekle has just stored with
  // the certificate it carried.
  EXPECT_EQ(kullanim(ayni).artik, 2);
  EXPECT_EQ(eklenen.at(0)["sertifika_id"], ayni);
}

// Rolled sections of one height are told apart by their designations, however each is written.
TEST_F(Sertifika, ARolledSectionsCertificateFitsOnlyItsOwnDesignation) {
  depo::stok_kaydet(
      json::parse(R"({"cubuklar": [{"tur": "Profil", "kesit": "IPE 200", "kalite": "S235JR", "boy": 6000}]})"));
  const auto sertifika = [](const char* no, const char* kalinlik) {
    return kaydet({{"no", no}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", kalinlik}}).id;
  };
  const std::string hea = sertifika("C-1", "HEA 200");
  const std::string upn = sertifika("C-2", "UPN 200");
  // Lower case and the missing space are the point here: the designation must still be found equal
  // to the stock's IPE 200.
  const std::string ipe = sertifika("C-3", "ipe200");
  EXPECT_RET(stok_bagla("cubuklar", 0, hea), HasSubstr("(S235JR, IPE 200): kesit farklı"));
  EXPECT_RET(stok_bagla("cubuklar", 0, upn), HasSubstr("kesit farklı"));
  EXPECT_NO_THROW(stok_bagla("cubuklar", 0, ipe));
}

TEST_F(Sertifika, ACertificateFitsOnlyTheFormAndSizeThatItNames) {
  const auto sertifika = [](const char* no, const char* kalinlik) {
    return kaydet({{"no", no}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", kalinlik}}).id;
  };
  const std::string kutu = sertifika("C-1", "60x60x3");
  const std::string kosebent = sertifika("C-2", "40x40x4 L");
  const std::string boru = sertifika("C-3", "Ø60 x 4");
  const std::string levha10 = sertifika("C-4", "10");
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"kalinlik": 10, "kalite": "S235JR", "en": 1000, "boy": 2000}],
                                    "cubuklar": [{"tur": "Köşebent", "kesit": "40x40x4", "kalite": "S235JR"}]})"));
  const Json artik_id = artik::ekle({{"kalinlik", 10}, {"kalite", "S235JR"}, {"en", 500}, {"boy", 500}})["id"];
  const std::vector<LevhaKaydi> saclar = levha_kayitlari(
      std::vector<GrupSonucu>{{.kalinlik = 3, .kalite = "S235JR", .levhalar = {{.en = 1500, .boy = 3000}}}});
  const std::string siparis = tedarik::siparis_olustur(PROJE, a.id, tedarik::ornek_ihtiyac()).id;
  tedarik::siparis_durum(siparis, "verildi");

  // Turns the name of a target into the call that links it, so the refused and the accepted cases
  // run through the same code. Every branch must return the same string type for the lambda to
  // compile, hence the conversions; the text itself is not looked at. A name that matches no
  // target is taken as the key of a project line.
  const auto bagla = [&](const std::string& ne, const std::string& sid) {
    if (ne == "stok levhası") return json::write(stok_bagla("levhalar", 0, sid));
    if (ne == "stok çubuğu") return json::write(stok_bagla("cubuklar", 0, sid));
    if (ne == "artık") return std::to_string(artik_bagla(artik_id, sid));
    if (ne == "levha") return json::write(levha_ata("P1", saclar, "3|S235JR|1", sid));
    if (ne == "teslim") return tedarik::siparis_teslim(siparis, BORU, 1, {}, {}, sid).no;
    return json::write(kalem_ata("P1", ne, sid));
  };
  struct Ret {
    std::string ne, sid, mesaj;
  };
  // The form differs when one side is a sheet or a bought item and the other a section; the
  // section differs when both are sections of other sizes or shapes. The last case is refused for
  // its key, before any question of fit.
  const Ret reddedilen[] = {
      {"stok levhası", kutu, "(S235JR, 10 mm): biçim farklı"},
      {"levha", kosebent, "(S235JR, 3 mm): biçim farklı"},
      {"artık", kutu, "(S235JR, 10 mm): biçim farklı"},
      {"stok çubuğu", kutu, "(S235JR, 40x40x4): kesit farklı"},
      {"teslim", kosebent, "(S235JR, 60x4): kesit farklı"},
      {BORU, levha10, "(S235JR, 60x4): biçim farklı"},
      {RULMAN, levha10, "bu proje kalemi ile uyuşmuyor (S:4711): biçim farklı"},
      {"P:Kutu_profil", kutu, "Kalem anahtarı bir ihtiyaç kalemine ait değil: P:Kutu_profil"},
  };
  for (const Ret& ret : reddedilen) {
    SCOPED_TRACE(ret.ne);
    EXPECT_RET(bagla(ret.ne, ret.sid), HasSubstr(ret.mesaj));
  }
  // These run after the refusals and on the same targets, so a refused link that had left
  // something behind could show here.
  for (const auto& [ne, sid] : std::initializer_list<std::pair<std::string, std::string>>{
           {"stok levhası", levha10}, {"stok çubuğu", kosebent}, {"artık", levha10}, {"teslim", boru}, {BORU, boru}}) {
    SCOPED_TRACE(ne);
    EXPECT_NO_THROW(bagla(ne, sid));
  }
}

TEST_F(Sertifika, ACertificateCoversNoMoreSteelThanItsMass) {
  // One sheet of 1500 × 3000 × 3 weighs 106 kg.
  const std::string sid =
      kaydet({{"no", "C-3001"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "3"}, {"miktar", 106}}).id;
  depo::stok_kaydet(json::parse(R"({"levhalar": [
      {"kalinlik": 3, "kalite": "S235JR", "en": 1500, "boy": 3000, "adet": 1},
      {"kalinlik": 3, "kalite": "S235JR", "en": 1500, "boy": 3000, "adet": 5}]})"));
  const Json artik_id = artik::ekle({{"kalinlik", 3}, {"kalite", "S235JR"}, {"en", 1500}, {"boy", 1000}})["id"];
  stok_bagla("levhalar", 0, sid);
  // The steel already linked counts with the new: 106 kg for the first row and 530 kg for five
  // more sheets make 636. The remnant below adds 35 kg to the first row's 106, which gives 141.
  EXPECT_RET(stok_bagla("levhalar", 1, sid),
             "Sertifika C-3001 106 kg çelik içindir; bu bağlantıyla 636 kg stok "
             "levhasını kapsardı");
  EXPECT_RET(artik_bagla(artik_id, sid), HasSubstr("141 kg stok levhasını kapsardı"));
  EXPECT_EQ(kullanim(sid).stok, 1);

  // Once the sheet is cut, its remnant is the steel that is left of it.
  Json stok = depo::stok_yukle();
  // With no sheet left the row weighs nothing, though it keeps its link, so the remnant's 35 kg
  // fits within 106.
  stok["levhalar"][0]["adet"] = 0;
  depo::stok_kaydet(stok);
  EXPECT_TRUE(artik_bagla(artik_id, sid));

  // An angle 40x40x4 has 304 mm² of steel: 2.39 kg a metre, 6.0 kg a bar of 2500 mm. A section that its figures do
  // not weigh is not held to the mass.
  const std::string kosebent =
      kaydet({{"no", "C-4001"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "40x40x4"}, {"miktar", 20}}).id;
  // Three bars weigh 17.9 kg and fit within 20; the fourth would make 23.9. The last row does not
  // say that it is an angle, so its size alone gives no weight. Weighed as an angle, its ten bars
  // would come to about 143 kg and be refused.
  depo::stok_kaydet(json::parse(R"({"cubuklar": [
      {"tur": "Köşebent", "kesit": "40x40x4", "kalite": "S235JR", "boy": 2500, "adet": 3},
      {"tur": "Köşebent", "kesit": "40x40x4", "kalite": "S235JR", "boy": 2500, "adet": 1},
      {"kesit": "40x40x4", "kalite": "S235JR", "boy": 6000, "adet": 10}]})"));
  stok_bagla("cubuklar", 0, kosebent);
  EXPECT_RET(stok_bagla("cubuklar", 1, kosebent),
             "Sertifika C-4001 20 kg çelik içindir; bu bağlantıyla 24 kg stok çubuğunu kapsardı");
  stok_bagla("cubuklar", 2, kosebent);
  EXPECT_EQ(kullanim(kosebent).stok, 2);

  // A rolled section weighs what its table gives a metre: an IPE 200 22.4 kg, 134.4 kg a bar of 6000 mm.
  const std::string ipe =
      kaydet({{"no", "C-5001"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "IPE 200"}, {"miktar", 150}}).id;
  depo::stok_kaydet(json::parse(R"({"cubuklar": [
      {"tur": "Profil", "kesit": "IPE 200", "kalite": "S235JR", "boy": 6000, "adet": 1},
      {"tur": "Profil", "kesit": "IPE 200", "kalite": "S235JR", "boy": 6000, "adet": 1}]})"));
  stok_bagla("cubuklar", 0, ipe);
  // Two bars weigh 2 × 134.4 = 268.8 kg, shown as 269, against the 150 of the certificate.
  EXPECT_RET(stok_bagla("cubuklar", 1, ipe),
             "Sertifika C-5001 150 kg çelik içindir; bu bağlantıyla 269 kg stok çubuğunu kapsardı");
}

// Nested plates and deliveries are weighed each on their own: a delivered sheet is the stock sheet and the plate
// after, of one certificate.
TEST_F(Sertifika, APlateAssignmentOrADeliveryCoversNoMoreSteelThanItsCertificateWeighs) {
  // The plates of 1500 × 3000 and 2000 × 6000, 3 mm S355: 106 and 283 kg.
  const std::string plaka =
      kaydet({{"no", "C-3002"}, {"tur", "3.1"}, {"kalite", "S355"}, {"kalinlik", "3"}, {"miktar", 110}}).id;
  levha_ata("P1", levhalar(), "3|S355|1", plaka);
  levha_ata("P1", levhalar(), "3|S355|1", plaka);  // Assigned again, the plate is still one.
  EXPECT_RET(levha_ata("P1", levhalar(), "3|S355|2", plaka),
             "Sertifika C-3002 110 kg çelik içindir; bu bağlantıyla 389 kg levhayı kapsardı");
  // Assignments are added up over the projects: the same plate in P1 and P2 is 2 × 106 kg.
  EXPECT_RET(levha_ata("P2", levhalar(), "3|S355|1", plaka), HasSubstr("212 kg levhayı kapsardı"));

  // One sheet of 1500 × 3000 × 10 weighs 353 kg.
  const std::string teslim =
      kaydet({{"no", "C-1"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "10"}, {"miktar", 360}}).id;
  const std::string id = tedarik::siparis_olustur(PROJE, a.id, tedarik::ornek_ihtiyac()).id;
  tedarik::siparis_durum(id, "verildi");
  tedarik::siparis_teslim(id, tedarik::LEVHA, 1, {}, {}, teslim);
  EXPECT_RET(tedarik::siparis_teslim(id, tedarik::LEVHA, 1, {}, {}, teslim), HasSubstr("706 kg teslimatı kapsardı"));
  // The refused delivery was not recorded, so this one, without a certificate, is the second and
  // has index 1. Giving it the certificate afterwards meets the same limit as delivering with it.
  tedarik::siparis_teslim(id, tedarik::LEVHA, 1, {}, {});
  EXPECT_RET(tedarik::siparis_teslim_sertifika(id, tedarik::LEVHA, 1, teslim), HasSubstr("706 kg teslimatı"));

  // A bar line that states no weight a metre weighs its section's: a 6 m tube of 60 × 4 has 704 mm², 33 kg.
  std::vector<tedarik::IhtiyacKalemi> borular = tedarik::ornek_ihtiyac();
  std::erase_if(borular, [](const auto& kalem) { return kalem.anahtar != tedarik::BORU; });
  // Without the stated weight the section has to be worked out: two tubes of 33 kg make 66, over
  // the 50 of the certificate.
  borular.at(0).meta.erase("kg_m");
  const std::string boru = tedarik::siparis_olustur(PROJE, a.id, borular).id;
  tedarik::siparis_durum(boru, "verildi");
  const std::string boru_sert =
      kaydet({{"no", "C-2"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "60x4"}, {"miktar", 50}}).id;
  tedarik::siparis_teslim(boru, tedarik::BORU, 1, {}, {}, boru_sert);
  EXPECT_RET(tedarik::siparis_teslim(boru, tedarik::BORU, 1, {}, {}, boru_sert), HasSubstr("66 kg teslimatı kapsardı"));

  // So does a rolled section's, by its table: a 6 m UPN 100 of 10.6 kg a metre weighs 63.6 kg.
  const std::vector<Sayfa> rapor = {
      {.ad = "Profil Nest", .ek_satirlar = {{"Profil", "UPN 100", "S235JR", "", 6000, 2, 12.0, 0.0, 0.0, ""}}}};
  // The line is read from a report sheet, so its key is the one the library forms for a UPN 100,
  // and the deliveries below use that key.
  const std::vector<tedarik::IhtiyacKalemi> kanal = tedarik::ihtiyac_kalemleri(rapor);
  const std::string upn = tedarik::siparis_olustur(PROJE, a.id, kanal).id;
  tedarik::siparis_durum(upn, "verildi");
  const std::string upn_sert =
      kaydet({{"no", "C-3"}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "UPN 100"}, {"miktar", 100}}).id;
  tedarik::siparis_teslim(upn, kanal.at(0).anahtar, 1, {}, {}, upn_sert);
  EXPECT_RET(tedarik::siparis_teslim(upn, kanal.at(0).anahtar, 1, {}, {}, upn_sert),
             HasSubstr("127 kg teslimatı kapsardı"));
}

TEST_F(Sertifika, AnAssignmentLapsesWhenItsPlateChanges) {
  using Durum = LevhaDurumu::Durum;
  const std::string id = yeni("A").id;
  // Gives the state and the certificate of the first plate, which together show which source won.
  const auto ilk_levha = [](const std::vector<LevhaKaydi>& kayitlar, const Json& artikler = {}) {
    const LevhaDurumu durum = levha_durumlari("P1", kayitlar, artikler).levhalar.at(0);
    return std::pair(durum.durum, durum.sertifika_id);
  };
  using testing::Pair;
  EXPECT_EQ(parmak_izi(levhalar()[1]), "2000x6000|100x2");
  EXPECT_EQ(levha_kayitlarini_oku(levhalar(3, "s")), levhalar(3, "s"));
  EXPECT_THAT(ilk_levha(levhalar(3, "s")), Pair(Durum::kStok, "s"));
  // The remnant's own certificate goes before that of the stock row.
  EXPECT_THAT(ilk_levha(levhalar(3, "s"), json::parse(R"([{"id": "a1", "sertifika_id": "r"}])")),
              Pair(Durum::kArtik, "r"));

  levha_ata("P1", levhalar(), "3|S355|1", id);
  levha_ata("P1", levhalar(), "3|S355|2", id);
  EXPECT_THAT(ilk_levha(levhalar(3, "s")), Pair(Durum::kAtandi, id));
  // A fourth piece changes the plate's fingerprint from 100x3 to 100x4, so the assignment made for
  // the old layout no longer counts.
  EXPECT_THAT(ilk_levha(levhalar(4)), Pair(Durum::kKaydi, ""));
  // A lapsed assignment hides nothing: the stock row's certificate still covers the plate, and the lapse is named.
  EXPECT_THAT(ilk_levha(levhalar(4, "s")), Pair(Durum::kStok, "s"));
  EXPECT_THAT(levha_durumlari("P1", std::vector{levhalar(4, "s")[0]}).uyarilar,
              testing::Contains(HasSubstr("no 1: yerleşim değişti")));
  // Passing the first plate alone leaves the assignment of plate 2 without a plate, which is the
  // second warning.
  EXPECT_THAT(levha_durumlari("P1", std::vector{levhalar(4)[0]}).uyarilar,
              ElementsAre("Levha 3 mm S355 no 1: yerleşim değişti, sertifika ataması uygulanmadı (yeniden atayın)",
                          "Levha ataması (3 mm S355, levha 2) bu analizde karşılığı olmayan levhaya ait; uygulanmadı"));
  // An empty certificate id removes the assignment, and does so without the plate being in the
  // list given.
  levha_ata("P1", {}, "3|S355|1", "");
  EXPECT_THAT(ilk_levha(levhalar()), Pair(Durum::kYok, ""));
}

TEST_F(Sertifika, EveryPieceIsInExactlyOneRow) {
  // The parts list asks for 6 pieces and the plates hold 3 and 2. The piece left over gets a row
  // of its own without a plate number, so the total stays 6.
  const std::vector<Row> saclar = {{"100", "A", "=Flanş", 3.0, "S355", 6}};
  const IzlenebilirlikSonucu sonuc = izlenebilirlik("P1", levhalar(3, yeni("A", {}, "H<1>").id), saclar);
  EXPECT_THAT(tablo_satirlari(sonuc),
              ElementsAre(Row{"Sac", "100", "=Flanş", 3, "S355", 3, 1, "H<1>", "A", "EN 10204 3.1", "", "Sertifikalı"},
                          Row{"Sac", "100", "=Flanş", 2, "S355", 3, 2, "", "", "", "", "SERTİFİKASIZ"},
                          Row{"Sac", "100", "=Flanş", 1, "S355", 3, {}, "", "", "", "", "SERTİFİKASIZ"}));
  EXPECT_THAT(sayfa(sonuc).vurgu, ElementsAre(1, 2));
  // The coverage counts rows, not pieces: one of three rows is 33.3 %, though that row holds 3 of
  // the 6 pieces. The heat has angle brackets to show that the page escapes them.
  EXPECT_THAT(rapor_html(sonuc, PROJE),
              testing::AllOf(HasSubstr("<b>Sertifika kapsamı: %33.3</b> (1/3; sertifikasız: 2)</div><table>"),
                             HasSubstr("<td>H&lt;1&gt;</td>"), HasSubstr(R"(<tr class="eksik">)")));

  const auto kitap = xlsx::read(excel_yaz(sonuc, dir / "iz.xlsx", "en"), {.formulas = xlsx::Formulas::kAsText});
  EXPECT_EQ(kitap[0].value({2, 3}), xlsx::Value("=Flanş"));
  EXPECT_EQ(kitap[0].table().at(6), (Row{"Certificate coverage %", 33.3}));
}

TEST_F(Sertifika, ABrokenRegisterAndACertificateThatIsNotInItAreNamed) {
  const std::vector<Row> saclar = {{"100", "A", "=Flanş", 3.0, "S355", 5}};
  const auto uyarilar = [&](const std::string& sid) { return izlenebilirlik("P1", levhalar(3, sid), saclar).uyarilar; };
  EXPECT_THAT(uyarilar("deadbeef"),
              ElementsAre("Sertifika deadbeef kayıtta yok; ona bağlı 1 satır sertifikasız sayıldı"));

  const std::string sid = yeni("A").id;
  EXPECT_THAT(uyarilar(sid), IsEmpty());
  const std::string metin = os::read_file(sertifikadepo::dosya());
  // Half of the text is no longer valid JSON. The register then counts as empty, so a certificate
  // that was good a moment ago is named as missing, and the second warning gives the cause.
  os::write_file(sertifikadepo::dosya(), metin.substr(0, metin.size() / 2));
  EXPECT_THAT(uyarilar(sid), ElementsAre(HasSubstr("kayıtta yok"),
                                         "sertifikalar.json okunamadı (bozuk); içindeki sertifikalar sayılmadı"));
}

TEST_F(Sertifika, ALineHasItsAssignedCertificateOrElseTheLastDelivered) {
  const std::string ilk = yeni("A").id;
  const std::string son = yeni("B").id;
  // The last delivery has no certificate and is passed over, so the line takes that of the
  // delivery before it.
  const auto siparisler = teslim_al({ilk, son, ""});
  const auto izle = [&] { return izlenebilirlik("P1", {}, {}, tedarik::ornek_ihtiyac(), {}, siparisler); };
  ASSERT_EQ(izle().kalemler.size(), 2);  // Plates are traced through the nesting, not through their line.
  EXPECT_EQ(izle().kalemler[1].durum, KalemDurumu::Durum::kTeslim);
  EXPECT_EQ(tablo_satirlari(izle())[1],
            (Row{"Profil", BORU, "Boru 60x4", 4, "S235JR", "60x4", {}, "", "B", "EN 10204 3.1", "", "Sertifikalı"}));

  kalem_ata("P1", BORU, ilk);
  EXPECT_EQ(izle().kalemler[1].sertifika_id, ilk);
  // The register now holds B alone, while the line is still assigned A. The line does not fall
  // back to B, though B was delivered for it: an assignment that cannot be found leaves it without
  // a certificate.
  sertifikadepo::yaz(std::vector{*bul(son)});
  EXPECT_EQ(izle().kalemler[1].durum, KalemDurumu::Durum::kYok);
}

/// "MS-114 1 H333": a row's part, pieces and heat.
std::vector<std::string> parcalar(const IzlenebilirlikSonucu& sonuc) {
  // A part without a heat leaves a blank at the end, so "MS-111 2 " in the expectations is a piece
  // that is not traced.
  std::vector<std::string> satirlar;
  for (const IzlenebilirlikSatiri& satir : sonuc.satirlar)
    satirlar.push_back(fmt::format("{} {:g} {}", satir.parca_no, satir.adet, satir.dokum));
  return satirlar;
}

// A 2500 mm tube cut from a 3000 mm stock bar, and two of 5000 mm from bars that the purchase list buys.
TEST_F(Sertifika, APartCutFromABarIsTracedByItsPartToItsStockRowOrItsPurchaseLine) {
  depo::stok_kaydet(json::parse(R"({"cubuklar": [{"etiket": "Raf 7", "kesit": "40x40x3", "kalite": "S235JR",
                                                  "boy": 3000, "adet": 1}]})"));
  const auto sertifika = [](const char* no, const char* dokum) {
    return kaydet({{"no", no}, {"tur", "3.1"}, {"kalite", "S235JR"}, {"kalinlik", "40x40x3"}, {"dokum", dokum}}).id;
  };
  stok_bagla("cubuklar", 0, sertifika("C-4001", "H333"));
  test::KesimIsi is;
  // The 3000 mm bar in stock can give the 2500 mm piece but not one of 5000 mm, which makes the
  // plan use both sources.
  is.kesim({.id = "MS-114", .boy = 2500}).kesim({.id = "MS-111", .boy = 5000, .adet = 2});
  const std::vector<barfit::StokCubukKaydi> stok = barfit::stok_oku(depo::stok_yukle()["cubuklar"]);
  const std::vector<barfit::GrupNest> plan = barfit::barfit_hesapla(is.ha, stok);
  const std::vector<CubukKaydi> cubuklar = cubuk_kayitlari(plan, stok);
  // The line is read from the purchase list as the report writes it, so that a bar names the line that buys it.
  const std::vector<Sayfa> rapor = {{.ad = "Profil Nest", .ek_satirlar = barfit::satin_alma_listesi(plan)}};
  const std::vector<tedarik::IhtiyacKalemi> kalemler = tedarik::ihtiyac_kalemleri(rapor);
  ASSERT_EQ(kalemler.size(), 1U);
  const auto izle = [&] { return izlenebilirlik("P1", {}, {}, kalemler, {}, {}, cubuklar); };
  EXPECT_THAT(parcalar(izle()), ElementsAre("MS-114 1 H333", "MS-111 2 "));
  EXPECT_EQ(izle().kapsam, 50);

  // The certificate is given to the purchase line, not to the part. The bars name that line, so
  // both bought pieces get its heat and the coverage goes from one row of two to both.
  kalem_ata("P1", kalemler[0].anahtar, sertifika("C-4002", "H222"));
  EXPECT_THAT(parcalar(izle()), ElementsAre("MS-114 1 H333", "MS-111 2 H222"));
  EXPECT_EQ(izle().kalemler.at(0).durum, KalemDurumu::Durum::kAtandi);
  EXPECT_EQ(izle().kapsam, 100);
  EXPECT_EQ(cubuk_kayitlarini_oku(Json(cubuklar)), cubuklar);
}

TEST_F(Sertifika, TheDataBookNumbersIndexesAndMerges) {
  // A new builder already has one page, so these documents have two and three. The capital
  // extension checks that such a file is merged too and gets a small one in the book.
  const auto iki_sayfa = test::PdfBuilder().new_page().save(dir / "###.PDF");
  const auto uc_sayfa = test::PdfBuilder().new_page().new_page().save(dir / "uc.pdf");
  IzlenebilirlikSonucu sonuc;
  // The numbers are out of order on purpose: the book sorts them as text, which puts 10/7 before
  // 5, 9 and 95. The 5 has no document, and the 95 has a picture, which is copied but not merged.
  for (const SertifikaKaydi& kayit :
       {yeni("9", uc_sayfa), yeni("10/7", iki_sayfa, "A 55"), yeni("5"), yeni("95", write("foto.png", "png"))})
    sonuc.satirlar.push_back({.parca_no = "100", .levha_no = 3, .sertifika_id = kayit.id});
  sonuc.satirlar.push_back({.parca_no = "200", .sertifika_id = sonuc.satirlar[1].sertifika_id});

  const DatabookSonucu kitap = databook_yaz(dir / "kitap", PROJE, sonuc);
  EXPECT_EQ(std::pair(kitap.sertifika, kitap.kopyalanan), std::pair(4, 3));
  EXPECT_THAT(kitap.dosyasiz, ElementsAre("5"));
  // The row joins both parts that use the certificate, with the plate number where there is one.
  // In the file's name the slash and the space become underscores.
  EXPECT_EQ(xlsx::read(kitap.dizin_xlsx)[0].table().at(1),
            (Row{1, "10/7", "EN 10204 3.1", "A 55", {}, "100 (L3), 200", "01_10_7_A_55.pdf"}));
  EXPECT_THAT(os::read_file(kitap.dizin_html), HasSubstr("<td>— dosya eklenmemiş</td>"));
  // The picture is the third file copied but has number 04, since the certificate without a
  // document keeps its place in the numbering.
  EXPECT_TRUE(os::is_file(dir / "kitap/Sertifikalar/04_95.png"));

  QPDF belge;
  belge.processFile(os::to_text(kitap.birlesik_pdf.value()).c_str());
  EXPECT_EQ(belge.getAllPages().size(), 5);
  QPDFOutlineDocumentHelper imler(belge);
  std::vector<std::string> yerler;
  // findPage counts from zero, hence the 1 added. The two pages of 10/7 come first, so 9 starts on
  // page 3.
  for (auto& im : imler.getTopLevelOutlines())
    yerler.push_back(fmt::format("{}: {}", im.getTitle(), belge.findPage(im.getDestPage().getObjGen()) + 1));
  EXPECT_THAT(yerler, ElementsAre("10/7 / A 55: 1", "9: 3"));

  // One unreadable document gives up the merged PDF as a whole, and the reason goes into pdf_not
  // instead of an exception. The second run writes into the folder of the first, whose merged file
  // must not be reported as its own.
  kaydet({{"id", sonuc.satirlar[0].sertifika_id}}, write("bozuk.pdf", "%PDF"));
  const DatabookSonucu bozuk = databook_yaz(dir / "kitap", PROJE, sonuc);
  EXPECT_FALSE(bozuk.birlesik_pdf);
  EXPECT_THAT(bozuk.pdf_not, testing::StartsWith("PDF birleştirilemedi: "));
}

}  // namespace
}  // namespace morvel::sertifika
