// Headlines and lead sentences of the recorded news pages, read by page id from the fixtures
// and judged with the program folder's dictionary: plainly negative news must score below 0 and
// plainly positive news above it. The signs were set by reading each text.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "collector_scoring.h"
#include "fixtures_dir.h"
#include "program_folder.h"

namespace lorvik::sentiment_eval {
namespace {

using namespace lorvik::test;

struct Headline {
  const char* page;  // page id in the recorded pages
  int line;          // -1: the page's title, else the non-empty body line with this index
  int sign;          // expected sign of the score
  const char* about;
};

// What each text says, in short, so a failure can be read without the fixtures at hand.
const Headline kHeadlines[] = {
    {"010", 0, -1, "cosmetics advert found to be false advertising"},
    {"010", 2, -1, "regulator: the advert counts as false advertising, a penalty to follow"},
    {"010", 13, -1, "official doubts the complainant's conduct; complaint passed on"},
    {"010", 14, -1, "cosmetics complaints are many"},
    {"013", 3, -1, "entertainer beaten to a pulp"},
    {"013", 4, -1, "entertainer beaten by four or five strangers, taken to hospital"},
    {"013", 7, -1, "two youths suspected of beating a singer taken away by police"},
    {"013", 8, -1, "singer provoked and punched in a shopping mall"},
    {"013", 12, -1, "singer attacked with a bottle; attacker sentenced"},
    {"022", 14, -1, "institute confirms air-cushion shoes harm the feet"},
    {"022", 20, -1, "the cushion's instability raises the risk of sprains"},
    {"022", 25, -1, "celebrity endorsements mislead teenagers"},
    {"040", 4, -1, "villages' filthy surroundings and waste discharge below standard"},
    {"064", 78, -1, "leaders and private investors agree, yet projects stay delayed and obstructed"},
    {"019", 0, 1, "congress opens; warm congratulations"},
    {"019", 2, 1, "the strivers' achievements of recent years"},
    {"019", 4, 1, "confidence in the great cause under firm leadership"},
    {"019", 5, 1, "wishing the congress complete success"},
    {"040", 0, 1, "toilet revolution improves rural living conditions"},
    {"040", 3, 1, "all-round push improves rural living conditions"},
    {"046", 0, 1, "new album meant to leave listeners refreshed and happy"},
    {"055", 2, 1, "tax relief extended to improve the business climate"},
    {"061", 3, 1, "two leaders were good people, modest, on harmonious terms"},
    {"064", 2, 1, "private investment grows faster and more efficiently"},
    {"064", 111, 1, "a fishing village's rise into a town held up as a good example"},
    {"070", -1, 1, "space technology to benefit the people"},
    {"070", 4, 1, "congratulatory letter affirms rich results; workers feel inspired"},
    {"073", -1, 1, "drug supply and prices secured for clinical needs"},
};

std::string text_of(const nlohmann::json& page, int line) {
  if (line < 0) return page.value("title", "");
  std::istringstream body(page.value("body", ""));
  int index = 0;
  for (std::string text; std::getline(body, text);) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (index++ == line) return text;
  }
  return {};
}

TEST(NewsHeadlines, PlainlyNegativeNewsScoresBelowZeroAndPositiveAbove) {
  LORVIK_REQUIRE_FIXTURES("pages");
  CollectorScorer scorer;
  std::string error;
  ASSERT_TRUE(scorer.load(built_program_folder() + "/catetorydicaes.txt", true, error)) << error;

  std::vector<std::string> texts;
  for (const Headline& h : kHeadlines) {
    std::ifstream in(lorvik::test::fixtures_subdir("pages") / (std::string(h.page) + ".json"));
    ASSERT_TRUE(in) << "page " << h.page;
    const nlohmann::json page = nlohmann::json::parse(in);
    texts.push_back(text_of(page, h.line));
    ASSERT_GE(texts.back().size(), 12u) << "page " << h.page << " line " << h.line << " (" << h.about << ")";
  }
  const std::vector<double> scores = scorer.score(texts);
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const Headline& h = kHeadlines[i];
    EXPECT_TRUE(h.sign < 0 ? scores[i] < 0.0 : scores[i] > 0.0)
        << "page " << h.page << " line " << h.line << " (" << h.about << "): score " << scores[i] << "\n"
        << texts[i];
  }
}

}  // namespace
}  // namespace lorvik::sentiment_eval
