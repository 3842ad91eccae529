// Forbidden fragments: the look-up by first byte finds exactly the byte substrings a search for
// every fragment in turn finds, wherever they sit (across character boundaries too).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "char_class_table.h"
#include "test_support.h"

namespace lorvik::twe {

namespace {

bool found_by_plain_search(const CharClassTable& table, std::string_view text) {
  for (const std::string& fragment : table.fragments()) {
    if (text.find(fragment) != std::string_view::npos) return true;
  }
  return false;
}

CharClassTable table_with_fragments(const TempDir& dir, const std::string& lines) {
  write_file(dir.path() / "fragments.dat", lines);
  testing::internal::CaptureStdout();  // no class file: its message goes to stdout
  CharClassTable table =
      CharClassTable::load((dir.path() / "missing.dat").string(), (dir.path() / "fragments.dat").string());
  testing::internal::GetCapturedStdout();
  return table;
}

}  // namespace

TEST(ForbiddenFragments, FoundWhereverTheyOccur) {
  TempDir dir;
  // 我们 and 一起 as words, a lone byte, the tail of 国 with the head of 人, two fragments with the
  // same first byte, and one longer than most texts.
  const std::string lines =
      to_gbk("我们\n一起 其他\n") + "x\n\xFA\xC8\n" + to_gbk("中国\n中央\n") + to_gbk("很长很长的一个片段\n");
  const CharClassTable table = table_with_fragments(dir, lines);
  ASSERT_EQ(table.fragments().size(), 7u);
  struct Case {
    std::string text;
    bool found;
  } cases[] = {
      {to_gbk("和我们一起"), true},
      {to_gbk("北京城市"), false},
      {to_gbk("中国人"), true},           // 中国, and the bytes across 国人
      {to_gbk("美国人"), true},           // only the bytes across 国人
      {to_gbk("中央"), true},             // the second fragment of the same first byte, the whole text
      {to_gbk("中"), false},              // a fragment's first character alone
      {"abcx", true},                     // at the very end
      {to_gbk("很长很长的一个"), false},  // a fragment cut short
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.contains_forbidden_fragment(c.text), c.found) << c.text;
    EXPECT_EQ(found_by_plain_search(table, c.text), c.found) << c.text;
  }

  // Random byte strings drawn from the fragments' own bytes.
  const std::string alphabet = lines;
  std::mt19937 random(3);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> size(0, 24);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int k = size(random); k > 0; --k) text.push_back(alphabet[pick(random)]);
    ASSERT_EQ(table.contains_forbidden_fragment(text), found_by_plain_search(table, text)) << round;
  }
}

TEST(ForbiddenFragments, NoneWithoutAFragmentFile) {
  TempDir dir;
  testing::internal::CaptureStdout();
  const CharClassTable table =
      CharClassTable::load((dir.path() / "missing.dat").string(), (dir.path() / "missing2.dat").string());
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(table.contains_forbidden_fragment(to_gbk("和我们一起")));
  // A copy keeps its own index.
  const CharClassTable copied = table_with_fragments(dir, to_gbk("我们\n"));
  const CharClassTable second = copied;
  EXPECT_TRUE(second.contains_forbidden_fragment(to_gbk("和我们一起")));
}

}  // namespace lorvik::twe
