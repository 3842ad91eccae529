// The rows of a task report: the sentiment label of a score, the two row forms (normal, and
// red for negative items) and the whole report text in the order of the task's sort table.
#pragma once

#include <string>
#include <string_view>

#include "core/report_html.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Positions of the report row fields.
enum ReportField {
  ROW_TYPE = 0,
  ROW_TITLE,
  ROW_SOURCE,
  ROW_TIME,
  ROW_LABEL,
  ROW_REPOSTS,
  ROW_CLICKS,
  ROW_REPLIES,
  ROW_LINK,
  ROW_SUMMARY,
  ROW_FIELD5,
  ROW_SEARCH_TIME,
  ROW_ENGINE_NAME,
  ROW_SECOND_SEARCH,
};

// "负面" for a score of -0.7 or less, "正面" for 0 or more, "中性" between (GBK).
const std::string& sentiment_label(double score);

// One report row; the red form when the row's label is "负面". No line end follows.
std::string report_row(const ReportRow& row);

// Header lines and every stored row in the order of the sort table.
std::string report_text(const OrigalQueryResult& task, const std::string& date);

}  // namespace lorvik::collector
