// Values from the web inside the report table: they are shown as given but can never close a
// cell, an anchor or an attribute early.
#include <cctype>

#include "report/report_rows.h"
#include "report_fixture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// The tags of an HTML text in order, as a browser's tokenizer finds them: "<" followed by a
// letter or "/" opens a tag, quoted attribute values may hold ">" and the other quote.
std::vector<std::string> tag_sequence(const std::string& html) {
  std::vector<std::string> tags;
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    const unsigned char next = i + 1 < html.size() ? static_cast<unsigned char>(html[i + 1]) : 0;
    if (!std::isalpha(next) && next != '/' && next != '!') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::string name;
    while (j < html.size() &&
           (std::isalnum(static_cast<unsigned char>(html[j])) || html[j] == '/' || html[j] == '!'))
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[j++])));
    char quote = 0;
    for (; j < html.size(); ++j) {
      const char c = html[j];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        // Only an attribute value (after "=") opens a quote.
        std::size_t k = j;
        while (k > i && html[k - 1] == ' ') --k;
        if (html[k - 1] == '=') quote = c;
      } else if (c == '>') {
        break;
      }
    }
    tags.push_back(name);
    i = j;
  }
  return tags;
}

TEST(ReportEscaping, OnlyTheCharactersThatCouldCloseSomethingAreEscaped) {
  struct Case {
    const char* in;
    const char* cell;
    const char* attribute;
  };
  const Case cases[] = {
      {"a</td>b", "a&lt;/td>b", "a&lt;/td>b"},
      {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;"},
      {"x=1&y=2 &amp; 'q' >", "x=1&y=2 &amp; 'q' >", "x=1&y=2 &amp; 'q' >"},
      {"", "", ""},
      {"<\"<\"<", "&lt;\"&lt;\"&lt;", "&lt;&quot;&lt;&quot;&lt;"},
      {"\"\"<x", "\"\"&lt;x", "&quot;&quot;&lt;x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape_cell_text(c.in), c.cell) << c.in;
    EXPECT_EQ(escape_attribute(c.in), c.attribute) << c.in;
  }
  // GBK text passes unchanged (trail bytes are never "<" or "\"").
  const std::string chinese = test::gbk("标题《测试》“引号”");
  EXPECT_EQ(escape_cell_text(chinese), chinese);
  EXPECT_EQ(escape_attribute(chinese), chinese);
}

TEST_F(ReportTest, HostileTitleSourceLinkAndTimeLeaveEveryRowIntact) {
  auto run_report = [&](bool hostile) {
    init_task();
    TestItem first;
    first.link = "http://127.0.0.1/1";
    first.title = "第一条";
    first.time = "2012-01-07 10:00:00";
    TestItem middle;
    middle.link = hostile ? "http://127.0.0.1/2?q=\"><script>x</script>" : "http://127.0.0.1/2?q=ab";
    middle.title = hostile ? "标题</td></tr></table><b>" : "标题";
    middle.source = hostile ? "来源</a></td>" : "来源";
    middle.sameNewsLink = hostile ? "\" onclick=\"x" : "作者";
    middle.sameNewsCount = hostile ? "<i>5" : "5";
    middle.time = "2012-01-06 10:00:00";
    middle.score = -0.9;  // the red form too
    TestItem last;
    last.link = "http://127.0.0.1/3";
    last.title = "第三条";
    last.time = "2012-01-05 10:00:00";
    add(first);
    add(middle);
    add(last);
    engines[0].USESECONDSEARCH = 1;
    output();
    return report();
  };
  const std::string plain = run_report(false);
  const std::string hostile = run_report(true);
  EXPECT_EQ(tag_sequence(hostile), tag_sequence(plain));
  // The texts still read as the page gave them.
  EXPECT_NE(hostile.find(test::gbk("标题&lt;/td>&lt;/tr>&lt;/table>&lt;b>")), std::string::npos);
  EXPECT_NE(hostile.find("href=\"http://127.0.0.1/2?q=&quot;>&lt;script>x&lt;/script>\""), std::string::npos);
  // A same-news target that is no web address never becomes a link target.
  EXPECT_EQ(hostile.find("onclick"), std::string::npos);
  // The last row is written exactly as without the hostile row before it.
  const std::string lastRow = plain.substr(plain.rfind("<tr><td>"));
  EXPECT_EQ(hostile.substr(hostile.size() - lastRow.size()), lastRow);
}

TEST(ReportTagScanner, SeesTheTagsAnUnescapedValueWouldAdd) {
  // The check above is only worth something if the scanner notices a broken row.
  EXPECT_EQ(tag_sequence("<td>a</td>"), (std::vector<std::string>{"td", "/td"}));
  EXPECT_EQ(tag_sequence("<td>a</td>b</td>"), (std::vector<std::string>{"td", "/td", "/td"}));
  EXPECT_EQ(tag_sequence("<a href=\"x\">y</a>"), (std::vector<std::string>{"a", "/a"}));
  EXPECT_EQ(tag_sequence("<a href=\"x\"><b>\">y</a>"), (std::vector<std::string>{"a", "b", "/a"}));
  EXPECT_EQ(tag_sequence("<a href=\"&quot;><b>\">y</a>"), (std::vector<std::string>{"a", "/a"}));
  EXPECT_EQ(tag_sequence("a &lt;/td> b"), (std::vector<std::string>{}));
}

}  // namespace

}  // namespace lorvik::collector
