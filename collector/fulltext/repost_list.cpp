// The repost list of one item: the engine's list of the media that carried the same story,
// collected page by page and written as a list report under result/转载文章/<task>/, whose
// path then replaces the item's same-news link.
#include "fulltext/repost_list.h"

#include "core/engine_ids.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fulltext/fetch_batches.h"
#include "fulltext/main_text.h"
#include "core/field_rules.h"
#include "core/item_segments.h"
#include "times/publish_time.h"
#include "fetch/curl_fetch.h"
#include "core/link_resolution.h"
#include "fetch/text_encodings.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "core/report_html.h"
#include "core/report_table.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr int kMaxRows = 200;
constexpr std::size_t kRowFieldLimit = 100;    // a value of 100 bytes or more drops the row
constexpr std::size_t kTitleInFileName = 120;  // keeps the file name within the file system's limit

struct RepostRow {
  std::string link;
  std::string source;
  std::string time;
  int seconds = 0;
  std::string searchTime;  // kept for a row read back from the file; empty for a new row
};

std::string list_address(const OrigalQueryResult& task, const MemberEngine& engine,
                         const std::string& sameNewsLink) {
  std::string address = engine.PAGERULEHEADER == " " ? std::string() : engine.PAGERULEHEADER;
  if (engine.engineId == kEngineOldNews1) address += "/ns?word=";
  if (engine.engineId == kEngineOldNews3) address += "/n.q";
  if (engine.engineId == kEngineOldNews4 && task.searchField == 1) address += "ns?q";
  return fetchable_link(address + sameNewsLink);
}

int list_page_count(int engineId, int sameNewsCount) {
  if (engineId == kEngineOldNews3) return std::min(sameNewsCount / 10 + 1, 20);
  if (engineId == kEngineOldNews1) return std::min(sameNewsCount / 30 + 1, 4);
  if (engineId == kEngineOldNews4) return std::min(sameNewsCount / 20 + 1, 10);
  return 1;
}

std::string page_address(int engineId, const std::string& address, int j) {
  if (engineId == kEngineOldNews3) return address + "&pg=" + std::to_string(j);
  if (engineId == kEngineOldNews1)
    return replace_all(address, " ", "") + "&pn=" + std::to_string(30 * (j - 1));
  if (engineId == kEngineOldNews4) return address + "&tn=news&rank=rank&pn=" + std::to_string(j);
  return address;
}

// Begin and end texts of the three fields a list row reads.
FieldRuleTexts row_rule(const MemberEngine& engine, int searchField, int field) {
  if (engine.engineId == kEngineOldNews1 && searchField == 1) return field_rule_texts(engine, 1, field);
  if (engine.engineId == kEngineOldNews3) {
    if (field == FIELD_SOURCE) return {"<cite>", "</cite>"};
    if (field == FIELD_TIME) return {"</cite>&nbsp;", "</h3>"};
  }
  return field_rule_texts(engine, 0, field);
}

class RepostCollector {
 public:
  RepostCollector(const OrigalQueryResult& task, const MemberEngine& engine) : task_(task), engine_(engine) {}

  void collect(const std::string& address, int sameNewsCount) {
    listAddress_ = address;
    const int pages = list_page_count(engine_.engineId, sameNewsCount);
    for (int j = 1; j <= pages && static_cast<int>(rows_.size()) < kMaxRows; ++j) {
      const std::string url = page_address(engine_.engineId, address, j);
      std::string page;
      GetUrlContent_libcurl(url, page, "");
      ++processState.WebpageSum;
      if (engine_.CHARSET == "utf-8") page = utf8togb2312(page);
      int rowsOfPage = 0;
      if (page.size() < kFailedPageSize)
        log_printf(GBK("\t\t采集重复网页失败:%s\n").c_str(), url.c_str());
      else
        rowsOfPage = cut_rows(page);
      if (engine_.engineId == kEngineOldNews3 && rowsOfPage < 6) break;
      if (engine_.engineId == kEngineOldNews1 && rowsOfPage < 20) break;
    }
    if (engine_.engineId == kEngineOldNews3 && processState.cursysconfig.Maintextflag == 1) read_page_times();
    // Newest first; equal times keep their order. A fixed-site task keeps collection order.
    if (task_.fixedSite != 1)
      std::stable_sort(rows_.begin(), rows_.end(),
                       [](const RepostRow& a, const RepostRow& b) { return a.seconds > b.seconds; });
  }

