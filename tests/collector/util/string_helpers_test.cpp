#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gbk_char.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t npos = std::string::npos;

// Straightforward readings of the rules, to compare the fast versions against.
std::size_t reference_find(const std::string& text, const std::string& sub, bool caseSensitive) {
  if (text.empty() || sub.empty() || sub.size() > text.size()) return npos;
  auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  for (std::size_t pos = 0; pos + sub.size() <= text.size(); pos += gbk::char_length(text, pos)) {
    bool same = true;
    for (std::size_t k = 0; k < sub.size() && same;) {
      const std::size_t len = gbk::char_length(text, pos + k);
      if (len == 2 || caseSensitive) {
        same =
            text.compare(pos + k, std::min(len, sub.size() - k), sub, k, std::min(len, sub.size() - k)) == 0;
      } else {
        same = lower(static_cast<unsigned char>(text[pos + k])) == lower(static_cast<unsigned char>(sub[k]));
      }
      k += len;
    }
    if (same) return pos;
  }
  return npos;
}

std::string reference_replace(std::string text, const std::string& oldText, const std::string& newText) {
  for (;;) {
    const std::size_t at = text.find(oldText);
    if (at == npos) return text;
    text.replace(at, oldText.size(), newText);
  }
}

TEST(EkelFind, IgnoresAsciiCaseOnlyWhenAsked) {
  const std::string page = "<HTML><BODY><DIV class=\"x\">text</DIV></BODY></HTML>";
  EXPECT_EQ(ekel_Find(page, "<div class", 0), 12u);
  EXPECT_EQ(ekel_Find(page, "</div>", 0), 31u);
  EXPECT_EQ(ekel_Find(page, "<div", 1), npos);
  EXPECT_EQ(ekel_Find(page, "<DIV", 1), 12u);
}

TEST(EkelFind, NeverStartsOnATrailByte) {
  // "\x81\x61" is one GBK character whose trail byte is "a".
  EXPECT_EQ(ekel_Find("\x81"
                      "a",
                      "a", 0),
            npos);
  EXPECT_EQ(ekel_Find("\x81"
                      "ab",
                      "ab", 0),
            npos);
  EXPECT_EQ(ekel_Find("\x81"
                      "aa",
                      "a", 0),
            2u);
  EXPECT_EQ(ekel_Find("\x81"
                      "a\x81"
                      "aa",
                      "A", 0),
            4u);
  // A lead byte at the very end is a one-byte character.
  EXPECT_EQ(ekel_Find("x\x81", "\x81", 0), 1u);
  // Same bytes, but the text pairs them differently: "\xB0\xA1\xB0" then "\xA1".
  EXPECT_EQ(ekel_Find("\xB0\xB0\xA1", "\xB0\xA1", 0), npos);
  EXPECT_EQ(ekel_Find("a\xB0\xA1", "\xB0\xA1", 0), 1u);
}

TEST(EkelFind, TrailBytesAreNotCaseFolded) {
  // "\x81\x41" and "\x81\x61" are two different GBK characters.
  EXPECT_EQ(ekel_Find("\x81"
                      "A",
                      "\x81"
                      "a",
                      0),
            npos);
  EXPECT_EQ(ekel_Find("\x81"
                      "A",
                      "\x81"
                      "A",
                      0),
            0u);
}

TEST(EkelFind, EmptyAndOversizedArguments) {
  EXPECT_EQ(ekel_Find("", "a", 0), npos);
  EXPECT_EQ(ekel_Find("abc", "", 0), npos);
  EXPECT_EQ(ekel_Find("ab", "abc", 0), npos);
  EXPECT_EQ(ekel_Find("abc", "abc", 0), 0u);
}

