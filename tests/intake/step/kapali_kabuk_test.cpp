// Whether the closed shells of a file's solids close on one another.
#include "intake/step/okuma.h"

#include "base/os/files.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/samples.h"

namespace morvel::step {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// One use of an edge in a loop: the edge's place in the list, and whether it runs along it.
struct Kullanim {
  int kenar;
  bool ileri = true;
};

/// A closed shell of edges between numbered vertices, each face one loop of uses. Records are numbered by their
/// part: vertex v is #10+v, edge k #100+k, use j of face f #1000+10f+j, face f's loop #300+f, its bound #400+f and
/// the face #500+f; the shell is #600. The rules read the topology alone, so every edge lies on one line and every
/// face on one plane.
std::string kabuk(const std::vector<std::pair<int, int>>& kenarlar, const std::vector<std::vector<Kullanim>>& yuzler) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n"
      "#1 = CARTESIAN_POINT ( 'NONE', ( 0., 0., 0. ) ) ;\n#2 = DIRECTION ( 'NONE', ( 0., 0., 1. ) ) ;\n"
      "#3 = VECTOR ( 'NONE', #2, 1. ) ;\n#4 = LINE ( 'NONE', #1, #3 ) ;\n"
      "#5 = AXIS2_PLACEMENT_3D ( 'NONE', #1, #2, $ ) ;\n#6 = PLANE ( 'NONE', #5 ) ;\n";
  int koseler = 0;
  for (const auto& [bas, son] : kenarlar) koseler = std::max({koseler, bas + 1, son + 1});
  for (int v = 0; v < koseler; ++v) s += fmt::format("#{} = VERTEX_POINT ( 'NONE', #1 ) ;\n", 10 + v);
  for (std::size_t k = 0; k < kenarlar.size(); ++k) {
    s += fmt::format("#{} = EDGE_CURVE ( 'NONE', #{}, #{}, #4, .T. ) ;\n", 100 + k, 10 + kenarlar[k].first,
                     10 + kenarlar[k].second);
  }
  std::vector<std::string> yuz_refleri;
  for (std::size_t f = 0; f < yuzler.size(); ++f) {
    std::vector<std::string> kullanim_refleri;
    for (std::size_t j = 0; j < yuzler[f].size(); ++j) {
      const std::size_t no = 1000 + 10 * f + j;
      s += fmt::format("#{} = ORIENTED_EDGE ( 'NONE', *, *, #{}, {} ) ;\n", no, 100 + yuzler[f][j].kenar,
                       yuzler[f][j].ileri ? ".T." : ".F.");
      kullanim_refleri.push_back(fmt::format("#{}", no));
    }
    s += fmt::format("#{} = EDGE_LOOP ( 'NONE', ( {} ) ) ;\n", 300 + f, text::join(kullanim_refleri, ", "));
    s += fmt::format("#{} = FACE_OUTER_BOUND ( 'NONE', #{}, .T. ) ;\n", 400 + f, 300 + f);
    s += fmt::format("#{} = ADVANCED_FACE ( 'NONE', ( #{} ), #6, .T. ) ;\n", 500 + f, 400 + f);
    yuz_refleri.push_back(fmt::format("#{}", 500 + f));
  }
  s += fmt::format("#600 = CLOSED_SHELL ( 'NONE', ( {} ) ) ;\n", text::join(yuz_refleri, ", "));
  s += "#601 = MANIFOLD_SOLID_BREP ( 'NONE', #600 ) ;\nENDSEC;\nEND-ISO-10303-21;\n";
  return s;
}

/// Boxes side by side, each face's corners counter-clockwise seen from outside; vertex v of box k stands at
/// (v & 1, v & 2, v & 4) from the box's corner, and is numbered 7k + v, so that each box shares its vertex 7 with the
/// next one's vertex 0: boxes that touch at a corner.
std::string kutular(int adet = 1) {
  const std::vector<std::vector<int>> yuzler = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  std::vector<std::pair<int, int>> kenarlar;
  std::vector<std::vector<Kullanim>> donguler;
  for (int k = 0; k < adet; ++k) {
    for (const std::vector<int>& yuz : yuzler) {
      std::vector<Kullanim>& dongu = donguler.emplace_back();
      for (std::size_t i = 0; i < yuz.size(); ++i) {
        const auto [a, b] = std::minmax({7 * k + yuz[i], 7 * k + yuz[(i + 1) % yuz.size()]});
        if (std::ranges::find(kenarlar, std::pair(a, b)) == kenarlar.end()) kenarlar.emplace_back(a, b);
        dongu.push_back(
            {static_cast<int>(std::ranges::find(kenarlar, std::pair(a, b)) - kenarlar.begin()), 7 * k + yuz[i] == a});
      }
    }
  }
  return kabuk(kenarlar, donguler);
}

