// No way into a document lets a text become a tag, and markup is never escaped twice.
#include "formats/html/html.h"

#include <gtest/gtest.h>

namespace morvel::html {
namespace {

// The text's own &amp; becomes &amp;amp;, since a plain string is taken as text even when it looks
// escaped already.
TEST(Html, EscapesExactlyFiveCharacters) {
  EXPECT_EQ(escape(R"(<Ş "ö" & 'ı'> &amp; /=)"), "&lt;Ş &quot;ö&quot; &amp; &#x27;ı&#x27;&gt; &amp;amp; /=");
}

TEST(Html, FormatEscapesEveryKindOfTextButNotMarkup) {
  const std::string name = "<i>{}";
  const Markup bold = format("<b>{}</b>", name);
  // bold goes in as it is because its type is Markup, while the other three are escaped. The {}
  // that came in with name is not read as a placeholder again.
  EXPECT_EQ(format("<p>{}|{}|{}|{}</p>", bold, "<", std::string_view("&"), Cell(">")).str(),
            "<p><b>&lt;i&gt;{}</b>|&lt;|&amp;|&gt;</p>");
  EXPECT_EQ(format("{:.2f} {} {} [{}]", 1.5, 7, Cell(12.0), Cell()).str(), "1.50 7 12.0 []");
}

TEST(Html, JoiningAndTemplatesEscapeToo) {
  EXPECT_EQ((format("<br>") + "a<b" + raw("<hr>")).str(), "<br>a&lt;b<hr>");
  // The empty text still takes its place between two separators, hence two breaks in a row.
  EXPECT_EQ(join(std::vector<std::string>{"A&B", "", "C"}, raw("<br>")).str(), "A&amp;B<br><br>C");
  EXPECT_EQ(each(Row{"<", 2}, [](const Cell& cell) { return format("<td>{}</td>", cell); }).str(),
            "<td>&lt;</td><td>2</td>");
  // Values are put in once: the {son} inside the value of ad stays literal, though son is a known
  // name.
  EXPECT_EQ(fill("p {{}} <h1>{ad}</h1>{son}", {{"ad", "<{son}>"}, {"son", raw("<hr>")}}).str(),
            "p {} <h1>&lt;{son}&gt;</h1><hr>");
}

}  // namespace
}  // namespace morvel::html