  const std::vector<RepostRow>& rows() const { return rows_; }

 private:
  std::string_view separator() const {
    if (task_.searchField == 1 && engine_.engineId == kEngineOldNews3) return engine_.CYCLETAG;
    return item_separator(engine_, task_.searchField);
  }

  // Rows of one list page; a field not found keeps the value of the row before.
  int cut_rows(const std::string& page) {
    int count = 0;
    for_each_item_segment(page, separator(), [&](std::string_view segment) {
      for (int field : {FIELD_LINK, FIELD_SOURCE, FIELD_TIME}) {
        const auto raw =
            find_field_value(engine_.engineId, field, segment, row_rule(engine_, task_.searchField, field));
        if (raw) value(field) = clean_field_value(*raw);
      }
      if (engine_.engineId == kEngineOldNews1) {
        const std::size_t year = ekel_Find(time_, "20");
        time_ = year == std::string::npos ? std::string() : time_.substr(year);
      }
      if (link_.size() < kRowFieldLimit && source_.size() < kRowFieldLimit && time_.size() < kRowFieldLimit) {
        RepostRow row;
        // List pages mostly give site-relative links: the list's own address completes them.
        row.link = absolute_link(link_, listAddress_);
        row.source = source_;
        CanonicalTime time = canonical_publish_time(engine_.engineId, time_);
        row.time = std::move(time.text);
        row.seconds = time.seconds;
        rows_.push_back(std::move(row));
        ++count;
      }
      return static_cast<int>(rows_.size()) < kMaxRows;
    });
    return count;
  }

  std::string& value(int field) {
    return field == FIELD_LINK ? link_ : field == FIELD_SOURCE ? source_ : time_;
  }

  // Engine 3's list gives no times of its own: they are read from the article pages.
  void read_page_times() {
    const std::size_t batchSize = full_text_batch_size();
    for (std::size_t first = 0; first < rows_.size(); first += batchSize) {
      const std::size_t count = std::min(batchSize, rows_.size() - first);
      std::vector<std::string> links;
      for (std::size_t k = 0; k < count; ++k) {
        links.push_back(fetchable_link(rows_[first + k].link));
        log_printf(GBK("    [%d]重复采集:%s\n").c_str(), static_cast<int>(first + k), links.back().c_str());
      }
      std::vector<std::string> pages;
      GetUrlContent_multi_libcurl(links, static_cast<int>(count), pages);
      processState.WebpageSum += static_cast<int>(count);
      for (std::size_t k = 0; k < count; ++k) {
        std::string page = std::move(pages[k]);
        if (page.size() <= kFailedPageSize) continue;
        cut_at_html_end(page);
        if (ekel_Find(page, "charset=utf-8") != std::string::npos) page = utf8togb2312(page);
        int seconds = 0;
        get_maintextfromtext(page, seconds);
        if (seconds != 0) {
          rows_[first + k].time = SecondtoTimeStr(seconds);
          rows_[first + k].seconds = seconds;
        }
      }
    }
  }

  const OrigalQueryResult& task_;
  const MemberEngine& engine_;
  std::vector<RepostRow> rows_;
  std::string link_, source_, time_;
  std::string listAddress_;
};

