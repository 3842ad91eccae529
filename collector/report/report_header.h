// The two header lines of a task report (an HTML table in GBK that spreadsheet programs open
// as a sheet) and the initial report written when the tasks are loaded.
#pragma once

#include <string>

#include "core/report_html.h"

namespace lorvik::collector {

// Header line 2: the title row ("“name”互联网信息报告_date") and the row of column heads;
// the initial variant has the extra 摘要 column.
std::string report_header_line2(const std::string& taskName, const std::string& date, bool initialVariant);

// Writes the initial report (both header lines) to fileName; while it cannot be written,
// prints the close-the-report message and retries every 5 seconds.
void write_initial_report(const std::string& fileName, const std::string& taskName);

}  // namespace lorvik::collector
