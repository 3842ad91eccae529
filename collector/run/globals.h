// Process-wide tables of the collector, in one place, with a reset for tests.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "run/sysconfig.h"
#include "util/keyword_matcher.h"

// Most bytes kept of one fetched page (headers included). Result pages of today's engines run to
// about 1 MB; the budget holds them whole with room to spare. Buffers grow only as far as a page
// needs and are released after each fetch, so the budget bounds memory without being reserved.
constexpr int kPageBufferSize = 8 * 1024 * 1024;
constexpr int kBatchSize = 15;           // largest FullTextThreadNum
constexpr int kEngineIdTableSize = 100;  // engine ids index these tables
constexpr int kMaxSites = 10000;
constexpr int kFilterMatcherCount = 1000;
constexpr int kDictionarySize = 20000;  // slots of every hash dictionary
constexpr int kCookieListCount = 3;
constexpr int kCookieListSlots = 100;

struct CollectorState {
  std::FILE* logfp = nullptr;  // the run log (GBK), every line flushed

  std::string UrlWebBuf, tempWebBuf;                                   // single fetches
  std::array<std::string, kBatchSize> Multi_UrlWebBuf, Multi_tempBuf;  // batch fetches

  std::vector<std::string> SearchWebsitelist;  // fixed-site list, entry 0 empty
  int SearchWebsiteNum = 0;

  std::array<int, kEngineIdTableSize> MemberEngineWebPageNum{};
  std::array<int, kEngineIdTableSize> MemberEngineCookieCount{};
  std::array<std::vector<std::string>, kCookieListCount> weibocookielist;
  std::array<int, kCookieListCount> weibocookienum{};

  int WebpageSum = 0;
  int CurNewRecordsSum = 0;
  int CurTaskEngineNum = 0;
  int CurRunTime = 0;
  int SearchWebsiteCurrentNum = 1;
  int SearchWebsiteCycleNum = 0;
  int runversion = 0;

  SysConfig cursysconfig;

  // Content matchers of the tasks; a new task takes the running index, wrapping at 1000.
  std::array<std::unique_ptr<CKeywordMatcher>, kFilterMatcherCount> filterMatchers;
  int filterMatcherIndex = 0;
};

extern CollectorState g;

// Back to the state at process start (closes the log).
void reset_globals();

// Writes a printf-style line to the run log and flushes; nothing when no log is open.
void log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a GBK text to the run log as it is.
void log_text(const std::string& gbkText);
