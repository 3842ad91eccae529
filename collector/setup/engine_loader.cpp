#include "setup/engine_loader.h"

#include <string>

#include "platform/console.h"
#include "platform/filesystem.h"
#include "util/qxml.h"
#include "util/text_fields.h"
#include "util/xml_records.h"

namespace lorvik::collector {

namespace {

constexpr int kEngineIdLimit = 100;  // engine ids index 100-entry tables

// Reads the named elements of one record; false when one is missing.
class RecordReader {
 public:
  explicit RecordReader(const tagQXmlNode* record) : record(record) {}

  // A present element with empty text gives the default.
  void text(const char* name, std::string& out, std::size_t fieldSize, const char* emptyDefault) {
    const tagQXmlNode* node = find(name);
    if (!node) return;
    const std::string& value = node->QXmlNodeGetNodeValue();
    out = value.empty() ? std::string(emptyDefault) : cut_to_field(value, fieldSize);
  }

  void number(const char* name, int& out, int emptyDefault) {
    const tagQXmlNode* node = find(name);
    if (!node) return;
    const std::string& value = node->QXmlNodeGetNodeValue();
    out = value.empty() ? emptyDefault : decimal_value(value);
  }

  bool complete() const { return missing.empty(); }
  const std::string& firstMissing() const { return missing; }

 private:
  const tagQXmlNode* find(const char* name) {
    const tagQXmlNode* node = record_element(record, name);
    if (!node && missing.empty()) missing = name;
    return node;
  }

