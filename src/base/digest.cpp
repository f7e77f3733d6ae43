// Digests on OpenSSL and the check sum on zlib.
#include "base/digest.h"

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
  check(context && EVP_DigestInit_ex(context.get(), algorithm, nullptr));
  return context;
}

void feed(const Context& context, std::string_view bytes) {
  check(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()));
}

std::string finish(const Context& context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  check(EVP_DigestFinal_ex(context.get(), digest, &size));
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

std::string cache_name(std::string_view key) {
  constexpr std::size_t kDigits = 20;
  const Context context = start(EVP_sha1());
  feed(context, build_identity());
  feed(context, "|");
  feed(context, key);
  return finish(context).substr(0, kDigits);
}

std::uint32_t crc32(std::string_view bytes, std::uint32_t running) {
  if (bytes.empty()) return running;  // zlib reads a null pointer as "start again".
  return static_cast<std::uint32_t>(crc32_z(running, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

struct Sha256::State {
  Context context = start(EVP_sha256());
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) { feed(state_->context, bytes); }

std::string Sha256::hex() const {
  const Context copy = start(EVP_sha256());
  check(EVP_MD_CTX_copy_ex(copy.get(), state_->context.get()));
  return finish(copy);
}

}  // namespace morvel::digest
