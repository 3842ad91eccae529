// The two header lines of a task report (an HTML table in GBK that spreadsheet programs open
// as a sheet) and the initial report written when the tasks are loaded.
#pragma once

#include <string>

#include "core/report_html.h"

namespace lorvik::collector {

// Header line 2: the title row ("“name”互联网信息报告_date") and the row of column heads;
// the initial variant has the extra 摘要 column.
std::string report_header_line2(const std::string& taskName, const std::string& date, bool initialVariant);

// The initial report of a task: both header lines, no rows.
std::string initial_report_text(const std::string& taskName, const std::string& date);

// Writes the initial report to fileName, a few attempts; false (after a message naming the
// cause) when it cannot be written.
bool write_initial_report(const std::string& fileName, const std::string& taskName);

}  // namespace lorvik::collector
