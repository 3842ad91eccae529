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
  // titles are whole posts), the absolute link and the time as read (canonical, in China
  // Standard Time at the fixed clock; empty where the page states none).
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

// China Standard Time for the life of the object.
class ChinaTime {
 public:
  ChinaTime() {
    const char* old = std::getenv("TZ");
    if (old) previous_ = old;
    hadZone_ = old != nullptr;
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  ~ChinaTime() {
    if (hadZone_)
      setenv("TZ", previous_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string previous_;
  bool hadZone_ = false;
};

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

  const ChinaTime chinaTime;  // relative texts count back from the fixed clock in local time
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
     "http://video.sina.com.cn/p/news/o/doc/2017-05-28/084266334859.html?opsubject_id=top3",
     "2025-06-01 19:31:00", "500彩票斥资5600万美元收购北欧博彩平台",
     "http://it.sohu.com/20170527/n494718691.shtml", "2017-05-27 14:20:00"},
    {"baidu_web/001.html", 30, 6, "number的缩写。_百度知道",
     "http://www.baidu.com/"
     "link?url=9kiJ_-d4puaCg1C4ixbSa_Y-aVusSb1X-tXhsJqhU0SGapW5s2uZ9MeAV-P7lven_IfeGTS9cUMJpyPB0rcdFq",
     "2011-06-03 00:00:00", "number是什么意思_英语在线翻译_numbe",
     "http://www.baidu.com/link?url=tHgei54r71xGRQqhHFVsXr1jd1OWTDRWAVylafCr29zDn2QCotnbFAdss_rRIdLS",
     "2008-03-10 00:00:00"},
    {"baidu_web/002.html", 30, 10, "Applications",
     "http://www.baidu.com/"
     "link?url=SMzQRszabNb9YTIU2EOcCFgPpo5kqgh3mBI5IUu7idDDz5ySZogoae6OxIWPurDWNsmzjrt3j6uNa0rhGfOwEK",
     "2014-01-07 00:00:00", "Kovrigina",
     "http://www.baidu.com/"
     "link?url=kBwR52kwmphBZhFOSXmn9eoZ5870QbVNj5v2dwdNGpZK5UeC4NlTl1Gp6xcvpi6PH-wm0YrfoBPJE8NppaRZ5a",
     "2014-12-23 00:00:00"},
    {"baidu_web/003.html", 30, 9, "德语文摘(犯罪,惊悚,悬疑,动作):Besser",
     "http://www.baidu.com/"
     "link?url=7Ax5j_olBu_q3FzzMnyx1eFRFV3XyNPmJyNLsVacR3nslYEs6QpcWA7qBiKdBc8uu0TeW9DHIvnfSKLfgUtOG_",
     "2012-02-24 00:00:00", "alrahman",
     "http://www.baidu.com/"
     "link?url=RY2qShArggpxEkafZxrwR5zNpHCCT0Z6mc_iSiYBX0xaRuncN8wHmeZAtf4VRPPUakfyb6ZQxDCbLdBjvuNRjq",
     "2015-01-02 00:00:00"},
    {"baidu_web/004.html", 31, 8, "第1集-儿童-高清正版视频–爱奇艺",
     "http://www.baidu.com/link?url=SuXuJ-6oWR2wQ2GE53QsOGuKSZkQfWe33lAf57OqukWRa9hpR9vqkQp5bkxvamy3",
     "2017-03-08 00:00:00", "01—电视剧—视频高清在线观看-优酷",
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
     "https://www.sogou.com/link?url=DSOYnZeCC_oG3-bZJ8IC2H7IiwFyEUfQ", "2025-05-31 20:00:00",
     "图片：美女走光图（18岁以下慎入...）-北京搜",
     "https://www.sogou.com/link?url=NdaMVEDuTuXH1Q6QixJ_9XkljpqnGn6pUNM5wqg95vFfFS38H2RCqh_oOpYrWAxL",
     "2004-07-06 00:00:00"},
    {"sogou_web/002.html", 11, 5, "School",
     "https://www.sogou.com/link?url=DSOYnZeCC_qhpUonF0to4ZtpahGt-ISUCtAB2_K0FiJ-2gulTiFO-PlSggK6covK",
     "2019-10-29 00:00:00", "Shopping",
     "https://www.sogou.com/"
     "link?url=DSOYnZeCC_ofbsAA5tOFhkUXRjg7Dtor2ILV-EQiapredNaXeIMNaFvbi1F0h21Uo0TMa5eJubvU8HAXqJ9d2Q..",
     "2019-10-30 00:00:00"},
    {"sogou_web/003.html", 11, 4, "&gt;&gt;",
     "https://www.sogou.com/link?url=DSOYnZeCC_pcshcLAeeB29P3PAnfmESZ", "2020-05-06 00:00:00",
     "中国网--网上中国",
     "https://www.sogou.com/link?url=DSOYnZeCC_rz88Xns-EirCdQRoztLvNXat2Syev1_Syt5pUc3zy0dg..",
     "2020-05-01 00:00:00"},
    {"sogou_web/006.html", 11, 2, "白酒的香型！",
     "https://www.sogou.com/"
     "link?url=hedJjaC291NGdX4SKwGinCG8wyHdAT-xOnBuE6sRGiLfk2hsURDe6I7h_NeJ-h8qCgKsdBhKkTZ_"
     "Lv337cg08Onx0TLY4JBf",
     "2019-09-27 00:00:00", "中国白酒网-白酒网-白酒新闻-白酒门户",
     "https://www.sogou.com/link?url=DSOYnZeCC_peODWKL4lUvADydjxbYhws", "2025-05-31 20:00:00"},
    {"sogou_web/004.html", 8, 7, "七夕中文网-值得收藏的网络小说阅读网",
     "https://www.sogou.com/link?url=DSOYnZeCC_q7UyeJHufx95s99owrHDKN", "2025-05-31 20:00:00",
     "七夕_中国传统节日_腾讯网",
     "https://www.sogou.com/link?url=DSOYnZeCC_owH6t7M1Rqu5g2d4PB3UUrvB94c2-iahU.", "2021-08-07 00:00:00"},
    {"sogou_web/005.html", 8, 7, "字典_在线新华字典",
     "https://www.sogou.com/link?url=44aejrzSKwVQJPJOVp91EOXD0mlUZJWXbhhp9J6i36M.", "2021-09-16 00:00:00",
     "字典|新华字典|在线字典|汉语字典|查字典",
     "https://www.sogou.com/link?url=MRoBrhLn5VONEceyHvVLN9bCVAviftca32GD08viWW4.", "2021-11-02 00:00:00"},
    {"sogou_web/007.html", 8, 10, "钢管 钢材",
     "https://www.sogou.com/"
     "link?url=hedJjaC291OPtY8kdpsgmmRFzFBIhMTswwVcbCbJGTD26FDhCNBXEMyyUtg79KV3TCaqe2m1WOhsZj-"
     "Ac0F0D0jEyFfcWfdkUByarORUKf4.",
     "", "钢管价格_钢管价格多少钱一吨_今日钢管最新市场价",
     "https://www.sogou.com/"
     "link?url=hedJjaC291NaKtBqz-kys37GLy8T4tReTgym8w2WW8Jw4zhkXQFwKSc36DDwiF2RYw0JEgaKEycAz5opatstMa4to0wa_"
     "Tif",
     "2023-02-06 00:00:00"},
    {"sogou_web/008.html", 8, 8, "周杰伦 中国台湾男歌手、演员、导演",
     "https://www.sogou.com/"
     "link?url=hedJjaC291OPtY8kdpsgmmRFzFBIhMTsAX89QxtMGrFVy6JvJfJZBvCJC-1zdrX6tVvie8f1TskokcTRV-"
     "lzORhfQt7iFCAqN-d6TYhuTOlPG5Ckq84lLLDck-J9wlJ-",
     "", "周杰伦单曲_在线试听_酷我音乐",
     "https://www.sogou.com/link?url=DSOYnZeCC_qfJ0DUsJ_IihimT-2wZwPJGbhWWSlcrjvUDeeC21cU5Q..",
     "2023-10-25 00:00:00"},
    {"sogou_web/009.html", 8, 9, "最新热门香港电影_香港电影大全_第1页-星辰影院",
     "https://www.sogou.com/"
     "link?url=hedJjaC291MpsQBbmWCU_HvPCDHJ1uyoandvuuKb9KLEHHV7cJXCqt0xGel00s5_MgbtujRVlYit5pUc3zy0dg..",
     "2024-05-03 00:00:00", "关于香港的资料_懂视",
     "https://www.sogou.com/link?url=hedJjaC291Oe7iTWPO1fizN7E0XNhMPWL-XPD5vbaWi1HsolBlH1HdM7Xe6uZ5eq",
     "2022-04-03 00:00:00"},
    {"sogou_web/010.html", 8, 9, "Tiki下载_Tiki1.33.17安卓版下载_",
     "https://www.sogou.com/link?url=DSOYnZeCC_qqNtBHfbBtzv1A__-2MlhXqQj6-G41yrydfGhcDk6qDQ..",
     "2025-05-07 00:00:00", "Tiki视频聊天软件下载_Tiki视频聊天安卓官",
     "https://www.sogou.com/link?url=hedJjaC291MLnLJG6MtLnhxQwNT0YJHPgWGBLN1rLcjm46I21ulPwNM7Xe6uZ5eq",
     "2025-05-24 00:00:00"},
    {"sogou_weixin/001.html", 19, 10, "高考有多重要,为什么要重视高考?丨微观点",
     "http://mp.weixin.qq.com/"
     "s?src=3&timestamp=1500052504&ver=1&signature=VqOGyWi-x1lMTuPd2nEa4u9ciwJKaw-qjgY1xwlrGpS15jsRtV-"
     "cBQiBkI5hnDOrSauHm1M-q38W5sSvZ*ipV7qB*2idqmFe*"
     "8bYpIxznUtFGPwLlgvjL36cNwsEM4n6FqSFTs3EMbkwDXF3mfwDo2UBDrOtxHfdhjHj-yT7ocM=",
     "2017-07-01 19:35:51", "高考填志愿,如何选专业?学长学姐有话说",
     "http://mp.weixin.qq.com/"
     "s?src=3&timestamp=1500052504&ver=1&signature=VKcTviz*EQUTVgd7QDpK9xJGEgqGk2boUUFzt9yS*"
     "i5Y1BadFR0HwofBWRaAvaEGqQwLWIiMVQi1T8dGlxkpU6rc59*jiAVQy3TSdtPVqgtODXZ*k8wbbK3UhwCf7sJhhrl8cqnf-O-"
     "JFKYS6wHs1lqnwBBmNn7zHVRpx0tjRFo=",
     "2017-06-28 17:31:02"},
    {"sogou_weixin/002.html", 32, 10, "山东高考指南",
     "http://mp.weixin.qq.com/"
     "profile?src=3&timestamp=1500827209&ver=1&signature=obKkFG3E5PPJ*F76TKT4jP9n0-"
     "G4hKPa3P5WXmedmNnMeQ6RZeB5kQdKDFFDBQN*zRDsBf*w0hghfktuBVxMDg==",
     "2017-07-23 09:38:56", "新东方在线高考辅导",
     "http://mp.weixin.qq.com/"
     "profile?src=3&timestamp=1500827209&ver=1&signature="
     "SwwdWOUyNhse2NAQ2RFGDx78CRRDlSY3xMf5ILmnBohBDj7J0DBzruS5RWPA-Dg3S9L5T6h78aGn9F37VJFxfw==",
     "2017-07-21 19:02:05"},
    {"weibo/001.html", 15, 20, "还有“我不歧视同性恋我只是歧视他们骗婚传播艾滋”",
     "http://weibo.com/1645005104/CotBB7xza", "2015-06-27 13:23:58",
     "医疗机构凭何免责】福建五岁女童输血染艾滋艾滋病，", "http://weibo.com/2359162503/C0Mk1DnrU",
     "2015-06-27 18:56:45"},
    {"weibo/002.html", 15, 20, "颤抖吧！天王#刘德华亲笔信#！今日公映的《#我是",
     "http://weibo.com/1642591402/Cpmry0BBS", "2015-07-03 09:00:16",
     "#刘德华##王俊凯##长城#看见没有！我的偶像年", "http://weibo.com/2873688780/Cphwp7ADj",
     "2015-07-02 20:28:31"},
    {"weibo/003.html", 15, 20, "“《择天记》服化揭秘:鹿晗造型磨俩月布料费四百万",
     "http://weibo.com/2498539155/F2m253d3Q", "2017-05-09 21:53:27", "帅萌的wuli鹿晗~",
     "http://weibo.com/2398446717/F2lZP45fF", "2017-05-09 21:47:53"},
    {"weibo/004.html", 33, 20, "二是谴责卓伟陈羽凡真的很爷们，保护白百何和孩子他",
     "http://weibo.com/2878821573/F2AjiyWfB", "2025-06-01 19:56:00",
     "?，比神马陈羽凡公司发文回应强多了，一个大男人都", "http://weibo.com/1718922271/F2A7pBZsy",
     "2025-06-01 19:27:00"},
    {"weibo/005.html", 35, 20, "“别都看猫得听课啊！”近日，辽河油田实验中学初三",
     "https://weibo.com/2286908003/IEY7vfLUm?refer_flag=1001030103_", "2025-04-25 16:55:00",
     "【最沧桑旁听生！#老师上网课被全家围观#】近日安",
     "https://weibo.com/1618051664/Iyq3im21w?refer_flag=1001030103_", "2025-03-13 15:10:00"},
    {"tieba/001.html", 7, 10, "武汉交互空间科技：富士康10亿加码中国大陆，印度",
     "https://tieba.baidu.com/p/9117888152?pid=150718967291&cid=0#150718967291", "2024-08-05 16:45:00",
     "东南亚，园区【", "https://tieba.baidu.com/p/9071937582?pid=150510120873&cid=0#150510120873",
     "2024-06-30 12:09:00"},
    {"bing_cn/001.html", 34, 6, "Python", "https://www.runoob.com/python/python-tutorial.html", "",
     "python详细安装教程", "https://zhuanlan.zhihu.com/p/104502997", ""},
    {"bing_cn/002.html", 34, 2, "华北电力大学电气与电子工程学院",
     "https://electric.ncepu.edu.cn/zsgz/bsyjszs/432f27cc7246428387d6078081e03515.htm", "2025-05-26 20:00:00",
     "电力工程系", "https://ee.ncepu.edu.cn/tzgg3/5dc576828d194f908464095b91011721.htm",
     "2025-05-26 20:00:00"},
};

INSTANTIATE_TEST_SUITE_P(ShippedRules, RecordedPageTest, ::testing::ValuesIn(kRecordedPages));

}  // namespace

}  // namespace lorvik::collector
