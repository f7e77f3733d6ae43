// A web server on loopback for the tests of everything that speaks HTTP.
#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/os/files.h"

namespace morvel::test {

/// Answers every GET and POST through one handler, on a thread of its own, while it lives.
class Server {
 public:
  enum class Scheme { kHttp, kHttps };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit Server(Handler handler, Scheme scheme = Scheme::kHttp);
  ~Server();

  /// The address of `path`, which begins with a slash.
  std::string url(std::string_view path = "/") const { return origin_ + std::string(path); }
  /// The self-signed certificate of an HTTPS server, valid for 127.0.0.1 only.
  fs::path ca_file() const { return folder_ / "certificate.pem"; }

 private:
  os::TempDir folder_;
  std::unique_ptr<httplib::Server> server_;
  std::string origin_;
  std::thread thread_;
};

/// Sends `body` and closes the connection, whatever the response's headers announce.
void send_unframed(httplib::Response& response, std::string body);

}  // namespace morvel::test
