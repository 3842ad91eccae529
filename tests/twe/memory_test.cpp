// Memory of one Lorvik_TWE_Perform call on a 1 MB text, against the bound LorvikTWE.h states:
// at most 16 bytes per byte of text plus 4 MB, all of it released when the call returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "LorvikTWE.h"
#include "child_peak_memory.h"
#include "synthetic_text.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LORVIK_TWE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LORVIK_TWE_ASAN 1
#endif

namespace lorvik::twe {

namespace {

constexpr size_t kTextBytes = 1 << 20;
constexpr long long kBytesPerTextByte = 16;
constexpr long long kFixedBytes = 4 << 20;

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef LORVIK_TWE_ASAN
    GTEST_SKIP() << "resident memory is not the library's own under AddressSanitizer";
#endif
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(LORVIK_APP_DIR);
    testing::internal::CaptureStdout();
    const bool ready = Lorvik_TWE_Init();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ready) << "no dictionary in " << LORVIK_APP_DIR << "/dict";
  }
  void TearDown() override {
    Lorvik_TWE_Exit();
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
};

}  // namespace

TEST_F(MemoryTest, OneCallOnAMegabyteStaysWithinTheStatedBound) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"3760 characters: most n-grams occur once", synthetic_chinese_text(kTextBytes, 3760, 1)},
      {"9 characters: n-grams repeat, many phrases", synthetic_chinese_text(kTextBytes, 9, 2)},
  };
  for (const Case& c : cases) {
    int n = -1;
    const long long growth = child_peak_growth([&c, &n] {
      KeywordRecord* records = Lorvik_TWE_Perform(c.text.c_str(), 10, &n);
      if (!records) _exit(3);
      Lorvik_TWE_Free(records);
    });
    ASSERT_GE(growth, 0) << c.name << ": peak memory could not be measured";
    const long long bound = kBytesPerTextByte * static_cast<long long>(c.text.size()) + kFixedBytes;
    EXPECT_LE(growth, bound) << c.name << ": " << growth / 1e6 << " MB for " << c.text.size() / 1e6 << " MB";
    // The call works in the child; the parent's own call on the same text gives keywords.
    KeywordRecord* records = Lorvik_TWE_Perform(c.text.c_str(), 10, &n);
    ASSERT_NE(records, nullptr);
    EXPECT_GT(n, 0) << c.name;
    Lorvik_TWE_Free(records);
  }
}

}  // namespace lorvik::twe
