// The data directory's cache, damaged in every way that a shop's machine may leave it: the next run writes the
// documents that a fresh data directory gives.
#include <map>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"

namespace morvel {
namespace {

using namespace testing;

/// A file's bytes; a workbook's without the second at which it was written, which its properties keep.
std::string icerik(const fs::path& dosya) {
  std::string bytes = os::read_file(dosya);
  if (os::lower_extension(dosya) != ".xlsx") return bytes;
  zip::Archive kitap(std::move(bytes), std::size_t{1} << 30);
  std::string girdiler;
  for (const std::string& ad : kitap.names()) {
    if (ad != "docProps/core.xml") girdiler += ad + "\n" + kitap.read(ad) + "\n";
  }
  return girdiler;
}

/// What a run wrote that a user reads, by path within the output folder. The production package is named by the
/// minute of its run, and the run's own bookkeeping is no document.
std::map<std::string, std::string> belgeler(const fs::path& cikti) {
  std::map<std::string, std::string> okunan;
  for (const fs::path& dosya : os::list_files_below(cikti)) {
    const std::string ad = os::to_text(dosya.lexically_relative(cikti).generic_string());
    if (ad.starts_with(".") || os::lower_extension(dosya) == ".selvo") continue;
    okunan[ad] = icerik(dosya);
  }
  return okunan;
}

/// The entries of an area, without the seals that go with them: each may be damaged too, but by its entry's turn.
std::vector<fs::path> girdiler(const fs::path& alan) {
  std::vector<fs::path> bulunan;
  for (const fs::path& dosya : os::list_files_below(alan)) {
    if (os::lower_extension(dosya) != ".seal" && !os::to_text(dosya.filename()).starts_with("."))
      bulunan.push_back(dosya);
  }
  return bulunan;
}

/// One way that an area is found other than the engine left it. `i` picks the entry, so that turns hit others.
struct Bozma {
  const char* ad;
  void (*uygula)(const fs::path& alan, std::size_t i);
};

fs::path secilen(const std::vector<fs::path>& hepsi, std::size_t i) { return hepsi[i % hepsi.size()]; }

const Bozma kBozmalar[] = {
    {"a bit flipped",
     [](const fs::path& alan, std::size_t i) {
       const fs::path dosya = secilen(girdiler(alan), i);
       std::string bytes = os::read_file(dosya);
       if (!bytes.empty()) bytes[bytes.size() / 2] ^= 0x04;
       os::write_file(dosya, bytes);
     }},
    {"cut short",
     [](const fs::path& alan, std::size_t i) {
       const fs::path dosya = secilen(girdiler(alan), i);
       os::write_file(dosya, os::read_file(dosya).substr(0, os::read_file(dosya).size() / 2));
     }},
    {"emptied", [](const fs::path& alan, std::size_t i) { os::write_file(secilen(girdiler(alan), i), ""); }},
    {"two entries exchanged",
     [](const fs::path& alan, std::size_t i) {
       // Each with its seal, where it has one: two sound entries under each other's names.
       const std::vector<fs::path> hepsi = girdiler(alan);
       const fs::path a = secilen(hepsi, i), b = secilen(hepsi, i + 1);
       if (a == b) return;
       for (const char* ek : {"", ".seal"}) {
         const fs::path x = os::with_appended(a, ek), y = os::with_appended(b, ek);
         if (!os::is_file(x) || !os::is_file(y)) continue;
         const std::string tutulan = os::read_file(x);
         os::write_file(x, os::read_file(y));
         os::write_file(y, tutulan);
       }
     }},
    {"a folder in an entry's place",
     [](const fs::path& alan, std::size_t i) {
       const fs::path dosya = secilen(girdiler(alan), i);
       os::remove(dosya);
       os::make_dirs(dosya / "x");
     }},
    {"the area unreadable and unwritable",
     [](const fs::path& alan, std::size_t) {
       // What a read-only or lost volume gives a user who may write anything else; a test that runs as root has no
       // other way to refuse it.
       os::discard(alan);
       os::write_file(alan, "");
     }},
    {"every entry emptied",
     [](const fs::path& alan, std::size_t) {
       for (const fs::path& dosya : girdiler(alan)) os::write_file(dosya, "");
     }},
};

class OnbellekBozulmasi : public test::FreshData {
 protected:
  os::RunResult analiz(const fs::path& veri, const fs::path& cikti) const {
    return os::run({.program = os::sibling_program("morvel"),
                    .arguments = {"analiz", os::to_text(test::sample("shredder/parts-list.xlsx")), "--profil",
                                  os::to_text(test::sample("shredder/profile.json")), "-o", os::to_text(cikti)},
                    .environment = {{"PELMORA_VERI", os::to_text(veri)}}},
                   {.time_limit_s = 300});
  }

