// A test fixture holding the tiny dictionary built once per test program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "char_class_table.h"
#include "twe_test_support.h"
#include "word_dictionary.h"

class TinyDictionaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new twetest::TempDir();
    ASSERT_EQ(twetest::BuildTinyDictionary(folder_->Path() / "dict"), 0);
    dict_ = twe::WordDictionary::Load((folder_->Path() / "dict" / "chngbk.dct").string()).release();
    ASSERT_NE(dict_, nullptr);
    classes_ = new twe::CharClassTable(
        twe::CharClassTable::Load((folder_->Path() / "dict" / "ccfgbk.dat").string(),
                                  (folder_->Path() / "dict" / "cwfgbk.dat").string()));
  }
  static void TearDownTestSuite() {
    delete classes_;
    delete dict_;
    delete folder_;
    classes_ = nullptr;
    dict_ = nullptr;
    folder_ = nullptr;
  }

  // Index of a word given in UTF-8, or -1.
  static int32_t IndexOf(const std::string& utf8) {
    const std::string gbk = twetest::Gbk(utf8);
    for (int32_t i = 0; i < dict_->WordCount(); ++i) {
      if (gbk == dict_->WordText(i)) return i;
    }
    return -1;
  }

  static std::filesystem::path DictDir() { return folder_->Path() / "dict"; }

  static inline twetest::TempDir* folder_ = nullptr;
  static inline twe::WordDictionary* dict_ = nullptr;
  static inline twe::CharClassTable* classes_ = nullptr;
};
