// Digests against their published test vectors, and DEFLATE against hostile streams.
#include <gmock/gmock.h>

#include "base/build.h"
#include "base/deflate.h"
#include "base/digest.h"
#include "base/random.h"

namespace morvel {
namespace {

using namespace std::string_view_literals;
using deflate::Framing;

TEST(Digest, MatchesThePublishedVectors) {
  EXPECT_EQ(digest::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(digest::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The running value goes in as the second argument, so feeding "12345", nothing, then "6789"
  // must give the standard check value of "123456789"; the empty piece leaves it unchanged.
  EXPECT_EQ(digest::crc32("6789", digest::crc32({}, digest::crc32("12345"))), 0xCBF43926);

  // Reading the digest midway must not end it: after "a" is read, adding "bc" still gives the
  // digest of "abc".
  digest::Sha256 pieces;
  pieces.update("a");
  EXPECT_EQ(pieces.hex(), digest::sha256("a"));
  pieces.update("bc");
  EXPECT_EQ(pieces.hex(), digest::sha256("abc"));
}

TEST(Digest, ACacheEntryIsNamedForTheBuildThatWroteIt) {
  const std::string name = digest::cache_name("a.step|digest");
  EXPECT_EQ(name.size(), 29u);
  EXPECT_FALSE(digest::names_other_build(name + ".entry"));
  EXPECT_EQ(digest::cache_name("a.step|digest"), name);
  EXPECT_NE(digest::cache_name("b.step|digest"), name);
  EXPECT_FALSE(build_identity().empty());
  {
    // The other identity holds only within this block; the last check of the test relies on the
    // first one being back, so that the same key gives the same name again.
    const OtherBuild other("another build");
    EXPECT_EQ(build_identity(), "another build");
    EXPECT_NE(digest::cache_name("a.step|digest"), name);
    // Its entries know the first build's by their names, wherever the name stands in them.
    for (const std::string& file : {name, name + ".entry", "k_" + name + ".png", name + ".glb.seal"})
      EXPECT_TRUE(digest::names_other_build(file)) << file;
    EXPECT_FALSE(digest::names_other_build(digest::cache_name("x")));
  }
  // Names that hold no cache name are no build's.
  for (const char* file : {"old_n2.json", "a.png", "0123456789abcdef0123_xyz", "0123456789abcdef0123_0123456789"})
    EXPECT_FALSE(digest::names_other_build(file)) << file;
  EXPECT_EQ(digest::cache_name("a.step|digest"), name);
}

TEST(Deflate, RoundTripsUpToExactlyTheLimit) {
  for (const std::string& plain : {std::string(), random_hex(200'000), std::string(1 << 20, '\0')}) {
    for (const Framing framing : {Framing::kRaw, Framing::kZlib}) {
      const std::string packed = deflate::compress(plain, framing);
      // A limit equal to the plain size is enough, and one byte less gives no result. The empty
      // text skips the second check, as its size less one would wrap round to the largest size.
      EXPECT_TRUE(deflate::inflate(packed, framing, plain.size()) == plain);
      EXPECT_TRUE(plain.empty() || !deflate::inflate(packed, framing, plain.size() - 1));
    }
  }
}

TEST(Deflate, TellsADamagedStreamFromAShortOrPaddedOne) {
  // The stream marks its own end, so the bytes after it are ignored. The literal needs its sv: it
  // holds a zero byte, at which a plain C string would stop.
  EXPECT_EQ(deflate::inflate("\xCB\xC8\x04\x00 and more"sv, Framing::kRaw, 100), "hi");
  // The same stream cut after two bytes: "h" is whole and "i" is not, so what was decoded is
  // returned instead of a failure.
  EXPECT_EQ(deflate::inflate("\xCB\xC8", Framing::kRaw, 100), "h");
  // The low three bits, all set, announce a final block of the reserved type 3, which no decoder
  // can read.
  EXPECT_EQ(deflate::inflate("\xFF\xFF", Framing::kRaw, 100), std::nullopt);
}

TEST(RandomHex, GivesFreshIdentifiers) {
  // The pattern must match the whole text, so the default length is exactly eight digits.
  EXPECT_THAT(random_hex(), testing::MatchesRegex("[0-9a-f]{8}"));
  EXPECT_NE(random_hex(32), random_hex(32));
}

}  // namespace
}  // namespace morvel
