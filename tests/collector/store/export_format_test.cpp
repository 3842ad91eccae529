// The export formats: CSV read back field for field, JSON Lines escaping and types.
#include <gtest/gtest.h>

#include "store/export_columns.h"
#include "store/export_csv.h"
#include "store/export_jsonl.h"

namespace lorvik::store {
namespace {

// RFC 4180 reader: rows of fields; quoted fields may hold commas, quotes and line breaks.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, fieldStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
      fieldStarted = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      fieldStarted = false;
      rows.emplace_back();
      ++i;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (rows.back().empty() && field.empty()) rows.pop_back();
  return rows;
}

StoredItem stored(const std::string& task, const std::string& title) {
  StoredItem s;
  s.taskName = task;
  s.item.title = title;
  s.item.link = "http://a/1";
  s.item.publishTime = "2026-12-30 08:15:00";
  s.item.clicks = 1234;
  s.item.score = -0.7;
  s.item.label = "负面";
  s.item.gatherId = 3;
  s.firstSearch = "2026-12-31 08:00:00";
  s.lastSearch = "2026-12-31 09:00:00";
  return s;
}

TEST(ExportCsv, FieldsAreQuotedOnlyWhereNeeded) {
  struct Case {
    const char* value;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{{"plain", "plain"},
                                         {"城市交通", "城市交通"},
                                         {"a,b", "\"a,b\""},
                                         {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                         {"two\nlines", "\"two\nlines\""},
                                         {"cr\rhere", "\"cr\rhere\""},
                                         {" edge", "\" edge\""},
                                         {"", ""}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(csv_field(c.value), c.field);
  }
}

TEST(ExportCsv, EveryFieldReadsBackAsWritten) {
  const std::string hostileTask = "任务,名称 \"引号\"\n第二行";
  const std::vector<StoredItem> items = {stored(hostileTask, "标题, 带逗号"),
                                         stored("普通", "第二条\r\n换行")};
  const std::string text = csv_text(items);
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
  const auto rows = read_csv(text.substr(3));
  ASSERT_EQ(rows.size(), 3u);
  const auto& columns = export_columns();
  ASSERT_EQ(rows[0].size(), columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) EXPECT_EQ(rows[0][c], columns[c].heading);
  for (std::size_t r = 0; r < items.size(); ++r) {
    const std::vector<ExportValue> values = export_values(items[r]);
    ASSERT_EQ(rows[r + 1].size(), values.size());
    for (std::size_t c = 0; c < values.size(); ++c)
      EXPECT_EQ(rows[r + 1][c], values[c].text) << columns[c].key;
  }
  EXPECT_EQ(rows[1][0], hostileTask);
  EXPECT_EQ(rows[2][1], "第二条\r\n换行");
}

TEST(ExportJsonl, OneObjectPerLineWithTypedValues) {
  StoredItem unknownTime = stored("任务\"\\\t", "a\x01z");
  unknownTime.item.publishTime.clear();
  const std::string text = jsonl_text({stored("甲", "标题"), unknownTime});
  const std::size_t firstEnd = text.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  const std::string first = text.substr(0, firstEnd);
  const std::string second = text.substr(firstEnd + 1);
  EXPECT_EQ(second.find('\n'), second.size() - 1);
  EXPECT_NE(first.find("\"task\":\"甲\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"clicks\":1234,"), std::string::npos) << first;
  EXPECT_NE(first.find("\"score\":-0.7,"), std::string::npos) << first;
  EXPECT_NE(first.find("\"publish_time\":\"2026-12-30 08:15:00\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"gather_id\":3}"), std::string::npos) << first;
  EXPECT_NE(second.find("\"task\":\"任务\\\"\\\\\\t\""), std::string::npos) << second;
  EXPECT_NE(second.find("\"title\":\"a\\u0001z\""), std::string::npos) << second;
  EXPECT_NE(second.find("\"publish_time\":null"), std::string::npos) << second;
}

}  // namespace
}  // namespace lorvik::store
