// Reading back the HTML tables this program writes (task reports and repost lists), so rows a
// file already holds survive a restart. Cell texts were escaped on writing ("<" as "&lt;",
// in attributes also '"' as "&quot;"), so every "<" of a file is markup and the rows are
// found from the tags alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvik::collector {

struct TableCell {
  std::string text;  // the cell's text without tags, "&lt;" read back as "<"
  std::string href;  // the first anchor target inside the cell, unescaped
};
using TableRow = std::vector<TableCell>;

// The rows of the outermost table, in file order, header rows included; a table inside a cell
// belongs to that cell.
std::vector<TableRow> read_table_rows(std::string_view html);

}  // namespace lorvik::collector
