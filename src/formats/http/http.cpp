// HTTP on libcurl's multi interface: the caller pulls the body, so none of its code runs inside a callback.
#include "formats/http/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "base/os/files.h"

namespace morvel::http {
namespace {

// The freeing function is part of the type, so a unique_ptr with this deleter stores nothing
// beside its pointer.
template <auto kFree>
struct Free {
  void operator()(auto* handle) const { kFree(handle); }
};

using Clock = std::chrono::steady_clock;

constexpr int kRedirectStatuses[] = {301, 302, 303, 307, 308};
constexpr double kLongestPollSeconds = 1;

void start_library() {
  // The static is initialised once, even when threads race to it. The status is kept, so after a
  // failed start each later call throws too.
  static const CURLcode status = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (status != CURLE_OK) throw NetworkError(curl_easy_strerror(status));
}

bool has_line_break_or_nul(std::string_view text) {
  // The length is given because a view built from the bare literal would end at the NUL and miss
  // it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

// In libcurl's notation "name:" drops a header that it would add, and "name;" sends an empty one.
std::vector<std::string> header_lines(const Request& request) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : request.headers) {
    // A line break inside a name or value would start a header of its own in the request. The
    // message leaves the header's text out, as it may be a secret.
    if (has_line_break_or_nul(name + value)) throw NetworkError("İstek başlığında geçersiz karakter var.");
    lines.push_back(value.empty() ? name + ';' : name + ": " + value);
  }
  // Only "Connection: close" is sent; the three bare names keep libcurl from adding its own
  // Accept, Content-Type and Expect.
  lines.insert(lines.end(), {"Connection: close", "Accept:", "Content-Type:", "Expect:"});
  return lines;
}

// Setting a second URL on the same handle resolves it against the first: the path "/a/b" with
// reference "c" gives "/a/c". If either cannot be parsed, the reference comes back unchanged.
std::string resolve_url(const std::string& base, const std::string& reference) {
  constexpr unsigned kLenient = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;
  const std::unique_ptr<CURLU, Free<curl_url_cleanup>> url(curl_url());
  char* text = nullptr;
  if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), kLenient) != CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return reference;
  }
  // The string is copied out before the temporary owner frees libcurl's buffer at the end of the
  // statement.
  return std::unique_ptr<char, Free<curl_free>>(text).get();
}

}  // namespace

