// Field values as the rules cut them: tags, entities and white space removed, and the rest of a
// tag in which the begin text stopped.
#include <gtest/gtest.h>

#include "core/field_rules.h"
#include "program_folder.h"
#include "stage_fixtures.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

struct ValueCase {
  const char* raw;
  const char* expected;
};

const ValueCase kValues[] = {
    // The begin text stopped inside a tag whose attributes vary.
    {"  \"  vrcid=\"title.ba18e87\">\n    <a href=\"/link?url=x\">Tiki<em>下载</em></a>\n  ", "Tiki下载"},
    {"\"><span>www.lenosoft.com/d...</span>", "www.lenosoft.com/d..."},
    {" class='x' >text", "text"},
    // A '>' in text, not after an attribute, stays.
    {"a > b", "a > b"},
    {"3 > 2 <b>x</b>", "3 > 2 x"},
    {"<span>x</span> y>z", "x y>z"},
    // White space runs become one blank; the ends are trimmed.
    {"\n\t 周杰伦 \r\n  Jay   Chou \t", "周杰伦 Jay Chou"},
    {"-&nbsp;1天前", "-1天前"},
    {"&quot;引号&quot; 里", "引号 里"},
    {"   ", ""},
    {"", ""},
};

TEST(FieldValues, CleanedAsThePageShowsThem) {
  for (const ValueCase& c : kValues)
    EXPECT_EQ(utf8(clean_field_value(gbk(c.raw))), c.expected) << "raw \"" << c.raw << "\"";
}

// The raw microblog list is JavaScript text: escapes of line breaks, tabs and slashes in a title
// are not part of what the post says.
TEST(FieldValues, RawMicroblogTitlesLoseTheirJavaScriptEscapes) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 15;
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = task.engineResults[0];
  store.pages.push_back(
      demo_page({demo_item("http:\\/\\/weibo.com\\/1\\/A", "\\n\\t\\t\\u4e2d\\u6587 a\\/b\\n\\t", "")}));
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  cut(task, engine);
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://weibo.com/1/A");
  EXPECT_EQ(utf8(store.items[0][FIELD_TITLE]), "中文 a/b");
}

}  // namespace

}  // namespace lorvik::collector
