#include "report/report_rows.h"

#include "report/report_header.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

// Between two cells; the spreadsheet ignores it.
constexpr std::string_view kCellGap = "  \t\t";

// How the cells of one row form are decorated: background colours in the normal form, red
// text in the negative form.
struct RowStyle {
  std::string_view sourceCell;   // attributes of the source cell
  std::string_view centredCell;  // time cell
  std::string_view markedCell;   // label, reposts, clicks, replies
  std::string_view anchorStyle;  // after the href attribute
  bool red;
};

constexpr RowStyle kNormalStyle{" align='center' bgcolor='#FFFF99'", " align='center'",
                                " align='center' bgcolor='#CCFFCC'", "", false};
constexpr RowStyle kNegativeStyle{" align='center'", " align='center'", " align='center'",
                                  " style='color:red'", true};

// Writes the cells of one row into out; cell texts are escaped as they are appended, so a row is
// built in one string.
class RowWriter {
 public:
  RowWriter(std::string& out, const RowStyle& style) : out(out), style(style) {}

  // A cell with the given attributes holding lead (markup, as it is) and then text.
  void cell(std::string_view attributes, std::string_view text, std::string_view lead = {}) {
    out += "<td";
    out += attributes;
    out += '>';
    inner(text, lead);
    out += "</td>";
    out += kCellGap;
  }
  // An anchor to target showing text; a target that is no web address or repost list gets an
  // empty href.
  void anchor(std::string_view target, std::string_view text) {
    out += "<a href=\"";
    append_anchor_target(out, target);
    out += '"';
    out += style.anchorStyle;
    out += '>';
    inner(text);
    out += "</a>";
  }
  // lead and the escaped text, in red in the negative form.
  void inner(std::string_view text, std::string_view lead = {}) {
    if (style.red) out += "<font color='red'>";
    out += lead;
    append_cell_text(out, text);
    if (style.red) out += "</font>";
  }
  std::string& out;
  const RowStyle& style;
};

}  // namespace

const std::string& sentiment_label(double score) {
  if (score <= -0.7) return GBK("负面");
  if (score >= 0.0) return GBK("正面");
  return GBK("中性");
}

std::string report_row(const ReportRow& row) {
  const bool secondSearch = row[ROW_SECOND_SEARCH] == "1";
  const RowStyle& style = row[ROW_LABEL] == GBK("负面") ? kNegativeStyle : kNormalStyle;
  std::string out;
  out.reserve(1200);
  out += "<tr>";
  RowWriter w(out, style);

  w.cell("", row[ROW_TYPE]);

  // The title: an anchor in a one-cell table of its own.
  out += "<td><table cellspacing='0' cellpadding='0'><tr><td height='19' width='381' align='left'>";
  w.anchor(row[ROW_LINK], row[ROW_TITLE]);
  out += "</td></tr></table></td>";
  out += kCellGap;

  w.cell(style.sourceCell, row[ROW_SOURCE]);
  w.cell(style.centredCell, row[ROW_TIME], "&nbsp; ");
  w.cell(style.markedCell, row[ROW_LABEL]);

  // Reposts: an anchor to the same-news list when the engine offers one.
  out += "<td";
  out += style.markedCell;
  out += '>';
  w.anchor(secondSearch ? std::string_view(row[ROW_FIELD5]) : std::string_view(),
           row[ROW_REPOSTS].empty() ? std::string_view("0") : std::string_view(row[ROW_REPOSTS]));
  out += "</td>";
  out += kCellGap;

  w.cell(style.markedCell, std::to_string(strtoint(row[ROW_CLICKS])));
  w.cell(style.markedCell, std::to_string(strtoint(row[ROW_REPLIES])));
  w.cell("", row[ROW_LINK]);
  w.cell("", secondSearch ? std::string_view() : std::string_view(row[ROW_FIELD5]));
  w.cell("", row[ROW_SEARCH_TIME]);
  // The last cell closes the row.
  out += "<td>";
  w.inner(row[ROW_ENGINE_NAME]);
  out += "</td></tr>";
  out += kCellGap;
  return out;
}

std::string report_text(const OrigalQueryResult& task, const std::string& date) {
  std::string out = report_header_line1() + report_header_line2(task.taskName, date, false);
  out.reserve(out.size() + task.sortTable.size() * 1200);
  for (const SortPair& pair : task.sortTable) {
    if (pair.row < 0 || static_cast<std::size_t>(pair.row) >= task.reportRows.size()) continue;
    out += report_row(task.reportRows[static_cast<std::size_t>(pair.row)]);
  }
  return out;
}

}  // namespace lorvik::collector
