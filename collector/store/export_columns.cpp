#include "store/export_columns.h"

#include <cstdio>

namespace lorvik::store {
namespace {

ExportValue text(const std::string& value) { return {value, 0.0, false}; }
ExportValue time(const std::string& value) { return {value, 0.0, value.empty()}; }
ExportValue integer(long long value) { return {std::to_string(value), static_cast<double>(value), false}; }
ExportValue real(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.4g", value);
  return {buffer, value, false};
}

}  // namespace

const std::vector<ExportColumn>& export_columns() {
  static const std::vector<ExportColumn> columns = {
      {"任务", "task", ColumnKind::Text, 16},
      {"标题", "title", ColumnKind::Text, 48},
      {"链接", "link", ColumnKind::Text, 40},
      {"来源", "source", ColumnKind::Text, 14},
      {"网站名称", "site_name", ColumnKind::Text, 14},
      {"网站类别", "site_category", ColumnKind::Integer, 9},
      {"发表时间", "publish_time", ColumnKind::Time, 19},
      {"正负面", "label", ColumnKind::Text, 7},
      {"得分", "score", ColumnKind::Real, 8},
      {"计分词数", "score_words", ColumnKind::Integer, 9},
      {"匹配词", "matched_words", ColumnKind::Text, 16},
      {"点击数", "clicks", ColumnKind::Integer, 9},
      {"回复数", "replies", ColumnKind::Integer, 9},
      {"转载量", "same_news", ColumnKind::Integer, 8},
      {"转载列表", "repost_file", ColumnKind::Text, 24},
      {"引擎", "engine", ColumnKind::Text, 12},
      {"首次搜索时间", "first_search", ColumnKind::Time, 19},
      {"最后搜索时间", "last_search", ColumnKind::Time, 19},
      {"采集器", "gather_id", ColumnKind::Integer, 7},
  };
  return columns;
}

std::vector<ExportValue> export_values(const StoredItem& s) {
  const ItemRecord& r = s.item;
  return {text(s.taskName),    text(r.title),           text(r.link),         text(r.source),
          text(r.siteName),    integer(r.siteCategory), time(r.publishTime),  text(r.label),
          real(r.score),       integer(r.scoreWords),   text(r.matchedWords), integer(r.clicks),
          integer(r.replies),  integer(r.sameNews),     text(r.repostFile),   text(r.engine),
          time(s.firstSearch), time(s.lastSearch),      integer(r.gatherId)};
}

}  // namespace lorvik::store
