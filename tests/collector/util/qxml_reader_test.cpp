#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "util/qxml.h"

namespace lorvik::collector {

namespace {

struct ErrorCase {
  const char* label;
  const char* text;
  int status;
  int line;
  int column;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

class ReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, StatusAndPosition) {
  const ErrorCase& c = GetParam();
  auto doc = NewQXml();
  EXPECT_EQ(doc->QXmlParseBuff(c.text), c.status);
  EXPECT_EQ(doc->status, c.status);
  EXPECT_EQ(doc->errLine, c.line);
  EXPECT_EQ(doc->errColumn, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderErrors,
    ::testing::Values(ErrorCase{"null_text", nullptr, QXML_UNEXPECTED_END, 0, 0},
                      ErrorCase{"end_in_start_tag", "<a", QXML_UNEXPECTED_END, 0, 2},
                      ErrorCase{"attribute_without_equals", "<a b>", QXML_BAD_ATTRIBUTE, 0, 4},
                      ErrorCase{"attribute_without_quote", "<a b=1>", QXML_BAD_ATTRIBUTE, 0, 5},
                      ErrorCase{"attribute_value_open", "<a b=\"1>", QXML_BAD_ATTRIBUTE_VALUE, 0, 8},
                      ErrorCase{"declaration_open", "<?xml version=\"1.0\"", QXML_DECLARATION_OPEN, 0, 19},
                      ErrorCase{"comment_open", "<!-- never closed", QXML_COMMENT_OPEN, 0, 17},
                      ErrorCase{"slash_without_gt", "<a/ >", QXML_SLASH_WITHOUT_GT, 0, 3},
                      ErrorCase{"content_open", "<a>text", QXML_CONTENT_OPEN, 0, 7},
                      ErrorCase{"content_open_after_child", "<a><b/>", QXML_CONTENT_OPEN, 0, 7},
                      ErrorCase{"closing_tag_cut_short", "<abc>x</a", QXML_CONTENT_OPEN, 0, 9},
                      ErrorCase{"cdata_open", "<a><![CDATA[x</a>", QXML_CDATA_OPEN, 0, 17},
                      ErrorCase{"top_level_text", "hello", QXML_TOP_LEVEL_TEXT, 0, 0},
                      ErrorCase{"text_after_root", "<a></a>\nxyz", QXML_TOP_LEVEL_TEXT, 1, 0},
                      ErrorCase{"doctype_is_top_level_text", "<!DOCTYPE a><a/>", QXML_TOP_LEVEL_TEXT, 0, 0},
                      ErrorCase{"position_on_later_line", "<r>\n  <a x>\n</r>", QXML_BAD_ATTRIBUTE, 1, 6},
                      // The closing tag is skipped by the length of the open tag's name: one character too
                      // long leaves ">" at the top level.
                      ErrorCase{"closing_tag_skipped_by_length", "<ab><c/></abc>", QXML_TOP_LEVEL_TEXT, 0,
                                13}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.label); });

TEST(QXmlReader, CrLfCountsTwoLines) {
  auto lf = NewQXml();
  auto crlf = NewQXml();
  EXPECT_EQ(lf->QXmlParseBuff("<r>\n<a>1</a>\n<b x>\n</r>\n"), QXML_BAD_ATTRIBUTE);
  EXPECT_EQ(crlf->QXmlParseBuff("<r>\r\n<a>1</a>\r\n<b x>\r\n</r>\r\n"), QXML_BAD_ATTRIBUTE);
  EXPECT_EQ(lf->errLine, 2);
  EXPECT_EQ(crlf->errLine, 4);
  EXPECT_EQ(lf->errColumn, crlf->errColumn);
}

TEST(QXmlReader, TextKeepsTrailingWhiteSpaceOnly) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<a>  x  </a>"), QXML_OK);
  EXPECT_EQ(doc->QXmlNodeToRoot()->value, "x  ");
  // Each text run loses its leading white space; runs around a child are joined.
  ASSERT_EQ(doc->QXmlParseBuff("<a>\n  one <b/>\n  two</a>"), QXML_OK);
  EXPECT_EQ(doc->QXmlNodeToRoot()->value, "one two");
}

TEST(QXmlReader, EntityTable) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<a k=\"&quot;q&apos;&gt;\">&amp;&xyz;&lt;&gt;&quot;&apos;&amp</a>"), QXML_OK);
  tagQXmlNode* a = doc->QXmlNodeToRoot();
  EXPECT_EQ(a->value, "&&xyz;<>\"'&amp");
  ASSERT_NE(a->QXmlNodeGetAttrib("k"), nullptr);
  EXPECT_EQ(*a->QXmlNodeGetAttrib("k"), "\"q'>");
  // A converted entity is not read again.
  ASSERT_EQ(doc->QXmlParseBuff("<a>&amp;amp;</a>"), QXML_OK);
  EXPECT_EQ(doc->QXmlNodeToRoot()->value, "&amp;");
}

