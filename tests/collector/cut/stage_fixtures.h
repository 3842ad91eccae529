// Building blocks of the extraction tests: a task and engines as the loaders would make them,
// and a fixed clock.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "fixed_clock.h"
#include "core/member_engine.h"
#include "platform/clock.h"
#include "core/search_task.h"

namespace lorvik::collector {

// 2025-06-01 12:00:00 UTC.
constexpr std::time_t kFixedNow = 1748779200;

// An engine like the shipped demo engine (id 9, GBK pages, "<div class=\"result\">" items).
MemberEngine demo_engine();

// A task with one engine slot (plus the spare), item capacity `capacity`, the given search
// conditions, search field 2 and a 10000-day collection period; dictionaries created.
OrigalQueryResult make_task(const std::string& conditions, int capacity = 200);

// One demo result item in GBK; fields given in UTF-8, an empty time leaves the time out.
std::string demo_item(const std::string& link, const std::string& title,
                      const std::string& time = "2025-05-30 10:00:00",
                      const std::string& summary = "summary");
// A page of items, padded so that it is longer than the placeholder limit.
std::string demo_page(const std::vector<std::string>& items);

// The shared fixed clock for the life of the object, with the process-wide tables reset before
// and after.
class FixedClock {
 public:
  explicit FixedClock(std::time_t now = kFixedNow);
  ~FixedClock();

 private:
  struct Reset {
    Reset();
    ~Reset();
  } reset_;

 public:
  test::FixedClock fixed;
  platform::FakeClock& clock = fixed.clock;
};

// Cuts the pages of slot 0 with engine (the analyse stage).
void cut(OrigalQueryResult& task, const MemberEngine& engine);

}  // namespace lorvik::collector
