// Calls per second of the publish-time normalisation: forms read without the pattern fallback
// (complete texts, engine rules), and forms that need it.
#include <benchmark/benchmark.h>

#include <string>

#include "times/publish_time.h"
#include "platform/encoding.h"

using namespace lorvik::collector;

namespace {

void Normalise(benchmark::State& state, int engineId, const char* utf8Raw) {
  const std::string raw = lorvik::platform::utf8_to_gbk(utf8Raw);
  for (auto _ : state) benchmark::DoNotOptimize(special_process_publishtime(engineId, raw));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Read directly.
BENCHMARK_CAPTURE(Normalise, complete_text, 0, "2012-03-05 08:07:09");
BENCHMARK_CAPTURE(Normalise, chinese_units, 0, "2012年3月5日 10时30分15秒");
BENCHMARK_CAPTURE(Normalise, compact_digits, 0, "20120305080709");
// Read through the engine's own rule.
BENCHMARK_CAPTURE(Normalise, engine5_minutes, 5, "2012-03-05 08:07");
BENCHMARK_CAPTURE(Normalise, engine8_hours_ago, 8, "3小时前");
BENCHMARK_CAPTURE(Normalise, engine10_month_day, 10, "3月5日");
BENCHMARK_CAPTURE(Normalise, engine15_unix_seconds, 15, "1331000000");
BENCHMARK_CAPTURE(Normalise, engine20_yesterday, 20, "昨天 10:30");
// Through the pattern fallback.
BENCHMARK_CAPTURE(Normalise, fallback_date_hm, 0, "2012-3-5 8:07");
BENCHMARK_CAPTURE(Normalise, fallback_minutes_ago, 0, "5分钟前");
BENCHMARK_CAPTURE(Normalise, fallback_unreadable, 0, "unknown");

}  // namespace