  /// A data directory of the example's settings and prices, with a cache when `onbellek` is given.
  fs::path veri(const char* ad, const fs::path& onbellek = {}) const {
    const fs::path yer = dir / ad;
    os::discard(yer);
    os::copy(test::examples_dir() / "sehpa_isi" / "veri", yer);
    if (!onbellek.empty()) os::copy(onbellek, yer / "onbellek");
    return yer;
  }
};

/// Every area of the cache, in turn, with each way of damage; by default a few ways an area, turning with the area,
/// and all of them where MORVEL_ONBELLEK_TAM is set.
TEST_F(OnbellekBozulmasi, EveryAreaDamagedInTurnGivesTheDocumentsOfAFreshDataDirectory) {
  SKIP_WITHOUT_SAMPLES();
  const os::RunResult taze = analiz(veri("taze"), dir / "taze_cikti");
  ASSERT_EQ(taze.exit_code, 3) << taze.err;
  const std::map<std::string, std::string> beklenen = belgeler(dir / "taze_cikti");
  ASSERT_THAT(beklenen, Contains(Key("kaynak_takip.xlsx")));

  const fs::path sicak = veri("sicak");
  ASSERT_EQ(analiz(sicak, dir / "sicak_cikti").exit_code, 3);
  const bool tam = os::env("MORVEL_ONBELLEK_TAM").has_value();
  const std::size_t yol = std::size(kBozmalar);
  std::size_t sira = 0;
  for (const fs::path& alan : os::list_dir(sicak / "onbellek")) {
    if (!os::is_dir(alan) || girdiler(alan).empty()) continue;
    const std::string alan_adi = os::to_text(alan.filename());
    for (std::size_t b = 0; b < yol; ++b) {
      if (!tam && b != sira % yol && b != (sira + 3) % yol) continue;
      const fs::path deneme = veri("deneme", sicak / "onbellek");
      kBozmalar[b].uygula(deneme / "onbellek" / alan_adi, sira);
      const fs::path cikti = dir / "deneme_cikti";
      os::discard(cikti);
      const os::RunResult sonuc = analiz(deneme, cikti);
      EXPECT_EQ(sonuc.exit_code, 3) << alan_adi << ", " << kBozmalar[b].ad << "\n" << sonuc.out << sonuc.err;
      const std::map<std::string, std::string> yazilan = belgeler(cikti);
      EXPECT_EQ(yazilan.size(), beklenen.size()) << alan_adi << ", " << kBozmalar[b].ad;
      for (const auto& [ad, bytes] : beklenen) {
        const auto bulunan = yazilan.find(ad);
        EXPECT_TRUE(bulunan != yazilan.end() && bulunan->second == bytes)
            << ad << " differs from a fresh data directory's after " << kBozmalar[b].ad << " in " << alan_adi;
      }
    }
    ++sira;
  }
  EXPECT_GE(sira, 8u) << "the areas that a job with drawings, models and pictures fills";
}

}  // namespace
}  // namespace morvel
