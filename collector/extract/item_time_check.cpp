#include "extract/item_time_check.h"

#include "extract/publish_time.h"

bool time_inside_period(int engineId, std::string_view rawTime, long long periodSeconds) {
  return publish_time_inside(special_process_publishtime(engineId, rawTime), periodSeconds);
}
