// The exported calls of libLorvikTWE: start-up, shut-down and results at the boundary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "LorvikTWE.h"
#include "twe_test_support.h"

using twetest::Gbk;

namespace {

// Runs the test in a fresh folder (the library reads ./dict/), going back afterwards.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
  }
  void TearDown() override {
    Lorvik_TWE_Exit();
    std::filesystem::current_path(previous_);
  }
  void BuildDictionary() { ASSERT_EQ(twetest::BuildTinyDictionary(folder_.Path() / "dict"), 0); }
  bool Init() {
    testing::internal::CaptureStdout();
    const bool ok = Lorvik_TWE_Init();
    testing::internal::GetCapturedStdout();
    return ok;
  }

  twetest::TempDir folder_;
  std::filesystem::path previous_;
};

bool AllZero(const KeywordRecord* records, int count) {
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
  EXPECT_FALSE(Init());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't open the file: ./dict/chngbk.dct\nLoad dictionary failed.\n");
  int n = 42;
  EXPECT_EQ(Lorvik_TWE_Perform("abc", 5, &n), nullptr);
}

TEST_F(LibraryTest, InitFailsOnATruncatedDictionary) {
  BuildDictionary();
  const auto path = folder_.Path() / "dict" / "chngbk.dct";
  const std::string whole = twetest::ReadFile(path);
  twetest::WriteFile(path, whole.substr(0, whole.size() - 1));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Init());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Dictionary read error: ./dict/chngbk.dct\nLoad dictionary failed.\n");
}

TEST_F(LibraryTest, SecondInitChangesNothing) {
  BuildDictionary();
  ASSERT_TRUE(Init());
  std::filesystem::remove_all(folder_.Path() / "dict");
  EXPECT_TRUE(Init());  // nothing is read again
  int n = 0;
  const std::string text = Gbk("北京上海北京");
  KeywordRecord* records = Lorvik_TWE_Perform(text.c_str(), 5, &n);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(n, 2);
  Lorvik_TWE_Free(records);
}

TEST_F(LibraryTest, EmptyTextGivesAZeroFilledArray) {
  BuildDictionary();
  ASSERT_TRUE(Init());
  int n = 42;
  KeywordRecord* records = Lorvik_TWE_Perform("", 6, &n);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(AllZero(records, 6));
  Lorvik_TWE_Free(records);
  EXPECT_EQ(Lorvik_TWE_Perform(nullptr, 6, &n), nullptr);
}

TEST_F(LibraryTest, CountThreeOfSevenGivesTheThreeBest) {
  BuildDictionary();
  ASSERT_TRUE(Init());
  const std::string text = Gbk("经济发展科技创新市场北京上海经济科技北京北京");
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
  EXPECT_STREQ(three[0].text, Gbk("北京").c_str());
  EXPECT_EQ(three[0].weight, 1.0);
  EXPECT_EQ(three[0].occurrences, 3);
  EXPECT_TRUE(AllZero(ten + 7, 3));
  EXPECT_EQ(Lorvik_TWE_Finger(text.c_str()), Lorvik_TWE_Finger2(ten, all));
  Lorvik_TWE_Free(ten);
  Lorvik_TWE_Free(three);
}

TEST_F(LibraryTest, ExitAllowsAFreshStart) {
  BuildDictionary();
  ASSERT_TRUE(Init());
  Lorvik_TWE_Exit();
  int n = 42;
  EXPECT_EQ(Lorvik_TWE_Perform("abc", 5, &n), nullptr);
  EXPECT_EQ(Lorvik_TWE_Finger("abc"), 0);
  ASSERT_TRUE(Init());
  KeywordRecord* records = Lorvik_TWE_Perform("abc", 5, &n);
  EXPECT_NE(records, nullptr);
  EXPECT_EQ(n, 0);
  Lorvik_TWE_Free(records);
}

TEST(LibraryExports, ExactlyTheSixFunctionsAreVisible) {
  const std::string command = "nm -D --defined-only " + std::string(TWE_LIBRARY_PATH);
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char address[64], type[8], name[512];
  while (std::fscanf(pipe, "%63s %7s %511s", address, type, name) == 3) symbols.insert(name);
  pclose(pipe);
  EXPECT_EQ(symbols, (std::set<std::string>{"Lorvik_TWE_Init", "Lorvik_TWE_Exit", "Lorvik_TWE_Perform",
                                            "Lorvik_TWE_Free", "Lorvik_TWE_Finger", "Lorvik_TWE_Finger2"}));
}