TEST(EkelFind, AgreesWithTheCharacterByCharacterReadingOnRandomText) {
  std::mt19937 rng(12345);
  const char alphabet[] = {'a', 'A', 'b', 'B', '<', '\x81', '\xB0', '\xA1', ' '};
  std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
  for (int round = 0; round < 3000; ++round) {
    std::string text(static_cast<std::size_t>(rng() % 120), ' ');
    for (char& c : text) c = alphabet[pick(rng)];
    std::string sub(1 + rng() % 4, ' ');
    for (char& c : sub) c = alphabet[pick(rng)];
    for (int cs = 0; cs < 2; ++cs) {
      ASSERT_EQ(ekel_Find(text, sub, cs), reference_find(text, sub, cs != 0))
          << "text=" << ::testing::PrintToString(text) << " sub=" << ::testing::PrintToString(sub)
          << " cs=" << cs;
    }
  }
}

// Pages as cut: long runs of GBK characters between tags, NUL bytes, and patterns taken from the
// text itself, so that matches fall in every part of the sixteen-byte blocks and the last ones.
TEST(EkelFind, AgreesWithTheCharacterByCharacterReadingOnLongTextAndItsOwnPieces) {
  std::mt19937 rng(4242);
  const std::vector<std::string> pieces = {"<",        ">",        "</span>", "</SPAN>", "<span class=\"t\">",
                                           "a",        "Ab",       " ",       "\"",      std::string(1, '\0'),
                                           "\xD6\xD0", "\xB0\xA1", "\xB0",    "\x81<",   "\xFE\xFE\xFE",
                                           "\x80",     "\xFF"};
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int count = static_cast<int>(rng() % 60);
    for (int k = 0; k < count; ++k) text += pieces[rng() % pieces.size()];
    std::string sub;
    if (!text.empty() && rng() % 4 != 0) {
      const std::size_t at = rng() % text.size();
      sub = text.substr(at, 1 + rng() % 24);
      if (rng() % 3 == 0)
        for (char& c : sub)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    } else {
      sub = pieces[rng() % pieces.size()];
    }
    for (int cs = 0; cs < 2; ++cs) {
      ASSERT_EQ(ekel_Find(text, sub, cs), reference_find(text, sub, cs != 0))
          << "text=" << ::testing::PrintToString(text) << " sub=" << ::testing::PrintToString(sub)
          << " cs=" << cs;
    }
  }
}

TEST(NliIndexOfString, EveryBytePositionIsACandidate) {
  EXPECT_EQ(nli_index_of_string("\x81"
                                "a",
                                "a"),
            1);
  EXPECT_EQ(nli_index_of_string("abcabc", "cab"), 2);
  EXPECT_EQ(nli_index_of_string("abc", "x"), -1);
  EXPECT_EQ(nli_index_of_string("abc", "ABC"), -1);
  EXPECT_EQ(nli_index_of_string("abc", ""), -1);
}

TEST(NliReplaceWithString, Cases) {
  struct Case {
    const char* text;
    const char* oldText;
    const char* newText;
    const char* expected;
  } cases[] = {
      {"aabb", "ab", "", ""},  // removals cascade
      {"&amp;amp;", "amp;", "", "&"}, {"a&nbsp;b&nbsp;", "&nbsp;", " ", "a b "},
      {"xyz", "", "q", "xyz"},                                   // empty old: unchanged
      {"abc", "abc", "", ""},         {"aaab", "ab", "b", "b"},  // each replacement makes the next one
      {"abab", "ab", "ba", "bbaa"},   {"no match", "zz", "y", "no match"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nli_replace_with_string(c.text, c.oldText, c.newText), c.expected)
        << c.text << " / " << c.oldText << " -> " << c.newText;
  }
}

TEST(NliReplaceWithString, AgreesWithRestartingFromTheBeginning) {
  std::mt19937 rng(777);
  for (int round = 0; round < 4000; ++round) {
    std::string text(rng() % 40, 'a'), oldText(1 + rng() % 3, 'a'), newText(rng() % 3, 'a');
    for (char& c : text) c = "abc"[rng() % 3];
    for (char& c : oldText) c = "abc"[rng() % 3];
    for (char& c : newText) c = "abc"[rng() % 3];
    if (newText.find(oldText) != npos) continue;
    ASSERT_EQ(nli_replace_with_string(text, oldText, newText), reference_replace(text, oldText, newText))
        << text << " / " << oldText << " -> " << newText;
  }
}

