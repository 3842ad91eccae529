// The texts the collect stage builds before it fetches anything: the search conditions of a
// task, the site window of fixed-site tasks, the encoded query, the first-page URL and the
// next-page URLs of an engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// The task's search conditions split at "#", empty pieces left out.
std::vector<std::string> split_search_conditions(std::string_view conditions);

// Site-list indexes the task searches in this pass: six sites from the current window start for
// a fixed-site task when the list has more than one entry, else the single value 0 (no site).
std::vector<int> site_window(const OrigalQueryResult& task);

// The query as the engine wants it in its URL: GBK -> UTF-8 (at most 1000 bytes) when
// KEYWORDGBTOUTF8 is 1, then every byte as "%" + upper-case hex without leading zero when
// KEYWORDTOHEX is 1. utf8Query receives the text after the conversion, before the hex step.
std::string encode_query(const MemberEngine& engine, std::string_view query,
                         std::string* utf8Query = nullptr);

// ENTRYURL1 (search field 1) or ENTRYURL2 with "[keyword]" replaced and "http://" removed.
std::string first_page_url(const MemberEngine& engine, int searchField, std::string_view encodedQuery);

// Page parameter of next page k (1..) for the engine id, e.g. "pn=100"; empty for engines that
// have no next pages.
std::string next_page_parameter(int engineId, int k);

// Next-page URLs 1..count: PAGERULE in the first-page URL replaced by the page parameter, every
// blank removed. Engines without next pages give empty URLs.
std::vector<std::string> next_page_urls(const MemberEngine& engine, std::string_view firstUrl, int count);

}  // namespace lorvik::collector
