// A member engine: one search engine described by data (entry URLs, encodings, paging rule,
// cookie, accounts) and its nine field rules, loaded from engine.xml and enginerule.xml.
#pragma once

#include <string>
#include <vector>

namespace lorvik::collector {

constexpr int kMaxMemberEngines = 21;
constexpr int kRuleSlots = 9;

// Item field numbers filled by the rule at that position.
enum ItemField {
  FIELD_LINK = 0,
  FIELD_TITLE = 1,
  FIELD_SUMMARY = 2,
  FIELD_SOURCE = 3,
  FIELD_TIME = 4,
  FIELD_SAME_NEWS_LINK = 5,
  FIELD_CLICKS = 6,
  FIELD_REPLIES = 7,
  FIELD_SAME_NEWS_COUNT = 8,
};

struct EngineFieldRule {
  int ruleId = 0;
  std::string NAME;
  int ISVALID = 0;
  std::string BEGINTAG;
  std::string ENDTAG;
  std::string FILTRULE;
  int ORDERID = 0;
  int SECONDSEARCH = 0;
  int MATCHTYPE = 0;
  std::string PATTERNTAG = " ";
};

struct MemberEngine {
  int engineId = 0;
  std::string ENGINENAME = " ";
  std::string ENTRYURL1 = " ";
  std::string ENTRYURL2 = " ";
  int KEYWORDGBTOUTF8 = 0;
  int KEYWORDTOHEX = 0;
  std::string CHARSET = " ";
  std::string HEADERNAME = " ";
  std::string HEADERVALUE = " ";
  std::string ERRORHTML = " ";
  int TYPEID = 0;
  std::string TYPENAME = " ";
  std::string CYCLETAG = " ";
  std::string PAGERULE = " ";
  std::string PAGERULEHEADER = " ";
  int MAXNEXTPAGECOUNT = 0;
  int MAXSINGLEPAGERECORDCOUNT = 0;
  int MAXWAITTIME = 0;
  int ISVALID = 0;
  int USESECONDSEARCH = 0;
  std::vector<EngineFieldRule> rules;  // kRuleSlots slots once the rule file is read
  int ruleCount = kRuleSlots;
  std::string COOKIE = " ";
  std::string USER;
  std::vector<std::string> accounts;  // USER split at "#"
  int accountCount = 0;
  int MAXCHANGEUSERPAGENUM = 100000;
  int currentAccount = 0;
};

}  // namespace lorvik::collector
