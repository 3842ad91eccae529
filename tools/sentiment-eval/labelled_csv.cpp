// CSV records of label and text, as written by spreadsheets.
#include "labelled_csv.h"

namespace lorvik::sentiment_eval {

namespace {

// Splits one record starting at pos into fields; pos moves past the record's line end.
// Returns false for a quote that is never closed.
bool read_record(std::string_view content, std::size_t& pos, int& line, std::vector<std::string>& fields) {
  fields.assign(1, std::string());
  bool quoted = false;
  while (pos < content.size()) {
    const char c = content[pos++];
    if (quoted) {
      if (c == '"') {
        if (pos < content.size() && content[pos] == '"') {
          fields.back() += '"';
          ++pos;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      ++line;
      break;
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return !quoted;
}

}  // namespace

bool parse_labelled_csv(std::string_view content, std::vector<LabelledText>& out, std::string& error) {
  out.clear();
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);  // a UTF-8 byte-order mark
  std::size_t pos = 0;
  int line = 1;
  bool first = true;
  std::vector<std::string> fields;
  while (pos < content.size()) {
    const int start = line;
    if (!read_record(content, pos, line, fields)) {
      error = "line " + std::to_string(start) + ": a quoted field is not closed";
      return false;
    }
    const bool isHead = first && !fields[0].empty() && (fields[0][0] < '0' || fields[0][0] > '9');
    first = false;
    if (isHead || (fields.size() == 1 && fields[0].empty())) continue;  // column head, empty line
    if (fields[0] != "0" && fields[0] != "1") {
      error = "line " + std::to_string(start) + ": label \"" + fields[0] + "\" is not 0 or 1";
      return false;
    }
    if (fields.size() < 2) {
      error = "line " + std::to_string(start) + ": no text after the label";
      return false;
    }
    LabelledText record;
    record.label = fields[0] == "1" ? 1 : 0;
    record.line = start;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (i > 1) record.text += ',';
      record.text += fields[i];
    }
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace lorvik::sentiment_eval
