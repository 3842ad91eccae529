#include "core/report_table.h"

namespace lorvik::collector {

namespace {

std::string replace_entity(std::string text, std::string_view entity, char c) {
  std::size_t pos = 0;
  while ((pos = text.find(entity, pos)) != std::string::npos) {
    text.replace(pos, entity.size(), 1, c);
    ++pos;
  }
  return text;
}

// Name of the tag between "<" and ">", without a leading "/", lower case.
std::string tag_name(std::string_view tag, bool& closing) {
  std::size_t pos = 0;
  closing = !tag.empty() && tag[0] == '/';
  if (closing) ++pos;
  std::string name;
  while (pos < tag.size() && tag[pos] != ' ' && tag[pos] != '/' && tag[pos] != '\t') {
    char c = tag[pos++];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    name += c;
  }
  return name;
}

std::string href_of(std::string_view tag) {
  const std::size_t start = tag.find("href=\"");
  if (start == std::string_view::npos) return {};
  const std::size_t from = start + 6;
  const std::size_t end = tag.find('"', from);
  std::string value(tag.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
  return replace_entity(replace_entity(value, "&quot;", '"'), "&lt;", '<');
}

// End of the tag that starts at pos: the first ">" outside a quoted attribute value (an escaped
// link may hold ">").
std::size_t tag_end(std::string_view html, std::size_t pos) {
  char quote = 0;
  for (std::size_t i = pos + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TableRow> read_table_rows(std::string_view html) {
  std::vector<TableRow> rows;
  int tableDepth = 0;
  bool inRow = false;
  bool inCell = false;
  bool hrefTaken = false;
  std::string cellText;
  std::size_t pos = 0;
  while (pos < html.size()) {
    if (html[pos] != '<') {
      const std::size_t next = html.find('<', pos);
      const std::size_t end = next == std::string_view::npos ? html.size() : next;
      if (inCell) cellText.append(html.substr(pos, end - pos));
      pos = end;
      continue;
    }
    const std::size_t close = tag_end(html, pos);
    if (close == std::string_view::npos) break;  // a cut-off tag ends the table
    const std::string_view tag = html.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    bool closing = false;
    const std::string name = tag_name(tag, closing);

    if (name == "table") {
      tableDepth += closing ? -1 : 1;
      continue;
    }
    if (tableDepth != 1) {
      // Inside a cell's own table only anchors matter.
      if (inCell && !closing && name == "a" && !hrefTaken) {
        rows.back().back().href = href_of(tag);
        hrefTaken = true;
      }
      continue;
    }
    if (name == "tr") {
      if (!closing) {
        rows.emplace_back();
        inRow = true;
      } else {
        inRow = false;
      }
    } else if (name == "td" && inRow) {
      if (!closing) {
        rows.back().emplace_back();
        inCell = true;
        hrefTaken = false;
        cellText.clear();
      } else if (inCell) {
        rows.back().back().text = replace_entity(cellText, "&lt;", '<');
        inCell = false;
      }
    } else if (name == "a" && inCell && !closing && !hrefTaken) {
      rows.back().back().href = href_of(tag);
      hrefTaken = true;
    }
  }
  return rows;
}

}  // namespace lorvik::collector
