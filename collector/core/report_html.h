// The HTML table pieces that task reports and repost lists share: the document head, head cells
// and the escaping of cell texts. Spreadsheet programs open these tables as sheets.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lorvik::collector {

// One column head of a report or repost list: its text (UTF-8 in the sources) and width.
struct ColumnHead {
  const char* text;
  const char* width;
};
// The head cells (orange, centred) of the given columns, in GBK.
std::string column_head_cells(std::initializer_list<ColumnHead> heads);

// Header line 1: document head and table start (reports and repost lists).
std::string report_header_line1();
// Text of a table cell: "<" becomes "&lt;", so a value can never close its anchor or cell.
std::string escape_cell_text(std::string_view text);
// The same appended to out (rows are built in one string, without a string per cell).
void append_cell_text(std::string& out, std::string_view text);
// Value of a double-quoted attribute: additionally '"' becomes "&quot;".
std::string escape_attribute(std::string_view text);
// The href value of an anchor to target: the escaped target when it is an http(s) address or
// the path of a repost list below the report folder ("转载文章/..."), else empty, so links such
// as "javascript:", "data:" or "file:" from pages never become clickable.
std::string anchor_target(std::string_view target);
// The same appended to out.
void append_anchor_target(std::string& out, std::string_view target);

}  // namespace lorvik::collector
