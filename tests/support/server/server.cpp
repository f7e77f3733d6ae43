// The loopback server, and the certificate that it makes for itself.
#include "support/server/server.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "base/error.h"

namespace morvel::test {
namespace {

// Runs an HTTP or HTTPS server on a free loopback port. For HTTPS it first makes a key and a
// self-signed certificate and writes the certificate where a client can load it. The constructor
// returns once the listening thread runs, and the destructor stops and joins it.
constexpr char kHost[] = "127.0.0.1";
constexpr long kValidSeconds = 24 * 60 * 60;

template <class T>
std::unique_ptr<T, void (*)(T*)> owned(T* pointer, void (*free)(T*)) {
  // OpenSSL's makers report failure by a null pointer, which is turned into an exception here.
  if (!pointer) throw SystemError("The test certificate could not be made.");
  return {pointer, free};
}

std::unique_ptr<httplib::Server> secure_server(const fs::path& certificate_file) {
  const auto key = owned(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const auto certificate = owned(X509_new(), X509_free);
  X509_set_version(certificate.get(), X509_VERSION_3);
  // Starting a day in the past tolerates clocks that differ a little.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kValidSeconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidSeconds);
  X509_set_pubkey(certificate.get(), key.get());

  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate requires.
  X509_set_issuer_name(certificate.get(), name);
  // Clients check an IP address against the alternative names, so the common name alone would not
  // do.
  const std::string address = fmt::format("IP:{}", kHost);
  const auto names =
      owned(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, address.c_str()), X509_EXTENSION_free);
  X509_add_ext(certificate.get(), names.get(), -1);
  // Signing comes last because the signature covers all the fields set above.
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  PEM_write_bio_X509(owned(BIO_new_file(certificate_file.c_str(), "w"), BIO_free_all).get(), certificate.get());
  return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

Server::Server(Handler handler, Scheme scheme)
    : server_(scheme == Scheme::kHttps ? secure_server(ca_file()) : std::make_unique<httplib::Server>()) {
  server_->Get(".*", handler).Post(".*", handler);
  // Binding before the thread starts makes the port known for the address.
  const int port = server_->bind_to_any_port(kHost);
  if (port < 0) throw SystemError("The test server found no port.");
  origin_ = fmt::format("{}://{}:{}", scheme == Scheme::kHttps ? "https" : "http", kHost, port);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();  // A stop before this moment would be lost.
}

Server::~Server() {
  server_->stop();
  // The thread uses the server, so it must end before the members are destroyed.
  thread_.join();
}

void send_unframed(httplib::Response& response, std::string body) {
  // No length is given, so the end of the connection marks the end of the body. The lambda owns
  // the text because it runs after the handler has returned.
  response.set_content_provider("application/octet-stream",
                                [body = std::move(body)](std::size_t, httplib::DataSink& sink) {
                                  if (!body.empty()) sink.write(body.data(), body.size());
                                  // Without this the provider would be called again for more data.
                                  sink.done();
                                  return true;
                                });
}

}  // namespace morvel::test
