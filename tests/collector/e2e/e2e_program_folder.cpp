#include "file_bytes.h"
#include "e2e_program_folder.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "setup/dofile.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string engine_record(const EngineRecord& e) {
  const std::string host = e.host + ":" + std::to_string(e.port);
  return "    <RECORD>\n        <ID>" + std::to_string(e.id) + "</ID>\n        <ENGINENAME>" + e.name +
         "</ENGINENAME>\n        <ENTRYURL1>" + host +
         "/s?q=[keyword]&amp;field=title&amp;page=0</ENTRYURL1>\n"
         "        <ENTRYURL2>" +
         host +
         "/s?q=[keyword]&amp;field=full&amp;page=0</ENTRYURL2>\n"
         "        <KEYWORDGBTOUTF8>0</KEYWORDGBTOUTF8>\n        <KEYWORDTOHEX>1</KEYWORDTOHEX>\n"
         "        <CHARSET>gbk</CHARSET>\n        <HEADERNAME></HEADERNAME>\n        "
         "<HEADERVALUE></HEADERVALUE>\n"
         "        <ERRORHTML></ERRORHTML>\n        <TYPEID>" +
         std::to_string(e.typeId) +
         "</TYPEID>\n"
         "        <TYPENAME>演示</TYPENAME>\n        <CYCLETAG>&lt;div class=\"result\"&gt;</CYCLETAG>\n"
         "        <PAGERULE>page=0</PAGERULE>\n        <PAGERULEHEADER>" +
         host +
         "</PAGERULEHEADER>\n"
         "        <MAXNEXTPAGECOUNT>9</MAXNEXTPAGECOUNT>\n        "
         "<MAXSINGLEPAGERECORDCOUNT>20</MAXSINGLEPAGERECORDCOUNT>\n"
         "        <MAXWAITTIME>0</MAXWAITTIME>\n        <ISVALID>1</ISVALID>\n        "
         "<USESECONDSEARCH>1</USESECONDSEARCH>\n"
         "        <COOKIE></COOKIE>\n        <USER></USER>\n        "
         "<MAXCHANGEUSERPAGENUM>100000</MAXCHANGEUSERPAGENUM>\n"
         "    </RECORD>\n";
}

// The demo engine's rule records (engine id 9) of the plain rule file, given another engine id.
std::string demo_rules_for(const std::string& rules, int engineId) {
  std::string out;
  std::size_t at = 0;
  int serial = 0;
  while ((at = rules.find("<RECORD>", at)) != std::string::npos) {
    const std::size_t end = rules.find("</RECORD>", at);
    if (end == std::string::npos) break;
    std::string record = rules.substr(at, end + 9 - at);
    at = end;
    if (record.find("<ENGINEID>9</ENGINEID>") == std::string::npos) continue;
    record = std::regex_replace(record, std::regex("<ENGINEID>9</ENGINEID>"),
                                "<ENGINEID>" + std::to_string(engineId) + "</ENGINEID>");
    record = std::regex_replace(record, std::regex("<ID>[0-9]+</ID>"),
                                "<ID>" + std::to_string(engineId * 1000 + 500 + ++serial) + "</ID>");
    out += "    " + record + "\n";
  }
  return out;
}

// The plain rule file without the records of the given engine id, so that id can take the
// demo's rules (the shipped file has rules for some ids the tests also use).
std::string without_rules_of(const std::string& rules, int engineId) {
  const std::string marker = "<ENGINEID>" + std::to_string(engineId) + "</ENGINEID>";
  std::string out;
  std::size_t copied = 0;
  std::size_t at = 0;
  while ((at = rules.find("<RECORD>", at)) != std::string::npos) {
    const std::size_t end = rules.find("</RECORD>", at);
    if (end == std::string::npos) break;
    const std::size_t after = end + 9;
    if (rules.substr(at, after - at).find(marker) != std::string::npos) {
      // Drop the record with the blanks in front of it and its line end.
      std::size_t from = at;
      while (from > copied && (rules[from - 1] == ' ' || rules[from - 1] == '\t')) --from;
      out.append(rules, copied, from - copied);
      copied = after < rules.size() && rules[after] == '\n' ? after + 1 : after;
    }
    at = after;
  }
  out.append(rules, copied, std::string::npos);
  return out;
}

std::string strip_tags(const std::string& html) {
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag)
      out += c;
  }
  return out;
}

