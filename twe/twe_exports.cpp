// Implements LorvikTWE.h: the six exported functions and the library's process-wide state.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "char_class_table.h"
#include "fingerprint.h"
#include "gbk_text.h"
#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "word_dictionary.h"

namespace {

namespace twe = lorvik::twe;

constexpr const char* kWordDictionaryPath = "./dict/chngbk.dct";
constexpr const char* kCharClassPath = "./dict/ccfgbk.dat";
constexpr const char* kFragmentPath = "./dict/cwfgbk.dat";
constexpr const char* kUserDictionaryPath = "./dict/userdict.txt";
constexpr const char* kStopWordPath = "./dict/userstop.txt";
constexpr int kFingerKeywords = 10;
constexpr int kFingerprintTexts = 4;

// Created by Lorvik_TWE_Init in this order; the dictionary's presence marks "initialised".
std::unique_ptr<twe::WordDictionary> gWordDictionary;
std::unique_ptr<twe::PhraseFinder> gPhraseFinder;
std::unique_ptr<twe::CharClassTable> gCharClassTable;
std::unique_ptr<twe::KeywordExtractor> gKeywordExtractor;

// Copies a keyword into the 256-byte field; a longer text is cut at a character boundary.
void copy_keyword_text(const std::string& text, char (&field)[256]) {
  size_t length = 0;
  while (length < text.size()) {
    const twe::GbkChar ch = twe::read_gbk_char(text.data(), text.size(), length);
    if (length + static_cast<size_t>(ch.length) > sizeof(field) - 1) break;
    length += static_cast<size_t>(ch.length);
  }
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

extern "C" {

LORVIK_TWE_API bool Lorvik_TWE_Init(void) {
  if (gWordDictionary) return true;
  gWordDictionary = twe::WordDictionary::load(kWordDictionaryPath);
  if (!gWordDictionary) {
    std::fprintf(stderr, "Load dictionary failed.\n");
    return false;
  }
  gPhraseFinder = std::make_unique<twe::PhraseFinder>();
  gCharClassTable =
      std::make_unique<twe::CharClassTable>(twe::CharClassTable::load(kCharClassPath, kFragmentPath));
  gPhraseFinder->set_dictionary(gWordDictionary.get());
  gPhraseFinder->set_min_branching(3);
  gPhraseFinder->set_char_classes(gCharClassTable.get());

  gKeywordExtractor = std::make_unique<twe::KeywordExtractor>();
  gKeywordExtractor->set_dictionary(gWordDictionary.get());
  gKeywordExtractor->set_char_classes(gCharClassTable.get());
  gKeywordExtractor->set_phrase_finder(gPhraseFinder.get());
  gKeywordExtractor->set_merging(true);
  gKeywordExtractor->set_phrase_discovery(true);
  gKeywordExtractor->load_user_dictionary_file(kUserDictionaryPath);
  gKeywordExtractor->load_stop_word_file(kStopWordPath);
  // The load's temporary tables (the file's cells and pool, the numbering) were large and are
  // free now; their pages go back instead of staying resident for the life of the process.
  malloc_trim(0);
  std::fflush(stdout);
  return true;
}

LORVIK_TWE_API void Lorvik_TWE_Exit(void) {
  if (!gWordDictionary) return;
  gCharClassTable.reset();
  gPhraseFinder.reset();
  gKeywordExtractor.reset();
  gWordDictionary.reset();
}

LORVIK_TWE_API KeywordRecord* Lorvik_TWE_Perform(const char* text, int count, int* n) {
  if (!gKeywordExtractor || !text || count < 1) return nullptr;
  gKeywordExtractor->set_max_keywords(count);
  auto* records = static_cast<KeywordRecord*>(std::calloc(static_cast<size_t>(count), sizeof(KeywordRecord)));
  if (!records) return nullptr;
  int filled = 0;
  if (n) *n = 0;
  std::vector<twe::KeywordCandidate> keywords;
  try {
    keywords = gKeywordExtractor->extract(text, std::strlen(text));
  } catch (const std::exception&) {
    keywords.clear();  // an extraction that ran out of memory gives no keywords
  }
  for (const twe::KeywordCandidate& keyword : keywords) {
    if (filled >= count) break;
    KeywordRecord& record = records[filled];
    copy_keyword_text(keyword.text, record.text);
    record.weight = keyword.weight;
    record.occurrences = keyword.occurrences;
    ++filled;
    if (n) *n = filled;
  }
  return records;
}

LORVIK_TWE_API void Lorvik_TWE_Free(KeywordRecord* records) { std::free(records); }

LORVIK_TWE_API int Lorvik_TWE_Finger(const char* text) {
  if (!gKeywordExtractor || !text) return 0;
  int n = 0;
  KeywordRecord* records = Lorvik_TWE_Perform(text, kFingerKeywords, &n);
  if (!records) return 0;
  const int value = Lorvik_TWE_Finger2(records, n);
  Lorvik_TWE_Free(records);
  return value;
}

LORVIK_TWE_API int Lorvik_TWE_Finger2(const KeywordRecord* records, int count) {
  if (!records) return 0;
  std::vector<std::string> texts;
  for (int i = 0; i < count && i < kFingerprintTexts; ++i) {
    texts.emplace_back(records[i].text, strnlen(records[i].text, sizeof(records[i].text)));
  }
  try {
    return static_cast<int>(twe::keyword_fingerprint(texts));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // extern "C"
