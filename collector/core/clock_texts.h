// Current local time in the text forms of logs, file names and reports.
// Each helper answers its own buffer, overwritten by its next call: copy before calling again.
#pragma once

#include <ctime>

namespace lorvik::collector {

const char* get_cur_time();                         // "%d-%d-%d %d:%d:%d", no leading zeros
const char* get_cur_time2();                        // today, "%d-%d-%d"
const char* get_cur_time3();                        // current year, "%d"
int get_cur_time_second();                          // now in seconds since 1970
const char* get_before_cur_time(int secondsBack);   // "%d-%d-%d %d:%d:%d"
const char* get_before_cur_time2(int secondsBack);  // "%d-%d-%d"
const char* SecondtoTimeStr(int seconds);           // "%04d-%02d-%02d %02d:%02d:%02d"
// Prints "." when at least one second passed since the last dot; returns 0.
int PrintTimeProcess();

}  // namespace lorvik::collector
