// White space of field values: runs become one blank, none at the ends; the cleaning of a value
// agrees with its steps done one after another.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/field_rules.h"
#include "program_folder.h"
#include "util/string_helpers.h"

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

// The cleaning as its steps read one by one: attribute tail, tags, the two entities (removals
// cascade), white space.
std::string cleaned_step_by_step(std::string_view raw) {
  const std::string text = HtmToTxt(without_attribute_tail(raw));
  return collapsed_white_space(
      nli_replace_with_string(nli_replace_with_string(text, "&nbsp;", ""), "&quot;", ""));
}

TEST(FieldRules, CleaningAgreesWithItsStepsOnRandomValues) {
  // Pieces that meet at every kind of boundary: tags, unclosed tags, quotes of an attribute tail,
  // white space, entities whole and in parts, GBK characters (one with trail byte '<').
  const std::vector<std::string> pieces = {
      "<",  ">", "<b>",      "</a>",     "\">",    "'>",   " ",        "\t",       "\n",
      "\r", "a", "Z9",       "&",        "&nbsp;", "&nb",  "sp;",      "&quot;",   "\"",
      "'",  "=", "\xD6\xD0", "\xB1\xEA", "\x81<",  "\x81", "\xA1\xA1", "x=\"1\" >"};
  std::mt19937 rng(2026);
  for (int round = 0; round < 20000; ++round) {
    std::string raw;
    const int count = static_cast<int>(rng() % 24);
    for (int k = 0; k < count; ++k) raw += pieces[rng() % pieces.size()];
    ASSERT_EQ(clean_field_value(raw), cleaned_step_by_step(raw)) << ::testing::PrintToString(raw);
  }
  // The shapes cut pages give: no entity (one pass) and with one (the steps).
  EXPECT_EQ(clean_field_value(" \">\n <em>\xD6\xD0</em>\t\xCE\xC4 <b>x</b> "), "\xD6\xD0 \xCE\xC4 x");
  EXPECT_EQ(clean_field_value("a&nb&nbsp;sp;b <i>c"), "ab c");
}

}  // namespace

}  // namespace lorvik::collector
