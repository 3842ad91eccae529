#include "html_tokenizer.h"

#include <cstring>
#include <string>

#include "ascii_text.h"
#include "byte_scan.h"
#include "entity_decoding.h"
#include "gbk_char.h"

namespace lorvik::shp {

namespace {

enum State {
  kInTag = 0,
  kText = 1,
  kSingleQuoted = 2,
  kDoubleQuoted = 4,
  kScript = 6,
  kScriptEnd = 7,
  kComment = 8,
  kCommentEnd = 9,
  kStyle = 10,
  kStyleEnd = 11,
};

// Bytes that end a run of ordinary text in the text state, and in the tag state.
constexpr std::string_view kTextStops("\t\r\n<&", 5);
constexpr std::string_view kTagStops("\"'>", 3);

bool is_discarded_inline_tag(std::string_view name) {
  // Checked for every tag: compare by length first.
  switch (name.size()) {
    case 1:
      return name[0] == 'b' || name[0] == 'i' || name[0] == 'u';
    case 2:
      return name == "ul" || name == "em";
    case 3:
      return name == "big" || name == "sup" || name == "sub";
    case 4:
      return name == "font" || name == "nobr";
    case 5:
      return name == "small";
    case 6:
      return name == "strong" || name == "center";
    default:
      return false;
  }
}

class Tokenizer {
 public:
  Tokenizer(std::string_view page, std::vector<std::unique_ptr<HtmlTag>>& tags,
            std::vector<TextNode>& textNodes)
      : page_(page), tags_(tags), textNodes_(textNodes) {}

  void run() {
    const size_t n = page_.size();
    // Typical pages hold a tag per 25-100 bytes and a text node per 50-300.
    tags_.reserve(n / 32);
    textNodes_.reserve(n / 64);
    size_t i = 0;
    while (i < n) {
      switch (state_) {
        case kText:
          if (!text_byte(i)) return finish();
          break;
        case kInTag:
          i = tag_run(i);
          break;
        case kSingleQuoted:
        case kDoubleQuoted:
          i = quoted_run(i);
          break;
        case kScript:
          i = script_run(i);
          break;
        case kComment:
          if (!comment_run(i)) return finish();
          break;
        case kStyle:
          i = style_run(i);
          break;
        case kScriptEnd:
        case kCommentEnd:
        case kStyleEnd: {
          const void* close = std::memchr(page_.data() + i, '>', n - i);
          if (!close) return finish();
          i = static_cast<size_t>(static_cast<const char*>(close) - page_.data()) + 1;
          state_ = kText;
          break;
        }
      }
    }
    finish();
  }

 private:
  // Text state. Advances i; returns false when parsing stops at a '<' near the end.
  bool text_byte(size_t& i) {
    const size_t n = page_.size();
    const char c = page_[i];
    if (c == '\t' || c == '\r' || c == '\n' || (lineStart_ && c == ' ')) {
      // Source indentation: line breaks, TABs and the spaces that start a line are
      // all dropped, so a whole run of them is passed over at once.
      while (i < n) {
        const char blank = page_[i];
        if (blank == '\r' || blank == '\n') {
          lineStart_ = true;
        } else if (!(blank == '\t' || (lineStart_ && blank == ' '))) {
          break;
        }
        ++i;
      }
      return true;
    }
    if (c == '<') {
      if (i + 3 >= n) return false;
      const char next = page_[i + 1];
      if (is_ascii_letter(next) || next == '/' || next == '?') {
        lineStart_ = false;
        start_tag(i);
        flush_text();
        ++i;
        return true;
      }
      if (next == '!') {
        lineStart_ = false;
        if (page_[i + 2] == '-' && page_[i + 3] == '-') {
          state_ = kComment;
        } else {
          start_tag(i);
        }
        flush_text();
        ++i;
        return true;
      }
      // A '<' not followed by a tag start is ordinary text.
      lineStart_ = false;
      textBuffer_.push_back('<');
      ++i;
      return true;
    }
    if (c == '&') entitySeen_ = true;
    lineStart_ = false;
    const size_t end = find_first_byte_of(page_, i + 1, kTextStops);
    textBuffer_.append(page_.data() + i, end - i);
    i = end;
    return true;
  }

