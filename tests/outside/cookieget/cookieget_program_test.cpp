#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "fetch/cookie_lists.h"
#include "program_folder.h"
#include "core/process_state.h"
#include "run_capture.h"

namespace lorvik::cookieget {

using namespace lorvik::test;
using namespace lorvik::collector;

namespace {

namespace fs = std::filesystem;

mode_t permissions_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(CookieGetProgram, OneRoundTurnsTheExportsIntoTheCookieFiles) {
  TempProgramFolder folder;
  fs::create_directories(folder.file("cookies/sina"));
  fs::create_directories(folder.file("cookies/qq"));
  // Account 1: one live cookie, one expired, one session cookie, one of another site.
  folder.write("cookies/sina/account1.txt",
               "# Netscape HTTP Cookie File\n"
               ".weibo.com\tTRUE\t/\tFALSE\t4102444800\tSUB\tlive&value\n"
               ".weibo.com\tTRUE\t/\tFALSE\t946684800\tEXPIRED\tgone\n"
               "#HttpOnly_.weibo.com\tTRUE\t/\tTRUE\t0\tSUBP\tsession1\n"
               ".example.com\tTRUE\t/\tFALSE\t4102444800\tOTHER\telsewhere\n");
  // Account 2: a JSON export, not the cookies.txt format.
  folder.write("cookies/sina/account2.txt", "[{\"name\":\"SUB\",\"value\":\"hiddenvalue\"}]\n");
  folder.write("cookies/sina/account3.txt", "weibo.com\tFALSE\t/\tFALSE\t4102444800\tSUB\tthird\n");
  folder.write("cookies/qq/one.txt", ".qq.com\tTRUE\t/\tFALSE\t4102444800\tskey\tq1\n");
  folder.write("cookie_QQ.xml", "old contents");
  ::chmod(folder.file("cookie_QQ.xml").c_str(), 0644);

  CapturedRun run =
      run_and_capture({LORVIK_COOKIEGET_PROGRAM, "--once", "--folder", folder.path()}, folder.path(), 20);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("malformed cookie export cookies/sina/account2.txt"), std::string::npos)
      << run.output;
  for (const char* value : {"live", "session1", "hiddenvalue", "third", "q1", "gone"})
    EXPECT_EQ(run.output.find(value), std::string::npos) << value;

  EXPECT_EQ(folder.read("cookie_sina.xml"),
            "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n"
            "<RECORD>\n<cookie>SUB=live&amp;value; SUBP=session1</cookie>\n</RECORD>\n"
            "<RECORD>\n<cookie>SUB=third</cookie>\n</RECORD>\n"
            "</RECORDS>\n");
  EXPECT_FALSE(folder.exists("cookie_sohu.xml"));  // no exports: no file made
  EXPECT_EQ(folder.read("cookie_QQ.xml"),
            "<?xml version=\"1.0\" "
            "encoding=\"GBK\"?>\n<RECORDS>\n<RECORD>\n<cookie>skey=q1</cookie>\n</RECORD>\n</RECORDS>\n");
  for (const char* name : {"cookie_sina.xml", "cookie_QQ.xml"})
    EXPECT_EQ(permissions_of(folder.file(name)), 0600u) << name;
  EXPECT_TRUE(fs::is_directory(folder.file("cookies/sohu")));  // made for the user's exports
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  // The collector reads what the program wrote.
  reset_globals();
  folder.enter();
  EXPECT_EQ(GetCookieFromText("cookie_sina.xml", 0), 2);
  EXPECT_EQ(processState.weibocookielist[0][0], "SUB=live&value; SUBP=session1");
  folder.leave();
  reset_globals();
}

// A site without exports keeps its file byte for byte, mode included; an odd line costs only
// itself; only "*.txt" files are accounts.
TEST(CookieGetProgram, FilesWithoutExportsStayAndOddLinesCostOnlyThemselves) {
  TempProgramFolder folder;
  const std::string handMade =
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n<RECORD><c>hand=made</c></RECORD>\n</RECORDS>\n";
  folder.write("cookie_sohu.xml", handMade);
  ::chmod(folder.file("cookie_sohu.xml").c_str(), 0640);
  folder.write("cookie_QQ.xml", handMade);
  ::chmod(folder.file("cookie_QQ.xml").c_str(), 0604);
  fs::create_directories(folder.file("cookies/qq"));  // an empty export folder
  fs::create_directories(folder.file("cookies/sina"));
  folder.write("cookies/sina/a.txt",
               ".weibo.com\tTRUE\t/\tFALSE\t4102444800\tSUB\tkept\n"
               ".other.example\tTRUE\t/\tFALSE\tnever\tX\todd\n"
               ".weibo.com\tTRUE\t/\tFALSE\t4102444800\tSUBP\talso\n");
  folder.write("cookies/sina/a.txt~", ".weibo.com\tTRUE\t/\tFALSE\t4102444800\tSUB\tbackup\n");
  folder.write("cookies/sina/notes.md", ".weibo.com\tTRUE\t/\tFALSE\t4102444800\tSUB\tnotes\n");

  CapturedRun run =
      run_and_capture({LORVIK_COOKIEGET_PROGRAM, "--once", "--folder", folder.path()}, folder.path(), 20);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(folder.read("cookie_sohu.xml"), handMade);
  EXPECT_EQ(folder.read("cookie_QQ.xml"), handMade);
  EXPECT_EQ(permissions_of(folder.file("cookie_sohu.xml")), 0640u);
  EXPECT_EQ(permissions_of(folder.file("cookie_QQ.xml")), 0604u);
  EXPECT_NE(run.output.find("cookie_sohu.xml: no exports"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("cookies/sina/a.txt: 1 malformed line(s) skipped (line 2: bad expiry field)"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(folder.read("cookie_sina.xml"),
            "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n"
            "<RECORD>\n<cookie>SUB=kept; SUBP=also</cookie>\n</RECORD>\n"
            "</RECORDS>\n");
  for (const char* value : {"kept", "odd", "backup"})
    EXPECT_EQ(run.output.find(value), std::string::npos) << value;
}

TEST(CookieGetProgram, RejectsUnknownOptions) {
  TempProgramFolder folder;
  CapturedRun run = run_and_capture({LORVIK_COOKIEGET_PROGRAM, "--interval", "0"}, folder.path(), 20);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("usage: lorvikcookieget"), std::string::npos);
  EXPECT_FALSE(folder.exists("cookie_sina.xml"));
}

}  // namespace

}  // namespace lorvik::cookieget
