#include "core/process_state.h"

namespace lorvik::collector {

CollectorState processState;

void reset_globals() {
  if (processState.logfp) std::fclose(processState.logfp);
  processState.~CollectorState();
  new (&processState) CollectorState();
}

const std::string& site_text(int site) {
  static const std::string kNone;
  if (site < 0 || site >= static_cast<int>(processState.SearchWebsitelist.size())) return kNone;
  return processState.SearchWebsitelist[static_cast<std::size_t>(site)];
}

}  // namespace lorvik::collector
