// The microblog search component: one page of recent posts for a query from a recent-search
// endpoint (JSON over HTTPS with a bearer token). Strings are UTF-8.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::twitter {

struct TwitterItem {
  std::string AuthorName;
  std::string Url;
  std::string Content;
  std::time_t CTime = 0;  // publish time, seconds since 1970
  std::int64_t TID = 0;   // post id; ids grow with time

  // CTime as the date-time text of the component: "YYYY-MM-DD hh:mm:ss", local time.
  std::string CTimeText() const;
};

class MTwitterSearch {
 public:
  // searchUrl: the recent-search endpoint; bearerToken: its token. Either empty = not configured.
  MTwitterSearch(std::string searchUrl, std::string bearerToken);

  // One page of posts newer than sinceId[0] (when given and not empty), oldest first, so the
  // last item carries the newest id of the page. pageToken (the nextPageToken of the previous
  // call) asks for the page after that one; empty asks for the first. One request per call. The
  // first proxy longer than 5 bytes is used. timeoutMs bounds the request; threadCount is
  // accepted for the caller's interface (one request per page needs no threads). Messages of
  // this call are in alert and wrong.
  std::vector<TwitterItem> GetPage(const std::vector<std::string>& proxies, const std::string& query,
                                   const std::vector<std::string>& sinceId, int timeoutMs, int threadCount,
                                   const std::string& pageToken = std::string());

  std::vector<std::string> alert;  // notices (not configured, ...)
  std::vector<std::string> wrong;  // failures of the request or the answer
  // After a call: the token of the next page; empty when there is none (last page or failure).
  std::string nextPageToken;
  // After a call: the endpoint refused the token or the rate (HTTP 401, 403, 429); asking again
  // would only be refused again, so the caller ends the search. wrong holds the one message,
  // naming the setting to fix.
  bool refused = false;
  // After a call: whether a request went out, and whether it failed (no answer, an HTTP error
  // status, or an answer that is not a JSON object).
  bool requestSent = false;
  bool requestFailed = false;

 private:
  std::string searchUrl;
  std::string bearerToken;  // sent only in the Authorization header, never in a message
  bool notConfiguredReported = false;
};

}  // namespace lorvik::twitter
