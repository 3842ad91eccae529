// Fuzzes the dictionary reader and the lookups and segmentation over whatever it accepts.
// Each input is read twice: as a whole file, and as edits (a cut length and byte changes) to a
// small valid dictionary, so that damaged but well-sized files reach the segmenter too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dict_file_writer.h"
#include "double_array.h"
#include "keyword_extractor.h"
#include "segmenter.h"
#include "word_dictionary.h"

namespace {

std::vector<uint8_t> base_dictionary() {
  // 北京 中国 中国人 甲 甲乙丙 in GBK, sorted byte-wise.
  const std::vector<std::string> words = {"\xB1\xB1\xBE\xA9", "\xBC\xD7", "\xBC\xD7\xD2\xD2\xB1\xFB",
                                          "\xD6\xD0\xB9\xFA", "\xD6\xD0\xB9\xFA\xC8\xCB"};
  lorvik::dictbuild::DictionaryWords dict;
  dict.texts = words;
  dict.frequencies.assign(words.size(), 10);
  dict.df = {99, 5, 5, 999, 100};
  dict.flags = {0, 0, 1, 0, 0};
  dict.total = 1088899;
  return lorvik::dictbuild::encode_dictionary(lorvik::dictbuild::build_double_array(words), dict);
}

void exercise(std::vector<uint8_t>& bytes) {
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!stream) return;
  std::unique_ptr<lorvik::twe::WordDictionary> dict =
      lorvik::twe::WordDictionary::load_from_stream(stream, "fuzz.dct");
  std::fclose(stream);
  if (!dict) return;
  static const std::string text =
      "\xD6\xD0\xB9\xFA\xC8\xCB\xC3\xF1 abc123 \xBC\xD7\xD2\xD2\xB6\xA1\xB1\xB1\xBE\xA9\xB1";
  std::vector<int32_t> tokens;
  lorvik::twe::segment(*dict, text.data(), text.size(), tokens);
  for (int32_t t : tokens) {
    if (const char* word = dict->word_text(t)) (void)std::string(word);
    (void)dict->df(t);
    (void)dict->excluded(t);
  }
  (void)dict->is_word(text.data(), 6);
  lorvik::twe::KeywordExtractor extractor;
  extractor.set_dictionary(dict.get());
  extractor.set_merging(true);
  (void)extractor.extract(text.data(), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> whole(data, data + size);
  if (whole.empty()) whole.push_back(0);
  exercise(whole);

  static const std::vector<uint8_t> base = base_dictionary();
  if (size < 4) return 0;
  const uint32_t cut = (data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) %
                       static_cast<uint32_t>(base.size() + 1);
  std::vector<uint8_t> edited(base.begin(), base.begin() + (cut == 0 ? base.size() : cut));
  for (size_t i = 4; i + 4 <= size; i += 4) {
    const uint32_t at = data[i] | data[i + 1] << 8 | data[i + 2] << 16;
    if (!edited.empty()) edited[at % edited.size()] = data[i + 3];
  }
  exercise(edited);
  return 0;
}
