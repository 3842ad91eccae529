#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "setup/dofile.h"
#include "setup/engine_loader.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

const char* const kEngineElements[] = {"ENGINENAME",
                                       "ENTRYURL1",
                                       "ENTRYURL2",
                                       "KEYWORDGBTOUTF8",
                                       "KEYWORDTOHEX",
                                       "CHARSET",
                                       "HEADERNAME",
                                       "HEADERVALUE",
                                       "ERRORHTML",
                                       "TYPEID",
                                       "TYPENAME",
                                       "CYCLETAG",
                                       "PAGERULE",
                                       "PAGERULEHEADER",
                                       "MAXNEXTPAGECOUNT",
                                       "MAXSINGLEPAGERECORDCOUNT",
                                       "MAXWAITTIME",
                                       "ISVALID",
                                       "USESECONDSEARCH",
                                       "COOKIE",
                                       "USER",
                                       "MAXCHANGEUSERPAGENUM"};

std::string engine_record(int id, const std::string& overrides = "", const std::string& skip = "") {
  std::string r = "<RECORD><ID>" + std::to_string(id) + "</ID>";
  for (const char* name : kEngineElements) {
    if (skip == name) continue;
    std::string tag = std::string("<") + name + ">";
    if (overrides.find(tag) != std::string::npos) continue;
    r += tag + "</" + name + ">";
  }
  return r + overrides + "</RECORD>";
}

std::string rule_record(int id, int engineId, const std::string& begin, const std::string& end) {
  return "<RECORD><ID>" + std::to_string(id) + "</ID><ENGINEID>" + std::to_string(engineId) +
         "</ENGINEID><NAME>n</NAME><ISVALID>1</ISVALID><BEGINTAG>" + begin + "</BEGINTAG><ENDTAG>" + end +
         "</ENDTAG><FILTRULE></FILTRULE><ORDERID>0</ORDERID><SECONDSEARCH>0</SECONDSEARCH><MATCHTYPE>0</"
         "MATCHTYPE>"
         "<PATTERNTAG></PATTERNTAG></RECORD>";
}

class EngineLoading : public ::testing::Test {
 protected:
  void SetUp() override { folder.enter(); }
  void TearDown() override { folder.leave(); }
  TempProgramFolder folder;
  std::vector<MemberEngine> engines;
};

TEST_F(EngineLoading, InvalidRecordLeavesNoSlotAndDefaultsApply) {
  folder.write("engine.xml", "<RECORDS>" + engine_record(3, "<ISVALID>-1</ISVALID>") +
                                 engine_record(9, "<TYPEID>9</TYPEID><USER>a#b##c</USER>") + "</RECORDS>");
  folder.write("enginerule.xml", "<RECORDS>" + rule_record(1, 9, "&lt;a href=\"", "\"") + "</RECORDS>");
  ASSERT_EQ(InitializeMemberRuleFromText(engines), 1);
  const MemberEngine& e = engines[0];
  EXPECT_EQ(e.engineId, 9);
  EXPECT_EQ(e.TYPEID, 9);
  EXPECT_EQ(e.ENTRYURL2, " ");
  EXPECT_EQ(e.CYCLETAG, " ");
  EXPECT_EQ(e.COOKIE, " ");
  EXPECT_EQ(e.MAXCHANGEUSERPAGENUM, 100000);
  EXPECT_EQ(e.accountCount, 3);
  EXPECT_EQ(e.accounts[2], "c");
  ASSERT_EQ(e.rules.size(), 9u);
  EXPECT_EQ(e.rules[0].BEGINTAG, "<a href=\"");
  EXPECT_EQ(e.rules[0].PATTERNTAG, " ");
  EXPECT_EQ(e.rules[1].BEGINTAG, "");
  EXPECT_FALSE(folder.exists("enginerule.xml"));
}

TEST_F(EngineLoading, EngineWithoutRulesHasNineEmptySlots) {
  folder.write("engine.xml", "<RECORDS>" + engine_record(4) + engine_record(5) + "</RECORDS>");
  folder.write("enginerule.xml", "<RECORDS>" + rule_record(1, 5, "b", "e") + "</RECORDS>");
  ASSERT_EQ(InitializeMemberRuleFromText(engines), 2);
  ASSERT_EQ(engines[0].rules.size(), 9u);
  for (const EngineFieldRule& rule : engines[0].rules) EXPECT_TRUE(rule.BEGINTAG.empty());
  EXPECT_EQ(engines[1].rules[0].BEGINTAG, "b");
}