std::string list_head() {
  static const std::string heads = column_head_cells({{"类型", "5%"},
                                                      {"标题", "8%"},
                                                      {"来源", "6%"},
                                                      {"发表时间", "10%"},
                                                      {"URL", "5%"},
                                                      {"搜索时间", "10%"},
                                                      {"引擎名称 ", "12%"}});
  return report_header_line1() + "<tr><td></td><td align='center'>" + GBK("重复新闻列表") +
         "</td><td></td></tr>  \t\t<tr>" + heads + "</tr>\n";
}

// A row is split around its search-time cell, so that the list can be rendered with any
// search time: the time of this search, or the one already in the file when the rows are the
// same.
void add_row(RepostLists::Pending& list, const MemberEngine& engine, const std::string& title,
             const RepostRow& row) {
  std::string out = "<tr><td>" + escape_cell_text(engine.TYPENAME) + "</td>  \t\t";
  out +=
      "<td><table cellspacing='0' cellpadding='0'><tr><td height='19' width='381' align='left'><a href=\"" +
      anchor_target(row.link) + "\">" + escape_cell_text(title) + "</a></td></tr></table></td>  \t\t";
  out += "<td align='center' bgcolor='#FFFF99'>" + escape_cell_text(row.source) + "</td>  \t\t";
  out += "<td align='center'>&nbsp; " + escape_cell_text(row.time) + "</td>  \t\t";
  out += "<td>" + escape_cell_text(row.link) + "</td>  \t\t<td>";
  list.rowStarts.push_back(std::move(out));
  if (list.rowEnd.empty())
    list.rowEnd = "</td>  \t\t<td>" + escape_cell_text(engine.ENGINENAME) + "</td></tr>  \t\t";
}

std::string list_text(const RepostLists::Pending& list) {
  std::size_t size = list.head.size();
  for (std::size_t r = 0; r < list.rowStarts.size(); ++r)
    size += list.rowStarts[r].size() + list.searchTimes[r].size() + list.rowEnd.size();
  std::string out;
  out.reserve(size);
  out += list.head;
  for (std::size_t r = 0; r < list.rowStarts.size(); ++r) {
    out += list.rowStarts[r];
    out += escape_cell_text(list.searchTimes[r]);
    out += list.rowEnd;
  }
  return out;
}

// Rows of a repost list this program wrote earlier (header rows left out), from its text.
std::vector<RepostRow> rows_on_disk(std::string_view text) {
  constexpr std::size_t kHeaderRows = 2;
  constexpr std::size_t kListCells = 7;
  constexpr std::string_view kTimePrefix = "&nbsp; ";
  std::vector<RepostRow> rows;
  const std::vector<TableRow> table = read_table_rows(text);
  for (std::size_t i = kHeaderRows; i < table.size(); ++i) {
    const TableRow& cells = table[i];
    if (cells.size() != kListCells) continue;
    RepostRow row;
    row.link = cells[4].text;
    row.source = cells[2].text;
    std::string_view time = cells[3].text;
    if (time.substr(0, kTimePrefix.size()) == kTimePrefix) time.remove_prefix(kTimePrefix.size());
    row.time = std::string(time);
    row.seconds = TimeStrtoSecond(row.time);
    row.searchTime = cells[5].text;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The new rows and every earlier row of the file that the new ones do not carry: a list once
// written never loses a row, whatever a later fetch brings.
std::vector<RepostRow> merged_rows(std::vector<RepostRow> rows, const std::vector<RepostRow>& earlier,
                                   bool keepOrder) {
  std::set<std::string> links;
  for (const RepostRow& row : rows) links.insert(row.link);
  for (const RepostRow& row : earlier)
    if (links.insert(row.link).second) rows.push_back(row);
  if (!keepOrder)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RepostRow& a, const RepostRow& b) { return a.seconds > b.seconds; });
  return rows;
}

}  // namespace

