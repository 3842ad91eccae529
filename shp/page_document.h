// The extraction handle: one parsed page and the caches of its main text, title and publish
// time. Parsing happens in the constructor; the results are computed on first request by
// main_text(), title() and publish_time() (their own files). A handle is used by one thread
// at a time; its caches are filled without locks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "block_candidate.h"
#include "html_tag.h"
#include "text_node.h"
#include "time_candidate.h"

namespace lorvik::shp {

class PageDocument {
 public:
  // Parses the first htmlLength bytes of html (nothing for a null page or 3 bytes or less).
  PageDocument(const char* html, int32_t htmlLength, const char* pageUrl);
  virtual ~PageDocument() = default;
  PageDocument(const PageDocument&) = delete;
  PageDocument& operator=(const PageDocument&) = delete;

  std::string pageText;  // the caller's page bytes, owned here: the tags' raw texts point into it
  std::string title;     // caches: empty until computed (an empty result is not cached)
  std::string fullText;
  std::string mainText;
  std::vector<std::unique_ptr<HtmlTag>> tags;
  std::vector<TextNode> textNodes;
  std::vector<BlockCandidate> candidates;
  std::string baseUrl;

  // The publish-time cache: set once a date was chosen.
  bool timeFound = false;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

  // Text nodes of the first and last main-text paragraph: -2 until the main text has been
  // computed, -1 when it was computed without main-text nodes.
  int32_t mainFirstNode = -2;
  int32_t mainLastNode = -2;
  std::vector<TimeCandidate> timeCandidates;

  // Tuning of the main-text selection.
  double linkScoreLimit = 0.3;
  int32_t windowSize = 11;
  int32_t anchorLookBack = 6;
  int32_t smoothing = 1;
  int32_t gapReach = 4;
};

}  // namespace lorvik::shp
