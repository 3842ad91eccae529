#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "file_bytes.h"
#include "util/qxml.h"

namespace lorvik::collector {

namespace {

std::string read_all(const std::filesystem::path& path) { return test::read_bytes(path.string()); }

class QXmlWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("qxml_writer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string file(const char* name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

void expect_same_tree(const tagQXmlNode* a, const tagQXmlNode* b, const std::string& where) {
  for (; a || b; a = a->nextSibling.get(), b = b->nextSibling.get()) {
    ASSERT_TRUE(a && b) << "chains differ in length at " << where;
    const std::string here = where + "/" + a->name;
    EXPECT_EQ(a->name, b->name) << here;
    EXPECT_EQ(a->value, b->value) << here;
    EXPECT_EQ(a->type, b->type) << here;
    ASSERT_EQ(a->attributes.size(), b->attributes.size()) << here;
    for (std::size_t i = 0; i < a->attributes.size(); ++i) {
      EXPECT_EQ(a->attributes[i].name, b->attributes[i].name) << here;
      EXPECT_EQ(a->attributes[i].value, b->attributes[i].value) << here;
    }
    expect_same_tree(a->firstChild.get(), b->firstChild.get(), here);
  }
}

TEST_F(QXmlWriter, LayoutOfASmallDocument) {
  auto doc = NewQXml();
  doc->declaration.push_back({"version", "1.0"});
  doc->declaration.push_back({"encoding", "GBK"});
  tagQXmlNode* r = doc->QXmlNodeToRoot();
  r->QXmlNodeSetNodeName("r");
  r->QXmlNodeSetAttrib("q", "say \"hi\" & go");
  r->QXmlNodeSetAttrib("p", "a<b");
  r->QXmlNodeAddChild("empty", "");
  auto comment = MallocQXmlNode();
  comment->type = QXML_COMMENT;
  comment->name = " note ";
  r->QXmlNodeAddNodeToChild(std::move(comment));
  tagQXmlNode* c = r->QXmlNodeAddChild("c", "<x>");
  c->type = QXML_CDATA_ELEMENT;
  r->QXmlNodeAddChild("t", "1 & 2");
  ASSERT_EQ(doc->QXmlSaveToFile(file("a.xml")), QXML_OK);
  EXPECT_EQ(read_all(dir / "a.xml"),
            "<?xml version=\"1.0\" encoding=\"GBK\" ?>\n"
            "<r q='say &quot;hi&quot; &amp; go' p=\"a&lt;b\">\n"
            "    <empty/>\n"
            "    <!-- note -->\n"
            "    <c><![CDATA[<x>]]></c>\n"
            "    <t>1 &amp; 2</t>\n"
            "</r>\n");
}

TEST_F(QXmlWriter, RoundTripKeepsEveryNameValueAndAttribute) {
  const char* source =
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
      "<!-- top comment -->\n"
      "<RECORDS kind=\"a&amp;b\" other='x\"y'>\n"
      "  <RECORD>\n"
      "    <ID>7</ID>\n"
      "    <NAME>\xD6\xD0\xCE\xC4 &lt;news&gt;</NAME>\n"
      "    <RULE><![CDATA[<div class=\"t\">(.*?)</div>]]></RULE>\n"
      "    <EMPTY/>\n"
      "    <!-- inner -->\n"
      "    <DEEP><A><B><C>leaf</C></B></A></DEEP>\n"
      "    mixed text\n"
      "  </RECORD>\n"
      "</RECORDS>\n"
      "<second/>\n";
  auto first = NewQXml();
  ASSERT_EQ(first->QXmlParseBuff(source), QXML_OK);
  ASSERT_EQ(first->QXmlSaveToFile(file("one.xml")), QXML_OK);

  auto second = NewQXml();
  ASSERT_EQ(second->QXmlParseFile(file("one.xml")), QXML_OK);
  expect_same_tree(first->QXmlNodeToRoot(), second->QXmlNodeToRoot(), "");
  std::string d1, d2;
  first->QXmlGetDeclareData(&d1);
  second->QXmlGetDeclareData(&d2);
  EXPECT_EQ(d1, d2);

  // Saving what was read gives the same file again: nothing grows from save to save.
  ASSERT_EQ(second->QXmlSaveToFile(file("two.xml")), QXML_OK);
  EXPECT_EQ(read_all(dir / "one.xml"), read_all(dir / "two.xml"));
}

TEST_F(QXmlWriter, CdataHoldingItsOwnEndIsWrittenAsText) {
  auto doc = NewQXml();
  tagQXmlNode* r = doc->QXmlNodeToRoot();
  r->QXmlNodeSetNodeName("r");
  r->value = "a]]>b";
  r->type = QXML_CDATA_ELEMENT;
  ASSERT_EQ(doc->QXmlSaveToFile(file("c.xml")), QXML_OK);
  auto back = NewQXml();
  ASSERT_EQ(back->QXmlParseFile(file("c.xml")), QXML_OK);
  EXPECT_EQ(back->QXmlNodeToRoot()->value, "a]]>b");
}

TEST_F(QXmlWriter, UnwritableFileIsStatusFour) {
  auto doc = NewQXml();
  doc->QXmlNodeToRoot()->QXmlNodeSetNodeName("r");
  EXPECT_EQ(doc->QXmlSaveToFile(file("missing-folder/x.xml")), QXML_CANNOT_OPEN);
}

}  // namespace

}  // namespace lorvik::collector
