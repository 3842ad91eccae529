// The command line of lorvik-export.
#include <gtest/gtest.h>

#include "export_options.h"

namespace lorvik::exporter {
namespace {

// Day options are widened to whole days: --from becomes the first second of its day and --to the
// last, so "2026-12-31" as --to still takes in an item found at 23:00 that day. One-digit days and
// hours are padded to two digits, and --since keeps its time of day.
TEST(ExportOptions, RangesFormatsAndOutputs) {
  ExportOptions o;
  std::string error;
  ASSERT_TRUE(parse_export_options({"--task", "城市交通", "--from", "2026-12-1", "--to", "2026-12-31",
                                    "--since", "2026-12-30 8:00:00", "-o", "out.xlsx"},
                                   o, error))
      << error;
  EXPECT_EQ(o.query.taskName, "城市交通");
  EXPECT_EQ(o.query.seenFrom, "2026-12-01 00:00:00");
  EXPECT_EQ(o.query.seenTo, "2026-12-31 23:59:59");
  EXPECT_EQ(o.query.firstSeenSince, "2026-12-30 08:00:00");
  EXPECT_EQ(o.format, Format::Xlsx);

  struct Case {
    std::vector<std::string> args;
    Format format;
  };
  // An explicit --format wins over the file ending, so "csv" with a.xlsx still gives CSV. Without
  // it the ending decides, and with no arguments at all the format is CSV.
  for (const Case& c : std::vector<Case>{{{}, Format::Csv},
                                         {{"-o", "a.jsonl"}, Format::Jsonl},
                                         {{"-o", "a.csv"}, Format::Csv},
                                         {{"--format", "jsonl", "-o", "a.txt"}, Format::Jsonl},
                                         {{"--format", "csv", "-o", "a.xlsx"}, Format::Csv}}) {
    ExportOptions parsed;
    ASSERT_TRUE(parse_export_options(c.args, parsed, error)) << error;
    EXPECT_EQ(parsed.format, c.format);
  }
}

TEST(ExportOptions, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // --from and --to take a bare day, so a time of day that --since accepts is refused here. Xlsx
  // without an output file and a range that runs backwards are refused as well, though each value
  // is valid by itself.
  for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option --bogus"},
                                         {{"--task"}, "needs a value"},
                                         {{"--task", ""}, "task name"},
                                         {{"--from", "2026-13-01"}, "YYYY-MM-DD"},
                                         {{"--to", "yesterday"}, "YYYY-MM-DD"},
                                         {{"--from", "2026-12-01 10:00:00"}, "YYYY-MM-DD"},
                                         {{"--since", "3小时前"}, "--since"},
                                         {{"--format", "xls"}, "csv, jsonl or xlsx"},
                                         {{"--format", "xlsx"}, "output file"},
                                         {{"--from", "2026-12-31", "--to", "2026-12-01"}, "after"}}) {
    ExportOptions o;
    std::string error;
    // Names the case in a failure of either expectation below.
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(parse_export_options(c.args, o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lorvik::exporter