class Response::Transfer {
 public:
  explicit Transfer(const Request& request) : url_(request.url), wait_limit_s_(request.wait_limit_s) {
    // Both handles come from member initialisers, so they exist or are null before this body runs.
    if (!multi_ || !easy_) throw std::bad_alloc();
    if (has_line_break_or_nul(url_)) throw NetworkError("Adreste geçersiz karakter var.");
    set_connection(request);
    set_message(request);
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) throw std::bad_alloc();
  }
  // libcurl holds `this` and the address of error_text_, so the object must stay where it is.
  // Response moves only the pointer to it.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The easy handle has to leave the multi handle before the members free either of them.
  ~Transfer() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

  /// False when the exchange ended without an answer.
  bool await_headers() {
    advance_until([&] { return status_ != 0; });
    // A transfer coding makes Content-Length meaningless for the decoded body, so remaining_ stays
    // unset and the body runs to the end of the transfer.
    if (status_ != 0 && !header("transfer-encoding")) remaining_ = content_length();
    return status_ != 0;
  }

  std::string read(std::size_t count) {
    // Waiting for more than was announced would last until the connection closes. With 100 bytes
    // announced and 64 read, a read of 64 asks for 36; after that the count is 0 and the call
    // returns at once.
    if (remaining_) count = std::min<std::uint64_t>(count, *remaining_);
    advance_until([&] { return unread_.size() >= count; });
    // An error waits while bytes are still buffered: they are handed out first, and the next call
    // finds the buffer empty and throws.
    if (unread_.empty() && count > 0) check_end();

    std::string piece = unread_.substr(0, count);
    unread_.erase(0, count);
    if (remaining_) *remaining_ -= piece.size();
    return piece;
  }

  std::optional<std::string> header(std::string_view name) const {
    curl_header* found = nullptr;
    // Index 0 and request -1 select the first such header of the last request. The value belongs
    // to the handle, hence the copy.
    if (curl_easy_header(easy_.get(), std::string(name).c_str(), 0, CURLH_HEADER, -1, &found)) return std::nullopt;
    return found->value;
  }

  std::optional<std::uint64_t> content_length() const {
    const std::string text = header("content-length").value_or("");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text has to be digits: "12a", "-1", an empty text and a number beyond 64 bits all
    // give no value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return length;
  }

  const std::string& url() const { return url_; }
  int status() const { return status_; }
  bool ca_file_unusable() const { return result_ == CURLE_SSL_CACERT_BADFILE; }

  // Needs result_ to be set. Both callers get here only after advance_until has stopped without
  // what it waited for, which means that the transfer has ended.
  [[noreturn]] void fail() const {
    if (result_ == CURLE_OPERATION_TIMEDOUT) throw NetworkError("zaman aşımı");
    if (result_ == CURLE_OK) throw NetworkError("sunucu yanıt vermedi");
    throw NetworkError(error_text_[0] ? error_text_ : curl_easy_strerror(*result_));
  }

 private:
  void set(CURLoption option, auto value) {
    if (const CURLcode status = curl_easy_setopt(easy_.get(), option, value))
      throw NetworkError(curl_easy_strerror(status));
  }

  void set_connection(const Request& request) {
    set(CURLOPT_URL, url_.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    set(CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
    set(CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_NATIVE_CA});
    // libcurl copies string options, so the temporary text may go after the call.
    if (!request.ca_file.empty()) set(CURLOPT_CAINFO, os::to_text(request.ca_file).c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, error_text_);
  }

  void set_message(const Request& request) {
    for (const std::string& line : header_lines(request)) {
      curl_slist* longer = curl_slist_append(headers_.get(), line.c_str());
      if (!longer) throw std::bad_alloc();
      // Appending returns the head of the list, which changes only for the first line. A reset
      // with the same pointer later would free the list still in use.
      if (!headers_) headers_.reset(longer);
    }
    set(CURLOPT_HTTPHEADER, headers_.get());
    // The size goes before the data, because libcurl copies that many bytes at the second call;
    // without it the copy would stop at the first NUL. An empty body still makes a POST.
    if (request.body) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      set(CURLOPT_COPYPOSTFIELDS, request.body->data());
    }
    // libcurl would refuse an answer whose length is not a number, so the body is counted here.
    set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_HEADERFUNCTION, &on_header);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &on_body);
    set(CURLOPT_WRITEDATA, this);
  }

  // The blank line ends the headers, unless they were those of an interim answer.
  static std::size_t on_header(char* line, std::size_t, std::size_t size, void* self) noexcept {
    Transfer& transfer = *static_cast<Transfer*>(self);
    long status = 0;
    curl_easy_getinfo(transfer.easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    const std::string_view text(line, size);
    // The blank line after a 100 answer finds status 100 and leaves status_ at 0, so await_headers
    // goes on to the final answer.
    if ((text == "\r\n" || text == "\n") && status >= 200) transfer.status_ = static_cast<int>(status);
    transfer.received_ += size;
    return size;
  }

  static std::size_t on_body(char* bytes, std::size_t, std::size_t size, void* self) noexcept {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // An exception must not pass through libcurl's C frames, so running out of memory is reported
    // by a count that differs from `size`.
    try {
      transfer.unread_.append(bytes, size);
    } catch (const std::exception&) {
      return 0;  // Fails the transfer.
    }
    transfer.received_ += size;
    return size;
  }

  // A figure that grows with every sign of life: the connection, bytes sent, bytes received.
  std::uint64_t activity() const {
    curl_off_t connected_after = 0;
    curl_off_t sent = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_CONNECT_TIME_T, &connected_after);
    curl_easy_getinfo(easy_.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    // The sum mixes units on purpose: advance_until only compares it with an earlier value to see
    // whether anything happened.
    return (connected_after > 0) + static_cast<std::uint64_t>(sent) + received_;
  }

  // Runs the transfer until `enough()` or its end.
  void advance_until(auto enough) {
    // The clock starts anew with each call, so time that the caller spends between two reads does
    // not count as silence of the server.
    Clock::time_point last_active = Clock::now();
    while (!result_ && !enough()) {
      const std::uint64_t before = activity();
      step();
      // Looked at again before polling, as the step may have brought what was wanted and a wait
      // would then be for nothing.
      if (result_ || enough()) return;
      if (activity() != before) last_active = Clock::now();
      const double left_s = wait_limit_s_ - std::chrono::duration<double>(Clock::now() - last_active).count();
      if (left_s > 0) {
        // Rounded up, so that 0.0004 s left polls for 1 ms instead of spinning with 0. With 30 s
        // left the poll lasts 1 s at most.
        const int milliseconds = static_cast<int>(std::ceil(std::min(left_s, kLongestPollSeconds) * 1000));
        curl_multi_poll(multi_.get(), nullptr, 0, milliseconds, nullptr);
      } else {
        // Recorded like an end reported by libcurl: the loop stops, and later reads fail at once
        // when the buffer is empty.
        result_ = CURLE_OPERATION_TIMEDOUT;
      }
    }
  }

  // Does what is possible without waiting. The multi handle carries a single transfer, so one
  // message is enough to learn its end.
  void step() {
    int count = 0;
    if (const CURLMcode status = curl_multi_perform(multi_.get(), &count))
      throw NetworkError(curl_multi_strerror(status));
    if (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) result_ = message->data.result;
  }

  // Throws unless the body ended where it should.
  void check_end() const {
    const bool closed = result_ == CURLE_OK || result_ == CURLE_RECV_ERROR;
    // With 100 bytes announced and 60 received, the read that hands out the 60 leaves 40 here and
    // the next one throws CutShort. An unset remaining_ compares as less than 0, so a body of
    // unknown length may end with the connection.
    if (result_ == CURLE_PARTIAL_FILE || (closed && remaining_ > 0u)) throw CutShort("yanıt yarıda kesildi");
    if (result_ != CURLE_OK) fail();
  }

  const std::string url_;
  const double wait_limit_s_;
  char error_text_[CURL_ERROR_SIZE] = {};
  // Declared before easy_ and so destroyed after it: libcurl keeps a pointer to this list and does
  // not copy it.
  std::unique_ptr<curl_slist, Free<curl_slist_free_all>> headers_;
  std::unique_ptr<CURLM, Free<curl_multi_cleanup>> multi_{curl_multi_init()};
  std::unique_ptr<CURL, Free<curl_easy_cleanup>> easy_{curl_easy_init()};

  int status_ = 0;                          // 0 until the headers are complete.
  std::optional<CURLcode> result_;          // Set when the transfer has ended.
  std::optional<std::uint64_t> remaining_;  // Of the announced body, not yet handed out.
  std::uint64_t received_ = 0;
  std::string unread_;
};

