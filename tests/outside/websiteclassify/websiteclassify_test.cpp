// Site classifier: suffix matching, link forms, table reading and the shipped GBK table.
// Chinese names are written as GBK byte escapes (the library's text is GBK), with the text in a comment.
#include "platform/filesystem.h"
#include "websiteclassify.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lorvik::websiteclassify {

namespace {

namespace fs = std::filesystem;

const std::string kSina = "\xd0\xc2\xc0\xcb\xcd\xf8";              // 新浪网
const std::string kSinaNews = "\xd0\xc2\xc0\xcb\xd0\xc2\xce\xc5";  // 新浪新闻
const std::string kPeople = "\xc8\xcb\xc3\xf1\xcd\xf8";            // 人民网

struct Answer {
  int found;
  std::string name, category, weight;
};

Answer ask(const std::string& link) {
  Answer a;
  a.name = a.category = a.weight = "stale";
  a.found = websiteanalysis(link, a.name, a.category, a.weight);
  return a;
}

std::string read_file(const fs::path& path) {
  std::string bytes;
  lorvik::platform::read_file(path.string(), bytes);  // the paths here are ASCII
  return bytes;
}

// A table file in a fresh temporary folder, removed with the fixture.
class TableFile {
 public:
  explicit TableFile(const std::string& text) {
    dir_ = fs::temp_directory_path() /
           ("websiteclassify_test_" + std::to_string(getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(dir_);
    std::ofstream(path(), std::ios::binary) << text;
  }
  ~TableFile() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path() const { return (dir_ / "websiteclassify.txt").string(); }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
};

class WebsiteClassify : public ::testing::Test {
 protected:
  void TearDown() override { freewebsiteanalysis(); }
};

const std::string kSmallTable =
    "// test table\n"
    "sina.com.cn\t" +
    kSina +
    "\t2\t9\n"
    "news.sina.com.cn\t" +
    kSinaNews +
    "\t2\t8\n"
    "people.com.cn\t" +
    kPeople + "\t8\t10\n";

TEST_F(WebsiteClassify, LinkFormsAndSuffixMatching) {
  TableFile table(kSmallTable);
  ASSERT_EQ(initwebsiteanalysis(table.path()), 0);

  struct Case {
    const char* link;
    int found;
    std::string name, category, weight;
  };
  const std::vector<Case> cases = {
      // The longest suffix wins over a shorter one that also matches.
      {"http://news.sina.com.cn/c/2012-01-01/1.shtml", 1, kSinaNews, "2", "8"},
      {"http://finance.sina.com.cn/stock/", 1, kSina, "2", "9"},
      {"sina.com.cn", 1, kSina, "2", "9"},
      // Suffixes match whole labels only.
      {"http://xsina.com.cn/", 0, "xsina.com.cn", "0", "0"},
      {"http://ews.sina.com.cn.example.org/", 0, "ews.sina.com.cn.example.org", "0", "0"},
      {"http://com.cn/", 0, "com.cn", "0", "0"},
      // Scheme, case, port, path, query, fragment, user and blanks around the link.
      {"https://NEWS.Sina.COM.cn:8080/a/b?q=1#top", 1, kSinaNews, "2", "8"},
      {"news.sina.com.cn/c/1.shtml", 1, kSinaNews, "2", "8"},
      {"news.sina.com.cn:80", 1, kSinaNews, "2", "8"},
      {"//news.sina.com.cn/x", 1, kSinaNews, "2", "8"},
      {"http://news.sina.com.cn?from=rss", 1, kSinaNews, "2", "8"},
      {"http://news.sina.com.cn./", 1, kSinaNews, "2", "8"},
      {"  http://www.people.com.cn/n/1.html\r\n", 1, kPeople, "8", "10"},
      {"http://user:pass@news.sina.com.cn/", 1, kSinaNews, "2", "8"},
      // A known name before "@" is only the user part: the host decides.
      {"http://sina.com.cn@evil.example/", 0, "evil.example", "0", "0"},
      {"ftp://people.com.cn/file", 1, kPeople, "8", "10"},
      {"http://[::1]:8080/", 0, "[::1]", "0", "0"},
      {"", 0, "", "0", "0"},
      {"http:///path-only", 0, "", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const Answer a = ask(c.link);
    EXPECT_EQ(a.found, c.found);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.category, c.category);
    EXPECT_EQ(a.weight, c.weight);
  }
}

TEST_F(WebsiteClassify, BadLinesAreSkippedAndTheRestIsRead) {
  TableFile table(
      "// commented.example\tname\t1\t1\n"
      "\n"
      "crlf.example\tCRLF\t3\t4\r\n"
      "short.example\tno weight\t3\n"
      "letters.example\tname\tthree\t4\n"
      "long.example\tname\t1234567890\t4\n"
      "\tno host\t1\t1\n"
      "empty-name.example\t\t1\t1\n"
      ".dotted.example.\tDotted\t5\t6\n"
      "dup.example\tFirst\t1\t1\n"
      "dup.example\tSecond\t2\t2\n"
      "extra.example\tExtra\t7\t8\tignored comment\n"
      "last.example\tLast\t9\t10");  // no line end after the last line
  ASSERT_EQ(initwebsiteanalysis(table.path()), 0);

  EXPECT_EQ(ask("commented.example").found, 0);
  EXPECT_EQ(ask("short.example").found, 0);
  EXPECT_EQ(ask("letters.example").found, 0);
  EXPECT_EQ(ask("long.example").found, 0);
  EXPECT_EQ(ask("empty-name.example").found, 0);

  const Answer crlf = ask("crlf.example");
  EXPECT_EQ(crlf.name, "CRLF");
  EXPECT_EQ(crlf.weight, "4");
  EXPECT_EQ(ask("www.dotted.example").name, "Dotted");
  EXPECT_EQ(ask("dup.example").name, "First");
  const Answer extra = ask("extra.example");
  EXPECT_EQ(extra.category, "7");
  EXPECT_EQ(extra.weight, "8");
  EXPECT_EQ(ask("last.example").weight, "10");
}

TEST_F(WebsiteClassify, NamesAreCutToNinetyNineBytesOnCharacterBoundaries) {
  std::string long_name;
  for (int i = 0; i < 60; ++i) long_name += "\xd6\xd0";  // 中, 120 bytes
  TableFile table("long-name.example\t" + long_name + "\t2\t5\n");
  ASSERT_EQ(initwebsiteanalysis(table.path()), 0);

  const Answer known = ask("long-name.example");
  EXPECT_EQ(known.name, long_name.substr(0, 98));  // 49 whole characters, never half of one

  const std::string long_host = std::string(120, 'a') + ".example";
  const Answer unknown = ask("http://" + long_host + "/");
  EXPECT_EQ(unknown.found, 0);
  EXPECT_EQ(unknown.name, long_host.substr(0, 99));
}

TEST_F(WebsiteClassify, MissingTableAndFreeLeaveEveryHostUnknown) {
  TableFile table(kSmallTable);
  ASSERT_EQ(initwebsiteanalysis(table.path()), 0);
  ASSERT_EQ(ask("news.sina.com.cn").found, 1);

  // A failed reload must not leave the old table in use.
  EXPECT_EQ(initwebsiteanalysis(table.path() + ".missing"), -1);
  const Answer after_missing = ask("http://news.sina.com.cn/x");
  EXPECT_EQ(after_missing.found, 0);
  EXPECT_EQ(after_missing.name, "news.sina.com.cn");
  EXPECT_EQ(after_missing.category, "0");
  EXPECT_EQ(after_missing.weight, "0");

  ASSERT_EQ(initwebsiteanalysis(table.path()), 0);
  freewebsiteanalysis();
  EXPECT_EQ(ask("news.sina.com.cn").found, 0);
}

TEST_F(WebsiteClassify, DefaultPathIsTheCurrentFolder) {
  TableFile table(kSmallTable);
  const fs::path before = fs::current_path();
  fs::current_path(fs::path(table.path()).parent_path());
  const int rc = initwebsiteanalysis();
  fs::current_path(before);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(ask("sina.com.cn").name, kSina);
}

// --- the table shipped in the program folder ---

std::string utf8_to_gbk(const std::string& text) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(text.size() * 2 + 16, '\0');
  char* in_ptr = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - out_left);
  return out;
}

std::vector<std::vector<std::string>> data_lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    std::vector<std::string> fields;
    std::istringstream fin(line);
    for (std::string f; std::getline(fin, f, '\t');) fields.push_back(f);
    lines.push_back(fields);
  }
  return lines;
}