TEST(QXmlReader, ClosingTagWithWrongNameButRightLength) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<ab><cd>t</xy></zz>"), QXML_OK);
  tagQXmlNode* ab = doc->QXmlNodeToRoot();
  EXPECT_EQ(ab->name, "ab");
  ASSERT_NE(ab->QXmlNodeToChild("cd"), nullptr);
  EXPECT_EQ(ab->QXmlNodeToChild("cd")->value, "t");
}

TEST(QXmlReader, CdataGoesIntoTheValueUnchanged) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<r>\n  <a>\n    <![CDATA[<b>&amp; ]]>\n  </a>\n  <c>plain</c>\n</r>"),
            QXML_OK);
  tagQXmlNode* a = doc->QXmlNodeToRoot()->QXmlNodeToChild("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->QXmlNodeGetNodeType(), QXML_CDATA_ELEMENT);
  EXPECT_EQ(a->value, "<b>&amp; ");
  EXPECT_EQ(doc->QXmlNodeToRoot()->QXmlNodeToChild("c")->QXmlNodeGetNodeType(), QXML_ELEMENT);
}

TEST(QXmlReader, TopLevelChainAndDeclaration) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<?xml version=\"1.0\" encoding='GBK'?>\n<!-- settings &amp; more -->\n"
                               "<sysconfig><a>1</a></sysconfig>\n<other/>\n"),
            QXML_OK);
  tagQXmlNode* first = doc->QXmlNodeToRoot();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->QXmlNodeGetNodeType(), QXML_COMMENT);
  EXPECT_EQ(first->name, " settings & more ");
  tagQXmlNode* sys = first->QXmlNodeToNextNode();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->name, "sysconfig");
  EXPECT_EQ(sys->QXmlNodeToPrevNode(), first);
  tagQXmlNode* other = sys->QXmlNodeToNextNode();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->name, "other");
  EXPECT_EQ(other->QXmlNodeToNextNode(), nullptr);  // the unused last node is gone

  std::string declared;
  EXPECT_EQ(doc->QXmlGetDeclareData(&declared), QXML_OK);
  EXPECT_EQ(declared, "version=1.0 encoding=GBK");
  EXPECT_EQ(doc->QXmlGetDeclareData(nullptr), QXML_UNEXPECTED_END);
}

TEST(QXmlReader, CommentsInsideContentAreChildren) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff(
                "<sysconfig>\n  <!-- first child -->\n  <listen_port>80</listen_port>\n</sysconfig>"),
            QXML_OK);
  tagQXmlNode* first = doc->QXmlNodeToRoot()->QXmlNodeToFirstChild();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->QXmlNodeGetNodeType(), QXML_COMMENT);
  ASSERT_NE(first->QXmlNodeToNextNode("listen_port"), nullptr);
  EXPECT_EQ(first->QXmlNodeToNextNode("listen_port")->value, "80");
  EXPECT_EQ(first->QXmlNodeToParent(), doc->QXmlNodeToRoot());
}

TEST(QXmlReader, NamedSiblingSearchNeverReturnsTheNodeItself) {
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff("<r><k>1</k><x/><k>2</k><K>3</K></r>"), QXML_OK);
  tagQXmlNode* r = doc->QXmlNodeToRoot();
  tagQXmlNode* k1 = r->QXmlNodeToChild("k");
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->value, "1");
  tagQXmlNode* k2 = k1->QXmlNodeToNextNode("k");
  ASSERT_NE(k2, nullptr);
  EXPECT_EQ(k2->value, "2");
  EXPECT_EQ(k2->QXmlNodeToNextNode("k"), nullptr);  // names keep their letter case
  EXPECT_EQ(k2->QXmlNodeToPrevNode("k"), k1);
  EXPECT_EQ(r->QXmlNodeToChild("K")->value, "3");
  EXPECT_EQ(r->QXmlNodeToLastChild()->value, "3");
  EXPECT_EQ(r->QXmlNodeToChild("missing"), nullptr);
}

