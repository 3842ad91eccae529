// Collect stage: fetches the result pages of every search condition of a task for one engine
// and stores them (GBK) in the engine's result store.
#include <algorithm>
#include <cstdio>

#include "collect/query_building.h"
#include "core/engine_ids.h"
#include "collect/page_collection.h"
#include "fetch/curl_fetch.h"
#include "fetch/twitter_page.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

const char kPlaceholderPage[] = "hello word";

// A single blank is how engine.xml and the cookie switch write "no cookie"; the stored engine
// files rely on it, so an empty COOKIE still counts as set.
bool cookie_set(const MemberEngine& engine) { return engine.COOKIE != " "; }

void count_fetch(const MemberEngine& engine) {
  ++processState.WebpageSum;
  if (engine.engineId >= 0 && engine.engineId < kEngineIdTableSize)
    ++processState.MemberEngineWebPageNum[static_cast<std::size_t>(engine.engineId)];
}

// Counts the requests of an engine for the per-engine summary and the run's verdict.
void tally_requests(const MemberEngine& engine, const FetchTally& requests) {
  processState.runFetches.add(requests);
  if (engine.engineId >= 0 && engine.engineId < kEngineIdTableSize)
    processState.groupFetches[static_cast<std::size_t>(engine.engineId)].add(requests);
}

// A failed or short answer becomes the placeholder page, which the cutting stage skips.
void check_page(int rc, const std::string& url, std::string& page) {
  if (rc == -1 || page.size() < kFailedPageSize) {
    log_printf(GBK("\t\t采集网页失败:%s\n").c_str(), url.c_str());
    page = kPlaceholderPage;
  }
}

// Fetches with the engine's cookie when it has one, and counts the request. An empty URL
// (engines without next pages) is not sent anywhere: it fails like an unreachable page.
int fetch_page(const MemberEngine& engine, const std::string& url, std::string& page) {
  page.clear();
  if (url.empty()) return -1;
  FetchOutcome outcome;
  const int rc = GetUrlContent_libcurl(url, page, cookie_set(engine) ? engine.COOKIE : std::string(),
                                       kSingleFetchTimeoutMs, &outcome);
  FetchTally request;
  request.add(outcome.failure);
  tally_requests(engine, request);
  return rc;
}

struct PageStore {
  SingleEngineResult& store;
  int capacityWanted;

  void add(const MemberEngine& engine, std::string page, int site) {
    if (store.pageCount == 0 && store.pageCapacity == 0) {
      store.pageCapacity = std::max(1, capacityWanted);
      store.pages.clear();
      store.pageSiteIndex.clear();
      log_printf(GBK("\t\t分配%d个网页空间\n").c_str(), store.pageCapacity);
    }
    if (engine.CHARSET == "utf-8") page = platform::utf8_to_gbk(page);
    // The table grows instead of overrunning when more pages arrive than were planned for.
    if (store.pageCount >= store.pageCapacity) store.pageCapacity = store.pageCount + 1;
    store.pages.push_back(std::move(page));
    store.pageSiteIndex.push_back(site);
    ++store.pageCount;
    log_printf(GBK("\t\t采集第%d个网页 总分配%d\n").c_str(), store.pageCount, store.pageCapacity);
  }
};

}  // namespace

int GetSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                               int /*engineCount*/, int slot) {
  const std::vector<std::string> conditions = split_search_conditions(task.searchConditions);
  if (conditions.empty()) return -1;
  if (slot < 0 || slot >= static_cast<int>(engines.size()) ||
      slot >= static_cast<int>(task.engineResults.size()))
    return 0;
  const MemberEngine& engine = engines[static_cast<std::size_t>(slot)];
  SingleEngineResult& store = task.engineResults[static_cast<std::size_t>(slot)];
  const int nextPages = task.nextPageCount;

  for (const std::string& condition : conditions) {
    platform::sleep_seconds(1);
    PrintTimeProcess();
    log_printf(GBK("\n\t\t采集关键词：%s\n").c_str(), condition.c_str());

    const std::vector<int> window = site_window(task);
    PageStore pages{store,
                    (std::max(nextPages, 0) + 1) * (window.back() + 1) * static_cast<int>(conditions.size())};
    for (int site : window) {
      std::string query = condition;
      if (site > 0) {
        query = "site:" + site_text(site) + " " + condition;
        log_printf(GBK("\n\t\t查询串：%s\n").c_str(), query.c_str());
      }
      std::string utf8Query;
      const std::string encoded = encode_query(engine, query, &utf8Query);
      const std::string url = first_page_url(engine, task.searchField, encoded);
      log_printf(GBK("\n\t\t正在采集第1个网址：%s\n").c_str(), url.c_str());

      std::string page = kPlaceholderPage;
      // The first result page is fetched again only every fifth pass (microblogs every pass):
      // engines throttle repeated queries, and the task waits are tuned to this rhythm.
      if (task.pagePassCounter % 5 == 1 || engine.TYPEID == 6) {
        int rc = 0;
        if (!cookie_set(engine) && engine.engineId == kEngineMicroblogSearch) {
          page.clear();
          FetchTally requests;
          rc = GetUrlContent_twitter(
              processState.cursysconfig.proxyList, processState.cursysconfig.proxyCount, utf8Query, 10,
              static_cast<int>(fetch_timeout_ms(kTwitterSearchTimeMs)), 10, page, &requests);
          tally_requests(engine, requests);
        } else {
          rc = fetch_page(engine, url, page);
        }
        count_fetch(engine);
        check_page(rc, url, page);
        platform::sleep_seconds(1);
      }
      pages.add(engine, std::move(page), site);

      if (nextPages <= 0) continue;
      const std::vector<std::string> nextUrls = next_page_urls(engine, url, nextPages);
      const int r = task.pagePassCounter;
      if (r >= 1 && r <= nextPages) {
        const std::string& nextUrl = nextUrls[static_cast<std::size_t>(r - 1)];
        log_printf(GBK("\n\t\t正在采集第2个网址：%s\n").c_str(), nextUrl.c_str());
        std::string nextPage;
        const int rc = fetch_page(engine, nextUrl, nextPage);
        count_fetch(engine);
        check_page(rc, nextUrl, nextPage);
        pages.add(engine, std::move(nextPage), site);
      }
      log_printf("%s", GBK("\t\t正在释放网址分配空间\n").c_str());
      log_printf("%s", GBK("\t\t释放网址分配空间成功\n").c_str());
    }
  }
  return 0;
}

}  // namespace lorvik::collector
