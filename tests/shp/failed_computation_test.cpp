// A main-text or title computation that runs out of memory leaves nothing half-done behind:
// the exports report the failure, and the next request computes what a fresh handle computes.
#include <gtest/gtest.h>

#include <string>

#include "LorvikSHP.h"
#include "fault_injection.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

// A date at the very top of the page and another in the first paragraph of the article:
// the article's date is the publish time, the top one wins only when the main text is
// taken to be absent.
std::string page_with_two_dates() {
  std::string page = "<html><head><title>t</title></head><body><p><a href=\"/0\">2001-02-03 04:05</a></p>";
  for (int i = 1; i < 10; ++i) page += "<p><a href=\"/" + std::to_string(i) + "\">menu entry</a></p>";
  page += "<p>Published 2010-12-25 10:30, " + to_gbk("正文段落，") + std::string(250, 'x') + "</p>";
  for (int i = 0; i < 4; ++i) page += "<p>" + to_gbk("正文段落，") + std::string(250, 'y') + "</p>";
  return page + "</body></html>";
}

class Handle {
 public:
  explicit Handle(const std::string& page)
      : handle_(Lorvik_SHP_Create(page.data(), static_cast<int32_t>(page.size()), nullptr)) {}
  ~Handle() { Lorvik_SHP_Destroy(handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  void* get() const { return handle_; }

 private:
  void* handle_;
};

struct Answers {
  unsigned char textResult = 0;
  std::string text;
  unsigned char timeResult = 0;
  int32_t seconds = -1;
};

Answers ask_text_then_time(void* handle) {
  Answers answers;
  char* text = nullptr;
  answers.textResult = Lorvik_SHP_GetMainText(handle, &text);
  if (text != nullptr) answers.text = text;
  Lorvik_SHP_Free(handle, &text);
  answers.timeResult = Lorvik_SHP_GetPublishTime(handle, &answers.seconds);
  return answers;
}

class FailedComputation : public testing::Test {
 protected:
  void SetUp() override {
    expected_ = ask_text_then_time(Handle(page_with_two_dates()).get());
    ASSERT_EQ(expected_.timeResult, 1);
    ASSERT_NE(expected_.seconds, 0);
    ASSERT_NE(expected_.text.find("Published"), std::string::npos);
  }
  void TearDown() override { fail_computations(0); }

  Answers expected_;
};

TEST_F(FailedComputation, PublishTimeAfterAFailedMainTextIsTheTimeOfAFreshHandle) {
  Handle handle(page_with_two_dates());
  fail_computations(1);
  char* text = nullptr;
  EXPECT_EQ(Lorvik_SHP_GetMainText(handle.get(), &text), 0);
  EXPECT_EQ(text, nullptr);

  int32_t seconds = -1;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), &seconds), 1);
  EXPECT_EQ(seconds, expected_.seconds);
  const Answers again = ask_text_then_time(handle.get());
  EXPECT_EQ(again.textResult, 1);
  EXPECT_EQ(again.text, expected_.text);
  EXPECT_EQ(again.seconds, expected_.seconds);
}

TEST_F(FailedComputation, FailureInsideThePublishTimeIsReportedAndNotRemembered) {
  Handle handle(page_with_two_dates());
  fail_computations(1);
  int32_t seconds = -1;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), &seconds), 0);
  EXPECT_EQ(seconds, 0);

  seconds = -1;
  EXPECT_EQ(Lorvik_SHP_GetPublishTime(handle.get(), &seconds), 1);
  EXPECT_EQ(seconds, expected_.seconds);
  char* text = nullptr;
  ASSERT_EQ(Lorvik_SHP_GetMainText(handle.get(), &text), 1);
  EXPECT_EQ(std::string(text), expected_.text);
  Lorvik_SHP_Free(handle.get(), &text);
}

std::string title_of(void* handle, unsigned char& result) {
  char* text = nullptr;
  result = Lorvik_SHP_GetTitle(handle, nullptr, &text);
  std::string copy = text != nullptr ? text : "(null)";
  Lorvik_SHP_Free(handle, &text);
  return copy;
}

TEST(FailedTitle, IsReportedAndTheNextRequestGivesTheTitleOfAFreshHandle) {
  // The title element comes first; the heading after it is long enough to replace it.
  const std::string page =
      "<html><head><title>Title element</title></head><body><h1>The heading of the article</h1>"
      "<p>Body text, long enough.</p></body></html>";
  unsigned char result = 0;
  const std::string expected = title_of(Handle(page).get(), result);
  ASSERT_EQ(result, 1);
  ASSERT_EQ(expected, "The heading of the article");

  Handle handle(page);
  fail_computations(1);
  EXPECT_EQ(title_of(handle.get(), result), "(null)");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(title_of(handle.get(), result), expected);
  EXPECT_EQ(result, 1);
  fail_computations(0);
}

}  // namespace
}  // namespace lorvik::shp
