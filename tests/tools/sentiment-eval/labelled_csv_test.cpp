/*
 * Feeds CSV text to parse_labelled_csv and checks the records, their line numbers and the error
 * messages. The parser works on a string in memory, so no files are needed. Good input must give
 * each label and text in order, and bad input must return false with a message that begins with
 * the line at fault.
 */
#include "labelled_csv.h"

#include <gtest/gtest.h>

namespace lorvik::sentiment_eval {
namespace {

// what only names the case in failure messages; content is the whole CSV text.
struct GoodCase {
  const char* what;
  std::string content;
  std::vector<std::pair<int, std::string>> records;  // label, text
};

TEST(LabelledCsv, ReadsRecordsAsSpreadsheetsWriteThem) {
  const std::vector<GoodCase> cases = {
      {"head line passed over", "label,review\n1,好\n0,差\n", {{1, "好"}, {0, "差"}}},
      {"no head line", "0,差\n", {{0, "差"}}},
      {"quoted text with commas and doubled quotes",
       "label,review\n1,\"a,b \"\"c\"\"\"\n",
       {{1, "a,b \"c\""}}},
      {"line break inside quotes", "1,\"one\ntwo\"\n0,x\n", {{1, "one\ntwo"}, {0, "x"}}},
      {"Windows line ends and byte-order mark", "\xEF\xBB\xBFlabel,review\r\n1,好\r\n", {{1, "好"}}},
      {"unquoted commas kept in the text", "0,a,b,,c\n", {{0, "a,b,,c"}}},
      {"empty lines and no final line end", "1,a\n\n0,b", {{1, "a"}, {0, "b"}}},
      {"empty text", "1,\n", {{1, ""}}},
  };
  for (const GoodCase& c : cases) {
    std::vector<LabelledText> out;
    std::string error;
    ASSERT_TRUE(parse_labelled_csv(c.content, out, error)) << c.what << ": " << error;
    // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
    // out.
    ASSERT_EQ(out.size(), c.records.size()) << c.what;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].label, c.records[i].first) << c.what;
      EXPECT_EQ(out[i].text, c.records[i].second) << c.what;
    }
  }
}

TEST(LabelledCsv, RecordsKnowTheLineTheyStartOn) {
  std::vector<LabelledText> out;
  std::string error;
  ASSERT_TRUE(parse_labelled_csv("label,review\n1,\"a\nb\"\n0,c\n", out, error));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].line, 2);
  EXPECT_EQ(out[1].line, 4);
}

TEST(LabelledCsv, BadInputNamesTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"label,review\n1,a\n2,b\n", "line 3: label \"2\" is not 0 or 1"},
      {"1,a\nyes,b\n", "line 2: label \"yes\" is not 0 or 1"},
      {"1,a\n0\n", "line 2: no text after the label"},
      {"1,a\n0,\"open\n", "line 2: a quoted field is not closed"},
  };
  for (const auto& [content, message] : cases) {
    std::vector<LabelledText> out;
    std::string error;
    EXPECT_FALSE(parse_labelled_csv(content, out, error)) << content;
    EXPECT_EQ(error, message) << content;
  }
}

}  // namespace
}  // namespace lorvik::sentiment_eval
