// Stages of the pipeline that are not built yet. Each body does nothing; the capability it
// stands for is named beside it. The loop already calls them with their real signatures.
#include "analysis/judging.h"
#include "extract/duplicates.h"
#include "extract/result_list.h"
#include "fetch/cookie_lists.h"
#include "fetch/page_fetch.h"
#include "report/report_output.h"

// Missing: the plain-socket HTTP GET (used for the usage-count request).
int GetUrlContentCookie(const std::string& /*url*/, std::string& /*page*/, const std::string& /*cookie*/) {
  return 0;
}

// Missing: reading the microblog cookie files and starting the login program.
int readallcookiefile() { return 0; }

// Missing: collecting result pages from the engines.
int GetSingleOrigalQueryResult(OrigalQueryResult& /*task*/, std::vector<MemberEngine>& /*engines*/,
                               int /*engineCount*/, int /*slot*/) {
  return 0;
}

// Missing: cutting result items, repost lists and main texts.
int Multi_AnalysisSingleOrigalQueryResult(OrigalQueryResult& /*task*/, std::vector<MemberEngine>& /*engines*/,
                                          int /*engineCount*/, int /*slot*/) {
  return 0;
}

// Missing: releasing a pass's results and the next-wait rule.
int FreeMallocSingleReult(OrigalQueryResult* task, std::vector<MemberEngine>& /*engines*/) {
  return task ? 0 : 1;
}

// Missing: marking items whose link repeats within one engine run.
int SkipReapeatSingleOrigalQueryResult(OrigalQueryResult& /*task*/, std::vector<MemberEngine>& /*engines*/,
                                       int /*engineCount*/, HashDictionary& /*passLinks*/, int /*hashsize*/,
                                       int /*slot*/) {
  return 0;
}
