// The six C exports: null handles, short pages, ownership of returned blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "LorvikSHP.h"

namespace lorvik::shp {
namespace {

const std::string kPage =
    "<html><head><title>Export test page</title></head><body>"
    "<p>First paragraph of the article, with a comma.</p><p>Published 2010-12-25 10:30:15</p>"
    "</body></html>";

class Handle {
 public:
  Handle(const char* html, int32_t length, const char* url = nullptr)
      : handle_(Lorvik_SHP_Create(html, length, url)) {}
  explicit Handle(const std::string& page) : Handle(page.data(), static_cast<int32_t>(page.size())) {}
  ~Handle() { Lorvik_SHP_Destroy(handle_); }
  void* get() const { return handle_; }

 private:
  void* handle_;
};

std::string main_text_of(void* handle) {
  char* text = nullptr;
  EXPECT_EQ(Lorvik_SHP_GetMainText(handle, &text), 1);
  std::string copy = text != nullptr ? text : "<null>";
  Lorvik_SHP_Free(handle, &text);
  return copy;
}

std::string title_of(void* handle) {
  char* text = nullptr;
  EXPECT_EQ(Lorvik_SHP_GetTitle(handle, nullptr, &text), 1);
  std::string copy = text != nullptr ? text : "<null>";
  Lorvik_SHP_Free(handle, &text);
  return copy;
}

TEST(Exports, NullHandleReturnsZeroAndWritesNothing) {
  char marker = 0;
  char* text = &marker;
  EXPECT_EQ(Lorvik_SHP_GetMainText(nullptr, &text), 0);
  EXPECT_EQ(text, &marker);
  EXPECT_EQ(Lorvik_SHP_GetTitle(nullptr, nullptr, &text), 0);
  EXPECT_EQ(text, &marker);
  int32_t seconds = 12345;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(nullptr, &seconds), 0);
  EXPECT_EQ(seconds, 12345);
  Lorvik_SHP_Destroy(nullptr);
}

TEST(Exports, NullResultPointerIsRefused) {
  Handle handle(kPage);
  EXPECT_EQ(Lorvik_SHP_GetMainText(handle.get(), nullptr), 0);
  EXPECT_EQ(Lorvik_SHP_GetTitle(handle.get(), nullptr, nullptr), 0);
}

TEST(Exports, NullOrShortPageGivesEmptyResults) {
  struct Input {
    const char* html;
    int32_t length;
  };
  for (const Input& input :
       {Input{nullptr, 0}, Input{nullptr, 100}, Input{"<p>", 3}, Input{"abcdef", -5}, Input{"", 0}}) {
    Handle handle(input.html, input.length);
    ASSERT_NE(handle.get(), nullptr);
    EXPECT_EQ(main_text_of(handle.get()), "") << input.length;
    EXPECT_EQ(title_of(handle.get()), "") << input.length;
    int32_t seconds = -1;
    EXPECT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), &seconds), 1);
    EXPECT_EQ(seconds, 0);
  }
}

TEST(Exports, OnlyTheGivenLengthIsRead) {
  const std::string page = kPage + "<p>Trailing words that are not part of the page</p>";
  Handle handle(page.data(), static_cast<int32_t>(kPage.size()));
  EXPECT_EQ(main_text_of(handle.get()).find("Trailing"), std::string::npos);
}

TEST(Exports, TitleGoesThroughTheThirdArgument) {
  Handle handle(kPage);
  char* second = nullptr;
  char* text = nullptr;
  int junk = 7;
  EXPECT_EQ(Lorvik_SHP_GetTitle(handle.get(), &junk, &text), 1);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Export test page");
  EXPECT_EQ(junk, 7);
  Lorvik_SHP_Free(handle.get(), &text);
  // Passing the result variable's address second changes nothing either.
  EXPECT_EQ(Lorvik_SHP_GetTitle(handle.get(), &second, &text), 1);
  EXPECT_EQ(second, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Export test page");
  Lorvik_SHP_Free(handle.get(), &text);
}

TEST(Exports, FreeTwiceFreesOnce) {
  Handle handle(kPage);
  char* text = nullptr;
  ASSERT_EQ(Lorvik_SHP_GetMainText(handle.get(), &text), 1);
  ASSERT_NE(text, nullptr);
  Lorvik_SHP_Free(handle.get(), &text);
  EXPECT_EQ(text, nullptr);
  Lorvik_SHP_Free(handle.get(), &text);  // sees the null pointer: nothing happens
  EXPECT_EQ(text, nullptr);
  Lorvik_SHP_Free(nullptr, nullptr);
}

TEST(Exports, TwoCallsReturnEqualCopiesInDistinctBlocks) {
  Handle handle(kPage);
  char* first = nullptr;
  char* second = nullptr;
  ASSERT_EQ(Lorvik_SHP_GetMainText(handle.get(), &first), 1);
  ASSERT_EQ(Lorvik_SHP_GetMainText(handle.get(), &second), 1);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first, second);
  EXPECT_NE(std::strstr(first, "First paragraph"), nullptr);
  Lorvik_SHP_Free(handle.get(), &first);
  Lorvik_SHP_Free(handle.get(), &second);
}

TEST(Exports, PublishTime) {
  Handle handle(kPage);
  int32_t seconds = 0;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), nullptr), 0);
  ASSERT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), &seconds), 1);
  std::tm expected{};
  expected.tm_year = 110;
  expected.tm_mon = 11;
  expected.tm_mday = 25;
  expected.tm_hour = 10;
  expected.tm_min = 30;
  expected.tm_sec = 15;
  expected.tm_isdst = 0;
  EXPECT_EQ(seconds, static_cast<int32_t>(std::mktime(&expected)));

  Handle undated(std::string("<html><body><p>No date in this text at all.</p></body></html>"));
  seconds = -1;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(undated.get(), &seconds), 1);
  EXPECT_EQ(seconds, 0);
}

TEST(Exports, AnswersDoNotDependOnTheOrderOfQuestions) {
  Handle timeFirst(kPage);
  Handle textFirst(kPage);
  int32_t a = 0;
  int32_t b = 0;
  Lorvik_SHP_GetPublishTime(timeFirst.get(), &a);
  const std::string textA = main_text_of(timeFirst.get());
  const std::string textB = main_text_of(textFirst.get());
  Lorvik_SHP_GetPublishTime(textFirst.get(), &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(textA, textB);
  EXPECT_EQ(title_of(timeFirst.get()), title_of(textFirst.get()));
}

}  // namespace
}  // namespace lorvik::shp
