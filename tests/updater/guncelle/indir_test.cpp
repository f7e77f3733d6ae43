// Downloads from a TLS server on loopback.
#include "base/digest.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/server/server.h"
#include "updater/guncelle/guncelle.h"

namespace morvel::guncelle {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The SHA-256 digest of "abc", the body that `yanitla` sends unless the query asks for something
// else.
constexpr char kAbcOzeti[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// The query string says how to answer, so that every case has the same file name.
void yanitla(const httplib::Request& istek, httplib::Response& yanit) {
  // Each request is checked for its user agent and for the absence of an accepted encoding. A
  // download that breaks either rule gets a 400 and fails its test.
  if (istek.get_header_value("user-agent") != "Brevit-Guncelleme" || istek.has_header("accept-encoding")) {
    yanit.status = 400;
  } else if (istek.has_param("yok")) {
    yanit.status = 404;
  } else if (istek.has_param("dongu")) {
    // The target leads back to this same branch, so the redirects never end by themselves.
    yanit.set_redirect("?dongu=1");
  } else if (istek.has_param("git")) {
    yanit.set_redirect(istek.get_param_value("git"));
  } else if (istek.has_param("boy")) {
    // The declared length is whatever the query says, while the body has 3 bytes: 10 makes the
    // download look cut short, and a word that is no number leaves the length unknown.
    yanit.set_header("Content-Length", istek.get_param_value("boy"));
    test::send_unframed(yanit, "abc");
  } else if (istek.has_param("sifir")) {
    test::send_unframed(yanit, std::string(std::stoul(istek.get_param_value("sifir")), '0'));
  } else {
    yanit.body = "abc";
  }
}

class Indir : public test::FreshData {
 protected:
  // Asks for `yol` below the allowed prefix and records each progress report in `adimlar`, which
  // keeps growing over several calls in one test.
  fs::path al(const std::string& yol, std::string_view ozet = kAbcOzeti, const Iptal& iptal = {}) {
    const auto kaydet = [this](std::uint64_t alinan, std::uint64_t toplam) { adimlar.emplace_back(alinan, toplam); };
    return indir(ortam.izinli_onek + yol, ozet, klasor, kaydet, iptal, ortam);
  }

  const test::Server sunucu{yanitla, test::Server::Scheme::kHttps};
  // Built from `sunucu`, which must therefore be declared before it.
  Ortam ortam{.izinli_onek = sunucu.url("/morvel/"), .ca_dosyasi = sunucu.ca_file()};
  // Not created here, so a test can tell whether the download has made it.
  const fs::path klasor = dir / "yeni" / "surum";
  std::vector<std::pair<std::uint64_t, std::uint64_t>> adimlar;
};

// Spaces and a line break around the digest are accepted too. The folder must hold the finished
// file and nothing else.
TEST_F(Indir, AcceptsTheRightDigestInAnyCase) {
  const fs::path dosya = al("Morvel.dmg", " BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n");
  EXPECT_EQ(os::read_file(dosya), "abc");
  EXPECT_THAT(os::list_dir(klasor), ElementsAre(klasor / "Morvel.dmg"));
  EXPECT_THAT(adimlar, ElementsAre(Pair(3, 3)));
}

// 300,000 bytes arrive as a block of 262,144 and the remaining 37,856. The reported count is a
// running sum, and the total is 0 while the length is unknown.
TEST_F(Indir, ReportsEachBlockAndNeedsNoLength) {
  al("a?sifir=300000", digest::sha256(std::string(300'000, '0')));
  al("a?boy=bilinmiyor");
  EXPECT_THAT(adimlar, ElementsAre(Pair(262'144, 0), Pair(300'000, 0), Pair(3, 0)));
}

// The allowed prefix binds the first address only: the target lies outside /morvel/ and is still
// followed. The file name comes from the address first asked for.
TEST_F(Indir, FollowsARedirectOutOfTheFolderAndKeepsTheFirstName) {
  EXPECT_EQ(al("Morvel.dmg?git=/ayna/baska.dmg"), klasor / "Morvel.dmg");
}

TEST_F(Indir, EachFailureHasItsMessageAndLeavesNoFile) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"sifir=3", "İndirilen dosyanın özeti uyuşmuyor; güvenlik için kurulum yapılmadı."},
      {"sifir=0", "İndirilen dosya boş."},
      {"boy=10", "İndirme yarıda kesildi."},
      {"yok=1", "Sunucu hatası 404: güncelleme indirilemedi."},
      {"dongu=1", "Sunucu hatası 302: güncelleme indirilemedi."},
      {"git=http://127.0.0.1:1/a", "İndirme adresi güvenli olmayan bir yere yönlendirildi."},
      {"git=file:///etc/hostname", "İndirme adresi güvenli olmayan bir yere yönlendirildi."},
  };
  for (const auto& [sorgu, mesaj] : durumlar) {
    // A file left by an earlier download lies in place before each case, and a failure must remove
    // that one as well.
    write("yeni/surum/Morvel.dmg", "eski");
    EXPECT_ERROR(al(std::string("Morvel.dmg?") + sorgu), GuncellemeHatasi, mesaj);
    EXPECT_TRUE(os::list_dir(klasor).empty()) << sorgu;
  }

  // The callback cancels by returning true. An exception thrown in it comes out as a download
  // error that carries its message.
  EXPECT_ERROR(al("a", kAbcOzeti, [] { return true; }), GuncellemeHatasi, "İndirme iptal edildi.");
  EXPECT_ERROR(al("a", kAbcOzeti, []() -> bool { throw Error("pencere kapandı"); }), GuncellemeHatasi,
               "Güncelleme indirilemedi: pencere kapandı");
  // Without the CA file the server's certificate cannot be verified. This changes `ortam` for the
  // rest of the test, so it comes last.
  ortam.ca_dosyasi.clear();
  EXPECT_ERROR(al("a"), GuncellemeHatasi, testing::StartsWith("Güncelleme indirilemedi: "));
  EXPECT_TRUE(os::list_dir(klasor).empty());
}

TEST_F(Indir, RefusesABadAddressOrDigestBeforeTouchingTheDisk) {
  // Called without `ortam`, so the loopback address is not under the allowed prefix.
  EXPECT_ERROR(indir(sunucu.url("/morvel/a"), kAbcOzeti, klasor), GuncellemeHatasi, "İndirme adresi izinli değil.");
  // Empty, one character short, one too long, and of the right length but not hexadecimal.
  for (const std::string& ozet : {std::string(), std::string(63, 'a'), std::string(65, 'a'), std::string(64, 'g')}) {
    EXPECT_ERROR(al("a", ozet), GuncellemeHatasi, "Güncelleme özeti (SHA-256) geçersiz.");
  }
  EXPECT_FALSE(os::exists(dir / "yeni"));
}

// The name is the last part of the path, split before percent signs are decoded: "..%2F..%5Cevil"
// stays one part, its separators become underscores and its leading dots go. A slash in the query
// does not count, and a path that yields no name falls back to guncelleme.bin.
TEST_F(Indir, NoAddressNamesAFileOutsideTheFolder) {
  const std::pair<const char*, const char*> adlar[] = {
      {"Morvel%20Kur%C5%9F.exe?v=1/2#x", "Morvel_Kur_.exe"},
      {"..%2F..%5Cevil", "_.._evil"},
      {".gizli", "gizli"},
      {"v2/./", "v2"},
      {"v2/..", "guncelleme.bin"},
  };
  for (const auto& [yol, ad] : adlar) EXPECT_EQ(al(yol), klasor / ad);
}

}  // namespace
}  // namespace morvel::guncelle