TEST_F(EngineLoading, MissingElementGivesMinusOne) {
  folder.write("engine.xml", "<RECORDS>" + engine_record(4) + engine_record(5, "", "TYPEID") + "</RECORDS>");
  folder.write("enginerule.xml", "<RECORDS></RECORDS>");
  EXPECT_EQ(InitializeMemberRuleFromText(engines), -1);
}

TEST_F(EngineLoading, TableAndRuleSlotsAreBounded) {
  std::string records;
  for (int id = 1; id <= 25; ++id) records += engine_record(id);
  records += engine_record(150);  // ids index 100-entry tables
  std::string rules;
  for (int r = 0; r < 12; ++r) rules += rule_record(r, 1, "b" + std::to_string(r), "e");
  folder.write("engine.xml", "<RECORDS>" + records + "</RECORDS>");
  folder.write("enginerule.xml", "<RECORDS>" + rules + "</RECORDS>");
  ASSERT_EQ(InitializeMemberRuleFromText(engines), kMaxMemberEngines);
  EXPECT_EQ(engines.back().engineId, 21);
  EXPECT_EQ(engines[0].rules.size(), 9u);
  EXPECT_EQ(engines[0].rules[8].BEGINTAG, "b8");
}

TEST_F(EngineLoading, UnreadableFilesGiveNoEngines) {
  const std::string cases[] = {"", "<RECORDS><RECORD><ID>1</ID>", "<!-- c --><RECORDS></RECORDS>", "garbage"};
  for (const std::string& text : cases) {
    folder.write("engine.xml", text);
    folder.write("enginerule.xml", "<RECORDS></RECORDS>");
    EXPECT_EQ(InitializeMemberRuleFromText(engines), 0) << text;
  }
  folder.write("engine.xml", "<RECORDS>" + engine_record(4) + "</RECORDS>");
  folder.write("enginerule.xml", "<RECORDS><RECORD>");
  EXPECT_EQ(InitializeMemberRuleFromText(engines), 0);
  EXPECT_TRUE(folder.exists("enginerule.xml"));  // kept for inspection when it cannot be parsed
}

TEST(DataFileScrambling, ThePlainFileIsReadableByItsOwnerOnly) {
  TempProgramFolder folder;
  folder.enter();
  folder.write("rules.aes", "scrambled rules");
  // Left by an earlier run with the usual permissions: narrowed all the same.
  folder.write("enginerule.xml", "old plain rules");
  ::chmod("enginerule.xml", 0644);
  dofile("rules.aes", data_file_key(), "enginerule.xml");
  struct stat info {};
  ASSERT_EQ(::stat("enginerule.xml", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 15);
  folder.leave();
}

TEST(DataFileScrambling, IsItsOwnInverseWithPeriodSeventeen) {
  TempProgramFolder folder;
  folder.enter();
  std::string plain;
  for (int i = 0; i < 35; ++i) plain += static_cast<char>('A' + i % 26);
  folder.write("plain.txt", plain);
  const ScrambleKey key = key_from_hex("00112233445566778899aabbccddeeff");
  dofile("plain.txt", key, "scrambled.txt");
  dofile("scrambled.txt", key, "again.txt");
  const std::string scrambled = folder.read("scrambled.txt");
  ASSERT_EQ(scrambled.size(), plain.size());
  EXPECT_EQ(folder.read("again.txt"), plain);
  // Bytes 0, 16 and 17 are combined with key byte 0 (0x00); byte 1 with 0x11; byte 18 with 0x11.
  EXPECT_EQ(scrambled[0], plain[0]);
  EXPECT_EQ(scrambled[16], plain[16]);
  EXPECT_EQ(scrambled[17], plain[17]);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[1]), static_cast<unsigned char>(plain[1]) ^ 0x11);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[18]), static_cast<unsigned char>(plain[18]) ^ 0x11);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[15]), static_cast<unsigned char>(plain[15]) ^ 0xff);
  folder.leave();
}

}  // namespace

}  // namespace lorvik::collector
