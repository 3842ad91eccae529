// Whole collector runs against the demo engine on 127.0.0.1.
//
// WholeRun: collector_main() runs in a child process (so its CPU time and peak resident memory
// are its own) with a clock that skips the waits of the collect stage and the group loop; the
// demo engine answers from this process without delay. Reported: the child's CPU time (user +
// system) per result page served, and its peak resident memory.
//
// WholeRun/20, three alternating runs of each build on the same 15-core machine under the
// same load (other builds running, load average 13-15); per result page:
//   before, one fsync per report and repost list (about 700 a run):
//     user 2.3-3.9 ms, user + system 7.5-9.9 ms
//   after, the lists of an analyse call synced together, unchanged reports and lists not
//   rewritten, publish times converted without a zone-file look per row:
//     user 2.7-3.0 ms, user + system 5.4-5.8 ms
// With the syncs taken out altogether the same run took 5.4-5.9 ms there: what is left is the
// page fetches (connections, decoding) and the cutting, not the writes.
//
// Connections kept open between fetches (one TCP connection per host instead of one per
// request; counters "requests" and "connections"), an empty command file read in place, three
// alternating runs of each build, load average 1.5-4.5; per result page:
//   before (660 requests over 660 connections):
//     user 3.1-3.8 ms, system 2.7-2.8 ms, user + system 5.8-6.5 ms
//   after (660 requests over 7 connections):
//     user 2.3-3.0 ms, system 1.8-2.2 ms, user + system 4.5-4.9 ms
// Eight more alternating pairs twenty minutes later on the same machine, when every run took
// longer: before 5.8-9.0 ms, after 5.6-6.9 ms; after / before 0.75-1.0 per pair (0.70-1.0
// over all eleven), the gain mostly system time.
// A profile of the after run: the fetches are still about 30 % (the HTTP client's own work,
// brotli decoding of the answers, the loopback send and receive), the crash-safe writes of
// repost lists and reports about 25 % (mostly creating the temporary files and the syncs), the
// results store 10 %, start-up 4 %, judging 4 %.
//
// The demo engine compressing its answers itself at brotli quality 5 instead of the HTTP
// library's quality 11 (whose work on every answer kept fifteen cores busy during a run and
// slowed the collector beside it), the results store keeping its prepared statements, the
// sentiment scan passing over positions where no word begins, the duplicate check keeping its
// slot table, and fewer byte-by-byte loops in cutting and report writing; eight alternating
// pairs against the tree before, per result page (medians, range of user + system):
//   load average 4-5:  before user 3.05 ms, system 2.41 ms, together 5.39 ms (4.81-5.79)
//                      after  user 1.91 ms, system 1.58 ms, together 3.40 ms (2.69-4.19)
//   load average 1:    before user 3.11 ms, system 2.47 ms, together 5.67 ms (4.41-6.07)
//                      after  user 1.85 ms, system 1.65 ms, together 3.50 ms (2.61-4.63)
// The collector's instructions (callgrind, the child alone): 744 million before, 584 after.
// WholeRunInMemory/20, eight alternating pairs at load average 1: before 4.26 ms (3.71-4.72),
// after 2.27 ms (1.92-2.80). On this machine's disk about a fifth of the child's CPU is the file
// system choosing an inode for each new file (it passes over recently deleted ones, and the
// machine's builds delete many), which the memory folder does not have.
//
// The files of an output call synced one by one (writeback of all started first) instead of with
// one flush of the whole file system: WholeRun/20 while another process writes 3 GB to the same
// disk, three alternating pairs: real time 4.9-6.8 s before, 1.1-1.2 s after; CPU per result page
// the same (3.8-4.4 ms before, 3.7-4.5 ms after). On the quiet disk, eight alternating pairs
// (the machine slower than above): program folder on this ext4 without a journal 4.36 ms before,
// 4.70 after; on an ext4 with a journal (an image file on the same disk) 3.56 and 3.57; in memory
// 2.93 and 2.90.
//
// Less work per item, the output unchanged (GBK to UTF-8 from a table, report rows built in one
// string, the results store without per-call locks or copies of bound texts, local times by
// arithmetic, the current time's text once a second, the sentiment scan bounded by the longest
// word of each beginning, publish times read once, item arrays grown with the items, field values
// cleaned in one pass): the child's instructions (callgrind) 584 million before, 478 after (476
// with the time read once in cutting too, after these timings). Ten alternating runs of each
// build at load average 0.3-1, medians per result page (user + system):
//   program folder in memory:              before 2.25 ms (user 1.48), after 2.15 ms (user 1.39)
//   on this machine's disk, syncs stubbed:  before 2.60 ms, after 2.33 ms
//   on this machine's disk:                 before 3.75 ms, after 3.48 ms
// and ten more a minute later on a slower host: in memory 2.68 and 2.26, on disk 4.36 and 3.99.
// What the formats need written (540 new lists and 80 report rewrites a run), each file synced
// and renamed and its folder synced, costs 0.75-1.2 ms per result page by itself on this disk and
// 0.74-0.82 on an ext4 with a journal (0.16-0.20 in memory), measured with a program that does
// only that.
//
// ArticleBatch: 150 items of a full-text task get their main texts in-process from a demo engine
// that waits 200 ms before every answer; with FullTextThreadNum 15 that is 10 batches.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "core/process_state.h"
#include "demo_child_run.h"
#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "fulltext/article_texts.h"
#include "local_http_server.h"

using namespace lorvik::collector;
using namespace lorvik::test;

