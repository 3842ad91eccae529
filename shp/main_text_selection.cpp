/*
 * Picks the text nodes that make up the main text and joins their paragraphs. Nodes from the body
 * tag on become candidates marked as plain or link text; scoring over a sliding window promotes
 * those with few links around them, and optional smoothing fills the gaps between promoted ones.
 * The steps share the candidate list in the document and must run in this order, since each works
 * on the kinds the one before left. Without a usable body tag the full page text is returned
 * instead.
 */
#include "main_text_selection.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ascii_text.h"
#include "fault_injection.h"
#include "full_page_text.h"
#include "gbk_text.h"
#include "paragraph_text.h"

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

bool starts_with_short_text_mark(std::string_view text) {
  if (text.empty()) return false;
  const uint32_t code = gbk::char_code(text, 0);
  return std::find(kShortTextMarks.begin(), kShortTextMarks.end(), code) != kShortTextMarks.end();
}

bool is_heading(const HtmlTag& tag) { return tag.is_start("h1") || tag.is_start("h2") || tag.is_start("h3"); }

// Needs a valid tagIndex. A heading of more than 20 bytes, that is over ten two-byte characters,
// starts as main text and stays so, because no later step demotes a candidate.
int candidate_kind(const PageDocument& document, int32_t tagIndex, const std::string& text) {
  const HtmlTag& own = *document.tags[static_cast<size_t>(tagIndex)];
  if (is_heading(own) && text.size() > 20) return kMainText;
  // The nearest anchor tag among the last few decides: inside a link or after it.
  for (int32_t t = tagIndex, looked = 0; t >= 0 && looked < document.anchorLookBack; --t, ++looked) {
    const HtmlTag& tag = *document.tags[static_cast<size_t>(t)];
    if (tag.name != "a") continue;
    // The node's own tag is looked at first, so text right after an anchor's start tag is link
    // text and text right after its end tag is plain.
    return tag.isEnd ? kPlainText : kLinkText;
  }
  return kPlainText;
}

// Index of the first body start tag, or -1.
int32_t body_tag(const PageDocument& document) {
  for (size_t t = 0; t < document.tags.size(); ++t) {
    if (document.tags[t]->is_start("body")) return static_cast<int32_t>(t);
  }
  return -1;
}

void collect_candidates(PageDocument& document, int32_t body) {
  // A run cut short by an exception can have left entries here.
  document.candidates.clear();
  for (size_t i = 0; i < document.textNodes.size(); ++i) {
    const TextNode& node = document.textNodes[i];
    const int32_t t = node.tagIndex;
    // body is at least 0, so this also drops text before the first tag (index -1) and keeps the
    // lookup below in range.
    if (t < body) continue;
    if (node.text.size() < 3 && !starts_with_short_text_mark(node.text)) continue;
    const HtmlTag& tag = *document.tags[static_cast<size_t>(t)];
    if (tag.is_start("option") || tag.is_start("textarea") || tag.is_start("input")) continue;
    if (contains_ignoring_spaces(tag.raw, "display:none")) continue;
    document.candidates.push_back(
        BlockCandidate{static_cast<int32_t>(i), candidate_kind(document, t, node.text)});
  }
}

// The score is the averaged link weight of the window minus 0.001 per byte of text; below
// linkScoreLimit the candidate is promoted. With a window of 5, a plain text of 100 bytes with one
// link near it gets (-0.2 + 1) / 5 - 0.1 = 0.06, while a 10-byte link among four links gets 5.8 /
// 5 - 0.01 = 1.15.
void score_candidates(PageDocument& document) {
  auto& candidates = document.candidates;
  const auto n = static_cast<int32_t>(candidates.size());
  const int32_t window = document.windowSize;
  const int32_t half = window / 2;
  for (int32_t k = 0; k < n; ++k) {
    // Near either end the window leans inwards. With a window of 5 and 10 candidates, the first
    // looks 0 back and 4 ahead, the last 4 back and 0 ahead.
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
    // Frozen here because visited keeps growing in the forward loop and would otherwise shrink
    // that loop's limit as it runs.
    const int32_t backVisited = visited;
    for (int32_t j = 1; j <= window - backVisited && k + j < n; ++j, ++visited) {
      if (candidates[static_cast<size_t>(k + j)].kind == kLinkText) sum += 1;
    }
    BlockCandidate& candidate = candidates[static_cast<size_t>(k)];
    const auto textLength =
        static_cast<double>(document.textNodes[static_cast<size_t>(candidate.node)].text.size());
    const double score = sum / visited - 0.001 * textLength;
    // Kinds change in place: a demoted link no longer counts in later windows.
    if (score < document.linkScoreLimit && candidate.kind != kFixedNotMain) candidate.kind = kMainText;
  }
}

