// Stages of the pipeline that are not built yet. Each body does nothing; the capability it
// stands for is named beside it. The loop already calls them with their real signatures.
#include "analysis/judging.h"
#include "extract/duplicates.h"
#include "extract/result_list.h"
#include "fetch/cookie_lists.h"
#include "fetch/page_fetch.h"
#include "report/report_output.h"

// Missing: loading the sentiment dictionary.
int Load_Judging_Dictionnary(const std::string& /*path*/, HashDictionary& /*wordDic*/,
                             std::array<HashDictionary, 3>& /*prefixDics*/, int /*hashsize*/,
                             AttributeOfDic& /*attributes*/) {
  return 0;
}

// Missing: sentiment judging and content matching.
int JudgingSingleOrigalQueryResult(OrigalQueryResult& /*task*/, std::vector<MemberEngine>& /*engines*/,
                                   int /*engineCount*/, HashDictionary& /*wordDic*/, int /*hashsize*/,
                                   AttributeOfDic& /*attributes*/, int /*slot*/) {
  return 0;
}

// Missing: report output.
int OutputQueryResultToText(const std::string& /*filePath*/, OrigalQueryResult& /*task*/,
                            std::vector<MemberEngine>& /*engines*/, int /*engineCount*/, int /*slot*/) {
  return 0;
}
