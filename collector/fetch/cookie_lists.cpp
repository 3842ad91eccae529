#include "fetch/cookie_lists.h"

#include <array>
#include <string>

#include "core/engine_ids.h"
#include "core/process_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/shared_library.h"
#include "util/gbk_literals.h"
#include "util/qxml.h"
#include "util/xml_records.h"

namespace lorvik::collector {

namespace {

constexpr const char* kLoginProgram = "lorvikcookieget";

struct CookieSource {
  const char* fileName;
  int engineId;
};
constexpr std::array<CookieSource, kCookieListCount> kSources{{{"cookie_sina.xml", kEngineSinaMicroblog},
                                                               {"cookie_sohu.xml", kEngineSohuMicroblog},
                                                               {"cookie_QQ.xml", kEngineQQMicroblog}}};

void start_login_program(const std::string& name) {
  platform::console_write(GBK("\n检测到Lorvikcookieget未启动，自动调用!\n"));
  // The program folder's own copy (the build tree's app/), else the one installed beside the
  // collector; either way it runs in this program folder, the current folder.
  std::string program = "./" + name;
  if (!platform::path_exists(program)) program = platform::program_folder() + "/" + name;
  platform::start_program(program, {program});
  platform::console_write(GBK("\n正在批量登录微博， 请不要关闭...\n"));
  // Whether it started or not, it gets the full time to log the accounts in.
  platform::sleep_seconds(kLoginWaitSeconds);
}

}  // namespace

int ProcessRun(const std::string& processName) { return platform::process_running(processName) ? 1 : 0; }

int cookie_list_of_engine(int engineId) {
  // The other layouts of the Sina site log in with the accounts of engine 15.
  if (engineId == kEngineSinaMicroblogSaved || engineId == kEngineSinaMicroblog2020)
    engineId = kEngineSinaMicroblog;
  for (std::size_t list = 0; list < kSources.size(); ++list)
    if (kSources[list].engineId == engineId) return static_cast<int>(list);
  return -1;
}

int GetCookieFromText(const std::string& fileName, int listNumber) {
  if (listNumber < 0 || listNumber >= kCookieListCount) return 0;
  const auto list = static_cast<std::size_t>(listNumber);
  std::vector<std::string>& cookies = processState.weibocookielist[list];
  int& count = processState.weibocookienum[list];

  auto doc = NewQXml();
  tagQXmlNode* root = parse_records_file(*doc, fileName);
  if (!root) return count;
  for (tagQXmlNode* record = root->QXmlNodeToChild("RECORD"); record;
       record = record->QXmlNodeToNextNode("RECORD")) {
    tagQXmlNode* first = record->QXmlNodeToFirstChild();
    if (!first) return -1;
    const std::string& cookie = first->QXmlNodeGetNodeValue();
    if (cookie.empty()) continue;
    // A list has 100 slots and a slot 1999 bytes; a cut cookie would not log in, so a longer
    // one is left out rather than shortened.
    if (count >= kCookieListSlots) break;
    if (cookie.size() > kMaxCookieLength) {
      log_printf("\n  cookie of %zu bytes in %s left out\n", cookie.size(), fileName.c_str());
      continue;
    }
    cookies.push_back(cookie);
    ++count;
  }
  return count;
}

int readallcookiefile() { return readallcookiefile(kLoginProgram); }

int readallcookiefile(const std::string& loginProgram) {
  // Only the login program of this folder writes this folder's cookie files; one of another
  // program folder or user does not count.
  if (!platform::program_running("./" + loginProgram)) start_login_program(loginProgram);

  for (auto& cookies : processState.weibocookielist) cookies.clear();
  processState.weibocookienum.fill(0);

  GetCookieFromText(kSources[0].fileName, 0);
  log_printf(GBK("\n  读取sina微博cookie：%d个\n").c_str(), processState.weibocookienum[0]);
  GetCookieFromText(kSources[1].fileName, 1);
  log_printf(GBK("\n  读取sohu微博cookie：%d个\n").c_str(), processState.weibocookienum[1]);
  GetCookieFromText(kSources[2].fileName, 2);
  log_printf(GBK("\n  读取qq微博cookie：%d个\n").c_str(), processState.weibocookienum[2]);
  return 0;
}

}  // namespace lorvik::collector