const fs::path kShipped = fs::path(LORVIK_APP_DIR) / "websiteclassify.txt";
const fs::path kSource = fs::path(LORVIK_SOURCE_DIR) / "data/websiteclassify/websiteclassify.txt";

TEST_F(WebsiteClassify, ShippedTableIsTheSourceInGbk) {
  ASSERT_TRUE(fs::exists(kShipped)) << kShipped << " is written by the build";
  const std::string expected = utf8_to_gbk(read_file(kSource));
  ASSERT_FALSE(expected.empty()) << "the source table must convert to GBK";
  EXPECT_EQ(read_file(kShipped), expected);
}

TEST_F(WebsiteClassify, EveryShippedEntryAnswersItsOwnName) {
  ASSERT_EQ(initwebsiteanalysis(kShipped.string()), 0);
  const auto lines = data_lines(read_file(kShipped));
  EXPECT_GE(lines.size(), 150u);
  for (const auto& fields : lines) {
    ASSERT_EQ(fields.size(), 4u) << fields.at(0);
    SCOPED_TRACE(fields[0]);
    const Answer a = ask("http://" + fields[0] + "/index.html");
    EXPECT_EQ(a.found, 1);
    EXPECT_EQ(a.name, fields[1]);
    EXPECT_EQ(a.category, fields[2]);
    EXPECT_EQ(a.weight, fields[3]);
  }
}

