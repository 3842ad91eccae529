// Stepping through GBK text: the suite's length rule, with the code of each character.
#include "gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvik::twe {

TEST(GbkText, ReadsCodeAndLengthAtAPosition) {
  struct Case {
    std::string text;
    size_t pos;
    int code;
    int length;
  } cases[] = {
      {"\xB1\xB1", 0, 0xB1B1, 2},               // lead and trail byte
      {"a\xD6\xD0", 1, 0xD6D0, 2},              // after an ASCII byte
      {"\xB1", 0, 0xB1, 1},                     // a lead byte at the end stands alone
      {std::string("\xB1\0a", 3), 0, 0xB1, 1},  // so does a lead byte before a NUL
      {std::string("\0a", 2), 0, 0, 1},
      {"ab", 2, -1, 0},  // at the end
      {"ab", 7, -1, 0},  // past it
  };
  for (const Case& c : cases) {
    const GbkChar ch = read_gbk_char(c.text.data(), c.text.size(), c.pos);
    EXPECT_EQ(ch.code, c.code) << c.pos;
    EXPECT_EQ(ch.length, c.length) << c.pos;
  }
}

TEST(GbkText, AppendsCodesHighByteFirst) {
  std::string out;
  for (int code : {0xD6D0, 0x78, 0xB9FA, 0x80}) append_gbk_code(out, code);
  EXPECT_EQ(out, "\xD6\xD0x\xB9\xFA\x80");
}

}  // namespace lorvik::twe
