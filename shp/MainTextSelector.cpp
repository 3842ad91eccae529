// Main-text selection by link density: every text node after the body tag is a candidate,
// scored by the share of link texts in a window of its neighbours. Body text is long and
// has few links around it; menus, link lists and footers are short link texts.
#include <algorithm>
#include <array>
#include <string_view>

#include "AsciiText.h"
#include "GbkText.h"
#include "PageDocument.h"

namespace lorvik::shp {

namespace {

constexpr uint32_t kFullWidthComma = 0xA3AC;  // ，
constexpr uint32_t kFullStop = 0xA1A3;        // 。

// Punctuation that makes a text shorter than 3 bytes a candidate all the same.
constexpr std::array<uint32_t, 9> kShortTextMarks = {
    0xA3AC,  // ，
    0xA1A3,  // 。
    0xA3BF,  // ？
    0xA3A1,  // ！
    0xA1B0,  // “
    0xA1B1,  // ”
    0xA3BB,  // ；
    0xA3BA,  // ：
    0xA1A2,  // 、
};

// CR, LF and two ideographic spaces.
constexpr std::string_view kParagraphPrefix = "\r\n\xA1\xA1\xA1\xA1";

const std::array<std::string_view, 14>& paragraphBreakTags() {
  static const std::array<std::string_view, 14> names = {
      "br", "p", "hr", "li", "dt", "dd", "td", "option", "input", "textarea", "h1", "h2", "h3", "div"};
  return names;
}

bool isParagraphBreak(const std::string& name) {
  for (std::string_view breakName : paragraphBreakTags()) {
    if (name == breakName) return true;
  }
  return false;
}

bool startsWithShortTextMark(std::string_view text) {
  if (text.empty()) return false;
  const uint32_t code = gbkCharCode(text, 0);
  for (uint32_t mark : kShortTextMarks) {
    if (code == mark) return true;
  }
  return false;
}

bool isHeading(const HtmlTag& tag) { return tag.isStart("h1") || tag.isStart("h2") || tag.isStart("h3"); }

}  // namespace

int PageDocument::candidateKind(int32_t tagIndex, const std::string& text) const {
  const HtmlTag& own = *tags[static_cast<size_t>(tagIndex)];
  if (isHeading(own) && text.size() > 20) return kMainText;
  // The nearest anchor tag among the last few decides: inside a link or after it.
  for (int32_t t = tagIndex, looked = 0; t >= 0 && looked < anchorLookBack; --t, ++looked) {
    const HtmlTag& tag = *tags[static_cast<size_t>(t)];
    if (tag.name != "a") continue;
    return tag.isEnd ? kPlainText : kLinkText;
  }
  return kPlainText;
}

void PageDocument::scoreCandidates() {
  const auto n = static_cast<int32_t>(candidates.size());
  const int32_t window = windowSize;
  const int32_t half = window / 2;
  for (int32_t k = 0; k < n; ++k) {
    int32_t back = half;
    if (k < half) {
      back = k;
    } else if (n - k < half) {
      back = window - (n - k);
    }
    double sum = candidates[static_cast<size_t>(k)].kind == kLinkText ? 1.8 : -0.2;
    int32_t visited = 1;
    for (int32_t i = 1; i <= back && i <= k; ++i, ++visited) {
      if (candidates[static_cast<size_t>(k - i)].kind == kLinkText) sum += 1;
    }
    const int32_t backVisited = visited;
    for (int32_t j = 1; j <= window - backVisited && k + j < n; ++j, ++visited) {
      if (candidates[static_cast<size_t>(k + j)].kind == kLinkText) sum += 1;
    }
    BlockCandidate& candidate = candidates[static_cast<size_t>(k)];
    const auto textLength = static_cast<double>(textNodes[static_cast<size_t>(candidate.node)].text.size());
    const double score = sum / visited - 0.001 * textLength;
    // Kinds change in place: a demoted link no longer counts in later windows.
    if (score < linkScoreLimit && candidate.kind != kFixedNotMain) candidate.kind = kMainText;
  }
}

void PageDocument::smoothCandidates() {
  const auto n = static_cast<int32_t>(candidates.size());
  auto kindAt = [this](int32_t k) { return candidates[static_cast<size_t>(k)].kind; };
  for (int32_t k = 1; k < n - 1; ++k) {
    BlockCandidate& candidate = candidates[static_cast<size_t>(k)];
    if (candidate.kind == kFixedNotMain) continue;
    // A plain sentence next to main text belongs to it.
    if (candidate.kind == kPlainText && (kindAt(k - 1) == kMainText || kindAt(k + 1) == kMainText) &&
        gbkFindFirstOf(textNodes[static_cast<size_t>(candidate.node)].text, {kFullStop}) !=
            std::string_view::npos) {
      candidate.kind = kMainText;
      continue;
    }
    if (candidate.kind == kMainText) continue;
    // A short gap with main text on both sides is filled.
    bool before = false;
    for (int32_t b = std::max(0, k - gapReach); b < k && !before; ++b) before = kindAt(b) == kMainText;
    if (!before) continue;
    bool after = false;
    for (int32_t a = k; a <= std::min(n - 1, k + gapReach) && !after; ++a) after = kindAt(a) == kMainText;
    if (after) candidate.kind = kMainText;
  }
}

const std::string& PageDocument::mainText() {
  if (tags.empty()) mainTextCache = fullTextCache;
  if (!mainTextCache.empty()) return mainTextCache;

  mainFirstNode = -1;
  mainLastNode = -1;
  int32_t body = -1;
  for (size_t t = 0; t < tags.size(); ++t) {
    if (tags[t]->isStart("body")) {
      body = static_cast<int32_t>(t);
      break;
    }
  }
  // Without a body tag in the first half the page structure is not trusted.
  if (body < 0 || 2 * static_cast<size_t>(body) > tags.size()) return fullText();

  candidates.clear();
  std::string spaceless;
  for (size_t i = 0; i < textNodes.size(); ++i) {
    const TextNode& node = textNodes[i];
    const int32_t t = node.tagIndex;
    if (t < body) continue;
    if (node.text.size() < 3 && !startsWithShortTextMark(node.text)) continue;
    HtmlTag& tag = *tags[static_cast<size_t>(t)];
    if (tag.isStart("option") || tag.isStart("textarea") || tag.isStart("input")) continue;
    if (containsIgnoringSpaces(tag.raw, "display:none")) continue;
    candidates.push_back(BlockCandidate{static_cast<int32_t>(i), candidateKind(t, node.text)});
  }

  scoreCandidates();
  if (smoothing != 0) smoothCandidates();

  std::string joined;
  for (const BlockCandidate& candidate : candidates) {
    if (candidate.kind != kMainText) continue;
    joined += paragraphText(static_cast<size_t>(candidate.node));
    if (mainFirstNode < 0) mainFirstNode = candidate.node;
    mainLastNode = candidate.node;
  }

  // Drop a leading headline or byline: start at the line holding the first sentence mark.
  const size_t firstMark = gbkFindFirstOf(joined, {kFullWidthComma, kFullStop});
  if (firstMark != std::string_view::npos) {
    const size_t lineBreak = joined.find_last_of("\r\n", firstMark);
    if (lineBreak != std::string::npos) joined.erase(0, lineBreak + 1);
  }
  collapseSpaces(joined);
  mainTextCache = std::move(joined);
  return mainTextCache;
}

std::string PageDocument::paragraphText(size_t nodeIndex) {
  const TextNode& node = textNodes[nodeIndex];
  std::string_view text = node.text;
  while (text.size() >= 2) {
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text[1]);
    if (!((first == 0xA1 && second == 0xA1) || (first == 0xA0 && second == 0xA3))) break;
    text.remove_prefix(2);
  }
  if (nodeIndex > 0 && node.tagIndex >= 0) {
    const int32_t from = textNodes[nodeIndex - 1].tagIndex + 1;
    for (int32_t t = std::max(from, 0); t <= node.tagIndex && t < static_cast<int32_t>(tags.size()); ++t) {
      HtmlTag& tag = *tags[static_cast<size_t>(t)];
      if (tag.name == "input" && tag.attribute("type") == "hidden") continue;
      if (isParagraphBreak(tag.name)) {
        std::string prefixed;
        prefixed.reserve(kParagraphPrefix.size() + text.size());
        prefixed.append(kParagraphPrefix).append(text);
        return prefixed;
      }
    }
  }
  return std::string(text);
}

const std::string& PageDocument::fullText() {
  if (!fullTextCache.empty()) return fullTextCache;
  std::string text;
  for (size_t i = 0; i < textNodes.size(); ++i) {
    const int32_t t = textNodes[i].tagIndex;
    if (t >= 0) {
      if (static_cast<size_t>(t) >= tags.size()) continue;
      const std::string_view raw = tags[static_cast<size_t>(t)]->raw;
      if (containsIgnoringSpaces(raw, "display:none") || containsIgnoringSpaces(raw, "font-size:0px"))
        continue;
    }
    text += paragraphText(i);
  }
  collapseSpaces(text);
  fullTextCache = std::move(text);
  return fullTextCache;
}

}  // namespace lorvik::shp
