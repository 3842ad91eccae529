// Reading the JSON answer of the recent-search endpoint (UTF-8 text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "twitter_search.h"

namespace lorvik::twitter {

// Appends the posts of an answer to items, oldest first; problems of the answer (API errors,
// posts without id or text) go to wrong; nextToken, when given, gets the answer's token of the
// next page ("" when it has none). false when the text is not a JSON object.
bool ParseRecentSearchAnswer(std::string_view json, std::vector<TwitterItem>& items,
                             std::vector<std::string>& wrong, std::string* nextToken = nullptr);

// The explanation an error answer gives ("title: detail" or its first error message), or "".
std::string RecentSearchRefusal(std::string_view json);

// The one message for a refusing HTTP status (401, 403, 429) that names the setting to fix, or ""
// for any other status. reason is the endpoint's own explanation (may be empty).
std::string RefusalMessage(long status, const std::string& reason);

}  // namespace lorvik::twitter