  // The last byte before pos that is not a blank; a space when there is none.
  char last_non_blank_before(size_t pos) const {
    while (pos > 0) {
      const char c = page_[--pos];
      if (!is_ascii_blank(c)) return c;
    }
    return ' ';
  }

  // The tag text is the page slice from its '<' to its '>', except for quotes dropped
  // after a quote. Only then is the part before the gap copied into the tag buffer.
  void start_tag(size_t lessThan) {
    state_ = kInTag;
    tagStart_ = lessThan;
    copiedUpTo_ = lessThan;
    tagBuffer_.clear();
  }

  // Ordinary tag bytes are passed over; quotes and '>' are looked at one by one.
  size_t tag_run(size_t i) {
    const size_t end = find_first_byte_of(page_, i, kTagStops);
    if (end == page_.size()) return end;
    tag_byte(end);
    return end + 1;
  }

  void tag_byte(size_t i) {
    const char c = page_[i];
    const char previous = page_[i - 1];  // a tag always starts after its '<'
    if ((c == '"' && previous == '"') || (c == '\'' && previous == '\'')) {
      tagBuffer_.append(page_.data() + copiedUpTo_, i - copiedUpTo_);
      copiedUpTo_ = i + 1;
      return;
    }
    if (c == '"' || c == '\'') {
      if (last_non_blank_before(i) == '=') state_ = c == '"' ? kDoubleQuoted : kSingleQuoted;
    } else if (c == '>') {
      end_tag(i);
    }
  }

  // A quoted attribute value: everything up to the closing quote belongs to the tag. A
  // backslash before a quote escapes it, unless the backslash is the second byte of a GBK
  // character (as in 0x95 0x5C): that quote closes the value.
  size_t quoted_run(size_t i) {
    const size_t n = page_.size();
    const char quote = state_ == kDoubleQuoted ? '"' : '\'';
    size_t character = i;  // start of a character: the value starts after an ASCII quote
    while (i < n) {
      // Values are short: the inline scan beats a library call here.
      const size_t end = find_first_byte_of(page_, i, std::string_view(&quote, 1));
      if (end == n) return n;
      i = end + 1;
      if (page_[end - 1] != '\\' || !starts_character(character, end - 1)) {
        state_ = kInTag;
        return i;
      }
      character = i;
    }
    return i;
  }

  // Steps character by character from from (a character start) up to target: true when a
  // character starts at target, false when target is the second byte of one.
  bool starts_character(size_t from, size_t target) const {
    size_t pos = from;
    while (pos < target) pos += gbk::char_length(page_, pos);
    return pos == target;
  }

  size_t script_run(size_t i) {
    static constexpr std::string_view kScriptClose = "</script>";
    const size_t n = page_.size();
    while (i < n) {
      const void* hit = std::memchr(page_.data() + i, '<', n - i);
      if (!hit) return n;
      i = static_cast<size_t>(static_cast<const char*>(hit) - page_.data());
      if (n - i < 10) return n;  // too short for the end tag: the rest is swallowed
      bool match = true;
      for (size_t k = 0; k < kScriptClose.size(); ++k) {
        if (ascii_lower(page_[i + k]) != kScriptClose[k]) {
          match = false;
          break;
        }
      }
      ++i;
      if (match) {
        state_ = kScriptEnd;
        return i;
      }
    }
    return i;
  }

  // Comment body up to "-->". Returns false when the comment runs into the last bytes.
  bool comment_run(size_t& i) {
    const size_t n = page_.size();
    while (i + 3 <= n) {
      const void* hit = std::memchr(page_.data() + i, '-', n - i);
      if (!hit) return false;
      i = static_cast<size_t>(static_cast<const char*>(hit) - page_.data());
      if (i + 3 > n) return false;
      if (page_[i + 1] == '-' && page_[i + 2] == '>') {
        i += 3;
        state_ = kText;
        return true;
      }
      ++i;
    }
    return false;
  }

