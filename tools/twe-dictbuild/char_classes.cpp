/*
 * Turns a class list into a table with one flag byte per GBK code. The first token of a line picks
 * a bit, and the remaining tokens, code ranges or UTF-8 characters, have that bit ORed into their
 * entries, so one character can be in several classes. An unknown class, a bad code or a character
 * without a GBK form ends the build with an exception.
 */
#include "char_classes.h"

#include <stdexcept>

#include "char_class_table.h"
#include "gbk_convert.h"
#include "gbk_text.h"
#include "source_lists.h"
#include "word_dictionary.h"

namespace lorvik::dictbuild {

namespace {
uint8_t class_bit(const std::string& name) {
  if (name == "separator") return lorvik::twe::kSeparatorChar;
  if (name == "nonphrase") return lorvik::twe::kNonPhraseChar;
  if (name == "nobegin") return lorvik::twe::kCannotBeginPhrase;
  if (name == "noend") return lorvik::twe::kCannotEndPhrase;
  throw std::runtime_error("unknown character class: " + name);
}

long parse_code(const std::string& hex) {
  size_t used = 0;
  const long code = std::stol(hex, &used, 16);
  // stol stops at the first character that is not a hexadecimal digit, hence the length test:
  // "A1G0" stops after 2 characters and is refused. The upper bound keeps the code usable as an
  // index into the flags.
  if (used != hex.size() || code < 0 || code > 0xFFFF) throw std::runtime_error("bad GBK code: " + hex);
  return code;
}
}  // namespace

std::vector<uint8_t> build_char_classes(const std::string& listPath) {
  std::vector<uint8_t> flags(lorvik::twe::kCharCodes, 0);
  for (const auto& tokens : read_token_lines(listPath)) {
    const uint8_t bit = class_bit(tokens[0]);
    for (size_t i = 1; i < tokens.size(); ++i) {
      const std::string& item = tokens[i];
      if (item.rfind("gbk:", 0) == 0) {
        const std::string range = item.substr(4);
        const size_t dash = range.find('-');
        const long first = parse_code(range.substr(0, dash));
        // Both ends are included: "gbk:A1A1-A1A3" marks three codes, and a lone code is a range of
        // one.
        const long last = dash == std::string::npos ? first : parse_code(range.substr(dash + 1));
        for (long c = first; c <= last; ++c) flags[static_cast<size_t>(c)] |= bit;
        continue;
      }
      const std::optional<std::string> gbk = utf8_to_gbk(item);
      if (!gbk) throw std::runtime_error("character without a GBK form: " + item);
      for (size_t pos = 0; pos < gbk->size();) {
        const lorvik::twe::GbkChar ch = lorvik::twe::read_gbk_char(gbk->data(), gbk->size(), pos);
        flags[static_cast<size_t>(ch.code)] |= bit;
        pos += static_cast<size_t>(ch.length);
      }
    }
  }
  return flags;
}

}  // namespace lorvik::dictbuild
