// The tokenizer: which tags survive, how text runs are cut, merged and decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity_decoding.h"
#include "html_tokenizer.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

struct Parsed {
  std::vector<std::string> tags;  // "name" or "/name"
  // tagIndex counts only the kept tags: it is the index of the tag the text follows, or -1 before
  // the first one.
  std::vector<TextNode> nodes;
};

// The HtmlTag objects go when this returns, so only their name and end flag are copied out. Tests
// that need raw or attribute() of a page's tags call tokenize_page themselves and keep the page
// alive.
Parsed parse(const std::string& page) {
  std::vector<std::unique_ptr<HtmlTag>> tags;
  Parsed parsed;
  tokenize_page(page, tags, parsed.nodes);
  for (const auto& tag : tags) parsed.tags.push_back((tag->isEnd ? "/" : "") + tag->name);
  return parsed;
}

struct NodeExpect {
  std::string text;
  int32_t tagIndex;
};

struct TokenizerCase {
  const char* what;
  std::string page;
  std::vector<std::string> tags;
  std::vector<NodeExpect> nodes;
};

void PrintTo(const TokenizerCase& c, std::ostream* out) { *out << c.what; }

class TokenizerCases : public testing::TestWithParam<TokenizerCase> {};

TEST_P(TokenizerCases, TagsAndTextNodes) {
  const TokenizerCase& c = GetParam();
  const Parsed parsed = parse(c.page);
  EXPECT_EQ(parsed.tags, c.tags) << c.what;
  ASSERT_EQ(parsed.nodes.size(), c.nodes.size()) << c.what;
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    EXPECT_EQ(parsed.nodes[i].text, c.nodes[i].text) << c.what << " node " << i;
    EXPECT_EQ(parsed.nodes[i].tagIndex, c.nodes[i].tagIndex) << c.what << " node " << i;
  }
}

// Line breaks with the spaces after them, and TABs, vanish with nothing in their place, so "one",
// a break and "line" become "oneline". Dropped tags take no index: after p, /p and a script the
// next p is 2. In the page that ends in "<x" the < is at byte 8 of 10, so no tag is read there and
// the text before it keeps both its spaces.
const std::vector<TokenizerCase> kTokenizerCases = {
    {"structural tags split the text",
     "text<p>more</p>tail",
     {"p", "/p"},
     {{"text", -1}, {"more", 0}, {"tail", 1}}},
    // Without a structural tag the page is one run; the empty node marks a page without tags.
    {"inline tags are dropped and the runs merged",
     "text<strong>more</strong>tail",
     {},
     {{"textmoretail", -1}, {"", -1}}},
    {"plain text without markup",
     "line one\r\n   line two\tend",
     {},
     {{"line oneline twoend", -1}, {"", -1}}},
    {"text inside a paragraph with bold and font",
     "<p>a <b>bold</b> and <font color=red>red</font> c</p>",
     {"p", "/p"},
     {{"a bold and red c", 0}}},
    {"doubly escaped less-than decodes to <", "<p>a &amp;lt; b</p>", {"p", "/p"}, {{"a < b", 0}}},
    {"entities in table order",
     "<p>&quot;x&quot; &yen;5 &middot;&#183; &ldquo;q&rdquo; &#60;&#62;&nbspz</p>",
     {"p", "/p"},
     {{to_gbk("\"x\" ￥5 ·· “q” <> z"), 0}}},
    {"numeric entity outside the table stays", "<p>a&#8212;b</p>", {"p", "/p"}, {{"a&#8212;b", 0}}},
    {"runs of spaces collapse inside the page",
     "<p>a    b</p><p>c</p>",
     {"p", "/p", "p", "/p"},
     {{"a b", 0}, {"c", 2}}},
    {"text after the last tag is kept raw",
     "<p>x</p>a  &amp;  b",
     {"p", "/p"},
     {{"x", 0}, {"a  &amp;  b", 1}}},
    {"script ends at </SCRIPT> in any case",
     "<p>a</p><script>var s='<p>no</p>';</SCRIPT><p>b</p>",
     {"p", "/p", "p", "/p"},
     {{"a", 0}, {"b", 2}}},
    {"style body is dropped", "<style>p { color: red }</style><p>x</p>", {"p", "/p"}, {{"x", 0}}},
    {"> inside a comment does not end it", "<p>a<!-- b > c -->d</p>e", {"p", "/p"}, {{"ad", 0}, {"e", 1}}},
    {"unclosed comment swallows the rest", "<p>a</p><!-- open <p>b</p> and more", {"p", "/p"}, {{"a", 0}}},
    {"empty quoted attribute ends the tag normally",
     "<a href=\"\">x</a>y",
     {"a", "/a"},
     {{"x", 0}, {"y", 1}}},
    {"> inside a quoted value stays in the tag", "<a title=\"1 > 0\">x</a>", {"a", "/a"}, {{"x", 0}}},
    {"stray < is text", "<p>1 < 2</p>", {"p", "/p"}, {{"1 < 2", 0}}},
    {"declarations and processing instructions are dropped",
     "<?xml version=\"1.0\"?><!DOCTYPE html><p>x</p>",
     {"p", "/p"},
     {{"x", 0}}},
    {"parsing stops at a < among the last three bytes", "<p>abc  <x", {"p"}, {{"abc  ", 0}}},
    {"line-leading spaces dropped, TAB dropped", "<p>\n    a\tb\n  c</p>", {"p", "/p"}, {{"abc", 0}}},
    {"tag names are lower-cased, digits kept", "<H1>x</H1><TD>y", {"h1", "/h1", "td"}, {{"x", 0}, {"y", 2}}},
    {"GBK text passes through", to_gbk("<p>中文，正文。</p>"), {"p", "/p"}, {{to_gbk("中文，正文。"), 0}}},
};