  size_t style_run(size_t i) {
    const size_t n = page_.size();
    while (i < n) {
      const void* hit = std::memchr(page_.data() + i, '<', n - i);
      if (!hit) return n;
      i = static_cast<size_t>(static_cast<const char*>(hit) - page_.data()) + 1;
      if (i < n && page_[i] == '/') {
        state_ = kStyleEnd;
        return i;
      }
    }
    return i;
  }

  void end_tag(size_t greaterThan) {
    state_ = kText;
    const size_t rawLength = tagBuffer_.size() + (greaterThan + 1 - copiedUpTo_);
    // Read the name in the page before building a record: most discarded tags never need
    // one. Dropped quotes cannot come before the name's end (a quote ends the name).
    const std::string_view head = page_.substr(tagStart_, greaterThan + 1 - tagStart_);
    const size_t nameStart = (rawLength > 2 && head[1] == '/') ? 2 : 1;
    const bool isEnd = nameStart == 2;
    if (rawLength <= 2 || !is_ascii_letter(head[nameStart])) return;
    name_.clear();
    for (size_t k = nameStart; k < head.size(); ++k) {
      const char c = head[k];
      if (!is_ascii_letter(c) && !is_ascii_digit(c)) break;
      name_.push_back(ascii_lower(c));
    }
    if (is_discarded_inline_tag(name_)) return;
    if (!isEnd && name_ == "script") {
      state_ = kScript;
      return;
    }
    if (!isEnd && name_ == "style") {
      state_ = kStyle;
      return;
    }
    if (tagBuffer_.empty()) {
      tags_.push_back(std::make_unique<HtmlTag>(head, name_, nameStart));
      return;
    }
    std::string raw;
    raw.reserve(rawLength);
    raw.append(tagBuffer_).append(page_.data() + copiedUpTo_, greaterThan + 1 - copiedUpTo_);
    tags_.push_back(std::make_unique<HtmlTag>(std::move(raw), name_, nameStart));
  }

  // Neighbouring runs with the same tag index form one node.
  // The text buffer is handed over, not copied; it starts empty again afterwards.
  void append_node(std::string& text) {
    const auto tagIndex = static_cast<int32_t>(tags_.size()) - 1;
    if (!textNodes_.empty() && textNodes_.back().tagIndex == tagIndex) {
      textNodes_.back().text.append(text);
    } else {
      textNodes_.push_back(TextNode{std::move(text), tagIndex});
    }
    text.clear();
  }

  void flush_text() {
    if (!textBuffer_.empty()) {
      collapse_spaces(textBuffer_);
      size_t begin = 0;
      size_t end = textBuffer_.size();
      while (begin < end && textBuffer_[begin] == '\t') ++begin;
      while (end > begin && textBuffer_[end - 1] == '\t') --end;
      if (begin > 0 || end < textBuffer_.size()) textBuffer_ = textBuffer_.substr(begin, end - begin);
      if (entitySeen_) decode_entities(textBuffer_);
      if (!textBuffer_.empty()) append_node(textBuffer_);
      textBuffer_.clear();
    }
    entitySeen_ = false;
  }

  // Text left at the end is kept as it stands: no collapsing, trimming or decoding.
  void finish() {
    if (!textBuffer_.empty()) append_node(textBuffer_);
    textBuffer_.clear();
    if (tags_.empty()) textNodes_.push_back(TextNode{std::string(), -1});
  }

  std::string_view page_;
  std::vector<std::unique_ptr<HtmlTag>>& tags_;
  std::vector<TextNode>& textNodes_;
  State state_ = kText;
  bool lineStart_ = false;
  bool entitySeen_ = false;
  std::string textBuffer_;
  std::string tagBuffer_;  // the tag text before the last dropped quote
  size_t tagStart_ = 0;
  size_t copiedUpTo_ = 0;  // page position up to which the tag text is in tagBuffer_
  std::string name_;
};

}  // namespace

void tokenize_page(std::string_view page, std::vector<std::unique_ptr<HtmlTag>>& tags,
                   std::vector<TextNode>& textNodes) {
  if (page.size() <= 3) return;
  Tokenizer(page, tags, textNodes).run();
}

}  // namespace lorvik::shp
