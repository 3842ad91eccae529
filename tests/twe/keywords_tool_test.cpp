// The command-line front twe-keywords: input encodings and its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace lorvik::twe {

namespace {
// The output in UTF-8 whatever the machine's locale.
ProgramRun keywords(const std::vector<std::string>& args) {
  std::vector<std::string> all = {TWE_KEYWORDS_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return run_program(all, {"LC_ALL=C.UTF-8"});
}
}  // namespace

TEST(KeywordsTool, ReadsGbkUnlessAnotherEncodingIsNamed) {
  TempDir dir;
  // 鲁斯坦 in GBK (C2 B3 CB B9 CC B9) is also valid UTF-8: it must still be read as GBK.
  const std::string gbk = to_gbk("鲁斯坦鲁斯坦");
  ASSERT_EQ(gbk, "\xC2\xB3\xCB\xB9\xCC\xB9\xC2\xB3\xCB\xB9\xCC\xB9");
  write_file(dir.path() / "gbk.txt", gbk);
  write_file(dir.path() / "utf8.txt", "鲁斯坦鲁斯坦\n");
  const std::string gbkPath = (dir.path() / "gbk.txt").string();
  const std::string utf8Path = (dir.path() / "utf8.txt").string();
  write_file(dir.path() / "empty.txt", "");
  const std::string emptyPath = (dir.path() / "empty.txt").string();

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string line;  // a line the output must hold
  } cases[] = {
      {{gbkPath}, 0, "   1  鲁斯坦  1.000000  2\n"},
      {{"--encoding", "GBK", gbkPath}, 0, "   1  鲁斯坦  1.000000  2\n"},
      {{"--encoding", "UTF-8", utf8Path}, 0, "   1  鲁斯坦  1.000000  2\n"},
      {{"--encoding", "utf-8", utf8Path}, 0, "   1  鲁斯坦  1.000000  2\n"},
      {{"--encoding", "UTF-8", (dir.path() / "missing.txt").string()}, 1, "  cannot read the file\n"},
      {{dir.path().string()}, 1, "  cannot read the file\n"},  // a folder
      {{emptyPath}, 0, "  fingerprint "},                      // no text, no keywords
      {{"--encoding", "UTF-8", emptyPath}, 0, "  fingerprint "},
  };
  for (const Case& c : cases) {
    const ProgramRun run = keywords(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back() << run.err;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.args.back() << ":\n" << run.out;
  }
  // Both files give the same fingerprint.
  const ProgramRun fromGbk = keywords({gbkPath});
  const ProgramRun fromUtf8 = keywords({"--encoding", "UTF-8", utf8Path});
  const auto fingerprint = [](const std::string& out) { return out.substr(out.find("fingerprint")); };
  EXPECT_EQ(fingerprint(fromGbk.out), fingerprint(fromUtf8.out));
}

TEST(KeywordsTool, ReportsTextNotInTheNamedEncodingAndUnknownEncodings) {
  TempDir dir;
  write_file(dir.path() / "gbk.txt", to_gbk("北京上海北京"));  // B1 B1 ... is no UTF-8
  const ProgramRun wrong = keywords({"--encoding", "UTF-8", (dir.path() / "gbk.txt").string()});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.out.find("  the file is not UTF-8 text\n"), std::string::npos) << wrong.out;

  const ProgramRun unknown = keywords({"--encoding", "NO-SUCH-CHARSET", (dir.path() / "gbk.txt").string()});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "twe-keywords: unknown encoding NO-SUCH-CHARSET\n");
  EXPECT_EQ(unknown.out, "");
}

}  // namespace lorvik::twe