// Text between from and to after position at; at moves past to.
std::string between(const std::string& text, const std::string& from, const std::string& to,
                    std::size_t& at) {
  std::size_t start = text.find(from, at);
  if (start == std::string::npos) {
    at = std::string::npos;
    return {};
  }
  start += from.size();
  std::size_t end = text.find(to, start);
  if (end == std::string::npos) end = text.size();
  at = end + to.size();
  return text.substr(start, end - start);
}

ReportRow parse_row(const std::string& row) {
  ReportRow r;
  std::size_t at = 0;
  r.link = between(row, "<a href=\"", "\"", at);
  r.title = strip_tags(between(row, ">", "</a>", at));
  at = row.find("</table></td>");
  if (at == std::string::npos) return r;
  std::vector<std::string> cells;
  while (cells.size() < 10) {
    std::size_t open = row.find("<td", at);
    if (open == std::string::npos) break;
    std::size_t contentStart = row.find('>', open);
    std::size_t close = row.find("</td>", contentStart);
    if (contentStart == std::string::npos || close == std::string::npos) break;
    cells.push_back(row.substr(contentStart + 1, close - contentStart - 1));
    at = close + 5;
  }
  if (cells.size() < 4) return r;
  r.source = strip_tags(cells[0]);
  r.time = strip_tags(cells[1]);
  if (r.time.rfind("&nbsp; ", 0) == 0) r.time.erase(0, 7);
  r.label = strip_tags(cells[2]);
  std::size_t linkAt = 0;
  r.repostLink = between(cells[3], "<a href=\"", "\"", linkAt);
  r.reposts = strip_tags(cells[3]);
  if (cells.size() == 10) {
    r.linkText = strip_tags(cells[6]);
    r.author = strip_tags(cells[7]);
    r.searchTime = strip_tags(cells[8]);
    r.engineName = strip_tags(cells[9]);
  }
  return r;
}

std::string read_bytes(const fs::path& path) { return test::read_bytes(path.string()); }

}  // namespace

void write_engines(const TempProgramFolder& folder, const std::vector<EngineRecord>& engines) {
  for (const EngineRecord& e : engines)
    if (e.port <= 0) throw std::invalid_argument("an engine record needs the port its test chose");
  std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n";
  for (const EngineRecord& e : engines) xml += engine_record(e);
  xml += "</RECORDS>\n";
  folder.write_gbk("engine.xml", xml);

  std::string rules = folder.read("engineruleaes.xml");
  scramble_bytes(rules, data_file_key());
  // Every engine of a test is a demo engine: other ids get the demo's rules in place of their own.
  std::string extra;
  for (const EngineRecord& e : engines)
    if (e.id != 9 && extra.find("<ENGINEID>" + std::to_string(e.id) + "<") == std::string::npos) {
      extra += demo_rules_for(rules, e.id);
      rules = without_rules_of(rules, e.id);
    }
  const std::size_t end = rules.rfind("</RECORDS>");
  if (end != std::string::npos) rules.insert(end, extra);
  scramble_bytes(rules, data_file_key());
  folder.write("engineruleaes.xml", rules);
}

void write_tasks(const TempProgramFolder& folder, const std::vector<TaskRecord>& tasks) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n";
  for (const TaskRecord& t : tasks) {
    xml += "<RECORD><ID>" + std::to_string(t.id) + "</ID><TOPICNAME>" + t.name + "</TOPICNAME><ENGINETYPE>" +
           t.engineType + "</ENGINETYPE><TOPICTEXT>" + t.words + "</TOPICTEXT><GATHERTYPE>" +
           std::to_string(t.gatherType) + "</GATHERTYPE><STATE>" + std::to_string(t.state) +
           "</STATE><FILTERDICT>" + t.filterWords + "</FILTERDICT><GATHERDAYNUM>" +
           std::to_string(t.gatherDays) + "</GATHERDAYNUM><SEARCHFIELD>" + std::to_string(t.searchField) +
           "</SEARCHFIELD></RECORD>\n";
  }
  xml += "</RECORDS>\n";
  folder.write("0renwu.xml", xml);
}

