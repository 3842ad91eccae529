#include "store/export_xlsx.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "store/export_columns.h"
#include "store/store_time.h"

namespace lorvik::store {
namespace {

constexpr std::size_t kMaxCellBytes = 32767;  // a sheet cell holds at most this many characters
constexpr std::size_t kMaxRows = 1048575;     // data rows below the heading
constexpr double kMaxWidth = 60;

// Cuts a UTF-8 text to at most limit bytes without splitting a character.
std::string cut_utf8(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Display width of a UTF-8 text: a CJK character takes two columns.
double display_width(const std::string& text) {
  double width = 0;
  for (unsigned char c : text) {
    if (c < 0x80)
      width += 1;
    else if (c >= 0xC0)
      width += c >= 0xE0 ? 2 : 1;
  }
  return width;
}

}  // namespace

bool write_xlsx(const std::vector<StoredItem>& items, const std::string& path, std::string& error) {
  if (items.size() > kMaxRows) {
    error = "too many items for one sheet (" + std::to_string(items.size()) + "); export a shorter range";
    return false;
  }
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (!workbook) {
    error = "cannot create " + path;
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "items");
  lxw_format* heading = workbook_add_format(workbook);
  format_set_bold(heading);
  format_set_bg_color(heading, 0xFF6600);
  lxw_format* dateFormat = workbook_add_format(workbook);
  format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");
  lxw_format* scoreFormat = workbook_add_format(workbook);
  format_set_num_format(scoreFormat, "0.000");

  const auto& columns = export_columns();
  std::vector<double> widths(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const lxw_col_t col = static_cast<lxw_col_t>(c);
    worksheet_write_string(sheet, 0, col, columns[c].heading, heading);
    widths[c] = std::max(display_width(columns[c].heading), 6.0);
  }

  lxw_row_t row = 1;
  for (const StoredItem& item : items) {
    const std::vector<ExportValue> values = export_values(item);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const lxw_col_t col = static_cast<lxw_col_t>(c);
      const ExportValue& v = values[c];
      if (v.empty) continue;
      switch (columns[c].kind) {
        case ColumnKind::Integer:
          worksheet_write_number(sheet, row, col, v.number, nullptr);
          break;
        case ColumnKind::Real:
          worksheet_write_number(sheet, row, col, v.number, scoreFormat);
          break;
        case ColumnKind::Time: {
          TimeParts p;
          if (split_time(v.text, p)) {
            lxw_datetime when{p.year, p.month, p.day, p.hour, p.minute, static_cast<double>(p.second)};
            worksheet_write_datetime(sheet, row, col, &when, dateFormat);
          } else {
            worksheet_write_string(sheet, row, col, v.text.c_str(), nullptr);
          }
          break;
        }
        case ColumnKind::Text: {
          const std::string cell = cut_utf8(v.text, kMaxCellBytes);
          worksheet_write_string(sheet, row, col, cell.c_str(), nullptr);
          widths[c] = std::max(widths[c], std::min(display_width(cell), kMaxWidth));
          break;
        }
      }
    }
    ++row;
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const double width = columns[c].kind == ColumnKind::Text ? std::min(widths[c] + 1, kMaxWidth)
                                                             : std::max(widths[c] + 1, columns[c].width);
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
  }
  worksheet_freeze_panes(sheet, 1, 0);
  worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(items.size()),
                       static_cast<lxw_col_t>(columns.size() - 1));

  const lxw_error rc = workbook_close(workbook);
  if (rc != LXW_NO_ERROR) {
    error = "cannot write " + path + ": " + lxw_strerror(rc);
    return false;
  }
  return true;
}

}  // namespace lorvik::store
