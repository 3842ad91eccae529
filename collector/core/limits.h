// Sizes and counts the collector's tables and pages are built around.
#pragma once

namespace lorvik::collector {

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

}  // namespace lorvik::collector