TEST_F(WebsiteClassify, ShippedTableKnowsTheMajorSites) {
  ASSERT_EQ(initwebsiteanalysis(kShipped.string()), 0);
  struct Case {
    const char* link;
    std::string name, category;
  };
  const std::vector<Case> cases = {
      {"http://weibo.com/1234567/AbCdEf", "\xd0\xc2\xc0\xcb\xce\xa2\xb2\xa9", "1"},  // 新浪微博
      {"http://t.qq.com/p/t/123", "\xcc\xda\xd1\xb6\xce\xa2\xb2\xa9", "1"},          // 腾讯微博
      {"http://news.sina.com.cn/c/2012-01-01/1.shtml", kSinaNews, "2"},
      {"http://www.sina.com.cn/", kSina, "2"},
      {"http://politics.people.com.cn/n/2012/0101/c1001-1.html", kPeople, "8"},
      {"http://tieba.baidu.com/p/123", "\xb0\xd9\xb6\xc8\xcc\xf9\xb0\xc9", "3"},        // 百度贴吧
      {"http://www.baidu.com/s?wd=x", "\xb0\xd9\xb6\xc8", "12"},                        // 百度
      {"http://www.gov.cn/zhengce/", "\xd6\xd0\xb9\xfa\xd5\xfe\xb8\xae\xcd\xf8", "4"},  // 中国政府网
      {"http://www.example.gov.cn/", "\xd5\xfe\xb8\xae\xcd\xf8\xd5\xbe", "4"},          // 政府网站
      {"http://www.xinhuanet.com/politics/1.htm", "\xd0\xc2\xbb\xaa\xcd\xf8", "8"},     // 新华网
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const Answer a = ask(c.link);
    EXPECT_EQ(a.found, 1);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.category, c.category);
  }
}

}  // namespace

}  // namespace lorvik::websiteclassify
