// Exchanges with servers on loopback, well-behaved and not.
#include "formats/http/http.h"

#include <future>

#include "support/common/expect.h"
#include "support/server/server.h"

namespace morvel::http {
namespace {

using test::Server;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

// Two million zero bytes arrive whole only if the body is sent by its length and not as a C
// string.
TEST(Http, PostsTheBodyWithOnlyTheGivenHeaders) {
  httplib::Request seen;
  const Server server([&](const auto& request, auto& response) {
    // Copied, since the test reads it after the handler has returned. The response arrives only
    // after this, so the reads below come later.
    seen = request;
    response.status = 429;
    response.set_content("slow down", "text/plain");
  });
  const std::string body(2'000'000, '\0');
  Response response = send({server.url("/v1/x"), {{"content-type", "application/json"}, {"x-key", "k"}}, body});
  EXPECT_EQ(response.status(), 429);
  EXPECT_EQ(response.header("CONTENT-type"), "text/plain");
  EXPECT_EQ(response.read_all(), "slow down");

  EXPECT_EQ(seen.method, "POST");
  // Compared inside EXPECT_TRUE so that a failure does not print two bodies of two million bytes.
  EXPECT_TRUE(seen.body == body);
  std::vector<std::string> names;
  for (const auto& [name, value] : seen.headers) {
    if (!name.starts_with("REMOTE_") && !name.starts_with("LOCAL_")) names.push_back(name);  // The server's own.
  }
  // The first three are needed for the exchange itself; a header such as User-Agent or Accept
  // added on the way would fail here.
  EXPECT_THAT(names, UnorderedElementsAre("Host", "Connection", "Content-Length", "content-type", "x-key"));
}

TEST(Http, ReportsARedirectWithoutFollowingIt) {
  const Server server([](const auto&, auto& response) { response.set_redirect("../new%20one/a b?c=1"); });
  const Response response = send({server.url("/old/place/file")});
  EXPECT_EQ(response.status(), 302);
  // The target is resolved against /old/place/, so ".." leads to /old/. The bare space is encoded,
  // but the %20 already there does not become %2520.
  EXPECT_EQ(response.redirect_target(), server.url("/old/new%20one/a%20b?c=1"));
}

TEST(Http, EndsTheBodyWhereItsLengthSays) {
  const Server server([](const auto& request, auto& response) {
    // The path chooses the claimed length: "/3" claims 3 bytes, whatever is really sent.
    response.set_header("Content-Length", request.path.substr(1));
    test::send_unframed(response, "abcde");
  });
  EXPECT_EQ(send({server.url("/3")}).read_all(), "abc");
  // "many" is no number, so the body runs until the connection closes.
  EXPECT_EQ(send({server.url("/many")}).read_all(), "abcde");
  // Here the length is right, but the caller's limit of 4 is below the five bytes.
  EXPECT_THROW(send({server.url("/5")}).read_all(4), NetworkError);

  Response cut = send({server.url("/9")});
  // Nine bytes are promised and five come: a full piece, then the one byte left, and only the read
  // after that reports the cut.
  EXPECT_EQ(cut.read(4), "abcd");
  EXPECT_EQ(cut.read(4), "e");
  EXPECT_THROW(cut.read(4), CutShort);
}

TEST(Http, GivesUpOnASilentServer) {
  std::promise<void> given_up;
  const Server server([done = given_up.get_future().share()](const auto&, auto&) { done.wait(); });
  EXPECT_ERROR(send({.url = server.url(), .wait_limit_s = 0.05}), NetworkError, "zaman aşımı");
  // Lets the handler return. The server is destroyed before given_up, so without this the handler
  // would still be waiting at that point.
  given_up.set_value();
}

TEST(Http, TrustsOnlyCertificatesItCanVerify) {
  const Server server([](const auto&, auto& response) { response.body = "ok"; }, Server::Scheme::kHttps);
  EXPECT_EQ(send({.url = server.url(), .ca_file = server.ca_file()}).read_all(), "ok");
  EXPECT_ERROR(send({server.url()}), NetworkError, HasSubstr("self-signed"));
  // A ca_file that cannot be read must not switch the check off: the outcome is the same as with
  // none.
  EXPECT_ERROR(send({.url = server.url(), .ca_file = "missing.pem"}), NetworkError, HasSubstr("self-signed"));

  std::string other_name = server.url();
  other_name.replace(other_name.find("127.0.0.1"), 9, "localhost");
  EXPECT_THROW(send({.url = other_name, .ca_file = server.ca_file()}), NetworkError);
}

TEST(Http, RefusesOtherSchemesAndInjectedHeaders) {
  const Server server([](const auto&, auto&) { ADD_FAILURE() << "The request was sent."; });
  EXPECT_THROW(send({"file:///etc/hostname"}), NetworkError);
  // The message may name the trouble but must not repeat the header's value, which can be a key.
  EXPECT_ERROR(send({server.url(), {{"x-key", "secret\r\nx-more: 1"}}}), NetworkError, Not(HasSubstr("secret")));
}

}  // namespace
}  // namespace morvel::http
