#include "page_document.h"

#include "html_tokenizer.h"

namespace lorvik::shp {

PageDocument::PageDocument(const char* html, int32_t htmlLength, const char* pageUrl)
    : baseUrl(pageUrl ? pageUrl : "") {
  if (html == nullptr || htmlLength <= 3) return;
  pageText.assign(html, static_cast<size_t>(htmlLength));
  tokenize_page(pageText, tags, textNodes);
}

}  // namespace lorvik::shp
