/*
 * Checks the conversions between UTF-8, GBK and UTF-16, the host taken from a URL, and the
 * conversion of a whole XML file. The strict functions report a fault with -1 and leave the
 * converted start in the output, while utf8togb2312 returns a full text with "?" in place of what
 * it cannot convert. Names that say gb2312 are held to the same GBK bytes as u2g.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "util/url_host.h"
#include "program_folder.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// 朱镕基 陶喆 (镕 and 喆 are outside GB2312), an emoji, ASCII; GBK bytes written out.
const std::string kUtf8 = "朱镕基 陶喆 😀 ok";
const std::string kGbk = "\xD6\xEC\xE9\x46\xBB\xF9 \xCC\xD5\x86\xB4 ? ok";

TEST(TextEncodings, Utf8ToGbkAndBackKeepCharactersOutsideGb2312) {
  std::string out;
  EXPECT_EQ(u2g(kUtf8, out), 0);
  EXPECT_EQ(out, kGbk);
  EXPECT_EQ(utf8togb2312(kUtf8), kGbk);
  EXPECT_EQ(code_convert("utf-8", "gb2312", kUtf8, out), 0);
  EXPECT_EQ(out, kGbk);

  EXPECT_EQ(g2u(kGbk, out), 0);
  EXPECT_EQ(out, "朱镕基 陶喆 ? ok");  // the emoji had no GBK form
}

TEST(TextEncodings, OutputIsCutToItsSize) {
  std::string out;
  // The limit counts bytes, not characters: 3 keeps the first two-byte character and half of the
  // second, and the result is still 0.
  EXPECT_EQ(u2g("中文abc", out, 3), 0);
  EXPECT_EQ(out, "\xD6\xD0\xCE");
}

TEST(TextEncodings, MalformedInput) {
  std::string out;
  // Strict conversions fail but keep what came before the fault.
  EXPECT_EQ(u2g("ab\xFF\xFE"
                "cd",
                out),
            -1);
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(g2u("\xD6\xD0\xFF", out), -1);
  EXPECT_EQ(out, "中");
  EXPECT_EQ(code_convert("no-such-charset", "GBK", "x", out), -1);
  // A whole page is converted anyway: malformed bytes become "?".
  EXPECT_EQ(utf8togb2312("ab\xFF"
                         "c\xE4\xB8"),
            "ab?c??");
  EXPECT_EQ(utf8togb2312(""), "");
}

TEST(TextEncodings, Utf16CodeUnitsHighByteFirst) {
  std::string out;
  EXPECT_EQ(code_convert("utf-16", "gb2312", std::string("\x95\x55", 2), out), 0);  // U+9555 镕
  EXPECT_EQ(out, "\xE9\x46");
}

TEST(TextEncodings, UrlDomain) {
  struct Case {
    const char* url;
    const char* host;
  } cases[] = {
      {"http://news.example.cn/a/b.html", "news.example.cn"},
      {"news.example.cn", "news.example.cn"},
      {"http://http://x.cn/", "x.cn"},
      {"http://someone.blog.sina.com.cn/s/1.html", "blog.sina.com.cn"},
      {"a.blog.b.blog.c/x", "blog.b.blog.c"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUrlDomain(c.url), c.host) << c.url;
  EXPECT_EQ(GetUrlDomain(std::string(1500, 'h')).size(), 999u);
}

TEST(TextEncodings, FileConversionReplacesTheFirstLine) {
  TempProgramFolder folder;
  // The line break after the declaration goes with it, so <a> follows the new declaration
  // directly; later line breaks stay.
  folder.write("in.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>朱镕基</a>\n<b>x</b>\n");
  fileutf8togb2312(folder.file("in.xml"), folder.file("out.xml"));
  EXPECT_EQ(folder.read("out.xml"),
            "<?xml version=\"1.0\" standalone=\"yes\"?><a>\xD6\xEC\xE9\x46\xBB\xF9</a>\n<b>x</b>\n");
}

TEST(TextEncodingsDeathTest, MissingInputFileEndsWithItsMessageAndCodeOne) {
  TempProgramFolder folder;
  const std::string missing = folder.file("missing.xml");
  // The statement runs in a child process, so redirecting its streams leaves the test program's
  // own alone. With stdin on /dev/null, a read from the console meets end of file at once instead
  // of waiting.
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        dup2(2, 1);  // the console message, where the death test reads it
        fileutf8togb2312(missing, folder.file("out.xml"));
      },
      ::testing::ExitedWithCode(1), "cannot open  fileutf8togb2312 " + missing);
}

}  // namespace

}  // namespace lorvik::collector
