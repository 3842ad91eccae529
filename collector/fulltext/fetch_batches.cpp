/*
 * Prepares the links and the batch size for the multi-page fetch.
 */
#include "fulltext/fetch_batches.h"

#include <algorithm>

#include "core/process_state.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

std::string fetchable_link(std::string_view link) {
  return nli_replace_with_string(nli_replace_with_string(link, "http://", ""), "amp;", "");
}

std::size_t full_text_batch_size() {
  // A size of 0 would keep batch loops from advancing, and above 15 the fetch refuses the batch: 0
  // gives 1, 40 gives 15.
  return static_cast<std::size_t>(std::clamp(processState.cursysconfig.FullTextThreadNum, 1, kBatchSize));
}

}  // namespace lorvik::collector
