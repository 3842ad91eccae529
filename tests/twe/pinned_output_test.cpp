// Pins the keyword library's exact output (keywords, weights to the bit, occurrences, order and
// fingerprint) through the C interface with the real dictionary, so that work on its speed cannot
// change a result. Two tables: hand-written pieces, and pieces of the recorded news pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "fixtures_dir.h"
#include "pinned_news_table.h"
#include "test_support.h"

namespace lorvik::twe {

namespace {

struct PinnedHandPiece {
  const char* name;
  const char* text;  // UTF-8
  int fingerprint;
  std::vector<PinnedKeyword> keywords;
};

// News-style prose written for this test; the expected lists were recorded like the news table.
const std::vector<PinnedHandPiece> kHandPieces = {
    {"economy",
     "市政府今天召开新闻发布会，介绍全市经济运行情况。上半年全市地区生产总值同比增长百分之五点六，"
     "工业生产稳步回升，消费市场持续恢复。发布会上，市统计局负责人表示，下一步将继续扩大有效投资，"
     "支持民营企业发展，稳定就业形势。",
     134489484,
     {
         {"发布会", 0x1p+0, 2},
         {"全市", 0x1.e79bb2981fb3fp-1, 2},
         {"消费市场", 0x1.9fd23485c948bp-1, 1},
         {"统计局", 0x1.993e03073fafap-1, 1},
         {"经济运行", 0x1.8b68ee868b26cp-1, 1},
         {"工业生产", 0x1.893e1e890c258p-1, 1},
         {"民营企业", 0x1.78357cf197d4ap-1, 1},
         {"市政府", 0x1.7830b96d033f1p-1, 1},
         {"生产总值", 0x1.71c6f251d0b81p-1, 1},
         {"上半年", 0x1.4c0852cc3675cp-1, 1},
     }},
    {"rainstorm",
     "受强降雨影响，多条高速公路临时封闭。交通运输部门提醒广大驾驶员注意出行安全，合理安排行程。"
     "气象台预计，未来三天仍有大到暴雨，局部地区可能出现山洪和地质灾害。防汛指挥部已启动四级应急响应。",
     26975109,
     {
         {"大到暴雨", 0x1p+0, 1},
         {"强降雨", 0x1.f8d3e8fa54fefp-1, 1},
         {"地质灾害", 0x1.da5390db9efe2p-1, 1},
         {"防汛", 0x1.ba397e38b032fp-1, 1},
         {"山洪", 0x1.afb9730be2ac6p-1, 1},
         {"合理安排", 0x1.ac098cf14cb05p-1, 1},
         {"气象台", 0x1.ac0810544a142p-1, 1},
         {"局部地区", 0x1.9303a9a2a6fap-1, 1},
         {"驾驶员", 0x1.81e17216b8f95p-1, 1},
         {"行程", 0x1.7c68a0120e885p-1, 1},
     }},
    {"vehicles",
     "2024年第三季度，新能源汽车销量达到120万辆，同比增长35%。业内人士认为，充电设施建设和电池技术"
     "进步是推动新能源汽车普及的关键因素。新能源汽车企业纷纷加大研发投入，EV市场竞争加剧。",
     32838406,
     {
         {"新能源", 0x1p+0, 3},
         {"汽车销量", 0x1.a1df8613ab142p-1, 1},
         {"充电", 0x1.92ea594604546p-1, 1},
         {"关键因素", 0x1.8824fbeee8116p-1, 1},
         {"市场竞争", 0x1.68a5c38eb1104p-1, 1},
         {"普及", 0x1.632b2bfe851c4p-1, 1},
         {"电池", 0x1.60cb552f5a801p-1, 1},
         {"设施", 0x1.4b9643e9ccd5fp-1, 1},
         {"研发", 0x1.40f732f18fcd8p-1, 1},
         {"业内人士", 0x1.40c6d3cc5fc3dp-1, 1},
     }},
    {"renewal",
     "网友热议“城市更新”话题。老城区的城市更新不是大拆大建，新城区的城市更新要留住记忆，"
     "推进城市更新需要居民参与。专家说，城市更新要算长远账；街道干部说，城市更新先问民意；"
     "居民说，城市更新让生活更方便。",
     105851898,
     {
         {"城市更新", 0x1p+0, 7},
         {"新城区", 0x1.6734a1ad59586p-2, 1},
         {"老城区", 0x1.5eac79a0a9bf4p-2, 1},
         {"居民", 0x1.4c20a07a69695p-2, 2},
         {"留住", 0x1.491d0698c9d63p-2, 1},
         {"民意", 0x1.259fd10b51fbcp-2, 1},
         {"记忆", 0x1.2372f1cdb6c2ep-2, 1},
         {"话题", 0x1.190a6b3e250bbp-2, 1},
         {"街道", 0x1.17151130f9d67p-2, 1},
         {"网友", 0x1.1387f4ff08324p-2, 1},
     }},
};

// The library reads ./dict/ of the program folder the build laid out.
class PinnedOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(LORVIK_APP_DIR);
    testing::internal::CaptureStdout();
    const bool ready = Lorvik_TWE_Init();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ready) << "no dictionary in " << LORVIK_APP_DIR << "/dict";
  }
  void TearDown() override {
    Lorvik_TWE_Exit();
    std::filesystem::current_path(previous_);
  }

  // Compares one piece's result with its pinned list; label names the piece in failures.
  static void expect_pinned(const std::string& gbk, int fingerprint,
                            const std::vector<PinnedKeyword>& expected, const std::string& label) {
    int n = -1;
    KeywordRecord* records = Lorvik_TWE_Perform(gbk.c_str(), 10, &n);
    ASSERT_NE(records, nullptr) << label;
    ASSERT_EQ(n, static_cast<int>(expected.size())) << label;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(to_utf8(records[i].text), expected[i].text) << label << " #" << i;
      // Bit for bit: printed as hexadecimal floating point when they differ.
      EXPECT_EQ(std::memcmp(&records[i].weight, &expected[i].weight, sizeof(double)), 0)
          << label << " #" << i << ": " << std::hexfloat << records[i].weight << " vs " << expected[i].weight;
      EXPECT_EQ(records[i].occurrences, expected[i].occurrences) << label << " #" << i;
    }
    EXPECT_EQ(Lorvik_TWE_Finger2(records, n), fingerprint) << label;
    Lorvik_TWE_Free(records);
    EXPECT_EQ(Lorvik_TWE_Finger(gbk.c_str()), fingerprint) << label;
  }

  std::filesystem::path previous_;
};