INSTANTIATE_TEST_SUITE_P(Pages, TokenizerCases, testing::ValuesIn(kTokenizerCases));

// Four bytes is the shortest page that is read; its two nodes are the text and the empty node of a
// page without tags.
TEST(Tokenizer, PagesOfThreeBytesOrLessGiveNothing) {
  EXPECT_TRUE(parse("").nodes.empty());
  EXPECT_TRUE(parse("abc").nodes.empty());
  EXPECT_EQ(parse("abcd").nodes.size(), 2u);
}

TEST(Tokenizer, ScriptTagItselfIsNotKept) {
  const Parsed parsed = parse("<body><script src=\"a.js\"></script>text</body>");
  EXPECT_EQ(parsed.tags, (std::vector<std::string>{"body", "/body"}));
}

// Inline tags and comments between two kept tags do not cut a run: "a" to "e" all follow tag 0 and
// join to one node, and "f" to "h" follow tag 1. The rule is for pages with tags; without any, the
// text and the empty node share -1.
TEST(Tokenizer, NoNeighbouringNodesShareATag) {
  const Parsed parsed = parse("<div>a<b>b</b>c<!-- x -->d<i>e</i></div>f<u>g</u>h");
  for (size_t i = 1; i < parsed.nodes.size(); ++i) {
    EXPECT_NE(parsed.nodes[i - 1].tagIndex, parsed.nodes[i].tagIndex) << i;
  }
  ASSERT_EQ(parsed.nodes.size(), 2u);
  EXPECT_EQ(parsed.nodes[0].text, "abcde");
  EXPECT_EQ(parsed.nodes[1].text, "fgh");
}

struct AttributeCase {
  std::string raw;
  std::string attribute;
  std::string value;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.raw << " " << c.attribute; }

class AttributeCases : public testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeCases, Lookup) {
  HtmlTag tag(GetParam().raw);
  EXPECT_EQ(tag.attribute(GetParam().attribute), GetParam().value) << GetParam().raw;
}

// "none" is the answer for an attribute that is missing or whose quoted value never closes. Names
// match in any case, blanks around = are allowed, the last of two equal names wins, a backslash
// before a quote is removed, and line breaks inside a value are left out.
INSTANTIATE_TEST_SUITE_P(Tags, AttributeCases,
                         testing::Values(AttributeCase{"<input type=\"hidden\" name=q>", "type", "hidden"},
                                         AttributeCase{"<input type=\"hidden\" name=q>", "name", "q"},
                                         AttributeCase{"<a HREF = 'x y'>", "href", "x y"},
                                         AttributeCase{"<div class=\"a\" class=\"b\">", "class", "b"},
                                         AttributeCase{"<td title=\"a\\\"b\">", "title", "a\"b"},
                                         AttributeCase{"<p data=\"line\r\nbreak\">", "data", "linebreak"},
                                         AttributeCase{"<img alt=\"cut off", "alt", "none"},
                                         AttributeCase{"<img src=x.png>", "alt", "none"},
                                         AttributeCase{"<br>", "type", "none"}));

// GBK characters whose second byte is a backslash: before a closing quote that backslash is
// part of the character, not an escape, and the quote closes the value.
class TrailBackslashBeforeQuote : public testing::TestWithParam<const char*> {
 protected:
  std::string character() const { return to_gbk(GetParam()); }
};

