// The fingerprint against an independent computation (Python's hashlib) of the same rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "fingerprint.h"
#include "test_support.h"

namespace lorvik::twe {

namespace {

// The fingerprint of texts computed by a few lines of Python: sorted unique byte strings,
// joined, MD5 as hex, the shift-add-XOR fold, 28 bits.
uint32_t python_fingerprint(const std::vector<std::string>& texts) {
  TempDir dir;
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  write_file(dir.path() / "texts", input);
  const std::string script =
      "import hashlib,sys\n"
      "t=open(sys.argv[1],'rb').read().split(b'\\n')[:-1]\n"
      "d=hashlib.md5(b''.join(sorted(set(t)))).hexdigest().encode()\n"
      "h=1315423911\n"
      "for c in d: h=(h^(((h<<5)&0xffffffff)+(h>>2)+c))&0xffffffff\n"
      "print(h&0x0fffffff)\n";
  write_file(dir.path() / "fp.py", script);
  // Debian's Python, started with an argument vector (no shell).
  const ProgramRun run =
      run_program({"/usr/bin/python3", (dir.path() / "fp.py").string(), (dir.path() / "texts").string()}, {});
  unsigned long value = 0;
  if (run.status != 0 || std::sscanf(run.out.c_str(), "%lu", &value) != 1) value = 0;
  return static_cast<uint32_t>(value);
}

std::vector<KeywordRecord> make_records(const std::vector<std::string>& texts) {
  std::vector<KeywordRecord> records(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    records[i] = KeywordRecord{};
    texts[i].copy(records[i].text, sizeof(records[i].text) - 1);
  }
  return records;
}

}  // namespace

TEST(Fingerprint, MatchesAnIndependentComputation) {
  const std::vector<std::vector<std::string>> sets = {
      {to_gbk("习近平"), to_gbk("航天"), to_gbk("合作"), to_gbk("论坛")},
      {"ab", "abc", "a", "b"},  // a prefix sorts before its extensions
      {to_gbk("舆情"), to_gbk("舆情"), to_gbk("网民")},
      {},
  };
  for (const auto& texts : sets) {
    const uint32_t expected = python_fingerprint(texts);
    ASSERT_NE(expected, 0u);
    EXPECT_EQ(keyword_fingerprint(texts), expected);
    if (texts.empty()) continue;  // an empty vector has no records pointer; see the next test
    const auto records = make_records(texts);
    EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), static_cast<int>(records.size()))),
              expected);
  }
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Fingerprint, OrderDoesNotMatterAndOnlyFourRecordsCount) {
  const std::vector<std::string> texts = {to_gbk("北京"), to_gbk("上海"), to_gbk("经济"), to_gbk("发展")};
  const auto forward = make_records(texts);
  const auto backward = make_records({texts[3], texts[2], texts[1], texts[0]});
  const int value = Lorvik_TWE_Finger2(forward.data(), 4);
  EXPECT_EQ(Lorvik_TWE_Finger2(backward.data(), 4), value);
  EXPECT_EQ(value & ~0x0FFFFFFF, 0);
  auto five = make_records({texts[0], texts[1], texts[2], texts[3], to_gbk("市场")});
  EXPECT_EQ(Lorvik_TWE_Finger2(five.data(), 5), value);
  EXPECT_NE(Lorvik_TWE_Finger2(five.data(), 3), value);
}

TEST(Fingerprint, NullRecordsGiveZeroAndNoRecordsTheEmptyDigest) {
  EXPECT_EQ(Lorvik_TWE_Finger2(nullptr, 5), 0);
  const auto records = make_records({to_gbk("北京")});
  EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), 0)), python_fingerprint({}));
  EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), 0)),
            fold_digits("d41d8cd98f00b204e9800998ecf8427e") & 0x0FFFFFFFu);
}

}  // namespace lorvik::twe