  const tagQXmlNode* record;
  std::string missing;
};

std::vector<std::string> split_accounts(const std::string& text) {
  std::vector<std::string> accounts;
  for (const std::string& account : split_nonempty(text, '#')) {
    if (accounts.size() == 100) break;
    accounts.push_back(cut_to_field(account, 100));
  }
  return accounts;
}

bool read_engine(const tagQXmlNode* record, MemberEngine& e) {
  RecordReader r(record);
  r.text("ENGINENAME", e.ENGINENAME, 100, " ");
  r.text("ENTRYURL1", e.ENTRYURL1, 300, " ");
  r.text("ENTRYURL2", e.ENTRYURL2, 300, " ");
  r.number("KEYWORDGBTOUTF8", e.KEYWORDGBTOUTF8, 0);
  r.number("KEYWORDTOHEX", e.KEYWORDTOHEX, 0);
  r.text("CHARSET", e.CHARSET, 100, " ");
  r.text("HEADERNAME", e.HEADERNAME, 100, " ");
  r.text("HEADERVALUE", e.HEADERVALUE, 300, " ");
  r.text("ERRORHTML", e.ERRORHTML, 300, " ");
  r.number("TYPEID", e.TYPEID, 0);
  r.text("TYPENAME", e.TYPENAME, 100, " ");
  r.text("CYCLETAG", e.CYCLETAG, 500, " ");
  r.text("PAGERULE", e.PAGERULE, 500, " ");
  r.text("PAGERULEHEADER", e.PAGERULEHEADER, 500, " ");
  r.number("MAXNEXTPAGECOUNT", e.MAXNEXTPAGECOUNT, 0);
  r.number("MAXSINGLEPAGERECORDCOUNT", e.MAXSINGLEPAGERECORDCOUNT, 0);
  r.number("MAXWAITTIME", e.MAXWAITTIME, 0);
  r.number("ISVALID", e.ISVALID, 0);
  r.number("USESECONDSEARCH", e.USESECONDSEARCH, 0);
  r.text("COOKIE", e.COOKIE, 2000, " ");
  r.text("USER", e.USER, 1000, "");
  r.number("MAXCHANGEUSERPAGENUM", e.MAXCHANGEUSERPAGENUM, 100000);
  if (!r.complete()) {
    platform::console_printf("engine.xml: a RECORD lacks the element %s.\n", r.firstMissing().c_str());
    return false;
  }
  e.accounts = split_accounts(e.USER);
  e.accountCount = static_cast<int>(e.accounts.size());
  e.currentAccount = 0;
  return true;
}

bool read_rule(const tagQXmlNode* record, EngineFieldRule& rule) {
  RecordReader r(record);
  r.text("NAME", rule.NAME, 100, "");
  r.number("ISVALID", rule.ISVALID, 0);
  r.text("BEGINTAG", rule.BEGINTAG, 100, "");
  r.text("ENDTAG", rule.ENDTAG, 100, "");
  r.text("FILTRULE", rule.FILTRULE, 52, "");
  r.number("ORDERID", rule.ORDERID, 0);
  r.number("SECONDSEARCH", rule.SECONDSEARCH, 0);
  r.number("MATCHTYPE", rule.MATCHTYPE, 0);
  r.text("PATTERNTAG", rule.PATTERNTAG, 100, " ");
  if (!r.complete()) {
    platform::console_printf("enginerule.xml: a RECORD lacks the element %s.\n", r.firstMissing().c_str());
    return false;
  }
  return true;
}

// Engines of engine.xml; -1 on a record that lacks an element.
int load_engines(std::vector<MemberEngine>& list) {
  auto doc = NewQXml();
  tagQXmlNode* root = parse_records_file(*doc, "engine.xml");
  if (!root) return 0;
  for (tagQXmlNode* record = root->QXmlNodeToChild("RECORD"); record;
       record = record->QXmlNodeToNextNode("RECORD")) {
    tagQXmlNode* first = record->QXmlNodeToFirstChild();
    if (!first) {
      platform::console_write("engine.xml: a RECORD has no elements.\n");
      return -1;
    }
    MemberEngine engine;
    engine.engineId = decimal_value(first->QXmlNodeGetNodeValue());
    if (!read_engine(record, engine)) return -1;
    if (engine.ISVALID == -1) continue;  // dropped; the next record takes the slot
    if (engine.engineId < 0 || engine.engineId >= kEngineIdLimit) {
      platform::console_printf("engine.xml: engine id %d is not below %d; the engine is left out.\n",
                               engine.engineId, kEngineIdLimit);
      continue;
    }
    if (static_cast<int>(list.size()) >= kMaxMemberEngines) {
      platform::console_printf("engine.xml: only %d engines fit; engine %d and later ones are left out.\n",
                               kMaxMemberEngines, engine.engineId);
      break;
    }
    list.push_back(std::move(engine));
  }
  return static_cast<int>(list.size());
}

// Rules of enginerule.xml into every loaded engine; false when the file cannot be parsed,
// -1 through missing when a record lacks an element.
int load_rules(std::vector<MemberEngine>& list) {
  auto doc = NewQXml();
  if (doc->QXmlParseFile("enginerule.xml") != QXML_OK) return 0;
  tagQXmlNode* root = doc->QXmlNodeToRoot();
  for (MemberEngine& engine : list) {
    engine.ruleCount = kRuleSlots;
    engine.rules.assign(kRuleSlots, EngineFieldRule{});
    if (!root ||
        (root->QXmlNodeGetNodeType() != QXML_ELEMENT && root->QXmlNodeGetNodeType() != QXML_CDATA_ELEMENT)) {
      print_parser_error(*doc);
      continue;
    }
    if (root->QXmlNodeGetNodeName() != "RECORDS") continue;
    int filled = 0;
    for (tagQXmlNode* record = root->QXmlNodeToChild("RECORD"); record;
         record = record->QXmlNodeToNextNode("RECORD")) {
      tagQXmlNode* first = record->QXmlNodeToFirstChild();
      const tagQXmlNode* engineIdNode = record_element(record, "ENGINEID");
      if (!first || !engineIdNode) {
        platform::console_write("enginerule.xml: a RECORD lacks the element ENGINEID.\n");
        return -1;
      }
      if (decimal_value(engineIdNode->QXmlNodeGetNodeValue()) != engine.engineId) continue;
      EngineFieldRule rule;
      rule.ruleId = decimal_value(first->QXmlNodeGetNodeValue());
      if (!read_rule(record, rule)) return -1;
      if (filled >= kRuleSlots) {
        platform::console_printf("enginerule.xml: engine %d has more than %d rules; rule %d is left out.\n",
                                 engine.engineId, kRuleSlots, rule.ruleId);
        continue;
      }
      engine.rules[static_cast<std::size_t>(filled++)] = std::move(rule);
    }
  }
  return 1;
}

}  // namespace

int InitializeMemberRuleFromText(std::vector<MemberEngine>& list) {
  list.clear();
  list.reserve(kMaxMemberEngines);
  int count = load_engines(list);
  if (count <= 0) return count;
  int rules = load_rules(list);
  if (rules <= 0) return rules;
  platform::remove_file("enginerule.xml");
  return count;
}

int InitializeMemberRule(std::vector<MemberEngine>& /*list*/) { return 0; }

int FreeMallocMemberEngine(std::vector<MemberEngine>& list, int /*count*/) {
  list.clear();
  return 0;
}

}  // namespace lorvik::collector
