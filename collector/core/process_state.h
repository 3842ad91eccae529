// Process-wide state of the collector, in one place, with a reset for tests. Every field says
// who writes it and who reads it; the stages reach it only through this header.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/fetch_tally.h"
#include "core/limits.h"
#include "core/run_log.h"
#include "core/sysconfig.h"
#include "util/keyword_matcher.h"

namespace lorvik::collector {

struct CollectorState {
  // Opened by start-up, closed by start-up (no engines), the group loop or finish; written
  // through the run log.
  std::FILE* logfp = nullptr;  // the run log (GBK), every line flushed

  // Filled by the site list loader, emptied by start-up and finish; read by the collect stage.
  std::vector<std::string> SearchWebsitelist;  // fixed-site list, entry 0 empty
  int SearchWebsiteNum = 0;

  // Pages per engine id since its last cookie switch: set by start-up from the engine records,
  // counted by the collect stage, read and reset by the cookie switch.
  std::array<int, kEngineIdTableSize> MemberEngineWebPageNum{};
  // Cookie switches per engine id (the rotation position): zeroed by start-up, counted and read by
  // the cookie switch.
  std::array<int, kEngineIdTableSize> MemberEngineCookieCount{};
  // Filled by the cookie list loader (emptied by start-up); read by the cookie switch.
  std::array<std::vector<std::string>, kCookieListCount> weibocookielist;
  std::array<int, kCookieListCount> weibocookienum{};

  // Pages fetched in this run: counted by the collect and full-text stages, read by the group loop.
  int WebpageSum = 0;
  // Result-page requests per engine id in the current group, and of the whole run: counted by the
  // collect stage; the group loop prints and clears the group's, the run's end reads the run's.
  std::array<FetchTally, kEngineIdTableSize> groupFetches{};
  FetchTally runFetches;
  // New report rows of the current group: counted by the report stage, read by the group loop.
  int CurNewRecordsSum = 0;
  // Whether the last report write failed after all its attempts: set and cleared by the report
  // writer, which then gives every write one attempt only, so a full disk costs no wait per task.
  bool reportWritesFailing = false;
  // Engines of the running task: counted by the group loop, read by the report stage's log line.
  int CurTaskEngineNum = 0;
  // Second of the last progress mark: written by the group loop and the clock texts, read by them.
  int CurRunTime = 0;
  // Position in the fixed-site list and its turns: written by the group loop, the position read by
  // the collect stage's query building.
  int SearchWebsiteCurrentNum = 1;
  int SearchWebsiteCycleNum = 0;
  // Version of the run: set by start-up.
  int runversion = 0;

  // Written once by the configuration loader (and start-up's engine count); read by every stage.
  SysConfig cursysconfig;

  // Content matchers of the tasks; a new task takes the running index, wrapping at 1000.
  // Written by the task loader; read by judging (the content match).
  std::array<std::unique_ptr<CKeywordMatcher>, kFilterMatcherCount> filterMatchers;
  int filterMatcherIndex = 0;
};

extern CollectorState processState;

// Text of fixed-site list entry site ("" outside the list).
const std::string& site_text(int site);

// Back to the state at process start (closes the log).
void reset_globals();

}  // namespace lorvik::collector
