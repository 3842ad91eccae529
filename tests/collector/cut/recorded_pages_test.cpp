// Cuts the recorded result pages of real engines with the shipped engine rules and checks the
// items against what the pages show. The pages are read where they are recorded; they are not
// part of the repository.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "file_bytes.h"
#include "setup/dofile.h"
#include "setup/engine_loader.h"
#include "collect/page_collection.h"
#include "fixtures_dir.h"
#include "stage_fixtures.h"
#include "platform/encoding.h"
#include "program_folder.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// The recorded result pages, found through the fixtures helper.
std::string recorded_pages_folder() { return (fixtures_dir() / "serp").string() + "/"; }

struct RecordedPage {
  const char* file;
  int engineId;
  int items;
  // UTF-8, of the first and the last item: a piece of the title as the page shows it (microblog
  // titles are whole posts), the link and the time text as cut (white space around it aside).
  const char* firstTitle;
  const char* firstLink;
  const char* firstTime;
  const char* lastTitle;
  const char* lastLink;
  const char* lastTime;
};

std::ostream& operator<<(std::ostream& os, const RecordedPage& page) { return os << page.file; }

// The shipped engine table, loaded by the collector's own loader from the built program folder.
const std::map<int, MemberEngine>& shipped_engines() {
  static const std::map<int, MemberEngine> engines = [] {
    std::map<int, MemberEngine> byId;
    TempProgramFolder folder(true);
    folder.enter();
    dofile("engineruleaes.xml", data_file_key(), "enginerule.xml");
    std::vector<MemberEngine> list;
    const int count = InitializeMemberRuleFromText(list);
    for (int i = 0; i < count; ++i)
      byId[list[static_cast<std::size_t>(i)].engineId] = list[static_cast<std::size_t>(i)];
    folder.leave();
    return byId;
  }();
  return engines;
}

std::string read_file(const std::string& path) { return test::read_bytes(path); }

std::string trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

class RecordedPageTest : public ::testing::TestWithParam<RecordedPage> {};

TEST_P(RecordedPageTest, CutsTheItemsThePageShows) {
  const RecordedPage& expected = GetParam();
  const std::string path = recorded_pages_folder() + expected.file;
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << fixtures_missing_message("serp/" + std::string(expected.file));
  const auto& engines = shipped_engines();
  ASSERT_TRUE(engines.count(expected.engineId)) << "engine " << expected.engineId << " is not shipped";
  const MemberEngine& engine = engines.at(expected.engineId);
  ASSERT_EQ(engine.CHARSET, "utf-8");

  FixedClock clock;
  OrigalQueryResult task = make_task("q", 1000);
  task.collectionPeriod = 2000000000;  // every time inside: this test is about the cutting
  SingleEngineResult& store = task.engineResults[0];
  store.pages.push_back(platform::utf8_to_gbk(read_file(path)));  // as the collect stage stores it
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  cut(task, engine);

  ASSERT_EQ(store.itemCount, expected.items);
  if (expected.items == 0) return;
  const auto& first = store.items[0];
  const auto& last = store.items[static_cast<std::size_t>(store.itemCount - 1)];
  EXPECT_THAT(utf8(first[FIELD_TITLE]), ::testing::HasSubstr(expected.firstTitle));
  EXPECT_EQ(utf8(first[FIELD_LINK]), expected.firstLink);
  EXPECT_EQ(trimmed(utf8(first[FIELD_TIME])), expected.firstTime);
  EXPECT_THAT(utf8(last[FIELD_TITLE]), ::testing::HasSubstr(expected.lastTitle));
  EXPECT_EQ(utf8(last[FIELD_LINK]), expected.lastLink);
  EXPECT_EQ(trimmed(utf8(last[FIELD_TIME])), expected.lastTime);
  for (int i = 0; i < store.itemCount; ++i) {
    const auto& link = store.items[static_cast<std::size_t>(i)][FIELD_LINK];
    EXPECT_FALSE(link.empty() || link.back() == '/') << i;
  }
}

