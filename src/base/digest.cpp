// Digests on OpenSSL and the check sum on zlib.
#include "base/digest.h"

#include <algorithm>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "base/build.h"
#include "base/error.h"

namespace morvel::digest {
namespace {

using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

void check(bool succeeded) {
  if (!succeeded) throw SystemError("Özet hesaplanamadı.");
}

Context start(const EVP_MD* algorithm) {
  Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // The null test comes first, so a failed allocation never reaches the digest's start. Either
  // failure throws, and the context is freed by its owner.
  check(context && EVP_DigestInit_ex(context.get(), algorithm, nullptr));
  return context;
}

void feed(const Context& context, std::string_view bytes) {
  check(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()));
}

// Ends the context, which takes no more bytes afterwards. Sha256::hex therefore calls this on a
// copy.
std::string finish(const Context& context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  check(EVP_DigestFinal_ex(context.get(), digest, &size));
  // Two digits a byte with the leading zero kept, so 0x0a gives "0a" and the text has a fixed
  // length: 20 bytes of SHA-1 make 40 digits.
  return fmt::format("{:02x}", fmt::join(digest, digest + size, ""));
}

std::string digest_of(std::string_view bytes, const EVP_MD* algorithm) {
  const Context context = start(algorithm);
  feed(context, bytes);
  return finish(context);
}

}  // namespace

std::string sha1(std::string_view bytes) { return digest_of(bytes, EVP_sha1()); }
std::string sha256(std::string_view bytes) { return digest_of(bytes, EVP_sha256()); }

namespace {

constexpr std::size_t kKeyDigits = 20;
constexpr std::size_t kBuildDigits = 8;

std::string build_tag() { return sha1(build_identity()).substr(0, kBuildDigits); }

bool hex_digits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string cache_name(std::string_view key) {
  const Context context = start(EVP_sha1());
  feed(context, build_identity());
  // Marks where the identity ends, so that "ab" with "c" and "a" with "bc" feed different bytes.
  feed(context, "|");
  feed(context, key);
  // 20 digits, "_" and 8 digits, 29 characters in all. names_other_build looks for just this
  // layout, so the two must change together.
  return finish(context).substr(0, kKeyDigits) + "_" + build_tag();
}

bool names_other_build(std::string_view file_name) {
  const std::string ours = build_tag();
  // The name may have other text and underscores around the cache name, so each underscore is
  // tried. The first that fits the layout decides.
  for (std::size_t mark = file_name.find('_'); mark != std::string_view::npos; mark = file_name.find('_', mark + 1)) {
    // Keeps both cuts below inside the name. With the mark at 20, a name of 29 characters just
    // fits; with fewer than 20 before it, the subtraction would wrap.
    if (mark < kKeyDigits || mark + 1 + kBuildDigits > file_name.size()) continue;
    const std::string_view tag = file_name.substr(mark + 1, kBuildDigits);
    if (!hex_digits(file_name.substr(mark - kKeyDigits, kKeyDigits)) || !hex_digits(tag)) continue;
    const std::size_t after = mark + 1 + kBuildDigits;
    if (after < file_name.size() && hex_digits(file_name.substr(after, 1))) continue;  // Longer than a tag.
    return tag != ours;
  }
  return false;
}

std::uint32_t crc32(std::string_view bytes, std::uint32_t running) {
  if (bytes.empty()) return running;  // zlib reads a null pointer as "start again".
  // crc32_z takes the length as a size_t, so a large input needs no cutting into turns.
  return static_cast<std::uint32_t>(crc32_z(running, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

struct Sha256::State {
  Context context = start(EVP_sha256());
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) { feed(state_->context, bytes); }

std::string Sha256::hex() const {
  // Finishing the running context would end it, so a copy is finished instead and update may go on
  // afterwards.
  const Context copy = start(EVP_sha256());
  check(EVP_MD_CTX_copy_ex(copy.get(), state_->context.get()));
  return finish(copy);
}

}  // namespace morvel::digest