void write_config(const TempProgramFolder& folder, const Settings& s) {
  auto key = [](const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
  };
  auto num = [&](const std::string& name, int value) { return key(name, std::to_string(value)); };
  std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<sysconfig><!-- e2e -->";
  xml += num("max_searchtask_num", 50) + num("timeinterval", 0) + num("taskinitruntime", 0) +
         num("taskthreshold", 0) + num("nextpagenum", s.nextPages) + key("outputtype", "excel") +
         num("maxruleresultcount", s.maxResults) + key("webproxylist", "") + num("GatherID", 1) +
         num("FullTextThreadNum", s.fullTextThreads) + num("MinTitleLength", 4) + num("MinTextLength", 100) +
         num("Maintextflag", s.mainTextFlag) + num("Enabled", 1) + key("usagecountserver", "") +
         key("spreadsheet", s.spreadsheet);
  if (s.fetchTimeout > 0) xml += num("fetchtimeout", s.fetchTimeout);
  xml += "</sysconfig>\n";
  folder.write("serverconfig.xml", xml);
}

std::vector<ReportRow> report_rows(const TempProgramFolder& folder, const std::string& taskName) {
  std::vector<ReportRow> rows;
  const fs::path result = folder.file("result");
  if (!fs::is_directory(result)) return rows;
  // The collector writes file names in the file system's encoding (UTF-8).
  const std::string prefix = taskName + "互联网信息报告_";
  for (const auto& entry : fs::directory_iterator(result)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string text = read_bytes(entry.path());
    const std::string marker = "<td><table cellspacing='0'";
    std::size_t at = text.find(marker);
    while (at != std::string::npos) {
      std::size_t next = text.find(marker, at + 1);
      rows.push_back(
          parse_row(utf8(text.substr(at, next == std::string::npos ? std::string::npos : next - at))));
      at = next;
    }
  }
  return rows;
}

std::vector<std::string> repost_files(const TempProgramFolder& folder, const std::string& taskName) {
  std::vector<std::string> files;
  const fs::path dir = fs::path(folder.file("result")) / "转载文章" / taskName;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  return files;
}

int repost_file_rows(const TempProgramFolder& folder, const std::string& taskName, const std::string& file) {
  const fs::path path = fs::path(folder.file("result")) / "转载文章" / taskName / file;
  const std::string text = read_bytes(path);
  int rows = 0;
  for (std::size_t at = text.find("<td height='19'"); at != std::string::npos;
       at = text.find("<td height='19'", at + 1))
    ++rows;
  return rows;
}

std::string run_log(const TempProgramFolder& folder) {
  std::string log;
  const fs::path dir = folder.file("log");
  if (!fs::is_directory(dir)) return log;
  for (const auto& entry : fs::directory_iterator(dir)) log += utf8(read_bytes(entry.path()));
  return log;
}

long logged_page_total(const std::string& log) {
  const std::string marker = "总网页获取数目：";
  const std::size_t at = log.rfind(marker);
  if (at == std::string::npos) return -1;
  return std::strtol(log.c_str() + at + marker.size(), nullptr, 10);
}

std::map<std::string, AnnouncedRows> announced_rows(const std::string& output) {
  std::map<std::string, AnnouncedRows> rows;
  const std::regex line("正在采集“(.*?)”相关内容|\\d+、[^\\n]* 新增：(\\d+)篇，累计：(\\d+) 篇");
  std::string task;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      task = m[1];
      continue;
    }
    AnnouncedRows& r = rows[task];
    r.added += std::stoi(m[2]);
    r.stored = std::stoi(m[3]);
    ++r.lines;
  }
  return rows;
}

long long time_seconds(const std::string& text) {
  std::tm tm{};
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec) != 6)
    return -1;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&tm));
}

std::string built_main_text_library() {
  const fs::path library = fs::path(built_program_folder()) / "libLorvikSHP.so";
  return fs::exists(library) ? library.string() : std::string();
}

std::string copy_collector(const TempProgramFolder& folder, const std::string& builtProgram,
                           bool withMainTextLibrary) {
  const fs::path target = fs::path(folder.path()) / fs::path(builtProgram).filename();
  fs::copy_file(builtProgram, target, fs::copy_options::overwrite_existing);
  if (withMainTextLibrary) {
    const std::string library = built_main_text_library();
    if (!library.empty())
      fs::copy_file(library, fs::path(folder.path()) / "libLorvikSHP.so",
                    fs::copy_options::overwrite_existing);
  }
  return target.string();
}

}  // namespace e2e

}  // namespace lorvik::collector
