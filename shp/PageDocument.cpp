#include "PageDocument.h"

#include "HtmlTokenizer.h"

namespace lorvik::shp {

PageDocument::PageDocument(const char* html, int32_t htmlLength, const char* pageUrl)
    : baseUrl(pageUrl ? pageUrl : "") {
  if (html == nullptr || htmlLength <= 3) return;
  pageText.assign(html, static_cast<size_t>(htmlLength));
  tokenizePage(pageText, tags, textNodes);
  if (tags.empty()) {
    fullTextCache.clear();
    mainTextCache.clear();
  }
}

}  // namespace lorvik::shp
