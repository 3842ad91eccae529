// A task report of today that is already on disk (an earlier run of the same day, a crash, a
// restart) is taken back into the task at start-up: its rows stay in the report, count towards
// the task's row limit and take part in duplicate detection.
#pragma once

#include <string_view>
#include <vector>

#include "core/search_task.h"

namespace lorvik::collector {

// The data rows of a report text as report_text writes them (header rows left out). Writing
// the rows again gives the same bytes.
std::vector<ReportRow> read_report_rows(std::string_view reportText);

// Rows of the task's report file taken into the task (rows, sort table, link and title
// dictionaries, rows written); 0 when there is no such file or it holds no rows.
int take_back_report_rows(OrigalQueryResult& task);

}  // namespace lorvik::collector
