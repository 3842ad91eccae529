// Reads the publish time a result page states for an item, relative to the time of the search.
// Dated texts give their date ("2017年05月27日 14:20", "2012-03-05T08:07:09", "Mar 5, 2012 8:07 pm",
// "6月26日 11:41"); relative texts count back from the search time ("29分钟前", "昨天 12:30",
// "100天前"); bare counts of seconds (or milliseconds) since 1970 are read as such. The answer is
// never later than the search time. A text that states no time answers nothing: unknown.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace lorvik::collector {

// The instant the GBK text states, read as local time; nothing when it states none. For engines
// 15 and 19 the time field is a count of seconds since 1970 whatever its length.
std::optional<std::time_t> read_publish_time(int engineId, std::string_view gbkText, std::time_t searchTime);

// The same, with local set to the local time of the instant (as localtime_r gives it) when there
// is one. Most readings have it already from converting the text.
std::optional<std::time_t> read_publish_time(int engineId, std::string_view gbkText, std::time_t searchTime,
                                             std::tm& local);

}  // namespace lorvik::collector