TEST(QXmlReader, FailedParseKeepsWhatWasBuilt) {
  auto doc = NewQXml();
  EXPECT_EQ(doc->QXmlParseBuff("<r><a>1</a><b x></r>"), QXML_BAD_ATTRIBUTE);
  ASSERT_NE(doc->QXmlNodeToRoot(), nullptr);
  ASSERT_NE(doc->QXmlNodeToRoot()->QXmlNodeToChild("a"), nullptr);
  EXPECT_EQ(doc->QXmlNodeToRoot()->QXmlNodeToChild("a")->value, "1");
  doc->QXmlRelease();
  EXPECT_EQ(doc->status, QXML_OK);
  EXPECT_EQ(doc->errLine, 0);
  EXPECT_EQ(doc->errColumn, 0);
  EXPECT_EQ(doc->QXmlNodeToRoot(), nullptr);
  doc->QXmlReSet();
  ASSERT_NE(doc->QXmlNodeToRoot(), nullptr);
  EXPECT_TRUE(doc->QXmlNodeToRoot()->name.empty());
}

TEST(QXmlReader, EmptyInputIsAnEmptyDocument) {
  auto doc = NewQXml();
  EXPECT_EQ(doc->QXmlParseBuff(" \r\n\t"), QXML_OK);
  ASSERT_NE(doc->QXmlNodeToRoot(), nullptr);
  EXPECT_TRUE(doc->QXmlNodeToRoot()->name.empty());
  EXPECT_EQ(doc->QXmlNodeToRoot()->QXmlNodeToNextNode(), nullptr);
}

TEST(QXmlReader, GbkBytesPassThrough) {
  const std::string text = "<t v=\"\xD6\xD0\xCE\xC4\">\xBA\xBA\xD7\xD6</t>";  // GBK bytes, no conversion
  auto doc = NewQXml();
  ASSERT_EQ(doc->QXmlParseBuff(text.c_str()), QXML_OK);
  EXPECT_EQ(doc->QXmlNodeToRoot()->value, "\xBA\xBA\xD7\xD6");
  EXPECT_EQ(*doc->QXmlNodeToRoot()->QXmlNodeGetAttrib("v"), "\xD6\xD0\xCE\xC4");
}

TEST(QXmlReader, DeepNestingAndLongChainsDoNotExhaustTheStack) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  auto doc = NewQXml();
  EXPECT_EQ(doc->QXmlParseBuff(deep.c_str()), QXML_CONTENT_OPEN);
  doc->QXmlRelease();  // frees 100000 levels

  std::string wide = "<r>";
  for (int i = 0; i < 200000; ++i) wide += "<b/>";
  wide += "</r>";
  ASSERT_EQ(doc->QXmlParseBuff(wide.c_str()), QXML_OK);
  int count = 0;
  for (tagQXmlNode* n = doc->QXmlNodeToRoot()->QXmlNodeToFirstChild(); n; n = n->QXmlNodeToNextNode())
    ++count;
  EXPECT_EQ(count, 200000);
}

TEST(QXmlReader, MissingFileIsStatusFour) {
  auto doc = NewQXml();
  EXPECT_EQ(doc->QXmlParseFile("no-such-folder/no-such-file.xml"), QXML_CANNOT_OPEN);
  EXPECT_EQ(doc->status, QXML_CANNOT_OPEN);
}

TEST(QXmlNodes, AttributesAndDestroy) {
  auto doc = NewQXml();
  tagQXmlNode* r = doc->QXmlNodeToRoot();
  r->QXmlNodeSetNodeName("r");
  r->QXmlNodeSetAttrib("a", "1");
  r->QXmlNodeSetAttrib("b", "2");
  r->QXmlNodeSetAttrib("a", "3");
  ASSERT_EQ(r->attributes.size(), 2u);
  EXPECT_EQ(*r->QXmlNodeGetAttrib("a"), "3");
  r->QXmlNodeRemoveAttrib("a");
  EXPECT_EQ(r->QXmlNodeGetAttrib("a"), nullptr);
  EXPECT_EQ(*r->QXmlNodeGetAttrib("b"), "2");

  tagQXmlNode* x = r->QXmlNodeAddChild("x", "1");
  tagQXmlNode* y = r->QXmlNodeAddChild("y", "2");
  auto zNode = MallocQXmlNode();
  zNode->QXmlNodeSetNodeName("z");
  tagQXmlNode* z = r->QXmlNodeAddNodeToChild(std::move(zNode));
  EXPECT_EQ(z->QXmlNodeToParent(), r);
  EXPECT_EQ(z->QXmlNodeToPrevNode(), y);

  y->QXmlNodeDestory();  // middle
  EXPECT_EQ(x->QXmlNodeToNextNode(), z);
  EXPECT_EQ(z->QXmlNodeToPrevNode(), x);
  x->QXmlNodeDestory();  // first
  EXPECT_EQ(r->QXmlNodeToFirstChild(), z);
  EXPECT_EQ(z->QXmlNodeToPrevNode(), nullptr);
  z->QXmlNodeDestory();  // last and only
  EXPECT_EQ(r->QXmlNodeToFirstChild(), nullptr);
}

}  // namespace

}  // namespace lorvik::collector