/// Two faces bounded by the same two edges between two vertices, as a hole's edge is written in two halves.
std::string yastik() { return kabuk({{0, 1}, {1, 0}}, {{{0}, {1}}, {{1, false}, {0, false}}}); }

/// A sphere of one face, bounded by its seam from pole to pole and back.
std::string kure() { return kabuk({{0, 1}}, {{{0}, {0, false}}}); }

std::vector<std::string> hasar_metinleri(std::string_view s) {
  std::vector<std::string> sonuc;
  for (const DosyaHasari& hasar : hasarlar(VarlikTablosu(std::string(s))).ilkler) sonuc.push_back(hasar.metin);
  return sonuc;
}

TEST(KapaliKabuk, ShellsThatCloseAreNoDamageSeamsAndTouchingCornersIncluded) {
  for (const std::string& saglam : {kutular(), kutular(2), yastik(), kure()})
    EXPECT_THAT(hasar_metinleri(saglam), IsEmpty());
}

TEST(KapaliKabuk, AnEdgeNotUsedTwiceOnceEachWayIsNamed) {
  const std::string saglam = kutular();
  const auto bozuk = [&](std::string_view eski, std::string_view yeni) {
    EXPECT_TRUE(text::contains(saglam, eski)) << eski;
    return hasar_metinleri(text::replace(saglam, eski, yeni));
  };
  // The bottom's first use, from vertex 0 to 2 along edge #100, turned; then its loop breaks at both of its ends.
  EXPECT_THAT(
      bozuk("#1000 = ORIENTED_EDGE ( 'NONE', *, *, #100, .T. )", "#1000 = ORIENTED_EDGE ( 'NONE', *, *, #100, .F. )"),
      ElementsAre("#300 halkasında #1001 kenarı, önceki kenarın bittiği köşeden başlamıyor",
                  "#300 halkasında #1000 kenarı, önceki kenarın bittiği köşeden başlamıyor",
                  "#100 kenarı #600 kapalı kabuğunda iki kez aynı yönde kullanılmış"));
  // The top's first use (4 to 5, edge #104) made a second use of the bottom's last one (1 to 0, edge #103).
  EXPECT_THAT(
      bozuk("#1010 = ORIENTED_EDGE ( 'NONE', *, *, #104, .T. )", "#1010 = ORIENTED_EDGE ( 'NONE', *, *, #103, .T. )"),
      testing::AllOf(Contains("#103 kenarı #600 kapalı kabuğunda 3 kez kullanılmış, 2 kez olmalı"),
                     Contains("#104 kenarı #600 kapalı kabuğunda 1 kez kullanılmış, 2 kez olmalı")));
  // The bottom's loop written out of order: every edge is still used twice, once each way.
  EXPECT_THAT(bozuk("( #1000, #1001, #1002, #1003 )", "( #1000, #1002, #1001, #1003 )"),
              Contains("#300 halkasında #1002 kenarı, önceki kenarın bittiği köşeden başlamıyor"));
}

TEST(KapaliKabuk, TwoUsesThatTradedNumbersTurnBackWhereOtherFacesMeet) {
  // Each face now goes out along one edge and back along it: every count holds, as for a seam, but the other face
  // meets at each vertex too.
  std::string bozuk = text::replace(yastik(), "#1000 = ", "#XXX = ");
  bozuk = text::replace(text::replace(bozuk, "#1010 = ", "#1000 = "), "#XXX = ", "#1010 = ");
  EXPECT_THAT(hasar_metinleri(bozuk),
              ElementsAre("#101 kenarı, #600 kapalı kabuğunda başka yüzlerin de buluştuğu #10 köşesinde aynı halkada "
                          "geri dönüyor",
                          "#101 kenarı, #600 kapalı kabuğunda başka yüzlerin de buluştuğu #11 köşesinde aynı halkada "
                          "geri dönüyor"));
}

/// No writer of the samples writes a shell that the rules refuse.
TEST(KapaliKabuk, NoSampleShellIsDamage) {
  SKIP_WITHOUT_SAMPLES();
  int okunan = 0;
  for (const char* klasor : {"bent", "shredder", "assemblies", "hinges", "printer"}) {
    for (const char* uzanti : {".step", ".stp"}) {
      for (const fs::path& dosya : test::sample_files(klasor, uzanti)) {
        std::vector<std::string> bulunan;
        for (const DosyaHasari& hasar : kapanmayan_kabuklar(*varliklar_oku(dosya))) bulunan.push_back(hasar.metin);
        EXPECT_THAT(bulunan, IsEmpty()) << dosya;
        ++okunan;
      }
    }
  }
  EXPECT_GT(okunan, 80);
}

}  // namespace
}  // namespace morvel::step
