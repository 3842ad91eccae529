// The extraction handle: one parsed page with its lazily computed main text, title and
// publish time. A handle is used by one thread at a time; its caches are filled without locks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HtmlTag.h"

namespace lorvik::shp {

// A run of visible text, tied to the last tag before it (-1: before every tag).
struct TextNode {
  std::string text;
  int32_t tagIndex = -1;
};

// Candidate kinds of the main-text selection.
enum BlockKind : int32_t { kPlainText = 0, kLinkText = 1, kFixedNotMain = 2, kMainText = 3 };

struct BlockCandidate {
  int32_t node = 0;
  int32_t kind = kPlainText;
};

// A date found in one text node.
struct TimeCandidate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t node = 0;
};

class PageDocument {
 public:
  // Parses the first htmlLength bytes of html (nothing for a null page or 3 bytes or less).
  PageDocument(const char* html, int32_t htmlLength, const char* pageUrl);
  virtual ~PageDocument() = default;
  PageDocument(const PageDocument&) = delete;
  PageDocument& operator=(const PageDocument&) = delete;

  // The article body, with paragraph breaks; the whole-page text when the page has no
  // usable body tag; empty when no text qualifies.
  const std::string& mainText();
  // The visible text of the whole page with paragraph breaks.
  const std::string& fullText();
  // One node's text prepared for joining: leading full-width blanks removed, and a
  // paragraph prefix when a paragraph-break tag lies between it and the node before.
  std::string paragraphText(size_t nodeIndex);

  const std::string& title();
  // Seconds since 1970 of the date nearest to the main text, or 0.
  int32_t publishTime();

  std::string pageText;  // the caller's page bytes, owned here: the tags' raw texts point into it
  std::string titleCache;
  std::string fullTextCache;
  std::string mainTextCache;
  std::vector<std::unique_ptr<HtmlTag>> tags;
  std::vector<TextNode> textNodes;
  std::vector<BlockCandidate> candidates;
  std::string baseUrl;

  bool timeFound = false;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

  int32_t mainFirstNode = -2;
  int32_t mainLastNode = -2;
  std::vector<TimeCandidate> timeCandidates;

  double linkScoreLimit = 0.3;
  int32_t windowSize = 11;
  int32_t anchorLookBack = 6;
  int32_t smoothing = 1;
  int32_t gapReach = 4;

 private:
  int candidateKind(int32_t tagIndex, const std::string& text) const;
  void scoreCandidates();
  void smoothCandidates();
};

}  // namespace lorvik::shp
