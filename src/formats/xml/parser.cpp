// The event parser over Expat.
#include <expat.h>

#include <algorithm>
#include <exception>
#include <new>

#include "base/encoding.h"
#include "base/error.h"
#include "base/text.h"
#include "formats/xml/xml.h"

namespace morvel::xml {
namespace {

/// Stands between the namespace and the local part of an expanded name; neither can contain it.
constexpr char kSeparator = '\x01';
// `on_start` lets 1000 open elements through and fails at the 1001st, so code that walks a parsed
// tree by recursion, such as `collect`, goes no deeper than this.
constexpr int kMaxDepth = 1000;
// `Parser::feed` cuts its input to this size, which keeps each length within the `int` that
// `XML_Parse` takes and lets the token bound be checked after each MiB.
constexpr std::size_t kPieceBytes = 1 << 20;
/// Expat reads an unfinished tag or comment again with every piece, so an endless one would take quadratic time.
constexpr XML_Index kMaxTokenBytes = 16 << 20;

// Without a separator `rfind` gives `npos`, and adding 1 wraps it to 0, so a name in no namespace
// comes back whole.
std::string_view local_part(std::string_view expanded) { return expanded.substr(expanded.rfind(kSeparator) + 1); }

std::string namespace_part(std::string_view expanded) {
  const std::size_t separator = expanded.rfind(kSeparator);
  return std::string(expanded.substr(0, separator == expanded.npos ? 0 : separator));
}

/// Teaches Expat the two Windows code pages in which western and Turkish programs write.
int XMLCALL describe_encoding(void*, const XML_Char* name, XML_Encoding* encoding) noexcept {
  const std::string lower_name = text::lower(name);
  const bool western = text::is_one_of(lower_name, {"windows-1252", "cp1252"});
  // The error makes Expat refuse the document for its unknown encoding. ISO-8859-9 can share the
  // Windows-1254 table, since the two differ only in bytes 0x80 to 0x9F.
  if (!western && !text::is_one_of(lower_name, {"windows-1254", "cp1254", "iso-8859-9"})) return XML_STATUS_ERROR;
  const auto charset = western ? text::Charset::kWindows1252 : text::Charset::kWindows1254;
  *encoding = {};
  for (int byte = 0; byte < std::ssize(encoding->map); ++byte) {
    const auto decoded = text::decode(std::string(1, static_cast<char>(byte)), charset, text::OnError::kSkip);
    // Expat wants the code point of each byte, or -1 where the byte stands for none: byte 0x80 of
    // Windows-1252 is the euro sign and gives 0x20AC.
    encoding->map[byte] = decoded.empty() ? -1 : static_cast<int>(text::code_points(decoded).front());
  }
  return XML_STATUS_OK;
}

}  // namespace

std::string_view Tag::name() const { return local_part(expanded_name_); }

std::optional<std::string_view> Tag::attribute(std::string_view local_name) const {
  for (const char* const* pair = attributes_; *pair != nullptr; pair += 2)
    if (local_part(pair[0]) == local_name) return pair[1];
  return std::nullopt;
}

void Tag::attributes(std::span<const std::string_view> local_names,
                     std::span<std::optional<std::string_view>> values) const {
  // Clears what an earlier tag left, so one array can serve many tags; the `!values[i]` below then
  // keeps the first match.
  std::ranges::fill(values, std::nullopt);
  for (const char* const* pair = attributes_; *pair != nullptr; pair += 2) {
    const std::string_view name = local_part(pair[0]);
    for (std::size_t i = 0; i < std::min(local_names.size(), values.size()); ++i)
      if (!values[i] && name == local_names[i]) values[i] = pair[1];
  }
}

// Copies every string, because the tag points into memory that is valid only during the handler's
// call.
Element Tag::to_element() const {
  Element element{.namespace_uri = namespace_part(expanded_name_), .name = std::string(name())};
  for (const char* const* pair = attributes_; *pair != nullptr; pair += 2)
    element.attributes.push_back({namespace_part(pair[0]), std::string(local_part(pair[0])), pair[1]});
  return element;
}

struct Parser::State {
  Handler& handler;
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> expat{XML_ParserCreateNS(nullptr, kSeparator),
                                                                     XML_ParserFree};
  // The first exception thrown during an event. Once it is set, `deliver` drops further events, as
  // Expat may still report a few after being stopped.
  std::exception_ptr failure;
  int depth = 0;
  XML_Index bytes_fed = 0;

  /// Runs one event. An exception must not unwind through Expat, so it is kept until `parse` returns.
  template <class Event>
  static void deliver(void* user_data, Event event) noexcept {
    State& state = *static_cast<State*>(user_data);
    if (state.failure) return;
    try {
      event(state);
    } catch (...) {
      state.failure = std::current_exception();
      XML_StopParser(state.expat.get(), XML_FALSE);
    }
  }

  static void XMLCALL on_start(void* user_data, const XML_Char* name, const XML_Char** attributes) {
    deliver(user_data, [&](State& state) {
      if (++state.depth > kMaxDepth) state.fail("elements nested too deeply");
      state.handler.start(Tag(name, attributes));
    });
  }

  static void XMLCALL on_end(void* user_data, const XML_Char* name) {
    deliver(user_data, [&](State& state) {
      --state.depth;
      state.handler.end(local_part(name));
    });
  }

  static void XMLCALL on_text(void* user_data, const XML_Char* text, int size) {
    deliver(user_data, [&](State& state) { state.handler.text({text, static_cast<std::size_t>(size)}); });
  }

  [[noreturn]] void fail(std::string_view reason) const {
    throw InvalidValue("{}: line {}, column {}", reason, XML_GetCurrentLineNumber(expat.get()),
                       XML_GetCurrentColumnNumber(expat.get()));
  }

  void parse(std::string_view piece, bool is_last) {
    const XML_Status status = XML_Parse(expat.get(), piece.data(), static_cast<int>(piece.size()), is_last);
    // Comes before the status check: a stopped parser also returns an error, which would hide the
    // exception that caused it.
    if (failure) std::rethrow_exception(failure);
    if (status != XML_STATUS_OK) fail(XML_ErrorString(XML_GetErrorCode(expat.get())));
    bytes_fed += std::ssize(piece);
    // Bytes fed beyond the start of Expat's current token belong to something unfinished. For a
    // comment that opens at byte 0, sixteen pieces of 1 MiB just pass and the seventeenth fails.
    // The last piece needs no check, as a token left open there is already an error.
    if (!is_last && bytes_fed - XML_GetCurrentByteIndex(expat.get()) > kMaxTokenBytes) fail("token too long");
  }
};

Parser::Parser(Handler& handler) : state_(new State{handler}) {
  XML_Parser expat = state_->expat.get();
  if (expat == nullptr) throw std::bad_alloc();
  XML_SetUserData(expat, state_.get());
  XML_SetElementHandler(expat, State::on_start, State::on_end);
  XML_SetCharacterDataHandler(expat, State::on_text);
  XML_SetUnknownEncodingHandler(expat, describe_encoding, nullptr);
  // Without this handler Expat would skip a reference to an external entity in silence; the error
  // ends the parse instead.
  XML_SetExternalEntityRefHandler(
      expat, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) -> int {
        return XML_STATUS_ERROR;
      });
}

Parser::~Parser() = default;

void Parser::feed(std::string_view bytes) {
  for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes)
    state_->parse(bytes.substr(offset, kPieceBytes), /*is_last=*/false);
}

// The empty last piece makes Expat report an element left open or a document without a root.
void Parser::finish() { state_->parse({}, /*is_last=*/true); }

}  // namespace morvel::xml
