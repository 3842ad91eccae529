#include "HtmlTokenizer.h"

#include <array>
#include <cstring>
#include <string>

#include "AsciiText.h"
#include "EntityDecoder.h"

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

// Bytes that end a run of ordinary text in the text state.
const std::array<bool, 256>& textStopBytes() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (unsigned char c : {'\t', '\r', '\n', '<', '&'}) t[c] = true;
        return t;
    }();
    return table;
}

bool isDiscardedInlineTag(std::string_view name) {
    static constexpr std::array<std::string_view, 13> kInline = {
        "font", "b", "strong", "i", "u", "center", "ul", "nobr", "small", "big", "em", "sup", "sub"};
    for (std::string_view inlineName : kInline) {
        if (name == inlineName) return true;
    }
    return false;
}

class Tokenizer {
public:
    Tokenizer(std::string_view page, std::vector<std::unique_ptr<HtmlTag>>& tags,
              std::vector<TextNode>& textNodes)
        : page_(page), tags_(tags), textNodes_(textNodes) {}

    void run() {
        const size_t n = page_.size();
        size_t i = 0;
        while (i < n) {
            switch (state_) {
                case kText:
                    if (!textByte(i)) return finish();
                    break;
                case kInTag:
                    tagByte(i);
                    ++i;
                    break;
                case kSingleQuoted:
                case kDoubleQuoted:
                    i = quotedRun(i);
                    break;
                case kScript:
                    i = scriptRun(i);
                    break;
                case kComment:
                    if (!commentRun(i)) return finish();
                    break;
                case kStyle:
                    i = styleRun(i);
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
    bool textByte(size_t& i) {
        const size_t n = page_.size();
        const char c = page_[i];
        if (c == '\t') {
            ++i;
            return true;
        }
        if (c == '\r' || c == '\n') {
            lineStart_ = true;
            ++i;
            return true;
        }
        if (c == '<') {
            if (i + 3 >= n) return false;
            const char next = page_[i + 1];
            if (isAsciiLetter(next) || next == '/' || next == '?') {
                lineStart_ = false;
                tagBuffer_.assign(1, '<');
                state_ = kInTag;
                flushText();
                ++i;
                return true;
            }
            if (next == '!') {
                lineStart_ = false;
                if (page_[i + 2] == '-' && page_[i + 3] == '-') {
                    state_ = kComment;
                } else {
                    tagBuffer_.assign(1, '<');
                    state_ = kInTag;
                }
                flushText();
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
        if (lineStart_ && c == ' ') {
            ++i;
            return true;
        }
        lineStart_ = false;
        const auto& stop = textStopBytes();
        size_t end = i + 1;
        while (end < n && !stop[static_cast<unsigned char>(page_[end])]) ++end;
        textBuffer_.append(page_.data() + i, end - i);
        i = end;
        return true;
    }

    // The last byte before pos that is not a blank; a space when there is none.
    char lastNonBlankBefore(size_t pos) const {
        while (pos > 0) {
            const char c = page_[--pos];
            if (!isAsciiBlank(c)) return c;
        }
        return ' ';
    }

    void tagByte(size_t i) {
        const char c = page_[i];
        const char previous = page_[i - 1];  // a tag always starts after its '<'
        if ((c == '"' && previous == '"') || (c == '\'' && previous == '\'')) return;
        tagBuffer_.push_back(c);
        if (c == '"' || c == '\'') {
            if (lastNonBlankBefore(i) == '=') state_ = c == '"' ? kDoubleQuoted : kSingleQuoted;
        } else if (c == '>') {
            endTag();
        }
    }

    // A quoted attribute value: everything up to the closing quote goes into the tag.
    size_t quotedRun(size_t i) {
        const size_t n = page_.size();
        const char quote = state_ == kDoubleQuoted ? '"' : '\'';
        while (i < n) {
            const void* hit = std::memchr(page_.data() + i, quote, n - i);
            const size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - page_.data()) : n;
            if (end == n) {
                tagBuffer_.append(page_.data() + i, n - i);
                return n;
            }
            tagBuffer_.append(page_.data() + i, end + 1 - i);
            i = end + 1;
            if (page_[end - 1] != '\\') {
                state_ = kInTag;
                return i;
            }
        }
        return i;
    }

    size_t scriptRun(size_t i) {
        static constexpr std::string_view kScriptClose = "</script>";
        const size_t n = page_.size();
        while (i < n) {
            const void* hit = std::memchr(page_.data() + i, '<', n - i);
            if (!hit) return n;
            i = static_cast<size_t>(static_cast<const char*>(hit) - page_.data());
            if (n - i < 10) return n;  // too short for the end tag: the rest is swallowed
            bool match = true;
            for (size_t k = 0; k < kScriptClose.size(); ++k) {
                if (asciiLower(page_[i + k]) != kScriptClose[k]) {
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
    bool commentRun(size_t& i) {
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

    size_t styleRun(size_t i) {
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

    void endTag() {
        state_ = kText;
        // Read the name before building a record: most discarded tags never need one.
        const size_t nameStart = (tagBuffer_.size() > 2 && tagBuffer_[1] == '/') ? 2 : 1;
        const bool isEnd = nameStart == 2;
        if (tagBuffer_.size() <= 2 || !isAsciiLetter(tagBuffer_[nameStart])) return;
        name_.clear();
        for (size_t k = nameStart; k < tagBuffer_.size(); ++k) {
            const char c = tagBuffer_[k];
            if (!isAsciiLetter(c) && !isAsciiDigit(c)) break;
            name_.push_back(asciiLower(c));
        }
        if (isDiscardedInlineTag(name_)) return;
        if (!isEnd && name_ == "script") {
            state_ = kScript;
            return;
        }
        if (!isEnd && name_ == "style") {
            state_ = kStyle;
            return;
        }
        tags_.push_back(std::make_unique<HtmlTag>(tagBuffer_));
    }

    // Neighbouring runs with the same tag index form one node.
    void appendNode(std::string_view text) {
        const auto tagIndex = static_cast<int32_t>(tags_.size()) - 1;
        if (!textNodes_.empty() && textNodes_.back().tagIndex == tagIndex) {
            textNodes_.back().text.append(text);
        } else {
            textNodes_.push_back(TextNode{std::string(text), tagIndex});
        }
    }

    void flushText() {
        if (!textBuffer_.empty()) {
            collapseSpaces(textBuffer_);
            size_t begin = 0;
            size_t end = textBuffer_.size();
            while (begin < end && textBuffer_[begin] == '\t') ++begin;
            while (end > begin && textBuffer_[end - 1] == '\t') --end;
            if (begin > 0 || end < textBuffer_.size()) textBuffer_ = textBuffer_.substr(begin, end - begin);
            if (entitySeen_) decodeEntities(textBuffer_);
            if (!textBuffer_.empty()) appendNode(textBuffer_);
            textBuffer_.clear();
        }
        entitySeen_ = false;
    }

    // Text left at the end is kept as it stands: no collapsing, trimming or decoding.
    void finish() {
        if (!textBuffer_.empty()) appendNode(textBuffer_);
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
    std::string tagBuffer_;
    std::string name_;
};

}  // namespace

void tokenizePage(std::string_view page, std::vector<std::unique_ptr<HtmlTag>>& tags,
                  std::vector<TextNode>& textNodes) {
    if (page.size() <= 3) return;
    Tokenizer(page, tags, textNodes).run();
}

}  // namespace lorvik::shp
