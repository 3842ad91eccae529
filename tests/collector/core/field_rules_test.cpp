// White space of field values: runs become one blank, none at the ends.
#include <gtest/gtest.h>

#include "core/field_rules.h"
#include "program_folder.h"

namespace lorvik::collector {

namespace {

TEST(FieldRules, WhiteSpaceRunsBecomeOneBlankAndTheEndsLoseTheirs) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"a", "a"},
      {"  a  ", "a"},
      {"a b", "a b"},
      {"a \t\r\n b", "a b"},
      {"\n\nfirst\tsecond\r\nthird  ", "first second third"},
      {"a\vb", "a\vb"},  // only space, tab, CR and LF count as blanks
  };
  for (const Case& c : cases) EXPECT_EQ(collapsed_white_space(c.in), c.out) << "[" << c.in << "]";
  // GBK characters pass whole (no byte of them is a blank).
  EXPECT_EQ(collapsed_white_space(test::gbk("  新闻  标题 ")), test::gbk("新闻 标题"));
}

}  // namespace

}  // namespace lorvik::collector