// The body of a recorded page in GBK, converted the way every test of the suite converts it.
std::string page_body_gbk(const std::string& page) {
  std::ifstream in(lorvik::test::fixtures_subdir("pages") / (page + ".json"));
  if (!in) return {};
  const nlohmann::json json = nlohmann::json::parse(in);
  return to_gbk(json["body"].get<std::string>());
}

}  // namespace

TEST_F(PinnedOutputTest, HandWrittenPiecesKeepTheirKeywords) {
  for (const PinnedHandPiece& piece : kHandPieces) {
    expect_pinned(to_gbk(piece.text), piece.fingerprint, piece.keywords, piece.name);
  }
}

TEST_F(PinnedOutputTest, NewsPiecesKeepTheirKeywords) {
  LORVIK_REQUIRE_FIXTURES("pages");
  for (const PinnedNewsPiece& piece : kPinnedNewsPieces) {
    const std::string label = std::string(piece.page) + "@" + std::to_string(piece.offset);
    const std::string body = page_body_gbk(piece.page);
    ASSERT_LE(piece.offset + piece.length, body.size()) << label << ": the recorded page changed";
    expect_pinned(body.substr(piece.offset, piece.length), piece.fingerprint, piece.keywords, label);
  }
}

}  // namespace lorvik::twe