TEST_P(TrailBackslashBeforeQuote, ClosesTheQuotedValue) {
  const std::string c = character();
  // Checks the parameter first: convert_encoding drops a character it cannot convert, and a string
  // without the trailing backslash would test nothing here.
  ASSERT_EQ(c.size(), 2u);
  ASSERT_EQ(c[1], '\\') << GetParam();
  for (const char quote : {'"', '\''}) {
    const std::string q(1, quote);
    // No other quote follows: an escaped closing quote would swallow the rest of the page.
    const Parsed parsed = parse("<p>a</p><a title=" + q + c + q + ">" + c + "</a>tail<p>end</p>");
    EXPECT_EQ(parsed.tags, (std::vector<std::string>{"p", "/p", "a", "/a", "p", "/p"}))
        << GetParam() << quote;
    ASSERT_EQ(parsed.nodes.size(), 4u) << GetParam() << " " << quote;
    EXPECT_EQ(parsed.nodes[1].text, c);
    EXPECT_EQ(parsed.nodes[2].text, "tail");
    EXPECT_EQ(parsed.nodes[3].text, "end");

    // The second attribute shows where the first value ended: with an escaped quote, title would
    // run on into href and "/x" would not be found.
    HtmlTag tag("<a title=" + q + c + q + " href=" + q + "/x" + q + ">");
    EXPECT_EQ(tag.attribute("title"), c) << GetParam() << " " << quote;
    EXPECT_EQ(tag.attribute("href"), "/x") << GetParam() << " " << quote;
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, TrailBackslashBeforeQuote,
                         testing::Values("乗", "昞", "癨", "腬", "豛", "錦", "鱘"));

// The backslash that starts a character still escapes the quote after it: after ASCII, after
// a whole two-byte character, and after a lead byte that stands alone before a NUL.
TEST(Tokenizer, BackslashStartingACharacterStillEscapesTheQuote) {
  const std::string wide = to_gbk("中");
  // The last value states its length, 5 bytes, because it holds a NUL. Its lead byte does not pair
  // with the NUL, so the backslash after that starts a character.
  const std::vector<std::string> values = {"a\\\"b", wide + "\\\"b", std::string("\x95\0\\\"b", 5)};
  for (const std::string& value : values) {
    std::vector<std::unique_ptr<HtmlTag>> tags;
    std::vector<TextNode> nodes;
    const std::string page = "<a title=\"" + value + "\">x</a>y";  // the tags point into it
    tokenize_page(page, tags, nodes);
    ASSERT_EQ(tags.size(), 2u) << value;
    EXPECT_EQ(tags[0]->raw, "<a title=\"" + value + "\">");
    // Each value ends in the three bytes backslash, quote and b. raw keeps them all, while
    // attribute() drops the backslash, so the first value shrinks from four bytes to three.
    EXPECT_EQ(tags[0]->attribute("title"), value.substr(0, value.size() - 3) + "\"b");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].text, "x");
    EXPECT_EQ(nodes[1].text, "y");
  }
}

// A second quote right after a closing one is left out, but the pair of an empty value is kept, as
// the img tag shows.
TEST(Tokenizer, QuoteAfterAQuoteIsLeftOutOfTheTagText) {
  std::vector<std::unique_ptr<HtmlTag>> tags;
  std::vector<TextNode> nodes;
  const std::string page = "<p>x</p><a title=\"it\"\" href='/a''>link</a><img alt=\"\">";
  tokenize_page(page, tags, nodes);
  ASSERT_EQ(tags.size(), 5u);
  EXPECT_EQ(tags[2]->raw, "<a title=\"it\" href='/a'>");
  // length is that of raw after the extra quotes are left out, 24 here, not the 26 bytes the tag
  // takes up in the page, so it does not lead to the tag's end there.
  EXPECT_EQ(tags[2]->length, static_cast<int32_t>(tags[2]->raw.size()));
  EXPECT_EQ(tags[2]->attribute("href"), "/a");
  EXPECT_EQ(tags[4]->raw, "<img alt=\"\">");
  EXPECT_EQ(tags[4]->attribute("alt"), "");
}

TEST(Tag, NameAndEndFlag) {
  HtmlTag end("</TD >");
  EXPECT_EQ(end.name, "td");
  EXPECT_EQ(end.isEnd, 1);
  // nameEnd is the index just after the name: the slash and TD end at byte 3, so it is 4. A
  // declaration has no name and gives 0.
  EXPECT_EQ(end.nameEnd, 4);
  HtmlTag declaration("<!DOCTYPE html>");
  EXPECT_EQ(declaration.name, "");
  EXPECT_EQ(declaration.nameEnd, 0);
}

// A replacement is looked at again together with the text after it, so the first word loses one
// "amp;" at a time until a single & is left. The last word first becomes &nbsp; and then a space,
// which needs that entry to come after "&amp;" in the table. With the space already before it, the
// text ends in two spaces.
TEST(Entities, ReplacementFormingAnEntityWithFollowingTextIsDecodedAgain) {
  std::string text = "&amp;amp;amp; &amp;quot; &amp;nbsp;";
  decode_entities(text);
  // "&quot;" comes before "&amp;" in the table, so it is not decoded after the "&amp;" pass.
  EXPECT_EQ(text, "& &quot;  ");
}

}  // namespace
}  // namespace lorvik::shp