// The first and last candidates are only read, never changed, so k - 1 and k + 1 always exist.
// Promotions take effect at once and count as main text for the candidates after them.
void smooth_candidates(PageDocument& document) {
  auto& candidates = document.candidates;
  const auto n = static_cast<int32_t>(candidates.size());
  auto kindAt = [&candidates](int32_t k) { return candidates[static_cast<size_t>(k)].kind; };
  for (int32_t k = 1; k < n - 1; ++k) {
    BlockCandidate& candidate = candidates[static_cast<size_t>(k)];
    if (candidate.kind == kFixedNotMain) continue;
    // A plain sentence next to main text belongs to it.
    if (candidate.kind == kPlainText && (kindAt(k - 1) == kMainText || kindAt(k + 1) == kMainText) &&
        find_first_char_of(document.textNodes[static_cast<size_t>(candidate.node)].text, {kFullStop}) !=
            std::string_view::npos) {
      candidate.kind = kMainText;
      continue;
    }
    if (candidate.kind == kMainText) continue;
    // A short gap with main text on both sides is filled.
    bool before = false;
    for (int32_t b = std::max(0, k - document.gapReach); b < k && !before; ++b)
      before = kindAt(b) == kMainText;
    if (!before) continue;
    bool after = false;
    for (int32_t a = k; a <= std::min(n - 1, k + document.gapReach) && !after; ++a) {
      after = kindAt(a) == kMainText;
    }
    if (after) candidate.kind = kMainText;
  }
}

}  // namespace

const std::string& main_text(PageDocument& document) {
  // If fullText is still empty here, a page without tags goes on to the body check and ends in
  // full_text.
  if (document.tags.empty()) document.mainText = document.fullText;
  if (!document.mainText.empty()) return document.mainText;

  // Without a body tag in the first half the page structure is not trusted.
  const int32_t body = body_tag(document);
  // With 10 tags, a body tag at index 5 is accepted and one at index 6 is not.
  if (body < 0 || 2 * static_cast<size_t>(body) > document.tags.size()) {
    const std::string& whole = full_text(document);
    document.mainFirstNode = -1;
    document.mainLastNode = -1;
    return whole;
  }

  collect_candidates(document, body);
  computation_fault_point();
  score_candidates(document);
  if (document.smoothing != 0) smooth_candidates(document);

  std::string joined;
  int32_t first = -1;
  int32_t last = -1;
  for (const BlockCandidate& candidate : document.candidates) {
    if (candidate.kind != kMainText) continue;
    joined += paragraphText(document, static_cast<size_t>(candidate.node));
    if (first < 0) first = candidate.node;
    last = candidate.node;
  }

  // Drop a leading headline or byline: start at the line holding the first sentence mark.
  const size_t firstMark = find_first_char_of(joined, {kFullWidthComma, kFullStop});
  // If the first comma or full stop is in the third line, the first two lines go; if it is in the
  // first line, nothing is cut.
  if (firstMark != std::string_view::npos) {
    const size_t lineBreak = joined.find_last_of("\r\n", firstMark);
    if (lineBreak != std::string::npos) joined.erase(0, lineBreak + 1);
  }
  collapse_spaces(joined);
  // Only a completed computation is recorded: the publish time relies on mainFirstNode.
  document.mainText = std::move(joined);
  // Both are text node indexes, or -1 when no candidate became main text. Cutting the leading
  // lines above does not move first.
  document.mainFirstNode = first;
  document.mainLastNode = last;
  return document.mainText;
}

}  // namespace lorvik::shp