namespace {

void whole_run(benchmark::State& state, const std::string& parentFolder) {
  const int taskCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TempProgramFolder folder(true, parentFolder);
    const int port = unused_port();
    e2e::write_engines(folder, {{9, port}});
    const std::vector<e2e::TaskRecord> tasks = e2e::word_tasks(taskCount);
    e2e::write_tasks(folder, tasks);
    e2e::Settings settings;
    settings.nextPages = 3;      // passes fetch first page + page 1, page 2, page 3, then the first again
    settings.maxResults = 2000;  // the shipped item capacity
    e2e::write_config(folder, settings);

    lorvik::demo::DemoEngineOptions options;
    options.port = port;
    options.pages = 4;
    options.itemsPerPage = 20;
    const e2e::DemoChildRun run = e2e::run_collector_child(folder, options);
    if (!run.error.empty() || run.stats.search == 0) {
      state.SkipWithError(run.error.empty() ? "the collector fetched no result page" : run.error.c_str());
      return;
    }
    std::size_t rows = 0;
    for (const auto& t : tasks) rows += e2e::report_rows(folder, t.name).size();
    const auto pages = static_cast<double>(run.stats.search);
    state.counters["result_pages"] = pages;
    state.counters["repost_lists"] = static_cast<double>(run.stats.same);
    state.counters["report_rows"] = static_cast<double>(rows);
    state.counters["cpu_ms_total"] = run.cpu_ms();
    state.counters["cpu_ms_user"] = run.user_ms();
    state.counters["cpu_ms_system"] = run.system_ms();
    state.counters["cpu_ms_per_page"] = run.cpu_ms() / pages;
    state.counters["cpu_ms_user_per_page"] = run.user_ms() / pages;
    state.counters["cpu_ms_system_per_page"] = run.system_ms() / pages;
    state.counters["requests"] = static_cast<double>(run.stats.requests);
    state.counters["connections"] = static_cast<double>(run.stats.connections);
    state.counters["peak_rss_MB"] = static_cast<double>(run.usage.ru_maxrss) / 1024.0;
  }
}
void WholeRun(benchmark::State& state) { whole_run(state, ""); }
BENCHMARK(WholeRun)->Arg(1)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the program folder in memory (/dev/shm): what the collector itself costs, apart
// from the disk's file system, whose cost of creating and syncing files depends on the machine.
void WholeRunInMemory(benchmark::State& state) {
  const char* const memoryFolder = "/dev/shm";
  if (::access(memoryFolder, W_OK) != 0) {
    state.SkipWithError("no writable memory file system at /dev/shm");
    return;
  }
  whole_run(state, memoryFolder);
}
BENCHMARK(WholeRunInMemory)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Article links of the demo engine (same seed as the slow one, so its tokens are valid there).
std::vector<std::string> article_links(int slowPort, std::size_t count) {
  lorvik::demo::DemoEngineOptions options;
  options.port = 0;
  options.pages = 9;
  options.itemsPerPage = 20;
  lorvik::demo::DemoEngine quick(options);
  std::vector<std::string> links;
  if (!quick.start()) return links;
  httplib::Client client("127.0.0.1", quick.port());
  const std::regex link("href=\"http://127\\.0\\.0\\.1:[0-9]+(/a/[^\"]+)\"");
  for (int page = 0; page < 9 && links.size() < count; ++page) {
    auto answer = client.Get("/s?q=%BF%C6%BC%BC&field=full&page=" + std::to_string(page));
    if (!answer) break;
    for (auto it = std::sregex_iterator(answer->body.begin(), answer->body.end(), link);
         it != std::sregex_iterator() && links.size() < count; ++it)
      links.push_back("http://127.0.0.1:" + std::to_string(slowPort) + (*it)[1].str());
  }
  return links;
}

void ArticleBatch(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  constexpr int kItems = 150;
  constexpr int kDelayMs = 200;
  lorvik::demo::DemoEngineOptions options;
  options.port = 0;
  options.delayMs = kDelayMs;
  lorvik::demo::DemoEngine slow(options);
  if (!slow.start()) {
    state.SkipWithError(slow.error().c_str());
    return;
  }
  const std::vector<std::string> links = article_links(slow.port(), kItems);
  if (links.size() != kItems) {
    state.SkipWithError("not enough article links");
    return;
  }
  reset_globals();
  processState.cursysconfig.FullTextThreadNum = threads;
  processState.cursysconfig.Maintextflag = 1;
  MemberEngine engine;
  engine.engineId = 9;
  engine.TYPEID = 5;
  OrigalQueryResult task;
  task.searchField = 2;
  task.fixedSite = 0;
  for (auto _ : state) {
    SingleEngineResult store;
    store.itemCount = kItems;
    store.items.assign(kItems, std::vector<std::string>(9));
    for (int i = 0; i < kItems; ++i)
      store.items[static_cast<std::size_t>(i)][FIELD_LINK] = links[static_cast<std::size_t>(i)];
    store.mainTexts.assign(kItems, std::string());
    store.auxiliaryTexts.assign(kItems, std::string());
    const long before = slow.stats().article;
    collect_main_texts(task, engine, store, 0);
    if (slow.stats().article - before != kItems) state.SkipWithError("not every article was fetched");
  }
  const int batches = (kItems + threads - 1) / threads;
  state.counters["batches"] = batches;
  state.counters["batches_x_delay_ms"] = batches * kDelayMs;
  state.counters["one_by_one_ms"] = kItems * kDelayMs;
  state.counters["max_in_flight"] = static_cast<double>(slow.stats().maxConcurrentArticles);
}
BENCHMARK(ArticleBatch)->Arg(15)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
