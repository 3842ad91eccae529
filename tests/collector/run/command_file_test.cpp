#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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

TEST(CommandFile, ACommandWrittenWhileTheFileIsReadSurvives) {
  TempProgramFolder folder;
  folder.enter();
  // A reader that ended between taking the file away and removing it left its commands there.
  folder.write("tasklist.txt.reading", "add:5\n");
  folder.write("tasklist.txt", "del:6\n");
  std::vector<CollectorCommand> commands;
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].name, "add");
  EXPECT_EQ(commands[1].name, "del");
  EXPECT_FALSE(folder.exists("tasklist.txt.reading"));
  EXPECT_EQ(folder.read("tasklist.txt"), "");
  // A file written after the read is what the next read sees.
  folder.write("tasklist.txt", "@:exit\n");
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(is_exit_command(commands[0]));
  folder.leave();
}

TEST(CommandFile, AFolderInItsPlaceIsNotReadableAndLeftAlone) {
  TempProgramFolder folder;
  folder.enter();
  std::filesystem::create_directory("tasklist.txt");
  std::vector<CollectorCommand> commands;
  std::string error;
  EXPECT_EQ(ReadCommandFile(commands, &error), CommandFileStatus::NotReadable);
  EXPECT_EQ(error, "Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory("tasklist.txt"));
  folder.leave();
}

// An empty command file is read where it is: it stays the same file (an operator's editor that
// holds it open keeps writing into the file the next read sees), and commands a reader left
// behind are still taken.
TEST(CommandFile, AnEmptyFileIsReadInPlace) {
  TempProgramFolder folder;
  folder.enter();
  folder.write("tasklist.txt", "");
  folder.write("tasklist.txt.reading", "add:5\n");
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat("tasklist.txt", &before), 0);
  std::vector<CollectorCommand> commands;
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].name, "add");
  EXPECT_FALSE(folder.exists("tasklist.txt.reading"));
  ASSERT_EQ(::stat("tasklist.txt", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, 0);
  // What is written into that file is the next read's.
  folder.write("tasklist.txt", "@:exit\n");
  EXPECT_EQ(ReadCommandFile(commands), CommandFileStatus::Read);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(is_exit_command(commands[0]));
  EXPECT_EQ(folder.read("tasklist.txt"), "");
  folder.leave();
}

}  // namespace

}  // namespace lorvik::collector
