// The entity table and the readers of its parameter texts.
#include "intake/step/varliklar.h"

#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "intake/step/parametre.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::step {
namespace {

using testing::ElementsAre;

// Flattens a table, in its own order, to one string of "number type[parameters] " per record, so
// that a single comparison checks count, order, type and text at once. The trailing space is part
// of each expectation.
std::string dokum(const VarlikTablosu& tablo) {
  std::string sonuc;
  for (const Varlik& varlik : tablo) sonuc += fmt::format("{} {}[{}] ", varlik.no, varlik.tip, varlik.param);
  return sonuc;
}

// The pairs fix what the split keeps. Line breaks vanish even inside a string, while spaces in the
// parameters stay. A complex instance has its whole inner text as both type and parameters. A
// number given again takes the last content but the first place, so #7, #3, #7, #7 lists as 7 D[3]
// and then 3 B[]. A number too large to hold, or a type in lower case, leaves no record, and the
// next one is still read.
TEST(Varliklar, KeepsEverySimpleInstanceWhateverSurroundsIt) {
  const std::pair<std::string, std::string> ornekler[] = {
      {"#007 = POINT ( '' , ( 0. ) ) ;", "7 POINT[ '' , ( 0. ) ] "},
      {"#1=A('Long na\r\nme',\n#2);", "1 A['Long name',#2] "},
      {"#1=A('x;y','a(1);b');#2=B();", "1 A['x;y','a(1);b'] 2 B[] "},
      {"#1=A(); /* it's #9=C(); */ #2=B(1/* c */,'/* kept */');", "1 A[] 2 B[1,'/* kept */'] "},
      {"#1=(UNIT(*)SI());#2=lower();#3=C(;#99999999999999999999=D();#4=E()", "1 UNIT(*)SI()[UNIT(*)SI()] 4 E[] "},
      {"#7=A(1);#3=B();#7=C(2);#7=D(3);", "7 D[3] 3 B[] "},
      {"HEADER;FILE_NAME('METADATA;');#1=A();ENDSEC;\nDATA;#2=B();ENDSEC;", "2 B[] "},
      // The data section begins where the grammar reads its statement, whatever the header's comments and strings hold.
      {"HEADER;/* note: ENDSEC; DATA; */FILE_NAME('see; DATA; x','It''s; DATA;');ENDSEC;DATA ;#2=B();", "2 B[] "},
      {"HEADER;ENDSEC;\nDATA('main',('AUTOMOTIVE_DESIGN'));\n#2=B();ENDSEC;", "2 B[] "},
      {"HEADER;FILE_DESCRIPTION(('x'),'2;1');ENDSEC;\r\nDATA\r\n/* c */;#2=B();", "2 B[] "},
      {"HEADER;DATASET;#1=A();ENDSEC;DATA;#2=B();", "2 B[] "},
      {"#1=A('O'Brien');\n#2=B('x');\n#3=C(); /* open", "1 A['O'Brien'] 2 B['x'] 3 C[] "},
      {"", ""},
  };
  for (const auto& [metin, beklenen] : ornekler) EXPECT_EQ(dokum(varliklar(metin)), beklenen) << metin;
}

// The runs of a record between the bytes that the split looks at are passed over many bytes at a time: a line break,
// a comment, a semicolon or a stray byte counts at any place of a long record.
TEST(Varliklar, WhatEndsARunCountsAtAnyPlaceOfALongRecord) {
  // One record with a string, nested lists, numbers, references, an enumeration, $ and *. It holds
  // no line break or comment, so its dump is the reference for the altered copies.
  const std::string kayit = "#9=A('NONE',(1.25,-2.5,3.75,4.125,5.0625,6.03125,7.015625),#12345,.T.,$,*,(#1,#2,#3))";
  const std::string temiz = dokum(varliklar(kayit + ";#10=B();"));
  // The first quote stands at 5 and the closing one at 10. Inserting at 6 to 10 falls inside
  // 'NONE', since position 10 is still before the closing quote; 5 and 11 fall outside it.
  const std::size_t dize_sonu = kayit.find('\'', kayit.find('\'') + 1);
  for (std::size_t yer = kayit.find('(') + 1; yer < kayit.size(); ++yer) {
    if (yer > kayit.find('\'') && yer <= dize_sonu) continue;  // A comment inside a string is part of it.
    // Outside a string each of these must leave no trace. The comment carries a semicolon and a
    // quote, which would end the record or open a string if its content were scanned.
    for (const std::string_view ara : {"\n", "\r\n", "/* ; ' */"}) {
      std::string bolunmus = kayit;
      bolunmus.insert(yer, ara);
      EXPECT_EQ(dokum(varliklar(bolunmus + ";#10=B();")), temiz) << bolunmus;
    }
    // A byte that has no place in the file is found at any place of the record, and a tab, which has, is kept.
    for (const std::string_view bayt : {"\x01", "\x7F", "\xC3\xA7", "\t"}) {
      std::string bozuk = kayit + ";#10=B();";
      bozuk.insert(yer, bayt);
      const VarlikTablosu tablo = varliklar(bozuk);
      // Damage is looked up by record number, and null means that the record has none.
      const Hasar* hasar = tablo.hasar(9);
      if (bayt == "\t") {
        EXPECT_EQ(hasar, nullptr) << bozuk;
        EXPECT_NE(tablo.param(9).find('\t'), std::string_view::npos) << bozuk;
      } else {
        ASSERT_NE(hasar, nullptr) << bozuk;
        EXPECT_EQ(hasar->neden, YERSIZ_BAYT) << bozuk;
      }
    }
    // A semicolon ends the record there, which leaves a part that is no record.
    std::string kesik = kayit + ";#10=B();";
    // The cut can fall anywhere, so the test asks only that some damage is listed. What matters
    // beyond that is that reading picks up again at the next record: #10 must still come out as B.
    kesik.insert(yer, ";");
    const VarlikTablosu tablo = varliklar(kesik);
    EXPECT_FALSE(tablo.hasarlar().empty()) << kesik;
    EXPECT_EQ(tablo.tip(10), "B") << kesik;
  }
}

// Each damage is written as "#number@position:reason", with "?" where no number could be read.
// Positions are byte offsets in the whole text: in the first example the header and "DATA;" take
// 49 bytes, hence #1@49. A stray byte between two records counts against the later one, whose
// position is then that byte's, as in #2@10. Bytes above ASCII are accepted inside a string only,
// but a control byte such as \x01 is damage there too.
TEST(Varliklar, ListsTheRecordsThatCannotBeTrusted) {
  const auto hasarlar = [](std::string_view metin) {
    const VarlikTablosu tablo = varliklar(std::string(metin));
    std::string sonuc;
    for (const Hasar& hasar : tablo.hasarlar()) {
      sonuc += fmt::format("{}@{}:{} ", hasar.no ? fmt::format("#{}", *hasar.no) : "?", hasar.konum, hasar.neden);
      if (hasar.no) {
        // Compares addresses, not contents: the lookup by number must lead to the very entry of
        // the list, so the two views cannot disagree.
        EXPECT_EQ(tablo.hasar(*hasar.no), &hasar);
      }
    }
    return sonuc;
  };
  using namespace std::string_literals;
  // The example with NUL bytes needs the s suffix. Built from a plain literal, the string would
  // end at its first NUL and the records behind it would never be tested.
  const std::pair<std::string, std::string> ornekler[] = {
      {"ISO-10303-21;HEADER;FILE_NAME('a;b');ENDSEC;DATA;#1=A('Çelik \x01');ENDSEC;END-ISO-10303-21;",
       "#1@49:STEP dosyasında yeri olmayan bir bayt "},
      {"DATA;#1=A();ENDSEC;DATA('ikinci',());#2=B();ENDSEC;END-ISO-10303-21;\n\x1A", ""},
      {"#1=(A()B(1,'x'));#2=(b());", "#2@17:okunamayan kayıt "},
      {"#1=A();#2=lower();#3=C(;\n#4=D(1.,2.", "#2@7:okunamayan kayıt #3@18:okunamayan kayıt #4@25:okunamayan kayıt "},
      {"#1=A(1.\0);\0#2=B();x;"s,
       "#1@0:STEP dosyasında yeri olmayan bir bayt #2@10:STEP dosyasında yeri olmayan bir bayt ?@18:okunamayan kayıt "},
      {"#1=A(1.\x7F);#2=A(2.\xC3\xA7);#3=A('\xC3\xA7');",
       "#1@0:STEP dosyasında yeri olmayan bir bayt #2@10:STEP dosyasında yeri olmayan bir bayt "},
      {"#5=A(1);#6=B();#5=C(2);", "#5@3:numarası ikinci kez verilmiş "},
      {"DATA;#1=A();/* open\nENDSEC;END-ISO-10303-21;",
       "?@12:kapanmayan bir yorum, dosyanın geri kalanını içine alıyor "},
  };
  for (const auto& [metin, beklenen] : ornekler) EXPECT_EQ(hasarlar(metin), beklenen) << metin;
}

// The closing statement counts without its final semicolon and directly behind a comment. Inside a
// string, a closed comment or a comment that never closes it does not count.
TEST(Varliklar, TheEndOfAFileIsItsStatementNotItsTextInAComment) {
  EXPECT_TRUE(varliklar("DATA;#1=A();ENDSEC;\nEND-ISO-10303-21;\n").sonu_var());
  EXPECT_TRUE(varliklar("DATA;#1=A();ENDSEC;/* c */END-ISO-10303-21").sonu_var());
  EXPECT_FALSE(varliklar("DATA;#1=A();/* ENDSEC;END-ISO-10303-21; */").sonu_var());
  EXPECT_FALSE(varliklar("DATA;#1=A();/* open\nENDSEC;END-ISO-10303-21;").sonu_var());
  EXPECT_FALSE(varliklar("DATA;#1=A('END-ISO-10303-21;');").sonu_var());
}

TEST(Varliklar, FindsNumbersInAnyOrder) {
  // The numbers neither ascend nor are unique, so a lookup that relied on file order would miss
  // some. #30 must give its later content, D.
  const VarlikTablosu tablo = varliklar("#30=C(3);#10=A(1);#30=D(4);#20=B(2);");
  EXPECT_EQ(tablo.tip(10), "A");
  EXPECT_EQ(tablo.param(20), "2");
  EXPECT_EQ(tablo.tip(30), "D");
  // One number below the smallest, one in the gap between 10 and 20, and one above the largest.
  for (const VarlikNo yok : {0, 15, 31}) EXPECT_EQ(tablo.bul(yok), nullptr);
}

// What is kept of each record is its own: asked first from the end by two threads at once, while one of them finds
// the references, and then from the start.
TEST(Varliklar, TellsTheFormCoordinatesAndReferencesOfEachRecordOfItsOwnWhoeverAsksFirst) {
  using Koordinatlar = std::optional<std::array<double, 3>>;
  // What the table must tell of one record. Empty `koordinatlar` means that no coordinates are
  // told, which is not the same as a record that breaks its form.
  struct Kayit {
    std::string_view metin;
    bool bicim;
    Koordinatlar koordinatlar;
    std::vector<VarlikNo> refler;
  };
  // Form and coordinates are judged apart. #8 has the form of a point, but 1.E999 overflows, so it
  // gives no coordinates; #7 has two and gets 0 as its third. #9 fails by its extra attribute yet
  // still lists its reference to 6. In #5 the '#9' is text, and #6 is listed twice because repeats
  // are kept.
  const Kayit kayitlar[] = {
      {"#1=EDGE_LOOP('',(#5));", true, {}, {5}},
      {"#2=EDGE_LOOP('');", false, {}, {}},
      {"#3=VECTOR('',#2,1.);", true, {}, {2}},
      {"#4=VECTOR('',#2,(1.));", false, {}, {2}},
      {"#5=PRODUCT('#9',#6,#6);", true, {}, {6, 6}},
      {"#6=CARTESIAN_POINT('',(1.5,-2.,3.E-2));", true, std::array{1.5, -2.0, 0.03}, {}},
      {"#7=DIRECTION('',(0.,1.));", true, std::array{0.0, 1.0, 0.0}, {}},
      {"#8=CARTESIAN_POINT('',(1.E999,0.,0.));", true, {}, {}},
      {"#9=CARTESIAN_POINT('',(1.,2.),#6);", false, {}, {6}},
  };
  std::string metin;
  for (const Kayit& kayit : kayitlar) metin += kayit.metin;
  const VarlikTablosu tablo = varliklar(metin);
  // `sor` pairs records with expectations by position, so a different count must stop the test
  // here, before it indexes past the array.
  ASSERT_EQ(tablo.size(), std::size(kayitlar));
  const auto sor = [&](bool tersten) {
    for (std::size_t i = 0; i < tablo.size(); ++i) {
      const std::size_t sira = tersten ? tablo.size() - 1 - i : i;
      const Varlik& varlik = *(tablo.begin() + static_cast<std::ptrdiff_t>(sira));
      EXPECT_EQ(tablo.bicime_uyuyor(varlik), kayitlar[sira].bicim) << sira;
      EXPECT_EQ(tablo.sade_nokta_degerleri(varlik), kayitlar[sira].koordinatlar) << sira;
      // While the other thread is still finding references, an empty answer is allowed for any
      // record. An answer that is given must already be complete and right.
      if (const auto refler = tablo.bulunan_refler(varlik)) {
        EXPECT_EQ(std::vector(refler->begin(), refler->end()), kayitlar[sira].refler) << sira;
      }
    }
  };
  // Before `okunacaklari_bul` has run there are no references to give, even for a record that
  // holds one.
  EXPECT_EQ(tablo.bulunan_refler(*tablo.begin()), std::nullopt);
  std::atomic<bool> dur = false;
  std::thread ikinci([&] {
    tablo.okunacaklari_bul(dur);
    sor(true);
  });
  sor(true);
  // Only after the join is the finding known to be over, so only now must every record have an
  // answer. For a record without references that answer is an empty list, not nullopt.
  ikinci.join();
  for (const Varlik& varlik : tablo) EXPECT_TRUE(tablo.bulunan_refler(varlik).has_value()) << varlik.no;
  sor(false);

  const VarlikTablosu durdurulan = varliklar(metin);
  // The flag is set before the call, so the search stops before it yields anything, and the first
  // record still answers nullopt.
  dur = true;
  durdurulan.okunacaklari_bul(dur);
  EXPECT_EQ(durdurulan.bulunan_refler(*durdurulan.begin()), std::nullopt);
}

using VarliklarOku = test::FreshData;

TEST_F(VarliklarOku, SharesOneParseUntilTheFileChanges) {
  const fs::path dosya = write("a.stp", "#1=A('\xFF');");
  const auto ilk = varliklar_oku(dosya);
  // A byte that is not valid UTF-8 comes out as the replacement character, and the file is still
  // read.
  EXPECT_EQ(ilk->param(1), "'\uFFFD'");
  EXPECT_THROW(varliklar_oku(dir / "yok.stp"), SystemError);
  // The failed read of another file in between must not drop the shared table: the same pointer
  // comes back.
  EXPECT_EQ(varliklar_oku(dosya), ilk);

  // The new text differs in length too, 13 bytes against 10, so the change does not show in the
  // file's time alone.
  write("a.stp", "#1=BB('new');");
  EXPECT_EQ(varliklar_oku(dosya)->tip(1), "BB");
  // Whoever holds the earlier table keeps it unchanged after the file has been read anew.
  EXPECT_EQ(ilk->tip(1), "A");
}

TEST(Parametre, DecodesEscapesAndRepairsMisreadUtf8) {
  const std::pair<std::string, std::string> ornekler[] = {
      {R"(\X2\00C7\X0\elik)", "Çelik"},
      {R"(\X\C7elik)", "Çelik"},
      {R"(\X\C3\X\87elik)", "Çelik"},
      {"KÃ¶prÃ¼ Ã‡", "Köprü Ç"},
      {"Köprü", "Köprü"},
      {"ö Ã¶", "ö Ã¶"},
      {"U\u0308", "Ü"},
      {R"(\X4\0001F600\X0\)", "\U0001F600"},
      {R"(\X2\D83DDE00\X0\)", "\U0001F600"},
      {R"(\X2\D83D0041\X0\)", "\uFFFDA"},
      {R"(\x2\00C7\x0\ \X2\00C\X0\)", R"(\x2\00C7\x0\ \X2\00C\X0\)"},
      // What an escape writes is a character, never the start of another one.
      {R"(\X2\005C\X0\X\41)", R"(\X\41)"},
      {R"(\X\5CX\41)", R"(\X\41)"},
      {R"(\S\G \\ \\X\41 It''s \N\Pa\N\nel)", "Ç \\ \\X\\41 It''s Panel"},
      {R"(\PI\\S\^\S\] \PA\\S\^ \PE\\S\0)", "Şİ Þ А"},
      {R"(\S\)", R"(\S\)"},
      {R"(\P\ \PJ\ \X\4 \X2\0041)", R"(\P\ \PJ\ \X\4 \X2\0041)"},
  };
  for (const auto& [dize, beklenen] : ornekler) EXPECT_EQ(dize_coz(dize), beklenen) << dize;
  // Well-formed hex beyond U+10FFFF, the last code point, is an error, unlike a malformed escape,
  // which is left in the text.
  EXPECT_THROW(dize_coz(R"(\X4\00110000\X0\)"), InvalidValue);
}

TEST(Parametre, TellsStringsFromWhatStandsBetweenThem) {
  EXPECT_THAT(dizeler(R"('KX-1','It''s',$,(#5,#6),'\X\C7','')"), ElementsAre("KX-1", "It's", "Ç", ""));
  EXPECT_THAT(refler("'Plate ''#12',#5,(#7,#5),#99999999999999999999,#"), ElementsAre(5, 7, 5));
  // The largest 64-bit number is read exactly. One more is left out, not wrapped round to 0.
  EXPECT_THAT(refler("#9999999999999999999,#18446744073709551615,#18446744073709551616,#007"),
              ElementsAre(9'999'999'999'999'999'999ULL, 18'446'744'073'709'551'615ULL, 7));
  EXPECT_EQ(ilk_ref("'#1',$,#5,(#7,#6)"), 5U);
  // A number is read whatever its length and whatever follows it, at the end of a text or before more of it.
  for (const VarlikNo no : {0ULL, 7ULL, 42ULL, 1234567ULL, 12345678ULL, 123456789ULL, 18'446'744'073'709'551'615ULL}) {
    for (const std::string_view sonra : {"", ",", ", .T.", ",#1)", " ,  $, 1.5, 'x'  "}) {
      const std::string param = fmt::format("#{}{}", no, sonra);
      EXPECT_EQ(ilk_ref(param), no) << param;
      const std::vector<VarlikNo> ikinci = refler("'a',#0," + param);
      // At least two, not exactly two, because `sonra` may bring a reference of its own, as ",#1)"
      // does.
      ASSERT_GE(ikinci.size(), 2U) << param;
      EXPECT_EQ(ikinci[1], no) << param;
    }
  }
  EXPECT_EQ(son_ref("'#1',$,#5,(#7,#6),'#9'"), 6U);
  EXPECT_EQ(ilk_ref("'#1',$"), std::nullopt);
  // The last reference, whatever stands behind it, and across the blocks in which long texts are looked at.
  constexpr std::string_view UZUN =
      "'a long name that holds #1 and ''#2''',  #12345678, (#7,   #5),'x''#9'''  ,  #42  ";
  // A quote that never closes hides nothing, so "#5,'#9" gives 9. A bare # and a number beyond 64
  // bits are passed over in favour of the reference before them.
  const std::pair<std::string_view, std::optional<VarlikNo>> sonlar[] = {
      {"#5,'#9'", 5},  {"#5,'#9", 9},
      {"#5,'x',#", 5}, {"#5,#99999999999999999999", 5},
      {UZUN, 42},      {UZUN.substr(0, UZUN.find(',')), std::nullopt},
  };
  for (const auto& [param, son] : sonlar) EXPECT_EQ(son_ref(param), son) << param;
  EXPECT_THAT(refler(UZUN), ElementsAre(12'345'678, 7, 5, 42));
  EXPECT_THAT(nitelikler("'a,(b' , (1,2),$"), ElementsAre("'a,(b'", "(1,2)", "$"));
  // Inside a list only its parentheses and strings count, also where a string holds one.
  EXPECT_THAT(nitelikler("((1,')'),('(',2)),'x',(#3,#4)"), ElementsAre("((1,')'),('(',2))", "'x'", "(#3,#4)"));
  std::array<std::string_view, 2> ilk_iki;
  // The result counts all three attributes although the array holds two, so a caller can tell that
  // there were more than it received.
  EXPECT_EQ(nitelikleri_al("'a,(b' , (1,2),$", ilk_iki), 3U);
  EXPECT_THAT(ilk_iki, ElementsAre("'a,(b'", "(1,2)"));
  // Integers and typed values such as LENGTH_MEASURE(7.) count as numbers; references, names,
  // enumerations and strings do not.
  EXPECT_THAT(sayilar(" 0. , -2.5E-1 ,+3,2.E+03,5.e1,#4,A1,.T.,'1.5',LENGTH_MEASURE(7.)"),
              ElementsAre(0, -0.25, 3, 2000, 50, 7));
  for (const char* bozuk : {"(1.E999)", "(0.,-1.E400)", "(7E,1.)", "(0.1041666&66,1.)", "2.5.", "(1.,2.3#)", "-+1.",
                            "(- 1.)", "-.-5", "(1.2.3)", "1..5", "(1.-2)", ".5", "1E5", "(1.E)", "(1.E+,2.)"})
    EXPECT_THROW(sayilar(bozuk), InvalidValue) << bozuk;
  // A value too small for a double reads as 0, whereas one too large, such as 1.E999, throws.
  EXPECT_THAT(sayilar("1.E-400"), ElementsAre(0));
}

// `sade_nokta` may decline a text that the general readers accept, such as "(1,2,3)" with its
// integers, so nullopt does not mean that the point is malformed. What it does accept must agree
// with them in count and value.
TEST(Parametre, APlainPointTellsWhatTheGeneralScannersTell) {
  const std::pair<std::string_view, bool> ornekler[] = {
      {"'NONE',  ( -10.01903955991527262, -24.18810118749999916, 156.9375000020483810 ) ", true},
      {"'',(0.,1.,0.)", true},
      {"'a,(b' , (1.5,-2.)", true},
      {"'x',(-1.481094034836208451E-15,+2.E+03,3.e2)", true},
      {"'',(999999999.9,0.,-0.)", true},
      {"'',(1234567890.,0.,0.)", true},
      {"'',(1.E9,0.,0.)", true},
      {"'a)', (1.,2.) ", true},
      {"'It''s',(1.,2.,3.)", false},
      {"'',(1.,2.,3.,4.)", false},
      {"'',(1,2,3)", false},
      {"'',(.5,0.,0.)", false},
      {"$,(1.,2.,3.)", false},
      {"'',(1.,2.,3.),#5", false},
      {"'',(1.E1234,0.,0.)", false},
      {"'',(7.E,1.)", false},
      {"'',((1.,2.),3.)", false},
      {"'',(1.2.,3.)", false},
      {"'',()", false},
      {"'',(1.,2.) )", false},
      {"'a,(1.,2.)", false},
  };
  for (const auto& [param, sade_mi] : ornekler) {
    const std::optional<SadeNokta> sade = sade_nokta(param);
    ASSERT_EQ(sade.has_value(), sade_mi) << param;
    if (!sade) continue;
    std::array<std::string_view, 3> nitelik;
    ASSERT_EQ(nitelikleri_al(param, nitelik), 2U) << param;
    EXPECT_TRUE(bicime_uyar({.no = 1, .tip = "CARTESIAN_POINT", .param = param})) << param;
    const std::vector<double> degerler = sayilar(nitelik[1]);
    ASSERT_EQ(degerler.size(), sade->adet) << param;
    EXPECT_EQ(sayilari_say(nitelik[1], 9).adet, sade->adet) << param;
    for (std::size_t i = 0; i < sade->adet; ++i) {
      EXPECT_EQ(sayi_degeri(sade->sayilar[i]), degerler[i]) << param;
      // The bounds are powers of ten and strict: 9 is enough for 999999999.9, but 1.E9 needs more
      // than 9.
      EXPECT_LT(std::abs(degerler[i]), std::pow(10.0, sade->ust_sinirlar[i])) << param;
    }
  }
}

TEST(Parametre, AFormIsToldByTheAttributesAsNiteliklerSplitsThem) {
  struct Ornek {
    std::string_view tip, param;
    bool uyar;
  };
  // The form covers both the number of attributes and their kind: a VECTOR ending in a list fails,
  // as does an ORIENTED_EDGE of four attributes. Parentheses inside strings do not disturb the
  // split. PRODUCT fits even with the text "x".
  const Ornek ornekler[] = {
      {"CARTESIAN_POINT", "'NONE',  ( 1., 2., 3. ) ", true},
      {"CARTESIAN_POINT", "'a,(b', (1.,2.)", true},
      {"CARTESIAN_POINT", "'It''s, (x',(1.)", true},
      {"CARTESIAN_POINT", "'',(1.,2.),3.", false},
      {"CARTESIAN_POINT", "(1.,2.)", false},
      {"VECTOR", "'',#2, 1.", true},
      {"VECTOR", "'',#2,(1.)", false},
      {"ORIENTED_EDGE", "'NONE', *, *, #445, .F. ", true},
      {"ORIENTED_EDGE", "'NONE', *, *, #445", false},
      {"EDGE_LOOP", "'',((#1,')'),('(',#2))", true},
      {"EDGE_LOOP", "'', ", false},
      {"PRODUCT", "x", true},
  };
  for (const Ornek& ornek : ornekler)
    EXPECT_EQ(bicime_uyar({.no = 1, .tip = ornek.tip, .param = ornek.param}), ornek.uyar) << ornek.param;
}

// An empty text means that the part is there without attributes, as with BOUNDED_CURVE(). nullopt
// means that there is no such part: X has no parentheses, and "A((1,2)" never closes its own. The
// parenthesis in 'a)b' does not end the list around it.
TEST(Parametre, ReadsThePartsOfAComplexInstance) {
  const std::string_view liste = "BOUNDED_CURVE() B_SPLINE_CURVE(2,(#1,#2),'a)b') RATIONAL_B_SPLINE_CURVE((1.,2.)) X";
  EXPECT_EQ(kisim(liste, "BOUNDED_CURVE"), "");
  EXPECT_EQ(kisim(liste, "B_SPLINE_CURVE"), "2,(#1,#2),'a)b'");
  EXPECT_EQ(kisim(liste, "RATIONAL_B_SPLINE_CURVE"), "(1.,2.)");
  EXPECT_EQ(kisim(liste, "X"), std::nullopt);
  EXPECT_EQ(kisim("A((1,2)", "A"), std::nullopt);
  EXPECT_THAT(kisim_adlari(liste), ElementsAre("BOUNDED_CURVE", "B_SPLINE_CURVE", "RATIONAL_B_SPLINE_CURVE"));
}

}  // namespace
}  // namespace morvel::step
