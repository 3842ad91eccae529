#include "setup/sysconfig_loader.h"

#include <string>

#include "platform/console.h"
#include "core/process_state.h"
#include "util/qxml.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kTextField = 100;
constexpr std::size_t kProxyBuffer = 1000;
constexpr int kMaxProxies = 100;
// Every task slot holds a task record, every result item a row of field texts: past these
// limits the tables no longer fit the memory of an ordinary machine.
constexpr int kMaxTaskSlots = 10000;
constexpr int kMaxResultItems = 100000;

void clamp_to_limit(const char* key, int& value, int limit) {
  if (value <= limit) return;
  platform::console_printf("serverconfig.xml: %s %d is more than fits in memory; %d is used.\n", key, value,
                           limit);
  log_printf("serverconfig.xml: %s %d is more than fits in memory; %d is used.\n", key, value, limit);
  value = limit;
}

// Reads the keys in their fixed order: each key is searched among the siblings after the
// element of the previous key that was found; the first key among the siblings after the first
// child of "sysconfig", so that child is never read as a key.
class KeyChain {
 public:
  explicit KeyChain(tagQXmlNode* firstChild) : position(firstChild) {}

  bool text(const char* key, std::string& out, std::size_t fieldSize = kTextField) {
    tagQXmlNode* node = find(key);
    if (!node) return false;
    out = cut_to_field(node->QXmlNodeGetNodeValue(), fieldSize);
    return true;
  }

  bool number(const char* key, int& out) {
    tagQXmlNode* node = find(key);
    if (!node) return false;
    out = decimal_value(node->QXmlNodeGetNodeValue());
    return true;
  }

 private:
  tagQXmlNode* find(const char* key) {
    if (!position) return nullptr;
    tagQXmlNode* node = position->QXmlNodeToNextNode(key);
    if (node) position = node;
    return node;
  }

  tagQXmlNode* position;
};

void split_proxies(const std::string& text, SysConfig& config) {
  config.proxyList.assign(kMaxProxies, std::string());
  config.proxyCount = 0;
  for (const std::string& proxy : split_nonempty(text, '#')) {
    if (config.proxyCount == kMaxProxies) break;
    config.proxyList[static_cast<std::size_t>(config.proxyCount++)] = cut_to_field(proxy, kTextField);
  }
}

void read_keys(tagQXmlNode* sysconfig, SysConfig& config) {
  KeyChain keys(sysconfig->QXmlNodeToFirstChild());
  keys.number("listen_port", config.listen_port);
  keys.number("max_tcp_conns", config.max_tcp_conns);
  keys.text("dbservertype", config.dbservertype);
  keys.text("dbservername", config.dbservername);
  keys.text("dbname", config.dbname);
  keys.text("dbuser", config.dbuser);
  keys.text("dbpwd", config.dbpwd);
  keys.number("max_searchtask_num", config.max_searchtask_num);
  keys.number("timeinterval", config.timeinterval);
  keys.number("taskinitruntime", config.taskinitruntime);
  keys.number("taskthreshold", config.taskthreshold);
  keys.number("nextpagenum", config.nextpagenum);
  keys.text("outputtype", config.outputtype);
  keys.number("maxruleresultcount", config.maxruleresultcount);
  std::string proxies;
  keys.text("webproxylist", proxies, kProxyBuffer);
  split_proxies(proxies, config);
  keys.number("GatherID", config.GatherID);
  keys.number("FullTextThreadNum", config.FullTextThreadNum);
  keys.number("MinTitleLength", config.MinTitleLength);
  keys.number("MinTextLength", config.MinTextLength);
  keys.number("Maintextflag", config.Maintextflag);
  keys.number("Enabled", config.Enabled);
  keys.text("usagecountserver", config.usagecountserver);
  keys.text("spreadsheet", config.spreadsheet, 1000);
  keys.text("twittersearchurl", config.twittersearchurl, 1000);
  keys.text("twitterbearertoken", config.twitterbearertoken, 1000);
  keys.number("fetchtimeout", config.fetchtimeout);

  clamp_to_limit("max_searchtask_num", config.max_searchtask_num, kMaxTaskSlots);
  clamp_to_limit("maxruleresultcount", config.maxruleresultcount, kMaxResultItems);
  if (config.nextpagenum > 9) config.nextpagenum = 9;
  if (config.FullTextThreadNum > 15) config.FullTextThreadNum = 15;
  if (config.FullTextThreadNum <= 0) config.FullTextThreadNum = 1;
}

void read_document(tagQXml& doc, SysConfig& config) {
  config.memberEngineCount = 0;
  if (doc.status != QXML_OK) {
    platform::console_printf("Parser Error in [%d:%d]!\n", doc.errColumn, doc.errLine);
    return;
  }
  for (tagQXmlNode* node = doc.QXmlNodeToRoot(); node; node = node->QXmlNodeToNextNode()) {
    if (node->QXmlNodeGetNodeType() != QXML_COMMENT && node->QXmlNodeGetNodeName() == "sysconfig") {
      read_keys(node, config);
      return;
    }
  }
}

}  // namespace

void ReadSystemConfigFromText(const char* xmlText, SysConfig& config) {
  auto doc = NewQXml();
  doc->QXmlParseBuff(xmlText);
  read_document(*doc, config);
}

int InitializeSystemConfig() {
  auto doc = NewQXml();
  if (doc->QXmlParseFile("serverconfig.xml") == QXML_CANNOT_OPEN)
    platform::console_printf("Error: cannot read %s: %s\n", "serverconfig.xml", doc->readError.c_str());
  read_document(*doc, processState.cursysconfig);
  return 0;
}

}  // namespace lorvik::collector
