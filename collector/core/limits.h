// Sizes and counts the collector's tables and pages are built around.
#pragma once

namespace lorvik::collector {

constexpr int kPageBufferSize = 200000;  // a page is at most 199999 bytes
constexpr int kBatchSize = 15;           // largest FullTextThreadNum
constexpr int kEngineIdTableSize = 100;  // engine ids index these tables
constexpr int kMaxSites = 10000;
constexpr int kFilterMatcherCount = 1000;
constexpr int kDictionarySize = 20000;  // slots of every hash dictionary
constexpr int kCookieListCount = 3;
constexpr int kCookieListSlots = 100;

}  // namespace lorvik::collector
