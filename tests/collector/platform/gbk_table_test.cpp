#include "platform/gbk_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/encoding.h"

namespace lorvik::platform {
namespace {

// The system converter's own answer for one code, or nothing when it refuses the code.
bool converter_answer(iconv_t cd, const std::string& code, std::string& utf8) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(code.data());
  std::size_t inLeft = code.size();
  char buffer[16];
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  utf8.assign(buffer, sizeof buffer - outLeft);
  return true;
}

TEST(GbkTable, EveryCodeGivesWhatTheConverterGivesAndRefusedCodesAreLeftToIt) {
  iconv_t cd = iconv_open("UTF-8", "CP936");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "the system has no CP936 converter";
  int converted = 0, refused = 0;
  std::string expected, got;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFF; ++trail) {
      std::string code(1, static_cast<char>(lead));
      if (lead != 0x80 && lead != 0xFF) code += static_cast<char>(trail);
      got = "a";
      if (converter_answer(cd, code, expected)) {
        ASSERT_TRUE(append_gbk_as_utf8("CP936", code + "b", got)) << std::hex << lead << ' ' << trail;
        ASSERT_EQ(got, "a" + expected + "b") << std::hex << lead << ' ' << trail;
        ++converted;
      } else {
        EXPECT_FALSE(append_gbk_as_utf8("CP936", code + "b", got)) << std::hex << lead << ' ' << trail;
        EXPECT_EQ(got, "a") << "a refused code leaves the output as it was";
        ++refused;
      }
      if (code.size() == 1) break;
    }
  }
  iconv_close(cd);
  EXPECT_GT(converted, 21000);  // GBK's characters are all there
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(append_gbk_as_utf8("BIG5", "a", got)) << "the table answers only for the charset it holds";
}

TEST(GbkTable, MalformedGbkTakesTheConvertersPath) {
  // A byte that starts no character, a lead byte at the end and one before an ASCII byte.
  EXPECT_EQ(gbk_to_utf8("ab\xFF"
                        "cd"),
            "ab?cd");
  EXPECT_EQ(gbk_to_utf8("\xD6\xD0\xB0"), "中?");
  EXPECT_EQ(gbk_to_utf8("\xB0 x\xD6\xD0"), "? x中");
  std::string out;
  EXPECT_FALSE(convert_charset("GBK", "UTF-8", "ab\xFF", out));
  EXPECT_EQ(out, "ab");
  EXPECT_TRUE(convert_charset("GBK", "UTF-8", "\xD6\xD0\x80", out));
  EXPECT_EQ(out, "中€");
}

}  // namespace
}  // namespace lorvik::platform
