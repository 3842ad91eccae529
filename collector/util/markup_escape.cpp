#include "util/markup_escape.h"

namespace lorvik::collector {

void append_escaped(std::string& out, std::string_view text, bool apostrophe) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        if (apostrophe)
          out += "&apos;";
        else
          out.push_back(c);
        break;
      default:
        out.push_back(c);
    }
  }
}

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  append_escaped(out, text, false);
  return out;
}

}  // namespace lorvik::collector
