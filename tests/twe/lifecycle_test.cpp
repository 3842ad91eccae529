// The exported calls of libLorvikTWE: start-up, shut-down and results at the boundary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "LorvikTWE.h"
#include "test_support.h"

namespace lorvik::twe {

namespace {

// Runs the test in a fresh folder (the library reads ./dict/), going back afterwards.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
  }
  void TearDown() override {
    Lorvik_TWE_Exit();
    std::filesystem::current_path(previous_);
  }
  void build_dictionary() { ASSERT_EQ(build_tiny_dictionary(folder_.path() / "dict"), 0); }
  bool init() {
    testing::internal::CaptureStdout();
    const bool ok = Lorvik_TWE_Init();
    testing::internal::GetCapturedStdout();
    return ok;
  }

  TempDir folder_;
  std::filesystem::path previous_;
};

bool all_zero(const KeywordRecord* records, int count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(records);
  for (size_t i = 0; i < sizeof(KeywordRecord) * static_cast<size_t>(count); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

}  // namespace

TEST_F(LibraryTest, CallsBeforeInitGiveNothing) {
  int n = 42;
  EXPECT_EQ(Lorvik_TWE_Perform("abc", 5, &n), nullptr);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(Lorvik_TWE_Finger("abc"), 0);
  Lorvik_TWE_Free(nullptr);
  Lorvik_TWE_Exit();  // nothing to do, no harm
}

TEST_F(LibraryTest, InitFailsWithoutADictionary) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(init());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't open the file: ./dict/chngbk.dct\nLoad dictionary failed.\n");
  int n = 42;
  EXPECT_EQ(Lorvik_TWE_Perform("abc", 5, &n), nullptr);
}

TEST_F(LibraryTest, InitFailsOnATruncatedDictionary) {
  build_dictionary();
  const auto path = folder_.path() / "dict" / "chngbk.dct";
  const std::string whole = read_file(path);
  write_file(path, whole.substr(0, whole.size() - 1));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(init());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Dictionary read error: ./dict/chngbk.dct\nLoad dictionary failed.\n");
}

TEST_F(LibraryTest, SecondInitChangesNothing) {
  build_dictionary();
  ASSERT_TRUE(init());
  std::filesystem::remove_all(folder_.path() / "dict");
  EXPECT_TRUE(init());  // nothing is read again
  int n = 0;
  const std::string text = to_gbk("北京上海北京");
  KeywordRecord* records = Lorvik_TWE_Perform(text.c_str(), 5, &n);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(n, 2);
  Lorvik_TWE_Free(records);
}

TEST_F(LibraryTest, EmptyTextGivesAZeroFilledArray) {
  build_dictionary();
  ASSERT_TRUE(init());
  int n = 42;
  KeywordRecord* records = Lorvik_TWE_Perform("", 6, &n);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(all_zero(records, 6));
  Lorvik_TWE_Free(records);
  EXPECT_EQ(Lorvik_TWE_Perform(nullptr, 6, &n), nullptr);
}

TEST_F(LibraryTest, CountThreeOfSevenGivesTheThreeBest) {
  build_dictionary();
  ASSERT_TRUE(init());
  const std::string text = to_gbk("经济发展科技创新市场北京上海经济科技北京北京");
  int all = 0;
  KeywordRecord* ten = Lorvik_TWE_Perform(text.c_str(), 10, &all);
  ASSERT_NE(ten, nullptr);
  ASSERT_EQ(all, 7);
  int n = 0;
  KeywordRecord* three = Lorvik_TWE_Perform(text.c_str(), 3, &n);
  ASSERT_NE(three, nullptr);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(three[i].text, ten[i].text);
    EXPECT_EQ(three[i].weight, ten[i].weight);
    EXPECT_EQ(three[i].occurrences, ten[i].occurrences);
    EXPECT_EQ(three[i].padding, 0);
  }
  EXPECT_STREQ(three[0].text, to_gbk("北京").c_str());
  EXPECT_EQ(three[0].weight, 1.0);
  EXPECT_EQ(three[0].occurrences, 3);
  EXPECT_TRUE(all_zero(ten + 7, 3));
  EXPECT_EQ(Lorvik_TWE_Finger(text.c_str()), Lorvik_TWE_Finger2(ten, all));
  Lorvik_TWE_Free(ten);
  Lorvik_TWE_Free(three);
}

TEST_F(LibraryTest, ExitAllowsAFreshStart) {
  build_dictionary();
  ASSERT_TRUE(init());
  Lorvik_TWE_Exit();
  int n = 42;
  EXPECT_EQ(Lorvik_TWE_Perform("abc", 5, &n), nullptr);
  EXPECT_EQ(Lorvik_TWE_Finger("abc"), 0);
  ASSERT_TRUE(init());
  KeywordRecord* records = Lorvik_TWE_Perform("abc", 5, &n);
  EXPECT_NE(records, nullptr);
  EXPECT_EQ(n, 0);
  Lorvik_TWE_Free(records);
}

}  // namespace lorvik::twe
