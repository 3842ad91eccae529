#include "cut/item_time_check.h"

#include "times/publish_time.h"

namespace lorvik::collector {

bool time_inside_period(int engineId, std::string_view rawTime, long long periodSeconds) {
  return distance_curtime(special_process_publishtime(engineId, rawTime), periodSeconds) != 0;
}

}  // namespace lorvik::collector
