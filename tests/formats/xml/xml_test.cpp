// The XML tree, and what the parser refuses.
#include "formats/xml/xml.h"

#include <array>

#include "base/encoding.h"
#include "base/text.h"
#include "support/common/expect.h"

namespace morvel::xml {
namespace {

// Checks the tree that parse builds, the start events that Parser sends to a Handler, and the
// input that parse refuses with InvalidValue. A tree comes from one call with the whole document;
// the event test feeds a Parser, calls finish, and only then compares what its handler gathered.
// Attribute lookup differs between the two: an Element does not find p:id under id, while a Tag
// finds p:r under r.
TEST(Xml, GivesNamesAttributesLeadingTextAndDocumentOrder) {
  const Element root =
      parse(R"(<a xmlns="urn:a" xmlns:p="urn:p" p:id="1" name="x">b &amp; c<p:d><e/></p:d>tail<f/></a>)");
  EXPECT_EQ(root.text, "b & c");
  EXPECT_EQ(root.attribute("name"), "x");
  EXPECT_EQ(root.attribute("id"), std::nullopt);
  EXPECT_EQ(root.child("d")->namespace_uri, "urn:p");
  // The walk starts with the element itself and goes depth first: a, d, its child e, then f.
  EXPECT_EQ(text::join(root.walk(), "", [](const Element* element) { return element->name; }), "adef");
}

TEST(Xml, AStartTagGivesSeveralAttributesAsEachAloneWould) {
  struct Handler : xml::Handler {
    void start(const Tag& tag) override {
      static constexpr std::array<std::string_view, 4> kNames{"r", "s", "t", "none"};
      std::array<std::optional<std::string_view>, kNames.size()> found;
      tag.attributes(kNames, found);
      for (std::size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(found[i], tag.attribute(kNames[i])) << kNames[i];
      seen.emplace_back(found[0].value_or("-"), found[2].value_or("-"));
    }
    // Holds strings, not views, so the values do not depend on the tag after start returns.
    std::vector<std::pair<std::string, std::string>> seen;
  } handler;
  Parser parser(handler);
  // The first of two attributes with one local name holds, whatever their namespaces.
  parser.feed(R"(<a xmlns:p="urn:p"><c t="s" p:r="B2" r="A1"/><c s="3"/><c t="n" r="C3" p:t="x"/></a>)");
  parser.finish();
  // The second c has only s, so it gives two dashes; its s is compared inside start alone.
  const std::vector<std::pair<std::string, std::string>> expected{{"-", "-"}, {"B2", "s"}, {"-", "-"}, {"C3", "n"}};
  EXPECT_EQ(handler.seen, expected);
}

TEST(Xml, TakesTheEncodingFromTheDocument) {
  using text::Charset;
  for (const std::string& bytes :
       {std::string("<a>Ağırlık</a>"), "\xFF\xFE" + text::encode("<a>Ağırlık</a>", Charset::kUtf16Le),
        text::encode(R"(<?xml version="1.0" encoding="Windows-1254"?><a>Ağırlık</a>)", Charset::kWindows1254)})
    EXPECT_EQ(parse(bytes).text, "Ağırlık");
}

TEST(Xml, RefusesIllFormedAndHostileDocuments) {
  std::string laughs = R"(<!DOCTYPE a [<!ENTITY e0 "hahahahaha">)";
  // Each entity names the one before it ten times, so e12 would expand to 10^13 bytes from under a
  // kilobyte of text.
  for (int i = 1; i <= 12; ++i)
    laughs += fmt::format(R"(<!ENTITY e{} "{}">)", i, text::repeat(fmt::format("&e{};", i - 1), 10));

  const std::vector<std::string> documents{"",
                                           "<a>",
                                           "<a></b>",
                                           "<a/><b/>",
                                           "<a>\xFF</a>",
                                           R"(<!DOCTYPE a [<!ENTITY x SYSTEM "file:///etc/hostname">]><a>&x;</a>)",
                                           laughs + "]><a>&e12;</a>",
                                           text::repeat("<a>", 100'000) + text::repeat("</a>", 100'000),
                                           "<a b='" + std::string(20 << 20, 'x') + "'/>"};
  for (const std::string& document : documents) EXPECT_THROW(parse(document), InvalidValue) << document.substr(0, 40);
}

}  // namespace
}  // namespace morvel::xml
