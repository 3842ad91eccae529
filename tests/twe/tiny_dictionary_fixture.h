// A test fixture holding the tiny dictionary built once per test program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "char_class_table.h"
#include "test_support.h"
#include "word_dictionary.h"

namespace lorvik::twe {

class TinyDictionaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir();
    ASSERT_EQ(build_tiny_dictionary(folder_->path() / "dict"), 0);
    dict_ = WordDictionary::load((folder_->path() / "dict" / "chngbk.dct").string()).release();
    ASSERT_NE(dict_, nullptr);
    classes_ = new CharClassTable(CharClassTable::load((folder_->path() / "dict" / "ccfgbk.dat").string(),
                                                       (folder_->path() / "dict" / "cwfgbk.dat").string()));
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
  static int32_t index_of(const std::string& utf8) {
    const std::string gbk = to_gbk(utf8);
    for (int32_t i = 0; i < dict_->word_count(); ++i) {
      if (gbk == dict_->word_text(i)) return i;
    }
    return -1;
  }

  static std::filesystem::path dict_dir() { return folder_->path() / "dict"; }

  static inline TempDir* folder_ = nullptr;
  static inline WordDictionary* dict_ = nullptr;
  static inline CharClassTable* classes_ = nullptr;
};

}  // namespace lorvik::twe
