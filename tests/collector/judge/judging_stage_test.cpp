#include "judging_fixture.h"
#include "report/report_rows.h"
#include "judge/judging_dictionary.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

const char* const kDictionary =
    "灾难\t-1\n"
    "糟糕\t-0.5\n"
    "优秀\t0.5\n"
    "超强\t3\n"  // outside -1..1: the stage limits the score
    "超弱\t-3\n";

struct MixCase {
  const char* name;
  const char* title;
  const char* mainText;
  double score;
  const char* label;  // at output
};

class ScoreMix : public JudgingTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(ScoreMix, MainTextCountsFor065AndTitleFor035) {
  const MixCase& c = GetParam();
  load_dictionary(kDictionary);
  set_filter("");
  task.searchField = 2;
  add_item(c.title, c.mainText);
  judge();
  const SingleEngineResult& store = task.engineResults[0];
  EXPECT_NEAR(store.scores[0], c.score, 1e-12);
  EXPECT_EQ(utf8(sentiment_label(store.scores[0])), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreMix,
    ::testing::Values(MixCase{"NegativeMainNeutralTitle", "平常的标题", "一场灾难", -0.65, "中性"},
                      MixCase{"NegativeMainAndTitle", "灾难的标题", "一场灾难", -1.0, "负面"},
                      MixCase{"PositiveTitleOnly", "优秀的标题", "正文", 0.175, "正面"},
                      MixCase{"MixedTexts", "优秀", "糟糕", -0.5 * 0.65 + 0.5 * 0.35, "中性"},
                      MixCase{"LimitedAbove", "超强", "超强", 1.0, "正面"},
                      MixCase{"LimitedBelow", "平常", "超弱", -1.0, "负面"},
                      MixCase{"NoWords", "平常", "正文", 0.0, "正面"}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

using JudgeStage = JudgingTest;

TEST_F(JudgeStage, TitleSearchDropsItemsWhoseTitleLacksTheMatchWords) {
  load_dictionary(kDictionary);
  set_filter("目标");
  task.searchField = 1;
  add_item("无关的标题", "正文里有目标");
  add_item("目标在标题", "正文没有");
  judge();
  const SingleEngineResult& store = task.engineResults[0];
  EXPECT_EQ(store.skipFlags[0], 1);
  EXPECT_EQ(store.skipFlags[1], 0);
  EXPECT_EQ(store.labels[1], test::gbk("目标\n"));
}

TEST_F(JudgeStage, FullTextSearchKeepsAMatchInEitherTextAndPrefersTheMainText) {
  load_dictionary(kDictionary);
  set_filter("目标#标题");
  task.searchField = 2;
  add_item("无关的标题", "正文里有目标");
  add_item("无关", "正文没有");
  judge();
  const SingleEngineResult& store = task.engineResults[0];
  EXPECT_EQ(store.skipFlags[0], 0);
  EXPECT_EQ(store.labels[0], test::gbk("目标\n"));
  EXPECT_EQ(store.skipFlags[1], 1);
}

TEST_F(JudgeStage, OneByteMainTextLeavesTheTitleToDecide) {
  load_dictionary(kDictionary);
  set_filter("");
  task.searchField = 2;
  add_item("优秀", " ");  // the blank of a page that was not fetched
  add_item("a", " ");     // title shorter than every word
  judge();
  const SingleEngineResult& store = task.engineResults[0];
  EXPECT_NEAR(store.scores[0], 0.175, 1e-12);
  EXPECT_EQ(store.labels[0], " ");
  EXPECT_EQ(store.skipFlags[1], 1);
}

TEST_F(JudgeStage, MissingDictionarySkipsEveryItemOfATaskWithoutMatchWords) {
  testing::internal::CaptureStdout();
  Load_Judging_Dictionnary(folder.file("absent.txt"), wordDic, prefixDics, 20000, attributes);
  testing::internal::GetCapturedStdout();
  set_filter("");
  for (int searchField : {1, 2}) {
    task = OrigalQueryResult{};
    task.engineResults.resize(1);
    set_filter("");
    task.searchField = searchField;
    add_item("一个足够长的标题", "一段足够长的正文");
    add_item("另一个标题", "另一段正文");
    judge();
    for (int16_t flag : task.engineResults[0].skipFlags) EXPECT_EQ(flag, 1) << "search field " << searchField;
  }
}

TEST_F(JudgeStage, SkippedItemsAndItemsWithoutFieldsAreLeftAlone) {
  load_dictionary(kDictionary);
  set_filter("");
  task.searchField = 2;
  add_item("灾难", "灾难");
  add_item("灾难", "灾难");
  SingleEngineResult& store = task.engineResults[0];
  store.skipFlags[0] = 1;
  store.items[1].clear();
  judge();
  EXPECT_EQ(store.scores[0], 0.0);
  EXPECT_EQ(store.scores[1], 0.0);
  EXPECT_EQ(store.labels[0], "");
  EXPECT_EQ(store.skipFlags[1], 0);
}

TEST_F(JudgeStage, RankWeightFallsWithThePosition) {
  load_dictionary(kDictionary);
  set_filter("");
  task.searchField = 2;
  for (int i = 0; i < 4; ++i) add_item("优秀" + std::to_string(i), "正文");
  judge();
  EXPECT_EQ(task.engineResults[0].ranks, (std::vector<int>{100, 92, 85, 77}));
}

TEST_F(JudgeStage, MainTextBeyond10000BytesIsNotJudged) {
  load_dictionary(kDictionary);
  set_filter("");
  task.searchField = 2;
  add_item("平常", std::string(9998, 'a') + "灾难");  // the word straddles byte 10000
  add_item("平常", std::string(9996, 'a') + "灾难");  // the word ends at byte 10000
  judge();
  EXPECT_EQ(task.engineResults[0].scores[0], 0.0);
  EXPECT_NEAR(task.engineResults[0].scores[1], -0.65, 1e-12);
}

}  // namespace

}  // namespace lorvik::collector
