// The fingerprint against an independent computation (Python's hashlib) of the same rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "fingerprint.h"
#include "twe_test_support.h"

using twetest::Gbk;

namespace {

// The fingerprint of texts computed by a few lines of Python: sorted unique byte strings,
// joined, MD5 as hex, the shift-add-XOR fold, 28 bits.
uint32_t PythonFingerprint(const std::vector<std::string>& texts) {
  twetest::TempDir dir;
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  twetest::WriteFile(dir.Path() / "texts", input);
  const std::string script =
      "import hashlib,sys\n"
      "t=open(sys.argv[1],'rb').read().split(b'\\n')[:-1]\n"
      "d=hashlib.md5(b''.join(sorted(set(t)))).hexdigest().encode()\n"
      "h=1315423911\n"
      "for c in d: h=(h^(((h<<5)&0xffffffff)+(h>>2)+c))&0xffffffff\n"
      "print(h&0x0fffffff)\n";
  twetest::WriteFile(dir.Path() / "fp.py", script);
  const std::string command =
      "python3 " + (dir.Path() / "fp.py").string() + " " + (dir.Path() / "texts").string();
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  unsigned long value = 0;
  if (std::fscanf(pipe, "%lu", &value) != 1) value = 0;
  pclose(pipe);
  return static_cast<uint32_t>(value);
}

std::vector<KeywordRecord> Records(const std::vector<std::string>& texts) {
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
      {Gbk("习近平"), Gbk("航天"), Gbk("合作"), Gbk("论坛")},
      {"ab", "abc", "a", "b"},  // a prefix sorts before its extensions
      {Gbk("舆情"), Gbk("舆情"), Gbk("网民")},
      {},
  };
  for (const auto& texts : sets) {
    const uint32_t expected = PythonFingerprint(texts);
    ASSERT_NE(expected, 0u);
    EXPECT_EQ(twe::KeywordFingerprint(texts), expected);
    if (texts.empty()) continue;  // an empty vector has no records pointer; see the next test
    const auto records = Records(texts);
    EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), static_cast<int>(records.size()))),
              expected);
  }
  EXPECT_EQ(twe::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Fingerprint, OrderDoesNotMatterAndOnlyFourRecordsCount) {
  const std::vector<std::string> texts = {Gbk("北京"), Gbk("上海"), Gbk("经济"), Gbk("发展")};
  const auto forward = Records(texts);
  const auto backward = Records({texts[3], texts[2], texts[1], texts[0]});
  const int value = Lorvik_TWE_Finger2(forward.data(), 4);
  EXPECT_EQ(Lorvik_TWE_Finger2(backward.data(), 4), value);
  EXPECT_EQ(value & ~0x0FFFFFFF, 0);
  auto five = Records({texts[0], texts[1], texts[2], texts[3], Gbk("市场")});
  EXPECT_EQ(Lorvik_TWE_Finger2(five.data(), 5), value);
  EXPECT_NE(Lorvik_TWE_Finger2(five.data(), 3), value);
}

TEST(Fingerprint, NullRecordsGiveZeroAndNoRecordsTheEmptyDigest) {
  EXPECT_EQ(Lorvik_TWE_Finger2(nullptr, 5), 0);
  const auto records = Records({Gbk("北京")});
  EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), 0)), PythonFingerprint({}));
  EXPECT_EQ(static_cast<uint32_t>(Lorvik_TWE_Finger2(records.data(), 0)),
            twe::FoldDigits("d41d8cd98f00b204e9800998ecf8427e") & 0x0FFFFFFFu);
}