void RepostLists::add(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                      int item) {
  auto& fields = store.items[static_cast<std::size_t>(item)];
  const std::string address = list_address(task, engine, fields[FIELD_SAME_NEWS_LINK]);
  fields[FIELD_SAME_NEWS_LINK] = address;

  const std::string& countText = fields[FIELD_SAME_NEWS_COUNT];
  // The count and the title come from the page: both are cleaned of separators and control
  // characters, so the file stays in the task's repost folder.
  const std::string folder =
      GBK("result/转载文章/") +
      (task.fileSafeName.empty() ? file_name_component(task.taskName) : task.fileSafeName);
  Pending list;
  list.item = item;
  list.fileName = folder + "/(" + normalfilename(countText) + ")" +
                  cut_to_field(normalfilename(fields[FIELD_TITLE]), kTitleInFileName + 1) + ".xls";

  RepostCollector collector(task, engine);
  collector.collect(address, decimal_value(countText));

  // A list once written never loses a row: the rows of the file that this fetch does not bring
  // stay, and a row found again keeps the search time it was first found at.
  list.head = list_head();
  const std::string now = get_cur_time();
  // The file as it is now is read once: for its rows here, and to leave it alone when the list
  // comes out the same (the program folder is locked, so nobody else writes it in between).
  // A file not there reads as empty: no rows, and no list text equals it.
  if (!platform::read_file(list.fileName, list.textOnDisk)) list.textOnDisk.clear();
  const std::vector<RepostRow> earlier = rows_on_disk(list.textOnDisk);
  std::map<std::string, std::string> firstSearch;
  for (const RepostRow& row : earlier) firstSearch.emplace(row.link, row.searchTime);
  for (const RepostRow& row : merged_rows(collector.rows(), earlier, task.fixedSite == 1)) {
    add_row(list, engine, fields[FIELD_TITLE], row);
    const auto known = firstSearch.find(row.link);
    list.searchTimes.push_back(!row.searchTime.empty()                                ? row.searchTime
                               : known != firstSearch.end() && !known->second.empty() ? known->second
                                                                                      : now);
  }
  pending_.push_back(std::move(list));
}

int RepostLists::write(SingleEngineResult& store) {
  // Two items may share a file name; as when each was written in turn, the last one's rows win.
  std::map<std::string, std::size_t> lastOf;
  for (std::size_t k = 0; k < pending_.size(); ++k) lastOf[pending_[k].fileName] = k;

  std::vector<platform::FileWrite> files;
  std::vector<std::size_t> writtenAt(pending_.size(), SIZE_MAX);  // index in files, or unchanged
  std::string madeFolder;
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const Pending& list = pending_[k];
    if (lastOf[list.fileName] != k) continue;
    const std::string folder = list.fileName.substr(0, list.fileName.rfind('/'));
    if (folder != madeFolder && !platform::is_directory(folder)) platform::make_directories(folder);
    madeFolder = folder;
    std::string text = list_text(list);
    if (text == list.textOnDisk) continue;  // already holds exactly this list
    writtenAt[k] = files.size();
    files.push_back({list.fileName, std::move(text)});
  }
  const std::vector<bool> results = platform::write_files_atomically(files);

  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const Pending& list = pending_[k];
    const std::size_t at = writtenAt[lastOf[list.fileName]];
    if (at != SIZE_MAX && !results[at]) {
      platform::console_printf(GBK("excel 重复文件：Error: cannot open file %s to read.\n").c_str(),
                               list.fileName.c_str());
      continue;
    }
    // The report links the list by its path from the repost folder on.
    const std::size_t from = list.fileName.find(GBK("转载文章"));
    store.items[static_cast<std::size_t>(list.item)][FIELD_SAME_NEWS_LINK] = list.fileName.substr(from);
  }
  pending_.clear();
  return static_cast<int>(files.size());
}

void collect_repost_list(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                         int item) {
  RepostLists lists;
  lists.add(task, engine, store, item);
  lists.write(store);
}

}  // namespace lorvik::collector
