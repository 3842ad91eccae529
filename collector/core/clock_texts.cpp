#include "core/clock_texts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "core/process_state.h"

namespace lorvik::collector {

namespace {

std::tm local_time(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

const char* long_form(char* buffer, std::size_t size, std::time_t t) {
  std::tm tm = local_time(t);
  std::snprintf(buffer, size, "%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return buffer;
}

const char* day_form(char* buffer, std::size_t size, std::time_t t) {
  std::tm tm = local_time(t);
  std::snprintf(buffer, size, "%d-%d-%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buffer;
}

}  // namespace

// Asked for every item collected: the text changes once a second (or with the zone), so it is
// formed only then.
const char* get_cur_time() {
  static char buffer[1000];
  static std::time_t formedAt = -1;
  static std::string formedInZone;
  const std::time_t now = platform::now();
  const char* zone = std::getenv("TZ");
  const std::string_view zoneNow = zone ? zone : "";
  if (now != formedAt || zoneNow != formedInZone) {
    long_form(buffer, sizeof buffer, now);
    formedAt = now;
    formedInZone = zoneNow;
  }
  return buffer;
}

const char* get_cur_time2() {
  static char buffer[1000];
  return day_form(buffer, sizeof buffer, platform::now());
}

const char* get_cur_time3() {
  static char buffer[1000];
  std::snprintf(buffer, sizeof buffer, "%d", local_time(platform::now()).tm_year + 1900);
  return buffer;
}

int get_cur_time_second() { return static_cast<int>(platform::now()); }

const char* get_before_cur_time(int secondsBack) {
  static char buffer[1000];
  return long_form(buffer, sizeof buffer, platform::now() - secondsBack);
}

const char* get_before_cur_time2(int secondsBack) {
  static char buffer[1000];
  return day_form(buffer, sizeof buffer, platform::now() - secondsBack);
}

const char* SecondtoTimeStr(int seconds) {
  static char buffer[1000];
  std::tm tm = local_time(static_cast<std::time_t>(seconds));
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buffer;
}

int PrintTimeProcess() {
  int now = get_cur_time_second();
  if (now - processState.CurRunTime >= 1) {
    platform::console_write(".");
    processState.CurRunTime = now;
  }
  return 0;
}

}  // namespace lorvik::collector
