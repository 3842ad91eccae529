#include <gtest/gtest.h>

#include "program_folder.h"
#include "run/command_file.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

TEST(CommandFile, ParsesOnlyWellFormedLines) {
  auto commands = ParseCommandLines(
      "@:exit\n//@:exit\nab:\n:x\nabc\nadd:12\tcomment\n@:exitnow\nnocolon here\ndel:3\r\n  x:y");
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].name, "@");
  EXPECT_EQ(commands[0].argument, "exit");
  EXPECT_TRUE(is_exit_command(commands[0]));
  EXPECT_EQ(commands[1].name, "add");
  EXPECT_EQ(commands[1].argument, "12");
  EXPECT_FALSE(is_exit_command(commands[2]));  // a longer argument is no exit
  EXPECT_EQ(commands[3].argument, "3");
  EXPECT_EQ(commands[4].name, "  x");
}

TEST(CommandFile, ShortLinesAndCommentsAreIgnored) {
  EXPECT_TRUE(ParseCommandLines("a:\n// @:exit\n\n\n:b\n").empty());
  EXPECT_EQ(ParseCommandLines("@:exit").size(), 1u);  // no line end on the last line
}

TEST(CommandFile, IsEmptiedAfterEveryRead) {
  TempProgramFolder folder;
  folder.enter();
  folder.write("tasklist.txt", "@:exit\n");
  std::vector<CollectorCommand> commands;
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(folder.read("tasklist.txt"), "");
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  EXPECT_TRUE(commands.empty());
  folder.leave();
}

TEST(CommandFile, MissingFileIsReportedAndCreatedEmpty) {
  TempProgramFolder folder;
  folder.enter();
  std::vector<CollectorCommand> commands;
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::NotReadable);
  EXPECT_TRUE(folder.exists("tasklist.txt"));
  folder.leave();
}

}  // namespace

}  // namespace lorvik::collector