const RecordedPage kRecordedPages[] = {
    {"baidu_news/001.html", 21, 20, "近日,山西太原一彩票店店主刘师傅,帮彩民代买了一",
     "http://video.sina.com.cn/p/news/o/doc/2017-05-28/084266334859.html?opsubject_id=top3", "29分钟前",
     "500彩票斥资5600万美元收购北欧博彩平台", "http://it.sohu.com/20170527/n494718691.shtml",
     "2017年05月27日 14:20"},
    {"baidu_web/001.html", 30, 6, "number的缩写。_百度知道",
     "http://www.baidu.com/"
     "link?url=9kiJ_-d4puaCg1C4ixbSa_Y-aVusSb1X-tXhsJqhU0SGapW5s2uZ9MeAV-P7lven_IfeGTS9cUMJpyPB0rcdFq",
     "2011-06-03", "number是什么意思_英语在线翻译_numbe",
     "http://www.baidu.com/link?url=tHgei54r71xGRQqhHFVsXr1jd1OWTDRWAVylafCr29zDn2QCotnbFAdss_rRIdLS",
     "2008-03-10"},
    {"baidu_web/002.html", 30, 10, "Applications",
     "http://www.baidu.com/"
     "link?url=SMzQRszabNb9YTIU2EOcCFgPpo5kqgh3mBI5IUu7idDDz5ySZogoae6OxIWPurDWNsmzjrt3j6uNa0rhGfOwEK",
     "2014-01-07", "Kovrigina",
     "http://www.baidu.com/"
     "link?url=kBwR52kwmphBZhFOSXmn9eoZ5870QbVNj5v2dwdNGpZK5UeC4NlTl1Gp6xcvpi6PH-wm0YrfoBPJE8NppaRZ5a",
     "2014-12-23"},
    {"baidu_web/003.html", 30, 9, "德语文摘(犯罪,惊悚,悬疑,动作):Besser",
     "http://www.baidu.com/"
     "link?url=7Ax5j_olBu_q3FzzMnyx1eFRFV3XyNPmJyNLsVacR3nslYEs6QpcWA7qBiKdBc8uu0TeW9DHIvnfSKLfgUtOG_",
     "2012-02-24", "alrahman",
     "http://www.baidu.com/"
     "link?url=RY2qShArggpxEkafZxrwR5zNpHCCT0Z6mc_iSiYBX0xaRuncN8wHmeZAtf4VRPPUakfyb6ZQxDCbLdBjvuNRjq",
     "2015-01-02"},
    {"baidu_web/004.html", 31, 8, "第1集-儿童-高清正版视频–爱奇艺",
     "http://www.baidu.com/link?url=SuXuJ-6oWR2wQ2GE53QsOGuKSZkQfWe33lAf57OqukWRa9hpR9vqkQp5bkxvamy3",
     "2017年3月8日", "01—电视剧—视频高清在线观看-优酷",
     "http://www.baidu.com/"
     "link?url=3QPT4MWXX0ZKI7cENHRYXSnG8k5A1b7uL1JzDv9XcPRihwneyiytKGOr4u4w-xo40x-milqMGXaCWi6iI9NbX_",
     ""},
    {"baidu_web/005.html", 12, 9, "IP地址查询_本机IP_我的IP",
     "http://www.baidu.com/link?url=yQhn5M6e255A-jWwG9AZlMlp0N8niKkqNm23z5WoiGq", "",
     "ip查询_ip地址查询_本机ip_我的ip",
     "http://www.baidu.com/link?url=1z9h_iYO8aeABCvxAIv7p8SFUcW5LoxM9YDlzbcq_tK", ""},
    {"baidu_web/006.html", 12, 8, "ip是什么意思-太平洋IT百科",
     "http://www.baidu.com/"
     "link?url="
     "dsSr54Eom4cwnmBpeirB0WDRZ5NOl0aP8kJ4bAsl5SrROFAasqpIKs2sH6igXZB7dcwFSQ7SBF3FxaLfDv5nihowNVjhWDJryHJN71c"
     "Ir0bHQw1h_ZDR0J72gIOd2Y84",
     "", "IPIP.NET_专业精准的IP库服务商_IPI",
     "http://www.baidu.com/link?url=BNjYCqSWFWDEobXwAAbwf75ySB2qGjEX6YQDxD1jSoe", ""},
    {"sogou_web/001.html", 11, 5, "美女网-MEINV.HK-分享各种好看美女图片、",
     "DSOYnZeCC_oG3-bZJ8IC2H7IiwFyEUfQ", "1天前", "图片：美女走光图（18岁以下慎入...）-北京搜",
     "NdaMVEDuTuXH1Q6QixJ_9XkljpqnGn6pUNM5wqg95vFfFS38H2RCqh_oOpYrWAxL", "2004-7-6"},
    {"sogou_web/002.html", 11, 5, "School",
     "DSOYnZeCC_qhpUonF0to4ZtpahGt-ISUCtAB2_K0FiJ-2gulTiFO-PlSggK6covK", "2019-10-29翻译此页", "Shopping",
     "DSOYnZeCC_ofbsAA5tOFhkUXRjg7Dtor2ILV-EQiapredNaXeIMNaFvbi1F0h21Uo0TMa5eJubvU8HAXqJ9d2Q..",
     "2019-10-30翻译此页"},
    {"sogou_web/003.html", 11, 4, "&gt;&gt;", "DSOYnZeCC_pcshcLAeeB29P3PAnfmESZ", "2020-5-6",
     "中国网--网上中国", "DSOYnZeCC_rz88Xns-EirCdQRoztLvNXat2Syev1_Syt5pUc3zy0dg..", "2020-5-1"},
    {"sogou_web/006.html", 11, 2, "白酒的香型！",
     "hedJjaC291NGdX4SKwGinCG8wyHdAT-xOnBuE6sRGiLfk2hsURDe6I7h_NeJ-h8qCgKsdBhKkTZ_Lv337cg08Onx0TLY4JBf",
     "2019-9-27", "中国白酒网-白酒网-白酒新闻-白酒门户", "DSOYnZeCC_peODWKL4lUvADydjxbYhws", "1天前"},
    {"sogou_web/004.html", 8, 7, "七夕中文网-值得收藏的网络小说阅读网", "DSOYnZeCC_q7UyeJHufx95s99owrHDKN",
     "1天前", "七夕_中国传统节日_腾讯网", "DSOYnZeCC_owH6t7M1Rqu5g2d4PB3UUrvB94c2-iahU.", "2021-8-7"},
    {"sogou_web/005.html", 8, 6, "字典_在线新华字典", "44aejrzSKwVQJPJOVp91EOXD0mlUZJWXbhhp9J6i36M.",
     "2021-9-16", "字典|新华字典|在线字典|汉语字典|查字典", "MRoBrhLn5VONEceyHvVLN9bCVAviftca32GD08viWW4.",
     "2021-11-2"},
    {"sogou_web/007.html", 8, 7, "钢管天下提供最新的钢管价格...", "DSOYnZeCC_oY15PwfFD_vQDydjxbYhws",
     "2023-1-26", "钢管价格_钢管价格多少钱一吨_今日钢管最新市场价",
     "hedJjaC291NaKtBqz-kys37GLy8T4tReTgym8w2WW8Jw4zhkXQFwKSc36DDwiF2RYw0JEgaKEycAz5opatstMa4to0wa_Tif",
     "2023-2-6"},
    {"sogou_web/008.html", 8, 1, "周杰伦-哔哩哔哩_Bilibili",
     "hedJjaC291P3w15THhqTnmawQOFbVcR-qceeH3_CyVLxp7AZsyMHQxoFuoNkpFc08gNL5fkBskEoQg7gvcqLj_aQCzYQflUg",
     "1天前", "周杰伦-哔哩哔哩_Bilibili",
     "hedJjaC291P3w15THhqTnmawQOFbVcR-qceeH3_CyVLxp7AZsyMHQxoFuoNkpFc08gNL5fkBskEoQg7gvcqLj_aQCzYQflUg",
     "1天前"},
    {"sogou_web/009.html", 8, 5, "最新热门香港电影_香港电影大全_第1页-星辰影院",
     "hedJjaC291MpsQBbmWCU_HvPCDHJ1uyoandvuuKb9KLEHHV7cJXCqt0xGel00s5_MgbtujRVlYit5pUc3zy0dg..", "2024-5-3",
     "香港特别行政区", "DSOYnZeCC_pHiJgdnHnkn8s19NOtLA4tUht4MInNq10DrYfrwObz-NM7Xe6uZ5eq", "2022-11-26"},
    {"sogou_web/010.html", 8, 1, "Tiki视频聊天软件下载_Tiki视频聊天安卓官",
     "hedJjaC291MLnLJG6MtLnhxQwNT0YJHPgWGBLN1rLcjm46I21ulPwNM7Xe6uZ5eq", "2025-5-24",
     "Tiki视频聊天软件下载_Tiki视频聊天安卓官",
     "hedJjaC291MLnLJG6MtLnhxQwNT0YJHPgWGBLN1rLcjm46I21ulPwNM7Xe6uZ5eq", "2025-5-24"},
    {"sogou_weixin/001.html", 19, 8, "高考有多重要,为什么要重视高考?丨微观点",
     "http://mp.weixin.qq.com/"
     "s?src=3&amp;timestamp=1500052504&amp;ver=1&amp;signature=VqOGyWi-x1lMTuPd2nEa4u9ciwJKaw-"
     "qjgY1xwlrGpS15jsRtV-cBQiBkI5hnDOrSauHm1M-q38W5sSvZ*ipV7qB*2idqmFe*"
     "8bYpIxznUtFGPwLlgvjL36cNwsEM4n6FqSFTs3EMbkwDXF3mfwDo2UBDrOtxHfdhjHj-yT7ocM=",
     "1498908951", "高考填志愿,如何选专业?学长学姐有话说",
     "http://mp.weixin.qq.com/"
     "s?src=3&amp;timestamp=1500052504&amp;ver=1&amp;signature=VKcTviz*EQUTVgd7QDpK9xJGEgqGk2boUUFzt9yS*"
     "i5Y1BadFR0HwofBWRaAvaEGqQwLWIiMVQi1T8dGlxkpU6rc59*jiAVQy3TSdtPVqgtODXZ*k8wbbK3UhwCf7sJhhrl8cqnf-O-"
     "JFKYS6wHs1lqnwBBmNn7zHVRpx0tjRFo=",
     "1498642262"},
    {"sogou_weixin/002.html", 32, 10, "山东高考指南",
     "http://mp.weixin.qq.com/"
     "profile?src=3&amp;timestamp=1500827209&amp;ver=1&amp;signature=obKkFG3E5PPJ*F76TKT4jP9n0-"
     "G4hKPa3P5WXmedmNnMeQ6RZeB5kQdKDFFDBQN*zRDsBf*w0hghfktuBVxMDg==",
     "1500773936", "新东方在线高考辅导",
     "http://mp.weixin.qq.com/"
     "profile?src=3&amp;timestamp=1500827209&amp;ver=1&amp;signature="
     "SwwdWOUyNhse2NAQ2RFGDx78CRRDlSY3xMf5ILmnBohBDj7J0DBzruS5RWPA-Dg3S9L5T6h78aGn9F37VJFxfw==",
     "1500634925"},
    {"weibo/001.html", 15, 20, "还有“我不歧视同性恋我只是歧视他们骗婚传播艾滋”",
     "http://weibo.com/1645005104/CotBB7xza", "1435382638",
     "医疗机构凭何免责】福建五岁女童输血染艾滋艾滋病，", "http://weibo.com/2359162503/C0Mk1DnrU",
     "1435402605"},
    {"weibo/002.html", 15, 20, "颤抖吧！天王#刘德华亲笔信#！今日公映的《#我是",
     "http://weibo.com/1642591402/Cpmry0BBS", "1435885216", "#刘德华##王俊凯##长城#看见没有！我的偶像年",
     "http://weibo.com/2873688780/Cphwp7ADj", "1435840111"},
    {"weibo/003.html", 15, 20, "“《择天记》服化揭秘:鹿晗造型磨俩月布料费四百万",
     "http://weibo.com/2498539155/F2m253d3Q", "1494338007", "帅萌的wuli鹿晗~",
     "http://weibo.com/2398446717/F2lZP45fF", "1494337673"},
    {"weibo/004.html", 33, 20, "二是谴责卓伟陈羽凡真的很爷们，保护白百何和孩子他",
     "http://weibo.com/2878821573/F2AjiyWfB", "4分钟前", "?，比神马陈羽凡公司发文回应强多了，一个大男人都",
     "http://weibo.com/1718922271/F2A7pBZsy", "33分钟前"},
    {"weibo/005.html", 17, 20, "“别都看猫得听课啊！”近日，辽河油田实验中学初三",
     "//weibo.com/2286908003/IEY7vfLUm?refer_flag=1001030103_", "04月25日 16:55",
     "【最沧桑旁听生！#老师上网课被全家围观#】近日安",
     "//weibo.com/1618051664/Iyq3im21w?refer_flag=1001030103_", "03月13日 15:10"},
    {"tieba/001.html", 7, 10, "武汉交互空间科技：富士康10亿加码中国大陆，印度",
     "tieba.baidu.com/p/9117888152?pid=150718967291&amp;cid=0#150718967291", "2024-08-05 16:45",
     "东南亚，园区【", "tieba.baidu.com/p/9071937582?pid=150510120873&amp;cid=0#150510120873",
     "2024-06-30 12:09"},
    {"bing_cn/001.html", 34, 6, "Python", "https://www.runoob.com/python/python-tutorial.html", "",
     "python详细安装教程", "https://zhuanlan.zhihu.com/p/104502997", ""},
    {"bing_cn/002.html", 34, 2, "华北电力大学电气与电子工程学院",
     "https://electric.ncepu.edu.cn/zsgz/bsyjszs/432f27cc7246428387d6078081e03515.htm", "", "电力工程系",
     "https://ee.ncepu.edu.cn/tzgg3/5dc576828d194f908464095b91011721.htm", ""},
};

INSTANTIATE_TEST_SUITE_P(ShippedRules, RecordedPageTest, ::testing::ValuesIn(kRecordedPages));

}  // namespace

}  // namespace lorvik::collector
