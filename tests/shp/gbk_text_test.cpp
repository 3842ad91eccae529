// Searching GBK text by character: a mark is found only where a character starts.
#include <gtest/gtest.h>

#include <string>

#include "gbk_text.h"

namespace lorvik::shp {
namespace {

constexpr uint32_t kComma = 0xA3AC;     // ，
constexpr uint32_t kFullStop = 0xA1A3;  // 。

struct FindCase {
  const char* what;
  std::string text;
  size_t position;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.what; }

class FindFirstCharOf : public testing::TestWithParam<FindCase> {};

TEST_P(FindFirstCharOf, FindsTheMarkWhereACharacterStarts) {
  EXPECT_EQ(find_first_char_of(GetParam().text, {kComma, kFullStop}), GetParam().position) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FindFirstCharOf,
    testing::Values(FindCase{"after ASCII", "ab\xA3\xAC", 2},
                    FindCase{"after a two-byte character", "\xD6\xD0\xA1\xA3", 2},
                    // B0 A3 is one character; the A3 AC that straddles it and the next byte is no comma.
                    FindCase{"bytes of a mark across two characters", "\xB0\xA3\xAC\xA1", std::string::npos},
                    FindCase{"the first of two marks", "x\xA1\xA3\xA3\xAC", 1},
                    // A lead byte before a NUL stands alone, so the mark after the NUL is still found.
                    FindCase{"lead byte before a NUL", std::string("\x95\0\xA3\xAC", 4), 2},
                    FindCase{"lead byte at the end", "abc\xA3", std::string::npos},
                    FindCase{"empty", "", std::string::npos}));

}  // namespace
}  // namespace lorvik::shp
