// One HTTP or HTTPS exchange at a time. Certificates are verified, nothing is retried and no redirect is followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

namespace morvel::http {

/// The exchange failed: no connection, an untrusted certificate, a silence that was too long. An error status of the
/// server is an answer and not a failure. The message never quotes a request header, which may be a secret.
class NetworkError : public SystemError {
 public:
  using SystemError::SystemError;
  std::string_view kind() const noexcept override { return "NetworkError"; }
};

/// The connection ended before the body did.
class CutShort : public NetworkError {
 public:
  using NetworkError::NetworkError;
};

struct Request {
  std::string url;
  /// Sent as given, beside "Host", "Connection" and a body's "Content-Length".
  std::vector<std::pair<std::string, std::string>> headers = {};
  /// With a body the request is a POST, without one a GET.
  std::optional<std::string> body = {};
  /// For connecting, and again for each wait for data; it does not bound the whole exchange.
  double wait_limit_s = 30;
  /// Certificate authorities to trust besides the system's. A file that cannot be loaded is passed over.
  std::filesystem::path ca_file = {};
};

/// An answer whose body is read piece by piece. Letting it go cancels the rest.
class Response {
 public:
  ~Response();
  Response(Response&&) noexcept;
  Response& operator=(Response&&) noexcept;

  int status() const;
  /// Whether the status is one of success, 200 to 299.
  bool ok() const { return status() / 100 == 2; }
  /// The first header of that name, in any case.
  std::optional<std::string> header(std::string_view name) const;
  /// No value when the header is missing or is not a number of bytes.
  std::optional<std::uint64_t> content_length() const;
  /// Where a redirect points, as an absolute address; no value for any other answer.
  std::optional<std::string> redirect_target() const;

  /// The next `count` bytes of the body, fewer at its end and none after it. What arrived before a failure is given
  /// first, and the next call throws.
  std::string read(std::size_t count);
  /// The rest of the body; more than `max_bytes` is a NetworkError.
  std::string read_all(std::size_t max_bytes = std::size_t{64} << 20);

 private:
  class Transfer;
  friend Response send(const Request& request);
  explicit Response(std::unique_ptr<Transfer> transfer);

  std::unique_ptr<Transfer> transfer_;
};

/// Sends the request and waits for the answer's headers.
Response send(const Request& request);

}  // namespace morvel::http