// A moved-from Response holds no Transfer; it may only be assigned to or destroyed.
Response::Response(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
// The destructor and the moves are defined here because the header only declares Transfer, and
// unique_ptr needs the full type to delete it.
Response::~Response() = default;
Response::Response(Response&&) noexcept = default;
Response& Response::operator=(Response&&) noexcept = default;

int Response::status() const { return transfer_->status(); }
std::optional<std::string> Response::header(std::string_view name) const { return transfer_->header(name); }
std::optional<std::uint64_t> Response::content_length() const { return transfer_->content_length(); }

std::optional<std::string> Response::redirect_target() const {
  const std::optional<std::string> location = header("location");
  if (!location || std::ranges::count(kRedirectStatuses, status()) == 0) return std::nullopt;
  return resolve_url(transfer_->url(), *location);
}

std::string Response::read(std::size_t count) { return transfer_->read(count); }

std::string Response::read_all(std::size_t max_bytes) {
  constexpr std::size_t kPieceBytes = 64 * 1024;
  std::string body;
  // An empty piece marks the end, and a failure leaves through read. The limit is checked after
  // each piece, so memory exceeds it by one piece at most.
  for (std::string piece = read(kPieceBytes); !piece.empty(); piece = read(kPieceBytes)) {
    body += piece;
    if (body.size() > max_bytes) throw NetworkError("yanıt çok büyük");
  }
  return body;
}

Response send(const Request& request) {
  start_library();
  auto transfer = std::make_unique<Response::Transfer>(request);
  if (transfer->await_headers()) return Response(std::move(transfer));
  // Only a CA file that could not be loaded earns a second attempt; the recursion ends there,
  // since the copy has no ca_file and a failure then throws.
  if (request.ca_file.empty() || !transfer->ca_file_unusable()) transfer->fail();

  Request with_system_trust = request;  // Nothing has been sent yet.
  with_system_trust.ca_file.clear();
  return send(with_system_trust);
}

}  // namespace morvel::http
