#include "core/report_html.h"

#include <strings.h>

#include "platform/encoding.h"

namespace lorvik::collector {

std::string column_head_cells(std::initializer_list<ColumnHead> heads) {
  std::string cells;
  for (const ColumnHead& head : heads) {
    cells += "<td width='";
    cells += head.width;
    cells += "' bgcolor='#FF6600' align='center'>";
    cells += platform::utf8_to_gbk(head.text);
    cells += "</td>";
  }
  return cells;
}

std::string report_header_line1() {
  // charset=gbk: the report holds GBK; spreadsheet programs that read gb2312 strictly would
  // garble characters outside it.
  return "<!DOCTYPE HTML><html><head><meta http-equiv='content-type' content='text/html; charset=gbk' />"
         "</head>  \t\t<table width='100%' border='1' bordercolor='#000000' bgcolor='#FFFFFF'>\n";
}

namespace {

// text with '<' (and, for attributes, '"') replaced by its entity; the runs between them are
// copied whole, and the next of each byte is found with a memory scan. GBK trail bytes are 0x40
// or above, so a '<' or '"' byte is always the character itself.
void append_escaped(std::string& out, std::string_view text, bool quotes) {
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t run = 0;
  std::size_t nextLess = text.find('<');
  std::size_t nextQuote = quotes ? text.find('"') : kNone;
  while (nextLess != kNone || nextQuote != kNone) {
    const bool less = nextLess < nextQuote;
    const std::size_t at = less ? nextLess : nextQuote;
    out.append(text.data() + run, at - run);
    out += less ? "&lt;" : "&quot;";
    run = at + 1;
    if (less)
      nextLess = text.find('<', run);
    else
      nextQuote = text.find('"', run);
  }
  out.append(text.data() + run, text.size() - run);
}

std::string escaped(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size() + 16);
  append_escaped(out, text, quotes);
  return out;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool is_anchor_target(std::string_view target) {
  static const std::string repostFolder = platform::utf8_to_gbk("转载文章/");
  return starts_with_ignoring_case(target, "http://") || starts_with_ignoring_case(target, "https://") ||
         target.substr(0, repostFolder.size()) == repostFolder;
}

}  // namespace

std::string escape_cell_text(std::string_view text) { return escaped(text, false); }

void append_cell_text(std::string& out, std::string_view text) { append_escaped(out, text, false); }

std::string escape_attribute(std::string_view text) { return escaped(text, true); }

std::string anchor_target(std::string_view target) {
  return is_anchor_target(target) ? escape_attribute(target) : std::string();
}

void append_anchor_target(std::string& out, std::string_view target) {
  if (is_anchor_target(target)) append_escaped(out, target, true);
}

}  // namespace lorvik::collector
