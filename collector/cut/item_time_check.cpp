#include "cut/item_time_check.h"

#include "times/publish_time.h"

namespace lorvik::collector {

bool time_inside_period(int engineId, std::string_view rawTime, long long periodSeconds) {
  return publish_time_inside(special_process_publishtime(engineId, rawTime), periodSeconds);
}

}  // namespace lorvik::collector