TEST(NliReplaceWithString, NewTextHoldingOldTextEndsAfterOnePass) {
  EXPECT_EQ(nli_replace_with_string("a-b-c", "-", "--"), "a--b--c");
}

TEST(NliSubStringMiddle, Ranges) {
  EXPECT_EQ(nli_sub_string_middle("abcdef", 1, 4), "bcd");
  EXPECT_EQ(nli_sub_string_middle("abcdef", 4, 4), "");
  EXPECT_EQ(nli_sub_string_middle("abcdef", 5, 2), "");
  EXPECT_EQ(nli_sub_string_middle("abcdef", -3, 2), "ab");
  EXPECT_EQ(nli_sub_string_middle("abcdef", 3, 100), "def");
}

TEST(HtmToTxt, DropsTags) {
  EXPECT_EQ(HtmToTxt("a<b>c</b>d"), "acd");
  EXPECT_EQ(HtmToTxt("a<b"), "a");
  EXPECT_EQ(HtmToTxt("x>y<p class=\"q\">z"), "x>yz");
  EXPECT_EQ(HtmToTxt(""), "");
  EXPECT_EQ(HtmToTxt("\xD6\xD0<br/>\xCE\xC4"), "\xD6\xD0\xCE\xC4");
}

TEST(NormalFileName, RemovesWhatAFileNameCannotHold) {
  EXPECT_EQ(normalfilename("a/b:c%d"),
            "abc\xA3\xA5"
            "d");
  EXPECT_EQ(normalfilename("\\/:*?\"<>|x"), "x");
  EXPECT_EQ(normalfilename("100%%"), "100\xA3\xA5\xA3\xA5");
  // GBK characters whose trail byte is "|" or "\" (億, 東, 淺) stay whole.
  EXPECT_EQ(normalfilename("\x83|\x96|\x9C\\|"), "\x83|\x96|\x9C\\");
}

TEST(NormalFileName, OutsideTextNeverAddsASeparatorOrAControlCharacter) {
  struct Case {
    std::string in, out;
  } cases[] = {
      // "/" can never end a GBK character: the lead byte before it goes, and so does the "/".
      {std::string("a\x81/b"), "ab"},
      {std::string("a\x81\\b"), "a\x81\\b"},  // 0x5C can: the character stays whole
      {"line\nbreak\ttab\rend", "linebreaktabend"},
      {std::string("\0name", 5), "name"},
      {std::string("a\x1B[31mred\x7F"), "a[31mred"},
      {std::string("\xD6\n\xD6\xD0"), "\xD6\xD0"},  // a lead byte before a line end goes with it
      {std::string("end\xD6"), "end"},              // and one left at the end
      {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalfilename(c.in), c.out) << c.in;
}

TEST(FileNameComponent, AlwaysNamesAChildOfItsFolder) {
  EXPECT_EQ(file_name_component(".."), "_");
  EXPECT_EQ(file_name_component("."), "_");
  EXPECT_EQ(file_name_component("/../"), "_");
  EXPECT_EQ(file_name_component(""), "_");
  EXPECT_EQ(file_name_component("..a"), "..a");
  EXPECT_EQ(file_name_component("a/b"), "ab");
}

TEST(StrToInt, AtoiWithoutNegatives) {
  EXPECT_EQ(strtoint("600"), 600);
  EXPECT_EQ(strtoint("  42abc"), 42);
  EXPECT_EQ(strtoint("-5"), 0);
  EXPECT_EQ(strtoint("abc"), 0);
  EXPECT_EQ(strtoint(""), 0);
  EXPECT_EQ(strtoint("+7"), 7);
  EXPECT_EQ(strtoint("99999999999"), 2147483647);
}

}  // namespace

}  // namespace lorvik::collector
